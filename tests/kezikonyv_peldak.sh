#!/bin/sh
# Every example of both manual pages gives exactly the output the page
# shows, at a UTF-8 and at the C locale: each "$ " line of an .EX block in
# EXAMPLES is run by sh with the built programs first on the PATH and the
# installed sample folder replaced by the source's, and what it writes must
# be the lines that follow it.
# Usage: kezikonyv_peldak.sh MAN_DIR EXAMPLES_DIR BUILD_DIR SCRATCH_DIR
set -eu
man=$1 peldak=$2 epites=$3 munka=$4
rm -rf "$munka"
mkdir -p "$munka"
trap 'rm -rf "$munka"' EXIT
hiba=0 db=0
for oldal in "$man"/Mosrel.1 "$man"/Mosrel2.1; do
  # Each example to N.parancs and N.vart, in roff's escapes taken back to
  # the characters they stand for.
  rm -f "$munka"/*.parancs "$munka"/*.vart
  awk -v hova="$munka" '
    /^\.SH/ { resz = $0; next }
    resz != ".SH EXAMPLES" { next }
    /^\.EX/ { bent = 1; next }
    /^\.EE/ { bent = 0; next }
    !bent { next }
    {
      s = $0
      gsub(/\\\(aq/, "\047", s); gsub(/\\\(dq/, "\"", s); gsub(/\\-/, "-", s); gsub(/\\&/, "", s)
      gsub(/\\e/, "\\", s)
      if (s ~ /^\$ /) { n++; print substr(s, 3) > (hova "/" n ".parancs"); printf "" > (hova "/" n ".vart") }
      else print s >> (hova "/" n ".vart")
    }' "$oldal"
  for parancs in "$munka"/*.parancs; do
    [ -e "$parancs" ] || { echo "$oldal: no example"; hiba=1; continue; }
    vart=${parancs%.parancs}.vart
    sed "s|/usr/share/doc/mosrel/examples|$peldak|g" "$parancs" > "$munka/futtat.sh"
    for loc in C.UTF-8 C; do
      db=$((db + 1))
      if ! env -u LANG -u LC_CTYPE LC_ALL=$loc PATH="$epites:$PATH" sh "$munka/futtat.sh" > "$munka/kapott" 2>&1 ||
         ! cmp -s "$vart" "$munka/kapott"; then
        printf '%s, LC_ALL=%s: %s\n' "$oldal" "$loc" "$(cat "$parancs")"
        diff "$vart" "$munka/kapott" || true
        hiba=1
      fi
    done
  done
done
[ $hiba = 0 ] && echo "$db runs of the manual pages' examples give what the pages show"
exit $hiba
