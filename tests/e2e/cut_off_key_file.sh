#!/usr/bin/env bash
# A key file cut off inside its last ID line (a copy that did not finish): the
# login opens it, and before the main window shows, a message names the entry
# read last. The file stays byte for byte as it was, with the message up and
# with the list shown, until 終了 saves the list, lines ended.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
entries=()
for ((i = 0; i < 10; i++)); do entries+=("項目$i" "id$i~%&'()*+,"); done
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "${entries[@]}"
# Cut four characters into line 16, the fifth entry's ID.
truncate -s $(($(head -n 15 "$dir/List.dat" | wc -c) + 4)) "$dir/List.dat"
cp "$dir/List.dat" "$E2E_TMP/cut.dat"
untouched() { cmp -s "$dir/List.dat" "$E2E_TMP/cut.dat"; }

start_program "$dir"
login "$APP_PID" secret
box=$(wait_window "$APP_PID" Vandorel)   # the message (the main window is not shown yet)
shot cut-off
untouched || fail "the key file changed with the message up"
# The main window is a window of its own, shown once the message is answered.
[ "$(windows "$APP_PID" Vandorel | wc -l)" = 1 ] || fail "a second window beside the message"
activate "$box"
key Return
other_window() { windows "$APP_PID" Vandorel | grep -vx "$box"; }
poll 10 other_window >/dev/null || fail "no main window after the message"
main=$(other_window | head -1)
untouched || fail "the key file changed with the list shown"
main_click "$main" row4
main_click "$main" copy
expect_clipboard "id4~"
main_click "$main" exit
wait_exit "$APP_PID" 10
expect_eq "$EXIT_CODE" 0 "exit status"
expect_eq "$(tail -c 2 "$dir/List.dat" | od -An -c | tr -d ' ')" '\r\n' "the saved file's end"
expect_eq "$(read_keyfile "$dir/List.dat" secret | grep -c '^entry')" 5 "entries saved"
