#!/usr/bin/env bash
# The launcher's own pointing hand on a Windows without one (Windows 95, NT 4.0): the launcher
# is told that the system has no IDC_HAND (and, as on Windows 95, no TrackMouseEvent). Over each
# link the pointer must show the hand that hand.cur draws, read back from the X server; over the
# headings, the picture and the buttons the arrow.
# Usage: hand_cursor_e2e.sh OLDER-WINDOWS-LAUNCHER.exe ARTWORK-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/stub_medium.sh"
launcher=$1
artwork=$2
cursor_image=(python3 "$here/lib/cursor_image.py")

e2e_require_tools
wine_start 24 1024x768

ours=$("${cursor_image[@]}" "$artwork/hand.cur")
e2e_log "our hand: $ours"

e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" "$launcher" \
  no-hand-cursor no-track-mouse-event
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
sleep 2  # the first paint decodes the picture

wait_shape_not() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$("${cursor_image[@]}")" != "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "the pointer shape stayed $1"
}

e2e_move_screen 5 5
outside=$("${cursor_image[@]}")
e2e_move "$wid" 200 100
wait_shape_not "$outside"
arrow=$("${cursor_image[@]}")
[ "$arrow" != "$ours" ] || e2e_fail "the pointer over the picture is our hand"
arrow_places=("18 393" "240 393" "200 100" "$((E2E_BUTTON_LEFT + 75)) $((E2E_INSTALL_TOP + 10))"
  "$((E2E_BUTTON_LEFT + 75)) $((E2E_BEENDEN_TOP + 10))")
i=0
for link in "${E2E_LINKS[@]}"; do
  read -r x y target <<<"$link"
  e2e_move "$wid" $((x + 4)) $((y + 5))
  wait_shape_not "$arrow"
  e2e_expect_eq "pointer over the link to $target" "$ours" "$("${cursor_image[@]}")"
  # shellcheck disable=SC2086
  e2e_move "$wid" ${arrow_places[$i]}
  wait_shape_not "$ours"
  e2e_expect_eq "pointer at ${arrow_places[$i]}" "$arrow" "$("${cursor_image[@]}")"
  i=$((i + 1))
done

e2e_click "$wid" $((E2E_BUTTON_LEFT + 75)) $((E2E_BEENDEN_TOP + 10)) 1 1
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
