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

starts=$E2E_WORK/starts.log
content=$E2E_WORK/content
medium_linux_standins "$content" "$starts"
tree=$E2E_WORK/disc
medium_image_tree "$medium_script" "$tree" --parts "$parts" --content "$content"

e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$tree/autorun.sh"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"

medium_linux_click_installers "$wid" "$tree" "$starts" "the image's tree"

e2e_click "$wid" 334 328
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
e2e_expect_eq "starts in all" "$MEDIUM_STARTS" "$(wc -l <"$starts")"
echo PASS
