#!/usr/bin/env bash
# The main window keeps its size under a real window manager (openbox): it
# offers neither maximising nor resizing, a double click on the title bar (the
# window manager's maximise) and a resize request leave it as it was, and its
# frame has no maximise button.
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
before=$(settled_frame "$main")
read -r _ _ width height <<<"$(geometry "$main")"

actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= *//p' | tr ',' '\n' | tr -d ' ')
for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
    ! grep -qx "$action" <<<"$actions" || fail "the window manager offers $action"
done
xprop -id "$main" WM_NORMAL_HINTS | grep -q "program specified minimum size: $width by $height" ||
    fail "no minimum size of $width x $height: $(xprop -id "$main" WM_NORMAL_HINTS)"
xprop -id "$main" WM_NORMAL_HINTS | grep -q "program specified maximum size: $width by $height" ||
    fail "no maximum size of $width x $height: $(xprop -id "$main" WM_NORMAL_HINTS)"

# A double click on the title bar maximises a window under openbox.
read -r fx fy _ _ <<<"$before"
read -r _ _ top _ <<<"$(frame_extents "$main")"
xdotool mousemove $((fx + 40)) $((fy + top / 2)) click --repeat 2 --delay 80 1
sleep 0.5
wm_state "$main" | grep -q MAXIMIZED && fail "maximised: $(wm_state "$main" | tr '\n' ' ')"
expect_eq "$(settled_frame "$main")" "$before" "the frame after a double click on the title bar"

xdotool windowsize "$main" 800 600
sleep 0.5
expect_eq "$(settled_frame "$main")" "$before" "the frame after a resize request"
shot fixed-size

activate "$main"
key alt+f y                                       # ファイル(&F) 保存しないで終了(&Y)
wait_exit "$APP_PID"
echo PASS
