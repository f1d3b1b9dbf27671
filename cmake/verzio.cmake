# The version a build of a source tree carries, by one rule for the
# programs' --version, the Windows resource, the release tarball and the
# Debian package:
# - the commit that gave debian/changelog its present version (its first
#   line) is that release, X.Y.Z;
# - any later commit says that it comes after it and which commit it is,
#   X.Y.Z+gitYYYYMMDD.HASH (its commit date in UTC, the first 7 digits of
#   its hash), which Debian orders after X.Y.Z and before the next release;
# - a tree that is no git checkout of its own (a release tarball, which
#   make dist gives the file VERZIO) carries the version VERZIO names, or
#   else debian/changelog's.
# Included, mosrel_verzio(FORRAS VAR) sets VAR. Run as a script,
# cmake -DFORRAS=DIR [-DNAPLO=CHANGELOG] -P verzio.cmake prints it; NAPLO
# names the changelog to read instead of the tree's (make dist reads the
# commit's).
cmake_minimum_required(VERSION 3.21)

function(mosrel_verzio forras valtozo)
  set(naplo "${forras}/debian/changelog")
  if(ARGC GREATER 2)
    set(naplo "${ARGV2}")
  endif()
  execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY "${forras}"
    RESULT_VARIABLE nem_git OUTPUT_VARIABLE teteje OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${forras}" forras_valodi)
  if(NOT nem_git AND NOT teteje STREQUAL "")
    file(REAL_PATH "${teteje}" teteje)
  endif()
  if((nem_git OR NOT teteje STREQUAL forras_valodi) AND EXISTS "${forras}/VERZIO")
    file(STRINGS "${forras}/VERZIO" verzio LIMIT_COUNT 1)
    set(${valtozo} "${verzio}" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${naplo}" elso LIMIT_COUNT 1)
  # "mosrel (EPOCH:UPSTREAM-REVISION) ...": the upstream part.
  if(NOT elso MATCHES "^mosrel \\(([0-9]+:)?([^ )]+)-[^ )-]+\\) ")
    message(FATAL_ERROR "${naplo} does not begin with a version: ${elso}")
  endif()
  set(verzio "${CMAKE_MATCH_2}")
  if(NOT nem_git AND teteje STREQUAL forras_valodi)
    execute_process(COMMAND git log -1 --format=%H -s -L1,1:debian/changelog WORKING_DIRECTORY "${forras}"
      OUTPUT_VARIABLE kiadas ERROR_QUIET)
    string(REGEX MATCH "^[0-9a-f]+" kiadas "${kiadas}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0
      git log -1 --format=%H%x20%cd --date=format-local:%Y%m%d HEAD WORKING_DIRECTORY "${forras}"
      OUTPUT_VARIABLE fej OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "^([0-9a-f]+) ([0-9]+)$" megvan "${fej}")
    if(megvan AND NOT CMAKE_MATCH_1 STREQUAL kiadas)
      string(SUBSTRING "${CMAKE_MATCH_1}" 0 7 rovid)
      set(verzio "${verzio}+git${CMAKE_MATCH_2}.${rovid}")
    endif()
  endif()
  set(${valtozo} "${verzio}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED NAPLO)
    mosrel_verzio("${FORRAS}" verzio "${NAPLO}")
  else()
    mosrel_verzio("${FORRAS}" verzio)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${verzio}")
endif()
