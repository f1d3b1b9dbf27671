#!/usr/bin/env bash
# The benchmark: times both programs beside the tools a user might pick
# instead, in one run, and prints throughput, ratios, peak memory and system
# calls per output line. Not a test: it checks no figure.
#   bench/futtat.sh [BUILD_DIR]     (RUNS=5, BENCH_DIR=build/bench-data, SIZE=1000000000, SIZE4=4000000000,
#                                    DUCKDB=build/duckdb/node_modules)
set -euo pipefail
cd "$(dirname "$0")/.."
B=${1:-build/default}
D=${BENCH_DIR:-build/bench-data}
RUNS=${RUNS:-5}
SIZE=${SIZE:-1000000000}
SIZE4=${SIZE4:-4000000000}
ARAK="1 1 1 1 1 1 1 1 1 1"
mkdir -p "$D"
# Every table but the threads' own measures the one-thread path; the
# threads' rows set or unset the variable themselves.
export MOSREL_SZALAK=1

# Data files, generated once and kept in the scratch folder.
for f in "10000000 1 kicsi1" "10000000 50 kicsi50" "$SIZE 1 nagy1" "$SIZE 0 nagy0" "$SIZE 50 nagy50" "$SIZE4 1 oriasi1"; do
  set -- $f
  [ -s "$D/$3.txt" ] || { echo "generating $D/$3.txt ($1 bytes, $2% listed)" >&2; "$B/generalo" "$1" "$2" "$D/$3.txt"; }
  printf '%s\n%s\n' "$D/$3.txt" "$ARAK" > "$D/$3.be"
  cat "$D/$3.txt" > /dev/null  # into the page cache
done

ido() { "$B/ido" "$RUNS" "$@"; }                      # RUNS STDIN OUT -- CMD: median seconds
meret() { stat -c %s "$1"; }
gbs() { awk -v b="$1" -v t="$2" 'BEGIN { printf "%.3f", b / t / 1e9 }'; }
arany() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
sor() { printf '| %-44s | %9s | %9s | %s\n' "$@"; }
mb() { awk -v b="$1" 'BEGIN { printf "%d MB", b / 1e6 + 0.5 }'; }

echo
echo "Reading and parsing ($RUNS runs each, medians; output to /dev/null)"
sor "what" "seconds" "GB/s" "note"
sor "---" "---" "---" "---"
nagy=$(meret "$D/nagy1.txt"); kicsi=$(meret "$D/kicsi1.txt")
t_wc=$(ido /dev/null /dev/null -- wc -l "$D/nagy1.txt")
t_szaml=$(ido /dev/null /dev/null -- "$B/sorszamlalo" "$D/nagy1.txt")
sor "wc -l, $(mb "$nagy")" "$t_wc" "$(gbs "$nagy" "$t_wc")" "the reading floor"
sor "fread + memchr line count, $(mb "$nagy")" "$t_szaml" "$(gbs "$nagy" "$t_szaml")" "the line-splitting floor"
t_m2=$(ido "$D/nagy1.be" /dev/null -- "$B/Mosrel2")
t_m2b=$(ido "$D/nagy50.be" /dev/null -- "$B/Mosrel2")
t_mawk=$("$B/ido" 1 /dev/null /dev/null -- mawk -v ar="$ARAK" -f bench/mosrel2.awk "$D/kicsi1.txt")
sor "Mosrel2, $(mb "$nagy"), 1% listed" "$t_m2" "$(gbs "$nagy" "$t_m2")" \
    "$(arany "$t_m2" "$t_wc")x wc -l; $(arany "$t_m2" "$t_szaml")x the line count; $(arany "$(gbs "$nagy" "$t_m2")" "$(gbs "$kicsi" "$t_mawk")")x mawk"
sor "Mosrel2, $(mb "$nagy"), 50% listed" "$t_m2b" "$(gbs "$nagy" "$t_m2b")" ""
sor "mawk, Mosrel2's job, 10 MB" "$t_mawk" "$(gbs "$kicsi" "$t_mawk")" "1 run"
for alt in gawk; do
  command -v $alt >/dev/null || continue
  t=$("$B/ido" 1 /dev/null /dev/null -- $alt -v ar="$ARAK" -f bench/mosrel2.awk "$D/kicsi1.txt")
  sor "$alt, Mosrel2's job, 10 MB" "$t" "$(gbs "$kicsi" "$t")" "1 run"
