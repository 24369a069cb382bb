#!/usr/bin/env bash
# The real launcher on a private 1024 x 768 x 24 X display, started from a copy of the medium in
# a folder whose name holds a space and a non-ASCII character, with stub installers that note
# how they were started (path, arguments, current directory, LANG and LC_ALL): placement,
# picture and golden labels on the screen, the pointing hand over the links only, one start per
# link click, a missing installer, the buttons' looks along one click, "Beenden" and the window
# manager's close request.
# Usage: launcher_e2e.sh MEDIUM-DIR ARTWORK-DIR WM-CLOSE CURSOR-IMAGE
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
. "$(dirname "$0")/lib/stub_medium.sh"
medium_src=$1
artwork=$2
wm_close=$3
cursor_image=$4

e2e_require_tools djpeg compare

readonly WIN_X=288 WIN_Y=179
# Window coordinates: a body point left of the buttons' captions, the picture.
readonly INSTALL_TOP=$E2E_INSTALL_TOP BEENDEN_TOP=$E2E_BEENDEN_TOP BUTTON_LEFT=$E2E_BUTTON_LEFT
readonly BODY_X=17 PICTURE_X=200 PICTURE_Y=100
readonly LINKS=("${E2E_LINKS[@]}")

e2e_start_display 24 1024x768
# A user's language: the launcher's start-up runs SDL under the C locale for a while, and the
# installers must see LANG and LC_ALL as the launcher was given them.
export LANG=de_DE.UTF-8
unset LC_ALL

e2e_make_medium "$medium_src" "$E2E_WORK/Medium Ä 1"
medium=$E2E_MEDIUM

shot=$E2E_WORK/shot.png
strip=$artwork/skin-strip.png

# band_colour BAND ROW: the strip's body colour (column 16) in that row of the band.
band_colour() { e2e_pixel "$strip" 16 $(($1 * 20 + $2)); }

# button_band TOP: the band whose body colours the button at that top shows, "?" if none.
button_band() {
  local top=$1 band row ok
  e2e_screenshot "$shot"
  for band in 0 1 2 3; do
    ok=1
    for row in 5 14; do
      if [ "$(e2e_pixel "$shot" $((WIN_X + BUTTON_LEFT + BODY_X)) $((WIN_Y + top + row)))" != \
        "$(band_colour "$band" "$row")" ]; then
        ok=0
        break
      fi
    done
    if [ "$ok" = 1 ]; then
      echo "$band"
      return 0
    fi
  done
  echo "?"
}

# wait_band WHAT TOP BAND: waits until the button shows the band.
wait_band() {
  local what=$1 top=$2 want=$3 i got=""
  for ((i = 0; i < E2E_TIMEOUT * 4; i++)); do
    got=$(button_band "$top")
    [ "$got" != "$want" ] || break
    sleep 0.25
  done
  e2e_expect_eq "$what" "$want" "$got"
}

# count_near FILE GEOMETRY R G B: pixels of the region within 8 levels of that colour.
count_near() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- |
    awk -v r="$3" -v g="$4" -v b="$5" '
      function abs(v) { return v < 0 ? -v : v }
      /^[0-9]/ {
        split($2, m, /[(),]/)
        if (abs(m[2] - r) <= 8 && abs(m[3] - g) <= 8 && abs(m[4] - b) <= 8) n++
      }
      END { print n + 0 }'
}

# --- Started through the medium's autorun script ---
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err
e2e_move_screen 5 5
e2e_start "$out" "$err" sh "$medium/autorun.sh"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "geometry" "$WIN_X $WIN_Y 447 410" "$(e2e_window_geometry "$wid")"
wait_band "Installation starten at start" $INSTALL_TOP 0
wait_band "Beenden at start" $BEENDEN_TOP 0

# The picture, exactly as libjpeg decodes it, above the buttons and labels.
e2e_screenshot "$shot"
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/background.ppm"
convert "$shot" -crop "447x294+$WIN_X+$WIN_Y" +repage "$E2E_WORK/window-top.png"
convert "$E2E_WORK/background.ppm" -crop 447x294+0+0 +repage "$E2E_WORK/picture-top.png"
differing=$(compare -metric AE "$E2E_WORK/window-top.png" "$E2E_WORK/picture-top.png" null: 2>&1 || true)
e2e_expect_eq "pixels differing from the picture" 0 "$differing"
# Golden text in the label row.
golden=$(count_near "$shot" "447x18+$WIN_X+$((WIN_Y + 386))" 255 211 80)
[ "$golden" -ge 100 ] || e2e_fail "only $golden golden pixels in the label row"
e2e_log "ok: $golden golden pixels in the label row"

