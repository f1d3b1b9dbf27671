# Writes the package's copyright file (Debian's machine-readable format, from
# LICENSE) and its changelog (Debian's format, from CHANGELOG.md) into CEL.
#   cmake -DFORRAS=<source dir> -DCEL=<dir> -DKARBANTARTO="Name <mail>" -P debian_doksi.cmake
cmake_minimum_required(VERSION 3.21)

# copyright: the licence text as the body of an Expat licence paragraph,
# every line indented by one blank and empty lines written as " .".
# file(STRINGS) drops empty lines, so the file is split by hand.
file(READ "${FORRAS}/LICENSE" licenc)
string(REPLACE ";" "\\;" licenc "${licenc}")
string(REPLACE "\n" ";" licenc "${licenc}")
set(torzs "")
set(kezdet TRUE)
foreach(sor IN LISTS licenc)
  if(kezdet AND NOT sor MATCHES "^Permission")  # the title and the copyright line
    continue()
  endif()
  set(kezdet FALSE)
  if(sor STREQUAL "")
    string(APPEND torzs " .\n")
  else()
    string(APPEND torzs " ${sor}\n")
  endif()
endforeach()
string(REGEX REPLACE "( \\.\n)+$" "" torzs "${torzs}")  # the file's final line feed
file(WRITE "${CEL}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: mosrel

Files: *
Copyright: 2026 The Mosrel authors
License: Expat
${torzs}")

# changelog: each "## VERSION (YYYY-MM-DD)" section with its "- " items;
# the "## Unreleased" section on top belongs to no released version yet.
# The date line needs the weekday, found with Zeller's congruence.
function(hetnapja ev ho nap ki)
  if(ho LESS 3)
    math(EXPR ho "${ho} + 12")
    math(EXPR ev "${ev} - 1")
  endif()
  math(EXPR h "(${nap} + (13 * (${ho} + 1)) / 5 + ${ev} % 100 + (${ev} % 100) / 4 + (${ev} / 100) / 4 + 5 * (${ev} / 100)) % 7")
  set(napok Sat Sun Mon Tue Wed Thu Fri)
  list(GET napok ${h} n)
  set(${ki} ${n} PARENT_SCOPE)
endfunction()
set(honapok "Jan;Feb;Mar;Apr;May;Jun;Jul;Aug;Sep;Oct;Nov;Dec")

file(STRINGS "${FORRAS}/CHANGELOG.md" sorok)
set(ki "")
set(lablec "")
foreach(sor IN LISTS sorok)
  if(sor MATCHES "^## ([0-9.]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)")
    string(APPEND ki "${lablec}")
    set(verzio ${CMAKE_MATCH_1})
    set(ev ${CMAKE_MATCH_2})
    set(ho ${CMAKE_MATCH_3})
    set(napszoveg ${CMAKE_MATCH_4})
    string(REGEX REPLACE "^0" "" ho "${ho}")  # no octal in math()
    string(REGEX REPLACE "^0" "" nap "${napszoveg}")
    hetnapja(${ev} ${ho} ${nap} hn)
    math(EXPR hoi "${ho} - 1")
    list(GET honapok ${hoi} hon)
    string(APPEND ki "mosrel (${verzio}) unstable; urgency=medium\n\n")
    set(lablec "\n -- ${KARBANTARTO}  ${hn}, ${napszoveg} ${hon} ${ev} 00:00:00 +0000\n\n")
  elseif(sor MATCHES "^- (.*)" AND NOT lablec STREQUAL "")
    string(APPEND ki "  * ${CMAKE_MATCH_1}\n")
  elseif(sor MATCHES "^  +(.*)" AND NOT lablec STREQUAL "")
    string(APPEND ki "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
string(APPEND ki "${lablec}")
string(REGEX REPLACE "\n\n$" "\n" ki "${ki}")
file(WRITE "${CEL}/changelog" "${ki}")
