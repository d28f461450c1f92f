#!/usr/bin/env bash
# Without a font that covers Japanese, a normal start says on the terminal which
# package brings one, and goes on to its login window; with one, it says nothing.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

# fonts.conf NAME DIR...: a font configuration that knows only the fonts in DIRs.
fonts_conf() {
    local conf=$E2E_TMP/$1.conf dir
    {
        echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
        for dir in "${@:2}"; do echo "<dir>$dir</dir>"; done
        echo "<cachedir>$E2E_TMP/font-cache</cachedir></fontconfig>"
    } >"$conf"
    echo "$conf"
}

warned() { grep -q 'fonts-vlgothic' "$APP_LOG"; }

# With the machine's fonts (fonts-vlgothic among them): no word of fonts.
dir=$(new_folder installed)
start_program "$dir"
wait_window "$APP_PID" "Vandorel Login" >/dev/null
! warned || fail "warned with a Japanese font installed: $(cat "$APP_LOG")"
kill "$APP_PID"
wait_exit "$APP_PID"

mkdir -p "$E2E_TMP/no-fonts"
for fonts in latin none; do
    case $fonts in
        latin) conf=$(fonts_conf latin /usr/share/fonts/truetype/dejavu \
                                 /usr/share/fonts/opentype/urw-base35) ;;
        none) conf=$(fonts_conf none "$E2E_TMP/no-fonts") ;;
    esac
    dir=$(new_folder "$fonts")
    start_program "$dir" env FONTCONFIG_FILE="$conf" ./vandorel
    poll 10 warned || fail "no warning with fonts \"$fonts\": $(cat "$APP_LOG")"
    expect_eq "$(grep -c . "$APP_LOG")" 1 "lines printed with fonts \"$fonts\""
    grep -qx 'vandorel: 日本語のフォントが見つからない.*fonts-vlgothic.*' "$APP_LOG" ||
        fail "not the warning line: $(cat "$APP_LOG")"
    wait_window "$APP_PID" "Vandorel Login" >/dev/null
    shot "$fonts"
    kill "$APP_PID"
    wait_exit "$APP_PID"
done
