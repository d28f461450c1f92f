#!/usr/bin/env bash
# On a Wayland desktop with XWayland the program shows its windows on X, where
# they can be put at their saved place and kept above the others; natively on
# Wayland only without X, or when the user chose it (QT_QPA_PLATFORM).
#
# The desktop is weston (on its X11 backend, inside the test's own X server, so
# that it has a seat) with XWayland. Which way a window went shows on each side:
# an X window of the process on XWayland's display, or the program titling a
# Wayland surface (libwayland's protocol log).
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

mkdir -m 700 "$E2E_TMP/wayland-runtime"
weston_log=$E2E_TMP/weston.log
XDG_RUNTIME_DIR=$E2E_TMP/wayland-runtime weston --backend=x11-backend.so --width=1024 \
    --height=768 --socket=vandorel-e2e --xwayland --idle-time=0 --log="$weston_log" \
    >"$E2E_TMP/weston.out" 2>&1 &
APP_PIDS+=("$!")   # ended with the programs, while its X server still runs
poll 20 grep -q 'xserver listening on display' "$weston_log" ||
    fail "weston started no XWayland: $(cat "$weston_log" "$E2E_TMP/weston.out")"
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$weston_log")

# start CASE VAR=VALUE...: the program in a folder of its own on the desktop
# (a Wayland session, as its session type says), without the X server of the
# test and with no platform chosen unless given.
start() {
    local dir
    dir=$(new_folder "$1"); shift
    start_program "$dir" env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_CURRENT_DESKTOP \
        -u XDG_SESSION_DESKTOP WAYLAND_DEBUG=client XDG_SESSION_TYPE=wayland \
        XDG_RUNTIME_DIR="$E2E_TMP/wayland-runtime" WAYLAND_DISPLAY=vandorel-e2e "$@" ./vandorel
}
titled_on_wayland() { grep -q 'set_title("Vandorel Login")' "$APP_LOG"; }
stop() { kill "$APP_PID"; wait_exit "$APP_PID"; }

# Both displays there: the login window is an X window on XWayland.
start xwayland DISPLAY="$xwayland"
DISPLAY=$xwayland wait_window "$APP_PID" "Vandorel Login" 20 >/dev/null
! titled_on_wayland || fail "went native on Wayland beside XWayland"
shot xwayland
stop

# No X: natively on Wayland.
start native
poll 20 titled_on_wayland || fail "no Wayland window without X: $(tail -n 5 "$APP_LOG")"
running "$APP_PID" || fail "the program ended on Wayland"
stop

# Wayland chosen: natively, though X is there.
start chosen DISPLAY="$xwayland" QT_QPA_PLATFORM=wayland
poll 20 titled_on_wayland || fail "the chosen platform was not used: $(tail -n 5 "$APP_LOG")"
[ -z "$(DISPLAY=$xwayland windows "$APP_PID" "Vandorel Login")" ] ||
    fail "an X window although Wayland was chosen"
stop
