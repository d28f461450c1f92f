#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks the installed tree
# and the menu entry, runs the installed program as a user would (through the
# bin/ link, then through the menu entry's command line) on a private X server,
# and uninstalls it again. The key file must end up beside the real executable
# and must survive the uninstall.
#   install_test.sh <cmake> <build folder>
set -euo pipefail
cmake=$1 build=$2
# It runs the installed program, not a copy of the built one, and makes no key
# file of its own: lib.sh gets neither.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh" "" ""

work=$E2E_TMP
manifest=$build/install_manifest.txt
keep_install_manifest "$build"

# A blank in the prefix: the menu entry's command line must quote it.
prefix="$work/my prefix"
lib="$prefix/lib/vandorel"
entry="$prefix/share/applications/vandorel.desktop"

echo "== install into $prefix"
"$cmake" --install "$build" --prefix "$prefix"
cp "$manifest" "$work/manifest"

echo "== the installed tree"
expected="bin/vandorel
lib/vandorel/vandorel
share/applications/vandorel.desktop
share/icons/hicolor/128x128/apps/vandorel.png
share/icons/hicolor/32x32/apps/vandorel.png
share/icons/hicolor/48x48/apps/vandorel.png
share/icons/hicolor/64x64/apps/vandorel.png
share/icons/hicolor/scalable/apps/vandorel.svg
share/man/man1/vandorel.1
share/metainfo/org.vandorel.vandorel.metainfo.xml"
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:"$'\n'"$actual"
[ -L "$prefix/bin/vandorel" ] || fail "bin/vandorel is not a link"
[ "$(readlink "$prefix/bin/vandorel")" = "../lib/vandorel/vandorel" ] || fail "bin/vandorel points elsewhere"
{ [ -x "$lib/vandorel" ] && [ ! -L "$lib/vandorel" ]; } || fail "lib/vandorel/vandorel is not an executable file"
icons=$prefix/share/icons/hicolor
for size in 32 48 64 128; do
  dims=$(identify -format '%w %h' "$icons/${size}x${size}/apps/vandorel.png")
  [ "$dims" = "$size $size" ] || fail "the ${size}x${size} icon is $dims"
done
# The scalable icon is the same picture: drawn at 32 pixels, it differs from
# the window icon only along the key's curves, where its edges blend.
rsvg-convert -w 32 -h 32 "$icons/scalable/apps/vandorel.svg" >"$work/scalable-32.png" ||
  fail "the scalable icon does not render"
differing=$(compare -metric AE -fuzz 25% "$work/scalable-32.png" "$icons/32x32/apps/vandorel.png" null: 2>&1) || true
[ "$differing" -le 64 ] 2>/dev/null ||
  fail "the scalable icon drawn at 32 pixels differs from the window icon in $differing of 1024 pixels"

echo "== the menu entry"
desktop-file-validate "$entry"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Name)" = "Vandorel" ] || fail "Name"
for field in 'Name\[ja\]' Comment 'Comment\[ja\]'; do
  [ -n "$(value "$field")" ] || fail "no ${field//\\/}"
done
[ "$(value Icon)" = "vandorel" ] || fail "Icon"
[ "$(value Terminal)" = "false" ] || fail "Terminal"
[ "$(value Categories)" = "Utility;" ] || fail "Categories"
exec_line=$(value Exec)
[ "$exec_line" = "\"$lib/vandorel\"" ] || fail "Exec is $exec_line"

echo "== the metadata for software centres"
metainfo=$prefix/share/metainfo/org.vandorel.vandorel.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the metainfo file does not validate"
grep -q '<launchable type="desktop-id">vandorel.desktop</launchable>' "$metainfo" ||
  fail "the metainfo file does not name the menu entry"
version=$("$lib/vandorel" --version)
release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([0-9-]*\)".*/\1 \2/p' "$metainfo")
[ "${release% *}" = "${version#Vandorel }" ] ||
  fail "the metainfo file's release is '$release', the program's $version"

