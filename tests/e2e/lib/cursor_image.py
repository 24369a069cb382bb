#!/usr/bin/env python3
"""The pointer shape as the X server shows it, or as a Windows .cur file draws it.

cursor_image.py            the shape shown now, through XFIXES
cursor_image.py FILE.cur   the shape a monochrome cursor file makes on an ARGB display

Both print "WIDTHxHEIGHT+XHOT+YHOT CHECKSUM" (FNV-1a over the ARGB pixels), as the native
helper e2e_cursor_image does, so that the two can be compared as text.
"""
import ctypes
import ctypes.util
import struct
import sys


def fnv(pixels):
    h = 2166136261
    for p in pixels:
        h ^= p & 0xFFFFFFFF
        h = (h * 16777619) & 0xFFFFFFFF
    return h


def shown():
    class Image(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                    ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                    ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong),
                    ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(Image)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("no cursor image")
    i = image.contents
    pixels = [i.pixels[n] for n in range(i.width * i.height)]
    line = "%dx%d+%d+%d %08x" % (i.width, i.height, i.xhot, i.yhot, fnv(pixels))
    x11.XFree(image)
    x11.XCloseDisplay(display)
    return line


def drawn(path):
    data = open(path, "rb").read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 2 or count != 1:
        sys.exit("%s: not a cursor file of one image" % path)
    w, h, _, _, xhot, yhot, _, offset = struct.unpack_from("<BBBBHHII", data, 6)
    size, bw, bh2, _, bits = struct.unpack_from("<IiiHH", data, offset)
    if bits != 1 or bw != w or bh2 != 2 * h:
        sys.exit("%s: not a monochrome %dx%d image" % (path, w, h))
    colours = [struct.unpack_from("<I", data, offset + size + 4 * n)[0] for n in range(2)]
    stride = (w + 31) // 32 * 4
    xor_at = offset + size + 8
    and_at = xor_at + stride * h

    def bit(at, x, y):  # rows bottom-up
        return (data[at + (h - 1 - y) * stride + x // 8] >> (7 - x % 8)) & 1

    pixels = []
    for y in range(h):
        for x in range(w):
            if bit(and_at, x, y):
                if bit(xor_at, x, y):
                    sys.exit("%s: inverting pixels have no ARGB form" % path)
                pixels.append(0)
            else:
                pixels.append(0xFF000000 | colours[bit(xor_at, x, y)])
    return "%dx%d+%d+%d %08x" % (w, h, xhot, yhot, fnv(pixels))


if __name__ == "__main__":
    print(drawn(sys.argv[1]) if len(sys.argv) > 1 else shown())
