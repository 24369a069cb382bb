#!/usr/bin/env bash
# The Linux launcher on a private X display of SIZE whose desktop asks for DPI dots per inch
# (`Xft.dpi` merged into the resource database by xrdb, as desktops set their scale): the window
# is FACTOR times 447 x 410 at the corner X,Y; every FACTOR x FACTOR square of it is one colour,
# the picture above the buttons is libjpeg's decode with each pixel a square, golden text shows
# in the label row, each link and "Installation starten" start their installer with one click at
# the screen pixels that show their 1x positions, and "Beenden" there ends with exit code 0.
# Usage: launcher_scale_e2e.sh MEDIUM-DIR ARTWORK-DIR SIZE DPI FACTOR X,Y
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
. "$(dirname "$0")/lib/stub_medium.sh"
medium_src=$1
artwork=$2
size=$3
dpi=$4
f=$5
IFS=, read -r win_x win_y <<<"$6"

e2e_require_tools djpeg compare xrdb
e2e_start_display 24 "$size"
printf 'Xft.dpi: %s\n' "$dpi" | xrdb -merge
e2e_make_medium "$medium_src" "$E2E_WORK/Medium"
medium=$E2E_MEDIUM
width=$((447 * f))
height=$((410 * f))

e2e_move_screen 5 5
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$medium/launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  [ "$(e2e_window_geometry "$wid")" != "$win_x $win_y $width $height" ] || break
  sleep 0.1
done
e2e_expect_eq "geometry" "$win_x $win_y $width $height" "$(e2e_window_geometry "$wid")"

# The first paint: the picture above the buttons (294 rows of it) exactly as djpeg decodes it,
# each pixel a square; the whole window made of squares of one colour.
shot=$E2E_WORK/shot.png
djpeg -ppm "$artwork/background.jpg" | convert - -crop 447x294+0+0 +repage -sample "$((f * 100))%" \
  "$E2E_WORK/picture-top.png"
differing=unknown
for ((i = 0; i < E2E_TIMEOUT * 2; i++)); do
  e2e_screenshot "$shot"
  convert "$shot" -crop "${width}x$((294 * f))+$win_x+$win_y" +repage "$E2E_WORK/window-top.png"
  differing=$(compare -metric AE "$E2E_WORK/window-top.png" "$E2E_WORK/picture-top.png" null: 2>&1 || true)
  [ "$differing" != 0 ] || break
  sleep 0.5
done
e2e_expect_eq "pixels differing from the picture" 0 "$differing"
convert "$shot" -crop "${width}x${height}+$win_x+$win_y" +repage "$E2E_WORK/window.png"
convert "$E2E_WORK/window.png" -sample "$((100 / f))%" -sample "$((f * 100))%" "$E2E_WORK/squares.png"
uneven=$(compare -metric AE "$E2E_WORK/window.png" "$E2E_WORK/squares.png" null: 2>&1 || true)
e2e_expect_eq "pixels unlike the rest of their square" 0 "$uneven"
golden=$(convert "$shot" -crop "${width}x$((18 * f))+$win_x+$((win_y + 386 * f))" +repage -depth 8 txt:- |
  grep -c '#FFD350' || true)
[ "$golden" -ge $((100 * f * f)) ] || e2e_fail "only $golden golden pixels in the label row"
e2e_log "ok: $golden golden pixels in the label row"

# --- One click on each link and on "Installation starten", at its 1x position times the factor ---
for link in "${E2E_LINKS[@]}"; do
  read -r x y target <<<"$link"
  e2e_click_starts "$target" e2e_click "$wid" $(((x + 4) * f)) $(((y + 5) * f))
  sleep 1  # past the double-click time
done
e2e_click_starts setup.exe e2e_click "$wid" $(((E2E_BUTTON_LEFT + 75) * f)) \
  $(((E2E_INSTALL_TOP + 10) * f))
sleep 1
starts=$(e2e_starts_count)

e2e_click "$wid" $(((E2E_BUTTON_LEFT + 75) * f)) $(((E2E_BEENDEN_TOP + 10) * f))
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "starts after Beenden" "$starts" "$(e2e_starts_count)"
echo PASS
