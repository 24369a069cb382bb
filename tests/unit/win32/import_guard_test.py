#!/usr/bin/env python3
"""The import guard's own rules, on listings in objdump's form and a small table.

import_guard_test.py IMPORT_GUARD.py
"""
import importlib.util
import os
import sys
import tempfile
import unittest

loader_info = importlib.util.spec_from_file_location("import_guard", sys.argv.pop(1))
guard = importlib.util.module_from_spec(loader_info)
loader_info.loader.exec_module(guard)

TABLE = "\n".join([
    "# dll\tfunction\toldest\tsource\twhy harmless",
    "KERNEL32.dll\tGetProcAddress\t95\tWin32 Programmer's Reference",
    "KERNEL32.dll\tGetModuleHandleW\t95 stub\tWindows 95 General Limitations\tthe runtime falls back",
    "USER32.dll\tTrackMouseEvent\t98\tMSDN Library",
    "msvcrt.dll\tmalloc\t98\tVisual C++ 6.0 Run-Time Library Reference",
    "SHELL32.dll\tShellExecuteA\t95\tWin32 Programmer's Reference",
    "",
])


def listing(*dlls):
    """objdump -p's import section for DLLS, each (name, [functions])."""
    lines = ["The Import Tables (interpreted .idata section contents)"]
    for name, functions in dlls:
        lines += ["", "\tDLL Name: %s" % name, "\tvma:  Hint/Ord Member-Name Bound-To"]
        lines += ["\t%x\t  %d  %s" % (0x2f000 + 8 * i, 100 + i, f) for i, f in enumerate(functions)]
    lines += ["", "The Export Tables"]
    return "\n".join(lines) + "\n"


class ImportGuardTest(unittest.TestCase):
    def setUp(self):
        fd, self.table = tempfile.mkstemp(suffix=".tsv")
        with os.fdopen(fd, "w") as f:
            f.write(TABLE)

    def tearDown(self):
        os.unlink(self.table)

    def test_cases(self):
        cases = [
            ("all known and old enough, a documented stub, msvcrt of Windows 98",
             listing(("KERNEL32.dll", ["GetProcAddress", "GetModuleHandleW"]),
                     ("msvcrt.dll", ["malloc"]), ("SHELL32.dll", ["ShellExecuteA"])), []),
            ("an import the table lacks",
             listing(("KERNEL32.dll", ["GetProcAddress", "CreateSemaphoreW"])),
             ["kernel32.dll!CreateSemaphoreW: not in the table of imports"]),
            ("an import newer than Windows 95",
             listing(("USER32.dll", ["TrackMouseEvent"])),
             ["user32.dll!TrackMouseEvent: needs Windows 98, newer than Windows 95"]),
            ("a DLL besides the five",
             listing(("KERNEL32.dll", ["GetProcAddress"]), ("COMCTL32.dll", ["_TrackMouseEvent"])),
             ["comctl32.dll!_TrackMouseEvent: comctl32.dll is not one of"]),
            ("an import by ordinal",
             listing(("KERNEL32.dll", ["GetProcAddress"])).replace(
                 "100  GetProcAddress", "<none>  0011"),
             ["kernel32.dll!#ordinal 0011: not in the table of imports"]),
            ("no import section at all", "file format pei-i386\n", ["no imports found"]),
        ]
        for what, text, wanted in cases:
            with self.subTest(what):
                _, faults = guard.check(text, self.table)
                self.assertEqual(len(faults), len(wanted), faults)
                for fault, want in zip(faults, wanted):
                    self.assertTrue(fault.startswith(want), "%r does not start with %r" % (fault, want))

    def test_table_rows_are_checked(self):
        cases = [
            ("a stub without its reason", "KERNEL32.dll\tLoadLibraryW\t95 stub\tsome page\n",
             "a stub on Windows 9x needs the reason"),
            ("no documentation", "KERNEL32.dll\tLoadLibraryA\t95\t\n", "no documentation named"),
            ("an unknown version", "KERNEL32.dll\tLoadLibraryA\tNT 3.51\tsome page\n",
             "unknown Windows version 'NT 3.51'"),
            ("a row twice", "SHELL32.dll\tShellExecuteA\t95\tagain\n", "listed twice"),
            ("too few cells", "SHELL32.dll\tShellExecuteW\n", "expected 4 or 5"),
        ]
        for what, row, wanted in cases:
            with self.subTest(what):
                with open(self.table, "w") as f:
                    f.write(TABLE + row)
                _, faults = guard.check(listing(("KERNEL32.dll", ["GetProcAddress"])), self.table)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(wanted, faults[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
