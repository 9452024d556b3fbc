#!/usr/bin/env bash
# Builds the tree with the address and undefined-behaviour sanitizers into
# build-asan/ and runs every test there: any report fails its test.
# Arguments go to ctest (-R <regex> runs some tests only).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build-asan"
if [ ! -f "$build/build.ninja" ] || [ -n "${FW_CMAKE_ARGS:-}" ]; then
  # The header checks and the benchmarks are the normal build's; they find nothing more here.
  # shellcheck disable=SC2086 # the arguments are words of their own
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFW_SANITIZE=ON -DFW_CHECK_HEADERS=OFF -DFW_BUILD_BENCH=OFF ${FW_CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)"
# The suppression file becomes one option file per program, which the
# sanitizer reads by the program's name (%b).
options="$build/sanitizer-options"
rm -rf "$options" && mkdir -p "$options"
grep -Ev '^[[:space:]]*(#|$)' "$here/scripts/sanitizer.supp" | while read -r program option; do
  echo "$option" >>"$options/$program"
done
cd "$build"
# Leaks are not looked for: an error the program reports is an exception that
# crosses Qt's own frames to the application's event handler, and Qt frees
# nothing of those frames then (nor does the web engine free all it keeps).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:include_if_exists=$options/%b"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
