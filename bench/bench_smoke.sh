#!/usr/bin/env bash
# Smoke run of scripts/bench: three start-ups each, a short idle span, short paint runs.
# It checks only that the measurement ran through and produced a well-formed table and JSON;
# the figures themselves are not judged here (see scripts/bench for that).
#   bench_smoke.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
for tool in Xvfb xdotool djpeg python3 feh; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d /tmp/bench-smoke.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$src/scripts/bench" --quick --no-build --build-dir "$build" --json "$work/results.json" \
  >"$work/table.txt"
cat "$work/table.txt"
# Where a Windows build and its wine are there, its start-up under wine must have been measured;
# the 32-bit one only where the machine executes 32-bit code, and else the table must say why.
wine64=0
if [ -f "$src/build-win64/medium/launcher.exe" ] && [ -f "$src/build-win64/bench/win32_floor_viewer.exe" ] &&
  [ -x /usr/lib/wine/wine64 ]; then
  wine64=1
fi
wine32=0
if [ -f "$src/build-win/medium/launcher.exe" ] && [ -f "$src/build-win/bench/win32_floor_viewer.exe" ]; then
  if "$src/cmake/toolchains/i386-probe" >/dev/null; then
    [ ! -x /usr/lib/wine/wine ] || wine32=1
  else
    wine32=limit
  fi
fi
python3 - "$work/table.txt" "$work/results.json" "$wine64" "$wine32" <<'PY'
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
    assert row["result"] in ("PASS", "FAIL", "not measured", "-") or \
        row["result"].startswith("FAIL (failed runs: "), row
metrics = " ".join(r["metric"] for r in rows)
for wanted in ("start-up", "idle CPU", "peak RSS", "button paint", "window paint", "Windows exe"):
    assert wanted in metrics, wanted
# Every contender on Linux started and was seen; the paints were measured.
for name in ("launcher", "floor", "feh"):
    assert data["startup_samples_ms"][name], f"no start-up of {name} was seen"
assert "BM_StoredButtonPaint" in data["paint_cpu_ns"], data["paint_cpu_ns"]
# The launcher's frame was held to its controls as well, the floor's and feh's to the picture alone.
probes = data["probes"]
assert probes["launcher"]["button"] > 0 and probes["launcher"]["label"] > 0, probes
for name in ("floor", "feh"):
    assert probes[name]["picture"] > 0 and probes[name]["button"] == 0, probes
for arch, loader, flag in (("win64", "wine64", sys.argv[3]), ("win32", "wine32", sys.argv[4])):
    if flag == "1":
        for name in ("launcher", "floor"):
            assert data["wine"][arch]["startup_samples_ms"][name], \
                f"no start-up of {name} under {loader} was seen"
        assert f"Windows start-up under {loader} (" in metrics, metrics
    elif flag == "limit":
        assert data["wine"][arch]["skipped"] == "machine limit: this machine cannot execute 32-bit code", data["wine"]
        limited = [r for r in rows if "machine limit: this machine cannot execute 32-bit code"
                   in r["metric"]]
        assert len(limited) == 1 and limited[0]["result"] == "not measured", rows
print("bench smoke: table and JSON well formed")
PY
# A frame showing the picture alone is not the launcher's first frame: the floor program, held
# to the launcher's probes, must never count as started.
(
  . "$src/tests/e2e/lib/x11.sh"
  e2e_start_display 24 1024x768
  djpeg -outfile "$E2E_WORK/picture.ppm" "$build/resources/background.jpg"
  status=0
  "$build/bench/startwatch" --expect "$E2E_WORK/picture.ppm" --timeout 3 \
    --layout "$src/resources/MainForm.layout" --strip "$build/resources/skin-strip.bgr" \
    --mask "$build/resources/skin-strip-mask.pbm" \
    -- "$build/bench/floor_viewer" "$build/resources/background.jpg" >"$E2E_WORK/picture-only.json" || status=$?
  cat "$E2E_WORK/picture-only.json"
  if [ "$status" != 2 ] || ! grep -q '"ok": false' "$E2E_WORK/picture-only.json" ||
    ! grep -q '"error": "no frame within the timeout"' "$E2E_WORK/picture-only.json"; then
    e2e_fail "the picture alone was taken for the launcher's first frame (exit $status)"
  fi
)
echo "bench smoke: the picture alone does not count as the launcher's frame"
