#!/usr/bin/env bash
# "保存しないで終了(&Y)" and the title-bar close box end the program without
# writing: the key file stays byte for byte as it was, whatever the run changed
# (an entry deleted, the always-on-top option turned on, the password changed).
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 \
    "メール" "user@example.org" "銀行" "9876-5432"
cp "$dir/List.dat" "$dir/before.dat"

# leave_by NAME: how the run ends.
for leave in menu close-box; do
    start_program "$dir"
    login "$APP_PID" secret
    main=$(wait_window "$APP_PID" Vandorel)
    main_click "$main" row0
    main_click "$main" delete
    activate "$main"
    key alt+o t                                 # 常時前面表示(&T) on
    poll 5 is_above "$main" || fail "always on top did not turn on"
    key alt+o p                                 # パスワード変更(&P)
    change=$(wait_window "$APP_PID" "Vandorel Change Login Password")
    activate "$change"
    type_text "other"
    key Return
    wait_no_window "$APP_PID" "Vandorel Change Login Password"
    activate "$main"
    case $leave in
        menu) key alt+f y ;;                    # ファイル(&F) 保存しないで終了(&Y)
        close-box) key alt+F4 ;;                # the window manager's close
    esac
    wait_exit "$APP_PID"
    expect_eq "$EXIT_CODE" 0 "exit status ($leave)"
    cmp "$dir/before.dat" "$dir/List.dat" || fail "leaving by $leave changed the key file"
done

# The old password still opens it.
start_program "$dir"
login "$APP_PID" secret
wait_window "$APP_PID" Vandorel >/dev/null
