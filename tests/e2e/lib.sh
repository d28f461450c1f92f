#!/usr/bin/env bash
# Shared by the end-to-end tests, the install tests, the start-up benchmark and
# scripts/screenshots: an X server of their own with a real window manager,
# copies of the built program, and the means to drive and read it as a user
# would (xdotool, xclip, xprop, xwininfo, ImageMagick's import).
#
# A test script starts with
#     source "$(dirname "$0")/lib.sh" "$@"      # $1 = the program, $2 = e2e_keyfile
#     start_x
# and fails through `fail`. Everything it started is ended when it exits, and
# its temporary folder $E2E_TMP removed; `at_exit` adds a step of its own.
# The program is needed by new_folder only, e2e_keyfile by make_keyfile and
# read_keyfile: a script that uses neither passes "" (sourcing with no
# arguments would hand lib.sh the script's own).
#
# Environment:
#   E2E_SCALE  multiplies every timeout (the sanitizer build runs slower); default 1
#   E2E_SHOTS  when set, a folder that receives screenshots (`shot NAME`) and one
#              taken at a failure

set -euo pipefail

E2E_EXE=${1:+$(readlink -f "$1")}
E2E_KEYFILE=${2:+$(readlink -f "$2")}
E2E_SCALE=${E2E_SCALE:-1}
E2E_NAME=$(basename "$0" .sh)
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vandorel-e2e.XXXXXX")

# A clean, predictable session: UTF-8 (xdotool types Japanese through it), the
# X platform plugin, no input method, a runtime folder of our own (where a running
# program listens for a second start), and
# no D-Bus session bus (said outright: libdbus looking for one leaks a buffer,
# which fails the sanitizer build).
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset QT_IM_MODULE XMODIFIERS GTK_IM_MODULE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

XVFB_PID=
WM_PID=
APP_PID=
APP_PIDS=()   # programs started and not yet waited for
APP_STARTS=0
AT_EXIT=()    # the script's own steps for the exit

# at_exit COMMAND: runs COMMAND (one string, through eval) when the script
# exits, after the processes have ended and before $E2E_TMP is removed.
at_exit() { AT_EXIT+=("$1"); }

# Only processes not yet waited for are ended: the number of one that was is
# free again and may already belong to another test's process.
cleanup() {
    local pid step
    for pid in "${APP_PIDS[@]}" $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${APP_PIDS[@]}" $WM_PID $XVFB_PID; do
        wait "$pid" 2>/dev/null || true
    done
    for step in "${AT_EXIT[@]}"; do
        eval "$step" || echo "at exit, failed: $step" >&2
    done
    rm -rf "$E2E_TMP"
}
trap cleanup EXIT

