#!/usr/bin/env bash
# Always on top: restored from the key file's flag line, toggled by
# "常時前面表示(&T)" on the live window (same X window, no move, no resize),
# passed on to the entry dialog and the about box only while it is on, never to
# the login dialog, and saved by a saving exit.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 1 "メール" "user@example.org"

# expect_above WID yes|no WHAT
expect_above() {
    local now=no
    is_above "$1" && now=yes
    expect_eq "$now" "$2" "_NET_WM_STATE_ABOVE of $3 ($(wm_state "$1" | tr '\n' ' '))"
}

# toggle MAIN yes|no: the menu item, then the state it must reach, with the
# window's identity and geometry kept.
toggle() {
    local before
    before=$(frame_geometry "$1")
    activate "$1"
    key alt+o t
    if [ "$2" = yes ]; then poll 5 is_above "$1"; else poll 5 eval '! is_above '"$1"; fi ||
        fail "always on top did not turn $2"
    expect_eq "$(windows "$APP_PID" Vandorel)" "$1" "main window after the toggle"
    expect_eq "$(frame_geometry "$1")" "$before" "main window geometry after the toggle"
}

# dialogs MAIN yes|no: the entry dialog and the about box, opened and closed.
dialogs() {
    local wid
    main_click "$1" add
    wid=$(wait_window "$APP_PID" "Vandorel 追加登録")
    expect_above "$wid" "$2" "the entry dialog"
    [ "$2" = yes ] && shot entry-dialog-above
    activate "$wid"
    key alt+F4
    wait_no_window "$APP_PID" "Vandorel 追加登録"

    activate "$1"
    key alt+e v
    wid=$(wait_window "$APP_PID" "Vandorel のバージョン情報")
    expect_above "$wid" "$2" "the about box"
    activate "$wid"
    key Return
    wait_no_window "$APP_PID" "Vandorel のバージョン情報"
}

# Stored flag 1: on from the first appearance, the login dialog never.
start_program "$dir"
wid=$(wait_window "$APP_PID" "Vandorel Login")
expect_above "$wid" no "the login dialog"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
expect_above "$main" yes "the main window as it appears"
dialogs "$main" yes
toggle "$main" no
dialogs "$main" no
toggle "$main" yes
dialogs "$main" yes
main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$(line 6 "$dir/List.dat")" 1 "saved flag after off, on"

# On, then off, then a saving exit: the flag line is 0, and the next start is off.
start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
expect_above "$main" yes "the main window as it appears"
toggle "$main" no
activate "$main"
key alt+f x                                      # ファイル(&F) 終了(&X)
wait_exit "$APP_PID"
expect_eq "$(line 6 "$dir/List.dat")" 0 "saved flag after on, off"

start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
expect_above "$main" no "the main window with the flag 0"
