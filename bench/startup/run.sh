#!/usr/bin/env bash
# Start-up time: from process start to the login window drawn on the screen
# (its first paint), for the program against a bare Qt dialog with one
# Japanese label, side by side in one X session (Xvfb + openbox), runs
# interleaved; the ratio per pair, its median and its spread (lowest –
# highest). The time until the window is mapped is shown beside it.
#
#   bench/startup/run.sh [RUNS] [BUILD_DIR]      defaults: 20 runs, build/
#
# The times are taken by window_watch: it spawns the program and listens for X
# events (window created, reparented into the window manager's frame, mapped,
# drawn: DAMAGE), so the moment the window becomes viewable and the moment it
# has drawn itself are seen without polling and at the cost of a few round
# trips to the server. The program runs from a folder of its own without a key
# file, so every run stops at the login window; it is then ended. The X
# session (Xvfb + openbox) and the program's folder come from the end-to-end
# tests' tests/e2e/lib.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-20}
build=$(readlink -f "${2:-$here/../../build}")
program=$build/vandorel
bare=$build/bench/startup/bare_dialog
watch=$build/bench/startup/window_watch
for f in "$program" "$bare" "$watch"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/lib.sh
source "$here/../../tests/e2e/lib.sh" "$program" ""
start_x
app=$(new_folder app)

measure() {   # measure TITLE PROGRAM: prints "MAPPED DRAWN", milliseconds
    (cd "$app" && "$watch" "$1" 10000 "$2") || fail "no window \"$1\" of $2"
}
program_run() { measure "Vandorel Login" "$app/vandorel"; }
bare_run() { measure "Bare Dialog" "$bare"; }

# One of each first, not counted: it fills the disk and font caches.
program_run >/dev/null
bare_run >/dev/null

: >"$E2E_TMP/program.txt" && : >"$E2E_TMP/bare.txt"
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        program_run >>"$E2E_TMP/program.txt"
        bare_run >>"$E2E_TMP/bare.txt"
    else
        bare_run >>"$E2E_TMP/bare.txt"
        program_run >>"$E2E_TMP/program.txt"
    fi
done

# summary: "median lowest highest" of the numbers on standard input.
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}
column() { awk -v c="$2" '{ print $c }' "$1"; }
# line LABEL COLUMN TARGET: the program's and the bare dialog's medians, and
# the ratio per pair (each run beside the other of its pair: the machine's
# speed drifts less within a pair than across the whole series).
line() {
    local p b r
    p=$(column "$E2E_TMP/program.txt" "$2" | summary)
    b=$(column "$E2E_TMP/bare.txt" "$2" | summary)
    r=$(paste -d' ' "$E2E_TMP/program.txt" "$E2E_TMP/bare.txt" |
        awk -v c="$2" -v n="$(head -n 1 "$E2E_TMP/program.txt" | wc -w)" '{ print $c / $(n + c) }' |
        summary)
    awk -v l="$1" -v p="$p" -v b="$b" -v r="$r" -v t="$3" 'BEGIN {
        split(p, pp, " "); split(b, bb, " "); split(r, rr, " ")
        verdict = t == "" ? "" : (rr[1] <= t ? "(target <= " t ": met)" : "(target <= " t ": NOT met)")
        printf "%-8s program %6.1f ms (%.1f – %.1f), bare %6.1f ms (%.1f – %.1f); ratio per pair %.2f (%.2f – %.2f) %s\n",
            l, pp[1], pp[2], pp[3], bb[1], bb[2], bb[3], rr[1], rr[2], rr[3], verdict }'
}
printf 'runs each: %d (interleaved); medians (lowest – highest)\n' "$runs"
line drawn 2 1.05
line mapped 1 ""
