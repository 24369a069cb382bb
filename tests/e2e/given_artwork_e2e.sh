#!/usr/bin/env bash
# A publisher's artwork built into the Linux launcher: the program carries the given picture's
# bytes unchanged and the given icon's 32 x 32 image; on a private 1024 x 768 x 24 X display every
# pixel of its window is djpeg's decode of that picture, and each button shows the given strip's
# band of its look (normal, under the pointer, held), the strip's see-through from its alpha.
# The expectations come from the given files through djpeg, ImageMagick and
# lib/window_pixels.py, never from the build's converted copies.
# Usage: given_artwork_e2e.sh ARTWORK-DIR LAUNCHER
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
artwork=$1
launcher=$2

e2e_require_tools djpeg convert python3

# --- What the program file carries ---
python3 - "$artwork" "$launcher" <<'PY'
import struct, subprocess, sys
artwork, program = sys.argv[1], sys.argv[2]
data = open(program, "rb").read()
picture = open(f"{artwork}/background.jpg", "rb").read()
if data.find(picture) < 0:
    sys.exit("the launcher does not carry background.jpg byte for byte")
# The icon's 32 x 32 image as ImageMagick reads it, see-through pixels transparent black.
ico = open(f"{artwork}/icon.ico", "rb").read()
count = struct.unpack_from("<H", ico, 4)[0]
index = [i for i in range(count) if ico[6 + 16 * i] == 32 and ico[7 + 16 * i] == 32][0]
rgba = bytearray(subprocess.run(["convert", f"{artwork}/icon.ico[{index}]", "-depth", "8", "rgba:-"],
                                check=True, stdout=subprocess.PIPE).stdout)
for i in range(0, len(rgba), 4):
    if rgba[i + 3] == 0:
        rgba[i:i + 4] = b"\0\0\0\0"
if len(rgba) != 32 * 32 * 4 or data.find(b"IC" + struct.pack("<HH", 32, 32) + bytes(rgba)) < 0:
    sys.exit("the launcher does not carry the icon's 32 x 32 image")
print("e2e: ok: the program carries the picture's bytes and the icon's 32 x 32 image")
PY

# --- The window ---
readonly WIN_X=288 WIN_Y=179 INSTALL_TOP=294 BEENDEN_TOP=318 BUTTON_LEFT=259
e2e_start_display 24 1024x768
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
convert "$artwork/buttons.png" -alpha off -depth 8 "ppm:$E2E_WORK/strip.ppm"
# White where the alpha is 0: the see-through pixels.
convert "$artwork/buttons.png" -alpha extract -negate -depth 8 "ppm:$E2E_WORK/mask.ppm"
e2e_move_screen 5 5
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "geometry" "$WIN_X $WIN_Y 447 410" "$(e2e_window_geometry "$wid")"

# expect_look WHAT INSTALL-BAND BEENDEN-BAND: waits until every pixel of the window is as
# expected. The captions and the labels are drawn by the Linux font engine, whose boxes are its
# own: their pixels are checked to be the picture, the strip or the text's colour inside
# generous boxes around them.
expect_look() {
  local what=$1 deadline=$((SECONDS + E2E_TIMEOUT)) shot=$E2E_WORK/shot.png report=$E2E_WORK/pixels.txt
  while [ $SECONDS -lt $deadline ]; do
    e2e_screenshot "$shot"
    if python3 "$(dirname "$0")/lib/window_pixels.py" "$shot" $WIN_X $WIN_Y "$E2E_WORK/picture.ppm" \
      --strip "$E2E_WORK/strip.ppm" --mask "$E2E_WORK/mask.ppm" \
      --button "$BUTTON_LEFT $INSTALL_TOP $2 18 1 114 18 0,0,0" \
      --button "$BUTTON_LEFT $BEENDEN_TOP $3 18 1 114 18 0,0,0" \
      --label "10 384 430 22 255,211,80" >"$report"; then
      e2e_log "ok: $what: $(tr '\n' ';' <"$report")"
      return 0
    fi
    sleep 0.5
  done
  cat "$report" >&2
  e2e_fail "$what: the window's pixels are not as expected"
}

expect_look "at start" 0 0
e2e_move "$wid" $((BUTTON_LEFT + 75)) $((INSTALL_TOP + 10))
expect_look "Installation starten under the pointer" 1 0
e2e_press 1
expect_look "Installation starten held" 2 0
e2e_release 1
e2e_move "$wid" $((BUTTON_LEFT + 75)) $((BEENDEN_TOP + 10))
expect_look "Beenden under the pointer" 0 1
e2e_press 1
expect_look "Beenden held" 0 2
e2e_release 1
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
