#!/usr/bin/env bash
# Start-up time: from process start to the login window on the screen, for the
# program against a bare Qt dialog with one Japanese label, side by side in one
# X session (Xvfb + openbox), runs interleaved, medians and their ratio.
#
#   bench/startup/run.sh [RUNS] [BUILD_DIR]      defaults: 20 runs, build/
#
# The time is taken by map_watch: it spawns the program and listens for X events
# (window created, reparented into the window manager's frame, mapped), so the
# moment the window becomes viewable is seen without polling and at the cost of a
# few round trips to the server. The program runs from a folder of its own
# without a key file, so every run stops at the login window; it is then ended.
# The X session (Xvfb + openbox) and the program's folder come from the
# end-to-end tests' tests/e2e/lib.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-20}
build=$(readlink -f "${2:-$here/../../build}")
program=$build/vandorel
bare=$build/bench/startup/bare_dialog
watch=$build/bench/startup/map_watch
for f in "$program" "$bare" "$watch"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/lib.sh
source "$here/../../tests/e2e/lib.sh" "$program" ""
start_x
app=$(new_folder app)

measure() {   # measure TITLE PROGRAM: prints milliseconds
    (cd "$app" && "$watch" "$1" 10000 "$2") || fail "no window \"$1\" of $2"
}
program_run() { measure "Vandorel Login" "$app/vandorel"; }
bare_run() { measure "Bare Dialog" "$bare"; }

# One of each first, not counted: it fills the disk and font caches.
program_run >/dev/null
bare_run >/dev/null

prog_times=() bare_times=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        prog_times+=("$(program_run)")
        bare_times+=("$(bare_run)")
    else
        bare_times+=("$(bare_run)")
        prog_times+=("$(program_run)")
    fi
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
range() { printf '%s\n' "$@" | sort -g | awk 'NR==1{lo=$1} {hi=$1} END {print lo " – " hi}'; }

pm=$(median "${prog_times[@]}")
bm=$(median "${bare_times[@]}")
printf 'runs each:              %d (interleaved)\n' "$runs"
printf 'program, login window:  median %6.1f ms  (%s ms)\n' "$pm" "$(range "${prog_times[@]}")"
printf 'bare Qt dialog:         median %6.1f ms  (%s ms)\n' "$bm" "$(range "${bare_times[@]}")"
# Each run beside the other of its pair (the machine's speed drifts less within
# a pair than across the whole series): the median of those ratios is the figure.
pairs=$(for ((i = 0; i < runs; i++)); do
    awk -v p="${prog_times[i]}" -v b="${bare_times[i]}" 'BEGIN {print p / b}'
done)
# shellcheck disable=SC2086  # one ratio a word
rm=$(median $pairs)
awk -v r="$rm" -v p="$pm" -v b="$bm" 'BEGIN {
    printf "ratio of the medians:   %.2f\n", p / b
    printf "median ratio per pair:  %.2f  (target <= 1.05: %s)\n", r, (r <= 1.05 ? "met" : "NOT met") }'