done
if command -v python3 >/dev/null; then
  t=$("$B/ido" 1 /dev/null /dev/null -- python3 bench/mosrel2.py "$D/kicsi1.txt" $ARAK)
  sor "Python 3, Mosrel2's job, 10 MB" "$t" "$(gbs "$kicsi" "$t")" "1 run"
fi

echo
echo "Instructions a line, one thread, 10 MB files of the same days in the shapes users save (callgrind;"
echo " prices 1 to 10, output to /dev/null; the parse path is the fast parser and the rest of the enumerator's Read,"
echo " without the few instructions of Read that the program's loop holds)"
if command -v valgrind > /dev/null; then
  sor "what" "whole run" "parse path" "note"
  sor "---" "---" "---" "---"
  # Instructions a line of a run, or of the parse path alone: the part of
  # Read outside the program's loop, with the fast parser and all else it calls.
  utasitas() {
    local f=$1 prog=$2 csak=${3:-}
    printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$f" > "$D/utasitas.be"
    MOSREL_SZALAK=1 valgrind --tool=callgrind --callgrind-out-file=/dev/null ${csak:+--toggle-collect='felsorolo_alap::tolt*'} \
      "$B/$prog" < "$D/utasitas.be" > /dev/null 2> "$D/utasitas.txt"
    awk -v n="$(wc -l < "$f")" '/refs:/ { gsub(",", "", $NF); printf "%d", $NF / n }' "$D/utasitas.txt"
  }
  for alak in "" crlf tab elojel hosszu; do
    f=$D/kicsi1${alak:+.$alak}.txt
    [ -s "$f" ] || "$B/generalo" 10000000 1 "$f" $alak
    case $alak in
      "") nev="blank-separated, LF" ;; crlf) nev="CR LF" ;; tab) nev="tab-separated" ;;
      elojel) nev="every quantity signed" ;; hosszu) nev="quantities of 5 to 8 digits" ;;
    esac
    sor "Mosrel2, $nev" "$(utasitas "$f" Mosrel2)" "$(utasitas "$f" Mosrel2 csak)" ""
  done
  sor "Mosrel, blank-separated, LF" "" "$(utasitas "$D/kicsi1.txt" Mosrel csak)" \
      "its trace writes dominate the whole run; Current's arithmetic is the exact turnover, once a day"
  rm -f "$D/utasitas.be" "$D/utasitas.txt"
else
  echo "  (valgrind not found: no instruction counts)"
fi

