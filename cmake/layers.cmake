# Each folder of src/ is a library, and a library's code sees only its own
# headers and those of the libraries it depends on: an include that climbs a
# layer finds no file and fails the build. With src/ itself as the include
# root every header would be visible to every file, so each library gets an
# include root of its own under the build folder, holding a link named after
# its folder (or, for a piece of a folder, a link per header), and passes it on
# as a PUBLIC include directory to whatever depends on it.

set(DRIBLOTO_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Leaves ROOT holding exactly the links in LINKS (name=target pairs), so that
# a configure after a change never keeps a stale one.
function(_dribloto_layer_root root)
  file(REMOVE_RECURSE ${root})
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 target)
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${target} ${root}/${name} SYMBOLIC)
  endforeach()
endfunction()

# dribloto_layer_piece(NAME FOLDER DIR HEADERS h... [DEPENDS lib...])
# A few files of a folder that others may use without the rest of it (a data
# file's reader and writer, a pure function of the pool model): its sources
# are the .cc beside each header, and its include root shows those headers
# only.
function(dribloto_layer_piece name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "HEADERS;DEPENDS")
  set(links)
  set(sources)
  foreach(header ${arg_HEADERS})
    list(APPEND links ${arg_FOLDER}/${header}.h=${CMAKE_SOURCE_DIR}/src/${arg_FOLDER}/${header}.h)
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${arg_FOLDER}/${header}.cc)
      list(APPEND sources ${CMAKE_SOURCE_DIR}/src/${arg_FOLDER}/${header}.cc)
    endif()
  endforeach()
  _dribloto_layer_root(${DRIBLOTO_LAYER_ROOTS}/${name} ${links})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${DRIBLOTO_LAYER_ROOTS}/${name})
    target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${DRIBLOTO_LAYER_ROOTS}/${name})
    target_link_libraries(${name} INTERFACE ${arg_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY DRIBLOTO_PIECE_SOURCES ${sources})
endfunction()

# dribloto_layer(NAME FOLDER DIR [DEPENDS lib...] [EXCLUDE regex...])
# The rest of a folder: every .cc in it but the unit tests, the pieces made
# from it and what EXCLUDE names (a program's main).
function(dribloto_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "DEPENDS;EXCLUDE")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${arg_FOLDER}/*.cc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cc$")
  foreach(regex ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  get_property(pieces GLOBAL PROPERTY DRIBLOTO_PIECE_SOURCES)
  if(pieces)
    list(REMOVE_ITEM sources ${pieces})
  endif()
  _dribloto_layer_root(${DRIBLOTO_LAYER_ROOTS}/${name} ${arg_FOLDER}=${CMAKE_SOURCE_DIR}/src/${arg_FOLDER})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${DRIBLOTO_LAYER_ROOTS}/${name})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
endfunction()
