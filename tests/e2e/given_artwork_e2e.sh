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
. "$(dirname "$0")/lib/linux_look.sh"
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
e2e_start_display 24 1024x768
e2e_expect_given_look "$artwork" "$launcher"
echo PASS
