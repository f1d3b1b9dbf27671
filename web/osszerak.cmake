# Puts the page together: oldal.html with the page's script and the
# worker's (the programs' scripts and munkas.js) inside it, each in a
# script element; the worker's is started from its text. None of them may
# end its element early (nor start an HTML comment, which
# changes where it ends).
# Usage: cmake -DFORRAS=web -DEPITES=build -DCEL=index.html -P osszerak.cmake
file(READ ${FORRAS}/oldal.html oldal)
file(READ ${FORRAS}/oldal.js oldal_js)
set(munkas "")
foreach(f ${EPITES}/Mosrel.js ${EPITES}/Mosrel2.js ${EPITES}/web/napok_Mosrel.js ${EPITES}/web/napok_Mosrel2.js
         ${FORRAS}/munkas.js)
  file(READ ${f} resz)
  string(APPEND munkas "${resz}\n")
endforeach()
foreach(resz oldal_js munkas)
  string(TOLOWER "${${resz}}" kicsi)
  foreach(jel "</script" "<!--")
    string(FIND "${kicsi}" "${jel}" hol)
    if(NOT hol EQUAL -1)
      message(FATAL_ERROR "a script for the page holds ${jel}, which would change where its element ends")
    endif()
  endforeach()
endforeach()
string(REPLACE "@MUNKAS@" "${munkas}" oldal "${oldal}")
string(REPLACE "@OLDAL_JS@" "${oldal_js}" oldal "${oldal}")
file(WRITE ${CEL} "${oldal}")
