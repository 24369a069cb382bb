# Windows programs under wine on the harness's Xvfb display (lib/x11.sh): a private wine
# prefix for the test, so its wine session belongs to this display alone, and windows found by
# name and size. Source it after lib/x11.sh and call wine_start (or wine_use, then
# e2e_start_display and wine_start_prefix).
#
# Two architectures: win64 (wine64, the 64-bit twin of the program) and win32 (Debian's
# wine32 in a 32-bit prefix, the shipping i686 program as it runs on 32-bit Windows). A test
# script takes its architecture from TAVRINOR_WINE_ARCH, which CTest sets per build.
# shellcheck shell=bash

WINESERVER=/usr/lib/wine/wineserver
WINE_ARCH=win64
WINE=/usr/lib/wine/wine64
TAVRINOR_TOOLCHAINS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/toolchains" && pwd)

# wine_use [ARCH]: runs the test's programs under wine of that architecture (default:
# $TAVRINOR_WINE_ARCH, else win64). Skips the test (exit 77) when the loader is missing; for
# win32 first probes whether the machine executes 32-bit code at all and, where it cannot,
# ends the test with that machine limit as its one reason (CTest reports it as skipped).
wine_use() {
  WINE_ARCH=${1:-${TAVRINOR_WINE_ARCH:-win64}}
  case $WINE_ARCH in
    win64) WINE=/usr/lib/wine/wine64 ;;
    win32)
      WINE=/usr/lib/wine/wine
      local reason
      if ! reason=$("$TAVRINOR_TOOLCHAINS/i386-probe"); then
        echo "SKIP: $reason"
        exit "$E2E_SKIP"
      fi
      ;;
    *) e2e_fail "unknown wine architecture $WINE_ARCH" ;;
  esac
  if [ ! -x "$WINE" ] || [ ! -x "$WINESERVER" ]; then
    echo "SKIP: $WINE is not installed" >&2
    exit "$E2E_SKIP"
  fi
}

# Ends the prefix's wine session (every Windows process of this test), then the harness's.
wine_cleanup() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then "$WINESERVER" -k 2>/dev/null || true; fi
  e2e_cleanup
}

# wine_start_prefix: a fresh prefix of the architecture in $E2E_WORK/prefix (about 10 s), its
# session started on $DISPLAY and held until the test ends, so the programs the test starts one
# after another share it instead of each starting the system's services anew. Add-on
# installers are switched off, so no dialog ever appears.
wine_start_prefix() {
  export WINEPREFIX=$E2E_WORK/prefix
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEDEBUG=-all
  if [ "$WINE_ARCH" = win32 ]; then export WINEARCH=win32; else unset WINEARCH; fi
  trap wine_cleanup EXIT
  timeout 120 "$WINE" wineboot --init >"$E2E_WORK/wineboot.log" 2>&1 ||
    { cat "$E2E_WORK/wineboot.log" >&2; e2e_fail "wineboot failed"; }
  wine_hold_session
}

# wine_start DEPTH WIDTHxHEIGHT: a test's wine of its architecture (wine_use) on a fresh display
# of that depth and size, in a fresh prefix whose session is held until the test ends.
wine_start() {
  wine_use
  e2e_start_display "$1" "$2"
  wine_start_prefix
}

