#!/usr/bin/env bash
# The real launcher on a Wayland session without X (weston nested in a private Xvfb display):
# its window shows the picture exactly as libjpeg decodes it, a link and "Installation starten"
# each start their installer with one click, "Beenden" ends it with 0. Where no window can be
# shown it ends at once with 1 and says why on stderr instead of running on unseen. With both X
# and Wayland at hand it takes X.
# Usage: launcher_wayland_e2e.sh MEDIUM-DIR ARTWORK-DIR SANITIZED(0|1)
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
. "$(dirname "$0")/lib/wayland.sh"
. "$(dirname "$0")/lib/stub_medium.sh"
medium_src=$1
artwork=$2
sanitized=$3

e2e_require_tools weston pgrep djpeg compare

e2e_start_display 24 1024x768
e2e_start_weston 800x600
if [ "$sanitized" = 1 ]; then
  # SDL's Wayland driver, libdecor and Mesa's EGL (unloaded by then, so its stacks cannot be
  # told from anyone's) leave allocations behind at exit. The launcher's own leaks are looked
  # for in its runs on X, which go through the same code above the driver.
  E2E_WAYLAND_ONLY+=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
fi
e2e_make_medium "$medium_src" "$E2E_WORK/Medium"
launcher=$E2E_MEDIUM/launcher
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err

# --- No window can be shown: exit code 1 and the reason on stderr, at once ---
# expect_no_window WHAT ENV-COMMAND...: the launcher started through the command.
expect_no_window() {
  local what=$1
  shift
  e2e_start "$out" "$err" "$@" "$launcher"
  e2e_wait_exit "$E2E_PID"
  e2e_expect_eq "exit code $what" 1 "$E2E_EXIT"
  grep -q 'Keine grafische Anzeige erreichbar: ' "$err" || e2e_fail "stderr $what: $(cat "$err")"
  e2e_log "ok: $what: $(tail -n1 "$err")"
}
expect_no_window "without any display" env -u DISPLAY -u WAYLAND_DISPLAY
expect_no_window "with SDL's window texture switched off" "${E2E_WAYLAND_ONLY[@]}" \
  SDL_FRAMEBUFFER_ACCELERATION=0
expect_no_window "without an EGL driver" "${E2E_WAYLAND_ONLY[@]}" \
  __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json
e2e_expect_eq "starts" 0 "$(e2e_starts_count)"

# --- Wayland alone: the window where the compositor put it, with the exact picture ---
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/background.ppm"
convert "$E2E_WORK/background.ppm" -crop 447x294+0+0 +repage "$E2E_WORK/picture-top.png"
e2e_weston_park_pointer
e2e_start "$out" "$err" "${E2E_WAYLAND_ONLY[@]}" "$launcher"
pid=$E2E_PID
differing=""
for ((i = 0; i < E2E_TIMEOUT * 4; i++)); do
  kill -0 "$pid" 2>/dev/null || e2e_fail "the launcher ended: $(cat "$err")"
  read -r win_x win_y <<<"$(e2e_weston_window_origin)"
  if [ "$win_x" -ge 0 ] && [ "$win_y" -ge 0 ]; then
    convert "$E2E_WORK/weston-window.png" -crop "447x294+$win_x+$win_y" +repage \
      "$E2E_WORK/window-top.png"
    differing=$(compare -metric AE "$E2E_WORK/window-top.png" "$E2E_WORK/picture-top.png" \
      null: 2>&1 || true)
    [ "$differing" != 0 ] || break
  fi
  sleep 0.25
done
e2e_expect_eq "pixels differing from the picture, window at $win_x, $win_y" 0 "$differing"

# --- A link and "Installation starten" start their installers, "Beenden" ends with 0 ---
# click_window X Y: a click at window coordinates, the pointer moved there first.
click_window() {
  e2e_move_screen $((win_x + $1)) $((win_y + $2))
  xdotool click 1
}
read -r x y target <<<"${E2E_LINKS[0]}"
e2e_click_starts "$target" click_window $((x + 4)) $((y + 5))
e2e_click_starts setup.exe click_window $((E2E_BUTTON_LEFT + 75)) $((E2E_INSTALL_TOP + 10))
click_window $((E2E_BUTTON_LEFT + 75)) $((E2E_BEENDEN_TOP + 10))
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "starts after Beenden" 2 "$(e2e_starts_count)"
[ ! -s "$err" ] || e2e_fail "stderr: $(cat "$err")"

# --- X and Wayland both at hand, as under XWayland: the window is an X window, centred ---
e2e_start "$out" "$err" env "WAYLAND_DISPLAY=$E2E_WESTON_SOCKET" \
  "XDG_RUNTIME_DIR=$E2E_WESTON_RUNTIME" "$launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "X window's geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
e2e_click "$wid" $((E2E_BUTTON_LEFT + 75)) $((E2E_BEENDEN_TOP + 10))
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden on X" 0 "$E2E_EXIT"
echo PASS
