#!/usr/bin/env bash
# The pointer's leaving on a Windows without TrackMouseEvent (Windows 95): the backend probe is
# told that USER32 lacks it, so only the window's own leave timer can wake the loop once the
# pointer has gone. Each leaving must be noticed, also after the pointer came back, and once the
# pointer rests outside nothing may wake the program: the timer has stopped.
# Usage: leave_fallback_e2e.sh PROBE.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
probe=$1

e2e_require_tools
wine_start 24 1024x768

out=$E2E_WORK/probe.out
e2e_start "$out" "$E2E_WORK/probe.err" "$WINE" "$probe" no-track-mouse-event
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_wait_line "$out" '^painted$'

# In and out three times: over the window, over the desktop beside it, over the desktop far off.
for spot in "150 120:5 5" "300 300:$((288 + 460)) 300" "10 400:1000 700"; do
  inside=${spot%%:*}
  outside=${spot#*:}
  before=$(wc -l <"$out")
  # shellcheck disable=SC2086
  e2e_move "$wid" $inside
  e2e_wait_new_line "$out" "$before" "^under $inside\$"
  before=$(wc -l <"$out")
  # shellcheck disable=SC2086
  e2e_move_screen $outside
  e2e_wait_new_line "$out" "$before" '^under none$'
done

# A held button takes the capture: the pointer may leave and come back, and after the release
# outside the window its leaving is still seen.
e2e_move "$wid" 60 60
e2e_wait_line "$out" '^under 60 60$'
e2e_press 1
e2e_wait_line "$out" '^down 0 60 60 0 8$'
before=$(wc -l <"$out")
e2e_move_screen 20 20
e2e_wait_new_line "$out" "$before" '^under none$'
e2e_move "$wid" 61 61
e2e_wait_new_line "$out" "$before" '^under 61 61$'
before=$(wc -l <"$out")
e2e_move_screen 20 20
e2e_release 1
e2e_wait_new_line "$out" "$before" '^under none$'

# At rest outside: the leave timer has stopped, nothing runs.
e2e_expect_idle "$pid"

before=$(wc -l <"$out")
e2e_move "$wid" 50 50
e2e_wait_new_line "$out" "$before" '^under 50 50$'
xdotool key Escape
e2e_wait_line "$out" '^key 27$'
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after the quit request" 0 "$E2E_EXIT"
echo PASS
