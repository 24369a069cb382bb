# End-to-end harness: a private Xvfb display, a program's window found with xdotool, clicks at
# client coordinates, screenshots and their pixels, exit codes and CPU time. Every wait is
# bounded. Source it from a test script running under `set -euo pipefail`.
# shellcheck shell=bash

# Exit code CTest reports as skipped (set SKIP_RETURN_CODE 77 on the test).
readonly E2E_SKIP=77
# Seconds any single wait may take.
E2E_TIMEOUT=${E2E_TIMEOUT:-20}

E2E_WORK=""
XVFB_PID=""
E2E_CHILDREN=()

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_log() { echo "e2e: $*" >&2; }

# Skips the test (exit 77) unless Xvfb and the tools the harness drives are installed.
e2e_require_tools() {
  local tool
  for tool in Xvfb xdotool convert import "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed" >&2
      exit "$E2E_SKIP"
    fi
  done
}

# Ends whatever the test started, Xvfb last; installed as the EXIT trap by e2e_start_display.
e2e_cleanup() {
  local pid
  for pid in "${E2E_CHILDREN[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_WORK" ]; then rm -rf "$E2E_WORK"; fi
}

# e2e_start_display [DEPTH] [WIDTHxHEIGHT]: a fresh Xvfb on a display number nobody uses
# (-displayfd), exported as DISPLAY. Sets E2E_WORK to a scratch folder removed at exit.
e2e_start_display() {
  local depth=${1:-24} size=${2:-1024x768} i
  E2E_WORK=$(mktemp -d /tmp/e2e.XXXXXX)
  trap e2e_cleanup EXIT
  local fdfile="$E2E_WORK/displayfd"
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp -noreset \
    3>"$fdfile" >"$E2E_WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    if [ -s "$fdfile" ] && grep -q '^[0-9]' "$fdfile"; then
      export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
      # The display number is written once the server accepts connections.
      if xdotool getmouselocation >/dev/null 2>&1; then return 0; fi
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$E2E_WORK/xvfb.log" >&2; e2e_fail "Xvfb died"; }
    sleep 0.1
  done
  e2e_fail "Xvfb did not come up within ${E2E_TIMEOUT}s"
}

# e2e_start OUTFILE ERRFILE PROGRAM [ARGS...]: starts the program in the background; its pid
# is in E2E_PID and it is killed at exit should the test end early.
e2e_start() {
  local out=$1 err=$2
  shift 2
  "$@" >"$out" 2>"$err" &
  E2E_PID=$!
  E2E_CHILDREN+=("$E2E_PID")
}

# e2e_wait_exit PID: waits for a program started by e2e_start and sets E2E_EXIT to its exit
# code; kills it and fails when it does not end within the timeout. Call it directly, not in
# $(...): only the shell that started the program can collect its exit code.
e2e_wait_exit() {
  local pid=$1 i
  E2E_EXIT=""
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    # Gone, or a zombie this shell has not collected yet.
    if ! kill -0 "$pid" 2>/dev/null || [ "$(e2e_proc_field "$pid" 3)" = Z ]; then
      E2E_EXIT=0
      wait "$pid" || E2E_EXIT=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  e2e_fail "process $pid did not exit within ${E2E_TIMEOUT}s"
}

# e2e_wait_window PID: prints the id of the first visible window of the process.
e2e_wait_window() {
  local pid=$1 i id
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || e2e_fail "process $pid ended before showing a window"
    sleep 0.1
  done
  e2e_fail "no window of process $pid within ${E2E_TIMEOUT}s"
}

# e2e_wait_transient WID: prints the id of a top-level window that is transient for WID (a
# dialog or message box it owns).
e2e_wait_transient() {
  local owner i id
  owner=$(printf '0x%x' "$1")
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
      if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q "# $owner\$"; then
        printf '%d\n' "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  e2e_fail "no window transient for $owner within ${E2E_TIMEOUT}s"
}

# e2e_window_exists WID: whether the window is still there.
e2e_window_exists() { xwininfo -id "$1" >/dev/null 2>&1; }

# e2e_window_geometry WID: prints "X Y WIDTH HEIGHT" of the window on the screen.
e2e_window_geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
  echo "$X $Y $WIDTH $HEIGHT"
}

# e2e_window_name WID
e2e_window_name() { xdotool getwindowname "$1"; }

# e2e_move WID X Y: puts the pointer at client coordinates of the window (may lie outside it).
e2e_move() { xdotool mousemove --sync --window "$1" "$2" "$3"; }

# e2e_move_screen X Y: puts the pointer at screen coordinates.
e2e_move_screen() { xdotool mousemove --sync "$1" "$2"; }

# e2e_click WID X Y [BUTTON] [COUNT]: moves there and clicks.
e2e_click() {
  local wid=$1 x=$2 y=$3 button=${4:-1} count=${5:-1}
  e2e_move "$wid" "$x" "$y"
  xdotool click --repeat "$count" --delay 80 "$button"
}

# e2e_press / e2e_release [BUTTON]: one half of a click where the pointer is.
e2e_press() { xdotool mousedown "${1:-1}"; }
e2e_release() { xdotool mouseup "${1:-1}"; }

