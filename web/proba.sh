#!/bin/sh
# Runs a node script that drives chromium over the page (the page's tests,
# or the measurement in bench/), with puppeteer-core installed from the npm
# registry into DIR first: the versions web/package-lock.json names, npm's
# cache there too. The script is given DIR and the arguments after it.
# Usage: proba.sh DIR SCRIPT ARG...
set -eu
dir=$1 script=$2
shift 2
web=$(dirname "$0")
mkdir -p "$dir"
if ! cmp -s "$web/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
  cp "$web/package.json" "$web/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error --cache "$PWD/npm-cache" > /dev/null)
fi
exec node "$script" "$dir" "$@"
