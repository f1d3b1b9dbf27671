#!/bin/sh
# Names every check of the last make test that was skipped, with its
# reason: a script's "skipped: ..." line, or the message GoogleTest writes
# after "Skipped". It reads the JUnit report ctest wrote.
# Usage: kihagyott.sh REPORT.xml
# Without the report it cannot say that nothing was skipped.
[ -f "$1" ] || { echo "no report of the tests at $1: the skipped checks are not known"; exit 1; }
awk '
  function xml(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
    gsub(/&amp;/, "\\&", s)
    return s
  }
  /<testcase name="/ {
    nev = $0; sub(/^[^"]*"/, "", nev); sub(/".*$/, "", nev); sub(/  #.*$/, "", nev)
    kihagyva = 0; ok = ""; elozo = ""
  }
  /<skipped / { kihagyva = 1 }
  { sub(/^[ \t]*<system-out>/, "") }
  /^skipped: / && ok == "" { ok = substr($0, 10) }
  elozo ~ /: Skipped$/ && ok == "" { ok = $0 }
  /<\/testcase>/ && kihagyva { sorok[++n] = "  " xml(nev) ": " (ok == "" ? "(no reason given)" : xml(ok)) }
  { elozo = $0 }
  END {
    if (n == 0) exit
    print n " check" (n == 1 ? " was" : "s were") " skipped:"
    for (i = 1; i <= n; i++) print sorok[i]
  }
' "$1"
