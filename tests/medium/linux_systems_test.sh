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
. "$here/../e2e/lib/linux_look.sh"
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

readonly WIN_X=288 WIN_Y=179
e2e_start_display 24 1024x768
medium_start "$E2E_WORK"
trap 'medium_make_writable; e2e_cleanup' EXIT
# The chroots' user reads the image's tree and writes the installers' record.
chmod 755 "$E2E_WORK"

starts=$E2E_WORK/starts.log
content=$E2E_WORK/content
medium_linux_standins "$content" "$starts"
chmod 666 "$starts"
tree=$E2E_WORK/disc
medium_image_tree "$medium_script" "$tree" --parts "$parts" --content "$content"

djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
convert "$artwork/skin-strip.png" -depth 8 "ppm:$E2E_WORK/strip.ppm"
convert "$artwork/skin-strip-mask.png" -depth 8 "ppm:$E2E_WORK/mask.ppm"
reference=$E2E_WORK/reference.png

# window_shot FILE: the launcher's window, cut from the screen.
window_shot() {
  e2e_screenshot "$E2E_WORK/screen.png"
  convert "$E2E_WORK/screen.png" -crop "447x410+$WIN_X+$WIN_Y" +repage "$1"
}

# expect_first_look: the window's pixels against expectations built apart from the program
# (lib/linux_look.sh), each button in the strip's normal band; kept as the reference the other
# systems must match.
expect_first_look() {
  e2e_expect_pixels "the window on Debian 12" window_shot linux_window_pixels 0 0 0 0
  cp "$E2E_WORK/shot.png" "$reference"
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
  linux_window_pixels "$shot" 0 0 0 0 >&2 || true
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
out=$E2E_WORK/launcher.out
err=$E2E_WORK/launcher.err
run_launcher() {
  local where=$1 clicks=$2 pid wid
  shift 2
  e2e_move_screen 5 5
  e2e_start "$out" "$err" "$@"
  pid=$E2E_PID
  wid=$(wait_window "$pid")
  e2e_expect_eq "$where: geometry" "$WIN_X $WIN_Y 447 410" "$(e2e_window_geometry "$wid")"
  if [ -s "$reference" ]; then expect_same_look "$where"; else expect_first_look; fi
  [ "$clicks" = 0 ] || medium_linux_click_installers "$wid" "$tree" "$starts" "$where"
  e2e_click "$wid" $((LINUX_LOOK_BUTTON_LEFT + 75)) $((LINUX_LOOK_BEENDEN_TOP + 10))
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
  dir=$(test_chroot_dir "$suite")
  # The cached chroot as it was made: no font, no SDL, no libjpeg.
  extra=$(test_chroot_fonts "$dir"; as_root find "$dir" -xdev \( -name 'libSDL2*' -o -name 'libjpeg*' \) -print)
  [ -z "$extra" ] || e2e_fail "the $suite chroot holds what the launcher must bring itself: $extra"
  run_launcher "Debian $suite chroot" 1 "${root[@]}" unshare --mount --propagation private \
    bash "$here/lib/in_chroot.sh" "$dir" "$E2E_WORK" "$DISPLAY" "$tree/autorun.sh"
done
e2e_expect_eq "starts in all" "$MEDIUM_STARTS" "$(wc -l <"$starts")"
echo PASS
