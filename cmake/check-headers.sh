#!/usr/bin/env bash
# Checks a group of headers with one clang-check process, each header's
# check source a unit of its own (its command in the group's compilation
# database), then writes the group's stamp and one dependency file of
# every file the units read.
#
#   check-headers.sh <clang-check> <database folder> <stamp> <check source>...
set -euo pipefail
check=$1 database=$2 stamp=$3
shift 3
"$check" -p "$database" "$@"
{
  printf '%s:' "$stamp"
  for unit in "$@"; do
    sed -e 's/^[^ ]*://' -e 's/\\$//' "$unit.d" | tr '\n' ' '
  done
  printf '\n'
} >"$stamp.d"
: >"$stamp"
