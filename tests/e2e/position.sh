# The main window comes back where the user left it: moved, saved, started
# again, it is at the same place, and saving again writes the same position
# (no creep by the window manager's frame from one run to the next).
source "$(dirname "$0")/lib.sh" "$@"
start_x

dir=$(new_folder app)
make_keyfile "$dir/List.dat" secret 1500 1500 3000 3000 0 "メール" "user@example.org"

start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
read -r fx fy _ _ <<<"$(frame_geometry "$main")"
expect_eq "$fx $fy" "100 100" "frame position from the key file (1500, 1500 twips)"

xdotool windowmove "$main" 347 211
moved() { [ "$(frame_geometry "$main" | cut -d' ' -f1-2)" = "347 211" ]; }
poll 5 moved || fail "the window did not move: $(frame_geometry "$main")"
first=$(frame_geometry "$main")
main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$EXIT_CODE" 0 "exit status"
left=$(line 2 "$dir/List.dat") top=$(line 3 "$dir/List.dat")
expect_eq "$left $top" "$((347 * 15)) $((211 * 15))" "saved position (twips)"

start_program "$dir"
login "$APP_PID" secret
main=$(wait_window "$APP_PID" Vandorel)
expect_eq "$(frame_geometry "$main")" "$first" "frame geometry at the next start"
shot restored
main_click "$main" exit
wait_exit "$APP_PID"
expect_eq "$(line 2 "$dir/List.dat") $(line 3 "$dir/List.dat")" "$left $top" "position saved again"
