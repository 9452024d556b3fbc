#!/usr/bin/env bash
# The compiler launcher of the test code: compiles the project compiler's
# command line with clang over the clang precompiled header of the tests.
# Unoptimised, clang compiles the tests' templates in about two thirds of the
# time; the test programs still link the libraries GCC built.
#
#   clang-test-compile.sh <clang pch> [<launcher>...] <clang> -- <compiler> <arguments...>
#
# The launcher words (ccache) go before clang. The precompiled header joins
# the unit's dependency file, so a new one compiles the unit again.
set -euo pipefail
pch=$1
shift
run=()
while [ "$1" != -- ]; do
  run+=("$1")
  shift
done
shift 2
args=() depfile=
while [ $# -gt 0 ]; do
  case $1 in
    # GCC's own tuning and warnings.
    -Winvalid-pch | -Wno-subobject-linkage | -fpch-preprocess | --param=*) ;;
    -MF) depfile=$2; args+=("$1" "$2"); shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
"${run[@]}" -include-pch "$pch" "${args[@]}"
if [ -n "$depfile" ]; then
  sed -i '$ s/$/ \\/' "$depfile"
  printf '  %s\n' "$pch" >>"$depfile"
fi
