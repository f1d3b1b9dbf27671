#!/bin/sh
# The page's tests: puppeteer-core installed from the npm registry into
# DIR (the versions web/package-lock.json names; npm's cache there too),
# then web/proba.mjs drives chromium over the page against the console
# programs in BUILD.
# Usage: proba.sh DIR PAGE BUILD
set -eu
dir=$1 oldal=$2 epites=$3
web=$(dirname "$0")
mkdir -p "$dir"
if ! cmp -s "$web/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
  cp "$web/package.json" "$web/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error --cache "$PWD/npm-cache" > /dev/null)
fi
NODE_PATH="$dir/node_modules" exec node "$web/proba.mjs" "$dir" "$oldal" "$epites"
