#!/usr/bin/env bash
# Runs a program on this system as if no font package were installed: in a mount namespace of
# its own (run it under unshare --mount as root) every folder fontconfig's configuration scans
# for fonts, and fontconfig's caches, are empty, while the configuration itself stays the
# system's. Refuses to run the program (exit 3) unless fc-list then finds no font at all.
# Usage: unshare --mount --propagation private without_fonts.sh HOME-DIR DISPLAY PROGRAM [ARGS...]
set -euo pipefail
home=$1
display=$2
shift 2

dirs=(/usr/share/fonts /usr/local/share/fonts /usr/share/wine/fonts /usr/share/X11/fonts
  /var/cache/fontconfig)
for dir in "${dirs[@]}"; do
  if [ -d "$dir" ]; then mount -t tmpfs tmpfs "$dir"; fi
done
run=(env -i DISPLAY="$display" HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)
fonts=$("${run[@]}" fc-list)
if [ -n "$fonts" ]; then
  echo "without_fonts.sh: fonts still visible:" >&2
  echo "$fonts" >&2
  exit 3
fi
exec "${run[@]}" "$@"
