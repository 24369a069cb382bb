#!/usr/bin/env bash
# The launcher under wine on a 1024 x 768 display of 256 colours, wine set up to show realised
# palettes (wine_palette_display; palette_probe_e2e.sh shows why): the picture shows exactly as
# libjpeg's own quantisation (djpeg -colors 236 -dither fs) makes it, and every other pixel of
# the window (the buttons' skin and captions, the labels' glyphs) is its 24-bit colour's nearest
# among the picture's colours and the 20 reserved ones (tests/e2e/lib/window_pixels.py
# --palette). "Beenden" ends it with 0.
# Usage: launcher_8bit_e2e.sh LAUNCHER.exe GDI-QUERY.exe ARTWORK-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/launcher_window.sh"
launcher=$1
query=$2
artwork=$3

e2e_require_tools djpeg xwd python3 iconv
wine_start 8 1024x768
wine_palette_display
wine_restart_session

wine_medium "$launcher"
djpeg -colors 236 -dither fs -bmp "$artwork/background.jpg" >"$E2E_WORK/picture.bmp"
convert "$E2E_WORK/picture.bmp" -depth 8 "ppm:$E2E_WORK/picture.ppm"
launcher_window_setup "$query" "$artwork" "$E2E_WORK/picture.ppm" "$E2E_WORK/picture.bmp"

e2e_move_screen 5 5
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_expect_eq "geometry" "$LAUNCHER_X $LAUNCHER_Y 447 410" "$(e2e_window_geometry "$wid")"
launcher_expect_look "at start" 0 0 0,0,0
e2e_move "$wid" 334 328
launcher_expect_look "pointer over Beenden" 0 1 0,0,0
e2e_press 1
launcher_expect_look "Beenden held" 0 2 0,0,0
e2e_release 1
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
