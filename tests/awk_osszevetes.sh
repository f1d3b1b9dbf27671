#!/bin/sh
# Both programs on a generated file of some megabytes, compared byte for byte
# with the same job done by awk. Guards the fast parser and the block reader
# against any difference from plain field splitting on realistic data.
# Usage: awk_osszevetes.sh GENERALO MOSREL MOSREL2 BENCHDIR WORKDIR
set -eu
gen=$1 mosrel=$2 mosrel2=$3 bench=$4 dir=$5
mkdir -p "$dir"
arak="3 -1 4 1 5 9 2 6 5 3"
"$gen" 2000000 50 "$dir/adat.txt"
for p in mosrel mosrel2; do
  case $p in mosrel) prog=$mosrel ;; *) prog=$mosrel2 ;; esac
  # Through a file, not a pipe, so that a failing program fails the script.
  printf '%s\n%s\n' "$dir/adat.txt" "$arak" | "$prog" > "$dir/$p.teljes"
  tail -n +12 "$dir/$p.teljes" > "$dir/$p.ki"
  awk -v ar="$arak" -f "$bench/$p.awk" "$dir/adat.txt" > "$dir/$p.awk.ki"
  # Two empty outputs agree too, and would check nothing.
  [ -s "$dir/$p.awk.ki" ] || { echo "$p: awk lists nothing; nothing compared"; exit 1; }
  cmp "$dir/$p.ki" "$dir/$p.awk.ki"
  echo "$p: $(wc -l < "$dir/$p.ki") lines agree"
done
