# Removes what the last install through telepit.cmake put in place, as its
# record lists it: each file that still holds what was installed there (a
# file changed or replaced since is left, and named), then each folder the
# install created, if it is empty now. The record goes last, so that a
# second run finds nothing to do.
#   cmake -DNAPLO=<record> -P eltavolit.cmake
cmake_minimum_required(VERSION 3.21)
if(NOT EXISTS "${NAPLO}")
  message(FATAL_ERROR "${NAPLO} not found: nothing has been installed from this build")
endif()
file(STRINGS "${NAPLO}" sorok)
set(mappak "")
foreach(sor IN LISTS sorok)
  if(sor MATCHES "^F ([0-9a-f]+) (/.*)$")
    set(f "${CMAKE_MATCH_2}")
    if(IS_SYMLINK "${f}" OR NOT EXISTS "${f}" OR IS_DIRECTORY "${f}")
      continue()
    endif()
    file(SHA256 "${f}" h)
    if(h STREQUAL CMAKE_MATCH_1)
      message(STATUS "Removing ${f}")
      file(REMOVE "${f}")
    else()
      message(STATUS "Left in place, changed since it was installed: ${f}")
    endif()
  elseif(sor MATCHES "^D (/.*)$")
    list(APPEND mappak "${CMAKE_MATCH_1}")
  endif()
endforeach()
# The deepest folders first, so that a parent is empty when its turn comes;
# rmdir removes a folder only when it is empty.
list(SORT mappak ORDER DESCENDING)
foreach(m IN LISTS mappak)
  if(IS_DIRECTORY "${m}" AND NOT IS_SYMLINK "${m}")
    execute_process(COMMAND rmdir "${m}" RESULT_VARIABLE kod OUTPUT_QUIET ERROR_QUIET)
    if(kod EQUAL 0)
      message(STATUS "Removing the folder ${m}")
    endif()
  endif()
endforeach()
file(REMOVE "${NAPLO}")
