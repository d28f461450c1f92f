#!/usr/bin/env bash
# What a screen reader reads of the four windows (login, main window, about
# box, entry dialog): the accessibility tree over at-spi (a session bus of its
# own, accessibility switched on as a screen reader does), read with pyatspi.
# Every control has its role, a spoken name and, where it has one, its value
# (a number, a field's text, a check box's state), in the order of the windows'
# layout; the generator's four check boxes are in their group.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
start_x

# lib.sh keeps the program off every session bus; this test gives it one.
DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 \
    3>"$E2E_TMP/dbus.pid")
export DBUS_SESSION_BUS_ADDRESS
stop_bus() { kill "$(cat "$E2E_TMP/dbus.pid")" 2>/dev/null || true; }
at_exit stop_bus
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fail "could not switch accessibility on"

# expect_tree WINDOW-NAME: the window's tree is the one on standard input.
expect_tree() {
    local got expected
    # The Debian interpreter, where python3-pyatspi is installed.
    got=$(/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" "$1") || fail "$got"
    expected=$(cat)
    [ "$got" = "$expected" ] ||
        fail "the tree of \"$1\" differs (< read, > expected):"$'\n'"$(diff <(echo "$got") <(echo "$expected"))"
}

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"
start_program "$dir"
wait_window "$APP_PID" "Vandorel Login" >/dev/null
expect_tree "Vandorel Login" <<'TREE'
dialog "Vandorel Login"
  label "ようこそ！ Vandorelへ。 既に登録済のKey Fileがあります。"
  label "パスワードを入力して下さい。"
  password text "パスワードを入力して下さい。" =""
  push button "OK"
  push button "Cancel"
TREE
# A typed password never reaches the accessibility bus.
login=$(wait_window "$APP_PID" "Vandorel Login")
activate "$login"
type_text secret
sleep 0.3
field=$(/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" "Vandorel Login" | grep 'password text')
expect_eq "$field" '  password text "パスワードを入力して下さい。" =""' "the password field, typed into"
key Return
main=$(wait_window "$APP_PID" Vandorel)
settled_frame "$main" >/dev/null
main_click "$main" row0

expect_tree Vandorel <<'TREE'
frame "Vandorel"
  menu bar ""
    menu item "ファイル(F)"
      popup menu ""
        menu item "終了(X)"
        menu item "保存しないで終了(Y)"
    menu item "オプション(O)"
      popup menu ""
        menu item "常時前面表示(T)"
        menu item "パスワード変更(P)"
    menu item "その他(E)"
      popup menu ""
        menu item "バージョン情報(V)"
  filler ""
    panel " 項目 "
      list "項目の一覧"
        list item "メール"
    panel " I Ｄ "
      label "user@example.org"
    push button "追加"
    push button "変更"
    push button "削除"
    push button "Up"
    push button "Down"
    push button "Copy"
    push button "終了"
    separator ""
    separator ""
TREE

activate "$main"
key alt+e v                                       # その他(&E) バージョン情報(&V)
about=$(wait_window "$APP_PID" "Vandorel のバージョン情報")
expect_tree "Vandorel のバージョン情報" <<TREE
dialog "Vandorel のバージョン情報"
  image "Vandorel のアイコン"
  label "Vandorel"
  label "Version $("$E2E_EXE" --version | sed 's/^Vandorel //')"
  label "© 2026 Vandorel 開発チーム"
  push button "OK"
TREE
activate "$about"
key Return
wait_no_window "$APP_PID" "Vandorel のバージョン情報"

main_click "$main" add
entry=$(wait_window "$APP_PID" "Vandorel 追加登録")
settled_frame "$entry" >/dev/null
expect_tree "Vandorel 追加登録" <<'TREE'
dialog "Vandorel 追加登録"
  label "項目"
  text "項目" =""
  label " Ｉ Ｄ"
  text " Ｉ Ｄ" =""
  push button "登録"
  push button "候補をIDへ"
  list "ID候補の一覧"
  push button "I D 生成"
  push button "キャンセル"
  panel " I D 生成オプション"
    check box "英大文字" =checked
    check box "英小文字" =checked
    check box "数字" =checked
    check box "記号" =unchecked
    text "字数" ="8"
    spin button "字数" =8
      push button "増やす"
      push button "減らす"
    label "字数"
TREE

# The spin button's value follows the field.
spin_value() {
    /usr/bin/python3 "$(dirname "$0")/atspi_tree.py" "Vandorel 追加登録" |
        sed -n 's/.*spin button "字数" =//p'
}
key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab   # from the item field to the length field
key Up
# shellcheck disable=SC2016 # expanded by eval at each try
poll 5 eval '[ "$(spin_value)" = 9 ]' || fail "the spin button says $(spin_value) after Up, not 9"
shot entry
entry_click "$entry" cancel
wait_no_window "$APP_PID" "Vandorel 追加登録"
activate "$main"
key alt+f y                                       # ファイル(&F) 保存しないで終了(&Y)
wait_exit "$APP_PID"
echo PASS
