#!/usr/bin/env bash
# scripts/windows --qt, the Windows Qt's build, with stand-ins for the package
# database, the archive and CMake (whose build prints Ninja's count): the user
# sees how far the build has got as a percentage of that count, and a build
# that fails half-way stops the step, says so, and leaves no Qt that later
# runs would take for a finished one.
#   windows_qt_test.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

repo=$work/copy
mkdir -p "$repo/cmake" "$work/bin"
cp -r "$source/scripts" "$repo/"
cp "$source/cmake/mingw-w64-x86_64.cmake" "$repo/cmake/"

# Every package installed, in version 1.0, from one archive; apt-get installs
# nothing (it is asked only for the source package).
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
case $2 in *Status*) printf installed ;; *) printf 1.0 ;; esac
STANDIN
cat >"$work/bin/apt-cache" <<'STANDIN'
#!/bin/sh
printf 'qt6-base-dev:\n  Installed: 1.0\n  Version table:\n *** 1.0 500\n'
printf '        500 http://archive.invalid/debian bookworm/main amd64 Packages\n'
STANDIN
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/sh
for arg; do
    [ "$arg" = install ] && { echo "apt-get install must not run here" >&2; exit 99; }
    [ "$arg" = source ] && touch qt6-base_1.0.dsc
done
exit 0
STANDIN
cat >"$work/bin/dpkg-source" <<'STANDIN'
#!/bin/sh
for arg; do :; done
mkdir -p "$arg"
STANDIN
# A build of 20 steps that fails at step $FAIL_AT, when set.
cat >"$work/bin/cmake" <<'STANDIN'
#!/bin/sh
case $1 in
--build)
    for i in $(seq 20); do
        if [ "$i" = "${FAIL_AT:-}" ]; then echo "FAILED: object$i.obj"; exit 1; fi
        echo "[$i/20] Building CXX object object$i.obj"
    done ;;
--install) mkdir -p "$(cat "$2/prefix")" ;;
*)
    dir= prefix=
    while [ $# -gt 0 ]; do
        case $1 in
        -B) dir=$2; shift ;;
        -DCMAKE_INSTALL_PREFIX=*) prefix=${1#*=} ;;
        esac
        shift
    done
    mkdir -p "$dir" && echo "$prefix" >"$dir/prefix" ;;
esac
STANDIN
chmod +x "$work/bin"/*

run() {
  (cd "$repo" && env XDG_CACHE_HOME="$work/cache" PATH="$work/bin:$PATH" "$@" >"$work/out" 2>&1)
}

# A build that fails at its 11th step of 20: the user has seen 50 %, then the
# failure; nothing counts as built.
if run env FAIL_AT=11 scripts/windows --qt; then
  fail "a failed Qt build: succeeded"
fi
grep -q "compiled  50% ([0-9]* s)" "$work/out" || fail "no 50 % before the failure:"$'\n'"$(cat "$work/out")"
grep -q "compiled  60%" "$work/out" && fail "a percentage after the failure"
grep -q "FAILED: object11.obj" "$work/out" || fail "the failure's lines are not shown"
grep -q 'stopped at "Building Qt for Windows' "$work/out" || fail "no stop named"
run scripts/windows --cached && fail "a failed Qt build taken for a built one"

# A build that passes: every tenth once, in order, then installing and done.
run scripts/windows --qt || fail "scripts/windows --qt:"$'\n'"$(cat "$work/out")"
shown=$(grep -o 'compiled *[0-9]*%' "$work/out" | tr -s ' ' | paste -sd, -)
[ "$shown" = "compiled 10%,compiled 20%,compiled 30%,compiled 40%,compiled 50%,compiled 60%,compiled 70%,compiled 80%,compiled 90%,compiled 100%" ] ||
  fail "the percentages shown: $shown"
grep -q "^  installing done ([0-9]* s, [0-9]* CPU s)" "$work/out" ||
  fail "the step does not end with its time:"$'\n'"$(cat "$work/out")"
run scripts/windows --cached || fail "a built Qt not found afterwards"

[ "$failed" -eq 0 ] && echo "ok"
exit "$failed"
