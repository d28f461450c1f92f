#!/usr/bin/env bash
# Stored window places that would leave a window's title bar off the screen (a
# key file from a bigger desktop) bring the main window and the entry dialog
# onto the screen, whole, at the nearest place; a place that leaves some of the
# title bar on the screen is kept exactly, even with most of the window off it.
# (tests/e2e/position.sh: places on the screen come back exactly, run after run.)
# The places saved at 終了 are where the windows then were.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

expect_eq "$(xdpyinfo | awk '/dimensions:/ {print $2}')" "1280x1024" "screen size"
dir=$(new_folder app)
saved_positions() { sed -n '2,5{s/\r$//;p}' "$dir/List.dat" | tr '\n' ' '; }

# run LEFT TOP X Y: starts on a key file with these places (twips), opens the
# entry dialog, and leaves it and then the program with the keyboard (their
# buttons may lie off the screen); the frames "X Y W H" of the main window and
# the entry dialog as they were shown in MAIN and ENTRY.
# With SLOW_WM set, the window manager is held still for a moment after the
# login, as a busy machine would: the main window is framed late.
run() {
    make_keyfile "$dir/List.dat" secret "$1" "$2" "$3" "$4" 0 "メール" "user@example.org"
    start_program "$dir"
    if [ -n "${SLOW_WM:-}" ]; then
        activate "$(wait_window "$APP_PID" "Vandorel Login")"
        type_text secret
        kill -STOP "$WM_PID"
        key Return
        sleep 0.5
        kill -CONT "$WM_PID"
    else
        login "$APP_PID" secret
    fi
    local main entry
    main=$(wait_window "$APP_PID" Vandorel)
    MAIN=$(settled_frame "$main")   # past the correction made once the real frame is known
    activate "$main"
    key Tab space                                # 追加, next to the list
    entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
    ENTRY=$(settled_frame "$entry")
    shot "at-$1-$2-$3-$4"
    activate "$entry"
    key alt+F4                                   # its close box
    wait_no_window "$APP_PID" "Vandorel 追加登録"
    activate "$main"
    key alt+f x                                  # 終了(&X)
    wait_exit "$APP_PID"
    expect_eq "$EXIT_CODE" 0 "exit status"
}

# corner FRAME: "RIGHT BOTTOM" of a frame "X Y W H"; origin FRAME: "X Y".
corner() { local x y w h; read -r x y w h <<<"$1"; echo "$((x + w)) $((y + h))"; }
origin() { cut -d' ' -f1-2 <<<"$1"; }

# Far beyond the right and bottom edges: whole, in the bottom-right corner.
run 30000 30000 30000 30000
expect_eq "$(corner "$MAIN")" "1280 1024" "main window brought back from the bottom right"
expect_eq "$(corner "$ENTRY")" "1280 1024" "entry dialog brought back from the bottom right"
read -r mx my _ <<<"$MAIN"
read -r dx dy _ <<<"$ENTRY"
expect_eq "$(saved_positions)" "$((mx * 15)) $((my * 15)) $((dx * 15)) $((dy * 15)) " \
    "places saved after coming back"

# The same with the window manager slow to frame the window.
SLOW_WM=1 run 30000 30000 30000 30000
expect_eq "$(corner "$MAIN")" "1280 1024" "main window brought back, framed late"

# Far beyond the left and top edges: in the top-left corner.
run -30000 -30000 -30000 -30000
expect_eq "$(origin "$MAIN") $(origin "$ENTRY")" "0 0 0 0" "windows brought back from the top left"

# Mostly off the screen, the title bar's left end still on it: kept exactly.
# (Only the main window shows it here: openbox itself puts every dialog wholly
# on the screen when it maps it, and nudges a window of which only the title
# bar and a row or two would show, by how much depends on the window's height.)
run 18000 14700 3000 3000
expect_eq "$(origin "$MAIN")" "1200 980" "main window with some of its title bar on the screen"
expect_eq "$(saved_positions)" "18000 14700 3000 3000 " "places saved unchanged"
