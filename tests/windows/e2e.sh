#!/usr/bin/env bash
# The Windows program as a user meets it: the portable zip unpacked into a
# fresh folder and run under Wine, in an X server of its own with openbox,
# driven by xdotool, judged by the program's own key-file code (the Linux
# build's e2e_keyfile) and looked at from the Windows side by the small Windows
# programs of tests/windows (their folder in the Windows build):
#   tests/windows/e2e.sh Vandorel-<version>-windows-x64.zip e2e_keyfile PROBES
# - the folder has a guide for its users at the top, its text files have CR
#   LF line ends (and a byte order mark where they are not plain ASCII), the
#   licence note names the Qt of its DLLs and where its source comes from;
# - vandorel.exe carries its manifest (the user's rights, Windows 10 and 11,
#   per-monitor DPI) and its version texts;
# - the first run saves List.dat beside vandorel.exe;
# - key files with Japanese item names in both layouts are read, and written
#   back with the same items, byte for byte;
# - a wrong password gives its message, the right one opens the list;
# - 保存しないで終了 leaves the key file as it was;
# - a second start ends silently and brings the first one's window forward;
#   another program on the key file is told it is in use; a pipe of the
#   channel's name taken before the program keeps no start waiting;
# - always on top reaches the window manager;
# - Copy puts the ID on the clipboard, and empties it 30 seconds later unless
#   something else was copied since, and says so when another program keeps
#   the clipboard open (clipboard.sh, its cases run beside the steps here);
# - List.dat held by another program: a save or a read waits for it a moment,
#   and says so when it is not let go, without losing anything;
# - --help and --version reach a pipe, and fail when they cannot be written.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
zip=$(readlink -f "$1")
probes=$(readlink -f "$3")
source "$(dirname "$0")/../e2e/lib.sh" "" "$2"
[ -f "$probes/window_facts.exe" ] || fail "no Windows programs of the tests in \"$3\""

# The clipboard over the program's own 30 seconds after Copy: each case in an X
# server and a Wine prefix of its own, while the steps below run.
clipboard_cases=(emptied left-alone held)
clipboard_jobs=()
for case in "${clipboard_cases[@]}"; do
    bash "$(dirname "$0")/clipboard.sh" "$zip" "$2" "$probes" "$case" \
        >"$E2E_TMP/clipboard-$case.log" 2>&1 &
    clipboard_jobs+=("$!")
    at_exit "kill $! 2>/dev/null || true"
done

start_wine

# new_windows_folder NAME: the zip unpacked into a fresh folder; prints the
# program's folder.
new_windows_folder() {
    mkdir -p "$E2E_TMP/$1"
    (cd "$E2E_TMP/$1" && unzip -q "$zip") || fail "could not unpack $zip"
    echo "$E2E_TMP/$1/Vandorel"
}
start_windows_program() { start_program "$1" wine ./vandorel.exe "${@:2}"; }

# entries FILE PASSWORD: the entries as the program's own reader reads them.
entries() { read_keyfile "$1" "$2" | grep '^entry'; }
# items FILE: the item lines of a current-layout key file, as bytes.
items() { sed -n '7~2p' "$1" | od -An -tx1; }

# probe NAME ARGUMENTS...: one of the small Windows programs of the tests.
probe() { wine "$probes/$1.exe" "${@:2}"; }
# windows_path PATH: the path as Windows programs name it.
windows_path() { winepath -w "$1" 2>/dev/null; }

dir=$(new_windows_folder first)
# The key file of the hold below, made early, so that it is old by then.
held_dir=$(new_windows_folder held)
make_keyfile "$held_dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "a1!"

