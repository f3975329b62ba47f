# The zip a club unpacks on a Windows machine: halvex.exe, the class table
# it was built with, the licence and a short README.txt, made by
#   cmake --build build-windows --target windows_zip
# as build-windows/halvex-<version>-windows-x64.zip.
set(HALVEX_ZIP_NAME halvex-${HALVEX_VERSION_TEXT}-windows-x64)
set(HALVEX_ZIP_FOLDER ${CMAKE_BINARY_DIR}/${HALVEX_ZIP_NAME})
set(HALVEX_ZIP ${CMAKE_BINARY_DIR}/${HALVEX_ZIP_NAME}.zip)
# The text files with Windows line ends, as Notepad has always wanted them.
add_custom_command(OUTPUT ${HALVEX_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HALVEX_ZIP_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HALVEX_ZIP_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:halvex> $<TARGET_FILE_DIR:halvex>/handicap.dat ${HALVEX_ZIP_FOLDER}
  # The debugging symbols stay in the build's copy.
  COMMAND ${CMAKE_STRIP} ${HALVEX_ZIP_FOLDER}/halvex.exe
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/LICENSE -DTARGET=${HALVEX_ZIP_FOLDER}/LICENSE.txt
    -P ${CMAKE_SOURCE_DIR}/cmake/crlf_copy.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/packaging/windows/README.txt
    -DTARGET=${HALVEX_ZIP_FOLDER}/README.txt -P ${CMAKE_SOURCE_DIR}/cmake/crlf_copy.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${HALVEX_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${HALVEX_ZIP} --format=zip ${HALVEX_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS halvex ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt
  COMMENT "Making ${HALVEX_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows_zip DEPENDS ${HALVEX_ZIP})