# wine_medium LAUNCHER [STUB TARGET...]: the medium, $E2E_WORK/medium (WINE_MEDIUM), as drive
# E:, holding LAUNCHER as launcher.exe and a copy of STUB at each TARGET (a path relative to
# the medium, folders made as needed).
wine_medium() {
  local target
  WINE_MEDIUM=$E2E_WORK/medium
  mkdir -p "$WINE_MEDIUM"
  cp "$1" "$WINE_MEDIUM/launcher.exe"
  if [ $# -gt 1 ]; then
    for target in "${@:3}"; do
      mkdir -p "$(dirname "$WINE_MEDIUM/$target")"
      cp "$2" "$WINE_MEDIUM/$target"
    done
  fi
  wine_map_drive E "$WINE_MEDIUM"
}

# wine_hold_session: keeps one client of the prefix's session alive until the wine session is
# ended (wine_cleanup, or wineserver -k): cmd's pause waits on a pipe that nobody writes.
wine_hold_session() {
  local fifo=$E2E_WORK/wine-session.fifo
  rm -f "$fifo"
  mkfifo "$fifo"
  "$WINE" cmd /c pause <"$fifo" >/dev/null 2>&1 &
  E2E_CHILDREN+=("$!")
  # The writing end, opened once and never written, keeps the pause waiting.
  sleep 86400 >"$fifo" &
  E2E_CHILDREN+=("$!")
}

# wine_set_colour NAME "R G B": the user's stored colour of that system element (the registry
# names of HKCU\Control Panel\Colors: WindowText, Window, ButtonFace, ...). Wine reads the
# stored scheme when a session starts (wine_restart_session).
wine_set_colour() {
  "$WINE" reg add 'HKCU\Control Panel\Colors' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1 ||
    e2e_fail "cannot set the colour $1"
}

# wine_palette_display: wine's X11 driver set up so that a program on a display of 256 colours
# shows the colours of the palette it realises. By default wine draws a window into a surface of
# its own and maps that to the screen through the 20 reserved colours alone, whatever palette
# the program realises; drawn by the X server instead (ClientSideGraphics N) into a colormap of
# wine's own (PrivateColorMap Y), a realised palette reaches the screen exactly
# (tests/e2e/win32/palette_probe_e2e.sh shows both). Applies to sessions started afterwards.
wine_palette_display() {
  local name value
  for setting in ClientSideGraphics=N PrivateColorMap=Y; do
    name=${setting%%=*}
    value=${setting#*=}
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v "$name" /t REG_SZ /d "$value" /f \
      >/dev/null 2>&1 || e2e_fail "cannot set wine's $name"
  done
}

# wine_restart_session: ends the prefix's wine session (every Windows process of the test) and
# holds a new one, as a new log-on would start it.
wine_restart_session() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  wine_hold_session
}

# wine_map_drive LETTER FOLDER: the folder appears as drive LETTER: to Windows programs.
wine_map_drive() {
  ln -sfn "$2" "$WINEPREFIX/dosdevices/$(echo "$1" | tr 'A-Z' 'a-z'):"
}

# wine_windows_path PATH: the Windows path under which programs in the prefix see the Unix PATH.
wine_windows_path() {
  local path
  path=$("$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r')
  [ -n "$path" ] || e2e_fail "no Windows path for $1"
  echo "$path"
}

# wine_wait_window PID WIDTH HEIGHT: prints the id of the visible window of the process with
# that size (a Windows program's hidden owner window is a visible 1 x 1 window to X).
wine_wait_window() {
  local pid=$1 width=$2 height=$3 i id geometry
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
      geometry=$(e2e_window_geometry "$id" 2>/dev/null || true)
      if [ "${geometry#* * }" = "$width $height" ]; then
        echo "$id"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || e2e_fail "process $pid ended before showing a window"
    sleep 0.1
  done
  e2e_fail "no $width x $height window of process $pid within ${E2E_TIMEOUT}s"
}

# wine_wait_named NAME [OTHER]: prints the id of the first visible window whose name is exactly
# NAME, that is larger than 1 x 1 and that is not the window OTHER.
wine_wait_named() {
  local name=$1 other=${2:-} i id geometry
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true); do
      [ "$id" != "$other" ] || continue
      geometry=$(e2e_window_geometry "$id" 2>/dev/null || true)
      if [ -n "$geometry" ] && [ "${geometry#* * }" != "1 1" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  e2e_fail "no window named '$name' within ${E2E_TIMEOUT}s"
}

# wine_close_box WID: presses Return over a message box until it is gone.
wine_close_box() {
  local box=$1 i j
  for ((i = 0; i < E2E_TIMEOUT; i++)); do
    xdotool mousemove --sync --window "$box" 10 10 2>/dev/null || return 0
    xdotool key Return
    for ((j = 0; j < 10; j++)); do
      xdotool getwindowname "$box" >/dev/null 2>&1 || return 0
      if ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$box"; then return 0; fi
      sleep 0.1
    done
  done
  e2e_fail "message box $box did not close"
}

# wine_wait_sized NAME WIDTH HEIGHT: prints the id of a visible window named exactly NAME with
# that size, whichever process shows it.
wine_wait_sized() {
  local name=$1 width=$2 height=$3 i id geometry
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true); do
      geometry=$(e2e_window_geometry "$id" 2>/dev/null || true)
      if [ "${geometry#* * }" = "$width $height" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  e2e_fail "no $width x $height window named '$name' within ${E2E_TIMEOUT}s"
}

# wine_count_sized NAME WIDTH HEIGHT: how many visible windows named NAME have that size now.
wine_count_sized() {
  local name=$1 width=$2 height=$3 id geometry n=0
  for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true); do
    geometry=$(e2e_window_geometry "$id" 2>/dev/null || true)
    [ "${geometry#* * }" != "$width $height" ] || n=$((n + 1))
  done
  echo "$n"
}

# wine_shell_calls ERRFILE: the program's calls of ShellExecuteA, one a line, as wine's trace
# channel "exec" writes them to the stderr of a program run with WINEDEBUG=trace+exec:
#   WINDOW,"VERB","FILE",PARAMETERS,DIRECTORY,SHOW
# strings escaped as C strings, a null pointer as (null), no window as 0.
wine_shell_calls() {
  grep -a 'trace:exec:ShellExecuteA ' "$1" | tr -d '\r' |
    sed -e 's/^.*trace:exec:ShellExecuteA //' -e 's/^0*,/0,/' || true
}

# wine_stub_starts TARGET: how many times the stub installer at TARGET (relative to the medium)
# was started.
wine_stub_starts() {
  if [ -f "$WINE_MEDIUM/$1.log" ]; then wc -l <"$WINE_MEDIUM/$1.log"; else echo 0; fi
}

# wine_expect_started WHAT TARGET PATH DIRECTORY: the last start of the stub installer at TARGET
# was, to the letter, the shell's "Open" of the Windows path PATH with no parameters (the
# command line is the path in quotes and nothing else), in the current directory DIRECTORY
# (a Windows path), with show command 1 (SW_SHOWNORMAL), and with LANG and LC_ALL as this test
# has them.
wine_expect_started() {
  local what=$1 target=$2 path=$3 directory=$4 t=$'\t'
  e2e_expect_eq "$what: the start of $target" \
    "\"$path\"${t}dir=$directory${t}show=1${t}$(e2e_env_field LANG)${t}$(e2e_env_field LC_ALL)" \
    "$(tail -n1 "$WINE_MEDIUM/$target.log" | tr -d '\r')"
}