# --- The folder as it is unpacked ---------------------------------------------
[ -f "$dir/README.txt" ] || fail "no guide (README.txt) at the top of the folder"
for text in "$dir"/*.txt "$dir"/licences/*.txt; do
    ! grep -q $'[^\r]$' "$text" || fail "${text#"$dir/"} has lines without CR LF"
    [ -z "$(tail -c 1 "$text")" ] || fail "${text#"$dir/"} ends without a line end"
    if LC_ALL=C grep -q '[^[:print:][:space:]]' "$text"; then
        [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
            fail "${text#"$dir/"} is not plain ASCII, yet has no UTF-8 byte order mark"
    fi
done
# The licence note names the Qt whose DLLs are in the folder.
qt=$(probe program_resources "$(windows_path "$dir/Qt6Core.dll")" |
    sed -n 's/^ProductVersion \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p')
grep -q "Qt $qt (qtbase)" "$dir/licences/README.txt" ||
    fail "the licence note does not name Qt $qt, the Qt of the folder's DLLs"
grep -q "^ *qt6-base ${qt}[+~-]" "$dir/licences/README.txt" ||
    fail "the licence note does not name the source package of Qt $qt"

# --- What the executable carries --------------------------------------------
probe program_resources "$(windows_path "$dir/vandorel.exe")" >"$E2E_TMP/resources.txt" ||
    fail "vandorel.exe's resources could not be read"
for part in 'level="asInvoker"' 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' \
    '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>'; do
    grep -qF "$part" "$E2E_TMP/resources.txt" || fail "the manifest lacks $part"
done
for field in "CompanyName Vandorel 開発チーム" "LegalCopyright © 2026 Vandorel 開発チーム" \
    "ProductName Vandorel"; do
    grep -qxF "$field" "$E2E_TMP/resources.txt" || fail "the version resource lacks \"$field\""
done

# --- --help and --version --------------------------------------------------
(cd "$dir" && wine ./vandorel.exe --version) >"$E2E_TMP/version.txt" 2>&1 ||
    fail "--version ended with $?"
grep -q '^Vandorel [0-9.]*' "$E2E_TMP/version.txt" || fail "--version printed: $(cat "$E2E_TMP/version.txt")"
(cd "$dir" && wine ./vandorel.exe --help) >"$E2E_TMP/help.txt" 2>&1 || fail "--help ended with $?"
# Into a pipe or a file, in the code page a Japanese command prompt reads
# (932), with CR LF line ends, as Windows' console programs write.
help=$(iconv -f CP932 -t UTF-8 "$E2E_TMP/help.txt") ||
    fail "--help printed other than CP932: $(od -An -tx1 "$E2E_TMP/help.txt" | head -n 3)"
grep -q $'^使い方: vandorel \\[オプション\\]\r$' <<<"$help" || fail "--help printed: $help"
! grep -q $'[^\r]$' "$E2E_TMP/help.txt" || fail "--help printed lines without CR LF"
# An answer that cannot be written is a failure, said on the error output.
for option in --version --help; do
    status=0
    (cd "$dir" && wine ./vandorel.exe "$option") >/dev/full 2>"$E2E_TMP/full.txt" || status=$?
    expect_eq "$status" 1 "exit status of $option into a full disk"
    said=$(iconv -f CP932 -t UTF-8 "$E2E_TMP/full.txt" || cat "$E2E_TMP/full.txt")
    grep -q '標準出力に書き込めませんでした' <<<"$said" || fail "$option into a full disk said: $said"
done

# expect_facts TITLE FACT...: what Windows says of the program's window of
# that title (window_facts) has every "name value" FACT.
expect_facts() {
    local title=$1 facts fact
    shift
    facts=$(probe window_facts "$title" | tr -d '\r') || fail "Windows knows no window \"$title\""
    for fact in "$@"; do
        grep -qx "$fact" <<<"$facts" ||
            fail "\"$title\": not \"$fact\", Windows says: $(paste -sd, <<<"$facts")"
    done
}
# The frames as the windows' tables have them: a fixed border without the
# sizing frame for the dialogs of the password and the about box, the sizing
# frame with a minimise button and no maximise button for the main window
# and the entry dialog; the taskbar buttons of each.
fixed=("thickframe 0" "minimizebox 0" "maximizebox 0" "sysmenu 1")
sizeable=("thickframe 1" "minimizebox 1" "maximizebox 0" "sysmenu 1")

# --- The first run ------------------------------------------------------------
password='Pa55-word!'
id='user@example.org'
start_windows_program "$dir"
wait_window "$APP_PID" "Vandorel Login" 30 >/dev/null
expect_facts "Vandorel Login" "${fixed[@]}" "owner hidden" "taskbar 0"
login "$APP_PID" "$password"
main=$(wait_window "$APP_PID" Vandorel 30)
shot main-empty
expect_facts Vandorel "${sizeable[@]}" "owner none" "taskbar 1"
# The client area below the menu bar, 3000 twips: from the etched rule under
# the menu bar (its dark line, the first dark row at the window's left edge,
# as drawn) to the bottom of the client area (as Windows has it).
import -window "$main" "$E2E_TMP/main.png"
rule=$(convert "$E2E_TMP/main.png" -crop 1x80+3+0 -colorspace gray -depth 8 txt:- |
    sed -n 's/^0,\([0-9]*\): *(\([0-9]*\).*/\1 \2/p' | awk '$2 < 200 { print $1; exit }')
