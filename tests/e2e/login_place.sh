#!/usr/bin/env bash
# The login window opens centred on the screen by its outer frame and stays
# where it appeared: it does not move once the window manager has framed it.
# At a first run and with a key file.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

# watch_login PID: from the moment the login window is viewable, its client
# area's place every 10 ms over 0.6 s (times E2E_SCALE), one line each; the
# window id on the first line.
watch_login() {
    local id='' until
    until=$(( $(now_ms) + 5000 * E2E_SCALE ))
    while [ -z "$id" ]; do
        id=$(windows "$1" "Vandorel Login" | head -n 1)
        (( $(now_ms) < until )) || fail "no login window"
        [ -n "$id" ] || sleep 0.01
    done
    echo "$id"
    until=$(( $(now_ms) + 600 * E2E_SCALE ))
    while (( $(now_ms) < until )); do
        geometry "$id" | cut -d' ' -f1-2
        sleep 0.01
    done
}

# expect_still_and_centred LOG: every place the same, and the frame's centre
# the screen's (1280 x 1024), to a pixel.
expect_still_and_centred() {
    local id places x y w h
    id=$(head -n 1 "$1")
    places=$(tail -n +2 "$1" | sort -u)
    [ "$(wc -l <<<"$places")" = 1 ] ||
        fail "the login window moved after it appeared: $(tail -n +2 "$1" | uniq | tr '\n' ' ')"
    read -r x y w h <<<"$(frame_geometry "$id")"
    local dx=$((2 * x + w - 1280)) dy=$((2 * y + h - 1024))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
        fail "login window frame $x $y $w $h is not centred"
}

for start in first-run key-file; do
    dir=$(new_folder "$start")
    if [ "$start" = key-file ]; then
        make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
    fi
    start_program "$dir"
    watch_login "$APP_PID" >"$dir/places.txt"
    expect_still_and_centred "$dir/places.txt"
    login=$(head -n 1 "$dir/places.txt")
    activate "$login"
    key Escape                                   # キャンセル: the program ends
    wait_exit "$APP_PID"
done
