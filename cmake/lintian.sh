#!/bin/sh
# Runs lintian -I --pedantic on the given .dsc or .changes files and fails
# when it reports any tag, naming the overrides that hold (each with its
# reason in debian/), and when it fails or skips a file, or is given none:
# a check that read nothing passes nothing. Its scratch files go to
# SCRATCH_DIR, which is removed after, never to /tmp.
# Usage: lintian.sh SCRATCH_DIR FILE...
set -eu
munka=$1
shift
if [ $# -eq 0 ]; then
  echo "lintian.sh: no package to check"; exit 1
fi
for f in "$@"; do
  if [ ! -f "$f" ] || [ ! -r "$f" ]; then
    echo "lintian.sh: $f is not a readable file"; exit 1
  fi
done
rm -rf "$munka" && mkdir -p "$munka/tmp"
trap 'rm -rf "$munka"' EXIT
# Only its tags count: as root, lintian also says that it would rather not
# run so.
kod=0
TMPDIR="$munka/tmp" lintian -I --pedantic --show-overrides "$@" > "$munka/lintian" 2>&1 || kod=$?
if grep -E '^[EWIPX]: ' "$munka/lintian"; then
  echo "lintian -I --pedantic reports the above on $*"; exit 1
fi
# A file it cannot parse is skipped with a line of its own, and a run that
# selected nothing ends with a status of its own, tags or none.
if [ "$kod" -ne 0 ] || grep -E '^Skipping |^No packages selected' "$munka/lintian" > /dev/null; then
  cat "$munka/lintian"
  echo "lintian could not check $* (status $kod)"; exit 1
fi
echo "lintian -I --pedantic on $(for f in "$@"; do basename "$f"; done | tr '\n' ' ')nothing to report; overridden: $(grep -c '^O: ' "$munka/lintian" || true)"
