#!/usr/bin/env bash
# scripts/install-deps, scripts/run and scripts/test in a copy of the scripts
# folder, with stand-ins on PATH for dpkg-query (which packages are installed),
# id (who runs them) and sudo (whether there is one). Nothing is installed or
# built: every case here ends before that.
#   commands_test.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A copy of the repository's scripts under a folder name with a blank, and
# the folder the commands are started from: another one.
repo="$work/a copy"
mkdir -p "$repo" "$work/elsewhere"
cp -r "$source/scripts" "$repo/"

# fakes <uid> <missing package or -> <sudo: yes|no>: a folder of stand-ins.
fakes() {
  local dir=$work/bin-$1-$2-$3
  mkdir -p "$dir"
  # shellcheck disable=SC2016 # the stand-ins' own code, expanded when they run
  printf '#!/bin/sh\n[ "$1" = -u ] && { echo %s; exit 0; }\nexec /usr/bin/id "$@"\n' "$1" >"$dir/id"
  # shellcheck disable=SC2016
  printf '#!/bin/sh\nfor p; do :; done\n[ "$p" = "%s" ] && exit 1\nprintf installed\n' "$2" \
    >"$dir/dpkg-query"
  printf '#!/bin/sh\necho "apt-get must not run here" >&2; exit 99\n' >"$dir/apt-get"
  [ "$3" = no ] || printf '#!/bin/sh\nexit 0\n' >"$dir/sudo"
  chmod +x "$dir"/*
  echo "$dir"
}

# The tools the scripts use, without sudo: a PATH that has no sudo unless a fake adds one.
tools=$work/tools
mkdir -p "$tools"
for t in bash sh env cat readlink dirname stat printf grep sed awk mktemp rm mkdir nproc; do
  p=$(command -v "$t") && ln -s "$p" "$tools/$t"
done

# run_as <fakes> <command...>: runs it from the other folder with the stand-ins first on PATH.
# Neither CI nor a Windows Qt already in the cache may add the Windows group
# to what scripts/test asks for: the cases below expect the plain advice.
run_as() {
  local bin=$1
  shift
  (cd "$work/elsewhere" &&
    env -u SUDO_USER -u CI XDG_CACHE_HOME="$work/cache" PATH="$bin:$tools" "$@" >"$work/out" 2>&1)
}

quoted=$(printf '%q' "$repo/scripts/install-deps")

# Missing packages as an ordinary user: the advice names the script by its
# full path, with the groups asked for, through sudo or su.
#   script args | sudo | expected advice
while IFS='|' read -r args sudo advice; do
  bin=$(fakes 1000 shellcheck "$sudo")
  # shellcheck disable=SC2086 # the arguments are words
  if run_as "$bin" "$repo/scripts/install-deps" $args; then
    fail "install-deps $args as a user, shellcheck missing: succeeded"
  fi
  expected=${advice//@/$quoted}
  grep -qxF -- "  $expected" "$work/out" ||
    fail "install-deps $args, sudo $sudo: no line '  $expected' in:"$'\n'"$(cat "$work/out")"
done <<TABLE
test|yes|sudo @ test
test|no|su - -c '@ test'
test windows|yes|sudo @ test windows
TABLE

# A package outside the groups asked for is not asked for.
bin=$(fakes 1000 shellcheck yes)
run_as "$bin" "$repo/scripts/install-deps" || fail "install-deps: wants a test package:"$'\n'"$(cat "$work/out")"
run_as "$bin" "$repo/scripts/install-deps" --check test && fail "install-deps --check test: found everything"

# The commands pass the advice on, with their own group, and stop before
# building anything.
#   command | missing package | expected advice
while IFS='|' read -r command package advice; do
  bin=$(fakes 1000 "$package" no)
  run_as "$bin" "$repo/scripts/$command" && fail "scripts/$command with $package missing: went on"
  expected=${advice//@/$quoted}
  grep -qxF -- "  $expected" "$work/out" ||
    fail "scripts/$command, $package missing: no line '  $expected' in:"$'\n'"$(cat "$work/out")"
  [ ! -e "$repo/build" ] || fail "scripts/$command, $package missing: made build/"
done <<TABLE
run|qt6-base-dev|su - -c '@'
test|shellcheck|su - -c '@ test'
TABLE

# Root under sudo, and root in a copy that belongs to another user: both stop
# before building, saying who should run them and by the command's full path.
# As root, this test gives its copy to another user first.
[ "$(id -u)" -ne 0 ] || chown -R nobody "$repo"
owner=$(stat -c %U "$repo")
bin=$(fakes 0 - no)
#   command | SUDO_USER | who is named
while IFS='|' read -r command sudo_user who; do
  who=${who:-$owner}
  (cd "$work/elsewhere" && SUDO_USER=$sudo_user PATH="$bin:$tools" "$repo/scripts/$command" \
    >"$work/out" 2>&1) && fail "scripts/$command as root, SUDO_USER '$sudo_user': went on"
  grep -q "not building as root" "$work/out" ||
    fail "scripts/$command as root, SUDO_USER '$sudo_user': no refusal:"$'\n'"$(cat "$work/out")"
  grep -q "^run it as $who, without sudo:" "$work/out" ||
    fail "scripts/$command as root, SUDO_USER '$sudo_user': does not name $who"
  grep -qxF "  $(printf '%q' "$repo/scripts/$command")" "$work/out" ||
    fail "scripts/$command as root: not by its full path:"$'\n'"$(cat "$work/out")"
  [ ! -e "$repo/build" ] || fail "scripts/$command as root: made build/"
done <<TABLE
run|someone|someone
run||
test||
TABLE

# A run that gets as far as the tests: the cases they left out, as their
# output in CTest's log says, are listed in the summary under each build's
# line, the rows of one function left out for one reason as one line (here
# CMake, CTest and the style check are stand-ins).
bin=$(fakes 1000 - no)
# shellcheck disable=SC2016 # the stand-in's own code
printf '#!/bin/sh\n[ "$3" = -B ] && mkdir -p "$4"\nexit 0\n' >"$bin/cmake"
cat >"$bin/ctest" <<'STANDIN'
#!/bin/sh
mkdir -p Testing/Temporary
cat >Testing/Temporary/LastTest.log <<'LOG'
1/2 Testing: keyfile_leftover_saves
1/2 Test: keyfile_leftover_saves
Output:
----------------------------------------------------------
PASS   : TestLeftoverSaves::removesOnlyUnheldSaves(a folder)
SKIP   : TestLeftoverSaves::removesOnlyUnheldSaves(another user's) only root can give a file to another user
   Loc: [tst_leftover_saves.cpp(56)]
SKIP   : TestLeftoverSaves::modes(a group's (g+r)) not as root: 100% of them
   Loc: [tst_leftover_saves.cpp(70)]
SKIP   : TestLeftoverSaves::modes(another user's) not as root: 100% of them
   Loc: [tst_leftover_saves.cpp(70)]
Totals: 11 passed, 0 failed, 1 skipped, 0 blacklisted, 41ms
<end of output>
2/2 Testing: e2e_one_program
2/2 Test: e2e_one_program
Output:
----------------------------------------------------------
skipped: the same executable started by another user (only root can start it as one)
the login dialog does not skip the taskbar
<end of output>
LOG
STANDIN
chmod +x "$bin/cmake" "$bin/ctest"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/check-style"
run_as "$bin" "$repo/scripts/test" || fail "scripts/test with stand-ins failed:"$'\n'"$(cat "$work/out")"
listed=$(sed -n '/^== summary ==$/,$p' "$work/out" | grep '^  skipped' || true)
expected="  skipped in keyfile_leftover_saves: TestLeftoverSaves::removesOnlyUnheldSaves(another user's) only root can give a file to another user
  skipped in keyfile_leftover_saves: TestLeftoverSaves::modes, 2 rows: not as root: 100% of them
  skipped in e2e_one_program: the same executable started by another user (only root can start it as one)"
[ "$listed" = "$expected"$'\n'"$expected" ] ||
  fail "the skipped cases in the summary of both builds:"$'\n'"$(cat "$work/out")"

[ "$failed" -eq 0 ] && echo "ok"
exit "$failed"
