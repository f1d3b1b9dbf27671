#!/bin/sh
# Two builds of the last commit, cloned into folders of different names
# and depths at different times, with SOURCE_DATE_EPOCH unset, must give
# the same bytes: the release tarball and the source package, the Debian
# packages, and the Windows programs and their zip; and make package's
# Debian packages are those that dpkg-buildpackage makes of the source
# package alone. Guards a build path, a build time or a file order that
# finds its way into a product.
# Usage: ismetelheto.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
unset SOURCE_DATE_EPOCH
kommit=$(git -C "$src" rev-parse HEAD)
egyik=$dir/a masik=$dir/masodik/egy-hosszabb-nevu-mappa
for d in "$egyik" "$masik"; do
  git clone -q --no-checkout "$src" "$d"
  git -C "$d" checkout -q "$kommit"
  if ! (cd "$d" && DEB_BUILD_OPTIONS="nocheck parallel=4" make APT=no package && make APT=no windows) > "$d.log" 2>&1; then
    tail -n 40 "$d.log"; echo "the build in $d failed"; exit 1
  fi
done
# The source package alone, built by Debian's own commands, as a sponsor
# would: its packages are make package's, byte for byte.
harmadik=$dir/dsc
mkdir "$harmadik"
cp "$egyik"/build/dist/* "$harmadik/"
if ! (cd "$harmadik" && dpkg-source -x ./*.dsc fa && cd fa && DEB_BUILD_OPTIONS="nocheck parallel=4" \
      dpkg-buildpackage -us -uc -b) > "$harmadik.log" 2>&1; then
  tail -n 40 "$harmadik.log"; echo "dpkg-buildpackage of the source package alone failed"; exit 1
fi
hiba=0
for f in $(cd "$egyik/build/deb" && ls ./*.deb); do
  if cmp -s "$egyik/build/deb/$f" "$harmadik/$f"; then
    echo "make package and the source package alone: the same $f"
  else
    echo "make package and the source package alone differ: $f"; hiba=1
  fi
done
for f in $(cd "$egyik" && ls build/dist/* build/deb/*.deb build/windows/*.exe build/windows/*.zip); do
  if cmp -s "$egyik/$f" "$masik/$f"; then
    echo "the same: $f ($(sha256sum < "$egyik/$f" | cut -c1-16))"
  else
    echo "different: $f"; hiba=1
  fi
done
exit $hiba
