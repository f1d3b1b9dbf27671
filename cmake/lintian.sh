#!/bin/sh
# Runs lintian -I --pedantic on the given .dsc or .changes files and fails
# when it reports any tag, naming the overrides that hold (each with its
# reason in debian/). Its scratch files go to SCRATCH_DIR, which is
# removed after, never to /tmp.
# Usage: lintian.sh SCRATCH_DIR FILE...
set -eu
munka=$1
shift
rm -rf "$munka" && mkdir -p "$munka/tmp"
trap 'rm -rf "$munka"' EXIT
# Only its tags count: as root, lintian also says that it would rather not
# run so.
TMPDIR="$munka/tmp" lintian -I --pedantic --show-overrides "$@" > "$munka/lintian" 2>&1 || true
if grep -E '^[EWIPX]: ' "$munka/lintian"; then
  echo "lintian -I --pedantic reports the above on $*"; exit 1
fi
echo "lintian -I --pedantic on $(for f in "$@"; do basename "$f"; done | tr '\n' ' ')nothing to report; overridden: $(grep -c '^O: ' "$munka/lintian" || true)"
