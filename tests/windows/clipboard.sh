#!/usr/bin/env bash
# The clipboard after Copy in the Windows program, looked at from the Windows
# side (clipboard_look, a small Windows program of the tests) while
# vandorel.exe runs under Wine, in an X server and a Wine prefix of its own:
#   tests/windows/clipboard.sh Vandorel-<version>-windows-x64.zip e2e_keyfile PROBES CASE
# - CASE emptied: the ID is there as text with its data, beside the three
#   marks under their own names (CanIncludeInClipboardHistory and
#   CanUploadToCloudClipboard 0), a second after Copy and until 30 seconds
#   have passed; soon after, the clipboard is empty: no format at all;
# - CASE left-alone: a text another Windows program copies 5 seconds after
#   Copy is still there 40 seconds after Copy;
# - CASE held: while another program keeps the clipboard open, Copy says so in
#   a message box over the main window and the clipboard keeps what it had;
#   once it is let go, Copy puts the ID there.
# The program's own 30 seconds, waited for in real time: tests/windows/e2e.sh
# runs both cases beside its own steps.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
zip=$(readlink -f "$1")
probes=$(readlink -f "$3")
case=$4
source "$(dirname "$0")/../e2e/lib.sh" "" "$2"
[ -f "$probes/clipboard_look.exe" ] || fail "no clipboard_look.exe in \"$3\""

start_wine

mkdir -p "$E2E_TMP/app"
(cd "$E2E_TMP/app" && unzip -q "$zip") || fail "could not unpack $zip"
dir=$E2E_TMP/app/Vandorel
id='user@example.org'
other_id='b2#Bank'
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "$id" "銀行" "$other_id"
start_program "$dir" wine ./vandorel.exe
program=$APP_PID
login "$program" secret
main=$(wait_window "$program" Vandorel 30)
main_click "$main" row0

# seen: the clipboard as clipboard_look shows it.
seen() { wine "$probes/clipboard_look.exe" show | tr -d '\r'; }
seen_text_is() { seen | grep -qxF "text $1"; }
seen_empty() { [ -z "$(seen)" ]; }
since() { echo $(($(now_ms) - $1)); }

copied=$(now_ms)   # before the click: the program's 30 seconds end after copied + 30 s
main_click "$main" copy
poll 5 seen_text_is "$id" || fail "after Copy the clipboard shows: $(seen)"

case $case in
emptied)
    shown=$(seen)
    for line in "format CF_UNICODETEXT" "format ExcludeClipboardContentFromMonitorProcessing" \
        "dword CanIncludeInClipboardHistory 0" "dword CanUploadToCloudClipboard 0"; do
        grep -qxF "$line" <<<"$shown" || fail "no \"$line\" on the clipboard: $shown"
    done
    ! grep -q 'x-qt' <<<"$shown" || fail "toolkit formats on the clipboard: $shown"
    while (($(since "$copied") < 1000)); do sleep 0.1; done
    seen_text_is "$id" || fail "the ID was gone a second after Copy: $(seen)"
    while (($(since "$copied") < 28500)); do sleep 0.5; done
    shown=$(seen)
    grep -qxF "text $id" <<<"$shown" || (($(since "$copied") >= 30000)) ||
        fail "the ID was gone $(since "$copied") ms after Copy: $shown"
    while (($(since "$copied") < 31000)); do sleep 0.2; done
    poll 5 seen_empty || fail "$(since "$copied") ms after Copy the clipboard shows: $(seen)"
    ;;
left-alone)
    while (($(since "$copied") < 5000)); do sleep 0.2; done
    wine "$probes/clipboard_look.exe" set "copied later" >"$E2E_TMP/set.txt" 2>&1 &
    setter=$!
    at_exit "kill $setter 2>/dev/null || true"
    poll 10 grep -qx set "$E2E_TMP/set.txt" || fail "clipboard_look set: $(cat "$E2E_TMP/set.txt")"
    while (($(since "$copied") < 40000)); do sleep 0.5; done
    seen_text_is "copied later" || fail "40 s after Copy the clipboard shows: $(seen)"
    ;;
held)
    rm -f "$E2E_TMP/let-go"
    wine "$probes/clipboard_look.exe" hold "$(winepath -w "$E2E_TMP/let-go")" \
        >"$E2E_TMP/hold.txt" 2>&1 &
    holder=$!
    at_exit "kill $holder 2>/dev/null || true"
    poll 10 grep -qx held "$E2E_TMP/hold.txt" || fail "clipboard_look hold: $(cat "$E2E_TMP/hold.txt")"
    main_click "$main" row1
    main_click "$main" copy
    poll 20 has_other "$main" || fail "no message box after Copy with the clipboard held open"
    box=$(other_window "$main")
    shot clipboard-held
    touch "$E2E_TMP/let-go"
    wait "$holder" || fail "clipboard_look hold: $(cat "$E2E_TMP/hold.txt")"
    seen_text_is "$id" || fail "with the clipboard held, Copy changed it: $(seen)"
    said=$(box_text "$box")
    grep -qF "他のプログラムがクリップボードを使用中のため、IDをコピーできませんでした。" <<<"$said" ||
        fail "the box after Copy with the clipboard held said: $said"
    key Return
    poll 5 eval '! has_other '"$main" || fail "the message box stayed"
    main_click "$main" copy
    poll 5 seen_text_is "$other_id" || fail "after the clipboard was let go, Copy left: $(seen)"
    ;;
*) fail "no case \"$case\"" ;;
esac
running "$program" || fail "the program ended"
