#!/usr/bin/env bash
# What a user waits for with a long list, each beside its floor measured in the
# same X session (Xvfb + openbox), runs of the four list lengths interleaved,
# medians:
#   - Enter in the login dialog until the main window is on the screen, drawn
#     and answering, for 0, 1000, 10000 and 32767 entries; floor: 0 entries;
#   - a click on 終了 until the process has ended; floor: until the key file was
#     renamed into place (the save itself), in the same run;
#   - the peak memory (resident) of the whole run; floor: 0 entries.
#
#   bench/session/run.sh [RUNS] [BUILD_DIR]      defaults: 11 runs, build/
#   SIZES="0 32767" bench/session/run.sh         other list lengths (0 first)
#
# Every run starts a fresh copy of the key file, logs in, waits, and leaves
# through 終了, which writes the file again; session_watch takes the times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-11}
build=$(readlink -f "${2:-$here/../../build}")
program=$build/vandorel
watch=$build/bench/session/session_watch
make_list=$build/bench/session/make_list
for f in "$program" "$watch" "$make_list"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/lib.sh
source "$here/../../tests/e2e/lib.sh" "$program" ""
start_x

password=bench2024
read -ra sizes <<<"${SIZES:-0 1000 10000 32767}"   # the first is the floor
for n in "${sizes[@]}"; do
    dir=$(new_folder "list-$n")
    "$make_list" "$dir/List.master" "$password" "$n"
done

one_run() {   # one_run N: appends one line of figures to $E2E_TMP/N.txt
    local dir=$E2E_TMP/list-$1
    cp "$dir/List.master" "$dir/List.dat"
    "$watch" "$dir" "$password" 10000 >>"$E2E_TMP/$1.txt" || fail "session with $1 entries"
}

# One of each first, not counted: it fills the disk and font caches.
for n in "${sizes[@]}"; do one_run "$n"; done
for n in "${sizes[@]}"; do : >"$E2E_TMP/$n.txt"; done
for ((i = 0; i < runs; i++)); do
    # Each round in another order, so no length always follows the same one.
    for ((k = 0; k < ${#sizes[@]}; k++)); do one_run "${sizes[(i + k) % ${#sizes[@]}]}"; done
done

# median FILE COLUMN: of that column (1-based); COLUMN may be "a/b", a ratio per run.
median() {
    awk -v c="$2" '{ split(c, p, "/"); print (p[2] ? $(p[1]) / $(p[2]) : $(p[1])) }' "$1" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
ratio_line() {   # ratio_line LABEL VALUE UNIT FLOOR RATIO TARGET
    awk -v l="$1" -v v="$2" -v u="$3" -v f="$4" -v r="$5" -v t="$6" 'BEGIN {
        verdict = t == "" ? "" : (r <= t ? "<= " t " met" : "<= " t " NOT met")
        printf "%6.2f  %-14s %9.1f %-3s %9.1f %-3s  %s\n", r, verdict, v, u, f, u, l }'
}

printf 'runs each: %d, interleaved; medians\n\n' "$runs"
# Columns: start until the login window is viewable; Enter until the main window
# is viewable, then until it has drawn itself and answers; the click on 終了
# until the key file is renamed into place, then until the process has ended.
printf '%-8s %13s %13s %13s %13s %13s %10s\n' entries start-login enter-mapped enter-shown \
    exit-renamed exit-ended 'peak MiB'
for n in "${sizes[@]}"; do
    f=$E2E_TMP/$n.txt
    printf '%-8s %10.1f ms %10.1f ms %10.1f ms %10.1f ms %10.1f ms %10.1f\n' "$n" \
        "$(median "$f" 1)" "$(median "$f" 2)" "$(median "$f" 3)" "$(median "$f" 4)" \
        "$(median "$f" 5)" "$(awk "BEGIN {print $(median "$f" 6) / 1024}")"
done

printf '\n%6s  %-14s %13s %13s  %s\n' ratio target value floor figure
base=$E2E_TMP/${sizes[0]}.txt
for n in "${sizes[@]:1}"; do
    target=; [ "$n" = 32767 ] && target=2
    v=$(median "$E2E_TMP/$n.txt" 3) f=$(median "$base" 3)
    ratio_line "login → shown, $n entries (floor: ${sizes[0]})" "$v" ms "$f" "$(awk "BEGIN {print $v / $f}")" "$target"
done
for n in "${sizes[@]}"; do
    target=; [ "$n" = 32767 ] && target=1.3
    f=$E2E_TMP/$n.txt
    ratio_line "終了 → process ended, $n entries (floor: file renamed)" "$(median "$f" 5)" ms "$(median "$f" 4)" \
        "$(median "$f" 5/4)" "$target"
done
for n in "${sizes[@]:1}"; do
    target=; [ "$n" = 32767 ] && target=1.25
    v=$(median "$E2E_TMP/$n.txt" 6) f=$(median "$base" 6)
    ratio_line "peak memory, $n entries (floor: ${sizes[0]})" "$(awk "BEGIN {print $v / 1024}")" MiB \
        "$(awk "BEGIN {print $f / 1024}")" "$(awk "BEGIN {print $v / $f}")" "$target"
done