# e2e_wait_cursor_not CURSOR-IMAGE SHAPE: waits until the pointer shape that the helper
# e2e_cursor_image prints differs from SHAPE (the program sets it when it sees the move).
e2e_wait_cursor_not() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$("$1")" != "$2" ] && return 0
    sleep 0.1
  done
  e2e_fail "the pointer shape stayed $2"
}

# e2e_screenshot FILE: the whole screen as a PNG, in the root window's colours.
e2e_screenshot() { import -window root "$1"; }

# e2e_screenshot_window WID FILE: the window alone, pixel (0, 0) its client's top-left corner,
# in its own colours. On an 8-bit screen a window may carry a colormap of its own, which a
# screenshot of the root would not apply.
e2e_screenshot_window() { import -window "$1" "$2"; }

# e2e_expect_pixels WHAT SHOOT CHECK [ARG...]: waits until the command CHECK SHOT ARG... passes
# on a fresh picture that the command SHOOT SHOT takes into E2E_WORK/shot.png (which then holds
# the picture that passed), logging CHECK's report; fails with its last report otherwise.
e2e_expect_pixels() {
  local what=$1 shoot=$2 check=$3 deadline=$((SECONDS + E2E_TIMEOUT)) shot=$E2E_WORK/shot.png
  local report=$E2E_WORK/pixels.txt
  shift 3
  while [ $SECONDS -lt $deadline ]; do
    "$shoot" "$shot"
    if "$check" "$shot" "$@" >"$report"; then
      e2e_log "ok: $what: $(tr '\n' ';' <"$report")"
      return 0
    fi
    sleep 0.5
  done
  cat "$report" >&2
  e2e_fail "$what: the window's pixels are not as expected"
}

# e2e_pixel FILE X Y: prints "R G B" (0..255) of a screen pixel.
e2e_pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:
}

# e2e_colour_count FILE GEOMETRY: the number of distinct colours in a region (WxH+X+Y).
e2e_colour_count() { convert "$1" -crop "$2" +repage -format '%k' info:; }

# e2e_proc_field PID N: field N (counted from 1, as proc(5) does) of /proc/PID/stat; empty
# when the process is gone.
e2e_proc_field() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  # Fields 3 on follow the command name, which may hold spaces and parentheses.
  stat=${stat##*) }
  local fields
  read -r -a fields <<<"$stat"
  echo "${fields[$(($2 - 3))]}"
}

# e2e_cpu_ticks PID: user plus system time the process has used, in clock ticks.
e2e_cpu_ticks() { echo $(($(e2e_proc_field "$1" 14) + $(e2e_proc_field "$1" 15))); }

# e2e_times_run PID: how many times the scheduler has run any thread of the process so far
# (the third field of each thread's schedstat). Unlike CPU ticks, which are sampled, every
# wake-up counts, however short.
e2e_times_run() {
  local task count total=0
  for task in /proc/"$1"/task/*/schedstat; do
    read -r _ _ count <"$task" 2>/dev/null || continue
    total=$((total + count))
  done
  echo "$total"
}

# e2e_expect_idle PID: after half a second to settle, the process neither uses CPU time nor is
# run at all for 2 s.
e2e_expect_idle() {
  local ticks runs
  sleep 0.5
  ticks=$(e2e_cpu_ticks "$1")
  runs=$(e2e_times_run "$1")
  sleep 2
  e2e_expect_eq "CPU ticks used in 2 s of idling" 0 "$(($(e2e_cpu_ticks "$1") - ticks))"
  e2e_expect_eq "times the program ran in 2 s of idling" 0 "$(($(e2e_times_run "$1") - runs))"
}

# e2e_wait_line FILE PATTERN: waits until a line of the file matches the extended regex.
e2e_wait_line() {
  local file=$1 pattern=$2 i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    if grep -Eq -- "$pattern" "$file" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  echo "--- $file:" >&2
  cat "$file" >&2 || true
  e2e_fail "no line matching '$pattern' in $file within ${E2E_TIMEOUT}s"
}

# e2e_wait_new_line FILE AFTER PATTERN: waits until a line past the first AFTER lines of the
# file matches the extended regex.
e2e_wait_new_line() {
  local file=$1 after=$2 pattern=$3 i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    if tail -n +"$((after + 1))" "$file" 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    sleep 0.1
  done
  echo "--- $file:" >&2
  cat "$file" >&2 || true
  e2e_fail "no line matching '$pattern' past line $after of $file within ${E2E_TIMEOUT}s"
}

# e2e_env_field NAME: the environment variable as the stub installers note it, "NAME=VALUE", or
# "NAME unset" where it is not set (an empty value is set).
e2e_env_field() { if [ -n "${!1+set}" ]; then echo "$1=${!1}"; else echo "$1 unset"; fi; }

# e2e_expect_eq WHAT EXPECTED ACTUAL
e2e_expect_eq() {
  if [ "$2" != "$3" ]; then e2e_fail "$1: expected '$2', got '$3'"; fi
  e2e_log "ok: $1 = $3"
}
