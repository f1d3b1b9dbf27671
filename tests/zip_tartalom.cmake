# Checks the Windows zip as a Windows user unpacks it: exactly the two
# programs, README.txt, LICENSE.txt, CHANGELOG.txt and the sample data; the
# text files, the sample data among them, with CR LF line ends throughout;
# the README written for Windows (cmd and PowerShell, no manual page, what
# its users ask), in lines of at most 80 characters; both programs carrying
# a manifest and the project's version in their version information. The zip is made afresh
# in a scratch folder, removed afterwards.
#   cmake -DEPITES=<Windows build dir> -DVERZIO=<version> -DMUNKA=<scratch dir> -P zip_tartalom.cmake
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE ${MUNKA})
file(MAKE_DIRECTORY ${MUNKA})
function(hiba uzenet)
  file(REMOVE_RECURSE ${MUNKA})
  message(FATAL_ERROR "${uzenet}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -DEPITES=${EPITES} -DCEL=${MUNKA} -P ${CMAKE_CURRENT_LIST_DIR}/../cmake/zip.cmake
  RESULT_VARIABLE kod OUTPUT_QUIET)
file(GLOB zip ${MUNKA}/*.zip)
if(NOT kod EQUAL 0 OR NOT zip)
  hiba("no zip was made")
endif()
file(MAKE_DIRECTORY ${MUNKA}/ki)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${MUNKA}/ki RESULT_VARIABLE kod)
file(GLOB_RECURSE fajlok RELATIVE ${MUNKA}/ki/mosrel-${VERZIO}-windows-x64 ${MUNKA}/ki/*)
list(SORT fajlok)
set(vart CHANGELOG.txt LICENSE.txt Mosrel.exe Mosrel2.exe README.txt examples/ev.txt examples/het.txt)
if(NOT kod EQUAL 0 OR NOT fajlok STREQUAL vart)
  hiba("the zip holds '${fajlok}', not '${vart}'")
endif()
set(gyoker ${MUNKA}/ki/mosrel-${VERZIO}-windows-x64)

foreach(szoveg README.txt LICENSE.txt CHANGELOG.txt examples/het.txt examples/ev.txt)
  # As bytes in hex, one to a word, so that CR LF and LF are found only whole.
  file(READ ${gyoker}/${szoveg} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bajtok "${hex}")
  string(REPLACE "0d 0a " "" lf_nelkul "${bajtok}")
  string(FIND "${lf_nelkul}" "0a " lf)
  string(FIND "${bajtok}" "0d 0a " crlf)
  if(NOT lf EQUAL -1 OR crlf EQUAL -1)
    hiba("${szoveg}: not CR LF throughout")
  endif()
endforeach()
file(READ ${gyoker}/README.txt readme)
string(REPLACE "\r" "" readme "${readme}")
# What a Windows user asks: how to save a file that reads, the hidden
# extension, where a bare name is looked up, what "Fajl hiba" means, the
# runs where nothing qualifies, the exit statuses, a decimal comma.
foreach(kell "Mosrel2.exe < valaszok.txt" "Get-Content valaszok.txt | .\\Mosrel2.exe" "kerem nyomja meg az Entert:"
             "Version ${VERZIO}." "Unicode Text" "Tab delimited" "UTF-8 with BOM" "never by ; or ,"
             "File name extensions" "current\nfolder" "locked" "blanks not\n      in quotes" "too long"
             "szama:0" "no \"A leggyerebb nap:\" line" "141" "%ERRORLEVEL%" "decimal comma" "-h")
  string(FIND "${readme}" "${kell}" hol)
  if(hol EQUAL -1)
    hiba("README.txt does not say '${kell}'")
  endif()
endforeach()
foreach(tilos "man Mosrel" "printf" "make ")
  string(FIND "${readme}" "${tilos}" hol)
  if(NOT hol EQUAL -1)
    hiba("README.txt, for Windows users, says '${tilos}'")
  endif()
endforeach()

file(STRINGS ${gyoker}/README.txt sorok)
foreach(sor IN LISTS sorok)
  string(LENGTH "${sor}" hossz)
  if(hossz GREATER 81)  # the CR counts
    hiba("README.txt: a line of more than 80 characters: ${sor}")
  endif()
endforeach()

foreach(program Mosrel Mosrel2)
  # The manifest: long names, and the Windows versions supported.
  file(STRINGS ${gyoker}/${program}.exe manifest REGEX "longPathAware|supportedOS")
  if(NOT manifest MATCHES ">true</longPathAware>" OR NOT manifest MATCHES "supportedOS")
    hiba("${program}.exe: no manifest that is long-path aware and names the Windows versions")
  endif()
  # The version information's strings, each name followed by its value.
  file(STRINGS ${gyoker}/${program}.exe sorok ENCODING UTF-16LE REGEX "^[A-Za-z0-9 .,()+]+$")
  string(JOIN "\n" sorok ${sorok})
  # The version as a pattern: a commit's build has a + in it.
  string(REPLACE "+" "[+]" verzio "${VERZIO}")
  foreach(par "ProductVersion\n${verzio}" "FileVersion\n${verzio}" "OriginalFilename\n${program}.exe"
              "ProductName\nMosrel" "LegalCopyright\n[^\n]*MIT License[^\n]*")
    if(NOT "\n${sorok}\n" MATCHES "\n${par}\n")
      string(REPLACE "\n" " " par "${par}")
      hiba("${program}.exe: no ${par} in its version information")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${MUNKA})
message(STATUS "the zip holds what a Windows user needs, and the programs carry version ${VERZIO}")
