#!/usr/bin/env python3
"""A screen reader's view of the launcher through AT-SPI (pyatspi), for the end-to-end tests.

  atspi_client.py tree X Y   checks the application, its frame and the nine controls (names,
                             roles, actions); with X Y (the window's corner on the screen) also
                             their extents, with "-" for both where the position is unknown
  atspi_client.py press NAME calls "click" on the control of that name
Exit code 0 when everything matched, 1 with the differences on stderr otherwise.
"""
import sys
import time

import pyatspi

APPLICATION = "Tavrinor"
TIMEOUT = 20.0
BUTTON, LINK, LABEL = pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_LABEL
# Reading order: name, role, the layout's left and top, and the size where it is fixed (the
# labels size themselves to their text).
CONTROLS = [
    ("Installation starten", BUTTON, 259, 294, (150, 20)),
    ("Beenden", BUTTON, 259, 318, (150, 20)),
    ("DirectX:", LABEL, 14, 388, None),
    ("f\u00fcr Win95", LINK, 70, 390, None),
    ("f\u00fcr Win98/Me", LINK, 116, 390, None),
    ("f\u00fcr Win2000", LINK, 177, 390, None),
    ("Updates:", LABEL, 236, 388, None),
    ("Schriftarten", LINK, 296, 390, None),
    ("InternetExplorer 5.5", LINK, 350, 390, None),
]


def find_frame():
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APPLICATION and app.childCount == 1:
                frame = app.getChildAtIndex(0)
                if frame is not None and frame.childCount == len(CONTROLS):
                    return frame
        time.sleep(0.2)
    sys.exit("FAIL: no application %r with a frame of %d controls within %ss"
             % (APPLICATION, len(CONTROLS), TIMEOUT))


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def check_tree(origin):
    frame = find_frame()
    faults = []

    def expect(what, want, got):
        if want != got:
            faults.append("%s: want %r, got %r" % (what, want, got))

    expect("frame role", pyatspi.ROLE_FRAME, frame.getRole())
    expect("frame name", APPLICATION, frame.name)
    if origin is not None:
        frame_extents = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        expect("frame extents", (origin[0], origin[1], 447, 410),
               (frame_extents.x, frame_extents.y, frame_extents.width, frame_extents.height))
    for i, (name, role, left, top, size) in enumerate(CONTROLS):
        node = frame.getChildAtIndex(i)
        expect("name %d" % i, name, node.name)
        expect("role of %s" % name, role, node.getRole())
        expect("actions of %s" % name, [] if role == LABEL else ["click"], actions_of(node))
        if origin is None:
            continue
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        expect("corner of %s" % name, (origin[0] + left, origin[1] + top), (e.x, e.y))
        if size is not None:
            expect("size of %s" % name, size, (e.width, e.height))
        elif not (0 < e.width <= 447 - left and 0 < e.height <= 410 - top):
            faults.append("size of %s: %dx%d" % (name, e.width, e.height))
    for fault in faults:
        print("FAIL: " + fault, file=sys.stderr)
    return 1 if faults else 0


def press(name):
    frame = find_frame()
    for node in frame:
        if node.name == name:
            action = node.queryAction()
            if action.getName(0) != "click":
                sys.exit("FAIL: %s has no click" % name)
            return 0 if action.doAction(0) else 1
    sys.exit("FAIL: no control %r" % name)


def main(argv):
    if argv[1:2] == ["tree"] and len(argv) == 4:
        origin = None if argv[2] == "-" else (int(argv[2]), int(argv[3]))
        return check_tree(origin)
    if argv[1:2] == ["press"] and len(argv) == 3:
        return press(argv[2])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
