#!/usr/bin/env bash
# Fails when a source includes a header of a folder above its own in the
# layer order of the top-level CMakeLists.txt (set(FW_LAYERS ...)).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
layers="$(sed -n 's/^set(FW_LAYERS \(.*\))$/\1/p' CMakeLists.txt)"
if [ -z "$layers" ]; then
  echo "check-layers: no set(FW_LAYERS ...) line in CMakeLists.txt" >&2
  exit 2
fi
git ls-files -z -- '*.h' '*.cpp' | xargs -0 awk -v layers="$layers" '
  BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; i++) rank[order[i]] = i
          rank["support"] = rank["tests"] }             # tests/support is included as "support/..."
  FNR == 1 { split(FILENAME, part, "/"); own = part[1] }
  (own in rank) && /^[ \t]*#[ \t]*include[ \t]*"/ {
    match($0, /"[^"]+"/); header = substr($0, RSTART + 1, RLENGTH - 2)
    if (header !~ /\//) next
    split(header, dir, "/")
    if ((dir[1] in rank) && rank[dir[1]] > rank[own]) {
      printf "%s:%d: %s/ includes %s, a layer above it\n", FILENAME, FNR, own, header
      bad = 1
    }
  }
  END { exit bad }' || { echo "layer order (lowest first): $layers" >&2; exit 1; }
