# Run by CPack once it has installed the package's files into its staging
# folder, before it makes the .deb: sets the Depends field from what
# dpkg-shlibdeps finds in the program's binaries there, with the versions
# they were linked against, and the libraries the program opens only at run
# time (CPACK_HALVEX_OPENED_LIBRARIES, from cmake/packaging.cmake), each
# package named once.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/depends_field.cmake)

find_program(HALVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT HALVEX_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (Debian package dpkg-dev) "
    "to find its dependencies: bash scripts/setup.sh installs it.")
endif()

set(binaries)
file(GLOB_RECURSE stagedFiles LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(staged IN LISTS stagedFiles)
  if(NOT IS_SYMLINK "${staged}")
    file(READ "${staged}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND binaries "${staged}")
    endif()
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "No program found in the package's staging folder ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps reads debian/control from the folder it runs in; an empty
# one will do.
set(shlibdepsFolder "${CPACK_TOPLEVEL_DIRECTORY}/halvex-shlibdeps")
file(REMOVE_RECURSE "${shlibdepsFolder}")
file(WRITE "${shlibdepsFolder}/debian/control" "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${HALVEX_DPKG_SHLIBDEPS} -O ${binaries}
  WORKING_DIRECTORY "${shlibdepsFolder}"
  OUTPUT_VARIABLE shlibdepsOutput
  ERROR_VARIABLE shlibdepsErrors
  RESULT_VARIABLE shlibdepsResult)
file(REMOVE_RECURSE "${shlibdepsFolder}")
if(NOT shlibdepsResult EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${binaries}:\n${shlibdepsErrors}")
endif()
string(REGEX MATCH "shlibs:Depends=[^\n]*" found "${shlibdepsOutput}")
string(REPLACE "shlibs:Depends=" "" found "${found}")

halvexDependsField("${found}" "${CPACK_HALVEX_OPENED_LIBRARIES}" CPACK_DEBIAN_PACKAGE_DEPENDS)
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
