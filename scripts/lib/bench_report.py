#!/usr/bin/env python3
"""The table of scripts/bench: reads what the runs left in the work folder, prints one table
(metric | launcher | floor | feh | ratio | goal | result) and writes it, with every sample, as
JSON. A missing measurement shows as "n/a" and its goal as "FAIL", and so does a contender with
failed runs, with their count; nothing here raises for it."""

import argparse
import json
import os
import statistics
import sys

# The stripped shipping exe stays within 384 KiB (393,216 bytes), a guard against growth: the
# layout stays a resource read at start rather than code compiled from it.
EXE_GOAL_KIB = 384
EXE_GOAL = f"<= {EXE_GOAL_KIB} KiB"

# Imports only DLLs every Windows installation has (the list cmake/CheckPe.cmake holds).
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "version.dll", "winmm.dll",
}


NA = "-"  # a cell that does not apply, where "n/a" marks a measurement that is missing


def read_lines(path):
    records = []
    if not os.path.exists(path):
        return records
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line:
                try:
                    records.append(json.loads(line))
                except json.JSONDecodeError:
                    pass
    return records


def samples_of(records, field):
    return [r[field] for r in records if r.get("ok") and r.get(field) is not None]


def median(values):
    return statistics.median(values) if values else None


def ratio(a, b):
    if a is None or b is None or b == 0:
        return None
    return a / b


def verdict(ok):
    # A goal whose measurement is missing is not met.
    return "FAIL" if ok is None or not ok else "PASS"


def failures(records):
    return sum(1 for r in records if not r.get("ok"))


def paint_times(path):
    """Median CPU time per iteration in nanoseconds, by benchmark name."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, json.JSONDecodeError):
        return {}
    unit_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    times = {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b.get("name", ""))
        aggregate = b.get("aggregate_name")
        if aggregate not in (None, "median"):
            continue
        if aggregate is None and name in times:
            continue
        times[name] = b["cpu_time"] * unit_ns.get(b.get("time_unit", "ns"), 1.0)
    return times


def frame_probes(records):
    """What a contender's frame was held to, as the watcher reports it; None when not seen."""
    for r in records:
        p = r.get("probes")
        if isinstance(p, dict):
            return p
    return None


def describe_probes(p):
    if p is None:
        return "n/a"
    text = f"{p['picture']} picture"
    if p.get("button") or p.get("label"):
        text += f" + {p['button']} button + {p['label']} label"
    return text


