#!/usr/bin/env bash
# Windows come back where the user left them: the main window and the entry
# dialog, moved, saved, started again, are at the same places, and saving again
# writes the same positions (no creep by the window manager's frame from one
# run to the next).
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"

at() { [ "$(frame_geometry "$1" | cut -d' ' -f1-2)" = "$2 $3" ]; }
# move_to WID X Y: moves the window's frame there and waits until it is.
move_to() {
    xdotool windowmove "$1" "$2" "$3"
    poll 5 at "$1" "$2" "$3" || fail "the window did not move: $(frame_geometry "$1")"
}
# entry_dialog MAIN: opens the entry dialog (add) and prints its id.
entry_dialog() {
    main_click "$1" add
    wait_window "$APP_PID" "Vandorel 追加登録"
}
cancel_entry() {
    click "$1" 428 164                           # キャンセル
    wait_no_window "$APP_PID" "Vandorel 追加登録"
}
saved_positions() { sed -n '2,5{s/\r$//;p}' "$dir/List.dat" | tr '\n' ' '; }

start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
expect_eq "$(frame_geometry "$main" | cut -d' ' -f1-2)" "100 100" \
    "main window from the key file (1500, 1500 twips)"
entry=$(entry_dialog "$main")
expect_eq "$(frame_geometry "$entry" | cut -d' ' -f1-2)" "200 200" \
    "entry dialog from the key file (3000, 3000 twips)"
move_to "$entry" 420 330
entry_frame=$(frame_geometry "$entry")
cancel_entry "$entry"
move_to "$main" 347 211
main_frame=$(frame_geometry "$main")
main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status"
first=$(saved_positions)
expect_eq "$first" "$((347 * 15)) $((211 * 15)) $((420 * 15)) $((330 * 15)) " "saved positions (twips)"

start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
expect_eq "$(frame_geometry "$main")" "$main_frame" "main window at the next start"
entry=$(entry_dialog "$main")
expect_eq "$(frame_geometry "$entry")" "$entry_frame" "entry dialog at the next start"
shot restored
cancel_entry "$entry"
main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$(saved_positions)" "$first" "positions saved again"
