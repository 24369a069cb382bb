#!/usr/bin/env bash
# The toolkit's application loop on the Win32 backend under wine, in a program linked as the
# shipping one is (its runtime and, on 32 bits, its pruned unwind entries): a fault raised in a
# control's handler travels up to the loop, which shows it in an error box captioned with the
# application's title; once the box is closed the loop goes on and the next click works.
# With --wide-stubs the probe is linked with Windows 9x's failing stubs of the runtime's
# wide-character calls (WideStubs.cpp): the same must hold. In the 32-bit program the unwinder
# makes its mutex with CreateSemaphoreW at start-up, so there the failure must have been met on
# the way (the stubs' notes on stderr), else they proved nothing; the 64-bit runtime registers no
# unwind tables and reaches none of the three on these roads, which the log shows.
# Usage: toolkit_fault_e2e.sh PROBE.exe [--wide-stubs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
probe=$1
wide_stubs=${2:-}

e2e_require_tools
wine_start 24 1024x768

out=$E2E_WORK/probe.out
e2e_start "$out" "$E2E_WORK/probe.err" "$WINE" "$probe"
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_wait_line "$out" '^painted$'
# The form (dark blue) and the control (red) on the screen.
shot=$E2E_WORK/shot.png
e2e_screenshot "$shot"
e2e_expect_eq "form pixel" "20 30 90" "$(e2e_pixel "$shot" $((288 + 20)) $((179 + 20)))"
e2e_expect_eq "control pixel" "220 40 40" "$(e2e_pixel "$shot" $((288 + 150)) $((179 + 125)))"

# A middle press on the control (50, 25 in its own coordinates) raises the fault.
sleep 1
e2e_click "$wid" 150 125 2
e2e_wait_line "$out" '^down 2 50 25$'
# The box is captioned with the application's title, as the form is.
box=$(wine_wait_named Tavrinor "$wid")
kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended at the fault"
wine_close_box "$box"

# The loop goes on: a left click on the control clicks it.
sleep 1
lines=$(wc -l <"$out")
e2e_click "$wid" 150 125 1
e2e_wait_new_line "$out" "$lines" '^click$'
kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended after the box"
if [ "$wide_stubs" = --wide-stubs ]; then
  calls=$(grep -a '^wide stub ' "$E2E_WORK/probe.err" | sort | uniq -c || true)
  e2e_log "failing wide-character calls met: ${calls:-none}"
  if [ "$WINE_ARCH" = win32 ] && ! grep -q CreateSemaphoreW <<<"$calls"; then
    e2e_fail "the 32-bit runtime never met the failing CreateSemaphoreW"
  fi
fi
echo PASS
