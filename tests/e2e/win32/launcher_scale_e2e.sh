#!/usr/bin/env bash
# The launcher under wine with the display set to DPI dots per inch (HKCU\Control Panel\Desktop,
# LogPixels, read at log-on) on an Xvfb screen of SIZE: the window is FACTOR times 447 x 410 at
# the corner X,Y; every FACTOR x FACTOR square of it is one pixel of the 1x window, checked
# against djpeg's picture, the skin strip and GDI's text boxes (tests/e2e/lib/window_pixels.py);
# "Installation starten" and (when enlarged) each link start their installer with one click at the
# screen pixels that show their 1x positions, and "Beenden" there ends with exit code 0.
# Usage: launcher_scale_e2e.sh LAUNCHER.exe STUB.exe GDI-QUERY.exe ARTWORK-DIR SIZE DPI FACTOR X,Y
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/launcher_window.sh"
launcher=$1
stub=$2
query=$3
artwork=$4
size=$5
dpi=$6
factor=$7
IFS=, read -r LAUNCHER_X LAUNCHER_Y <<<"$8"
LAUNCHER_SCALE=$factor

e2e_require_tools djpeg python3 iconv xwd
wine_start 24 "$size"
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
  e2e_fail "cannot set LogPixels"
wine_restart_session

wine_medium "$launcher" "$stub" setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe \
  system/offttupd.exe system/ie/ie5setup.exe
medium=$WINE_MEDIUM
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
launcher_window_setup "$query" "$artwork" "$E2E_WORK/picture.ppm"

width=$((447 * factor))
height=$((410 * factor))
e2e_move_screen 5 5
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" "$width" "$height")
e2e_expect_eq "geometry" "$LAUNCHER_X $LAUNCHER_Y $width $height" "$(e2e_window_geometry "$wid")"
launcher_expect_look "at start" 0 0 0,0,0

# A click at the first screen pixel of the window's pixel (X, Y); the stub at FILE (relative to
# the medium) must then have been started once, as the shell's "Open" of PATH.
directory=$(wine_windows_path "$PWD")
expect_start() {
  local what=$1 x=$2 y=$3 file=$4 path=$5
  e2e_click "$wid" $((x * factor)) $((y * factor)) 1 1
  e2e_wait_line "$medium/$file.log" "."
  e2e_expect_eq "starts of $file after $what" 1 "$(wine_stub_starts "$file")"
  wine_expect_started "$what" "$file" "$path" "$directory"
  sleep 1  # past the double-click time
}

# The same 1x positions as at the usual scale: 8 pixels into each link's caption, the middle of
# the setup button.
expect_start '"Installation starten"' 334 304 setup.exe 'E:\\setup.exe'
launcher_expect_look "Installation starten released" 1 0 0,0,0
# At 1x the links are e2e_win32_launcher's.
if [ "$factor" -gt 1 ]; then
  expect_start '"für Win95"' 78 396 system/dx80a.exe 'E:\\system\dx80a.exe'
  expect_start '"für Win98/Me"' 124 396 system/dx81.exe 'E:\\system\dx81.exe'
  expect_start '"für Win2000"' 185 396 system/dx81nt.exe 'E:\\system\dx81nt.exe'
  expect_start '"Schriftarten"' 304 396 system/offttupd.exe 'E:\\system\offttupd.exe'
  expect_start '"InternetExplorer 5.5"' 358 396 system/ie/ie5setup.exe 'E:\\system\ie\ie5setup.exe'
fi

e2e_move "$wid" $((334 * factor)) $((328 * factor))
launcher_expect_look "pointer over Beenden" 0 1 0,0,0
e2e_click "$wid" $((334 * factor)) $((328 * factor)) 1 1
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$E2E_WORK/launcher.err" >&2
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
