#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compress-site.sh FOLDER [KEPT]: puts FILE.br (brotli) and FILE.gz (gzip) beside each file of
# the folder of static files larger than 1 KiB, both at their highest levels, for web servers
# that send a compressed copy to the browsers that accept it (scripts/serve_site.py, and the
# lines for Apache and nginx in the README). Brotli at its highest level takes half a minute
# for vindrel.wasm: with KEPT, a folder, the copies of a file are kept there under a hash of its
# bytes, and a file whose bytes are the same as before gets them from there; copies of files
# no longer in the folder are removed from it.
set -euo pipefail
kept=${2:-}
if [ -n "$kept" ]; then
  mkdir -p "$kept"
  used=$(mktemp)
  trap 'rm -f "$used"' EXIT
fi
find "$1" -type f -size +1k ! -name '*.br' ! -name '*.gz' -print0 |
  while IFS= read -r -d '' file; do
    hash=$(sha256sum <"$file" | cut -c1-64)
    if [ -n "$kept" ] && [ -f "$kept/$hash.br" ] && [ -f "$kept/$hash.gz" ]; then
      echo "$hash" >>"$used"
      cp "$kept/$hash.br" "$file.br"
      cp "$kept/$hash.gz" "$file.gz"
      continue
    fi
    brotli --force --best --keep --output="$file.br" -- "$file"
    gzip --force --best --keep --no-name -- "$file"
    if [ -n "$kept" ]; then
      echo "$hash" >>"$used"
      cp "$file.br" "$kept/$hash.br.new" && mv "$kept/$hash.br.new" "$kept/$hash.br"
      cp "$file.gz" "$kept/$hash.gz.new" && mv "$kept/$hash.gz.new" "$kept/$hash.gz"
    fi
  done
if [ -n "$kept" ]; then
  for copy in "$kept"/*; do
    [ -e "$copy" ] || continue
    name=$(basename "$copy")
    grep -qx "${name%%.*}" "$used" || rm -f "$copy"
  done
fi
