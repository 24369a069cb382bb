#!/usr/bin/env bash
# The Win32 backend under wine on a real X display: window placement, pixels on the screen,
# mouse events with their shift states, double clicks, the pointer outside and over another
# program's window with and without capture, the error box that holds the program's windows
# until it is closed, keys, no CPU while idle, and an orderly end.
# Usage: win32_backend_e2e.sh PROBE.exe WINDOW-COMMAND.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/backend_probe.sh"
probe=$1
command=$2

e2e_require_tools
wine_start 24 1024x768

out=$E2E_WORK/probe.out
e2e_start "$out" "$E2E_WORK/probe.err" "$WINE" "$probe"
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_wait_line "$out" '^painted$'
# Windows reports a 24-bit X screen as 32 bits per pixel; either is a true-colour display.
grep -Eqx 'screen 1024 768 (24|32)' "$out" || e2e_fail "screen: $(head -n1 "$out")"
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
e2e_expect_eq "window caption" "Hauptfenster" "$(e2e_window_name "$wid")"
# The taskbar window carries the application's title, a 1 x 1 window to X.
app=$(xdotool search --onlyvisible --pid "$pid" --name '^Tavrinor' | head -n1 || true)
[ -n "$app" ] || e2e_fail "no taskbar window"
e2e_expect_eq "taskbar window title" "Tavrinor für Tests" "$(e2e_window_name "$app")"

# The taskbar entry: the title and the program's own icon on the taskbar window, shown while the
# window is; its window menu offers restore, minimise and close only. The window is a borderless
# popup owned by it, so it has no taskbar entry of its own, and it takes double clicks.
fact() { grep -a "^$1 " "$out" | head -n1 | sed "s/^$1 //"; }
e2e_wait_line "$out" '^window doubleclicks '
e2e_expect_eq "taskbar title" "Tavrinor für Tests" "$(fact 'app title' | iconv -f WINDOWS-1252 -t UTF-8)"
e2e_expect_eq "taskbar window shown" 1 "$(fact 'app visible')"
e2e_expect_eq "taskbar icon" own "$(fact 'app icon')"
e2e_expect_eq "window menu" "restore minimise close" "$(fact 'app menu')"
e2e_expect_eq "window's owner" app "$(fact 'window owner')"
e2e_expect_eq "window is a popup" 1 "$(fact 'window popup')"
e2e_expect_eq "window has a caption" 0 "$(fact 'window caption')"
e2e_expect_eq "window asks for a taskbar entry" 0 "$(fact 'window appwindow')"
e2e_expect_eq "window takes double clicks" 1 "$(fact 'window doubleclicks')"

shot=$E2E_WORK/shot.png
e2e_screenshot "$shot"
backend_expect_frame "$shot"
e2e_expect_eq "screen centre, under the taskbar window" "20 30 90" "$(e2e_pixel "$shot" 512 384)"

backend_click_scenario "$out" "$wid"

# The middle button (ssMiddle = 32).
e2e_click "$wid" 21 31 2 1
e2e_wait_line "$out" '^up 2 21 31 0 0$'
grep -qx 'down 2 21 31 0 32' "$out" || e2e_fail "middle press not reported"

# shellcheck disable=SC2046
e2e_start "$E2E_WORK/other.out" "$E2E_WORK/other.err" "$WINE" "$command" window \
  $(backend_other_window_place)
other=$E2E_PID
e2e_wait_line "$E2E_WORK/other.out" '^shown'
close_other() {
  "$WINE" "$command" close TavrinorOther
  e2e_wait_exit "$other"
}
backend_other_window_scenario "$out" "$wid" close_other

# A right press shows the error box. While it is open the program's window takes no clicks;
# once it is closed the loop goes on.
sleep 1
e2e_click "$wid" 20 30 3 1
e2e_wait_line "$out" '^box$'
box=$(wine_wait_named "Tavrinor für Tests")
before=$(wc -l <"$out")
e2e_click "$wid" 40 40 1 1
sleep 1
clicks=$(tail -n +"$((before + 1))" "$out" | grep -c '^down 0 40 40' || true)
e2e_expect_eq "clicks reaching the window behind the box" 0 "$clicks"
wine_close_box "$box"
e2e_wait_line "$out" '^box closed$'
sleep 1
e2e_click "$wid" 60 70 1 1
e2e_wait_line "$out" '^up 0 60 70 0 0$'

# Nothing happens, nothing runs: the loop sleeps in WaitMessage. The pointer rests outside the
# program's windows, its leave already handled: while it is inside, wine's own mouse-leave
# tracking wakes the thread every hover time (a 400 ms system timer behind TrackMouseEvent),
# which Windows does not and which is no work of the program's.
e2e_move "$wid" 50 50
e2e_wait_line "$out" '^under 50 50$'
before=$(wc -l <"$out")
e2e_move_screen 88 79
e2e_wait_new_line "$out" "$before" '^under none$'
e2e_expect_idle "$pid"

# Escape reaches the program as a key and posts the quit request, which ends the loop. Without
# a window manager the keyboard follows the pointer, so the pointer goes back in first.
before=$(wc -l <"$out")
e2e_move "$wid" 50 50
e2e_wait_new_line "$out" "$before" '^under 50 50$'
xdotool key Escape
e2e_wait_line "$out" '^key 27$'
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$out" "$E2E_WORK/probe.err" >&2
e2e_expect_eq "exit code after the quit request" 0 "$E2E_EXIT"
grep -qx quit "$out" || e2e_fail "the loop did not end through the quit request"
echo PASS
