#!/usr/bin/env bash
# Whether wine can show a picture through a palette on a display of 256 colours at all, settled
# with a minimal Win32 program apart from our toolkit (PaletteProbe.cpp): libjpeg's quantised
# picture (djpeg -colors 236 -dither fs) as an 8-bit DIB through a realised palette of its
# colours. With wine's X11 driver drawing through the X server into a colormap of its own
# (wine_palette_display), every pixel shows its colour exactly, whether the DIB's colour table
# holds colours or palette indices. With wine's defaults the picture shows in no more than the
# 20 reserved colours whatever the program realises; that count is reported, not asserted, as
# it is wine's business alone.
# Usage: palette_probe_e2e.sh PALETTE-PROBE.exe ARTWORK-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
probe=$1
artwork=$2

e2e_require_tools djpeg xwd compare
wine_start 8 1024x768
readonly WIN_X=288 WIN_Y=179  # the picture's window, centred as the launcher's is

djpeg -colors 236 -dither fs -bmp "$artwork/background.jpg" >"$E2E_WORK/picture.bmp"
convert "$E2E_WORK/picture.bmp" "$E2E_WORK/picture.png"

# show MODE: starts the probe, waits for its first paint and takes the picture off the screen
# into $E2E_WORK/shown.png; the probe's report is in $E2E_WORK/probe.out.
show() {
  local out=$E2E_WORK/probe.out
  e2e_move_screen 5 5
  e2e_start "$out" "$E2E_WORK/probe.err" "$WINE" "$probe" "$1" "$E2E_WORK/picture.bmp"
  local pid=$E2E_PID
  e2e_wait_line "$out" '^painted'
  sleep 1  # the realisation's repaint, if any
  # ImageMagick's import misreads 8-bit visuals; xwd reads the screen as it is.
  xwd -root -silent | convert xwd:- -crop "447x410+$WIN_X+$WIN_Y" +repage "$E2E_WORK/shown.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

colours() { convert "$E2E_WORK/shown.png" -format '%k' info:; }
differing() { compare -metric AE "$E2E_WORK/shown.png" "$E2E_WORK/picture.png" null: 2>&1 || true; }

show dib
e2e_log "wine's defaults: the picture shows in $(colours) colours, $(differing) pixels differ"

wine_palette_display
wine_restart_session
for mode in dib indices; do
  show "$mode"
  report=$(tr -d '\r' <"$E2E_WORK/probe.out" | tr '\n' ' ')
  grep -qx 'screen 8 1 256 20' <(tr -d '\r' <"$E2E_WORK/probe.out") ||
    e2e_fail "the display is no palette display of 256 colours: $report"
  e2e_expect_eq "pixels differing from libjpeg's quantised picture ($mode; $report)" 0 "$(differing)"
  e2e_expect_eq "colours of the picture on the screen ($mode)" \
    "$(convert "$E2E_WORK/picture.png" -format '%k' info:)" "$(colours)"
done
echo PASS