echo "== the manual page"
page=$prefix/share/man/man1/vandorel.1
warnings=$(preconv -e UTF-8 "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff fails on the manual page"
[ -z "$warnings" ] || fail "the manual page has faults:"$'\n'"$warnings"
text=$(preconv -e UTF-8 "$page" | groff -man -Tutf8 -P-cbu 2>/dev/null)
grep -qF "${version#Vandorel }" <<<"$text" || fail "the manual page is not of version $version"
# Its date is the release's, in the footer.
[[ ${release#* } =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "the release has no date: '$release'"
tail -n 3 <<<"$text" | grep -qF -- "${release#* }" ||
  fail "the manual page is not dated ${release#* }:"$'\n'"$(tail -n 3 <<<"$text")"
for word in --help --version List.dat .local/lib/vandorel/List.dat; do
  grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
done

# The main window, not a message box of the same title (a refused password):
# a box's first window type is a dialog's.
main_window() {
  local wid
  wid=$(wait_window "$1" Vandorel)
  xprop -id "$wid" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL' || return 1
  echo "$wid"
}

# The program runs from a folder of its own: neither the link's folder nor the
# executable's is the current one.
echo "== run through the link: log in, exit with 終了(&X)"
start_x
home=$work/home
mkdir "$home"
password='s3cret!~pw'
start_program "$home" "$prefix/bin/vandorel"
login "$APP_PID" "$password"
main=$(main_window "$APP_PID") || fail "no main window after the first login"
activate "$main"
key alt+f x
wait_exit "$APP_PID" 20
expect_eq "$EXIT_CODE" 0 "exit status after 終了(&X)"
[ -f "$lib/List.dat" ] || fail "no List.dat beside the executable: $(ls -la "$lib")"
[ ! -e "$prefix/bin/List.dat" ] || fail "List.dat was written beside the link"
[ ! -e "$home/List.dat" ] || fail "List.dat was written into the current folder"
[ "$(stat -c %a "$lib/List.dat")" = "600" ] || fail "List.dat is not readable by its owner only"
saved=$(sha256sum <"$lib/List.dat")

echo "== run the menu entry's command: the same password opens the saved list"
exec_line=${exec_line//%%/%}
exec_line=${exec_line//\\\\/\\}
command_line=()
eval "command_line=($exec_line)"
start_program "$home" "${command_line[@]}"
login "$APP_PID" "$password"
main=$(main_window "$APP_PID") || fail "the saved password was not accepted"
activate "$main"
key alt+f y
wait_exit "$APP_PID" 20
expect_eq "$EXIT_CODE" 0 "exit status after 保存しないで終了(&Y)"
[ "$(sha256sum <"$lib/List.dat")" = "$saved" ] || fail "List.dat changed without a saving exit"

echo "== uninstall with the manifest; the key file stays"
xargs -d '\n' rm -f -- <"$work/manifest"
left=$(cd "$prefix" && find . ! -type d | sed 's|^\./||')
[ "$left" = "lib/vandorel/List.dat" ] || fail "after uninstalling, left: $left"
[ "$(sha256sum <"$lib/List.dat")" = "$saved" ] || fail "the uninstall changed List.dat"

# Without the build folder, the README's line removes the same files by name;
# users paste it into whatever shell they have, so it runs in a POSIX one.
echo "== uninstall with the README's rm line, in sh"
home=$work/fallback-home
"$cmake" --install "$build" --prefix "$home/.local" >/dev/null
readme=$(dirname "$0")/../../README.md
line=$(awk '/フォルダーがもう無いときは/ { found = 1; next }
  found && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { exit }
  inside { print }' "$readme")
[ -n "$line" ] || fail "no rm line found in the README"
HOME=$home sh -c "$line" || fail "the README's rm line fails in sh"
left=$(cd "$home" && find . ! -type d | sed 's|^\./||')
[ -z "$left" ] || fail "after the README's rm line, left:"$'\n'"$left"
echo "PASS"