# ---- time -------------------------------------------------------------------

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# ms SECONDS: SECONDS (whole, or with up to three decimals) in milliseconds.
ms() {
    local whole=${1%.*} frac=000
    [[ $1 == *.* ]] && frac=${1#*.}000
    echo $((10#${whole:-0} * 1000 + 10#${frac:0:3}))
}

# poll SECONDS CMD...: runs CMD every 20 ms until it succeeds; false after
# SECONDS (times E2E_SCALE).
poll() {
    local limit=$1; shift
    local deadline=$(( $(now_ms) + $(ms "$limit") * E2E_SCALE ))
    while ! "$@" >/dev/null 2>&1; do
        (( $(now_ms) < deadline )) || return 1
        sleep 0.02
    done
}

fail() {
    echo "FAIL [$E2E_NAME]: $*" >&2
    if [ -n "${E2E_SHOTS:-}" ] && [ -n "${DISPLAY:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        import -window root "$E2E_SHOTS/$E2E_NAME-failure.png" 2>/dev/null || true
    fi
    local log
    for log in "$E2E_TMP"/*/program-*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

# shot NAME: a screenshot of the whole screen into $E2E_SHOTS, when set.
shot() {
    [ -n "${E2E_SHOTS:-}" ] || return 0
    mkdir -p "$E2E_SHOTS"
    import -window root "$E2E_SHOTS/$E2E_NAME-$1.png"
}

# capture WID PNG: a picture of one window with the window manager's frame, so
# that its title shows.
capture() {
    import -frame -window "$1" "$2" || fail "could not capture window $1 into $2"
}

# ---- the X session -------------------------------------------------------------

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
has_desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q '= '; }
# desktops N: asks the window manager for N desktops; true once it has them.
desktops() { xdotool set_num_desktops "$1"; [ "$(xdotool get_num_desktops)" = "$1" ]; }

# An X server on a free display, then openbox, waited for until it runs the
# screen. The display number is given explicitly, so the server takes the
# display's lock file (with -displayfd alone it takes none, and a server
# started for a fixed number elsewhere could take the display over); the
# server reports the number on fd 3 once it accepts clients, or ends when the
# display is taken, and then the next number is tried. -noreset: by default the
# server resets when its last client leaves, and a client connecting meanwhile
# (openbox, right after the first xprop) is turned away.
# Openbox claims the screen before its start-up is over, and what arrives
# meanwhile it reads only once a later request comes: a window mapped then
# would stay unmapped. Only its running event loop answers a change of the
# number of desktops; the change, sent again until answered (and then undone),
# also has it read whatever came before.
start_x() {
    local numfile=$E2E_TMP/display n tries count
    n=$((100 + ($$ * 7) % 800))
    for ((tries = 0; tries < 50; tries++, n = 100 + (n - 99) % 800)); do
        [ -e "/tmp/.X$n-lock" ] && continue
        : >"$numfile"
        Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numfile" \
            >"$E2E_TMP/xvfb.log" 2>&1 &
        XVFB_PID=$!
        poll 10 eval 'grep -q "^[0-9]" "'"$numfile"'" || ! running '"$XVFB_PID" ||
            fail "Xvfb :$n neither started nor ended: $(cat "$E2E_TMP/xvfb.log")"
        grep -q '^[0-9]' "$numfile" && running "$XVFB_PID" && break
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    done
    [ -n "$XVFB_PID" ] || fail "no free display for Xvfb"
    export DISPLAY=:$n
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    WM_PID=$!
    poll 10 wm_ready || fail "openbox did not take the screen $DISPLAY: $(cat "$E2E_TMP/openbox.log")
X server $XVFB_PID $(running "$XVFB_PID" && echo running || echo ended): $(cat "$E2E_TMP/xvfb.log")
$(xdpyinfo 2>&1 | head -n 3)"
    poll 10 has_desktops || fail "openbox set up no desktops: $(cat "$E2E_TMP/openbox.log")"
    count=$(xdotool get_num_desktops)
    if ! poll 10 desktops $((count + 1)) || ! poll 10 desktops "$count"; then
        fail "openbox does not answer requests: $(cat "$E2E_TMP/openbox.log")"
    fi
}

# start_wine: start_x for the Windows program under Wine: Windows' own choice
# of the window system (not the X one asked for above), a Wine prefix of this
# run's own without Wine's first-start prompts, and every wait longer, as Wine
# is slower to start than the Linux program.
start_wine() {
    unset QT_QPA_PLATFORM
    export WINEPREFIX=$E2E_TMP/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    E2E_SCALE=$((E2E_SCALE * 3))
    # Wine's server for the prefix goes before the prefix does.
    at_exit "wineserver -k 2>/dev/null; wineserver -w 2>/dev/null || true"
    start_x
    wine wineboot --init >"$E2E_TMP/wineboot.log" 2>&1 ||
        fail "no Wine prefix: $(cat "$E2E_TMP/wineboot.log")"
}

# ---- the program ---------------------------------------------------------------

# new_folder NAME: a fresh folder holding a copy of the program; prints its path.
new_folder() {
    [ -n "$E2E_EXE" ] || fail "new_folder: lib.sh was given no program"
    local dir=$E2E_TMP/$1
    mkdir -p "$dir"
    cp "$E2E_EXE" "$dir/vandorel"
    echo "$dir"
}

# start_program DIR [COMMAND...]: runs COMMAND (by default DIR's copy of the
# program) in the background from the folder DIR, a folder under $E2E_TMP; its
# pid in APP_PID, what it prints in APP_LOG.
start_program() {
    local dir=$1; shift
    [ $# -gt 0 ] || set -- ./vandorel
    APP_LOG=$dir/program-$((APP_STARTS++)).log
    (cd "$dir" && exec "$@") >"$APP_LOG" 2>&1 &
    APP_PID=$!
    APP_PIDS+=("$APP_PID")
}

running() { kill -0 "$1" 2>/dev/null; }

# wait_exit PID [SECONDS]: waits until the process has ended; its exit status in
# EXIT_CODE, which the scripts read.
# shellcheck disable=SC2034
wait_exit() {
    local pid=$1 limit=${2:-10}
    poll "$limit" eval '! running '"$pid" || fail "process $pid still running after ${limit}s"
    EXIT_CODE=0
    wait "$pid" || EXIT_CODE=$?
    local kept=() p
    for p in "${APP_PIDS[@]}"; do [ "$p" = "$pid" ] || kept+=("$p"); done
    APP_PIDS=("${kept[@]}")
}

# ---- windows -------------------------------------------------------------------

# windows PID TITLE: the visible windows of process PID whose whole title is TITLE.
windows() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null || true
}

has_window() { [ -n "$(windows "$1" "$2")" ]; }

# wait_window PID TITLE [SECONDS]: prints the id of the window once it is viewable.
wait_window() {
    local pid=$1 title=$2 limit=${3:-10}
    poll "$limit" has_window "$pid" "$title" || fail "no window \"$title\" of process $pid"
    windows "$pid" "$title" | head -n 1
}

# wait_no_window PID TITLE [SECONDS]
wait_no_window() {
    poll "${3:-10}" eval '! has_window '"$1"' "'"$2"'"' || fail "window \"$2\" still shown"
}

# activate WID: gives the window the input focus (through the window manager) and
# waits until it has it.
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    poll 5 focused_is "$1" || fail "window $1 did not get the focus"
}
focused_is() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# click WID X Y: a left click at client coordinates (pixels) of the window.
click() {
    activate "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# type_text TEXT / key KEY...: into the window that has the focus.
# xdotool types characters outside the keyboard map (Japanese) by remapping a
# key for each, which races with the program reading the new map: such text
# goes in through the clipboard instead (paste_text), as a user pastes it.
type_text() { xdotool type --delay 10 -- "$1"; }
key() { xdotool key --delay 20 "$@"; }

# geometry WID: "X Y W H" of the client area, X and Y relative to the screen.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {print x, y, w, h}'
}

# frame_geometry WID: "X Y W H" of the window with the window manager's frame.
frame_geometry() {
    local x y w h l r t b
    read -r x y w h <<<"$(geometry "$1")"
    read -r l r t b <<<"$(frame_extents "$1")"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# settled_frame WID: frame_geometry once the window has stopped moving (the
# program moves a window whose title bar came out off the screen once the
# window manager has framed it, which takes longer on a busy machine): the same
# twice, a quarter of a second apart; fails after 5 seconds (times E2E_SCALE).
settled_frame() {
    local deadline=$(( $(now_ms) + 5000 * E2E_SCALE )) before now
    sleep 0.3
    now=$(frame_geometry "$1")
    while :; do
        before=$now
        sleep 0.25
        now=$(frame_geometry "$1")
        [ "$now" = "$before" ] && break
        (( $(now_ms) < deadline )) || fail "window $1 still moving: $before, then $now"
    done
    echo "$now"
}

# frame_extents WID: "LEFT RIGHT TOP BOTTOM" of _NET_FRAME_EXTENTS.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' | grep . ||
        echo "0 0 0 0"
}

# wm_state WID: the atoms of _NET_WM_STATE, one a line.
wm_state() { xprop -id "$1" _NET_WM_STATE | sed -n 's/.*= *//p' | tr ',' '\n' | tr -d ' '; }
is_above() { wm_state "$1" | grep -qx _NET_WM_STATE_ABOVE; }

# ---- the clipboard ---------------------------------------------------------------

clipboard() { xclip -o -selection clipboard 2>/dev/null; }

# set_clipboard TEXT: some other program's text on the clipboard, so that a
# later copy is seen to replace it. xclip stays to serve it until the X server
# ends, and then says it lost the connection: nothing to show.
set_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard 2>/dev/null
    poll 5 clipboard_is "$1" || fail "could not put \"$1\" on the clipboard"
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

# paste_text TEXT: pastes TEXT into the focused field (Ctrl+V). The program
# fetches the clipboard before it handles the next key.
paste_text() {
    set_clipboard "$1"
    key ctrl+v
}

# expect_clipboard TEXT
expect_clipboard() {
    poll 5 clipboard_is "$1" || fail "clipboard holds \"$(clipboard || true)\", expected \"$1\""
}

# ---- installing ------------------------------------------------------------------

# keep_install_manifest BUILD: an install rewrites the build folder's
# install_manifest.txt, which the user's uninstall reads; the user's own is put
# back (or the new one removed) when the script exits.
keep_install_manifest() {
    E2E_MANIFEST=$1/install_manifest.txt
    if [ -e "$E2E_MANIFEST" ]; then cp -p "$E2E_MANIFEST" "$E2E_TMP/manifest.saved"; fi
    at_exit restore_install_manifest
}
restore_install_manifest() {
    if [ -e "$E2E_TMP/manifest.saved" ]; then
        cp -p "$E2E_TMP/manifest.saved" "$E2E_MANIFEST"
    else
        rm -f "$E2E_MANIFEST"
    fi
}

# ---- key files -----------------------------------------------------------------

# make_keyfile PATH PASSWORD LEFT TOP X Y N [ITEM ID]...
make_keyfile() {
    keyfile_helper
    "$E2E_KEYFILE" write "$@" || fail "could not make the key file $1"
}
# read_keyfile PATH PASSWORD: the contents as e2e_keyfile prints them.
read_keyfile() { keyfile_helper; "$E2E_KEYFILE" read "$@"; }
keyfile_helper() { [ -n "$E2E_KEYFILE" ] || fail "lib.sh was given no e2e_keyfile"; }

# line N FILE: line N of a CR LF file, without its line end.
line() { sed -n "$1{s/\r\$//;p;q}" "$2"; }

expect_eq() { [ "$1" = "$2" ] || fail "$3: got \"$1\", expected \"$2\""; }

# ---- the program's windows ---------------------------------------------------------

# Client coordinates (pixels) of the controls, from their twips layout.
# Main window: below the menu bar, whose height is the client height less 200.
menu_height() { local g; read -r _ _ _ g <<<"$(geometry "$1")"; echo $((g - 200)); }
# main_click WID CONTROL (rowN: the list's row N, from 0, of those in view;
# rows are 12 pixels high)
main_click() {
    local mb x y
    mb=$(menu_height "$1")
    case $2 in
        add) x=260 y=20 ;;
        change) x=260 y=52 ;;
        delete) x=260 y=84 ;;
        up) x=236 y=116 ;;
        down) x=284 y=116 ;;
        copy) x=260 y=148 ;;
        exit) x=260 y=180 ;;
        label) x=108 y=176 ;;
        row[0-9]) x=60 y=$((32 + 12 * ${2#row})) ;;
        *) fail "no control $2" ;;
    esac
    click "$1" "$x" $((y + mb))
}

# other_window MAIN: a window of the last program started, titled Vandorel, other
# than MAIN (a message box over it).
other_window() { windows "$APP_PID" Vandorel | grep -vx "$1" | head -n 1; }
has_other() { [ -n "$(other_window "$1")" ]; }
# box_text BOX: the text of a message box, through the clipboard (Ctrl+C, as
# in any Windows message box), on one line.
copied_something() { [ "$(clipboard)" != - ]; }
box_text() {
    activate "$1"
    set_clipboard "-"
    key ctrl+c
    poll 5 copied_something || fail "the message box gave no text"
    clipboard | tr -d '\r\n'
}

# entry_click WID CONTROL: in the entry dialog (candidateN: the candidate
# list's row N, from 0).
entry_click() {
    local x y
    case $2 in
        register) x=132 y=92 ;;
        take) x=256 y=57 ;;
        generate) x=332 y=164 ;;
        cancel) x=428 y=164 ;;
        candidate[0-9]) x=348 y=$((24 + 12 * ${2#candidate})) ;;
        *) fail "no control $2" ;;
    esac
    click "$1" "$x" "$y"
}

# login PID PASSWORD: types the password into the login dialog and presses Enter.
login() {
    local wid
    wid=$(wait_window "$1" "Vandorel Login")
    activate "$wid"
    type_text "$2"
    key Return
}
