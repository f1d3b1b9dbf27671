#!/bin/sh
# The version rule in a scratch clone whose commits this test makes (with
# fixed dates): the commit that gives debian/changelog a new version is
# that release, in the version cmake/verzio.cmake names and in make dist's
# tarball and source package; a later commit, a changelog edit below its
# first line among them, names itself after it; a tree that is not a git
# checkout of its own takes the version its VERZIO file names, or the
# changelog's. Guards two commits that give one tarball name, and a
# snapshot that claims to be the release.
# Usage: verzio.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 dir=$2
kihagy() { echo "skipped: $*"; exit 77; }
for c in git dpkg-source dpkg-parsechangelog cmake; do
  command -v "$c" > /dev/null || kihagy "$c is missing"
done
[ "$(git -C "$src" rev-parse --show-toplevel 2> /dev/null)" = "$(cd "$src" && pwd -P)" ] ||
  kihagy "$src is not a git checkout"
rm -rf "$dir" && mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
k=$dir/klon
git clone -q "$src" "$k"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
kommit() {  # DATE MESSAGE: commits what is staged at that time (UTC)
  GIT_AUTHOR_DATE="$1" GIT_COMMITTER_DATE="$1" git -C "$k" commit -q --allow-empty -m "$2"
}
verzio() { cmake -DFORRAS="$1" -P "$src/cmake/verzio.cmake"; }
hiba() { echo "$*"; exit 1; }

# A release of its own: a version no real release has.
{ printf 'mosrel (9.8.7-1) unstable; urgency=medium\n\n  * Proba.\n\n'
  printf ' -- %s  Tue, 01 Dec 2026 10:00:00 +0000\n\n' "$(dpkg-parsechangelog -l "$k/debian/changelog" -S Maintainer)"
  cat "$k/debian/changelog"; } > "$dir/naplo"
cp "$dir/naplo" "$k/debian/changelog"
# The rule and make dist as this tree has them, committed or not.
cp "$src/cmake/verzio.cmake" "$src/cmake/forras.sh" "$k/cmake/"
git -C "$k" add debian/changelog cmake
kommit '2026-12-01T10:00:00Z' 'Release 9.8.7'
kiadas=$(git -C "$k" rev-parse HEAD)
[ "$(verzio "$k")" = 9.8.7 ] || hiba "the release commit is $(verzio "$k"), not 9.8.7"

# make dist's files at a commit, and the version the source package names.
dist() {
  rm -rf "$dir/dist"
  sh "$k/cmake/forras.sh" "$k" "$dir/dist" > /dev/null 2> "$dir/dist.log" || { cat "$dir/dist.log"; hiba "make dist failed"; }
  (cd "$dir/dist" && ls)
}
[ "$(dist)" = "$(printf '%s\n' mosrel_9.8.7-1.debian.tar.xz mosrel_9.8.7-1.dsc mosrel_9.8.7.orig.tar.gz)" ] ||
  hiba "the release's files: $(dist)"

# Later commits: one that changes no file, and one that edits the
# changelog below its first line; each names its date and hash.
for eset in "2026-12-02T23:30:00Z 20261202 -" "2026-12-03T00:10:00+02:00 20261202 debian/changelog"; do
  set -- $eset
  if [ "$3" != - ]; then
    sed -i 's/^  \* Proba\.$/  * Proba, reszletesebben./' "$k/debian/changelog"
    git -C "$k" add "$3"
  fi
  kommit "$1" "Later"
  vart=9.8.7+git$2.$(git -C "$k" rev-parse HEAD | cut -c1-7)
  [ "$(verzio "$k")" = "$vart" ] || hiba "a later commit is $(verzio "$k"), not $vart"
  [ "$(dist)" = "$(printf '%s\n' "mosrel_$vart-1.debian.tar.xz" "mosrel_$vart-1.dsc" "mosrel_$vart.orig.tar.gz")" ] ||
    hiba "a later commit's files: $(dist)"
  dpkg --compare-versions "$vart" gt 9.8.7 && dpkg --compare-versions "$vart" lt 9.8.8 ||
    hiba "$vart is not ordered between 9.8.7 and 9.8.8"
  # The tarball carries the version; the source package is the commit's.
  tar -xzf "$dir/dist/mosrel_$vart.orig.tar.gz" -C "$dir/dist"
  [ "$(verzio "$dir/dist/mosrel-$vart")" = "$vart" ] || hiba "the unpacked tarball is $(verzio "$dir/dist/mosrel-$vart")"
  (cd "$dir/dist" && dpkg-source -q -x "mosrel_$vart-1.dsc" x > /dev/null 2>&1)
  [ "$(dpkg-parsechangelog -l "$dir/dist/x/debian/changelog" -S Version)" = "$vart-1" ] ||
    hiba "the source package's changelog names $(dpkg-parsechangelog -l "$dir/dist/x/debian/changelog" -S Version)"
  [ "$(dpkg-parsechangelog -l "$dir/dist/x/debian/changelog" -S Date)" = "$(TZ=UTC0 git -C "$k" log -1 \
       --format=%cd --date='format-local:%a, %d %b %Y %H:%M:%S +0000')" ] || hiba "the snapshot's entry is not dated by its commit"
done

# The release commit checked out again is the release again.
git -C "$k" checkout -q "$kiadas"
[ "$(verzio "$k")" = 9.8.7 ] || hiba "the release checked out again is $(verzio "$k")"

# No git: VERZIO, else the changelog.
mkdir "$dir/fa" "$dir/fa/debian"
cp "$dir/naplo" "$dir/fa/debian/changelog"
[ "$(verzio "$dir/fa")" = 9.8.7 ] || hiba "a tree without git is $(verzio "$dir/fa")"
echo 9.8.7+git20261202.abcdef0 > "$dir/fa/VERZIO"
[ "$(verzio "$dir/fa")" = 9.8.7+git20261202.abcdef0 ] || hiba "a tree with VERZIO is $(verzio "$dir/fa")"
echo "the release commit is 9.8.7 and names its files so; later commits name their date and hash; VERZIO without git"
