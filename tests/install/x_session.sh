# Helpers for driving the real program on a private X server with a window
# manager. Source it from bash; a helper that fails returns non-zero (run under set -e).
#   x_start <work folder>       start Xvfb (a free display) and openbox; exports DISPLAY
#   x_stop                      end both
#   x_wait_window <title regex> [seconds]   print the id of the visible window with that title
#   x_wait_gone <window id> [seconds]       wait until the window is gone
#   x_type <window id> <text>   type text into the focused control of the window
#   x_paste <window id> <text>  paste text there (Japanese: typing it drops characters)
#   x_key <window id> <key>...  press keys (xdotool names: Return, Tab, alt+f)
#   x_click <window id> <x> <y> click at a client position of the window
#   x_menu_height <window id>   the main window's menu bar height (client height less 200)
#   x_capture <window id> <png> capture one window with its title bar

x_pids=()

x_start() {
  local work=$1 display_file=$1/display
  # The X platform, UTF-8 for typing Japanese, no input method in the way.
  # The private session has no D-Bus session bus: say so, rather than have
  # libdbus look for one (that attempt leaks a buffer, which fails the
  # sanitizer build).
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled:
  unset QT_IM_MODULE XMODIFIERS GTK_IM_MODULE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" \
    >"$work/xvfb.log" 2>&1 &
  x_pids+=($!)
  local tries=0
  while [ ! -s "$display_file" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  x_pids+=($!)
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || { echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2; return 1; }
    sleep 0.1
  done
}

x_stop() {
  local i
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_pids[i]}" 2>/dev/null || true
    wait "${x_pids[i]}" 2>/dev/null || true
  done
  x_pids=()
}

x_wait_window() {
  local title=$1 seconds=${2:-20} id
  id=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n1) || true
  [ -n "$id" ] || { echo "no window titled /$title/ within ${seconds}s" >&2; return 1; }
  # Let the window manager finish mapping and focusing it.
  timeout 5 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  echo "$id"
}

x_wait_gone() {
  local id=$1 seconds=${2:-20} tries=0
  while xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; do
    tries=$((tries + 1))
    [ $tries -le $((seconds * 10)) ] || { echo "window $id still open after ${seconds}s" >&2; return 1; }
    sleep 0.1
  done
}

x_type() {
  # Sent to the focused window: Qt ignores synthetic events sent to a window.
  xdotool windowactivate --sync "$1" type --delay 20 -- "$2"
}

x_paste() {
  printf '%s' "$2" | xclip -selection clipboard -i 2>/dev/null
  local tries=0
  until [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$2" ]; do
    tries=$((tries + 1))
    [ $tries -le 50 ] || { echo "could not put text on the clipboard" >&2; return 1; }
    sleep 0.1
  done
  xdotool windowactivate --sync "$1" key ctrl+v
}

x_key() {
  local id=$1; shift
  xdotool windowactivate --sync "$id" key --delay 50 "$@"
}

x_click() {
  xdotool windowactivate --sync "$1" mousemove --window "$1" "$2" "$3" sleep 0.1 click 1
}

x_menu_height() {
  local height
  height=$(xwininfo -id "$1" | sed -n 's/^ *Height: *//p')
  echo $((height - 200))
}

x_capture() {
  # With the window manager's frame, so the title shows.
  import -frame -window "$1" "$2"
}
