#!/usr/bin/env bash
# A configuration with -DBUILD_TESTING=OFF has the program and its icons as
# targets, and not one test suite or benchmark. Naming no build type, it gets
# an optimised one, in which the C library's calls are fortified.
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

type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$work/CMakeCache.txt")
[ "$type" = RelWithDebInfo ] || { echo "FAIL: no build type named, the build type is '$type'"; exit 1; }
main=$(grep -o '"command": "[^"]*app/main\.cpp"' "$work/compile_commands.json" || true)
for flag in -O2 -D_FORTIFY_SOURCE=2; do
  grep -qe " $flag " <<<"$main" ||
    { echo "FAIL: no build type named, main.cpp is compiled without $flag: $main"; exit 1; }
done
echo "ok: $(wc -l <<<"$targets") targets, none of them a test or a benchmark; $type"