echo
echo "Threads: Mosrel2 with the default threads against one, output to a file ($RUNS runs each, medians)"
echo "(the write floor: the same output written one line a write; the split floor: one one-thread run a core"
echo " but one, each on its slice of the file, all at once; DuckDB only when build/duckdb holds it:"
echo " npm install --prefix build/duckdb @duckdb/node-api)"
sor "what" "seconds" "GB/s" "x write floor; x split floor; x one thread; x DuckDB; CPU x one thread"
sor "---" "---" "---" "---"
printf '%s\n%s\n' examples/ev.txt "$ARAK" > "$D/ev.be"
t_ev1=$("$B/ido" 101 "$D/ev.be" /dev/null -- env MOSREL_SZALAK=1 "$B/Mosrel2")
t_ev=$("$B/ido" 101 "$D/ev.be" /dev/null -- env -u MOSREL_SZALAK "$B/Mosrel2")
sor "Mosrel2, the year, one thread (101 runs)" "$t_ev1" "" ""
sor "Mosrel2, the year, default (101 runs)" "$t_ev" "" "$(arany "$t_ev" "$t_ev1") x one thread (the same path: no thread is started)"
t_k1=$("$B/ido" 21 "$D/kicsi1.be" /dev/null -- env MOSREL_SZALAK=1 "$B/Mosrel2")
t_k=$("$B/ido" 21 "$D/kicsi1.be" /dev/null -- env -u MOSREL_SZALAK "$B/Mosrel2")
sor "Mosrel2, 10 MB, one thread (21 runs)" "$t_k1" "$(gbs "$kicsi" "$t_k1")" ""
sor "Mosrel2, 10 MB, default (21 runs)" "$t_k" "$(gbs "$kicsi" "$t_k")" "$(arany "$t_k" "$t_k1") x one thread"
DUCKDB=${DUCKDB:-build/duckdb/node_modules}
case $DUCKDB in /*) ;; *) DUCKDB=$PWD/$DUCKDB ;; esac  # node is given it from here
cpu() { { /usr/bin/time -f '%U %S' "$@" > "$D/kimenet.tmp"; } 2>&1 | tail -1 | awk '{ print $1 + $2 }'; }
szeletek=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
for f in nagy1 oriasi1 nagy0; do
  m=$(meret "$D/$f.txt")
  "$B/Mosrel2" < "$D/$f.be" > "$D/$f.ki"
  t_w=$(ido /dev/null "$D/kimenet.tmp" -- "$B/padlo" "$D/$f.ki")
  # The split floor: the file in slices at line boundaries, one run each at once.
  if [ ! -s "$D/$f.szelet.$szeletek.$(( szeletek - 1 ))" ]; then
    rm -f "$D/$f.szelet".*
    split -n l/$szeletek -d -a 3 "$D/$f.txt" "$D/$f.szelet.tmp."
    i=0; for s in "$D/$f.szelet.tmp."*; do mv "$s" "$D/$f.szelet.$szeletek.$i"; i=$((i + 1)); done
  fi
  for i in $(seq 0 $(( szeletek - 1 ))); do printf '%s\n%s\n' "$D/$f.szelet.$szeletek.$i" "$ARAK" > "$D/$f.szelet.$i.be"; done
  t_s=$(ido /dev/null /dev/null -- sh -c "for i in \$(seq 0 $(( szeletek - 1 ))); do MOSREL_SZALAK=1 '$B/Mosrel2' < '$D/$f.szelet.'\$i.be > /dev/null & done; wait")
  t_1=$(ido "$D/$f.be" "$D/kimenet.tmp" -- env MOSREL_SZALAK=1 "$B/Mosrel2")
  t=$(ido "$D/$f.be" "$D/kimenet.tmp" -- env -u MOSREL_SZALAK "$B/Mosrel2")
  c_1=$(cpu env MOSREL_SZALAK=1 "$B/Mosrel2" < "$D/$f.be")
  c=$(cpu env -u MOSREL_SZALAK "$B/Mosrel2" < "$D/$f.be")
  dd="-"
  if [ -d "$DUCKDB/@duckdb/node-api" ] && command -v node > /dev/null; then
    t_d=$(ido /dev/null /dev/null -- node bench/mosrel2_duckdb.mjs "$DUCKDB" "$D/$f.txt" "$D/duckdb.tmp")
    sor "DuckDB, Mosrel2's job, $(mb "$m")" "$t_d" "$(gbs "$m" "$t_d")" "every column typed, all cores"
    dd=$(arany "$t" "$t_d")
  fi
  sorok=$(wc -l < "$D/$f.ki")
  sor "write floor, $(mb "$m") ($sorok lines)" "$t_w" "" ""
  sor "split floor, $(mb "$m"), $szeletek runs" "$t_s" "$(gbs "$m" "$t_s")" ""
  sor "Mosrel2, $(mb "$m"), one thread" "$t_1" "$(gbs "$m" "$t_1")" "$(arany "$t_1" "$t_w"); $(arany "$t_1" "$t_s"); 1.00"
  sor "Mosrel2, $(mb "$m"), default" "$t" "$(gbs "$m" "$t")" \
      "$(arany "$t" "$t_w"); $(arany "$t" "$t_s"); $(arany "$t" "$t_1"); $dd; $(arany "$c" "$c_1")"
done
for n in 2 4 8 $(nproc); do
  t=$(ido "$D/nagy0.be" /dev/null -- env MOSREL_SZALAK=$n "$B/Mosrel2")
  sor "Mosrel2, 1000 MB, no day listed, $n threads" "$t" "$(gbs "$(meret "$D/nagy0.txt")" "$t")" "to /dev/null"
done
rm -f "$D/kimenet.tmp" "$D/duckdb.tmp"

echo
echo "Output lines: each program against a floor that writes the same lines with one write(2) each"
echo "(Mosrel2's second ratio leaves out its reading, timed on the same size of file with 1% listed;"
echo " a pipe's figure swings between two levels from run to run on a virtual machine: judge by the others)"
sor "what" "seconds" "µs/line" "program / floor"
sor "---" "---" "---" "---"
for eset in "Mosrel kicsi1" "Mosrel2 kicsi50"; do
  set -- $eset
  "$B/$1" < "$D/$2.be" > "$D/$1.$2.ki"
  sorok=$(wc -l < "$D/$1.$2.ki")
  for cel in /dev/null "$D/kimenet.tmp" pipe; do
    case $cel in pipe) nev="a pipe" ;; /dev/null) nev=/dev/null ;; *) nev="a file" ;; esac
    t_p=$(ido "$D/$2.be" "$cel" -- "$B/$1")
    t_f=$(ido /dev/null "$cel" -- "$B/padlo" "$D/$1.$2.ki")
    megj="$(arany "$t_p" "$t_f") (floor $t_f s)"
    if [ "$1" = Mosrel2 ]; then
      t_r=$(ido "$D/kicsi1.be" "$cel" -- "$B/$1")
      megj="$megj; $(awk -v p="$t_p" -v r="$t_r" -v f="$t_f" 'BEGIN { printf "%.2f", (p - r) / f }') less reading"
    fi
    sor "$1, $2 ($sorok lines), to $nev" "$t_p" "$(awk -v t="$t_p" -v n="$sorok" 'BEGIN{printf "%.3f", t/n*1e6}')" "$megj"
  done
done
rm -f "$D/kimenet.tmp"

echo
echo "Start-up: the 7-day sample, 200 runs, medians; each as a shell pipeline, printf | program, as a user runs it"
csov() { "$B/ido" 200 /dev/null /dev/null -- sh -c "printf 'examples/het.txt\\n1 2 3 4 5 6 7 8 9 10\\n' | $1"; }
t_true=$(csov /bin/true)
t_het=$(csov "$B/Mosrel2")
t_het1=$(csov "$B/Mosrel")
sor "what" "seconds" "" "x the pipeline into /bin/true"
sor "---" "---" "" "---"
sor "printf | /bin/true" "$t_true" "" "1.00"
sor "printf | Mosrel2, examples/het.txt" "$t_het" "" "$(arany "$t_het" "$t_true")"
sor "printf | Mosrel, examples/het.txt" "$t_het1" "" "$(arany "$t_het1" "$t_true")"

echo
echo "Peak memory (maximum resident set size)"
for eset in "Mosrel2 kicsi1" "Mosrel2 nagy1" "Mosrel2 oriasi1" "Mosrel kicsi1"; do
  set -- $eset
  for szalak in one default; do
    case $szalak in one) elo="env MOSREL_SZALAK=1" ;; *) elo="env -u MOSREL_SZALAK" ;; esac
    kb=$( { /usr/bin/time -f %M $elo "$B/$1" < "$D/$2.be" > /dev/null; } 2>&1 | tail -1)
    echo "  $1 on $2 ($(meret "$D/$2.txt") bytes), $szalak thread(s): $kb KiB"
  done
done

if command -v strace >/dev/null; then
  echo
  echo "System calls per output line (strace -c)"
  for eset in "Mosrel kicsi1" "Mosrel2 kicsi50"; do
    set -- $eset
    strace -c -o "$D/strace.txt" "$B/$1" < "$D/$2.be" > "$D/strace.ki"
    sorok=$(wc -l < "$D/strace.ki")
    irasok=$(awk '$NF == "write" { print $4 }' "$D/strace.txt")
    olvasasok=$(awk '$NF == "read" { print $4 }' "$D/strace.txt")
    echo "  $1 on $2: $sorok lines, $irasok writes ($(arany "$irasok" "$sorok") a line), $olvasasok reads"
  done
fi