client=$(probe window_facts Vandorel | tr -d '\r' | sed -n 's/^client [0-9]* //p')
expect_eq "$((client - rule))" 200 "the main window's client area below the menu bar (rule at $rule)"
activate "$main"
key alt+o p                                     # パスワード変更(&P)
change=$(wait_window "$APP_PID" "Vandorel Change Login Password")
expect_facts "Vandorel Change Login Password" "${fixed[@]}" "owner shown" "taskbar 0"
activate "$change"
key Escape
wait_no_window "$APP_PID" "Vandorel Change Login Password"
activate "$main"
key alt+e v                                     # バージョン情報(&V)
about=$(wait_window "$APP_PID" "Vandorel のバージョン情報")
expect_facts "Vandorel のバージョン情報" "${fixed[@]}" "owner shown" "taskbar 1"
activate "$about"
key Return
wait_no_window "$APP_PID" "Vandorel のバージョン情報"
main_click "$main" add
entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
expect_facts "Vandorel 追加登録" "${sizeable[@]}" "owner shown" "taskbar 1"
activate "$entry"
paste_text "メール"
key Tab
type_text "$id"
shot entry-dialog
entry_click "$entry" register
wait_no_window "$APP_PID" "Vandorel 追加登録"

set_clipboard "something else"
main_click "$main" copy
expect_clipboard "$id"

activate "$main"
key alt+o t                                     # 常時前面表示(&T)
poll 5 is_above "$main" || fail "always on top did not reach the window manager"
shot main-topmost
key alt+o t
poll 5 eval '! is_above '"$main" || fail "always on top did not turn off"

main_click "$main" exit
wait_exit "$APP_PID" 30
expect_eq "$EXIT_CODE" 0 "exit status after 終了"
[ -f "$dir/List.dat" ] || fail "終了 wrote no List.dat beside vandorel.exe"
expect_eq "$(entries "$dir/List.dat" "$password")" "entry メール	$id" "the first run's entry"
expect_eq "$(sed -n 7p "$dir/List.dat" | od -An -tx1 | tr -d ' \n')" 8381815b838b0d0a \
    "item line bytes (CP932, CR LF)"

# --- Wrong password, then the right one; 保存しないで終了 -----------------------
cp "$dir/List.dat" "$E2E_TMP/before.dat"
start_windows_program "$dir"
first=$APP_PID
login "$first" "wrong-one"
box=$(wait_window "$first" Vandorel 30)
shot wrong-password
activate "$box"
key Return
wait_no_window "$first" Vandorel
login "$first" "$password"
main=$(wait_window "$first" Vandorel 30)

# --- A second start brings the first one forward ----------------------------------
hex() { printf '0x%x' "$1"; }
active_is() { xprop -root _NET_ACTIVE_WINDOW | grep -q "# $(hex "$1")\$"; }
hidden() { wm_state "$1" | grep -qx _NET_WM_STATE_HIDDEN; }
# In front, and back at its size (Wine shows a minimized window as a title bar).
in_front() { active_is "$1" && ! hidden "$1" && [ "$(geometry "$1")" = "$shown" ]; }
shown=$(geometry "$main")
xdotool windowminimize "$main"
poll 10 hidden "$main" || fail "the main window did not go to the taskbar"
start_windows_program "$dir"
wait_exit "$APP_PID" 30
expect_eq "$EXIT_CODE" 0 "exit status of the second start"
[ ! -s "$APP_LOG" ] || fail "the second start said something: $(cat "$APP_LOG")"
poll 10 in_front "$main" || fail "the first window did not come forward: $(wm_state "$main")"
shot second-start

