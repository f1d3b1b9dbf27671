#!/bin/sh
# Makes the source package of the working tree as make dist makes that of
# a commit, builds the Debian package from it with dpkg-buildpackage in a
# scratch folder and checks both there, leaving the machine alone (the
# tools' scratch files too go to that folder): its name and version, its
# contents, its dependencies (the C++ runtime shared), a long description
# that is a paragraph, lintian's pedantic verdict on both, the programs run from
# the unpacked package by the package's own autopkgtest, and the manual
# pages read from there. With "dpkg", instead installs the package with
# dpkg, runs the autopkgtest on it and removes it again, checking that
# dpkg's list of packages is as before; this runs only when asked for with
# MOSREL_DPKG_PROBA=1. A check that cannot run ends with status 77.
# Usage: csomag_proba.sh SOURCE_DIR WORK_DIR [dpkg]
set -eu
src=$1 dir=$2 mod=${3:-vizsgal}
kihagy() { echo "skipped: $*"; exit 77; }

[ -z "${MOSREL_CSOMAGEPITES:-}" ] || kihagy "inside the package build, which is what this test builds"
if [ "$mod" = dpkg ]; then
  [ "${MOSREL_DPKG_PROBA:-}" = 1 ] || kihagy "a real install through dpkg runs only when asked for (MOSREL_DPKG_PROBA=1)"
  [ "$(id -u)" = 0 ] || kihagy "installing through dpkg needs root"
  ! dpkg -s mosrel > /dev/null 2>&1 || kihagy "mosrel is installed on this machine already"
fi
hianyzik=""
for c in dpkg-buildpackage:dpkg-dev dh:debhelper file:file lintian:lintian man:man-db; do
  command -v "${c%%:*}" > /dev/null || hianyzik="$hianyzik ${c#*:}"
done
[ -z "$hianyzik" ] || kihagy "the package is not built nor checked, missing:$hianyzik"
if ! fuggo=$(cd "$src" && dpkg-checkbuilddeps -Pnocheck 2>&1); then
  kihagy "the package is not built nor checked: ${fuggo#*error: }"
fi

