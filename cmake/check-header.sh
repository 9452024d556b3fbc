#!/usr/bin/env bash
# The compiler launcher of the header checks: runs the project compiler's
# command line as a clang syntax check, with the clang copy of the shared
# precompiled header in place of the project compiler's, and leaves the
# (empty) object the build expects.
#
#   check-header.sh <clang> <clang pch> <compiler> <arguments...>
set -euo pipefail
clang=$1 pch=$2
shift 3
args=() object=
while [ $# -gt 0 ]; do
  case $1 in
    -include)
      case $2 in
        */cmake_pch.hxx) args+=(-include-pch "$pch") ;;
        *) args+=("$1" "$2") ;;
      esac
      shift ;;
    # GCC's own tuning.
    -Winvalid-pch | --param=*) ;;
    -o) object=$2; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
"$clang" "${args[@]}" -fsyntax-only
: >"$object"
