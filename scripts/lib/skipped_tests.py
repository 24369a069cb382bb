#!/usr/bin/env python3
"""Lists the tests CTest skipped, each with its reason, from CTest's JUnit reports.

    skipped_tests.py RUN-NAME REPORT.xml...

CTest counts a skipped test as no failure, so a run whose tools were missing would pass having
checked nothing. Here a skip is accepted only when a line of the test's output is a machine
limit (one below, word for word, alone or after "SKIP: ") and no line gives another reason
("SKIP: ..."); any other skip, or a report that is missing or lists no test, makes the exit
code 1. The summary is printed either way.
"""

import sys
import xml.etree.ElementTree as ElementTree

# Limits of the machine, not faults of the program or of the set-up; the tests that stop on one
# print it on a line of its own ("SKIP: " before it, from tests/e2e/lib/wine.sh). The 32-bit
# probe (cmake/toolchains/i386-probe): some kernels do not execute 32-bit code, so the shipping
# exe cannot run under wine32 there. The test systems of scripts/lib/chroots.sh: making and
# entering a chroot takes root, which an account without password-less sudo cannot get.
MACHINE_LIMITS = (
    "machine limit: this machine cannot execute 32-bit code",
    "machine limit: no root or password-less sudo to make and enter chroots",
)


def skips(report):
    """(test name, reason lines) of every skipped test in one JUnit report."""
    root = ElementTree.parse(report).getroot()
    cases = root.iter("testcase")
    found = []
    total = 0
    for case in cases:
        total += 1
        if case.find("skipped") is None and case.get("status") not in ("notrun", "disabled"):
            continue
        output = case.findtext("system-out") or ""
        lines = [line.strip() for line in output.splitlines() if line.strip()]
        found.append((case.get("name"), lines))
    return total, found


def machine_limit(lines):
    """(the machine limit, None) when the output gives one as the only reason of its skip, else
    (None, the reason to show)."""
    limits = {reason for line in lines for reason in (line.removeprefix("SKIP: "),)
              if reason in MACHINE_LIMITS}
    others = [line for line in lines
              if line.startswith("SKIP:") and line.removeprefix("SKIP: ") not in MACHINE_LIMITS]
    if len(limits) == 1 and not others:
        return limits.pop(), None
    if others:
        return None, others[-1]
    return None, lines[-1] if lines else "no reason given"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    run = argv[1]
    refused = []
    accepted = []
    for report in argv[2:]:
        try:
            total, skipped = skips(report)
        except (OSError, ElementTree.ParseError) as error:
            print(f"{run}: no test report {report} ({error})")
            return 1
        if total == 0:
            print(f"{run}: {report} lists no test")
            return 1
        for name, lines in skipped:
            limit, reason = machine_limit(lines)
            if limit is not None:
                accepted.append((name, limit))
            else:
                refused.append((name, reason))
    for name, limit in accepted:
        print(f"{run}: skipped {name}: {limit}")
    for name, reason in refused:
        print(f"{run}: SKIPPED WITHOUT A MACHINE LIMIT {name}: {reason}")
    if refused:
        print(f"{run}: {len(refused)} test(s) skipped for a reason that is no machine limit")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
