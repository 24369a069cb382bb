#!/usr/bin/env bash
# The image made by scripts/medium runs on a Linux desktop from its extracted tree (read-only, as
# on the disc): autorun.sh starts the launcher by its run bit, each link and "Installation
# starten" start their stand-in installer from the image's tree, and "Beenden" ends with 0.
# Usage: linux_run_test.sh MEDIUM-SCRIPT PARTS-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x11.sh"
. "$here/lib/medium.sh"
medium_script=$1
parts=$2

e2e_require_tools
e2e_start_display 24 1024x768
medium_start "$E2E_WORK"
trap 'medium_make_writable; e2e_cleanup' EXIT

# Stand-in installers that note the path they were started under.
starts=$E2E_WORK/starts.log
: >"$starts"
content=$E2E_WORK/content
targets=(setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe system/offttupd.exe
  system/ie/ie5setup.exe)
for target in "${targets[@]}"; do
  mkdir -p "$(dirname "$content/$target")"
  printf '#!/bin/sh\nprintf "%%s\\n" "$0" >>"%s"\n' "$starts" >"$content/$target"
  chmod 755 "$content/$target"
done
"$medium_script" --parts "$parts" --content "$content" --output "$E2E_WORK/Tavrinor.iso" \
  >"$E2E_WORK/medium.out" || medium_fail "scripts/medium failed"
tree=$E2E_WORK/disc
extract_image "$E2E_WORK/Tavrinor.iso" "$tree"

e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$tree/autorun.sh"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"

# Each link, 4 pixels into its caption, then the setup button's middle: the installer each
# starts, one start a click.
clicks=("74 395 system/dx80a.exe" "120 395 system/dx81.exe" "181 395 system/dx81nt.exe"
  "300 395 system/offttupd.exe" "354 395 system/ie/ie5setup.exe" "334 304 setup.exe")
n=0
for click in "${clicks[@]}"; do
  read -r x y target <<<"$click"
  n=$((n + 1))
  started=$(medium_click_start "$wid" "$x" "$y" "$starts" "$n")
  e2e_expect_eq "started" "$tree/$target" "$(echo "$started" | tr -s /)"
done

e2e_click "$wid" 334 328
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "starts in all" "${#clicks[@]}" "$(wc -l <"$starts")"
echo PASS
