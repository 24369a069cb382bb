# A Wayland session for end-to-end tests: weston nested in the private Xvfb display, with its
# X11 backend and the pixman renderer. That backend gives the compositor a seat with a pointer
# fed from the X pointer (SDL's Wayland driver fails on a seat without input devices, which is
# all weston's headless backend offers), and its output is an X window at (0, 0), so output
# coordinates are screen coordinates for xdotool and screenshots. Source it after x11.sh and
# call e2e_start_display first.
# shellcheck shell=bash

# The desktop's colour: nothing in the launcher's picture has it.
readonly E2E_WESTON_BACKGROUND="255 0 255"
E2E_WESTON_PID=""
E2E_WESTON_RUNTIME=""
E2E_WESTON_SOCKET=wayland-e2e
E2E_WESTON_SIZE=""
# The command prefix that starts a client of that session alone, without X.
E2E_WAYLAND_ONLY=()

# Ends weston and the clients it started (its shell and its on-screen keyboard), then
# whatever x11.sh ends; installed as the EXIT trap by e2e_start_weston.
e2e_weston_cleanup() {
  local clients=() pid i
  if [ -n "$E2E_WESTON_PID" ]; then
    mapfile -t clients < <(pgrep -P "$E2E_WESTON_PID" || true)
    kill "$E2E_WESTON_PID" 2>/dev/null || true
    wait "$E2E_WESTON_PID" 2>/dev/null || true
    for pid in "${clients[@]}"; do
      for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
    done
  fi
  e2e_cleanup
}

# e2e_start_weston WIDTHxHEIGHT: weston with one output of that size, its desktop in
# E2E_WESTON_BACKGROUND and no panel, so windows may go anywhere on the output. Returns once
# the desktop is drawn. "${E2E_WAYLAND_ONLY[@]}" PROGRAM starts a client on it.
e2e_start_weston() {
  local i
  E2E_WESTON_SIZE=$1
  E2E_WESTON_RUNTIME=$E2E_WORK/runtime
  mkdir -m 700 "$E2E_WESTON_RUNTIME"
  local ini=$E2E_WORK/weston.ini
  local colour
  colour=$(printf 'ff%02x%02x%02x' $E2E_WESTON_BACKGROUND)
  cat >"$ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0x$colour
INI
  env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$E2E_WESTON_RUNTIME" weston --backend=x11-backend.so \
    --use-pixman --width="${1%x*}" --height="${1#*x}" --socket="$E2E_WESTON_SOCKET" \
    --config="$ini" --log="$E2E_WORK/weston.log" >/dev/null 2>&1 &
  E2E_WESTON_PID=$!
  trap e2e_weston_cleanup EXIT
  E2E_WAYLAND_ONLY=(env -u DISPLAY "WAYLAND_DISPLAY=$E2E_WESTON_SOCKET"
    "XDG_RUNTIME_DIR=$E2E_WESTON_RUNTIME")
  local shot=$E2E_WORK/weston-start.png screen
  screen=$(xdotool getdisplaygeometry)
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    kill -0 "$E2E_WESTON_PID" 2>/dev/null || {
      cat "$E2E_WORK/weston.log" >&2
      e2e_fail "weston ended at start"
    }
    if [ -S "$E2E_WESTON_RUNTIME/$E2E_WESTON_SOCKET" ]; then
      # weston learns where the pointer is when it enters its window; one already inside when
      # the window maps may go unnoticed, and weston's own pointer then stays at the output's
      # corner, where every later look for a window finds it. So the pointer leaves the output
      # and comes back to its parking pixel (e2e_weston_park_pointer), without waiting for moves
      # the window may not be there yet to take.
      xdotool mousemove $((${screen% *} - 1)) $((${screen#* } - 1)) \
        mousemove "$((${1%x*} - 1))" "$((${1#*x} - 1))"
      e2e_screenshot "$shot"
      # The output's middle, away from where weston draws its pointer.
      [ "$(e2e_pixel "$shot" $((${1%x*} / 2)) $((${1#*x} / 2)))" != "$E2E_WESTON_BACKGROUND" ] ||
        return 0
    fi
    sleep 0.1
  done
  cat "$E2E_WORK/weston.log" >&2
  e2e_fail "weston's desktop did not show within ${E2E_TIMEOUT}s"
}

# e2e_weston_window_origin: prints "X Y", the top-left corner of the one window on weston's
# desktop, from a screenshot: the box around everything that is not the desktop's colour.
# Park the pointer first where no window can be (e2e_weston_park_pointer), as weston draws it
# into the output.
e2e_weston_window_origin() {
  local shot=$E2E_WORK/weston-window.png geometry
  e2e_screenshot "$shot"
  geometry=$(convert "$shot" -crop "${E2E_WESTON_SIZE}+0+0" +repage \
    -bordercolor "rgb($(tr ' ' , <<<"$E2E_WESTON_BACKGROUND"))" -border 1 -trim \
    -format '%X %Y' info: 2>/dev/null)
  read -r x y <<<"$geometry"
  # The border added for -trim's reference shifts the offsets by one.
  echo "$((x - 1)) $((y - 1))"
}

# e2e_weston_park_pointer: the pointer to the output's bottom-right pixel. weston places a
# window at random where it fits wholly, never on that pixel, and draws the pointer up and
# left of it only by the pointer's hot spot, never above or left of a window.
e2e_weston_park_pointer() {
  e2e_move_screen "$((${E2E_WESTON_SIZE%x*} - 1))" "$((${E2E_WESTON_SIZE#*x} - 1))"
}
