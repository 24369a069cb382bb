#!/usr/bin/env bash
# The SDL backend on a real X display: window placement, title and icon, pixels on the screen,
# mouse events, the pointer outside and over another program's window with and without capture,
# no CPU while idle, the window manager's close request, and the refusal to start without a
# display.
# Usage: sdl_backend_e2e.sh PROBE WM-CLOSE OTHER-WINDOW
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
. "$(dirname "$0")/lib/backend_probe.sh"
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
backend_expect_frame "$shot"

backend_click_scenario "$out" "$wid"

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

# shellcheck disable=SC2046
e2e_start "$E2E_WORK/other.out" "$E2E_WORK/other.err" "$other_window" $(backend_other_window_place)
other=$E2E_PID
e2e_wait_line "$E2E_WORK/other.out" '^shown$'
backend_other_window_scenario "$out" "$wid" kill "$other"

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
