# The Windows programs' zip (make windows): the build installed into a
# staging folder, stripped, then zipped with zip in a fixed order, every
# entry's time set to SOURCE_DATE_EPOCH, so that two builds of one commit
# give the same bytes.
#   cmake -DEPITES=<windows build dir> [-DCEL=<folder for the zip>] -P zip.cmake
cmake_minimum_required(VERSION 3.21)
get_filename_component(EPITES "${EPITES}" ABSOLUTE)
if(NOT CEL)
  set(CEL "${EPITES}")
endif()
get_filename_component(CEL "${CEL}" ABSOLUTE)
include("${EPITES}/CPackConfig.cmake")  # the zip's name, as CPack would give it
set(nev "${CPACK_PACKAGE_FILE_NAME}")
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} 315532800)  # 1980-01-01, the first time a zip entry can hold
endif()
string(TIMESTAMP ido "%Y-%m-%d %H:%M:%S UTC" UTC)  # SOURCE_DATE_EPOCH's time
set(terulet "${CEL}/zip")
file(REMOVE_RECURSE "${terulet}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${EPITES}" --prefix "${terulet}/${nev}" --strip
  OUTPUT_QUIET RESULT_VARIABLE kod)
if(NOT kod EQUAL 0)
  message(FATAL_ERROR "installing into ${terulet} failed")
endif()
file(GLOB_RECURSE fajlok RELATIVE "${terulet}" "${terulet}/${nev}/*")
list(SORT fajlok)
file(REMOVE "${CEL}/${nev}.zip")
# Every entry holds SOURCE_DATE_EPOCH's time alone: zip -X leaves out the
# extra fields that would hold the files' own access and change times, and
# the DOS time it writes is local time, the same in every time zone.
execute_process(COMMAND touch -h -d "${ido}" ${fajlok} WORKING_DIRECTORY "${terulet}" RESULT_VARIABLE kod)
if(kod EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q "${CEL}/${nev}.zip" ${fajlok}
    WORKING_DIRECTORY "${terulet}" RESULT_VARIABLE kod)
endif()
file(REMOVE_RECURSE "${terulet}")
if(NOT kod EQUAL 0)
  message(FATAL_ERROR "zipping ${nev} failed (Debian: zip)")
endif()
message(STATUS "${CEL}/${nev}.zip")
