#!/bin/sh
# make install's and make uninstall's rules, run through the Makefile into
# scratch prefixes that already hold someone else's files and folders.
# Guards an install that leaves a file out or installs a program that does
# not run from the install tree, a copyright file out of step with the
# package's, a changelog that does not begin with this version or lists a
# section not yet released, and an uninstall that removes a file it did not install (a
# foreign one, one changed since, another install's), keeps a folder it
# created or removes one it did not create; then, a case a row, a record
# that names the live files of a staged install, an install that fails
# part way, a folder or an installed file replaced by a symbolic link, a
# record line leading out of the tree, two installs and one uninstall, a
# user's symbolic link where a program goes, blanks in PREFIX and DESTDIR,
# and a record lost with the build.
# Usage: telepites.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -eu
src=$1 build=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
naplo_hely=share/doc/mosrel/telepitve.txt

# make install or make uninstall (ARG...: PREFIX=, DESTDIR=) for this build,
# never rebuilding it; its output goes to $dir/make.log.
mk() {
  cel=$1; shift
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make --no-print-directory -C "$src" -o build "$cel" BUILD="$build" "$@" \
    > "$dir/make.log" 2>&1
}
hibas() { echo "$*"; cat "$dir/make.log"; exit 1; }
# The tree below a folder, one path a line, for comparing.
fa() { (cd "$1" && find . | LC_ALL=C sort); }

p=$dir/p
mkdir -p "$p/bin" "$p/share/man"
echo idegen > "$p/share/man/idegen"
mk install PREFIX="$p" || hibas "make install failed"
for f in bin/Mosrel bin/Mosrel2 share/man/man1/Mosrel.1.gz share/man/man1/Mosrel2.1.gz share/doc/mosrel/copyright \
         share/doc/mosrel/changelog.gz share/doc/mosrel/examples/het.txt share/doc/mosrel/examples/ev.txt $naplo_hely; do
  test -f "$p/$f" || { echo "not installed: $f"; exit 1; }
done
# The copyright file made from LICENSE is the Debian package's own.
cmp "$p/share/doc/mosrel/copyright" "$src/debian/copyright" || { echo "debian/copyright differs from LICENSE's"; exit 1; }
# The installed changelog begins with this version; a section not yet
# released is left out of it.
verzio=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
elso=$(gzip -dc "$p/share/doc/mosrel/changelog.gz" | head -n 1)
[ "$elso" = "mosrel ($verzio) unstable; urgency=medium" ] || { echo "the installed changelog begins: $elso"; exit 1; }
mkdir "$dir/kiadatlan"
cp "$src/LICENSE" "$dir/kiadatlan/"
printf '# Changelog\n\n## Unreleased\n\n- kesobb\n\n## 1.1.0 (2026-12-20)\n\n- elso\n  folytatas\n' \
  > "$dir/kiadatlan/CHANGELOG.md"
cmake -DFORRAS="$dir/kiadatlan" -DCEL="$dir/kiadatlan" "-DKARBANTARTO=M <m@x>" -P "$src/cmake/debian_doksi.cmake"
printf 'mosrel (1.1.0) unstable; urgency=medium\n\n  * elso\n    folytatas\n\n -- M <m@x>  Sun, 20 Dec 2026 00:00:00 +0000\n' \
  | cmp - "$dir/kiadatlan/changelog" || { echo "an unreleased section is not left out of the changelog"; exit 1; }

pelda="$p/share/doc/mosrel/examples/het.txt"
for prog in Mosrel Mosrel2; do
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$p/bin/$prog" > "$dir/$prog.telepitett"
  printf '%s\n1 2 3 4 5 6 7 8 9 10\n' "$pelda" | "$build/$prog" > "$dir/$prog.epitett"
  cmp "$dir/$prog.telepitett" "$dir/$prog.epitett"
  echo "$prog: installed and built programs agree ($(wc -l < "$dir/$prog.epitett") lines)"
done

