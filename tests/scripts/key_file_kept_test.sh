#!/usr/bin/env bash
# A key file in the build folders is never deleted with them:
# - scripts/windows remakes build-windows/Vandorel/ around a key file saved
#   there (the program tried under Wine), keeps it as it was and packs it not;
# - make clean stops while a key file lies in build/, build-asan/ or
#   build-windows/, names it and removes nothing; without one it removes all
#   three.
# scripts/windows runs for real in a copy of the sources, with the cached
# Windows Qt, the cross tools and zip; only CMake is a stand-in, which makes a
# Windows DLL the program (the cross build itself is the Windows lane's).
# Skipped (77) where the Windows Qt is not built or its packages are missing.
#   key_file_kept_test.sh <source folder>
set -euo pipefail
source=$1
if ! "$source/scripts/install-deps" --check windows || ! "$source/scripts/windows" --cached; then
  echo "SKIP: no Windows Qt built (scripts/test --windows builds it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

repo=$work/copy
mkdir -p "$repo" "$work/bin"
tar -C "$source" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$repo" -xf -

# The stand-in: a configuration only notes where the Windows Qt is; a build
# puts one of its DLLs (a real Windows file, which the cross strip takes) in
# the program's place.
cat >"$work/bin/cmake" <<'STANDIN'
#!/bin/sh
if [ "$1" = --build ]; then
    exec cp "$(cat "$2/qt-prefix")/bin/Qt6Core.dll" "$2/vandorel.exe"
fi
dir= prefix=
while [ $# -gt 0 ]; do
    case $1 in
    -B) dir=$2; shift ;;
    -DCMAKE_PREFIX_PATH=*) prefix=${1#*=} ;;
    esac
    shift
done
[ -n "$dir" ] && [ -n "$prefix" ] || { echo "stand-in cmake: not a configuration" >&2; exit 2; }
mkdir -p "$dir" && echo "$prefix" >"$dir/qt-prefix"
STANDIN
chmod +x "$work/bin/cmake"

folder=$repo/build-windows/Vandorel
key=$'\x01\x02scrambled\r\n'

# A folder as an earlier build and a user left it: the key file, a copy of it
# kept by hand, and files of the earlier build that are no longer made.
mkdir -p "$folder/platforms"
printf '%s' "$key" >"$folder/List.dat"
chmod 600 "$folder/List.dat"
printf '%s' "$key" >"$folder/List.dat.20270103"
touch "$folder/gone.dll" "$folder/platforms/gone.dll"

if ! (cd "$repo" && PATH="$work/bin:$PATH" JOBS=2 scripts/windows >"$work/out" 2>&1); then
  fail "scripts/windows failed:"$'\n'"$(cat "$work/out")"
fi
if [ ! -f "$folder/List.dat" ]; then
  fail "scripts/windows deleted the key file in its folder"
else
  [ "$(cat "$folder/List.dat"; echo x)" = "${key}x" ] || fail "the key file's bytes changed"
  [ "$(stat -c %a "$folder/List.dat")" = 600 ] || fail "the key file's mode changed"
fi
[ -f "$folder/List.dat.20270103" ] || fail "the copy beside the key file was deleted"
if [ -e "$folder/gone.dll" ] || [ -e "$folder/platforms/gone.dll" ]; then
  fail "files of the earlier build were left in the folder"
fi
[ -f "$folder/vandorel.exe" ] || fail "no vandorel.exe in the folder"
grep -qF "  $folder/List.dat" "$work/out" ||
  fail "scripts/windows does not say it kept the key file:"$'\n'"$(cat "$work/out")"
zip=$(echo "$repo"/build-windows/Vandorel-*-windows-x64.zip)
if [ ! -f "$zip" ]; then
  fail "no zip made"
else
  listing=$(unzip -Z1 "$zip")
  grep -qx Vandorel/vandorel.exe <<<"$listing" || fail "no vandorel.exe in the zip"
  ! grep -qi 'list\.dat' <<<"$listing" || fail "the key file went into the zip:"$'\n'"$listing"
fi

# make clean, with a key file in each build folder in turn.
#   where the key file lies
while read -r where; do
  mkdir -p "$repo/build/x" "$repo/build-asan" "$repo/build-windows/Vandorel"
  rm -f "$folder"/List.dat*
  printf '%s' "$key" >"$repo/$where"
  make -C "$repo" clean >"$work/out" 2>&1 && fail "make clean with $where: went on"
  grep -qx "$where" "$work/out" || fail "make clean does not name $where:"$'\n'"$(cat "$work/out")"
  for left in "$where" build build-asan build-windows; do
    [ -e "$repo/$left" ] || fail "make clean with $where: removed $left"
  done
  rm -f "$repo/$where"
done <<TABLE
build/List.dat
build-asan/List.dat
build-windows/Vandorel/List.dat
build-windows/Vandorel/list.dat
TABLE
make -C "$repo" clean >"$work/out" 2>&1 || fail "make clean without a key file:"$'\n'"$(cat "$work/out")"
for dir in build build-asan build-windows; do
  [ ! -e "$repo/$dir" ] || fail "make clean left $dir"
done

[ "$failed" -eq 0 ] && echo "ok"
exit "$failed"
