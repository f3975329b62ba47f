# Installation and the Debian package: `cmake --install build` puts the
# program and its manual page under the prefix; `cpack -G DEB` in the build
# directory makes halvex_<version>-<release>_<arch>.deb for a club's machine.
include(GNUInstallDirs)

# Debian ships manual pages compressed; gzip -n keeps the bytes the same from
# one build to the next.
set(HALVEX_MANUAL_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/doc/halvex.1)
find_program(HALVEX_GZIP gzip)
if(HALVEX_GZIP)
  set(HALVEX_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/halvex.1.gz)
  add_custom_command(OUTPUT ${HALVEX_MANUAL}
    COMMAND ${CMAKE_COMMAND} -E copy ${HALVEX_MANUAL_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/halvex.1
    COMMAND ${HALVEX_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/halvex.1
    DEPENDS ${HALVEX_MANUAL_SOURCE}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(halvex_manual ALL DEPENDS ${HALVEX_MANUAL})
else()
  set(HALVEX_MANUAL ${HALVEX_MANUAL_SOURCE})
endif()
install(FILES ${HALVEX_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(HALVEX_PACKAGE_MAINTAINER "Halvex maintainers <maintainers@halvex.example>"
  CACHE STRING "Name and address in the Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvex)
# The program's own version, letter included, as --version and About show it.
set(CPACK_PACKAGE_VERSION ${HALVEX_VERSION_TEXT})
set(CPACK_PACKAGE_CONTACT "${HALVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sailing club handicap race scoring for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "Halvex is the program a sailing club's race officer uses to run and score
one handicap race. It is a full-screen 80x25 terminal program driven entirely
from the keyboard. It holds the race details, up to 200 competitors and a
table of boat classes with their Portsmouth numbers; runs the start countdown
with flag reminders and sound signals; stamps finish times from the clock;
scores the race under the Portsmouth Yardstick; shows, prints and exports the
results as HTML and CSV; and saves and loads the race as a plain-text file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HALVEX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Named outright so they are declared even where dpkg-shlibdeps is missing,
# and the sound library even if it is only opened at run time; dpkg-shlibdeps
# adds the versions the binary was linked against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6, libtinfo6, libasound2")
# Printing to the default queue goes through lp; a printer device named in
# HALVEX_PRINTER needs no print system.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
find_program(HALVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HALVEX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
