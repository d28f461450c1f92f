#!/usr/bin/env bash
# A configuration with -DBUILD_TESTING=OFF has the program and its icons as
# targets, and not one test suite or benchmark.
#   testing_switch.sh <cmake> <source folder>
set -euo pipefail
cmake=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" -S "$source" -B "$work" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: the configuration without tests failed"; exit 1; }
"$cmake" --build "$work" --target help >"$work/targets"
targets=$(sed -n 's/^\.\.\. \([^ ]*\).*/\1/p' "$work/targets")

for wanted in vandorel vandorel_icons; do
  grep -qx "$wanted" <<<"$targets" || { echo "FAIL: no target $wanted"; exit 1; }
done
# Every suite and benchmark is added in tests/ and bench/; CTest's "test"
# target comes with the first test registered.
for folder in tests bench; do
  [ ! -e "$work/$folder" ] || { echo "FAIL: with BUILD_TESTING=OFF, $folder/ is configured"; exit 1; }
done
! grep -qx test <<<"$targets" || { echo "FAIL: with BUILD_TESTING=OFF, tests are registered"; exit 1; }
echo "ok: $(wc -l <<<"$targets") targets, none of them a test or a benchmark"
