#!/usr/bin/env bash
# The disc image's Linux launcher on the Linux systems the medium serves, all on one private X
# display: on this Debian 12 as it is, where its window is checked pixel by pixel (the picture as
# djpeg decodes it, each button the skin strip's normal band, golden text in the labels' row);
# on this Debian 12 with no font visible at all; and inside minimal Debian 11 and 13 chroots that
# hold only the C library, the X libraries and fontconfig's library (scripts/lib/chroots.sh), run
# as a user with a clean environment. Everywhere the window's pixels must be exactly those of
# the first run, each link and "Installation starten" start their stand-in installer from the
# image's tree, and "Beenden" ends with 0.
# Usage: linux_systems_test.sh MEDIUM-SCRIPT PARTS-DIR ARTWORK-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x11.sh"
. "$here/lib/medium.sh"
. "$here/../../scripts/lib/common.sh"
. "$here/../../scripts/lib/windows.sh"
. "$here/../../scripts/lib/chroots.sh"
medium_script=$1
parts=$2
artwork=$3

e2e_require_tools djpeg compare python3 unshare fc-list
if ! reason=$(chroot_root_reason); then
  echo "SKIP: $reason"
  exit "$E2E_SKIP"
fi
# Made ahead by scripts/test-windows; made here when missing (minutes, once).
make_test_chroots
# Mounts are made as root; run directly, the launcher keeps the process id it was started with.
root=()
[ "$(id -u)" -eq 0 ] || root=(sudo -n)

readonly WIN_X=288 WIN_Y=179 INSTALL_TOP=294 BEENDEN_TOP=318 BUTTON_LEFT=259
e2e_start_display 24 1024x768
medium_start "$E2E_WORK"
trap 'medium_make_writable; e2e_cleanup' EXIT
# The chroots' user reads the image's tree and writes the installers' record.
chmod 755 "$E2E_WORK"

starts=$E2E_WORK/starts.log
: >"$starts"
chmod 666 "$starts"
content=$E2E_WORK/content
targets=(setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe system/offttupd.exe
  system/ie/ie5setup.exe)
# Stand-in installers that note their argument vector, one line a start: the path they were
# started under, then each argument in brackets (the launcher passes none).
for target in "${targets[@]}"; do
  mkdir -p "$(dirname "$content/$target")"
  cat >"$content/$target" <<STANDIN
#!/bin/sh
{ printf '%s' "\$0"; for a in "\$@"; do printf ' [%s]' "\$a"; done; echo; } >>"$starts"
STANDIN
  chmod 755 "$content/$target"
done
"$medium_script" --parts "$parts" --content "$content" --output "$E2E_WORK/Tavrinor.iso" \
  >"$E2E_WORK/medium.out" || medium_fail "scripts/medium failed"
tree=$E2E_WORK/disc
extract_image "$E2E_WORK/Tavrinor.iso" "$tree"

djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
convert "$artwork/skin-strip.png" -depth 8 "ppm:$E2E_WORK/strip.ppm"
convert "$artwork/skin-strip-mask.png" -depth 8 "ppm:$E2E_WORK/mask.ppm"
reference=$E2E_WORK/reference.png

# window_shot FILE: the launcher's window, cut from the screen.
window_shot() {
  e2e_screenshot "$E2E_WORK/screen.png"
  convert "$E2E_WORK/screen.png" -crop "447x410+$WIN_X+$WIN_Y" +repage "$1"
}

# expect_first_look: the window's pixels against expectations built apart from the program:
# the picture as djpeg decodes it, each button the strip's normal band with black caption
# pixels inside the caption's box, the labels' row the picture or golden glyphs; kept as the
# reference the other systems must match.
expect_first_look() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) report=$E2E_WORK/pixels.txt
  while [ $SECONDS -lt $deadline ]; do
    window_shot "$reference"
    if python3 "$here/../e2e/lib/window_pixels.py" "$reference" 0 0 "$E2E_WORK/picture.ppm" \
      --strip "$E2E_WORK/strip.ppm" --mask "$E2E_WORK/mask.ppm" \
      --button "$BUTTON_LEFT $INSTALL_TOP 0 18 1 114 18 0,0,0" \
      --button "$BUTTON_LEFT $BEENDEN_TOP 0 18 1 114 18 0,0,0" \
      --label "10 384 430 22 255,211,80" >"$report"; then
      e2e_log "ok: the window on Debian 12: $(tr '\n' ';' <"$report")"
      return 0
    fi
    sleep 0.5
  done
  cat "$report" >&2
  e2e_fail "the window on Debian 12: its pixels are not as expected"
}

