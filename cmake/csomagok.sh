#!/bin/sh
# Installs the Debian packages a make target needs and this machine lacks,
# through apt-get as root or through sudo where it asks for no password,
# saying which. When it cannot (APT=no, neither root nor such a sudo), it
# names the one command to run and fails, so that nothing is built half-way.
# Usage: APT=yes|no csomagok.sh PACKAGE...
set -eu
command -v dpkg-query > /dev/null || exit 0  # not Debian: the build says what it lacks

hianyzik=""
for p in "$@"; do
  allapot=$(dpkg-query -W -f='${Status}' "$p" 2> /dev/null || true)
  [ "$allapot" = "install ok installed" ] || hianyzik="$hianyzik $p"
done
[ -n "$hianyzik" ] || exit 0

parancs="apt-get install$hianyzik"
if [ "${APT:-yes}" = no ]; then
  mod=""
elif [ "$(id -u)" = 0 ]; then
  mod=" "
elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
  mod="sudo -n "
else
  mod=""
fi
if [ -z "$mod" ]; then
  if [ "${APT:-yes}" = no ]; then
    miert="APT=no"
  else
    miert="installing needs root or a sudo that asks for no password"
  fi
  echo "missing packages ($miert); install them with: $parancs" >&2
  exit 1
fi

echo "installing the missing Debian packages:$hianyzik"
# A fresh machine may not have read its package lists yet.
${mod}apt-get update -qq
${mod}env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $hianyzik > /dev/null