# In between: a file changed by its user, and another install of the same
# build elsewhere, which rewrites CMake's own install_manifest.txt. The
# uninstall goes without the build, as after make clean.
echo valtozott >> "$p/share/doc/mosrel/examples/ev.txt"
cmake --install "$build" --prefix "$dir/masik" > /dev/null
mk uninstall PREFIX="$p" BUILD="$dir/nincs" || hibas "make uninstall failed"
vart=". ./bin ./share ./share/doc ./share/doc/mosrel ./share/doc/mosrel/examples ./share/doc/mosrel/examples/ev.txt
./share/man ./share/man/idegen"
if [ "$(echo $(fa "$p"))" != "$(echo $vart)" ]; then
  echo "after make uninstall the prefix holds:"; fa "$p"; echo "where it should hold:"; echo "$vart"
  exit 1
fi
test -f "$dir/masik/bin/Mosrel2" || { echo "make uninstall removed another install's files"; exit 1; }
mk uninstall PREFIX="$p" || hibas "a second make uninstall failed"
grep -q "^-- Nothing to remove" "$dir/make.log" || hibas "a second make uninstall did not find the record gone"
echo "make uninstall removed what it installed and the folders it created, and nothing else; a second one had nothing to do"

# The cases, one a row: NAME, then the shell commands that set the case up
# in $w, install, check and uninstall in it; "fail" says the row failed.
eset() {
  nev=$1 w=$dir/$1
  mkdir -p "$w"
  # Not a condition, where the shell would ignore set -e.
  set +e
  (set -e; cd "$w"; eval "$2")
  kod=$?
  set -e
  if [ $kod != 0 ]; then
    echo "$nev: failed; the last make printed:"; cat "$dir/make.log"; exit 1
  fi
  echo "$nev: as it should be"
  rm -rf "$w"
}
# Checks: make TARGET ARG... fails; the record RECORD lists no path with
# TEXT; FILE holds TEXT; the tree below FOLDER is exactly PATH...
hibaval() { if mk "$@"; then echo "make $1 succeeded"; return 1; fi; }
nem_sorolja() { if grep -q "$2" "$1"; then echo "$1 lists $2"; return 1; fi; }
tartalma() { [ "$(cat "$1")" = "$2" ] || { echo "$1 holds $(cat "$1"), not $2"; return 1; }; }
faja() {
  m=$1; shift
  [ "$(echo $(fa "$m"))" = "$*" ] || { echo "$m holds:"; fa "$m"; echo "where it should hold: $*"; return 1; }
}
# A staged install: the record is in the staged tree and hashes the staged
# files, so a file of the same name in the live prefix is never touched.
eset staged_install '
  mkdir -p L/bin; echo other > L/bin/Mosrel2
  mk install PREFIX="$w/L" DESTDIR="$w/S"
  rekord="$w/S$w/L/$naplo_hely"
  grep -q "^F $(sha256sum < "$w/S$w/L/bin/Mosrel2" | cut -d" " -f1) bin/Mosrel2\$" "$rekord"
  mk uninstall PREFIX="$w/L"
  tartalma L/bin/Mosrel2 other
  mk uninstall PREFIX="$w/L" DESTDIR="$w/S"
  tartalma L/bin/Mosrel2 other
  [ ! -e "$w/S$w/L" ]'

# Failing part way, at a file where a folder goes: only what was written
# is listed, and a folder someone else makes later at a path the install
# never reached is kept.
eset fails_at_a_folder '
  mkdir -p p/share; echo idegen > p/share/man
  hibaval install PREFIX="$w/p"
  nem_sorolja "p/$naplo_hely" share/man
  rm p/share/man; mkdir -p p/share/man/man1
  mk uninstall PREFIX="$w/p"
  faja p . ./share ./share/man ./share/man/man1'

# Failing part way before a file that was there already: that file is not
# in the record, and stays.
eset fails_before_a_file '
  mkdir -p p/share/doc/mosrel p/share/man/man1
  echo idegen > p/share/doc/mosrel/examples; echo idegen > p/share/man/man1/Mosrel2.1.gz
  hibaval install PREFIX="$w/p"
  nem_sorolja "p/$naplo_hely" Mosrel2.1.gz
  mk uninstall PREFIX="$w/p"
  tartalma p/share/man/man1/Mosrel2.1.gz idegen
  faja p . ./share ./share/doc ./share/doc/mosrel ./share/doc/mosrel/examples ./share/man ./share/man/man1 \
    ./share/man/man1/Mosrel2.1.gz'

