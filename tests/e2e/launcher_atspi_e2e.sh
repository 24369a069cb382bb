#!/usr/bin/env bash
# The launcher as a screen reader sees it, in a session with its own D-Bus and the
# accessibility bus it starts: a pyatspi client finds the application and its frame with the
# nine controls (names, roles, the "click" of links and buttons; on X11 also their places on
# the screen), and "click" on each link and on "Installation starten" starts exactly its
# installer once, on "Beenden" ends the program with 0, and no thread of the program wakes
# while idle. With NO_AT_BRIDGE=1, without a session bus or without the module the launcher
# still shows its window and takes clicks.
# Usage: launcher_atspi_e2e.sh MEDIUM-DIR x11|wayland [SANITIZED(0|1)]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_OWN_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIP: dbus-run-session is not installed" >&2; exit 77; }
  # The accessibility bus puts its socket under XDG_RUNTIME_DIR (else in ~/.cache): a folder of
  # this run's own, so that two runs side by side never reach or remove each other's bus.
  runtime=$(mktemp -d /tmp/e2e-runtime.XXXXXX)
  status=0
  E2E_OWN_SESSION_BUS=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
. "$here/lib/x11.sh"
. "$here/lib/wayland.sh"
. "$here/lib/stub_medium.sh"
medium_src=$1
mode=$2
sanitized=${3:-0}

# Debian's python, which python3-pyatspi installs for, whatever python3 the PATH finds first.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed" >&2; exit "$E2E_SKIP"; }
[ -f "$medium_src/tavrinor-atspi.so" ] || e2e_fail "no tavrinor-atspi.so beside the launcher"
client() { "$python" "$here/lib/atspi_client.py" "$@"; }

e2e_start_display 24 1024x768
e2e_make_medium "$medium_src" "$E2E_WORK/Medium"
launcher=$E2E_MEDIUM/launcher
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err
on_display=()
if [ "$mode" = wayland ]; then
  e2e_require_tools weston
  e2e_start_weston 800x600
  on_display=("${E2E_WAYLAND_ONLY[@]}")
  if [ "$sanitized" = 1 ]; then
    # SDL's Wayland driver, libdecor with fontconfig, libwayland and Mesa leave allocations
    # behind at exit, the same with a bare SDL window and no code of ours; SDL and Mesa unload
    # some of those libraries before the report, so no suppression can name them. The
    # launcher's own leaks are looked for in the X11 run, through the same code above the driver.
    on_display+=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  fi
fi

# start_launcher [ENV...]: the launcher on the session's display, its window up.
start_launcher() {
  e2e_start "$out" "$err" "${on_display[@]}" env "$@" "$launcher"
  pid=$E2E_PID
  if [ "$mode" = x11 ]; then wid=$(e2e_wait_window "$pid"); fi
}

# --- The tree, and every control pressed through it ---
start_launcher
if [ "$mode" = x11 ]; then
  read -r win_x win_y _ <<<"$(e2e_window_geometry "$wid")"
  client tree "$win_x" "$win_y" || e2e_fail "the tree at ($win_x, $win_y): $(cat "$err")"
else
  # A Wayland client does not know where its window is: no extents to compare.
  client tree - - || e2e_fail "the tree: $(cat "$err")"
fi
e2e_log "ok: $mode: the frame's nine controls"
# Published and asked: every thread of the program sleeps, the bridge's among them.
switches() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
sleep 0.5
before=$(switches)
ticks=$(e2e_cpu_ticks "$pid")
sleep 2
e2e_expect_eq "wake-ups in 2 s of idling" "$before" "$(switches)"
e2e_expect_eq "CPU ticks used in 2 s of idling" "$ticks" "$(e2e_cpu_ticks "$pid")"
press_starts() { e2e_click_starts "$2" client press "$1"; }
press_starts "Installation starten" setup.exe
press_starts "f$(printf '\303\274')r Win95" system/dx80a.exe
press_starts "f$(printf '\303\274')r Win98/Me" system/dx81.exe
press_starts "f$(printf '\303\274')r Win2000" system/dx81nt.exe
press_starts "Schriftarten" system/offttupd.exe
press_starts "InternetExplorer 5.5" system/ie/ie5setup.exe
e2e_log "ok: $mode: each link and \"Installation starten\" started its installer once"
n=$(e2e_starts_count)
client press "Beenden" || true # the program may be gone before the answer comes back
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_log "the launcher's errors: $(cat "$err")"
e2e_expect_eq "exit code after pressing Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "starts after Beenden" "$n" "$(e2e_starts_count)"
e2e_log "ok: $mode: \"Beenden\" ended the program with 0"

# --- Without the bridge, its bus or the module: the window as before, and a click works ---
if [ "$mode" = x11 ]; then
  for case in "NO_AT_BRIDGE=1" "no session bus" "no module"; do
    case $case in
      NO_AT_BRIDGE=1) start_launcher NO_AT_BRIDGE=1 ;;
      "no session bus") start_launcher -u DBUS_SESSION_BUS_ADDRESS ;;
      "no module")
        mv "$E2E_MEDIUM/tavrinor-atspi.so" "$E2E_WORK/"
        start_launcher
        ;;
    esac
    e2e_click_starts setup.exe e2e_click "$wid" $((E2E_BUTTON_LEFT + 75)) $((E2E_INSTALL_TOP + 10))
    kill "$pid"
    e2e_wait_exit "$pid"
    e2e_log "ok: $case: the window shows and takes clicks"
  done
fi
