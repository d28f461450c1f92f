#!/usr/bin/env bash
# Where the end of a saving exit goes, session by session, as the kernel saw
# it: whether the program's last thread tore down its address space on the way
# to the process counting as gone, or something else still held it then and the
# teardown came later, off the way.
#
#   sudo bench/session/end_trace.sh [ROUNDS] [BUILD_DIR]   defaults: 8 rounds, build/
#
# Needs root and the kernel's trace events (/sys/kernel/tracing). Each round
# runs one session of 32767 entries without Copy and one with Copy (as
# session/run.sh does), each with the events traced, and prints for each:
#
#   kind  click→ended  teardown  last-growth
#
# and then the median of click→ended for each kind and teardown.
#
# teardown: "on-way" when one of the program's own threads ran exit_mmap before
# the process was gone, "later" when none did. last-growth: how long before the
# last thread ended the program last started a thread that grew the kernel's
# private futex hash for the process (it grows with the number of threads, at
# 5 and at 9 on a machine of 9 or more CPUs): dropping the old hash holds the
# address space through two RCU grace periods, so an end within that time
# leaves the teardown to a kernel worker.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-8}
build=$(readlink -f "${2:-$here/../../build}")
bin=$build/bench/session
tracing=/sys/kernel/tracing
for f in "$build/vandorel" "$bin/session_watch" "$bin/make_list"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 1; }
done
[ -w "$tracing/trace" ] || { echo "needs root and $tracing" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/lib.sh
source "$here/../../tests/e2e/lib.sh" "$build/vandorel" ""
start_x

password=bench2024
events=(sched/sched_process_fork sched/sched_process_exit mmap/exit_mmap)
set_events() { local e; for e in "${events[@]}"; do echo "$1" >"$tracing/events/$e/enable"; done; }
end_tracing() { echo 0 >"$tracing/tracing_on"; set_events 0; }
at_exit end_tracing
echo 0 >"$tracing/tracing_on"
echo mono >"$tracing/trace_clock"
set_events 1
for kind in plain copy; do
    dir=$(new_folder "$kind")
    "$bin/make_list" "$dir/List.dat" "$password" 32767
done
cpus=$(nproc)

# session KIND: one traced session; prints its line.
session() {
    local dir=$E2E_TMP/$1 line step=()
    [ "$1" = copy ] && step=(copy)
    # As in session/run.sh: the key file written more than 2 seconds before.
    while (($(date +%s) - $(stat -c %Z "$dir/List.dat") < 3)); do sleep 0.1; done
    echo >"$tracing/trace"
    echo 1 >"$tracing/tracing_on"
    line=$("$bin/session_watch" session "$dir" "$password" 10000 "${step[@]}")
    echo 0 >"$tracing/tracing_on"
    awk -v kind="$1" -v ended="$(cut -d' ' -f8 <<<"$line")" -v cpus="$cpus" '
        function when() { return substr($0, match($0, /[0-9]+\.[0-9]+: /), RLENGTH - 2) + 0 }
        function field(name) { match($0, name "=[^ ]+"); return substr($0, RSTART + length(name) + 1, RLENGTH - length(name) - 1) }
        function buckets(n,   b) { if (n > cpus) n = cpus; b = 1; while (b < 4 * n) b *= 2; return b < 16 ? 16 : b }
        / sched_process_fork: / {
            if (!program && field("comm") == "session_watch") { program = field("child_pid"); live[program] = 1; threads = 1; size = 16; next }
            if (field("pid") in live) {
                if (buckets(threads) > size) { size = buckets(threads); growth = when() }
                live[field("child_pid")] = 1; threads++
            }
            next
        }
        / sched_process_exit: / && program {
            if (field("pid") in live) { if (field("group_dead") == "true") last = when(); delete live[field("pid")]; threads--; ever[field("pid")] = 1 }
            next
        }
        / exit_mmap: / {
            match($0, /-[0-9]+ +\[/); pid = substr($0, RSTART + 1, RLENGTH - 1) + 0
            if (pid in ever && !(pid in live)) onway = 1
        }
        END {
            printf "%-6s %6.1f ms  %-6s  %s\n", kind, ended, onway ? "on-way" : "later",
                growth ? sprintf("%.1f ms before", (last - growth) * 1000) : "-"
        }' "$tracing/trace"
}

printf '%-6s %9s  %-8s %s\n' kind ended teardown last-growth
for ((i = 0; i < rounds; i++)); do
    session plain
    session copy
done | tee "$E2E_TMP/sessions.txt"

# The median of click→ended for each kind and teardown.
printf '\n%-6s %-8s %8s %9s\n' kind teardown sessions ended
sort -k1,1 -k4,4 -k2,2g "$E2E_TMP/sessions.txt" | awk '
    function flush() { if (n) printf "%-6s %-8s %8d %6.1f ms\n", k1, k2, n, n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
    $1 != k1 || $4 != k2 { flush(); k1 = $1; k2 = $4; n = 0 }
    { v[++n] = $2 }
    END { flush() }'
