#!/usr/bin/env bash
# What the README tells a Linux user to install for the medium's launcher covers it: every
# shared library the launcher names comes from a package on the README's first apt-get line (or
# from the C library and GCC's run-time, which every system has); every one its optional AT-SPI
# module names comes from that line or the optional one after it. The launcher itself names
# none of the module's libraries: it starts without them.
# Usage: linux_needs_test.sh README PARTS-DIR
set -euo pipefail
. "$(dirname "$0")/lib/medium.sh"
readme=$1
parts=$2

mapfile -t lines < <(sed -n '/^## Making the medium/,/^## [^M]/p' "$readme" | grep '^sudo apt-get install ' || true)
[ ${#lines[@]} -ge 2 ] ||
  medium_fail "the README's \"Making the medium\" lacks the launcher's and the module's 'sudo apt-get install' lines"
read -r -a listed <<<"${lines[0]#sudo apt-get install }"
read -r -a optional <<<"${lines[1]#sudo apt-get install }"
base=" ${listed[*]} libc6 libgcc-s1 "
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# check FILE ALLOWED: every library FILE names comes from a package in ALLOWED.
check() {
  local file=$1 allowed=$2 library package libraries paths=() owners
  mapfile -t libraries < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  [ ${#libraries[@]} -gt 0 ] || medium_fail "$file names no shared library"
  # Each library's path as its package names it, under /usr/lib or /lib; one dpkg query for
  # all ("package:arch: path" for each path found).
  for library in "${libraries[@]}"; do paths+=("/usr/lib/$multiarch/$library" "/lib/$multiarch/$library"); done
  owners=$(dpkg -S "${paths[@]}" 2>/dev/null || true)
  for library in "${libraries[@]}"; do
    package=$(echo "$owners" | grep -m1 -F -- "/$multiarch/$library" | sed 's/[:,].*//' || true)
    [ -n "$package" ] || medium_fail "no installed package holds $library"
    [[ $allowed == *" $package "* ]] ||
      medium_fail "$library comes from $package, which the README's apt-get lines for $(basename "$file") lack"
    medium_log "ok: $(basename "$file"): $library from $package"
  done
}

check "$parts/launcher" "$base"
for library in libglib-2.0 libgobject-2.0 libatk-1.0 libatk-bridge-2.0; do
  if readelf -d "$parts/launcher" | grep -q "\[$library\.so"; then
    medium_fail "the launcher links $library itself"
  fi
done
check "$parts/tavrinor-atspi.so" "$base${optional[*]} "
echo PASS
