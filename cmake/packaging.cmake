# Installation and the Debian package: `cmake --install build` puts the
# program, its manual page, licence and changelog under the prefix;
# `cpack -G DEB` in the build directory makes
# halvex_<version>-<release>_<arch>.deb for a club's machine, one that
# Debian's lintian accepts without an error or a warning.
include(GNUInstallDirs)

set(HALVEX_PACKAGE_MAINTAINER "Halvex maintainers <maintainers@halvex.example>"
  CACHE STRING "Name and address in the Debian package's Maintainer field")
set(HALVEX_PACKAGE_RELEASE 1)

# Debian ships manual pages and changelogs compressed; gzip -9n keeps the
# bytes the same from one build to the next (no name, no time stamp).
find_program(HALVEX_GZIP gzip REQUIRED)
function(halvexCompressed source compressed)
  get_filename_component(name ${compressed} NAME_WLE)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_CURRENT_BINARY_DIR}/${name}
    COMMAND ${HALVEX_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${compressed}"
    VERBATIM)
endfunction()
halvexCompressed(${CMAKE_CURRENT_SOURCE_DIR}/doc/halvex.1 halvex.1.gz)
halvexCompressed(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.Debian changelog.Debian.gz)
add_custom_target(halvex_documents ALL DEPENDS
  ${CMAKE_CURRENT_BINARY_DIR}/halvex.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
# Building the program is enough to install or package it.
if(TARGET halvex)
  add_dependencies(halvex halvex_documents)
endif()

# The changelog's newest entry must be the version being packaged.
file(STRINGS packaging/changelog.Debian HALVEX_CHANGELOG_TOP LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog.Debian LICENSE)
if(NOT HALVEX_CHANGELOG_TOP MATCHES "^halvex \\(${HALVEX_VERSION_TEXT}-${HALVEX_PACKAGE_RELEASE}\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian begins \"${HALVEX_CHANGELOG_TOP}\": "
    "its newest entry must be for halvex ${HALVEX_VERSION_TEXT}-${HALVEX_PACKAGE_RELEASE}")
endif()

# The licence in Debian's machine-readable copyright form, made from LICENSE:
# its copyright line, then its text from "Permission" on as the Expat
# licence, each line indented and each blank line a lone ".".
file(STRINGS LICENSE HALVEX_LICENCE_LINES)
set(HALVEX_COPYRIGHT "")
set(HALVEX_LICENCE_TEXT "")
set(inLicence FALSE)
foreach(line IN LISTS HALVEX_LICENCE_LINES)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(HALVEX_COPYRIGHT "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Permission ")
    set(inLicence TRUE)
  endif()
  if(inLicence)
    if(line STREQUAL "")
      string(APPEND HALVEX_LICENCE_TEXT " .\n")
    else()
      string(APPEND HALVEX_LICENCE_TEXT " ${line}\n")
    endif()
  endif()
endforeach()
string(STRIP "${HALVEX_LICENCE_TEXT}" HALVEX_LICENCE_TEXT)
set(HALVEX_LICENCE_TEXT " ${HALVEX_LICENCE_TEXT}")
if(HALVEX_COPYRIGHT STREQUAL "" OR NOT inLicence)
  message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line or no \"Permission\" text")
endif()
configure_file(packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/halvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME halvex)

# A stripped installation (cmake --install --strip, and every package) also
# drops the compiler's .comment and .note sections, which the program never
# reads, as Debian's own packages do.
if(TARGET halvex)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:halvex>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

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
set(CPACK_DEBIAN_PACKAGE_RELEASE ${HALVEX_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HALVEX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Depends is what dpkg-shlibdeps finds in the program, with the versions
# it was linked against. ALSA's library is opened only when the audio way
# is wanted, and a machine without it runs the program, so it is
# recommended, with the version from which it has every function the
# program looks up in it. Printing to the default queue goes through lp; a
# printer device named in HALVEX_PRINTER needs no print system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, libasound2 (>= 1.0.16)")

include(CPack)
