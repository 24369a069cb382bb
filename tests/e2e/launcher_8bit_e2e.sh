#!/usr/bin/env bash
# The real launcher on a private 1024 x 768 X display of 8 bits per pixel: the window shows the
# picture with at most 236 colours of its own (the buttons and labels above it take theirs from
# the rest of the display's 256), dithered so that on average it keeps the picture's colour.
# Usage: launcher_8bit_e2e.sh MEDIUM-DIR ARTWORK-DIR WM-CLOSE
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
medium=$1
artwork=$2
wm_close=$3

e2e_require_tools djpeg

# mean_rgb FILE GEOMETRY: the region's mean colour, "R G B" in 0..255.
mean_rgb() {
  convert "$1" -crop "$2" +repage -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

e2e_start_display 8 1024x768
e2e_move_screen 0 0
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$medium/launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"

# The window is black until its first paint; the picture brings many colours at once. The
# window carries a colormap of its own, so it is taken in its own colours.
shot=$E2E_WORK/shot.png
picture=447x294+0+0  # above the buttons and labels
colours=0
for ((i = 0; i < E2E_TIMEOUT * 4; i++)); do
  e2e_screenshot_window "$wid" "$shot"
  colours=$(e2e_colour_count "$shot" "$picture")
  [ "$colours" -lt 64 ] || break
  sleep 0.25
done
sleep 0.5  # anything still on its way lands
e2e_screenshot_window "$wid" "$shot"
colours=$(e2e_colour_count "$shot" "$picture")
[ "$colours" -ge 64 ] || e2e_fail "the picture shows only $colours colours: it is not there"
[ "$colours" -le 236 ] || e2e_fail "the picture shows $colours colours, more than 236"
e2e_log "ok: $colours colours in the picture"
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/background.ppm"
read -r r g b <<<"$(mean_rgb "$shot" "$picture")"
read -r R G B <<<"$(mean_rgb "$E2E_WORK/background.ppm" "$picture")"
for d in $((r - R)) $((g - G)) $((b - B)); do
  [ "${d#-}" -le 4 ] || e2e_fail "mean colour $r $g $b, the picture's is $R $G $B"
done
e2e_log "ok: mean colour $r $g $b, the picture's $R $G $B"
"$wm_close" "$wid"
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after a close request" 0 "$E2E_EXIT"
echo PASS
