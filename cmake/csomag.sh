#!/bin/sh
# Builds the binary Debian package with dpkg-buildpackage from a source
# package (as make dist makes it): unpacked by dpkg-source into
# OUT_DIR/mosrel-VERSION, so that the package depends on the source
# package alone and its results (the .deb, .buildinfo and .changes written
# beside the tree it builds) stay in OUT_DIR. Extra arguments go to
# dpkg-buildpackage. Its times are debian/changelog's, as dpkg-buildpackage
# takes them when SOURCE_DATE_EPOCH is unset, so that make package gives
# the bytes a build of the source package alone gives.
# Usage: csomag.sh DSC OUT_DIR [ARG...]
set -eu
dsc=$1 out=$2
shift 2
rm -rf "$out"
mkdir -p "$out"
fa=$(basename "$dsc" .dsc)
fa=$(echo "$fa" | sed 's/^mosrel_\(.*\)-[^-]*$/mosrel-\1/')
dpkg-source -x "$dsc" "$out/$fa" > /dev/null
cd "$out/$fa"
env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc -b "$@"
