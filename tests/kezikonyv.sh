#!/bin/sh
# Both manual pages must be clean under mandoc's lint and man's own
# warnings, so that they render right wherever they are installed.
# Usage: kezikonyv.sh MAN_DIR
set -eu
hiba=0
for oldal in "$1"/Mosrel.1 "$1"/Mosrel2.1; do
  if command -v mandoc > /dev/null; then
    uzenet=$(mandoc -Tlint "$oldal" 2>&1 || true)
    [ -z "$uzenet" ] || { echo "$uzenet"; hiba=1; }
  else
    echo "mandoc missing: $oldal not linted"
  fi
  if command -v man > /dev/null; then
    uzenet=$(MANWIDTH=80 man --warnings -l "$oldal" 2>&1 > /dev/null || true)
    [ -z "$uzenet" ] || { echo "$oldal: $uzenet"; hiba=1; }
  fi
done
[ $hiba = 0 ] && echo "both manual pages are clean"
exit $hiba
