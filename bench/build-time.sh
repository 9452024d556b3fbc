#!/usr/bin/env bash
# Times a cold configure, build and test of the current commit on two cores,
# without ccache, then a rebuild after touching one source of foundation/
# and one after touching one source of frame/.
#
#   bash bench/build-time.sh            # cores 0 and 1
#   FW_BENCH_CORES=2,3 bash bench/build-time.sh
#   FW_BENCH_KEEP=/tmp/logs bash bench/build-time.sh   # keeps the logs there
#
# The kept .ninja_log gives each step's time, test.log each test's.
# The clone goes to a temporary folder that is removed at the end; the
# working tree is not touched (uncommitted changes are not measured).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cores="${FW_BENCH_CORES:-0,1}"
jobs=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))
work="$(mktemp -d)"
keep="${FW_BENCH_KEEP:-}"
finish() {
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$work"/*.log "$keep"/ 2>/dev/null || true
    cp "$work/build/.ninja_log" "$keep"/ninja_log 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

bash "$here/scripts/install-deps.sh" >/dev/null
git clone --quiet --no-hardlinks "$here" "$work/src"
commit="$(git -C "$work/src" rev-parse --short HEAD)"
export CCACHE_DISABLE=1

seconds() { date +%s.%N; }
minutes() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 60 }'; }
pinned() { taskset -c "$cores" "$@"; }
# On a shared machine the wall time depends on the others' load; the CPU time
# (user and system, of every process a step starts) much less.
TIMEFORMAT='%U %S'
cpu() { awk '{ printf "%.2f", ($1 + $2) / 60 }' "$work/$1.cpu"; }

t0=$(seconds)
pinned cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFW_USE_CCACHE=OFF >"$work/configure.log" 2>&1
t1=$(seconds)
{ time pinned cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1; } 2>"$work/build.cpu"
t2=$(seconds)
{ time ( cd "$work/build" && QT_QPA_PLATFORM=offscreen pinned ctest --parallel "$jobs" >"$work/test.log" 2>&1 ); } \
  2>"$work/test.cpu" || { tail -n 30 "$work/test.log"; exit 1; }
t3=$(seconds)
touch "$work/src/foundation/Pelm.cpp"
pinned cmake --build "$work/build" --parallel "$jobs" >"$work/rebuild.log" 2>&1
t4=$(seconds)
touch "$work/src/frame/fmTxChild.cpp"
pinned cmake --build "$work/build" --parallel "$jobs" >"$work/rebuild-frame.log" 2>&1
t5=$(seconds)

echo "commit $commit on cores $cores ($jobs jobs), ccache off"
echo "configure  $(minutes "$t0" "$t1") min"
echo "build      $(minutes "$t1" "$t2") min   CPU $(cpu build) min"
echo "test       $(minutes "$t2" "$t3") min   CPU $(cpu test) min   $(grep -E 'tests passed' "$work/test.log")"
echo "cold total $(minutes "$t0" "$t3") min"
echo "rebuild after touching foundation/Pelm.cpp: $(awk -v a="$t3" -v b="$t4" 'BEGIN { printf "%.1f", b - a }') s"
echo "rebuild after touching frame/fmTxChild.cpp: $(awk -v a="$t4" -v b="$t5" 'BEGIN { printf "%.1f", b - a }') s"
