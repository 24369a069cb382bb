#!/usr/bin/env bash
# The SDL backend on a real X display: window placement, title and icon, pixels on the screen,
# mouse events, the pointer outside and over another program's window with and without capture,
# no CPU while idle, the window manager's close request, and the refusal to start without a
# display.
# Usage: sdl_backend_e2e.sh PROBE WM-CLOSE OTHER-WINDOW
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
probe=$1
wm_close=$2
other_window=$3

e2e_require_tools xprop

# Without any display the backend says so on stderr and the program ends with 1.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$probe" >/dev/null 2>/tmp/e2e-nodisplay.$$ || rc=$?
nodisplay=$(cat /tmp/e2e-nodisplay.$$)
rm -f /tmp/e2e-nodisplay.$$
e2e_expect_eq "exit code without a display" 1 "$rc"
grep -q 'Keine grafische Anzeige' <<<"$nodisplay" || e2e_fail "no clear message on stderr: $nodisplay"

e2e_start_display 24 1024x768
out=$E2E_WORK/probe.out
e2e_start "$out" "$E2E_WORK/probe.err" "$probe"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_wait_line "$out" '^painted$'
e2e_expect_eq "screen" "screen 1024 768 24" "$(head -n1 "$out")"
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
# The window is the taskbar entry: the application's title, as UTF-8, and the icon.
e2e_expect_eq "title" "Tavrinor für Tests" "$(e2e_window_name "$wid")"
icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON)
grep -q '_NET_WM_ICON(CARDINAL) = 16, 16, ' <<<"$icon" || e2e_fail "no 16 x 16 icon: ${icon:0:80}"
grep -q '4294955856' <<<"$icon" || e2e_fail "icon pixels are not the gold ARGB 0xFFFFD350"

shot=$E2E_WORK/shot.png
e2e_screenshot "$shot"
e2e_expect_eq "ground pixel" "20 30 90" "$(e2e_pixel "$shot" $((288 + 5)) $((179 + 5)))"
e2e_expect_eq "red field pixel" "220 40 40" "$(e2e_pixel "$shot" $((288 + 150)) $((179 + 120)))"
e2e_expect_eq "green field pixel" "30 200 60" "$(e2e_pixel "$shot" $((288 + 399)) $((179 + 349)))"
e2e_expect_eq "last column of the window" "20 30 90" "$(e2e_pixel "$shot" $((288 + 446)) $((179 + 409)))"
e2e_expect_eq "outside the window" "0 0 0" "$(e2e_pixel "$shot" $((288 + 447)) $((179 + 410)))"

# Pointer in and out without any button held.
e2e_move "$wid" 150 120
e2e_wait_line "$out" '^under 150 120$'
e2e_move_screen 5 5
e2e_wait_line "$out" '^under none$'

# One click, then a double click: only the second press is a double click. Shift carries the
# held left button (ssLeft = 8) on the press, not on the release; a backend never adds ssDouble,
# the toolkit derives it from the double-click mark.
e2e_click "$wid" 150 120 1 1
e2e_wait_line "$out" '^up 0 150 120 0 0$'
grep -qx 'down 0 150 120 0 8' "$out" || e2e_fail "press not reported: $(cat "$out")"
sleep 1  # past the double-click time, so the next press starts a new pair
before=$(wc -l <"$out")
e2e_click "$wid" 160 130 1 2
e2e_wait_line "$out" '^down 0 160 130 1 8$'
presses=$(tail -n +"$((before + 1))" "$out" | grep -c '^down 0 160 130' || true)
e2e_expect_eq "presses of the double click" 2 "$presses"
tail -n +"$((before + 1))" "$out" | grep -qx 'down 0 160 130 0 8' || e2e_fail "first press is not single"
# Two quick presses further apart than Windows' double-click square are two single clicks;
# within it, a double click.
sleep 1
before=$(wc -l <"$out")
xdotool mousemove --sync --window "$wid" 150 120 click 1 mousemove --sync --window "$wid" 153 120 click 1
e2e_wait_line "$out" '^up 0 153 120 0 0$'
e2e_expect_eq "second press 3 pixels away" "down 0 153 120 0 8" "$(tail -n +"$((before + 1))" "$out" | grep '^down 0 153')"
sleep 1
before=$(wc -l <"$out")
xdotool mousemove --sync --window "$wid" 150 120 click 1 mousemove --sync --window "$wid" 152 118 click 1
e2e_wait_line "$out" '^up 0 152 118 0 0$'
e2e_expect_eq "second press 2 pixels away" "down 0 152 118 1 8" "$(tail -n +"$((before + 1))" "$out" | grep '^down 0 152')"

