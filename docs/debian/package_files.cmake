# Run by CPack on the staged package tree, before it is packed: what Debian
# policy asks of a package beyond what `cmake --install` puts in place. The
# man page is compressed, and the copyright file and the changelog join the
# manual in /usr/share/doc/dribloto. gzip -n leaves out names and times, so the
# same sources give the same package.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

file(GLOB pages "${root}/share/man/man*/*.[1-9]")
if(NOT pages)
  message(FATAL_ERROR "no man page in ${root}/share/man")
endif()
foreach(page ${pages})
  gzip_in_place("${page}")
endforeach()

file(COPY "${CPACK_DRIBLOTO_DEBIAN_DIR}/copyright" "${CPACK_DRIBLOTO_DEBIAN_DIR}/changelog"
     DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
gzip_in_place("${doc}/changelog")
