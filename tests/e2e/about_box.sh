#!/usr/bin/env bash
# The about box opens centred on the screen (its outer frame), also after it
# was moved in an earlier opening; Esc leaves it open, Enter closes it, and the
# main window has the focus again.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)

# centred WID: the frame's centre is the screen's (1280 x 1024), to a pixel.
centred() {
    local x y w h
    read -r x y w h <<<"$(frame_geometry "$1")"
    local dx=$((2 * x + w - 1280)) dy=$((2 * y + h - 1024))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}
# The window manager reports the frame only once the box is mapped, so the box
# may settle a moment after it appears.
expect_centred() {
    poll 2 centred "$1" || fail "about box frame $(frame_geometry "$1") is not centred"
}
# at WID X Y: the frame's top left corner is at X, Y.
at() { [ "$(frame_geometry "$1" | cut -d" " -f1-2)" = "$2 $3" ]; }

for opening in first second; do
    activate "$main"
    key alt+e v                                  # その他(&E) バージョン情報(&V)
    about=$(wait_window "$APP_PID" "Vandorel のバージョン情報")
    expect_centred "$about"
    [ "$opening" = first ] && shot about
    activate "$about"
    key Escape
    # Esc does nothing: the box is still there a moment later.
    ! poll 0.5 eval '! has_window '"$APP_PID"' "Vandorel のバージョン情報"' ||
        fail "Esc closed the about box"
    xdotool windowmove "$about" 40 30            # moved away before closing
    poll 5 at "$about" 40 30 ||
        fail "the about box did not move"
    key Return
    wait_no_window "$APP_PID" "Vandorel のバージョン情報"
    poll 5 focused_is "$main" || fail "the main window did not get the focus back"
done
