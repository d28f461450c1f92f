#!/usr/bin/env bash
# What a user waits for in a session with a long list, each figure beside its
# floor measured in the same X session (Xvfb + openbox), as a ratio per round,
# rounds interleaved; the median of the ratios and their spread (lowest –
# highest) over the rounds:
#
#   - start until the login window has drawn itself; floor: a bare Qt dialog
#     with one Japanese label, drawn;
#   - Enter in the login dialog until the main window has drawn itself with its
#     rows, for 0, 1000, 10000 and 32767 entries; floor: 0 entries;
#   - a click on 終了 until the key file is renamed into place; floor: the
#     program's writer in a process of its own on the same list, + 1.5 ms;
#   - 終了 until the main window has left the screen; floor: 終了 until renamed;
#   - 終了 until the process has ended; floor: 終了 until renamed, + 1.25 × a
#     bare Qt dialog's end (a click that _exits) until its process is gone;
#   - Copy, then 終了 until the process has ended, with no clipboard keeper
#     running; floor: 終了 without Copy. The same with a keeper running (it
#     owns CLIPBOARD_MANAGER), and whether the ID was still on the clipboard
#     after the end;
#   - the peak memory (resident) of the whole run; floor: 0 entries.
#
#   bench/session/run.sh [ROUNDS] [BUILD_DIR]      defaults: 11 rounds, build/
#   SIZES="0 32767" bench/session/run.sh           other list lengths (0 first,
#                                                  the longest last)
#
# Every session logs in, waits, and leaves through 終了, which writes the key
# file again; session_watch takes the times. The next session of that length
# reads the file the last one wrote, as a user's next start does: written
# seconds before (a session waits when the round was quicker), so the program
# can tell from the file's facts alone whether it changed since. Copy with and without a keeper
# have folders of their own (lists of the longest length), for the same
# reason.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-11}
build=$(readlink -f "${2:-$here/../../build}")
program=$build/vandorel
bin=$build/bench/session
bare=$build/bench/startup/bare_dialog
keeper=$build/tests/e2e/clipboard_keeper
for f in "$program" "$bin/session_watch" "$bin/make_list" "$bin/write_floor" "$keeper" "$bare"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/lib.sh
source "$here/../../tests/e2e/lib.sh" "$program" ""
start_x

password=bench2024
read -ra sizes <<<"${SIZES:-0 1000 10000 32767}"   # the first is the floor, the last the target
longest=${sizes[-1]}
for n in "${sizes[@]}" copy keeper; do
    dir=$(new_folder "list-$n")
    "$bin/make_list" "$dir/List.dat" "$password" "${n//[a-z]*/$longest}"
    mkdir -p "$E2E_TMP/floor-$n"
    cp "$dir/List.dat" "$E2E_TMP/floor-$n/List.dat"
done
# No clipboard keeper unless one of our own runs.
keeper_pid=
end_keeper() { [ -z "$keeper_pid" ] || kill "$keeper_pid" 2>/dev/null || true; }
at_exit end_keeper

session() {   # session FOLDER [copy] >>FILE: in $E2E_TMP/list-FOLDER
    local dir=$E2E_TMP/list-$1
    # As at a user's next start: the file written more than 2 seconds before
    # (whole seconds here, so 3).
    while (($(date +%s) - $(stat -c %Z "$dir/List.dat") < 3)); do sleep 0.1; done
    "$bin/session_watch" session "$dir" "$password" 10000 ${2:+"$2"} ||
        fail "session in list-$1 ${2:-}"
}
# One job of a round: appends one line of figures to $E2E_TMP/JOB.txt.
job() {
    local out=$E2E_TMP/$1.txt
    case $1 in
        s-*) session "${1#s-}" >>"$out" ;;
        w-*)
            "$bin/write_floor" "$E2E_TMP/floor-${1#w-}/List.dat" "$password" >>"$out" ||
                fail "write floor, ${1#w-} entries"
            ;;
        bare) "$bin/session_watch" bare "$bare" 10000 >>"$out" || fail "bare dialog" ;;
        copy) session copy copy >>"$out" ;;
        keeper)
            keeper_pid=$("$keeper") || fail "no clipboard keeper"
            session keeper copy >>"$out"
            kill "$keeper_pid"
            keeper_pid=
            ;;
    esac
}
jobs=()
for n in "${sizes[@]}"; do jobs+=("s-$n" "w-$n"); done
jobs+=(bare copy keeper)

