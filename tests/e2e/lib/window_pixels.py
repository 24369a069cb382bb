#!/usr/bin/env python3
"""Checks every pixel of the launcher window on a screenshot against expectations built apart
from the program: libjpeg's own decode of the picture (djpeg), the stored skin strip with its
mask laid out by the skinned button's rules, and the text boxes GDI measures.

  window_pixels.py SHOT ORIGIN_X ORIGIN_Y PICTURE.ppm [--strip STRIP.png --mask MASK.png]
                   [--button "LEFT TOP BAND CAPTION_X CAPTION_Y CAPTION_W CAPTION_H R,G,B"]...
                   [--label "LEFT TOP WIDTH HEIGHT R,G,B"]... [--scale F]

- A button (150 x 20, round width 15, strip 60 x 80 in bands of 20 rows) shows band BAND of the
  strip: its columns 0-14 in columns 0-14, column 16 in columns 15-135, column 17 in column 136,
  the right end cap (strip columns 47-59) in columns 137-149; where the mask is see-through
  (white), the picture. Inside the caption's box (button coordinates) each pixel is either that
  or the caption colour R,G,B, and some are the caption colour; outside it every pixel is exact.
- A label's box holds the picture and glyph pixels of exactly its colour, at least one of them.
- Every other pixel of the 447 x 410 window is the picture's.
With --palette PICTURE.bmp the window is on a display of 256 colours: every colour above is
shown as the nearest (squared distance, lower entry on a tie) of a Windows palette made of the 20
reserved colours (entries 0-9 and 246-255) and the 8-bit picture's colour table in between.
With --scale F the window is shown F times as large (a display set to a larger scale): every
F x F square of the screenshot at (ORIGIN + F * (x, y)) must be of one colour, and that colour is
the window's pixel (x, y) for the checks above.
Prints what was checked; exits 1 with every kind of difference found, 2 on a usage error.
"""
import argparse
import subprocess
import sys

WIDTH, HEIGHT = 447, 410
BUTTON_W, BUTTON_H, ROUND, STRIP_W = 150, 20, 15, 60


def read_pnm(path):
    """(width, height, rows of (r, g, b)) of any picture ImageMagick reads, as 8-bit RGB; a
    binary PPM file (djpeg's) is read directly."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"P6"):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              stdout=subprocess.PIPE).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit RGB picture")
    width, height = int(fields[1]), int(fields[2])
    raw = data[pos:pos + width * height * 3]
    rows = [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


RESERVED = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
            (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240), (255, 251, 240),
            (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
            (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def bmp_colour_table(path):
    """The colours of an 8-bit BMP file's colour table, in order."""
    with open(path, "rb") as f:
        data = f.read()
    header = int.from_bytes(data[14:18], "little")
    if data[:2] != b"BM" or int.from_bytes(data[28:30], "little") != 8:
        raise SystemExit(f"{path}: not an 8-bit BMP file")
    used = int.from_bytes(data[46:50], "little") or 256
    table = data[14 + header:14 + header + used * 4]
    return [(table[i + 2], table[i + 1], table[i]) for i in range(0, len(table), 4)]


class Shown:
    """What a colour becomes on the screen: itself, or on a palette display the nearest entry."""

    def __init__(self, table=None):
        self.entries = None
        self.cache = {}
        if table is not None:
            self.entries = RESERVED[:10] + table[:236] + RESERVED[10:]

    def __call__(self, c):
        if self.entries is None:
            return c
        if c not in self.cache:
            self.cache[c] = min(self.entries, key=lambda e: sum((a - b) ** 2 for a, b in zip(c, e)))
        return self.cache[c]


def colour(text):
    r, g, b = (int(v) for v in text.split(","))
    return (r, g, b)


def strip_column(x):
    if x < ROUND:
        return x
    if x <= BUTTON_W - ROUND:
        return ROUND + 1
    if x == BUTTON_W - ROUND + 1:
        return ROUND + 2
    return x - (BUTTON_W - STRIP_W)