rm -rf "$dir" && mkdir -p "$dir/tmp"
trap 'rm -rf "$dir"' EXIT
export TMPDIR="$dir/tmp"
# The suite runs on its own; inside the package build it would run again.
if ! sh "$src/cmake/forras.sh" "$src" "$dir/dist" tree > "$dir/epites.log" 2>&1 ||
   ! DEB_BUILD_OPTIONS="nocheck parallel=4" sh "$src/cmake/csomag.sh" "$dir"/dist/*.dsc "$dir/deb" -Pnocheck \
     >> "$dir/epites.log" 2>&1; then
  tail -n 40 "$dir/epites.log"
  echo "dpkg-buildpackage failed"
  exit 1
fi
verzio=$(sed -n 's/^Version: //p' "$dir"/dist/*.dsc)
deb=$dir/deb/mosrel_${verzio}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { echo "no $(basename "$deb") built; there are:"; ls "$dir/deb"; exit 1; }

if [ "$mod" = dpkg ]; then
  dpkg-query -W > "$dir/elotte"
  dpkg -i "$deb" > /dev/null
  hiba=0
  sh "$src/debian/tests/peldak" || hiba=1
  dpkg -V mosrel || hiba=1
  dpkg -r mosrel > /dev/null
  [ $hiba = 0 ] || exit 1
  dpkg-query -W > "$dir/utana"
  cmp "$dir/elotte" "$dir/utana" || { echo "dpkg's list of packages changed"; exit 1; }
  for f in /usr/bin/Mosrel /usr/bin/Mosrel2 /usr/share/doc/mosrel /usr/share/man/man1/Mosrel.1.gz; do
    [ ! -e "$f" ] || { echo "left behind by dpkg -r: $f"; exit 1; }
  done
  echo "dpkg -i and dpkg -r: installed, ran, removed without a trace"
  exit 0
fi

dpkg-deb -c "$deb" > "$dir/tartalom"
for f in ./usr/bin/Mosrel ./usr/bin/Mosrel2 ./usr/share/man/man1/Mosrel.1.gz ./usr/share/man/man1/Mosrel2.1.gz \
         ./usr/share/doc/mosrel/examples/het.txt ./usr/share/doc/mosrel/examples/ev.txt \
         ./usr/share/doc/mosrel/copyright ./usr/share/doc/mosrel/changelog.gz ./usr/share/doc/mosrel/changelog.Debian.gz; do
  grep -q " $f\$" "$dir/tartalom" || { echo "missing from the package: $f"; exit 1; }
done
fuggoseg=$(dpkg-deb -f "$deb" Depends)
case "$fuggoseg" in
  *libc6*libstdc++6*|*libstdc++6*libc6*) ;;
  *) echo "Depends should name libc6 and the shared libstdc++6: $fuggoseg"; exit 1 ;;
esac
# A line of a long description that starts with two blanks shows as
# preformatted text.
if dpkg-deb -f "$deb" Description | grep -q '^  '; then
  echo "the long description is not a paragraph:"; dpkg-deb -f "$deb" Description; exit 1
fi
echo "$(basename "$deb"): the programs, manual pages, examples, copyright and changelog; Depends: $fuggoseg"

sh "$src/cmake/lintian.sh" "$dir/lintian" "$dir"/dist/*.dsc "$dir"/deb/*.changes

dpkg-deb -x "$deb" "$dir/x"
cmp "$src/debian/copyright" "$dir/x/usr/share/doc/mosrel/copyright"
# The upstream changelog is the one make install installs, made from
# CHANGELOG.md, not CHANGELOG.md itself.
cmake -DFORRAS="$src" -DCEL="$dir" "-DKARBANTARTO=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Maintainer)" \
  -P "$src/cmake/debian_doksi.cmake"
gzip -dc "$dir/x/usr/share/doc/mosrel/changelog.gz" | cmp - "$dir/changelog" ||
  { echo "the package's changelog.gz is not make install's"; exit 1; }
PATH="$dir/x/usr/bin:$PATH" PELDAK="$dir/x/usr/share/doc/mosrel/examples" sh "$src/debian/tests/peldak"
for oldal in Mosrel Mosrel2; do
  MANWIDTH=80 man --warnings -l "$dir/x/usr/share/man/man1/$oldal.1.gz" > "$dir/$oldal.man" 2> "$dir/$oldal.figy"
  [ ! -s "$dir/$oldal.figy" ] || { cat "$dir/$oldal.figy"; exit 1; }
  grep -Eq "^ *$oldal +- " "$dir/$oldal.man" || { echo "$oldal.1.gz does not read as its manual page"; exit 1; }
done
echo "both manual pages read from the unpacked package"

# One release throughout: CMake's, the Debian changelog's upstream part and
# what the manual pages name; the source package, the binary package and
# what the programs print name this tree's version by the rule of
# cmake/verzio.cmake (the release's, or a later commit's own).
cmake_verzio=$(sed -n 's/^project(mosrel VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
kiadott=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
[ "${kiadott%-*}" = "$cmake_verzio" ] || { echo "debian/changelog has $kiadott, CMakeLists.txt $cmake_verzio"; exit 1; }
fa_verzio=$(cmake -DFORRAS="$src" -P "$src/cmake/verzio.cmake")
case "$verzio" in
  "$fa_verzio"-*) ;;
  *) echo "the source package is $verzio, the tree's version $fa_verzio"; exit 1 ;;
esac
case "$fa_verzio" in
  "$cmake_verzio"|"$cmake_verzio"+git[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9].[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]) ;;
  *) echo "the tree's version $fa_verzio is neither release $cmake_verzio nor a commit after it"; exit 1 ;;
esac
[ "$(dpkg-deb -f "$deb" Version)" = "$verzio" ] || { echo "the package is $(dpkg-deb -f "$deb" Version)"; exit 1; }
for prog in Mosrel Mosrel2; do
  [ "$("$dir/x/usr/bin/$prog" --version)" = "$prog $fa_verzio" ] || { echo "$prog --version: $("$dir/x/usr/bin/$prog" --version)"; exit 1; }
  gzip -dc "$dir/x/usr/share/man/man1/$prog.1.gz" | grep -q "^\.TH .* \"mosrel $cmake_verzio\" " ||
    { echo "$prog.1 names another version"; exit 1; }
done
echo "release $cmake_verzio in CMake, debian/changelog and the manual pages; $verzio in the packages and --version"
