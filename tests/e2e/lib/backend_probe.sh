# What every backend's probe program must show and report alike (tests/e2e/BackendProbe.h):
# its window at (288, 179), 447 x 410, a ground of (20, 30, 90) with a red and a green field,
# and a line on its output for each thing it is told: "under X Y" or "under none" when the
# window under the pointer changes, "down BUTTON X Y DOUBLE SHIFT" and "up BUTTON X Y DOUBLE
# SHIFT" for presses and releases. The SDL and the Win32 backend's tests run these on their
# display; what only one backend does stays in its own test. Source it after lib/x11.sh.
# shellcheck shell=bash

readonly BACKEND_PROBE_X=288 BACKEND_PROBE_Y=179

# backend_expect_frame SHOT: the window's pixels in the screenshot: ground, both fields, the
# last pixel of the window and the first one beyond it.
backend_expect_frame() {
  local shot=$1 x=$BACKEND_PROBE_X y=$BACKEND_PROBE_Y
  e2e_expect_eq "ground pixel" "20 30 90" "$(e2e_pixel "$shot" $((x + 5)) $((y + 5)))"
  e2e_expect_eq "red field pixel" "220 40 40" "$(e2e_pixel "$shot" $((x + 150)) $((y + 120)))"
  e2e_expect_eq "green field pixel" "30 200 60" "$(e2e_pixel "$shot" $((x + 399)) $((y + 349)))"
  e2e_expect_eq "last pixel of the window" "20 30 90" "$(e2e_pixel "$shot" $((x + 446)) $((y + 409)))"
  e2e_expect_eq "outside the window" "0 0 0" "$(e2e_pixel "$shot" $((x + 447)) $((y + 410)))"
}

# backend_click_scenario OUT WID: the pointer in and out with no button held; one click, then a
# double click; a press that captures the pointer and its release over the desktop.
backend_click_scenario() {
  local out=$1 wid=$2 before presses
  e2e_move "$wid" 150 120
  e2e_wait_line "$out" '^under 150 120$'
  e2e_move_screen 5 5
  e2e_wait_line "$out" '^under none$'

  # Only the second press of a double click is one. Shift carries the held left button
  # (ssLeft = 8) on the press, not on the release; a backend never adds ssDouble, the toolkit
  # derives it from the double-click mark.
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

  # A press captures the pointer: the release arrives wherever the pointer is, in client
  # coordinates. The capture does not put the window under the pointer: over the desktop the
  # window is under none, as Windows reports it.
  sleep 1
  e2e_move "$wid" 150 120
  e2e_press 1
  e2e_wait_line "$out" '^down 0 150 120 0 8$'
  before=$(wc -l <"$out")
  e2e_move_screen 100 100
  e2e_wait_new_line "$out" "$before" '^under none$'
  e2e_release 1
  e2e_wait_line "$out" "^up 0 $((100 - BACKEND_PROBE_X)) $((100 - BACKEND_PROBE_Y)) 0 0\$"
  if tail -n +"$((before + 1))" "$out" | grep -q '^under -'; then
    e2e_fail "the window was under the pointer outside it: $(tail -n +"$((before + 1))" "$out")"
  fi
}

# backend_other_window_scenario OUT WID CLOSE-COMMAND...: another program's window is shown
# over the lower right of ours (client x 300 to 500, y 200 to 300, started by the caller with
# backend_other_window_place): over it the window is under none, with and without the capture,
# and under the pointer again where it shows, and once CLOSE-COMMAND has closed the other window.
backend_other_window_scenario() {
  local out=$1 wid=$2 before
  shift 2
  e2e_move "$wid" 140 110
  e2e_wait_line "$out" '^under 140 110$'
  before=$(wc -l <"$out")
  e2e_move "$wid" 350 250
  e2e_wait_new_line "$out" "$before" '^under none$'
  e2e_move "$wid" 141 111
  e2e_wait_line "$out" '^under 141 111$'
  sleep 1  # past the double-click time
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
  "$@"
  e2e_move "$wid" 352 252
  e2e_wait_line "$out" '^under 352 252$'
}

# backend_other_window_place: the screen place and size of the other program's window, as
# "X Y WIDTH HEIGHT".
backend_other_window_place() {
  echo "$((BACKEND_PROBE_X + 300)) $((BACKEND_PROBE_Y + 200)) 200 100"
}
