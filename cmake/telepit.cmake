# Installs a build into PREFIX and keeps a record of its own of what it put
# in place: each file with its SHA-256, and each folder that did not exist
# before. eltavolit.cmake removes exactly that, whatever ran in between
# (another install, a package build), which CMake's install_manifest.txt,
# rewritten by every install, cannot promise.
#   cmake -DEPITES=<build dir> -DPREFIX=<prefix> -DNAPLO=<record> -P telepit.cmake
cmake_minimum_required(VERSION 3.21)
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
get_filename_component(EPITES "${EPITES}" ABSOLUTE)

# What the install will put where: a trial install into a staging folder.
set(terv "${EPITES}/telepites-terv")
file(REMOVE_RECURSE "${terv}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${terv}" ${CMAKE_COMMAND} --install "${EPITES}" --prefix "${PREFIX}"
  OUTPUT_QUIET RESULT_VARIABLE kod)
if(NOT kod EQUAL 0)
  message(FATAL_ERROR "the trial install into ${terv} failed")
endif()
file(GLOB_RECURSE fajlok RELATIVE "${terv}" "${terv}/*")
file(REMOVE_RECURSE "${terv}")

# The folders the install will create: every missing ancestor of a file.
# Folders an earlier install of this build created and that still hold
# something of this one stay in the record.
set(mappak "")
if(EXISTS "${NAPLO}")
  file(STRINGS "${NAPLO}" regi REGEX "^D ")
  foreach(sor IN LISTS regi)
    string(SUBSTRING "${sor}" 2 -1 m)
    if(IS_DIRECTORY "${m}")
      list(APPEND mappak "${m}")
    endif()
  endforeach()
endif()
foreach(f IN LISTS fajlok)
  get_filename_component(m "/${f}" DIRECTORY)
  while(NOT m STREQUAL "/" AND NOT EXISTS "${m}")
    list(APPEND mappak "${m}")
    get_filename_component(m "${m}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES mappak)

execute_process(COMMAND ${CMAKE_COMMAND} --install "${EPITES}" --prefix "${PREFIX}" RESULT_VARIABLE kod)

# Written even when the install failed half-way, so that what it did put
# in place can be removed.
set(ki "")
foreach(f IN LISTS fajlok)
  if(EXISTS "/${f}")
    file(SHA256 "/${f}" h)
    string(APPEND ki "F ${h} /${f}\n")
  endif()
endforeach()
foreach(m IN LISTS mappak)
  string(APPEND ki "D ${m}\n")
endforeach()
file(WRITE "${NAPLO}" "${ki}")
if(NOT kod EQUAL 0)
  message(FATAL_ERROR "the install into ${PREFIX} failed; make uninstall removes what it put in place")
endif()