# --- The pointing hand over each link; the arrow over the headings, the picture and the buttons,
# every move starting from the other shape ---
e2e_move_screen 5 5
outside=$("$cursor_image")
e2e_move "$wid" $PICTURE_X $PICTURE_Y
e2e_wait_cursor_not "$cursor_image" "$outside"
arrow=$("$cursor_image")
arrow_places=("18 393" "240 393" "$PICTURE_X $PICTURE_Y" "$((BUTTON_LEFT + 75)) $((INSTALL_TOP + 10))"
  "$((BUTTON_LEFT + 75)) $((BEENDEN_TOP + 10))")
hand=""
i=0
for link in "${LINKS[@]}"; do
  read -r x y target <<<"$link"
  e2e_move "$wid" $((x + 4)) $((y + 5))
  e2e_wait_cursor_not "$cursor_image" "$arrow"
  if [ -z "$hand" ]; then hand=$("$cursor_image"); fi
  e2e_expect_eq "pointer over the link to $target" "$hand" "$("$cursor_image")"
  # shellcheck disable=SC2086
  e2e_move "$wid" ${arrow_places[$i]}
  e2e_wait_cursor_not "$cursor_image" "$hand"
  e2e_expect_eq "pointer at ${arrow_places[$i]}" "$arrow" "$("$cursor_image")"
  i=$((i + 1))
done

# --- Each link starts its stub once; a double click starts it once too ---
for link in "${LINKS[@]}"; do
  read -r x y target <<<"$link"
  e2e_click_starts "$target" e2e_click "$wid" $((x + 4)) $((y + 5))
done
sleep 1  # past the double-click time of the clicks before
read -r x y target <<<"${LINKS[4]}"
e2e_click_starts "$target" e2e_click "$wid" $((x + 4)) $((y + 5)) 1 2
n=6  # five links, then the double click

# --- A missing installer: nothing starts, the window stays, the next click works ---
rm "$medium/system/dx81nt.exe"
read -r x y target <<<"${LINKS[2]}"
sleep 1
e2e_click "$wid" $((x + 4)) $((y + 5))
e2e_wait_starts $n
kill -0 "$pid" 2>/dev/null || e2e_fail "the launcher ended after a click on a missing installer"
e2e_expect_eq "window after the missing installer" "$wid" "$(e2e_wait_window "$pid")"
read -r x y target <<<"${LINKS[0]}"
e2e_click "$wid" $((x + 4)) $((y + 5))
n=$((n + 1))
e2e_wait_starts $n
e2e_expect_last_start "$target"

# --- The road of one click on "Installation starten" ---
e2e_move "$wid" $((BUTTON_LEFT + 75)) $((INSTALL_TOP + 10))
wait_band "Installation starten under the pointer" $INSTALL_TOP 1
e2e_expect_eq "Beenden meanwhile" 0 "$(button_band $BEENDEN_TOP)"
e2e_press 1
wait_band "Installation starten held" $INSTALL_TOP 2
e2e_expect_eq "starts while held" $n "$(e2e_starts_count)"
e2e_release 1
n=$((n + 1))
e2e_wait_starts $n
e2e_expect_last_start setup.exe
wait_band "Installation starten released" $INSTALL_TOP 1
e2e_move "$wid" $PICTURE_X $PICTURE_Y
wait_band "Installation starten left" $INSTALL_TOP 0

# --- "Beenden": the same looks, then the program ends with 0 and its window goes ---
e2e_move "$wid" $((BUTTON_LEFT + 75)) $((BEENDEN_TOP + 10))
wait_band "Beenden under the pointer" $BEENDEN_TOP 1
e2e_press 1
wait_band "Beenden held" $BEENDEN_TOP 2
e2e_release 1
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "windows left" "" "$(xdotool search --onlyvisible --name Tavrinor 2>/dev/null || true)"
e2e_expect_eq "starts after Beenden" $n "$(e2e_starts_count)"
[ ! -s "$err" ] || e2e_fail "stderr: $(cat "$err")"

# --- The window manager's close request ends the program with 0 ---
e2e_start "$out" "$err" "$medium/launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
wait_band "Installation starten at the second start" $INSTALL_TOP 0
"$wm_close" "$wid"
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after a close request" 0 "$E2E_EXIT"
e2e_expect_eq "starts after the close request" $n "$(e2e_starts_count)"
echo PASS