def fmt(value, digits=1):
    if value is None:
        return "n/a"
    if isinstance(value, str):
        return value
    if isinstance(value, int):
        return str(value)
    return f"{value:.{digits}f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--idle", type=float, required=True)
    parser.add_argument("--json", required=True)
    args = parser.parse_args()
    w = args.work

    runs = {name: read_lines(os.path.join(w, f"{name}.jsonl"))
            for name in ("launcher", "floor", "feh")}
    samples = {name: samples_of(records, "startup_ms") for name, records in runs.items()}
    cpu_samples = {name: samples_of(records, "startup_cpu_ms") for name, records in runs.items()}
    start = {name: median(values) for name, values in samples.items()}
    start_cpu = {name: median(values) for name, values in cpu_samples.items()}
    idle = {}
    for r in read_lines(os.path.join(w, "idle.jsonl")):
        cmd = os.path.basename(r.get("command", ""))
        key = {"launcher": "launcher", "floor_viewer": "floor", "feh": "feh"}.get(cmd)
        if key:
            idle[key] = r
    paint = paint_times(os.path.join(w, "paint.json"))

    rows = []

    def row(metric, launcher, floor, feh, r, goal, ok, unit="", failed=None):
        result = NA if goal.startswith("(") else verdict(ok)
        if failed:
            result = "FAIL (failed runs: " + ", ".join(f"{k} {v}" for k, v in failed.items()) + ")"
        rows.append({"metric": metric, "unit": unit, "launcher": launcher, "floor": floor,
                     "feh": feh, "ratio": r, "goal": goal, "result": result})

    def failed_runs(records_by_name, names):
        counted = {name: failures(records_by_name[name]) for name in names}
        return {name: f"{count} of {len(records_by_name[name])}"
                for name, count in counted.items() if count}

    n = f"median of {args.runs}"
    r = ratio(start["launcher"], start["floor"])
    row(f"start-up, ms ({n})", start["launcher"], start["floor"], start["feh"], r,
        "<= 1.15 x floor", None if r is None else r <= 1.15, "ms",
        failed_runs(runs, ("launcher", "floor")))
    r = ratio(start["launcher"], start["feh"])
    row("start-up against feh", start["launcher"], NA, start["feh"], r, "<= 1.0 x feh",
        None if r is None else r <= 1.0, "ms", failed_runs(runs, ("launcher", "feh")))
    row(f"CPU used to that frame, ms ({n})", start_cpu["launcher"], start_cpu["floor"],
        start_cpu["feh"], ratio(start_cpu["launcher"], start_cpu["floor"]),
        "(for reading the above)", None, "ms")
    # The floor programs draw the picture alone; the launcher's frame has its controls too.
    probes = {name: frame_probes(records) for name, records in runs.items()}
    row("complete frame: probes held to", describe_probes(probes["launcher"]),
        describe_probes(probes["floor"]), describe_probes(probes["feh"]), NA,
        "(for reading the above)", None, "probes")

    def idle_value(key, field):
        v = idle.get(key, {}).get(field)
        return None if v is None or v < 0 else v

    ticks = idle_value("launcher", "idle_ticks")
    row(f"idle CPU, ticks in {args.idle:g} s", ticks, idle_value("floor", "idle_ticks"),
        idle_value("feh", "idle_ticks"), NA, "0", None if ticks is None else ticks == 0,
        "ticks")
    rss = idle_value("launcher", "peak_rss_kb")
    r = ratio(rss, idle_value("floor", "peak_rss_kb"))
    row("peak RSS, KiB", rss, idle_value("floor", "peak_rss_kb"), idle_value("feh", "peak_rss_kb"),
        r, "<= 1.3 x floor", None if r is None else r <= 1.3, "KiB")

    button, copy = paint.get("BM_StoredButtonPaint"), paint.get("BM_CopyButtonBytes")
    r = ratio(button, copy)
    row("button paint 150x20, ns (floor: copy of 9000 B)", button, copy, NA, r,
        "<= 10 x copy", None if r is None else r <= 10, "ns")
    window, wcopy = paint.get("BM_WindowPaint"), paint.get("BM_CopyWindowBytes")
    to_us = lambda v: None if v is None else v / 1000.0
    row("window paint 447x410, us (floor: copy of 549810 B)", to_us(window), to_us(wcopy), NA,
        ratio(window, wcopy), "(none set)", None, "us")

    windows = {"built": False}
    wpath = os.path.join(w, "windows.txt")
    build_failed = os.path.exists(wpath) and open(wpath, encoding="utf-8").read().strip() == \
        "build_failed"
    if build_failed:
        windows = {"built": False, "build_failed": True}
        row("Windows exe stripped, KiB", "build failed", NA, NA, NA, EXE_GOAL, False)
        row("Windows imports", "build failed", NA, NA, NA, "system DLLs only", False)
    elif os.path.exists(wpath) and os.path.getsize(wpath) > 0:
        size, dlls = None, []
        with open(wpath, encoding="utf-8") as f:
            for line in f:
                kind, _, value = line.strip().partition(" ")
                if kind == "size":
                    size = int(value)
                elif kind == "dll":
                    dlls.append(value)
        foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
        windows = {"built": True, "stripped_bytes": size, "dlls": dlls, "foreign_dlls": foreign}
        kb = None if size is None else size / 1024.0
        row("Windows exe stripped, KiB", kb, NA, NA, NA, EXE_GOAL,
            kb is not None and kb <= EXE_GOAL_KIB, "KiB")
        row(f"Windows imports: {', '.join(dlls) or 'none'}", len(dlls), NA, NA, NA,
            "system DLLs only", not foreign, "DLLs")
    else:
        row("Windows exe stripped, KiB", "not built", NA, NA, NA, EXE_GOAL, None)
        row("Windows imports", "not built", NA, NA, NA, "system DLLs only", None)
    wine = {}
    for arch, loader, what in (("win64", "wine64", "win64 build"),
                               ("win32", "wine32", "shipping i686 exe")):
        wine_runs = {name: read_lines(os.path.join(w, f"{arch}_{name}.jsonl"))
                     for name in ("launcher", "floor")}
        wine_samples = {name: samples_of(records, "startup_ms")
                        for name, records in wine_runs.items()}
        wine_cpu_samples = {name: samples_of(records, "startup_cpu_ms")
                            for name, records in wine_runs.items()}
        skipped = None
        skip_path = os.path.join(w, f"{arch}.skipped")
        if os.path.exists(skip_path):
            with open(skip_path, encoding="utf-8") as f:
                skipped = f.read().strip()
        wine[arch] = {"startup_samples_ms": wine_samples,
                      "startup_cpu_samples_ms": wine_cpu_samples, "skipped": skipped,
                      "probes": {name: frame_probes(records)
                                 for name, records in wine_runs.items()}}
        # The goal is the shipping exe's; the win64 twin's figure is there to read it by.
        goal = "<= 1.15 x floor" if arch == "win32" else "(none set)"
        if any(wine_runs.values()):
            wine_start = {name: median(values) for name, values in wine_samples.items()}
            wine_cpu = {name: median(values) for name, values in wine_cpu_samples.items()}
            r = ratio(wine_start["launcher"], wine_start["floor"])
            row(f"Windows start-up under {loader} ({what}), ms ({n}; floor: minimal Win32 "
                "program)", wine_start["launcher"], wine_start["floor"], NA, r, goal,
                None if r is None else r <= 1.15, "ms", failed_runs(wine_runs, wine_runs))
            row(f"CPU used to that frame under {loader}, ms ({n})", wine_cpu["launcher"],
                wine_cpu["floor"], NA, ratio(wine_cpu["launcher"], wine_cpu["floor"]),
                "(for reading the above)", None, "ms")
        else:
            why = f" ({skipped})" if skipped else ""
            row(f"Windows start-up under {loader} ({what}){why}", "not measured", NA, NA, NA,
                goal, None)
            # A machine that cannot run the program at all has not failed the goal; nor met it.
            if skipped and skipped.startswith("machine limit:"):
                rows[-1]["result"] = "not measured"

    header = ["metric", "launcher", "floor", "feh", "ratio", "goal", "result"]
    table = [header] + [[x["metric"], fmt(x["launcher"]), fmt(x["floor"]), fmt(x["feh"]),
                         fmt(x["ratio"], 2), x["goal"], x["result"]] for x in rows]
    widths = [max(len(line[i]) for line in table) for i in range(len(header))]
    for k, line in enumerate(table):
        print(" | ".join(cell.ljust(widths[i]) for i, cell in enumerate(line)).rstrip())
        if k == 0:
            print("-+-".join("-" * width for width in widths))

    os.makedirs(os.path.dirname(os.path.abspath(args.json)), exist_ok=True)
    with open(args.json, "w", encoding="utf-8") as f:
        json.dump({"rows": rows, "startup_samples_ms": samples,
                   "startup_cpu_samples_ms": cpu_samples, "probes": probes, "idle": idle,
                   "paint_cpu_ns": paint, "windows": windows,
                   "wine": wine}, f, indent=2)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
