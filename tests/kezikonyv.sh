#!/bin/sh
# Both manual pages must be clean under mandoc's lint and man's own
# warnings, so that they render right wherever they are installed. Without
# either checker the test is skipped (status 77), never passed unchecked.
# Usage: kezikonyv.sh MAN_DIR
set -eu
hianyzik=""
command -v mandoc > /dev/null || hianyzik="$hianyzik mandoc"
command -v man > /dev/null || hianyzik="$hianyzik man-db"
if [ -n "$hianyzik" ]; then
  echo "skipped: manual pages not checked, missing:$hianyzik"
  exit 77
fi
hiba=0
# A checker that fails says so by its status too, even without a word.
for oldal in "$1"/Mosrel.1 "$1"/Mosrel2.1; do
  [ -s "$oldal" ] || { echo "$oldal: no such page"; hiba=1; continue; }
  kod=0
  uzenet=$(mandoc -Tlint "$oldal" 2>&1) || kod=$?
  [ -z "$uzenet" ] && [ $kod = 0 ] || { echo "$oldal: mandoc (status $kod): $uzenet"; hiba=1; }
  kod=0
  uzenet=$(MANWIDTH=80 man --warnings -l "$oldal" 2>&1 > /dev/null) || kod=$?
  [ -z "$uzenet" ] && [ $kod = 0 ] || { echo "$oldal: man (status $kod): $uzenet"; hiba=1; }
done
[ $hiba = 0 ] && echo "both manual pages are clean"
exit $hiba
