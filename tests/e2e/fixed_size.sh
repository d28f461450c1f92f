#!/usr/bin/env bash
# The main window and the entry dialog keep their sizes under a real window
# manager (openbox): it offers neither maximising nor resizing them, and a
# double click on the title bar (the window manager's maximise) and a resize
# request leave them as they were.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
start_program "$dir"
login=$(wait_window "$APP_PID" "Vandorel Login")
activate "$login"
type_text secret
key Return
main=$(wait_window "$APP_PID" Vandorel)

# expect_fixed WID NAME: the window keeps its size whatever the user tries.
expect_fixed() {
    local wid=$1 name=$2 before width height actions action fx fy top
    before=$(settled_frame "$wid")
    read -r _ _ width height <<<"$(geometry "$wid")"
    actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= *//p' | tr ',' '\n' | tr -d ' ')
    for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
        ! grep -qx "$action" <<<"$actions" || fail "$name: the window manager offers $action"
    done
    for hint in minimum maximum; do
        xprop -id "$wid" WM_NORMAL_HINTS | grep -q "program specified $hint size: $width by $height" ||
            fail "$name: no $hint size of $width x $height: $(xprop -id "$wid" WM_NORMAL_HINTS)"
    done

    # A double click on the title bar maximises a window under openbox.
    read -r fx fy _ _ <<<"$before"
    read -r _ _ top _ <<<"$(frame_extents "$wid")"
    xdotool mousemove $((fx + 40)) $((fy + top / 2)) click --repeat 2 --delay 80 1
    sleep 0.5
    ! wm_state "$wid" | grep -q MAXIMIZED || fail "$name maximised: $(wm_state "$wid" | tr '\n' ' ')"
    expect_eq "$(settled_frame "$wid")" "$before" "$name after a double click on the title bar"

    xdotool windowsize "$wid" 800 600
    sleep 0.5
    expect_eq "$(settled_frame "$wid")" "$before" "$name after a resize request"
}

expect_fixed "$main" "the main window"
main_click "$main" add
entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
expect_fixed "$entry" "the entry dialog"
shot fixed-size
entry_click "$entry" cancel
wait_no_window "$APP_PID" "Vandorel 追加登録"

activate "$main"
key alt+f y                                       # ファイル(&F) 保存しないで終了(&Y)
wait_exit "$APP_PID"
echo PASS
