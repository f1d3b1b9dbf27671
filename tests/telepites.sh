#!/bin/sh
# Installs into a temporary prefix and runs each installed program on the
# installed example, comparing its output with the build tree's; then builds
# the Debian package and checks that it holds both programs and both pages.
# Guards install rules that leave a file out or install a program that
# does not run from the install tree.
# Usage: telepites.sh BUILD_DIR WORK_DIR
set -eu
build=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
cmake --install "$build" --prefix "$dir/p" > /dev/null
pelda="$dir/p/share/doc/mosrel/examples/het.txt"
for prog in Mosrel Mosrel2; do
  test -f "$dir/p/share/man/man1/$prog.1.gz"
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$dir/p/bin/$prog" > "$dir/$prog.telepitett"
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$build/$prog" > "$dir/$prog.epitett"
  cmp "$dir/$prog.telepitett" "$dir/$prog.epitett"
  echo "$prog: installed and built programs agree ($(wc -l < "$dir/$prog.epitett") lines)"
done

if command -v dpkg-deb > /dev/null && command -v dpkg-shlibdeps > /dev/null; then
  (cd "$build" && cpack -G DEB -B "$dir/csomag" > /dev/null)
  deb=$(ls "$dir"/csomag/*.deb)
  dpkg-deb -c "$deb" > "$dir/tartalom"
  for f in ./usr/bin/Mosrel ./usr/bin/Mosrel2 ./usr/share/man/man1/Mosrel.1.gz ./usr/share/man/man1/Mosrel2.1.gz \
           ./usr/share/doc/mosrel/examples/het.txt; do
    grep -q " $f\$" "$dir/tartalom" || { echo "missing from the package: $f"; exit 1; }
  done
  dpkg-deb -f "$deb" Package Maintainer Description | head -3
  echo "$(basename "$deb"): both programs and both manual pages are in it"
else
  echo "dpkg-deb or dpkg-shlibdeps missing: package not checked"
fi