# Right and middle buttons.
e2e_click "$wid" 20 30 3 1
e2e_wait_line "$out" '^up 1 20 30 0 0$'
e2e_click "$wid" 21 31 2 1
e2e_wait_line "$out" '^up 2 21 31 0 0$'

# A press captures the pointer: the release arrives wherever the pointer is, in client
# coordinates. The capture does not put the window under the pointer: over the desktop the
# window is under none, as Windows reports it.
e2e_move "$wid" 150 120
e2e_press 1
e2e_wait_line "$out" '^down 0 150 120 0 8$'
before=$(wc -l <"$out")
e2e_move_screen 100 100
e2e_wait_new_line "$out" "$before" '^under none$'
e2e_release 1
e2e_wait_line "$out" "^up 0 $((100 - 288)) $((100 - 179)) 0 0\$"
if tail -n +"$((before + 1))" "$out" | grep -q '^under -'; then
  e2e_fail "the window was under the pointer outside it: $(tail -n +"$((before + 1))" "$out")"
fi

# Another program's window over the lower right of ours (client x 300 on, y 200 to 300): over
# it the window is under none, with and without the capture, and under the pointer again where
# it shows, and once the other window has gone.
e2e_start "$E2E_WORK/other.out" "$E2E_WORK/other.err" "$other_window" $((288 + 300)) $((179 + 200)) 200 100
other=$E2E_PID
e2e_wait_line "$E2E_WORK/other.out" '^shown$'
e2e_move "$wid" 140 110
e2e_wait_line "$out" '^under 140 110$'
before=$(wc -l <"$out")
e2e_move "$wid" 350 250
e2e_wait_new_line "$out" "$before" '^under none$'
e2e_move "$wid" 141 111
e2e_wait_line "$out" '^under 141 111$'
e2e_press 1
e2e_wait_line "$out" '^down 0 141 111 0 8$'
before=$(wc -l <"$out")
e2e_move "$wid" 351 251
e2e_wait_new_line "$out" "$before" '^under none$'
e2e_move "$wid" 142 112
e2e_wait_line "$out" '^under 142 112$'
e2e_release 1
e2e_wait_line "$out" '^up 0 142 112 0 0$'
if grep -q '^under 35[01] 25[01]$' "$out"; then
  e2e_fail "the window was under the pointer over the other program's window"
fi
kill "$other"
e2e_move "$wid" 352 252
e2e_wait_line "$out" '^under 352 252$'

# Nothing happens, nothing runs: the loop sleeps in SDL_WaitEvent.
e2e_move "$wid" 50 50
e2e_wait_line "$out" '^under 50 50$'
sleep 0.5
ticks_before=$(e2e_cpu_ticks "$pid")
sleep 2
ticks_after=$(e2e_cpu_ticks "$pid")
e2e_expect_eq "CPU ticks used in 2 s of idling" 0 "$((ticks_after - ticks_before))"

# The window manager's close request ends the loop in order.
"$wm_close" "$wid"
e2e_wait_line "$out" '^close$'
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$out" "$E2E_WORK/probe.err" >&2
e2e_expect_eq "exit code after a close request" 0 "$E2E_EXIT"
grep -qx quit "$out" || e2e_fail "the loop did not end through the quit request"
[ ! -s "$E2E_WORK/probe.err" ] || e2e_fail "stderr: $(cat "$E2E_WORK/probe.err")"
echo PASS
