#!/usr/bin/env bash
# The launcher as it goes on the medium, under wine on a 1024 x 768 display, started as
# E:\launcher.exe from a medium whose installers are stub programs that record the command line
# they were started with: the window's place and size, each link and "Installation starten"
# starting its installer through the doubled backslash, a missing installer leaving the
# launcher as it was, clicks that must start nothing, and "Beenden" ending with exit code 0.
# Usage: launcher_e2e.sh LAUNCHER.exe STUB.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
launcher=$1
stub=$2

e2e_require_tools
wine_use
e2e_start_display 24 1024x768
wine_start_prefix

# The medium: everything but the fonts update, which is missing.
medium=$E2E_WORK/medium
mkdir -p "$medium/system/ie"
cp "$launcher" "$medium/launcher.exe"
for target in setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe system/ie/ie5setup.exe; do
  cp "$stub" "$medium/$target"
done
wine_map_drive E "$medium"

out=$E2E_WORK/launcher.out
e2e_start "$out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
sleep 2  # the first paint decodes the picture

# starts FILE: how many times the stub at FILE (relative to the medium) was started.
starts() { if [ -f "$medium/$1.log" ]; then wc -l <"$medium/$1.log"; else echo 0; fi; }

# A click in the window, then the stub at FILE must have been started COUNT times in all, the
# last time with the command line holding WANTED (fixed text).
expect_start() {
  local what=$1 x=$2 y=$3 file=$4 count=$5 wanted=$6
  e2e_click "$wid" "$x" "$y" 1 1
  e2e_wait_line "$medium/$file.log" "."
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10 && $(starts "$file") < count; i++)); do sleep 0.1; done
  e2e_expect_eq "starts of $file after $what" "$count" "$(starts "$file")"
  grep -qF -- "$wanted" <(tail -n1 "$medium/$file.log" | tr -d '\r') ||
    e2e_fail "$what: command line '$(tail -n1 "$medium/$file.log")' lacks '$wanted'"
  sleep 1  # past the double-click time
}

# Each link, 8 pixels into its caption on the row of links, and the setup button's middle.
expect_start '"Installation starten"' 334 304 setup.exe 1 'E:\\setup.exe'
expect_start '"für Win95"' 78 396 system/dx80a.exe 1 'E:\\system\dx80a.exe'
expect_start '"für Win98/Me"' 124 396 system/dx81.exe 1 'E:\\system\dx81.exe'
expect_start '"für Win2000"' 185 396 system/dx81nt.exe 1 'E:\\system\dx81nt.exe'
expect_start '"InternetExplorer 5.5"' 358 396 system/ie/ie5setup.exe 1 'E:\\system\ie\ie5setup.exe'
# Nothing prevents a second start of the same installer.
expect_start 'a second click on "für Win95"' 78 396 system/dx80a.exe 2 'E:\\system\dx80a.exe'

# The fonts update is missing: the request is made, nothing is shown, the launcher stays.
e2e_click "$wid" 304 396 1 1
sleep 3
kill -0 "$pid" 2>/dev/null || e2e_fail "the launcher ended after a missing installer"
windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | while read -r id; do
  g=$(e2e_window_geometry "$id"); [ "${g#* * }" = "1 1" ] || echo "$id"; done | wc -l)
e2e_expect_eq "windows shown after a missing installer" 1 "$windows"
e2e_expect_eq "geometry after a missing installer" "288 179 447 410" "$(e2e_window_geometry "$wid")"

# A double click on a link starts once; a right click, a click on a heading, and a press on a
# link released elsewhere start nothing.
e2e_click "$wid" 124 396 1 2
sleep 3
e2e_expect_eq "starts of dx81.exe after a double click" 2 "$(starts system/dx81.exe)"
e2e_click "$wid" 185 396 3 1
e2e_click "$wid" 20 394 1 1
e2e_move "$wid" 185 396
e2e_press 1
e2e_move "$wid" 185 300
e2e_release 1
sleep 3
e2e_expect_eq "starts of dx81nt.exe after right click and release elsewhere" 1 \
  "$(starts system/dx81nt.exe)"

# "Beenden" closes the window, which ends the program; the installers started keep nothing open.
e2e_click "$wid" 334 328 1 1
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$E2E_WORK/launcher.err" >&2
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
