#!/usr/bin/env bash
# The launcher as it goes on the medium, under wine on a 1024 x 768 display, started as
# E:\launcher.exe from a folder of its own, from a medium whose installers are stub programs that
# record how they were started: the window's place and size; each link and "Installation
# starten" starting its installer exactly as the shell's "Open" of the path through the doubled
# backslash does (the command line, the launcher's current directory, show command 1, the
# user's LANG and LC_ALL), through one shell call each, pinned argument for argument by wine's
# trace of it; a missing installer leaving the launcher as it was; clicks that must
# start nothing; and "Beenden" ending with exit code 0 while an installer started from the
# launcher runs on.
# Usage: launcher_e2e.sh LAUNCHER.exe STUB.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
launcher=$1
stub=$2

e2e_require_tools
wine_start 24 1024x768
# The medium: everything but the fonts update, which is missing.
wine_medium "$launcher" "$stub" setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe \
  system/ie/ie5setup.exe
medium=$WINE_MEDIUM

# Started from a folder apart from the medium, in a user's language, as a desktop would start
# it; the installers must see both as they are.
mkdir -p "$E2E_WORK/desktop"
cd "$E2E_WORK/desktop"
directory=$(wine_windows_path "$PWD")
export LANG=de_DE.UTF-8
unset LC_ALL

# Wine's trace of the shell's calls shows each call's arguments, the verb among them, which
# wine's "Open" of a program ignores and which the started program therefore cannot see.
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err
e2e_start "$out" "$err" env WINEDEBUG=trace+exec "$WINE" 'E:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
sleep 2  # the first paint decodes the picture

# The shell call that opens PATH: no window, the verb "Open", no parameters, no directory,
# SW_SHOWNORMAL.
open_call() { echo "0,\"Open\",\"${1//\\/\\\\}\",(null),(null),1"; }
calls=()

# A click in the window, then the stub at FILE must have been started COUNT times in all, the
# last time as the shell's "Open" of PATH, through that call.
expect_start() {
  local what=$1 x=$2 y=$3 file=$4 count=$5 path=$6 i
  e2e_click "$wid" "$x" "$y" 1 1
  e2e_wait_line "$medium/$file.log" "."
  for ((i = 0; i < E2E_TIMEOUT * 10 && $(wine_stub_starts "$file") < count; i++)); do sleep 0.1; done
  e2e_expect_eq "starts of $file after $what" "$count" "$(wine_stub_starts "$file")"
  wine_expect_started "$what" "$file" "$path" "$directory"
  calls+=("$(open_call "$path")")
  e2e_expect_eq "shell call of $what" "${calls[-1]}" "$(wine_shell_calls "$err" | tail -n1)"
  sleep 1  # past the double-click time
}

# Each link, 8 pixels into its caption on the row of links, and the setup button's middle. The
# setup stub is held: it runs on until the end of the test.
touch "$medium/setup.exe.hold"
expect_start '"Installation starten"' 334 304 setup.exe 1 'E:\\setup.exe'
expect_start '"für Win95"' 78 396 system/dx80a.exe 1 'E:\\system\dx80a.exe'
expect_start '"für Win98/Me"' 124 396 system/dx81.exe 1 'E:\\system\dx81.exe'
expect_start '"für Win2000"' 185 396 system/dx81nt.exe 1 'E:\\system\dx81nt.exe'
expect_start '"InternetExplorer 5.5"' 358 396 system/ie/ie5setup.exe 1 'E:\\system\ie\ie5setup.exe'
# Nothing prevents a second start of the same installer.
expect_start 'a second click on "für Win95"' 78 396 system/dx80a.exe 2 'E:\\system\dx80a.exe'

# The fonts update is missing: the request is made, nothing is shown, the launcher stays.
e2e_click "$wid" 304 396 1 1
calls+=("$(open_call 'E:\\system\offttupd.exe')")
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
e2e_expect_eq "starts of dx81.exe after a double click" 2 "$(wine_stub_starts system/dx81.exe)"
calls+=("$(open_call 'E:\\system\dx81.exe')")
e2e_click "$wid" 185 396 3 1
e2e_click "$wid" 20 394 1 1
e2e_move "$wid" 185 396
e2e_press 1
e2e_move "$wid" 185 300
e2e_release 1
sleep 3
e2e_expect_eq "starts of dx81nt.exe after right click and release elsewhere" 1 \
  "$(wine_stub_starts system/dx81nt.exe)"

# "Beenden" closes the window, which ends the program; the installer it started runs on.
e2e_click "$wid" 334 328 1 1
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$err" >&2
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "the shell calls, in order" "$(printf '%s\n' "${calls[@]}")" "$(wine_shell_calls "$err")"
sleep 1
rm "$medium/setup.exe.hold"
e2e_wait_line "$medium/setup.exe.released" '^released'
e2e_log "ok: setup.exe ran on after the launcher had ended"
echo PASS
