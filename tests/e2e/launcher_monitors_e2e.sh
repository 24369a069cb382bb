#!/usr/bin/env bash
# The real launcher on one X screen of 2048 x 768 that RandR splits into two monitors (as
# `xrandr --setmonitor` does, and as a desktop does for two screens on one output): centred on
# the primary monitor, wherever that lies, and on the first monitor listed when none is marked
# primary; the same under a real window manager.
# Usage: launcher_monitors_e2e.sh MEDIUM-DIR
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
. "$(dirname "$0")/lib/openbox.sh"
medium_src=$1

e2e_require_tools xrandr openbox xprop

e2e_start_display 24 2048x768
launcher=$E2E_WORK/Medium/launcher
mkdir "$E2E_WORK/Medium"
cp -a "$medium_src/." "$E2E_WORK/Medium/"

# set_monitors NAME:GEOMETRY...: the screen's monitors, in that order; a name starting with "*"
# is the primary one. GEOMETRY is WIDTHxHEIGHT+X+Y.
set_monitors() {
  local monitor name geometry size
  for name in $(xrandr --listmonitors | awk 'NR > 1 && $2 !~ /^\+/ { sub(/^\*/, "", $2); print $2 }'); do
    xrandr --delmonitor "$name"
  done
  for monitor in "$@"; do
    name=${monitor%%:*}
    geometry=${monitor#*:}
    size=${geometry%%+*}
    # Millimetres for 96 dots per inch.
    xrandr --setmonitor "$name" \
      "${size%x*}/$((${size%x*} * 254 / 960))x${size#*x}/$((${size#*x} * 254 / 960))+${geometry#*+}" none
  done
}

# expect_centred WHAT X Y: the launcher's window shows at (X, Y), 447 x 410; then it ends.
expect_centred() {
  local what=$1 pid wid
  e2e_start "$E2E_WORK/out" "$E2E_WORK/err" "$launcher"
  pid=$E2E_PID
  wid=$(e2e_wait_window "$pid")
  e2e_expect_eq "window $what" "$2 $3 447 410" "$(e2e_window_geometry "$wid")"
  kill "$pid"
  e2e_wait_exit "$pid"
}

# What, then the monitors, then the window's corner: the rule within the primary monitor,
# (width - 447) div 2 and (height - 410) div 2 from its own corner.
cases=(
  "primary on the right|A:1024x768+0+0 *B:1024x768+1024+0|1312 179"
  "primary on the left|*A:1024x768+0+0 B:1024x768+1024+0|288 179"
  "no monitor marked primary|A:1024x768+0+0 B:1024x768+1024+0|288 179"
  "smaller primary lower on the right|A:1024x768+0+0 *B:800x600+1024+168|1200 263"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what monitors corner <<<"$c"
  # shellcheck disable=SC2086
  set_monitors $monitors
  # shellcheck disable=SC2086
  expect_centred "$what" $corner
done

# Under openbox, which reads the monitors from the same server, the window stays put.
set_monitors A:1024x768+0+0 '*B:1024x768+1024+0'
e2e_start_openbox
expect_centred "under openbox, primary on the right" 1312 179
echo PASS
