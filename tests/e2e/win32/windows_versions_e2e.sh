#!/usr/bin/env bash
# The launcher's smoke check under each Windows version that wine emulates for the medium's
# users, then and now: 95, 98, 2000, XP, 7 and 10, set in turn as HKCU\Software\Wine "Version"
# in one prefix. For each, what a program is told (GetVersionExA) is checked first, then the
# launcher started from the medium: its place, every pixel of the window (the picture as djpeg
# decodes it), one link starting its installer as the shell's "Open" of its path, "Beenden"
# ending with exit code 0.
# Wine tells a 64-bit program the 9x versions too (platform 1, 4.0 and 4.10), although no such
# Windows ever ran one, so the 64-bit twin takes all six settings as the shipping program does:
# what it proves there is that the program takes none of its roads by the version it is told.
# Usage: windows_versions_e2e.sh LAUNCHER.exe STUB.exe GDI-QUERY.exe ARTWORK-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/launcher_window.sh"
launcher=$1
stub=$2
query=$3
artwork=$4

e2e_require_tools djpeg python3 iconv xwd
wine_start 24 1024x768

wine_medium "$launcher" "$stub" system/dx80a.exe
directory=$(wine_windows_path "$PWD")
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
launcher_window_setup "$query" "$artwork" "$E2E_WORK/picture.ppm"

# Each setting and what GetVersionExA then reports: platform (1 Windows 9x, 2 NT) and version.
# A program without a manifest naming Windows 10 is told 6.2 there, as Windows itself does.
versions=("win95 1 4.0" "win98 1 4.10" "win2k 2 5.0" "winxp 2 5.1" "win7 2 6.1" "win10 2 6.2")

set_version() {
  "$WINE" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d "$1" /f >/dev/null 2>&1 ||
    e2e_fail "cannot set the Windows version $1"
}

starts=0
for entry in "${versions[@]}"; do
  read -r setting platform version <<<"$entry"
  set_version "$setting"
  e2e_expect_eq "what a program is told under $setting" "$platform $version" \
    "$("$WINE" "$query" version | tr -d '\r')"

  e2e_move_screen 5 5
  e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
  pid=$E2E_PID
  wid=$(wine_wait_window "$pid" 447 410)
  e2e_expect_eq "geometry under $setting" "$LAUNCHER_X $LAUNCHER_Y 447 410" \
    "$(e2e_window_geometry "$wid")"
  launcher_expect_look "$setting: at start" 0 0 0,0,0

  # "für Win95", 8 pixels into its caption.
  e2e_click "$wid" 78 396 1 1
  starts=$((starts + 1))
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$(wine_stub_starts system/dx80a.exe)" -lt $starts ] || break
    sleep 0.1
  done
  e2e_expect_eq "starts of the Windows 95 DirectX installer under $setting" $starts \
    "$(wine_stub_starts system/dx80a.exe)"
  wine_expect_started "$setting" system/dx80a.exe 'E:\\system\dx80a.exe' "$directory"

  sleep 1  # past the double-click time
  e2e_click "$wid" 334 328 1 1
  e2e_wait_exit "$pid"
  e2e_expect_eq "exit code after Beenden under $setting" 0 "$E2E_EXIT"
  e2e_log "ok: $setting"
done

echo PASS