# One of each first, not counted: it fills the disk and font caches.
for j in "${jobs[@]}"; do job "$j" >/dev/null; done
for j in "${jobs[@]}"; do : >"$E2E_TMP/$j.txt"; done
for ((i = 0; i < rounds; i++)); do
    # Each round in another order, so no job always follows the same one.
    for ((k = 0; k < ${#jobs[@]}; k++)); do job "${jobs[(i + k) % ${#jobs[@]}]}"; done
done

# per_round EXPRESSION JOB...: EXPRESSION (awk) for each round, over the jobs'
# lines of that round side by side; cJ.K stands for column K (1-based) of job J
# (0-based).
per_round() {
    local expr=$1 width=0 files=() j
    shift
    for j in "$@"; do files+=("$E2E_TMP/$j.txt"); done
    # Columns of each file, for the numbering.
    local offsets=() total=0
    for j in "${files[@]}"; do
        offsets+=("$total")
        total=$((total + $(head -n 1 "$j" | wc -w)))
    done
    for ((width = 0; width < ${#offsets[@]}; width++)); do
        expr=$(sed -E "s/c$width\\.([0-9]+)/\$(${offsets[width]} + \\1)/g" <<<"$expr")
    done
    paste -d' ' "${files[@]}" | awk "{ print $expr }"
}
# summary: median, lowest and highest of the numbers on standard input.
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
median_of() { summary | cut -d' ' -f1; }

printf 'rounds: %d, interleaved; medians, and lowest – highest over the rounds\n\n' "$rounds"
printf '%-8s %11s %11s %11s %11s %11s %11s %11s %11s %9s\n' entries login-drawn enter-mapped \
    enter-drawn enter-answers exit-gone exit-renamed exit-ended write-floor 'peak MiB'
for n in "${sizes[@]}"; do
    f=s-$n
    printf '%-8s' "$n"
    for c in 2 3 4 5 6 7 8; do
        printf ' %8.1f ms' "$(per_round "c0.$c" "$f" | median_of)"
    done
    printf ' %8.1f ms' "$(per_round 'c0.1' "w-$n" | median_of)"
    printf ' %9.1f\n' "$(per_round 'c0.9 / 1024' "$f" | median_of)"
done
printf '%-8s %8.1f ms %47s %35.1f ms\n' bare "$(per_round 'c0.2' bare | median_of)" '' \
    "$(per_round 'c0.3' bare | median_of)"
for j in copy keeper; do
    printf '%-8s %8.1f ms %59s %11.1f ms %11s %9.1f\n' "$j" "$(per_round 'c0.2' "$j" | median_of)" '' \
        "$(per_round 'c0.8' "$j" | median_of)" '' "$(per_round 'c0.9 / 1024' "$j" | median_of)"
done

# figure LABEL UNIT TARGET VALUE-EXPR FLOOR-EXPR JOB...: one line, the ratio of
# value to floor per round, summarised.
figure() {
    local label=$1 unit=$2 target=$3 value=$4 floor=$5
    shift 5
    read -r r lo hi <<<"$(per_round "($value) / ($floor)" "$@" | summary)"
    local v f
    v=$(per_round "$value" "$@" | median_of)
    f=$(per_round "$floor" "$@" | median_of)
    awk -v l="$label" -v u="$unit" -v t="$target" -v r="$r" -v lo="$lo" -v hi="$hi" \
        -v v="$v" -v f="$f" 'BEGIN {
        verdict = t == "" ? "" : (r <= t ? "<= " t " met" : "<= " t " NOT met")
        printf "%5.2f (%4.2f – %4.2f)  %-15s %8.1f %-3s %8.1f %-3s  %s\n", r, lo, hi, verdict, v, u, f, u, l }'
}

printf '\n%-20s  %-15s %12s %12s  %s\n' 'ratio (spread)' target value floor figure
figure "start → login window drawn (floor: bare dialog drawn)" ms 1.05 'c0.2' 'c1.2' \
    "s-${sizes[0]}" bare
for n in "${sizes[@]:1}"; do
    t=; [ "$n" = "$longest" ] && t=1.3
    figure "Enter → main window drawn, $n entries (floor: ${sizes[0]})" ms "$t" 'c0.4' 'c1.4' \
        "s-$n" "s-${sizes[0]}"
done
figure "終了 → renamed, $longest entries (floor: in-process write + 1.5 ms)" ms 1 'c0.7' \
    'c1.1 + 1.5' "s-$longest" "w-$longest"
# The window leaves first thing once the click has reached the program: from
# then on, what is left is the save itself, beside the same floor.
figure "window gone → renamed, $longest entries (floor: in-process write + 1.5 ms)" ms "" \
    'c0.7 - c0.6' 'c1.1 + 1.5' "s-$longest" "w-$longest"
figure "終了 → window gone, $longest entries (floor: 終了 → renamed)" ms 1.05 'c0.6' 'c0.7' \
    "s-$longest"
figure "終了 → process gone, $longest entries (floor: → renamed + 1.25 × bare end)" ms 1 \
    'c0.8' 'c0.7 + 1.25 * c1.3' "s-$longest" bare
figure "Copy, 終了 → process gone, no keeper (floor: without Copy)" ms 1.1 'c0.8' 'c1.8' \
    copy "s-$longest"
figure "Copy, 終了 → process gone, keeper running (floor: without Copy)" ms "" 'c0.8' 'c1.8' \
    keeper "s-$longest"
figure "peak memory, $longest entries (floor: ${sizes[0]})" MiB 1.2 'c0.9 / 1024' 'c1.9 / 1024' \
    "s-$longest" "s-${sizes[0]}"
printf '\nthe ID on the clipboard after the end: no keeper %d of %d rounds, keeper running %d of %d\n' \
    "$(per_round 'c0.10' copy | awk '{ s += $1 } END { print s + 0 }')" "$rounds" \
    "$(per_round 'c0.10' keeper | awk '{ s += $1 } END { print s + 0 }')" "$rounds"
