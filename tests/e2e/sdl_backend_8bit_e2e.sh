#!/usr/bin/env bash
# The SDL backend on an 8-bit colour-mapped X screen, which SDL's window surface cannot serve:
# the display's depth is reported, the window's palette is installed, and the window shows the
# palette's colours exactly.
# Usage: sdl_backend_8bit_e2e.sh PROBE WM-CLOSE
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
probe=$1
wm_close=$2

e2e_require_tools
e2e_start_display 8 1024x768
out=$E2E_WORK/probe.out
e2e_start "$out" "$E2E_WORK/probe.err" "$probe" --palette
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_wait_line "$out" '^painted$'
e2e_expect_eq "screen" "screen 1024 768 8" "$(head -n1 "$out")"
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"

e2e_expect_eq "colormap" "(installed)" "$(xwininfo -id "$wid" | sed -n 's/.*Colormap: 0x[0-9a-f]* //p')"
shot=$E2E_WORK/shot.png
e2e_screenshot_window "$wid" "$shot"
e2e_expect_eq "ground pixel" "20 30 90" "$(e2e_pixel "$shot" 5 5)"
e2e_expect_eq "red field pixel" "220 40 40" "$(e2e_pixel "$shot" 150 120)"
e2e_expect_eq "green field pixel" "30 200 60" "$(e2e_pixel "$shot" 399 349)"
# Stripe i is RGB(i, 255 - i, 7 i mod 256).
for i in 0 1 57 128 199; do
  e2e_expect_eq "stripe $i" "$i $((255 - i)) $((7 * i % 256))" "$(e2e_pixel "$shot" $((10 + i)) 230)"
done
e2e_expect_eq "colours in the window" 203 "$(e2e_colour_count "$shot" 447x410+0+0)"

"$wm_close" "$wid"
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after a close request" 0 "$E2E_EXIT"
[ ! -s "$E2E_WORK/probe.err" ] || e2e_fail "stderr: $(cat "$E2E_WORK/probe.err")"
echo PASS
