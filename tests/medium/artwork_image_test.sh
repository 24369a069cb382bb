#!/usr/bin/env bash
# A publisher's artwork through the whole medium: scripts/medium --artwork, given a test artwork
# set made here (tools/testartwork: another picture, a strip of other colours and see-through
# shape, an icon of three sizes), builds both launchers with it and writes the disc image. Read
# back from the image: the Windows program carries the picture's bytes unchanged and, as the
# images of its icon MAINICON, the icon file's images byte for byte; the Linux launcher the image
# holds, started by its autorun script on a private X display, shows djpeg's decode of the
# picture and on each button the strip's band of its look (normal, under the pointer, held).
# The expectations come from the given files (djpeg, ImageMagick, tests/e2e/lib/window_pixels.py),
# never from the build's converted copies. scripts/medium builds in its own checkout's folders,
# so it runs from a copy of the sources: this build's folders stay as they are.
# Usage: artwork_image_test.sh SOURCE-DIR TESTARTWORK DEPS-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x11.sh"
. "$here/../e2e/lib/linux_look.sh"
. "$here/lib/medium.sh"
source_dir=$1
testartwork=$2
deps_dir=$3

e2e_require_tools djpeg python3 xorriso
e2e_start_display 24 1024x768
medium_start "$E2E_WORK"
trap 'medium_make_writable; e2e_cleanup' EXIT

artwork=$E2E_WORK/artwork
mkdir "$artwork"
"$testartwork" "$artwork"

# --- The image, built from a copy of the sources ---
src=$E2E_WORK/src
mkdir "$src"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$src" -xf -
# The cached Windows libraries of this build, so the copy builds none of them anew.
if ! TAVRINOR_DEPS_DIR=$deps_dir "$src/scripts/medium" --artwork "$artwork" \
  --output "$E2E_WORK/Tavrinor.iso" >"$E2E_WORK/medium.out" 2>&1; then
  tail -n 40 "$E2E_WORK/medium.out" >&2
  medium_fail "scripts/medium --artwork failed"
fi
medium_log "ok: $(tail -n 1 "$E2E_WORK/medium.out")"
tree=$E2E_WORK/disc
extract_image "$E2E_WORK/Tavrinor.iso" "$tree"

# --- What the programs in the image carry ---
python3 - "$artwork" "$tree/launcher.exe" "$tree/launcher" <<'PY'
import struct, sys
artwork, exe_path, linux_path = sys.argv[1:4]
exe = open(exe_path, "rb").read()
picture = open(f"{artwork}/background.jpg", "rb").read()
ico = open(f"{artwork}/icon.ico", "rb").read()


def resources(data):
    """{(type, name): bytes} of a PE file's resources, names as ids or upper-case strings."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{exe_path} is not a PE program")
    machine, count = struct.unpack_from("<HH", data, pe + 4)
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    directories = optional + (96 if struct.unpack_from("<H", data, optional)[0] == 0x10B else 112)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    sections = [struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8)
                for i in range(count)]

    def offset(rva):
        for virtual_size, address, raw_size, raw in sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw
        sys.exit(f"{exe_path}: address {rva:#x} lies in no section")

    base = offset(rsrc_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if name & 0x80000000:
                at = base + (name & 0x7FFFFFFF)
                length = struct.unpack_from("<H", data, at)[0]
                name = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield name, target & 0x7FFFFFFF

    found = {}
    for kind, names in entries(0):
        for name, languages in entries(names):
            for _, leaf in entries(languages):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found[(kind, name)] = data[offset(rva):offset(rva) + size]
    return machine, found


machine, res = resources(exe)
if machine != 0x14C:
    sys.exit(f"launcher.exe is for machine {machine:#x}, not the 32-bit x86 it ships as")
if exe.find(picture) < 0:
    sys.exit("launcher.exe does not carry background.jpg byte for byte")
RT_ICON, RT_GROUP_ICON = 3, 14
group = res.get((RT_GROUP_ICON, "MAINICON"))
if group is None:
    sys.exit("launcher.exe has no icon MAINICON")
images = struct.unpack_from("<H", ico, 4)[0]
members = struct.unpack_from("<H", group, 4)[0]
if members != images:
    sys.exit(f"icon MAINICON holds {members} images, icon.ico {images}")
for i in range(images):
    # The group's entry is the file's entry with the resource's id in place of the file offset.
    entry = ico[6 + 16 * i:6 + 16 * i + 16]
    size, at = struct.unpack_from("<II", entry, 8)
    member = group[6 + 14 * i:6 + 14 * i + 14]
    if member[:12] != entry[:12]:
        sys.exit(f"icon MAINICON's entry {i + 1} differs from icon.ico's")
    image = res.get((RT_ICON, struct.unpack_from("<H", member, 12)[0]))
    if image != ico[at:at + size]:
        sys.exit(f"icon MAINICON's image {i + 1} is not icon.ico's image {i + 1} byte for byte")
if open(linux_path, "rb").read().find(picture) < 0:
    sys.exit("the Linux launcher does not carry background.jpg byte for byte")
print(f"medium: ok: launcher.exe carries the picture's bytes and the icon's {images} images as "
      "MAINICON; the Linux launcher carries the picture's bytes", file=sys.stderr)
PY

# --- The Linux launcher from the image, on X ---
e2e_expect_given_look "$artwork" "$tree/autorun.sh"
echo PASS
