#!/usr/bin/env bash
# Configures (once) and builds the whole tree with Ninja into build/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build"
# FW_CMAKE_ARGS (for example -DFW_WARNINGS_AS_ERRORS=ON) configures the tree again with them.
if [ ! -f "$build/build.ninja" ] || [ -n "${FW_CMAKE_ARGS:-}" ]; then
  # shellcheck disable=SC2086 # the arguments are words of their own
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${FW_CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)"
