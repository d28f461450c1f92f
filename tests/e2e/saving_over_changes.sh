#!/usr/bin/env bash
# A key file written by another program while this one runs (a backup put back,
# say) is not replaced silently at 終了: a box tells the user and asks. Enter
# (or Esc) leaves the other file as it is and keeps the window open with the
# run's list; choosing 上書きする writes the run's list over it. The window
# leaves the screen at 終了 and is back where it was for the question.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org" "銀行" "9876"
make_keyfile "$E2E_TMP/theirs.dat" secret 1500 1500 3000 3000 0 "保険" "policy-12"

# other_window PID WID: the id of a visible window of PID titled Vandorel other than WID.
other_window() { windows "$1" Vandorel | grep -vx "$2" | head -n 1; }
has_other() { [ -n "$(other_window "$1" "$2")" ]; }
# asked MAIN: waits for the question over the main window and prints its id.
asked() {
    poll 10 has_other "$APP_PID" "$1" || fail "no question at 終了"
    other_window "$APP_PID" "$1"
}

start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
main_click "$main" row0
main_click "$main" delete                       # the run's list: 銀行 only
cp "$E2E_TMP/theirs.dat" "$dir/List.dat"         # the other program's write
place=$(settled_frame "$main")

main_click "$main" exit
box=$(asked "$main")
shot asked
xwininfo -id "$main" | grep -q IsViewable || fail "the main window is not back for the question"
expect_eq "$(settled_frame "$main")" "$place" "the main window's place when it came back"
activate "$box"
key Return                                       # 上書きしない, the default
poll 5 eval '! has_other '"$APP_PID $main" || fail "the question stayed"
running "$APP_PID" || fail "the program ended after 上書きしない"
cmp -s "$E2E_TMP/theirs.dat" "$dir/List.dat" || fail "上書きしない changed the key file"

main_click "$main" exit
box=$(asked "$main")
activate "$box"
key Tab space                                    # 上書きする
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status after 上書きする"
expect_eq "$(read_keyfile "$dir/List.dat" secret | grep '^entry')" "$(printf 'entry 銀行\t9876')" \
    "the key file after 上書きする"
