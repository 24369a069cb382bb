# A real X window manager for end-to-end tests: openbox with its default settings (click to
# focus, new windows focused, frames around framed windows), on the private Xvfb display.
# Source it after x11.sh and call e2e_start_display first.
# shellcheck shell=bash

# e2e_start_openbox: returns once openbox manages the screen; it ends with the test.
e2e_start_openbox() {
  local i
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_CHILDREN+=("$!")
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    sleep 0.1
  done
  cat "$E2E_WORK/openbox.log" >&2
  e2e_fail "openbox did not take the screen within ${E2E_TIMEOUT}s"
}
