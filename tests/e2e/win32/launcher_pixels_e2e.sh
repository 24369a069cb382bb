#!/usr/bin/env bash
# The launcher's pixels under wine on a 1024 x 768 x 24 display, every one of the window's
# checked against expectations built apart from the program (tests/e2e/lib/window_pixels.py):
# the picture as libjpeg's own djpeg decodes it, the stored skin strip laid out by the skinned
# button's rules in each of the four looks along one click (normal, hot, pressed, hot again),
# the labels' glyphs in their colour inside the boxes GDI measures for their captions, and the
# buttons' captions in the system's window-text colour: black in the default scheme, blue after
# # the user changed the session's scheme, red when the user's stored scheme says so at log-on.
# Glyph shapes are wine's substitute faces', so only the positions and colours of the text are
# checked, not its shapes.
# Usage: launcher_pixels_e2e.sh LAUNCHER.exe STUB.exe GDI-QUERY.exe ARTWORK-DIR WINDOW-COMMAND.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/launcher_window.sh"
launcher=$1
stub=$2
query=$3
artwork=$4
command=$5

e2e_require_tools djpeg python3 iconv xwd
wine_start 24 1024x768

wine_medium "$launcher" "$stub" setup.exe
medium=$WINE_MEDIUM
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"

launcher_window_setup "$query" "$artwork" "$E2E_WORK/picture.ppm"

readonly COLOR_WINDOWTEXT=8

window_text() { "$WINE" "$query" syscolor $COLOR_WINDOWTEXT | tr -d '\r'; }

# start_launcher: starts it from the medium with the pointer outside; sets pid and wid.
start_launcher() {
  e2e_move_screen 5 5
  e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
  pid=$E2E_PID
  wid=$(wine_wait_window "$pid" 447 410)
  e2e_expect_eq "geometry" "$LAUNCHER_X $LAUNCHER_Y 447 410" "$(e2e_window_geometry "$wid")"
}

# quit_launcher: "Beenden", which must end the program with exit code 0.
quit_launcher() {
  sleep 1  # past the double-click time
  e2e_click "$wid" 334 328 1 1
  e2e_wait_exit "$pid"
  e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
}

# click_road CAPTION-RGB: the road of one click on "Installation starten", every look checked.
click_road() {
  local ink=$1 starts_before
  launcher_expect_look "at start" 0 0 "$ink"
  e2e_move "$wid" 334 304
  launcher_expect_look "pointer over Installation starten" 1 0 "$ink"
  starts_before=$(wine_stub_starts setup.exe)
  e2e_press 1
  launcher_expect_look "Installation starten held" 2 0 "$ink"
  e2e_release 1
  e2e_wait_line "$medium/setup.exe.log" "."
  launcher_expect_look "Installation starten released" 1 0 "$ink"
  e2e_expect_eq "starts of setup.exe" $((starts_before + 1)) "$(wine_stub_starts setup.exe)"
  e2e_move "$wid" 200 100
  launcher_expect_look "pointer over the picture" 0 0 "$ink"
}

# The default scheme: window text is black.
e2e_expect_eq "window-text colour of the default scheme" "0 0 0" "$(window_text)"
start_launcher
click_road 0,0,0
quit_launcher

# The user changes the window-text colour of the session's scheme (SetSysColors, as the display
# settings do): the launcher started next has blue captions. (Windows also repaints running
# programs at once, and captions would turn blue there too, as the colour is asked at each
# paint; wine keeps each running program's colours as they were.)
"$WINE" "$command" syscolor $COLOR_WINDOWTEXT 0 0 255
e2e_expect_eq "window-text colour after the change" "0 0 255" "$(window_text)"
start_launcher
launcher_expect_look "at start with blue window text" 0 0 0,0,255
e2e_move "$wid" 334 328
launcher_expect_look "pointer over Beenden with blue window text" 0 1 0,0,255
quit_launcher

# The user's stored scheme with red window text, read at log-on: red captions from the first
# paint on.
wine_set_colour WindowText "255 0 0"
wine_restart_session
e2e_expect_eq "window-text colour of the user's stored scheme" "255 0 0" "$(window_text)"
start_launcher
launcher_expect_look "at start with red window text" 0 0 255,0,0
e2e_move "$wid" 334 304
launcher_expect_look "pointer over Installation starten with red window text" 1 0 255,0,0
quit_launcher
echo PASS
