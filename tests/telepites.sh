#!/bin/sh
# make install's and make uninstall's rules, run into a scratch prefix that
# already holds a folder and a file of someone else's. Guards install rules
# that leave a file out or install a program that does not run from the
# install tree, a copyright file out of step with the package's, and an
# uninstall that removes a file it did not install (a foreign one, one
# changed since, another install's), keeps a folder it created, removes one
# it did not create, or goes by a record a later install has rewritten.
# Usage: telepites.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -eu
src=$1 build=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
p=$dir/p naplo=$dir/naplo
mkdir -p "$p/bin" "$p/share/man"
echo idegen > "$p/share/man/idegen"
cmake -DEPITES="$build" -DPREFIX="$p" -DNAPLO="$naplo" -P "$src/cmake/telepit.cmake" > /dev/null
for f in bin/Mosrel bin/Mosrel2 share/man/man1/Mosrel.1.gz share/man/man1/Mosrel2.1.gz share/doc/mosrel/copyright \
         share/doc/mosrel/changelog.gz share/doc/mosrel/examples/het.txt share/doc/mosrel/examples/ev.txt; do
  test -f "$p/$f" || { echo "not installed: $f"; exit 1; }
done
# The copyright file made from LICENSE is the Debian package's own.
cmp "$p/share/doc/mosrel/copyright" "$src/debian/copyright" || { echo "debian/copyright differs from LICENSE's"; exit 1; }
pelda="$p/share/doc/mosrel/examples/het.txt"
for prog in Mosrel Mosrel2; do
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$p/bin/$prog" > "$dir/$prog.telepitett"
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$build/$prog" > "$dir/$prog.epitett"
  cmp "$dir/$prog.telepitett" "$dir/$prog.epitett"
  echo "$prog: installed and built programs agree ($(wc -l < "$dir/$prog.epitett") lines)"
done

# In between: a file changed by its user, and another install of the same
# build elsewhere, which rewrites CMake's own install_manifest.txt.
echo valtozott >> "$p/share/doc/mosrel/examples/ev.txt"
cmake --install "$build" --prefix "$dir/masik" > /dev/null
cmake -DNAPLO="$naplo" -P "$src/cmake/eltavolit.cmake" > /dev/null

maradt=$(cd "$p" && find . | LC_ALL=C sort)
vart=". ./bin ./share ./share/doc ./share/doc/mosrel ./share/doc/mosrel/examples ./share/doc/mosrel/examples/ev.txt
./share/man ./share/man/idegen"
if [ "$(echo $maradt)" != "$(echo $vart)" ]; then
  echo "after make uninstall the prefix holds:"; echo "$maradt"
  echo "where it should hold:"; echo "$vart"
  exit 1
fi
test -f "$dir/masik/bin/Mosrel2" || { echo "make uninstall removed another install's files"; exit 1; }
[ ! -e "$naplo" ] || { echo "the install record is still there"; exit 1; }
echo "make uninstall removed what it installed and the folders it created, and nothing else"
