#!/usr/bin/env bash
# A first run from nothing to a saved key file, and the next start:
# - no key file: the login dialog, any password opens an empty main window;
# - an entry added through the entry dialog is selected and shows its ID;
#   "Copy" and a click on the ID label put that ID on the clipboard;
# - "終了" writes the key file (current layout, CR LF, six header lines, the
#   item in CP932, the ID scrambled) that reads back with the password;
# - the next start: a wrong password shows "パスワードが間違ってます！" and the
#   login dialog again; the right one shows the entry, nothing selected, so
#   "Copy" puts empty text on the clipboard until the entry is clicked.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

password='Pa55-word!'
item='メール'
id='user@example.org'
dir=$(new_folder app)

start_program "$dir"
login "$APP_PID" "$password"
main=$(wait_window "$APP_PID" Vandorel)
shot main-empty

# Add: the item field has the focus; Tab leads to the ID field; then 登録.
main_click "$main" add
entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
activate "$entry"
paste_text "$item"
key Tab
type_text "$id"
shot entry-dialog
click "$entry" 132 92                            # 登録
wait_no_window "$APP_PID" "Vandorel 追加登録"

set_clipboard "something else"
main_click "$main" copy
expect_clipboard "$id"
set_clipboard "something else"
main_click "$main" label
expect_clipboard "$id"
shot main-one-entry

main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status after 終了"
[ -f "$dir/List.dat" ] || fail "終了 wrote no key file"

# The file itself: 8 lines, each ended by CR LF; "*" first; numbers in the
# header; the always-on-top flag 0; the item in CP932; the ID scrambled.
file=$dir/List.dat
expect_eq "$(grep -c $'\r$' "$file")" 8 "lines ended by CR LF"
expect_eq "$(wc -l <"$file")" 8 "lines"
expect_eq "$(head -c 1 "$file")" "*" "first character"
expect_eq "$(line 1 "$file" | wc -c)" $((${#password} + 3 + 1)) "password line length"
for n in 2 3 4 5; do
    [[ $(line $n "$file") =~ ^-?[0-9]+$ ]] || fail "line $n is not a number: $(line $n "$file")"
done
expect_eq "$(line 6 "$file")" 0 "always-on-top flag"
expect_eq "$(sed -n 7p "$file" | od -An -tx1 | tr -d ' \n')" 8381815b838b0d0a "item line bytes (CP932, CR LF)"
scrambled=$(line 8 "$file")
expect_eq "${#scrambled}" "${#id}" "scrambled ID length"
[ "$scrambled" != "$id" ] || fail "the ID is stored in plain text"
expect_eq "$(read_keyfile "$file" "$password" | grep '^entry')" "entry $item	$id" "entry read back"
cp "$file" "$dir/saved.dat"

# Next start: the wrong password first.
start_program "$dir"
login "$APP_PID" "wrong-one"
box=$(wait_window "$APP_PID" Vandorel)           # the message box (the main window is not shown yet)
shot wrong-password
activate "$box"
key Return
wait_no_window "$APP_PID" Vandorel
login "$APP_PID" "$password"
main=$(wait_window "$APP_PID" Vandorel)
shot main-restored

# Nothing selected yet (the list has the focus, but no row is chosen).
set_clipboard "something else"
main_click "$main" copy
expect_clipboard ""
main_click "$main" row0
main_click "$main" copy
expect_clipboard "$id"

activate "$main"
key alt+F4                                       # the close box: no save
wait_exit "$APP_PID"
cmp "$dir/saved.dat" "$file" || fail "the close box changed the key file"
