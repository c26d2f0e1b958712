# The standings page's what-if runs the engine itself, compiled to a
# standalone WebAssembly module by Debian's emscripten where it is installed:
# the portable kernel, one thread, no JavaScript glue. Without em++ the page
# is written all the same and says that its what-if needs the module.
# -DDRIBLOTO_WASM=OFF builds as if em++ were missing.
option(DRIBLOTO_WASM "Build the standings page's what-if module where em++ is found" ON)
if(DRIBLOTO_WASM)
  find_program(DRIBLOTO_EMXX em++)
endif()
set(DRIBLOTO_WHAT_IF_MODULE ${CMAKE_BINARY_DIR}/dribloto-what-if.wasm)
if(DRIBLOTO_WASM AND DRIBLOTO_EMXX)
  file(GLOB what_if_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/standings/engine/*.cc)
  list(FILTER what_if_sources EXCLUDE REGEX "_test\\.cc$")
  list(APPEND what_if_sources
       ${CMAKE_SOURCE_DIR}/src/standings/module/state.cc ${CMAKE_SOURCE_DIR}/src/standings/module/module.cc
       ${CMAKE_SOURCE_DIR}/src/bracket/bracket.cc ${CMAKE_SOURCE_DIR}/src/bracket/pool_model.cc
       ${CMAKE_SOURCE_DIR}/src/bracket/team_names.cc ${CMAKE_SOURCE_DIR}/src/scoring/scoring.cc
       ${CMAKE_SOURCE_DIR}/src/console/line_model.cc)
  set(what_if_warnings -Wall -Wextra)
  if(DRIBLOTO_WERROR)
    list(APPEND what_if_warnings -Werror)
  endif()
  file(GLOB_RECURSE what_if_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(
    OUTPUT ${DRIBLOTO_WHAT_IF_MODULE}
    COMMAND ${DRIBLOTO_EMXX} -std=c++20 -O3 -msimd128 -DDRIBLOTO_PORTABLE_SIMD -DNDEBUG ${what_if_warnings}
            -I${CMAKE_SOURCE_DIR}/src ${what_if_sources} -o ${DRIBLOTO_WHAT_IF_MODULE} --no-entry
            -sSTANDALONE_WASM -sALLOW_MEMORY_GROWTH=1 -sERROR_ON_UNDEFINED_SYMBOLS=0
            -sWARN_ON_UNDEFINED_SYMBOLS=0
    DEPENDS ${what_if_sources} ${what_if_headers}
    # Undefined symbols are let through for the page's progress callback, which
    # the page gives when it instantiates the module (and a missing one fails
    # there, in the browser test).
    COMMENT "Compiling the what-if module to WebAssembly"
    VERBATIM)
  add_custom_target(dribloto_what_if_module ALL DEPENDS ${DRIBLOTO_WHAT_IF_MODULE})
  install(FILES ${DRIBLOTO_WHAT_IF_MODULE} DESTINATION ${CMAKE_INSTALL_DATADIR}/dribloto)
else()
  message(STATUS "em++ not found: the standings page is written without its what-if module")
endif()
