#!/bin/sh
# Installs into a temporary prefix and runs each installed program on the
# installed example, comparing its output with the build tree's; uninstalls
# and checks that nothing is left; then builds the Debian package, checks
# its contents and lintian's verdict, and, as root on a machine without the
# package, installs and removes it with dpkg. Guards install rules that
# leave a file out, install a program that does not run from the install
# tree, or leave files behind, and a package Debian's checker rejects.
# Usage: telepites.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -eu
src=$1 build=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
cmake --install "$build" --prefix "$dir/p" > /dev/null
pelda="$dir/p/share/doc/mosrel/examples/het.txt"
for f in share/man/man1/Mosrel.1.gz share/man/man1/Mosrel2.1.gz share/doc/mosrel/copyright \
         share/doc/mosrel/changelog.gz; do
  test -f "$dir/p/$f" || { echo "not installed: $f"; exit 1; }
done
for prog in Mosrel Mosrel2; do
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$dir/p/bin/$prog" > "$dir/$prog.telepitett"
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$build/$prog" > "$dir/$prog.epitett"
  cmp "$dir/$prog.telepitett" "$dir/$prog.epitett"
  echo "$prog: installed and built programs agree ($(wc -l < "$dir/$prog.epitett") lines)"
done
cmake -DMANIFEST="$build/install_manifest.txt" -P "$src/cmake/eltavolit.cmake" > /dev/null
maradt=$(find "$dir/p" -mindepth 1 ! -type d)
[ -z "$maradt" ] || { echo "left behind by make uninstall:"; echo "$maradt"; exit 1; }
echo "make uninstall removed every installed file"

if ! command -v dpkg-deb > /dev/null || ! command -v dpkg-shlibdeps > /dev/null; then
  echo "dpkg-deb or dpkg-shlibdeps missing: package not checked"
  exit 0
fi
(cd "$build" && cpack -G DEB -B "$dir/csomag" > /dev/null 2>&1)
deb=$(ls "$dir"/csomag/*.deb)
dpkg-deb -c "$deb" > "$dir/tartalom"
for f in ./usr/bin/Mosrel ./usr/bin/Mosrel2 ./usr/share/man/man1/Mosrel.1.gz ./usr/share/man/man1/Mosrel2.1.gz \
         ./usr/share/doc/mosrel/examples/het.txt ./usr/share/doc/mosrel/copyright ./usr/share/doc/mosrel/changelog.gz; do
  grep -q " $f\$" "$dir/tartalom" || { echo "missing from the package: $f"; exit 1; }
done
dpkg-deb -f "$deb" Package Depends Maintainer | head -3
echo "$(basename "$deb"): both programs, both manual pages, copyright and changelog are in it"

if command -v lintian > /dev/null; then
  # Informational tags that stay, each for a reason:
  #   binary-has-unneeded-section: CPack strips with plain strip, which keeps
  #     the compilers' few-byte .comment notes;
  #   hardening-no-fortify-functions: the programs call no libc function that
  #     fortification could check (the build does use -D_FORTIFY_SOURCE=2).
  lintian --info "$deb" > "$dir/lintian" 2>&1 || true
  if grep -E '^(E|W):' "$dir/lintian"; then
    echo "lintian reports errors or warnings on the package"
    exit 1
  fi
  echo "lintian: no error and no warning"
else
  echo "lintian missing: package not checked by it"
fi

if [ "$(id -u)" = 0 ] && command -v dpkg > /dev/null && ! dpkg -s mosrel > /dev/null 2>&1; then
  dpkg -i "$deb" > /dev/null
  printf '/usr/share/doc/mosrel/examples/het.txt\n1 2 3 4 5 6 7 8 9 10\n' | /usr/bin/Mosrel2 > "$dir/dpkg.ki"
  dpkg -r mosrel > /dev/null
  cmp "$dir/dpkg.ki" "$dir/Mosrel2.epitett"
  for f in /usr/bin/Mosrel /usr/bin/Mosrel2 /usr/share/doc/mosrel /usr/share/man/man1/Mosrel.1.gz; do
    [ ! -e "$f" ] || { echo "left behind by dpkg -r: $f"; exit 1; }
  done
  echo "dpkg -i and dpkg -r: installed, ran, removed without a trace"
else
  echo "not root, no dpkg, or mosrel already installed: dpkg -i and -r not tried"
fi
