#!/bin/sh
# The lintian wrapper fails when lintian reads no package: no file, a file
# that does not exist, one that lintian cannot parse. Its scratch folder
# and WORKDIR are removed after.
# Usage: lintian_semmi.sh LINTIAN_SH WORKDIR
set -eu
burok=$1 dir=$2
if ! command -v lintian > /dev/null; then
  echo "skipped: the lintian wrapper not checked, missing: lintian"
  exit 77
fi
rm -rf "$dir" && mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
echo "nem csomag" > "$dir/rossz.dsc"
hiba=0
for eset in "" "$dir/nincs.dsc" "$dir/rossz.dsc"; do
  # shellcheck disable=SC2086 # the empty case passes no file at all
  if sh "$burok" "$dir/munka" $eset > "$dir/kimenet" 2>&1; then
    echo "lintian.sh passed on '${eset:-no file}':"; cat "$dir/kimenet"; hiba=1
  fi
done
[ $hiba = 0 ] && echo "the lintian wrapper fails on no file, a missing one and an unparsable one"
exit $hiba
