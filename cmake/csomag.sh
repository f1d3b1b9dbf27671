#!/bin/sh
# Builds the Debian package with dpkg-buildpackage from a copy of the source
# tree in OUT_DIR/mosrel, so that its results (the .deb, .buildinfo and
# .changes it writes beside the tree it builds) stay in OUT_DIR.
# Extra arguments go to dpkg-buildpackage.
# Usage: csomag.sh SOURCE_DIR OUT_DIR [ARG...]
set -eu
src=$1 out=$2
shift 2
rm -rf "$out"
mkdir -p "$out/mosrel"
(cd "$src" && tar -cf - --exclude=./build --exclude=./.git --exclude=./obj-\* .) | tar -xf - -C "$out/mosrel"
cd "$out/mosrel"
dpkg-buildpackage -us -uc -b "$@"