# Another program on the same key file (a copy of the exe beside it) is told
# the key file is in use, and ends with the file untouched.
cp "$dir/vandorel.exe" "$dir/vandorel-copy.exe"
start_program "$dir" wine ./vandorel-copy.exe
box=$(wait_window "$APP_PID" Vandorel 30)
shot in-use
activate "$box"
key Return
wait_exit "$APP_PID" 30
cmp "$E2E_TMP/before.dat" "$dir/List.dat" || fail "the copy changed the key file"
running "$first" || fail "the first program ended"

activate "$main"
key alt+f y                                     # 保存しないで終了(&Y)
wait_exit "$first" 30
cmp "$E2E_TMP/before.dat" "$dir/List.dat" || fail "保存しないで終了 changed the key file"

# --- The raise channel's name taken before the program ---------------------------
# Anyone may make a pipe of the name the program's channel has (after the user,
# the key file, or where it will be, and the program). One that never reads
# keeps no start waiting: the first shows its login, the second ends silently.
squatted=$(new_windows_folder squatted)
where=$(windows_path "$squatted")
where=${where//\\//}
where=${where,,}
pipe=vandorel-$(printf '%s\0path %s/list.dat\0%s/vandorel.exe' "$(id -un)" "$where" "$where" |
    sha256sum | cut -c1-40)
wine "$probes/pipe_squatter.exe" "$pipe" >"$E2E_TMP/squatter.txt" 2>&1 &
squatter=$!
squatter_says() { tr -d '\r' <"$E2E_TMP/squatter.txt" | grep -qx "$1"; }
poll 10 squatter_says ready || fail "the pipe was not taken: $(cat "$E2E_TMP/squatter.txt")"
start_windows_program "$squatted"
holder=$APP_PID
wait_window "$holder" "Vandorel Login" 10 >/dev/null
start_windows_program "$squatted"
wait_exit "$APP_PID" 10
expect_eq "$EXIT_CODE" 0 "exit status of the second start on a taken pipe"
[ ! -s "$APP_LOG" ] || fail "the second start said something: $(cat "$APP_LOG")"
squatter_says connected || fail "the second start never met the pipe's taker"
kill "$squatter" "$holder"
wait "$squatter" 2>/dev/null || true
wait_exit "$holder" 30

# --- List.dat held by another program ---------------------------------------------
# A scanner or a backup tool holding List.dat shared with no one, as Windows
# programs do (hold_file). Held half a second from when the save is under
# way, the save waits for it and succeeds. Held on, the box says that another
# program uses the key file, the window stays, List.dat is as it was, and 終了
# saves once it is let go. At start, a read that meets it waits too.
dir=$held_dir
held=$(windows_path "$dir/List.dat")
# Settled: read at start, it is told unchanged at 終了 by its facts alone.
settled() { [ $(($(date +%s) - $(stat -c %Z "$1"))) -gt 2 ]; }
poll 10 settled "$dir/List.dat" || fail "the key file's times do not settle"

# hold MILLISECONDS OPTIONS...: another program holds List.dat (shared with no
# one) until it lets go, or until the file let-go is there.
hold() {
    rm -f "$dir/let-go" "$E2E_TMP/holder.txt"
    probe hold_file "$held" "$@" --until "$(windows_path "$dir")\let-go" >"$E2E_TMP/holder.txt" 2>&1 &
    HOLDER=$!
    APP_PIDS+=("$HOLDER")
    poll 10 grep -qx held "$E2E_TMP/holder.txt" || fail "no hold on List.dat: $(cat "$E2E_TMP/holder.txt")"
}
let_go() { touch "$dir/let-go" && wait_exit "$HOLDER" 20; }
# add_entry MAIN ITEM ID: through the entry dialog.
add_entry() {
    main_click "$1" add
    entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
    activate "$entry"
    paste_text "$2"
    key Tab
    type_text "$3"
    entry_click "$entry" register
    wait_no_window "$APP_PID" "Vandorel 追加登録"
}

hold 1000
start_windows_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel 30)
let_go
add_entry "$main" "銀行" "b2#"
hold 500 --from-save
main_click "$main" exit
wait_exit "$APP_PID" 30
expect_eq "$EXIT_CODE" 0 "exit status after 終了 with List.dat held half a second"
expect_eq "$(entries "$dir/List.dat" secret)" "$(printf 'entry メール\ta1!\nentry 銀行\tb2#')" \
    "List.dat saved after a hold of half a second"
