#!/usr/bin/env bash
# Real clicks on the real launcher, each spaced beyond the double-click time so that every one
# is a single click: on "Installation starten" with a stand-in installer in place and on the
# "für Win2000" link whose installer is missing, alternately. The window stays, every click on
# the stand-in starts it once, the launcher keeps no more descriptors or memory than after the
# first clicks, and it leaves no child behind, zombie or otherwise. Last, a click that arrives
# together with the window's activation still clicks.
# Usage: click_load_e2e.sh MEDIUM-DIR STUB-INSTALLER SANITIZED(0|1)
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
medium_src=$1
stub=$2
sanitized=$3

readonly INSTALL_X=334 INSTALL_Y=304 BEENDEN_X=334 BEENDEN_Y=328 DX3_X=181 DX3_Y=395
# Pairs of clicks (one on each control) before the first measurement, and after it.
readonly WARM_UP=2 PAIRS=18
# Seconds between clicks: beyond the 500 ms double-click time.
readonly SPACING=0.7
# Resident memory may move by allocator and X client noise; a leaked button image per click
# (150 x 20 pixels, 9 KB) would add more than this over the clicks.
readonly RSS_MARGIN_KIB=256

e2e_require_tools xwininfo
e2e_start_display 24 1024x768
cd "$E2E_WORK"
medium="$(pwd -P)/Medium"
mkdir "$medium"
cp -a "$medium_src/." "$medium/"
cp "$stub" "$medium/setup.exe"
record=$E2E_WORK/record
: >"$record"

records() { tr -cd '\000' <"$record" | wc -c; }
descriptors() { ls -A "/proc/$1/fd" | wc -l; }
resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# children PID: "PID STATE" of each process whose parent is PID.
children() {
  local stat rest fields
  for stat in /proc/[0-9]*/stat; do
    rest=$(cat "$stat" 2>/dev/null) || continue
    rest=${rest##*) }
    read -r -a fields <<<"$rest"
    if [ "${fields[1]}" = "$1" ]; then
      echo "$(basename "$(dirname "$stat")") ${fields[0]}"
    fi
  done
}

e2e_start "$E2E_WORK/out" "$E2E_WORK/err" env "TAVRINOR_STUB_RECORD=$record" "$medium/launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$pid")

clicks=0
starts=0
# click_pair: one click on each control, spaced.
click_pair() {
  e2e_click "$wid" $INSTALL_X $INSTALL_Y
  starts=$((starts + 1))
  sleep "$SPACING"
  e2e_click "$wid" $DX3_X $DX3_Y
  sleep "$SPACING"
  clicks=$((clicks + 2))
}

for ((n = 0; n < WARM_UP; n++)); do click_pair; done
fds_before=$(descriptors "$pid")
rss_before=$(resident_kib "$pid")
for ((n = 0; n < PAIRS; n++)); do
  click_pair
  kill -0 "$pid" 2>/dev/null || e2e_fail "the launcher ended after $clicks clicks"
done
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  [ "$(records)" -lt "$starts" ] || break
  sleep 0.1
done
sleep 0.5
fds_after=$(descriptors "$pid")
rss_after=$(resident_kib "$pid")

e2e_expect_eq "starts of the stand-in after $clicks clicks" "$starts" "$(records)"
expected="$medium//setup.exe"
while IFS= read -r -d '' started; do
  [ "$started" = "$expected" ] || e2e_fail "started as '$started', expected '$expected'"
done <"$record"
e2e_expect_eq "the launcher's window" "$wid" "$(e2e_wait_window "$pid")"
e2e_expect_eq "open descriptors, $fds_before before" "$fds_before" "$fds_after"
e2e_log "resident memory: $rss_before KiB before, $rss_after KiB after"
if [ "$sanitized" != 1 ]; then
  [ $((rss_after - rss_before)) -le $RSS_MARGIN_KIB ] ||
    e2e_fail "resident memory grew from $rss_before to $rss_after KiB"
fi
# Every stand-in has ended and none is left as a zombie.
left=""
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  left=$(children "$pid")
  [ -n "$left" ] || break
  sleep 0.1
done
e2e_expect_eq "children of the launcher (pid state)" "" "$left"

# A click that comes with the window's activation clicks too. The launcher is held while the
# focus leaves and comes back and the click is made, so that it takes all of them at once.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
kill -STOP "$pid"
xdotool windowfocus "$root"
xdotool windowfocus "$wid"
e2e_click "$wid" $INSTALL_X $INSTALL_Y
kill -CONT "$pid"
starts=$((starts + 1))
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  [ "$(records)" -lt "$starts" ] || break
  sleep 0.1
done
e2e_expect_eq "starts after a click that activated the window" "$starts" "$(records)"
sleep "$SPACING"

e2e_click "$wid" $BEENDEN_X $BEENDEN_Y
e2e_wait_exit "$pid"
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
[ ! -s "$E2E_WORK/err" ] || e2e_fail "stderr: $(cat "$E2E_WORK/err")"
echo PASS
