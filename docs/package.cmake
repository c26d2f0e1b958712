# Debian package of the programs, their man pages and the manual:
#   cd build && cpack -G DEB
# Included at the end of the top-level CMakeLists.txt, so that CPack sees every
# install rule.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dribloto)
set(CPACK_PACKAGE_VENDOR "dribloto maintainers")
set(CPACK_PACKAGE_CONTACT "dribloto maintainers <maintainers@dribloto.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "office pool for a 64-team single-elimination tournament")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies (libc6, libreadline8, libstdc++6, ...) come from the
# binary itself, so they match what it was linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
# The compressed man page, the copyright file and the changelog that Debian
# policy asks for; `cmake --install` leaves them out.
set(CPACK_DRIBLOTO_DEBIAN_DIR "${CMAKE_CURRENT_LIST_DIR}/debian")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian/package_files.cmake")
# CPack puts the summary above this and formats it for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "dribloto keeps a pool of up to 15 members who each forecast the winner of
every game of a 64-team knock-out tournament. The organiser enters the actual
winners round by round; dribloto scores every forecast with a weight per round
and prints result sheets, a summary of the standings and a consensus report on
a line printer or through CUPS. dribloto-standings reads a pool and reports
where every member stands, who can still win and how likely each is to, as
text, CSV, JSON or a self-contained HTML page. dribloto-pool checks a pool's
files, enters and corrects results from the command line, and exports and
restores a whole pool as one JSON document.

The operator's manual is /usr/share/doc/dribloto/DRIBLOTO.DOC.")

include(CPack)