# A prefix that cannot be made (below a file): nothing done, and nothing
# for make uninstall to do.
eset prefix_cannot_be_made '
  echo idegen > fajl
  hibaval install PREFIX="$w/fajl/p"
  mk uninstall PREFIX="$w/fajl/p"
  tartalma fajl idegen'

# Folders of the install replaced by symbolic links to copies elsewhere:
# nothing is removed through them.
eset folder_replaced_by_a_symlink '
  mk install PREFIX="$w/p"
  mkdir kint
  mv p/bin kint/bin; ln -s ../kint/bin p/bin
  mv p/share/doc/mosrel/examples kint/examples; ln -s "$w/kint/examples" p/share/doc/mosrel/examples
  mk uninstall PREFIX="$w/p"
  faja kint . ./bin ./bin/Mosrel ./bin/Mosrel2 ./examples ./examples/ev.txt ./examples/het.txt'

# An installed file replaced by a symbolic link (to a copy of it): the
# link is someone else's now, and stays, as does what it points to.
eset file_replaced_by_a_symlink '
  mk install PREFIX="$w/p"
  mkdir kint; mv p/bin/Mosrel kint/Mosrel; ln -s ../../kint/Mosrel p/bin/Mosrel
  mk uninstall PREFIX="$w/p"
  [ -L p/bin/Mosrel ] && [ -f kint/Mosrel ]
  faja p . ./bin ./bin/Mosrel'

# A record line that leads out of the tree removes nothing there, even
# with the right hash.
eset record_leads_out_of_the_tree '
  mk install PREFIX="$w/p"
  mkdir kint; echo idegen > kint/f
  echo "F $(sha256sum < kint/f | cut -d" " -f1) ../kint/f" >> "p/$naplo_hely"
  mk uninstall PREFIX="$w/p"
  tartalma kint/f idegen'

# Installed twice over, then uninstalled once: nothing is left.
eset installed_twice '
  mk install PREFIX="$w/p"
  mk install PREFIX="$w/p"
  mk uninstall PREFIX="$w/p"
  [ ! -e p ]'

# A user's symbolic link where a program goes: the install is refused,
# and neither it nor the uninstall removes the link or writes through it.
eset symlink_where_a_program_goes '
  mkdir -p p/bin kint; echo idegen > kint/sajat; ln -s ../../kint/sajat p/bin/Mosrel
  hibaval install PREFIX="$w/p"
  mk uninstall PREFIX="$w/p"
  [ -L p/bin/Mosrel ]
  tartalma kint/sajat idegen'

# Blanks in PREFIX and DESTDIR are kept, in both rules.
eset blanks_in_prefix_and_destdir '
  mk install PREFIX="$w/pa b" DESTDIR="$w/de st"
  [ -f "$w/de st$w/pa b/bin/Mosrel" ]
  [ ! -e "$w/de" ] && [ ! -e "$w/pa" ]
  mk uninstall PREFIX="$w/pa b" DESTDIR="$w/de st"
  [ ! -e "$w/de st$w/pa b" ]'

# An install by version 1.0.0, whose record is in the build with absolute
# paths: make uninstall from that build removes it, within the tree only.
eset record_of_1.0.0_in_the_build '
  mk install PREFIX="$w/p"
  mkdir regi kint; echo idegen > kint/f
  sed -n "s,^\\(F [0-9a-f]*\\|D\\) \\(.*\\),\\1 $w/p/\\2,p" "p/$naplo_hely" | sed "s,/\\.\$,," > regi/telepitve.txt
  echo "F $(sha256sum < kint/f | cut -d" " -f1) $w/kint/f" >> regi/telepitve.txt
  rm "p/$naplo_hely"
  mk uninstall PREFIX="$w/p" BUILD="$w/regi"
  [ ! -e p ] && [ ! -e regi/telepitve.txt ]
  tartalma kint/f idegen'

# A record lost with the build is no longer possible: it lies with the
# install, so an uninstall from a fresh build of the same version works.
eset record_outlives_the_build '
  mk install PREFIX="$w/p"
  mk uninstall PREFIX="$w/p" BUILD="$w/nincs"
  [ ! -e p ]
  mk uninstall PREFIX="$w/p"'