wait_exit "$HOLDER" 20

poll 10 settled "$dir/List.dat" || fail "the key file's times do not settle"
cp "$dir/List.dat" "$E2E_TMP/held-before.dat"
start_windows_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel 30)
add_entry "$main" "保険" "c3~"
hold 10000 --from-save
main_click "$main" exit
poll 20 has_other "$main" || fail "no message box over the main window"
box=$(other_window "$main")
shot held-save
# On the screen, all of it (Windows' own rectangles of the box and its monitor's
# work area), though the main window is near the left edge and the box wider.
read -r left top right bottom <<<"$(probe window_facts Vandorel --owned | tr -d '\r' |
    sed -n 's/^frame //p')"
read -r areaLeft areaTop areaRight areaBottom <<<"$(probe window_facts Vandorel --owned |
    tr -d '\r' | sed -n 's/^workarea //p')"
((left >= areaLeft && top >= areaTop && right <= areaRight && bottom <= areaBottom)) ||
    fail "the message box ($left $top $right $bottom) is not on the screen ($areaLeft $areaTop $areaRight $areaBottom)"
said=$(box_text "$box")
grep -q "他のプログラム.*がKey Fileを使用中です。先にそのプログラムを閉じて下さい。" <<<"$said" ||
    fail "the box over a held List.dat said: $said"
xwininfo -id "$main" | grep -q IsViewable || fail "the main window did not stay"
cmp -s "$E2E_TMP/held-before.dat" "$dir/List.dat" || fail "the held List.dat changed"
key Return
poll 5 eval '! has_other '"$main" || fail "the message box stayed"
let_go
main_click "$main" exit
wait_exit "$APP_PID" 30
expect_eq "$EXIT_CODE" 0 "exit status after 終了 once List.dat was let go"
expect_eq "$(entries "$dir/List.dat" secret | tail -n 1)" "$(printf 'entry 保険\tc3~')" \
    "List.dat saved once it was let go"

cp "$dir/List.dat" "$E2E_TMP/held-before.dat"
hold 10000
start_windows_program "$dir"
login "$APP_PID" secret
said=$(box_text "$(wait_window "$APP_PID" Vandorel 30)")
grep -q "Key Fileを読み込めません（他のプログラムが使用中です）。" <<<"$said" ||
    fail "the box at start over a held List.dat said: $said"
key Return
wait_exit "$APP_PID" 30
let_go
cmp -s "$E2E_TMP/held-before.dat" "$dir/List.dat" || fail "the start changed the held List.dat"

# --- Key files with Japanese item names, both layouts -------------------------------
names=("銀行口座" "ｶﾀｶﾅ半角" "～－∥￢①")
for layout in current older; do
    dir=$(new_windows_folder "$layout")
    if [ "$layout" = current ]; then
        make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 \
            "${names[0]}" "a1!" "${names[1]}" "b2#" "${names[2]}" "c3~"
    else
        # The older layout: the five header lines, then item and ID in plain text.
        printf '%s\r\n' 1500 1500 3000 3000 0 "${names[0]}" "a1!" "${names[1]}" "b2#" \
            "${names[2]}" "c3~" | iconv -f UTF-8 -t CP932 >"$dir/List.dat"
    fi
    expected=$(entries "$dir/List.dat" secret)
    [ "$(wc -l <<<"$expected")" = 3 ] || fail "the $layout fixture reads as: $expected"
    start_windows_program "$dir"
    login "$APP_PID" secret
    main=$(wait_window "$APP_PID" Vandorel 30)
    shot "main-$layout"
    main_click "$main" exit
    wait_exit "$APP_PID" 30
    expect_eq "$(entries "$dir/List.dat" secret)" "$expected" "the $layout file written back"
    expect_eq "$(items "$dir/List.dat")" \
        "$(printf '%s\r\n' "${names[@]}" | iconv -f UTF-8 -t CP932 | od -An -tx1)" \
        "the item names written back ($layout), byte for byte"
done

# --- The clipboard cases started at the beginning ---------------------------------
for i in "${!clipboard_jobs[@]}"; do
    wait "${clipboard_jobs[i]}" ||
        fail "the clipboard, ${clipboard_cases[i]}: $(cat "$E2E_TMP/clipboard-${clipboard_cases[i]}.log")"
done
