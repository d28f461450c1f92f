#!/usr/bin/env bash
# Leaving the login dialog ends the program and writes nothing: Esc (its Cancel
# button) with and without a key file, and the title-bar close box.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

# No key file yet: Esc ends the program, and no key file appears.
dir=$(new_folder none)
start_program "$dir"
wid=$(wait_window "$APP_PID" "Vandorel Login")
shot login-no-keyfile
activate "$wid"
key Escape
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status after Esc"
[ ! -e "$dir/List.dat" ] || fail "Esc in the login dialog created a key file"

# A key file: Esc, then the close box, each leave it byte for byte as it was.
dir=$(new_folder existing)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
cp "$dir/List.dat" "$dir/before.dat"
for leave in Escape alt+F4; do
    start_program "$dir"
    wid=$(wait_window "$APP_PID" "Vandorel Login")
    activate "$wid"
    type_text "wrong"          # typed but never confirmed
    key "$leave"
    wait_exit "$APP_PID"
    expect_eq "$EXIT_CODE" 0 "exit status after $leave"
    cmp "$dir/before.dat" "$dir/List.dat" || fail "$leave in the login dialog changed the key file"
done