class Findings:
    def __init__(self):
        self.kinds = {}

    def add(self, kind, where, got, want):
        entry = self.kinds.setdefault(kind, [0, None])
        entry[0] += 1
        if entry[1] is None:
            entry[1] = f"first at {where}: {got} instead of {want}"

    def report(self):
        for kind, (count, first) in self.kinds.items():
            print(f"FAIL: {kind}: {count} pixels, {first}")
        return not self.kinds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("shot")
    parser.add_argument("x", type=int)
    parser.add_argument("y", type=int)
    parser.add_argument("picture")
    parser.add_argument("--strip")
    parser.add_argument("--mask")
    parser.add_argument("--button", action="append", default=[])
    parser.add_argument("--label", action="append", default=[])
    parser.add_argument("--palette")
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    if args.button and not (args.strip and args.mask):
        parser.error("--button needs --strip and --mask")

    sw, sh, shot = read_pnm(args.shot)
    pw, ph, picture = read_pnm(args.picture)
    f = args.scale
    if f < 1 or (pw, ph) != (WIDTH, HEIGHT) or sw < args.x + WIDTH * f or sh < args.y + HEIGHT * f:
        parser.error("the picture or the screenshot has the wrong size")
    strip = read_pnm(args.strip)[2] if args.strip else None
    mask = read_pnm(args.mask)[2] if args.mask else None

    def screen(x, y):
        return shot[args.y + y * f][args.x + x * f]

    shown = Shown(bmp_colour_table(args.palette) if args.palette else None)
    findings = Findings()
    if f > 1:
        uneven = 0
        for y in range(HEIGHT):
            for x in range(WIDTH):
                first = screen(x, y)
                for dy in range(f):
                    row = shot[args.y + y * f + dy]
                    for dx in range(f):
                        got = row[args.x + x * f + dx]
                        if got != first:
                            uneven += 1
                            findings.add(f"{f} x {f} square of one colour", (x, y, dx, dy), got,
                                         first)
        print(f"scale {f}: {WIDTH * HEIGHT} squares, {uneven} pixels unlike their square's first")
    claimed = [[None] * WIDTH for _ in range(HEIGHT)]

    for spec in args.button:
        v = spec.split()
        left, top, band, cx, cy, cw, ch = (int(t) for t in v[:7])
        ink_colour = shown(colour(v[7]))
        ink = 0
        for by in range(BUTTON_H):
            for bx in range(BUTTON_W):
                x, y = left + bx, top + by
                claimed[y][x] = "button"
                sx, sy = strip_column(bx), band * BUTTON_H + by
                want = shown(picture[y][x] if mask[sy][sx] == (255, 255, 255) else strip[sy][sx])
                got = screen(x, y)
                if got == want:
                    continue
                in_caption = cx <= bx < cx + cw and cy <= by < cy + ch
                if in_caption and got == ink_colour:
                    ink += 1
                    continue
                kind = "caption box of the button at %d,%d" % (left, top) if in_caption else \
                    "band %d of the button at %d,%d" % (band, left, top)
                findings.add(kind, (bx, by), got, want)
        if ink == 0:
            findings.add("caption of the button at %d,%d" % (left, top), "its box", "no pixel",
                         f"some in {ink_colour}")
        print(f"button at {left},{top}: band {band}, {ink} caption pixels in {ink_colour}")

    for spec in args.label:
        v = spec.split()
        left, top, width, height = (int(t) for t in v[:4])
        ink_colour = shown(colour(v[4]))
        ink = 0
        for y in range(top, min(top + height, HEIGHT)):
            for x in range(left, min(left + width, WIDTH)):
                claimed[y][x] = "label"
                got = screen(x, y)
                if got == shown(picture[y][x]):
                    continue
                if got == ink_colour:
                    ink += 1
                else:
                    findings.add("label at %d,%d" % (left, top), (x, y), got,
                                 f"the picture or {ink_colour}")
        if ink == 0:
            findings.add("label at %d,%d" % (left, top), "its box", "no pixel", f"some in {ink_colour}")
        print(f"label at {left},{top} ({width} x {height}): {ink} glyph pixels in {ink_colour}")

    rest = 0
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if claimed[y][x] is not None:
                continue
            rest += 1
            if screen(x, y) != shown(picture[y][x]):
                findings.add("picture outside the buttons and labels", (x, y), screen(x, y),
                             shown(picture[y][x]))
    print(f"picture: {rest} pixels outside the buttons and labels")
    return 0 if findings.report() else 1


if __name__ == "__main__":
    sys.exit(main())