# expect_same_look WHERE: waits until the window's pixels are exactly the reference's.
expect_same_look() {
  local where=$1 deadline=$((SECONDS + E2E_TIMEOUT)) shot=$E2E_WORK/shot.png differing=""
  while [ $SECONDS -lt $deadline ]; do
    window_shot "$shot"
    differing=$(compare -metric AE "$shot" "$reference" null: 2>&1 || true)
    if [ "$differing" = 0 ]; then
      e2e_log "ok: $where: every pixel as on Debian 12"
      return 0
    fi
    sleep 0.5
  done
  # Which parts differ, against the same expectations as the first run.
  python3 "$here/../e2e/lib/window_pixels.py" "$shot" 0 0 "$E2E_WORK/picture.ppm" \
    --strip "$E2E_WORK/strip.ppm" --mask "$E2E_WORK/mask.ppm" \
    --button "$BUTTON_LEFT $INSTALL_TOP 0 18 1 114 18 0,0,0" \
    --button "$BUTTON_LEFT $BEENDEN_TOP 0 18 1 114 18 0,0,0" \
    --label "10 384 430 22 255,211,80" >&2 || true
  e2e_fail "$where: $differing pixels differ from the window on Debian 12"
}

# wait_window PID: the launcher's window (its title, on a display where only it runs: under
# sudo the process started is not the launcher itself).
wait_window() {
  local pid=$1 i id
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    id=$(xdotool search --onlyvisible --name '^Tavrinor$' 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || e2e_fail "the launcher ended before showing a window: $(cat "$err")"
    sleep 0.1
  done
  e2e_fail "no launcher window within ${E2E_TIMEOUT}s"
}

# run_launcher WHERE CLICKS COMMAND...: starts the launcher through the command, checks its
# window's place and pixels, clicks each link and "Installation starten" when CLICKS is 1
# (each must start its stand-in once), then ends it with "Beenden".
n=0
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err
run_launcher() {
  local where=$1 clicks=$2 pid wid click x y target started
  shift 2
  e2e_move_screen 5 5
  e2e_start "$out" "$err" "$@"
  pid=$E2E_PID
  wid=$(wait_window "$pid")
  e2e_expect_eq "$where: geometry" "$WIN_X $WIN_Y 447 410" "$(e2e_window_geometry "$wid")"
  if [ -s "$reference" ]; then expect_same_look "$where"; else expect_first_look; fi
  if [ "$clicks" = 1 ]; then
    for click in "74 395 system/dx80a.exe" "120 395 system/dx81.exe" "181 395 system/dx81nt.exe" \
      "300 395 system/offttupd.exe" "354 395 system/ie/ie5setup.exe" "334 304 setup.exe"; do
      read -r x y target <<<"$click"
      n=$((n + 1))
      started=$(medium_click_start "$wid" "$x" "$y" "$starts" "$n")
      e2e_expect_eq "$where: started" "$tree/$target" "$(echo "$started" | tr -s /)"
    done
  fi
  e2e_click "$wid" $((BUTTON_LEFT + 75)) $((BEENDEN_TOP + 10))
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 0 ] || cat "$err" >&2
  e2e_expect_eq "$where: exit code after Beenden" 0 "$E2E_EXIT"
}

# Debian 12 as it is: the reference. The run as the disc's own test covers its clicks.
run_launcher "Debian 12" 0 "$tree/autorun.sh"

# Debian 12 with no font installed, the system's fontconfig configuration kept.
mkdir -p "$E2E_WORK/home"
run_launcher "Debian 12 without fonts" 1 "${root[@]}" unshare --mount --propagation private \
  bash "$here/lib/without_fonts.sh" "$E2E_WORK/home" "$DISPLAY" "$tree/autorun.sh"

for suite in "${test_chroot_suites[@]}"; do
  run_launcher "Debian $suite chroot" 1 "${root[@]}" unshare --mount --propagation private \
    bash "$here/lib/in_chroot.sh" "$(test_chroot_dir "$suite")" "$E2E_WORK" "$DISPLAY" \
    "$tree/autorun.sh"
done
e2e_expect_eq "starts in all" "$n" "$(wc -l <"$starts")"
echo PASS
