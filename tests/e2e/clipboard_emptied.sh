#!/usr/bin/env bash
# A copied ID does not stay on the clipboard:
#   clipboard_emptied.sh PROGRAM E2E_KEYFILE emptied|left-alone
# - emptied: the ID is on the clipboard a second after Copy, still there until
#   30 seconds have passed, and gone soon after: no owner of CLIPBOARD is left,
#   not even one with blank text;
# - left-alone: a text another program copies 5 seconds after Copy is still
#   there 40 seconds after Copy.
# The program's own 30 seconds, waited for in real time: each case runs beside
# the other tests.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$1" "$2"
case=$3
start_x

id='user@example.org'
dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "$id"
start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
main_click "$main" row0

# since MS: the milliseconds since the moment MS (from now_ms).
since() { echo $(($(now_ms) - $1)); }
# Nothing at all on the clipboard: asking for its targets finds no owner.
clipboard_empty() { ! xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1; }

set_clipboard "something else"
copied=$(now_ms)   # before the click: the program's 30 seconds end after copied + 30 s
main_click "$main" copy
expect_clipboard "$id"

case $case in
emptied)
    sleep 1
    expect_clipboard "$id"
    # Still there while 30 seconds have not passed; read as late as that allows.
    while (($(since "$copied") < 28500)); do sleep 0.5; done
    clipboard_is "$id" || (($(since "$copied") >= 30000)) ||
        fail "the ID was gone $(since "$copied") ms after Copy: \"$(clipboard || true)\""
    while (($(since "$copied") < 31000)); do sleep 0.2; done
    poll 10 clipboard_empty || fail "the clipboard still holds \"$(clipboard || true)\" \
$(since "$copied") ms after Copy"
    ;;
left-alone)
    while (($(since "$copied") < 5000)); do sleep 0.2; done
    set_clipboard "copied later"
    while (($(since "$copied") < 40000)); do sleep 0.5; done
    expect_clipboard "copied later"
    ;;
*) fail "no case \"$case\"" ;;
esac
running "$APP_PID" || fail "the program ended"
