#!/usr/bin/env bash
# Selecting text in a field puts it on the X primary selection. An ID selected
# in the entry dialog's ID field (Ctrl+A, or a drag of the mouse) goes there
# marked as a secret (x-kde-passwordManagerHint), as the Copy button marks the
# clipboard, so selection-watching histories skip it; a middle click still
# pastes it. The login password, shown as "*", never goes there at all.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

primary() { xclip -o -selection primary "$@" 2>/dev/null; }
set_primary() {
    printf '%s' "$1" | xclip -i -selection primary 2>/dev/null
    poll 5 primary_is "$1" || fail "could not put \"$1\" on the primary selection"
}
primary_is() { [ "$(primary)" = "$1" ]; }
primary_marked() {
    primary -t TARGETS | grep -qx x-kde-passwordManagerHint &&
        [ "$(primary -t x-kde-passwordManagerHint)" = secret ]
}
# expect_marked TEXT WHAT: TEXT is on the primary selection, marked secret.
expect_marked() {
    poll 5 primary_is "$1" || fail "$2: primary selection holds \"$(primary || true)\", expected \"$1\""
    primary_marked || fail "$2: the ID is on the primary selection unmarked: $(primary -t TARGETS | tr '\n' ' ')"
}

dir=$(new_folder app)
start_program "$dir"
wid=$(wait_window "$APP_PID" "Vandorel Login")
activate "$wid"
set_primary "before"
type_text "pass-word1"
key ctrl+a shift+Home
sleep 0.3
expect_eq "$(primary)" "before" "primary selection after selecting the password"
key Return
main=$(wait_window "$APP_PID" Vandorel)

main_click "$main" add
entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
click "$entry" 100 57                           # the ID field
type_text "s3cret-ID"
set_primary "before"
key ctrl+a
expect_marked "s3cret-ID" "Ctrl+A in the ID field"

key End
set_primary "before"
xdotool mousemove --window "$entry" 42 57 mousedown 1 mousemove --window "$entry" 220 57 mouseup 1
expect_marked "s3cret-ID" "a drag over the ID field"
shot selected

# The item field is no secret: its selection stays as the field makes it.
click "$entry" 100 25
type_text "mail"
key ctrl+a
poll 5 primary_is "mail" || fail "the item name did not reach the primary selection"
! primary_marked || fail "the item name was marked secret"
