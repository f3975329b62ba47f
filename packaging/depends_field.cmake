# The Debian package's Depends field: what dpkg-shlibdeps found in the
# program's binaries, then each library the program opens only at run time
# that dpkg-shlibdeps did not already name (with or without a version, alone
# or as one of alternatives), so that no package is named twice.
#
# Run on its own it prints the field for FOUND and OPENED, which is how
# scripts/package_test.sh tries it:
#   cmake -DFOUND="libc6 (>= 2.34)" -DOPENED=libasound2 -P packaging/depends_field.cmake
cmake_policy(VERSION 3.25)

# The package name a Depends entry's alternative names: "libc6 (>= 2.34)"
# and "libc6:any" are libc6.
function(halvexDependsName alternative resultVar)
  string(STRIP "${alternative}" alternative)
  string(REGEX MATCH "^[^ (:]+" name "${alternative}")
  set(${resultVar} "${name}" PARENT_SCOPE)
endfunction()

function(halvexDependsField found opened resultVar)
  set(entries)
  set(named)
  string(REPLACE "," ";" foundEntries "${found}")
  foreach(entry IN LISTS foundEntries)
    string(STRIP "${entry}" entry)
    if(entry STREQUAL "")
      continue()
    endif()
    string(REPLACE "|" ";" alternatives "${entry}")
    set(newNames)
    foreach(alternative IN LISTS alternatives)
      halvexDependsName("${alternative}" name)
      list(APPEND newNames ${name})
    endforeach()
    # dpkg-shlibdeps names each package once; an entry it gave twice is
    # still kept once.
    if(NOT entry IN_LIST entries)
      list(APPEND entries "${entry}")
    endif()
    list(APPEND named ${newNames})
  endforeach()
  foreach(library IN LISTS opened)
    halvexDependsName("${library}" name)
    if(NOT name IN_LIST named)
      list(APPEND entries "${library}")
      list(APPEND named ${name})
    endif()
  endforeach()
  list(JOIN entries ", " field)
  set(${resultVar} "${field}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  halvexDependsField("${FOUND}" "${OPENED}" field)
  message("${field}")
endif()
