#!/usr/bin/env bash
# The signed image made by scripts/medium runs under wine from its extracted tree, mapped as the
# CD-ROM drive D: (wine's dosdevices, and the drive type in the prefix's registry): the drive is
# a CD-ROM drive to Windows, each link and "Installation starten" start their stand-in installer
# as D:\..., and "Beenden" ends with 0.
# Usage: wine_cdrom_test.sh MEDIUM-SCRIPT PARTS-DIR STUB.exe DRIVE-TYPE.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x11.sh"
. "$here/../e2e/lib/wine.sh"
. "$here/lib/medium.sh"
medium_script=$1
parts=$2
stub=$3
drive_type=$4

e2e_require_tools
wine_use
e2e_start_display 24 1024x768
medium_start "$E2E_WORK"
trap 'medium_make_writable; e2e_cleanup' EXIT

# The stand-in installers record their command lines outside the read-only tree.
content=$E2E_WORK/content
for target in "${MEDIUM_TARGETS[@]}"; do
  mkdir -p "$(dirname "$content/$target")"
  cp "$stub" "$content/$target"
done
make_ca "$E2E_WORK/ca"
make_certificate "$E2E_WORK/ca" "$E2E_WORK/signer" codeSigning
tree=$E2E_WORK/disc
medium_image_tree "$medium_script" "$tree" --parts "$parts" --content "$content" \
  --pkcs12 "$E2E_WORK/signer.p12" --password-file "$E2E_WORK/signer.password"

wine_start_prefix
trap 'medium_make_writable; wine_cleanup' EXIT
# The drive and its type; wine's mount manager reads the types when its session starts.
wine_map_drive D "$tree"
"$WINE" reg add 'HKLM\Software\Wine\Drives' /v 'd:' /t REG_SZ /d cdrom /f >/dev/null 2>&1 ||
  medium_fail "cannot set the drive type"
"$WINESERVER" -k
"$WINESERVER" -w
wine_hold_session
e2e_expect_eq "type of drive D:" "cdrom" "$("$WINE" "$drive_type" 'D:\' 2>/dev/null | tr -d '\r')"

starts=$E2E_WORK/starts.log
export TAVRINOR_STUB_RECORD="Z:$starts"
e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'D:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_expect_eq "geometry" "288 179 447 410" "$(e2e_window_geometry "$wid")"
sleep 2 # the first paint decodes the picture

# Each link, 8 pixels into its caption, then the setup button's middle; the command line of the
# start must name the installer on D: (the launcher doubles the separator after the folder).
clicks=('78 396 D:\\system\dx80a.exe' '124 396 D:\\system\dx81.exe' '185 396 D:\\system\dx81nt.exe'
  '304 396 D:\\system\offttupd.exe' '358 396 D:\\system\ie\ie5setup.exe' '334 304 D:\\setup.exe')
n=0
for click in "${clicks[@]}"; do
  read -r x y wanted <<<"$click"
  n=$((n + 1))
  started=$(medium_click_start "$wid" "$x" "$y" "$starts" "$n")
  [[ $started == *"$wanted"* ]] || medium_fail "command line '$started' lacks '$wanted'"
  medium_log "ok: started $wanted"
done

e2e_click "$wid" 334 328
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$E2E_WORK/launcher.err" >&2
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
