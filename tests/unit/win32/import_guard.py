#!/usr/bin/env python3
"""The import guard: every function a Windows program imports must be in the table of imports
(windows_imports.tsv), exported by Windows 95 (msvcrt.dll's: by the msvcrt.dll that Windows 98
ships), from one of the DLLs the launcher may use.

import_guard.py OBJDUMP PROGRAM.exe TABLE.tsv
import_guard.py --dump OBJDUMP-OUTPUT.txt TABLE.tsv   (the same check on a saved listing)
import_guard.py --lacks OBJDUMP PROGRAM.exe FUNCTION...
    checks only that the program imports none of these functions (a test program whose
    imports of them are replaced by its own)

The table has one row a function, tab-separated: DLL, function, oldest Windows that exports
it, where the documentation says so, and for a function that Windows 9x exports only as a stub
that fails, why that failure is harmless. Prints every fault and exits 1 if there is one.
"""
import re
import subprocess
import sys

DLLS = {"gdi32.dll", "kernel32.dll", "msvcrt.dll", "shell32.dll", "user32.dll"}
# The oldest Windows a row may name. "95 stub": exported by Windows 95, but only as a stub that
# fails; accepted with a reason.
ACCEPTED = {"95", "95 stub"}
ACCEPTED_MSVCRT = ACCEPTED | {"98"}
KNOWN = {"95", "95 stub", "98", "NT 4.0", "2000", "XP", "Vista", "7", "8", "10"}


def imports(listing):
    """(dll, function) pairs from `objdump -p`: each "DLL Name:" line opens a DLL, and its
    member lines carry a hint and a name (an import by ordinal has no name)."""
    found = []
    dll = None
    for line in listing.splitlines():
        m = re.match(r"\s*DLL Name: (\S+)", line)
        if m:
            dll = m.group(1).lower()
            continue
        if dll is None:
            continue
        if not line.strip():
            dll = None
            continue
        m = re.match(r"\s*[0-9a-fA-F]+\s+(\d+)\s+(\S+)\s*$", line)
        if m:
            found.append((dll, m.group(2)))
            continue
        m = re.match(r"\s*[0-9a-fA-F]+\s+<none>\s+([0-9a-fA-F]+)", line)
        if m:
            found.append((dll, "#ordinal " + m.group(1)))
    return found


def read_table(path):
    rows = {}
    faults = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) < 4 or len(cells) > 5:
                faults.append("%s:%d: expected 4 or 5 tab-separated cells" % (path, number))
                continue
            dll, function, oldest, source = (c.strip() for c in cells[:4])
            reason = cells[4].strip() if len(cells) == 5 else ""
            where = "%s:%d: %s!%s" % (path, number, dll, function)
            if oldest not in KNOWN:
                faults.append("%s: unknown Windows version '%s'" % (where, oldest))
            if not source:
                faults.append("%s: no documentation named" % where)
            if oldest == "95 stub" and not reason:
                faults.append("%s: a stub on Windows 9x needs the reason it is harmless" % where)
            key = (dll.lower(), function)
            if key in rows:
                faults.append("%s: listed twice" % where)
            rows[key] = (oldest, source, reason)
    return rows, faults


def check(listing, table_path):
    rows, faults = read_table(table_path)
    found = imports(listing)
    if not found:
        faults.append("no imports found: not an objdump -p listing of a program?")
    for dll, function in found:
        name = "%s!%s" % (dll, function)
        if dll not in DLLS:
            faults.append("%s: %s is not one of %s" % (name, dll, ", ".join(sorted(DLLS))))
            continue
        row = rows.get((dll, function))
        if row is None:
            faults.append("%s: not in the table of imports" % name)
            continue
        accepted = ACCEPTED_MSVCRT if dll == "msvcrt.dll" else ACCEPTED
        if row[0] not in accepted:
            faults.append("%s: needs Windows %s, newer than Windows 95" % (name, row[0]))
    return found, faults


def lacks(objdump, program, functions):
    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True, errors="replace").stdout
    found = imports(listing)
    if not found:
        print("FAULT no imports found in %s" % program)
        return 1
    present = sorted("%s!%s" % i for i in found if i[1] in functions)
    for name in present:
        print("FAULT %s is still imported" % name)
    if present:
        return 1
    print("%d imports, none of %s" % (len(found), ", ".join(functions)))
    return 0


def main(argv):
    if len(argv) >= 5 and argv[1] == "--lacks":
        return lacks(argv[2], argv[3], argv[4:])
    if len(argv) == 4 and argv[1] == "--dump":
        with open(argv[2], encoding="utf-8", errors="replace") as f:
            listing = f.read()
        table = argv[3]
    elif len(argv) == 4:
        listing = subprocess.run([argv[1], "-p", argv[2]], check=True, capture_output=True,
                                 text=True, errors="replace").stdout
        table = argv[3]
    else:
        sys.stderr.write(__doc__)
        return 2
    found, faults = check(listing, table)
    for fault in faults:
        print("FAULT " + fault)
    if faults:
        return 1
    print("%d imports, each exported by Windows 95 as the table documents" % len(found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
