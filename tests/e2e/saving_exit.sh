#!/usr/bin/env bash
# 終了 with a long list ends the program at once after the save: every entry is
# in the file, the exit status is 0, the claim to be the running copy is given
# up (no lock left behind), and the next start shows its login window. So it
# does with the program's ID on the clipboard and no clipboard keeper running;
# with a keeper running (the owner of CLIPBOARD_MANAGER) it ends the long way,
# just as cleanly, and the ID can still be pasted after the end.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x
keeper=$(dirname "$E2E_KEYFILE")/clipboard_keeper
[ -x "$keeper" ] || fail "no $keeper: build the tests first"
keeper_pid=
end_keeper() { [ -z "$keeper_pid" ] || kill "$keeper_pid" 2>/dev/null || true; }
at_exit end_keeper

dir=$(new_folder app)
entries=()
for ((i = 0; i < 1000; i++)); do entries+=("項目 その$i" "id-$i~x"); done
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "${entries[@]}"
read_keyfile "$dir/List.dat" secret | grep '^entry' >"$E2E_TMP/before.txt"
[ "$(wc -l <"$E2E_TMP/before.txt")" = 1000 ] || fail "the key file was not made"

locks() { find "$XDG_RUNTIME_DIR" "$dir" -name '*lock*' 2>/dev/null; }

for clipboard in other ours kept; do
    if [ "$clipboard" = kept ]; then keeper_pid=$("$keeper") || fail "no clipboard keeper"; fi
    start_program "$dir"
    login "$APP_PID" secret
    main=$(wait_window "$APP_PID" Vandorel)
    if [ "$clipboard" != other ]; then
        main_click "$main" row0
        main_click "$main" copy
        expect_clipboard "id-0~x"
    fi
    main_click "$main" exit
    wait_exit "$APP_PID" 10
    expect_eq "$EXIT_CODE" 0 "exit status ($clipboard clipboard)"
    expect_eq "$(locks)" "" "lock left behind ($clipboard clipboard)"
    read_keyfile "$dir/List.dat" secret | grep '^entry' | cmp -s - "$E2E_TMP/before.txt" ||
        fail "the saved list differs from the one read ($clipboard clipboard)"
    if [ "$clipboard" = kept ]; then
        expect_clipboard "id-0~x"
        end_keeper
        keeper_pid=
    fi
done

# The next start is not taken for a copy still running.
start_program "$dir"
wait_window "$APP_PID" "Vandorel Login" >/dev/null
