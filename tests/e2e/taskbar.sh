#!/usr/bin/env bash
# The windows' taskbar buttons, read from the properties panels go by: the
# login dialog asks to be left out (_NET_WM_STATE_SKIP_TASKBAR); the about box
# and the entry dialog are modal dialogs that name no window of their own
# (no WM_TRANSIENT_FOR: panels leave out a modal dialog of a listed window) and
# belong to the program's window group, which keeps them above the main window
# and holding the focus when the user clicks the main window, topmost or not.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
start_program "$dir"
login=$(wait_window "$APP_PID" "Vandorel Login")
wm_state "$login" | grep -qx _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the login dialog does not skip the taskbar: $(wm_state "$login" | tr '\n' ' ')"
activate "$login"
type_text secret
key Return
main=$(wait_window "$APP_PID" Vandorel)
wm_state "$main" | grep -qx _NET_WM_STATE_SKIP_TASKBAR && fail "the main window skips the taskbar"

# top WID: the window is the topmost of the managed windows.
top() { [ "$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, *//; s/.*# *//')" = "$(printf '0x%x' "$1")" ]; }
# expect_listed_dialog TITLE: the open dialog's properties, then a click on the
# main window leaves it above the main window and active.
expect_listed_dialog() {
    local d
    d=$(wait_window "$APP_PID" "$1")
    xprop -id "$d" WM_TRANSIENT_FOR | grep -q 'not found' ||
        fail "$1 names a window it belongs to: $(xprop -id "$d" WM_TRANSIENT_FOR)"
    xprop -id "$d" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG$' ||
        fail "$1: $(xprop -id "$d" _NET_WM_WINDOW_TYPE)"
    wm_state "$d" | grep -qx _NET_WM_STATE_MODAL || fail "$1 is not modal"
    wm_state "$d" | grep -qx _NET_WM_STATE_SKIP_TASKBAR && fail "$1 skips the taskbar"
    poll 2 top "$d" || fail "$1 is not above the main window"
    xdotool mousemove --window "$main" 40 100 click 1    # the list, outside the dialog
    sleep 0.3
    poll 2 top "$d" || fail "$1 went below the main window"
    # shellcheck disable=SC2016 # expanded by eval at each try, not here
    poll 2 eval '[ "$(xdotool getactivewindow)" = '"$d"' ]' || fail "$1 lost the focus to the main window"
}

for topmost in no yes; do
    if [ "$topmost" = yes ]; then
        activate "$main"
        key alt+o t                                  # オプション(&O) 常時前面表示(&T)
        poll 2 is_above "$main" || fail "the main window did not become topmost"
    fi
    activate "$main"
    key alt+e v                                      # その他(&E) バージョン情報(&V)
    expect_listed_dialog "Vandorel のバージョン情報"
    key Return
    wait_no_window "$APP_PID" "Vandorel のバージョン情報"
    activate "$main"
    main_click "$main" add
    expect_listed_dialog "Vandorel 追加登録"
    entry_click "$(windows "$APP_PID" "Vandorel 追加登録")" cancel
    wait_no_window "$APP_PID" "Vandorel 追加登録"
done
activate "$main"
key alt+f y
wait_exit "$APP_PID" 20
