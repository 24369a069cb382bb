#!/usr/bin/env bash
# A publisher's artwork built into the Windows program, under wine on a 1024 x 768 x 24 display:
# the program carries the given picture's bytes unchanged and every image of the given icon as
# its icon resource's images; every pixel of its window is djpeg's decode of that picture, the
# buttons the given strip's band of each look along one click (normal, under the pointer, held),
# its see-through from the strip's alpha, and the text in the boxes GDI measures
# (lib/window_pixels.py). The expectations come from the given files, never from the build's
# converted copies.
# Usage: given_artwork_e2e.sh LAUNCHER.exe GDI-QUERY.exe ARTWORK-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/launcher_window.sh"
launcher=$1
query=$2
artwork=$3

e2e_require_tools djpeg convert python3 iconv xwd

# --- What the program file carries ---
python3 - "$artwork" "$launcher" <<'PY'
import struct, sys
artwork, program = sys.argv[1], sys.argv[2]
data = open(program, "rb").read()
if data.find(open(f"{artwork}/background.jpg", "rb").read()) < 0:
    sys.exit("the program does not carry background.jpg byte for byte")
# An icon group's images are the icon file's images, byte for byte.
ico = open(f"{artwork}/icon.ico", "rb").read()
for i in range(struct.unpack_from("<H", ico, 4)[0]):
    size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
    if data.find(ico[offset:offset + size]) < 0:
        sys.exit(f"the program does not carry image {i + 1} of icon.ico")
print("e2e: ok: the program carries the picture's bytes and every image of the icon")
PY

wine_start 24 1024x768

wine_medium "$launcher"
mkdir -p "$E2E_WORK/expected"
djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
# The strip's colour, and its mask white where the alpha is 0, as the expectations take them.
convert "$artwork/buttons.png" -alpha off "$E2E_WORK/expected/skin-strip.png"
convert "$artwork/buttons.png" -alpha extract -negate "$E2E_WORK/expected/skin-strip-mask.png"
launcher_window_setup "$query" "$E2E_WORK/expected" "$E2E_WORK/picture.ppm"

e2e_move_screen 5 5
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_expect_eq "geometry" "$LAUNCHER_X $LAUNCHER_Y 447 410" "$(e2e_window_geometry "$wid")"
launcher_expect_look "at start" 0 0 0,0,0
e2e_move "$wid" 334 304
launcher_expect_look "pointer over Installation starten" 1 0 0,0,0
e2e_press 1
launcher_expect_look "Installation starten held" 2 0 0,0,0
e2e_release 1
launcher_expect_look "Installation starten released" 1 0 0,0,0
e2e_move "$wid" 334 328
launcher_expect_look "pointer over Beenden" 0 1 0,0,0
sleep 1  # past the double-click time
e2e_click "$wid" 334 328 1 1
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
