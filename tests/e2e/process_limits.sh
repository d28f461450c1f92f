#!/usr/bin/env bash
# What the running program sets for its own process:
# - no core dumps (core size limit 0) and not dumpable (so /proc shows its files
#   as root's, and no other process of the user may read its memory);
# - SIGXFSZ ignored: under a file-size limit smaller than the key file, 終了
#   fails like a full disk (the message, and the window stays with the run's
#   list) instead of the signal ending the program. The program is started with
#   SIGXFSZ at its default, so that it is the program that ignores it; a plain
#   command under the same limit is killed by it.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
entries=()
for ((i = 0; i < 150; i++)); do entries+=("項目$i" "user$i@example.org"); done
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "${entries[@]}"
cp "$dir/List.dat" "$E2E_TMP/before.dat"
size=$(stat -c %s "$dir/List.dat")
(( size > 2048 )) || fail "the key file is too small for the limit: $size bytes"

# ---- core dumps ----------------------------------------------------------------
# As root the files of /proc/PID are root's anyway: the program then runs as an
# ordinary user, for whom only a process that is not dumpable has them so.
as_user=()
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$E2E_TMP" "$dir"
    install -d -m 700 -o nobody "$E2E_TMP/runtime-nobody"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
             env XDG_RUNTIME_DIR="$E2E_TMP/runtime-nobody")
fi
start_program "$dir" "${as_user[@]}" ./vandorel
wait_window "$APP_PID" "Vandorel Login" >/dev/null
core=$(awk '/^Max core file size/ {print $5, $6}' "/proc/$APP_PID/limits")
expect_eq "$core" "0 0" "core file size limit (soft, hard)"
uid=$(awk '/^Uid:/ {print $2}' "/proc/$APP_PID/status")
[ "$uid" != 0 ] || fail "the program runs as root: dumpability cannot show"
expect_eq "$(stat -c %u "/proc/$APP_PID/status")" 0 "owner of /proc/PID/status (not dumpable)"
ignored=$(awk '/^SigIgn:/ {print $2}' "/proc/$APP_PID/status")
(( (16#$ignored >> (25 - 1)) & 1 )) || fail "SIGXFSZ is not ignored: SigIgn $ignored"
kill "$APP_PID"
wait_exit "$APP_PID"

# ---- a file-size limit at 終了 ----------------------------------------------------
limited() { env --default-signal=SIGXFSZ bash -c 'ulimit -f 2 && exec "$@"' limited "$@"; }
status=0
limited head -c 4096 /dev/zero >"$E2E_TMP/probe" || status=$?
expect_eq "$status" 153 "exit status of a plain write beyond the limit (128 + SIGXFSZ)"

start_program "$dir" env --default-signal=SIGXFSZ bash -c 'ulimit -f 2 && exec ./vandorel'
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
main_click "$main" row0
main_click "$main" delete                       # a change of the run
main_click "$main" exit
boxes() { windows "$APP_PID" Vandorel | grep -vx "$main" || true; }
has_box() { [ -n "$(boxes)" ]; }
poll 10 has_box || fail "no message at 終了"
shot save-failed
running "$APP_PID" || fail "the program ended at 終了 under the file-size limit"
box=$(boxes | head -n 1)
activate "$box"
key Return
poll 5 eval '! has_box' || fail "the message stayed"
running "$APP_PID" || fail "the program ended after the message"
cmp -s "$E2E_TMP/before.dat" "$dir/List.dat" || fail "the failed save changed the key file"
leftovers=$(find "$dir" -name 'List.dat?*' ! -name List.dat.lock)
[ -z "$leftovers" ] || fail "the failed save left files: $leftovers"
activate "$main"
key alt+f y                                     # 保存しないで終了
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status"
