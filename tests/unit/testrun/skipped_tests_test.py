#!/usr/bin/env python3
"""Which skips scripts/lib/skipped_tests.py lets a run pass with, fed JUnit reports shaped as
CTest writes them.

    skipped_tests_test.py PATH-OF-skipped_tests.py
"""

import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

SCRIPT = None
LIMIT = "machine limit: this machine cannot execute 32-bit code"


def case(name, status="run", skipped=None, output=""):
    """One <testcase> as CTest writes it; skipped is the message of its <skipped> element."""
    inner = f'<skipped message="{skipped}"/>' if skipped else ""
    return (f'<testcase name="{name}" classname="{name}" time="0.1" status="{status}">{inner}'
            f"<system-out>{escape(output)}</system-out></testcase>")


def report(*cases):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<testsuite name="(empty)" tests="{len(cases)}">{"".join(cases)}</testsuite>\n')


def skip77(name, output):
    return case(name, "notrun", "SKIP_RETURN_CODE=77", output)


class SkippedTests(unittest.TestCase):
    def run_script(self, *reports):
        """(exit code, printed summary) for the reports given as texts (None: a missing file)."""
        with tempfile.TemporaryDirectory() as work:
            paths = []
            for index, text in enumerate(reports):
                path = os.path.join(work, f"report{index}.xml")
                if text is not None:
                    with open(path, "w", encoding="utf-8") as out:
                        out.write(text)
                paths.append(path)
            done = subprocess.run([sys.executable, SCRIPT, "run", *paths], capture_output=True,
                                  text=True, check=False)
            return done.returncode, done.stdout

    def test_each_skip_by_its_output(self):
        accepted = [
            ("the limit after SKIP:", skip77("t", f"e2e: starting\nSKIP: {LIMIT}\n")),
            ("the limit alone on its line",
             case("t", "notrun", "SKIP_REGULAR_EXPRESSION_MATCHED", f"{LIMIT}\n")),
        ]
        refused = [
            ("a missing tool", skip77("t", "SKIP: Xvfb is not installed\n"), "Xvfb is not"),
            ("no output at all", skip77("t", ""), "no reason given"),
            ("the limit inside a longer line",
             skip77("t", f"SKIP: wine is missing; {LIMIT} too\n"), "wine is missing"),
            ("the limit quoted in a log line",
             case("t", "notrun", "SKIP_REGULAR_EXPRESSION_MATCHED", f"probe said: {LIMIT}\n"),
             "probe said"),
            ("the limit and another reason",
             skip77("t", f"SKIP: {LIMIT}\nSKIP: wine is not installed\n"), "wine is not"),
            ("a limit that is not one word for word",
             skip77("t", "SKIP: machine limit: this machine is slow\n"), "this machine is slow"),
            ("a GoogleTest skip",
             case("t", "notrun", "SKIP_REGULAR_EXPRESSION_MATCHED", "[  SKIPPED ] T.t\n"),
             "SKIPPED"),
            ("a disabled test", case("t", "disabled", None, "Disabled"), "Disabled"),
        ]
        for what, skipped in accepted:
            with self.subTest(what):
                status, summary = self.run_script(report(case("ok"), skipped))
                self.assertEqual(0, status, summary)
                self.assertIn(f"run: skipped t: {LIMIT}", summary)
        for what, skipped, reason in refused:
            with self.subTest(what):
                status, summary = self.run_script(report(case("ok"), skipped))
                self.assertEqual(1, status, summary)
                self.assertIn("SKIPPED WITHOUT A MACHINE LIMIT t:", summary)
                self.assertIn(reason, summary)

    def test_one_refused_skip_among_reports_fails_the_run(self):
        status, summary = self.run_script(report(case("a"), skip77("b", f"SKIP: {LIMIT}\n")),
                                          report(case("c"), skip77("d", "SKIP: gone\n")))
        self.assertEqual(1, status, summary)
        self.assertIn(f"run: skipped b: {LIMIT}", summary)
        self.assertIn("SKIPPED WITHOUT A MACHINE LIMIT d: SKIP: gone", summary)

    def test_reports_that_check_nothing_fail(self):
        for what, reports in [("no test in a report", (report(case("a")), report())),
                              ("a missing report", (report(case("a")), None)),
                              ("a broken report", ("<testsuite",))]:
            with self.subTest(what):
                status, summary = self.run_script(*reports)
                self.assertEqual(1, status, summary)

    def test_passing_tests_pass(self):
        self.assertEqual(0, self.run_script(report(case("a"), case("b")))[0])


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
