#!/usr/bin/env bash
# One program per key file, with real processes:
# - a second start of the same program ends at once and silently (exit 0, no
#   window, nothing printed) and brings the running program's window to the
#   front: the login dialog from behind another window, then the main window
#   back from the taskbar;
# - another executable on the same key file (a copy or a hard link of the
#   program in the same folder, or the program run by another user) shows that
#   the key file is in use and ends, the key file untouched;
# - a lock file that no live process holds (left by a run killed with SIGKILL,
#   or filled with garbage) does not keep the next start from running.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
cp "$dir/List.dat" "$E2E_TMP/before.dat"

hex() { printf '0x%x' "$1"; }
active_is() { xprop -root _NET_ACTIVE_WINDOW | grep -q "# $(hex "$1")\$"; }
on_top_is() { xprop -root _NET_CLIENT_LIST_STACKING | grep -q "$(hex "$1")\$"; }
hidden() { wm_state "$1" | grep -qx _NET_WM_STATE_HIDDEN; }
in_front() { active_is "$1" && on_top_is "$1" && ! hidden "$1"; }

# second_start_raises WID: the same program started again ends silently, and
# the window WID of the first comes to the front.
second_start_raises() {
    start_program "$dir"
    wait_exit "$APP_PID" 10
    expect_eq "$EXIT_CODE" 0 "exit status of the second start"
    [ -z "$(xdotool search --pid "$APP_PID" 2>/dev/null)" ] || fail "the second start made a window"
    [ ! -s "$APP_LOG" ] || fail "the second start said something: $(cat "$APP_LOG")"
    poll 5 in_front "$1" ||
        fail "window $1 not in front: $(xprop -root _NET_ACTIVE_WINDOW _NET_CLIENT_LIST_STACKING)"
}

# refused_while_running COMMAND...: another program on the key file shows the
# message and ends at Enter; the key file stays as it was.
refused_while_running() {
    local box
    start_program "$dir" "$@"
    box=$(wait_window "$APP_PID" Vandorel)
    shot "in-use-$(basename "$1")"
    activate "$box"
    key Return
    wait_exit "$APP_PID"
    expect_eq "$EXIT_CODE" 0 "exit status of $*"
    cmp -s "$E2E_TMP/before.dat" "$dir/List.dat" || fail "$* changed the key file"
    running "$first" || fail "the first program ended"
}

start_program "$dir"
first=$APP_PID
login_box=$(wait_window "$first" "Vandorel Login")

# Another window over the login dialog: a program in a folder of its own.
other=$(new_folder other)
start_program "$other"
cover=$APP_PID
activate "$(wait_window "$cover" "Vandorel Login")"
second_start_raises "$login_box"

login "$first" secret
main=$(wait_window "$first" Vandorel)
xdotool windowminimize "$main"
poll 5 hidden "$main" || fail "the main window did not go to the taskbar"
second_start_raises "$main"
shot raised

cp "$dir/vandorel" "$dir/vandorel-copy"
ln "$dir/vandorel" "$dir/vandorel-link"
refused_while_running ./vandorel-copy
refused_while_running ./vandorel-link
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    # The same executable, run by another user who shares the folder.
    chmod 755 "$E2E_TMP" "$dir"
    install -d -m 700 -o nobody "$E2E_TMP/runtime-nobody"
    refused_while_running setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env XDG_RUNTIME_DIR="$E2E_TMP/runtime-nobody" ./vandorel
else
    echo "skipped: the same executable started by another user (only root can start it as one)"
fi

# Killed: the lock file stays behind, and does not stand in the next start's way;
# nor does garbage in it.
kill -KILL "$first"
wait_exit "$first"
[ -e "$dir/List.dat.lock" ] || fail "no lock file left by the killed program"
printf 'garbage\n12345\nhost\n' >"$dir/List.dat.lock"
start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status after the stale lock"
[ ! -e "$dir/List.dat.lock" ] || fail "the lock file stayed after a normal exit"
