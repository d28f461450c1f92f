#!/usr/bin/env bash
# A second start of the same executable while it runs ends at once, silently:
# exit status 0 and no window of its own. A copy of the program in another folder
# is another executable and runs beside it.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder first)
start_program "$dir"
first=$APP_PID
wait_window "$first" "Vandorel Login" >/dev/null

start_program "$dir"
second=$APP_PID
wait_exit "$second" 10
expect_eq "$EXIT_CODE" 0 "exit status of the second copy"
[ -z "$(xdotool search --pid "$second" 2>/dev/null)" ] || fail "the second copy made a window"
[ ! -s "$APP_LOG" ] || fail "the second copy said something: $(cat "$APP_LOG")"
running "$first" || fail "the first copy ended"

# Another executable (a copy elsewhere) is not held back by the first one's lock.
other=$(new_folder other)
start_program "$other"
wait_window "$APP_PID" "Vandorel Login" >/dev/null
running "$first" || fail "the first copy ended"
