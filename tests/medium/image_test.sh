#!/usr/bin/env bash
# The disc image scripts/medium writes, read back with xorriso: volume label TAVRINOR; the Rock
# Ridge tree (Linux) holds the medium's files and the content with their names, their bytes and
# their run bits, the Joliet tree (Windows) the same long and mixed-case names; an unsigned
# program stays unsigned and the output says so.
# Usage: image_test.sh MEDIUM-SCRIPT PARTS-DIR
set -euo pipefail
. "$(dirname "$0")/lib/medium.sh"
medium_script=$1
parts=$2

medium_start
content=$MEDIUM_WORK/content
mkdir -p "$content/system/ie" "$content/Handbuch"
# Stand-ins for the installers, runnable on Linux; a read-me and a long name in mixed case with
# a space and an umlaut, as Windows shows them.
for target in setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe system/offttupd.exe \
  system/ie/ie5setup.exe; do
  printf '#!/bin/sh\necho %s\n' "$target" >"$content/$target"
  chmod 755 "$content/$target"
done
echo "Bitte zuerst lesen." >"$content/LiesMich.txt"
chmod 644 "$content/LiesMich.txt"
long="Handbuch/Installation unter Windows 95, 98, Me, 2000 und XP – Übersicht für Einsteiger.html"
echo "<html></html>" >"$content/$long"
chmod 644 "$content/$long"

image=$MEDIUM_WORK/Tavrinor.iso
"$medium_script" --parts "$parts" --content "$content" --output "$image" >"$MEDIUM_WORK/out" ||
  medium_fail "scripts/medium failed"
grep -q "launcher.exe is not signed" "$MEDIUM_WORK/out" ||
  medium_fail "the output does not say the program is unsigned: $(cat "$MEDIUM_WORK/out")"

volume=$(xorriso -indev "$image" -pvd_info 2>/dev/null | sed -n 's/^Volume Id *: //p')
medium_expect_eq "volume label" "TAVRINOR" "$volume"

# Every file, with its permissions as Linux sees them; the medium's own files first.
expected=$(
  cat <<EOF2
Handbuch/Installation unter Windows 95, 98, Me, 2000 und XP – Übersicht für Einsteiger.html 444
LiesMich.txt 444
autorun.inf 444
autorun.sh 555
fonts/DejaVuSans-Bold.ttf 444
fonts/DejaVuSans.copyright 444
fonts/GPL-2.txt 444
fonts/LGPL-2.1.txt 444
fonts/LiberationSans-Regular.ttf 444
fonts/LiberationSans.copyright 444
fonts/sserife.copyright 444
fonts/sserife.fon 444
launcher 555
launcher.exe 555
setup.exe 555
system/dx80a.exe 555
system/dx81.exe 555
system/dx81nt.exe 555
system/ie/ie5setup.exe 555
system/offttupd.exe 555
tavrinor-atspi.so 555
EOF2
)
rock=$MEDIUM_WORK/rock
extract_image "$image" "$rock"
medium_expect_eq "Rock Ridge files and permissions" "$expected" \
  "$(cd "$rock" && find . -type f -printf '%P %m\n' | LC_ALL=C sort)"
for file in autorun.inf autorun.sh launcher launcher.exe tavrinor-atspi.so $(cd "$parts" && echo fonts/*); do
  cmp -s "$parts/$file" "$rock/$file" || medium_fail "$file differs from the medium folder's"
done
(cd "$content" && find . -type f -printf '%P\n') | while read -r file; do
  cmp -s "$content/$file" "$rock/$file" || medium_fail "$file differs from the content's"
done
medium_log "ok: every file holds its source's bytes"

joliet=$MEDIUM_WORK/joliet
extract_image "$image" "$joliet" joliet
medium_expect_eq "Joliet names" "$(echo "$expected" | sed 's/ [0-9]*$//')" \
  "$(cd "$joliet" && find . -type f -printf '%P\n' | LC_ALL=C sort)"

if osslsigncode verify -in "$rock/launcher.exe" >/dev/null 2>&1; then
  medium_fail "the unsigned program carries a signature"
fi
echo PASS
