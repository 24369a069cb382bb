#!/usr/bin/env bash
# The toolkit's application loop on the SDL backend under Xvfb: the form centred on the screen,
# its colours on the screen, mouse enter, press, click and release reaching a control in the
# platform's order, leave and enter around a held press, no CPU while idle, the window
# manager's close request ending the program with 0, and exit code 1 without a display.
# Usage: sdl_toolkit_e2e.sh PROBE WM-CLOSE CURSOR-IMAGE
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
probe=$1
wm_close=$2
cursor_image=$3

e2e_require_tools

rc=0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$probe" 2>&1 >/dev/null) || rc=$?
e2e_expect_eq "exit code without a display" 1 "$rc"
grep -q 'Keine grafische Anzeige' <<<"$err" || e2e_fail "no clear message on stderr: $err"

e2e_start_display 24 1024x768
# The server's own pointer, over the bare screen; the form will open under it, at the centre.
bare=$("$cursor_image")
out=$E2E_WORK/probe.out
e2e_start "$out" "$E2E_WORK/probe.err" "$probe"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_wait_line "$out" '^painted$'
# The shape asked for under the pointer before the first frame goes up with that frame,
# without any move.
e2e_wait_cursor_not "$cursor_image" "$bare"
at_start=$("$cursor_image")
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
e2e_expect_eq "title" "Tavrinor" "$(e2e_window_name "$wid")"
shot=$E2E_WORK/shot.png
e2e_screenshot "$shot"
e2e_expect_eq "form colour" "20 30 90" "$(e2e_pixel "$shot" $((288 + 5)) $((179 + 5)))"
e2e_expect_eq "control colour" "220 40 40" "$(e2e_pixel "$shot" $((288 + 150)) $((179 + 120)))"
e2e_expect_eq "control's last pixel" "220 40 40" "$(e2e_pixel "$shot" $((288 + 199)) $((179 + 149)))"
e2e_expect_eq "next to the control" "20 30 90" "$(e2e_pixel "$shot" $((288 + 200)) $((179 + 149)))"

# The pointing hand over the whole control and only there: each edge of the control against
# the form's pixel beside it, every move starting from the other shape.
e2e_move "$wid" 5 5
arrow=$("$cursor_image")
e2e_expect_eq "pointer over the form from its first frame" "$arrow" "$at_start"
e2e_move "$wid" 150 120
e2e_wait_cursor_not "$cursor_image" "$arrow"
hand=$("$cursor_image")
for pair in "100 100:99 100" "199 149:200 149" "199 149:199 150" "100 100:100 99"; do
  inside=${pair%:*}
  beside=${pair#*:}
  # shellcheck disable=SC2086
  e2e_move "$wid" $beside
  e2e_wait_cursor_not "$cursor_image" "$hand"
  e2e_expect_eq "cursor at $beside" "$arrow" "$("$cursor_image")"
  # shellcheck disable=SC2086
  e2e_move "$wid" $inside
  e2e_wait_cursor_not "$cursor_image" "$arrow"
  e2e_expect_eq "cursor at $inside" "$hand" "$("$cursor_image")"
done
e2e_move "$wid" 5 5
e2e_wait_cursor_not "$cursor_image" "$hand"

# Lines the probe printed since the mark.
mark() { wc -l <"$out"; }
since() { tail -n +"$(($1 + 1))" "$out" | tr '\n' ' ' | sed 's/ $//'; }
# wait_count MARK WORD N: until WORD has been printed N times since the mark.
wait_count() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$(tail -n +"$(($1 + 1))" "$out" | grep -c "^$2")" -ge "$3" ] && return 0
    sleep 0.1
  done
  e2e_fail "'$2' not printed $3 times: $(since "$1")"
}

# One click: the idle step's enter first, then the press, the click before the release.
m=$(mark)
e2e_move "$wid" 150 120
e2e_wait_line "$out" '^enter$'
xdotool click 1
e2e_wait_line "$out" '^up 0 50 20$'
e2e_expect_eq "one click" "enter down 0 50 20 click up 0 50 20" "$(since "$m")"

# A double click clicks once; its second press is the double click.
sleep 1
m=$(mark)
xdotool click --repeat 2 --delay 80 1
wait_count "$m" up 2
e2e_expect_eq "double click" "down 0 50 20 click up 0 50 20 dblclick down 0 50 20 up 0 50 20" "$(since "$m")"

# A right click reaches the control and clicks nothing.
sleep 1
m=$(mark)
xdotool click 3
e2e_wait_line "$out" '^up 1 50 20$'
e2e_expect_eq "right click" "down 1 50 20 up 1 50 20" "$(since "$m")"

# A fault in a handler shows an error box captioned with the title; once it is dismissed the
# loop goes on: the release that waited behind it arrives, and the next click works.
m=$(mark)
xdotool click 2
e2e_wait_line "$out" '^down 2 50 20$'
# The box belongs to the window, which stands for the program on the taskbar.
box=$(e2e_wait_transient "$wid")
e2e_expect_eq "box caption" "Tavrinor" "$(xprop -id "$box" _NET_WM_NAME | sed -n 's/.* = "\(.*\)"$/\1/p')"
xdotool windowfocus --sync "$box" key Return
e2e_wait_line "$out" '^up 2 50 20$'
xdotool click 1
e2e_wait_line "$out" '^click$'
e2e_expect_eq "fault, box, release, click" "down 2 50 20 up 2 50 20 down 0 50 20 click up 0 50 20" "$(since "$m")"
! e2e_window_exists "$box" || e2e_fail "the box stayed"
sleep 1  # past the double-click time

# Pressed and dragged out: the holder hears leave, the release outside clicks nothing, and
# coming back while still pressed brings enter again.
m=$(mark)
xdotool mousedown 1
e2e_wait_line "$out" '^down 0 50 20$'
e2e_move "$wid" 300 300
e2e_wait_line "$out" '^leave$'
e2e_move "$wid" 160 130
wait_count "$m" enter 1
e2e_move "$wid" 300 300
wait_count "$m" leave 2
xdotool mouseup 1
e2e_wait_line "$out" '^up 0 200 200$'
e2e_expect_eq "press, out, in, out, release" "down 0 50 20 leave enter leave up 0 200 200" "$(since "$m")"

# Nothing moves: the loop sleeps.
sleep 0.5
before=$(e2e_cpu_ticks "$pid")
sleep 2
after=$(e2e_cpu_ticks "$pid")
e2e_expect_eq "CPU ticks used in 2 s of idling" 0 "$((after - before))"

"$wm_close" "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$out" "$E2E_WORK/probe.err" >&2
e2e_expect_eq "exit code after a close request" 0 "$E2E_EXIT"
[ ! -s "$E2E_WORK/probe.err" ] || e2e_fail "stderr: $(cat "$E2E_WORK/probe.err")"
echo PASS
