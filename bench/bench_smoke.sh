#!/usr/bin/env bash
# Smoke run of scripts/bench: three start-ups each, a short idle span, short paint runs.
# It checks only that the measurement ran through and produced a well-formed table and JSON;
# the figures themselves are not judged here (see scripts/bench for that).
#   bench_smoke.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
for tool in Xvfb xdotool djpeg python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d /tmp/bench-smoke.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$src/scripts/bench" --quick --no-build --build-dir "$build" --json "$work/results.json" \
  >"$work/table.txt"
cat "$work/table.txt"
# Where the win64 build and wine64 are there, the start-up under wine must have been measured.
wine=0
if [ -f "$src/build-win64/medium/launcher.exe" ] && [ -f "$src/build-win64/bench/win32_floor_viewer.exe" ] &&
  [ -x /usr/lib/wine/wine64 ]; then
  wine=1
fi
python3 - "$work/table.txt" "$work/results.json" "$wine" <<'PY'
import json, sys
table = open(sys.argv[1], encoding="utf-8").read().splitlines()
data = json.load(open(sys.argv[2], encoding="utf-8"))
rows = data["rows"]
header = [c.strip() for c in table[0].split("|")]
assert header == ["metric", "launcher", "floor", "feh", "ratio", "goal", "result"], header
assert set(table[1]) <= set("-+ "), table[1]
assert len(table) == len(rows) + 2, (len(table), len(rows))
for line, row in zip(table[2:], rows):
    cells = [c.strip() for c in line.split("|")]
    assert len(cells) == 7 and cells[0] == row["metric"], (line, row)
    assert row["result"] in ("PASS", "FAIL", "n/a", "-"), row
metrics = " ".join(r["metric"] for r in rows)
for wanted in ("start-up", "idle CPU", "peak RSS", "button paint", "window paint", "Windows exe"):
    assert wanted in metrics, wanted
# Every contender on Linux started and was seen; the paints were measured.
for name in ("launcher", "floor"):
    assert data["startup_samples_ms"][name], f"no start-up of {name} was seen"
assert "BM_StoredButtonPaint" in data["paint_cpu_ns"], data["paint_cpu_ns"]
if sys.argv[3] == "1":
    for name in ("launcher", "floor"):
        assert data["wine_startup_samples_ms"][name], f"no start-up of {name} under wine was seen"
    assert "Windows start-up under wine64, ms" in metrics, metrics
print("bench smoke: table and JSON well formed")
PY
