#!/bin/sh
# Makes the release in OUT_DIR: the upstream tarball
# mosrel_VERSION.orig.tar.gz (everything but debian/) and, from it, the
# Debian source package (.dsc and .debian.tar.xz), the version that of
# cmake/verzio.cmake. By default from the last commit through git archive,
# never from changed or untracked files, so that its bytes depend on the
# commit alone: git archive writes the commit's time and fixed modes, gzip
# -n no name nor time, and dpkg-source takes its times from the changelog.
# With "tree", the files of the working tree as they are (tracked and
# untracked, not ignored; all but the build's, without git) stand in for
# the commit, for the tests of a tree being changed.
# Usage: forras.sh SOURCE_DIR OUT_DIR [commit|tree]
set -eu
src=$(cd "$1" && pwd) mod=${3:-commit}
mkdir -p "$2"
out=$(cd "$2" && pwd)
umask 022
find "$out" -mindepth 1 -delete
export LC_ALL=C
cd "$src"
# A git checkout of its own, not a folder inside another one's tree.
if [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$src" ]; then git=igen; else git=nem; fi

# The files of the working tree, one a line.
fajlok() {
  if [ $git = igen ]; then
    git ls-files -co --exclude-standard | while IFS= read -r f; do [ ! -e "$f" ] || echo "$f"; done | sort
  else
    find . \( -path ./build -o -path ./.git -o -path './obj-*' -o -path ./debian/.debhelper -o -path ./debian/mosrel \
              -o -path ./debian/files -o -path './debian/*.substvars' -o -path ./debian/debhelper-build-stamp \
              -o -path './debian/*.debhelper.log' \) -prune -o ! -type d -print | sed 's,^\./,,' | sort
  fi
}

if [ "$mod" = commit ]; then
  [ $git = igen ] || { echo "make dist makes the release from a commit: $src is no git checkout" >&2; exit 1; }
  if [ -n "$(git status --porcelain)" ]; then
    echo "note: the release is made from the last commit; the working tree's changes are not in it" >&2
  fi
  git show HEAD:debian/changelog > "$out/changelog"
else
  cp debian/changelog "$out/changelog"
fi
# The upstream version by the rule every build follows (a commit after the
# release names itself); the tarball carries it in VERZIO, as it has no git.
felso=$(cmake -DFORRAS="$src" -DNAPLO="$out/changelog" -P "$src/cmake/verzio.cmake")
kiadott=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
rm "$out/changelog"
fa=mosrel-$felso
orig=$out/mosrel_$felso.orig.tar.gz
echo "$felso" > "$out/VERZIO"

if [ "$mod" = commit ]; then
  git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$fa/" --add-file="$out/VERZIO" \
    HEAD -- . ':(exclude)debian' | gzip -9n > "$orig"
  mkdir "$out/$fa"
  tar -xzf "$orig" -C "$out"
  git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$fa/" HEAD -- debian | tar -xf - -C "$out"
else
  fajlok | grep -v '^debian/' | tr '\n' '\0' > "$out/lista"
  ido=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2> /dev/null || date +%s)}
  tar -cf - --null --no-recursion --sort=name --mtime="@$ido" --owner=0 --group=0 --numeric-owner --mode=go-w \
    --transform="s,^,$fa/," -T "$out/lista" -C "$out" VERZIO | gzip -9n > "$orig"
  tar -xzf "$orig" -C "$out"
  fajlok | grep '^debian/' | tr '\n' '\0' > "$out/lista"
  tar -cf - --null --no-recursion -T "$out/lista" | tar -xf - -C "$out/$fa"
  rm "$out/lista"
fi
rm "$out/VERZIO"

# A commit after the release is packaged as that commit: an entry of its
# own on top of debian/changelog, dated by the commit, so that the source
# package, the binary package and their dates name it.
if [ "$felso" != "${kiadott%-*}" ]; then
  naplo=$out/$fa/debian/changelog
  kommit=$(git rev-parse HEAD)
  datum=$(TZ=UTC0 git log -1 --format=%cd --date='format-local:%a, %d %b %Y %H:%M:%S +0000' HEAD)
  {
    echo "mosrel ($felso-1) $(dpkg-parsechangelog -l "$naplo" -S Distribution); urgency=medium"
    echo
    echo "  * Upstream commit $kommit, after ${kiadott%-*}."
    echo
    echo " -- $(dpkg-parsechangelog -l "$naplo" -S Maintainer)  $datum"
    echo
    cat "$naplo"
  } > "$out/changelog"
  mv "$out/changelog" "$naplo"
fi

# dpkg-source finds the orig tarball beside the tree and writes the source
# package there; its times come from debian/changelog.
cd "$out"
env -u SOURCE_DATE_EPOCH dpkg-source -b "$fa" > /dev/null
rm -rf "$fa"
ls "$out"/*.dsc
