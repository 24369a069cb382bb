#!/usr/bin/env bash
# The real launcher under a real X window manager (openbox, click to focus) on a private
# 1024 x 768 display: centred and without a frame, and each link and "Installation starten"
# start their installer with the very click that brings the window back to the front from
# another program's window; "Beenden" ends it with 0.
# Usage: launcher_openbox_e2e.sh MEDIUM-DIR
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
. "$(dirname "$0")/lib/openbox.sh"
. "$(dirname "$0")/lib/stub_medium.sh"
medium_src=$1

e2e_require_tools openbox xprop xmessage

e2e_start_display 24 1024x768
# LC_ALL set, as some users have it (launcher_e2e.sh has it unset): the installers see it as is.
export LC_ALL=C.UTF-8
e2e_start_openbox
e2e_make_medium "$medium_src" "$E2E_WORK/Medium"
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err

e2e_start "$out" "$err" "$E2E_MEDIUM/launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
e2e_expect_eq "frame" "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" \
  "$(xprop -id "$wid" _NET_FRAME_EXTENTS)"

# Another program's window, in the top-left corner clear of the launcher, to take the focus.
e2e_start "$E2E_WORK/xmessage.out" "$E2E_WORK/xmessage.err" xmessage -geometry +0+0 Andere
# xmessage names no process on its window; it is the only one of its class.
other=""
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  other=$(xdotool search --onlyvisible --classname xmessage 2>/dev/null | head -n1 || true)
  [ -z "$other" ] || break
  sleep 0.1
done
[ -n "$other" ] || e2e_fail "no xmessage window within ${E2E_TIMEOUT}s"

# click_from_other WHAT X Y: the other window gets the focus, then one click at window
# coordinates of the launcher.
click_from_other() {
  xdotool windowactivate --sync "$other"
  e2e_expect_eq "focus before the click on $1" "$other" "$(xdotool getactivewindow)"
  e2e_click "$wid" "$2" "$3"
}
for link in "${E2E_LINKS[@]}"; do
  read -r x y target <<<"$link"
  e2e_click_starts "$target" click_from_other "$target" $((x + 4)) $((y + 5))
done
e2e_click_starts setup.exe \
  click_from_other setup.exe $((E2E_BUTTON_LEFT + 75)) $((E2E_INSTALL_TOP + 10))
e2e_expect_eq "geometry after the clicks" "288 179 447 410" "$(e2e_window_geometry "$wid")"

click_from_other Beenden $((E2E_BUTTON_LEFT + 75)) $((E2E_BEENDEN_TOP + 10))
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "starts after Beenden" 6 "$(e2e_starts_count)"
[ ! -s "$err" ] || e2e_fail "stderr: $(cat "$err")"
echo PASS
