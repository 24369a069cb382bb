#!/usr/bin/env bash
# What the README tells a Linux user to install for the medium's launcher covers it: every
# shared library the launcher names comes from a package on the README's apt-get line (or from
# the C library and GCC's run-time, which every system has).
# Usage: linux_needs_test.sh README PARTS-DIR
set -euo pipefail
. "$(dirname "$0")/lib/medium.sh"
readme=$1
parts=$2

line=$(sed -n '/^## Making the medium/,/^## [^M]/p' "$readme" | grep -m1 '^sudo apt-get install ' || true)
[ -n "$line" ] || medium_fail "no 'sudo apt-get install' line in the README's \"Making the medium\""
read -r -a listed <<<"${line#sudo apt-get install }"
allowed=" ${listed[*]} libc6 libgcc-s1 "

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
mapfile -t libraries < <(readelf -d "$parts/launcher" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ ${#libraries[@]} -gt 0 ] || medium_fail "$parts/launcher names no shared library"
# Each library's path as its package names it, under /usr/lib or /lib; one dpkg query for all
# ("package:arch: path" for each path found).
paths=()
for library in "${libraries[@]}"; do paths+=("/usr/lib/$multiarch/$library" "/lib/$multiarch/$library"); done
owners=$(dpkg -S "${paths[@]}" 2>/dev/null || true)
for library in "${libraries[@]}"; do
  package=$(echo "$owners" | grep -m1 -F -- "/$multiarch/$library" | sed 's/[:,].*//' || true)
  [ -n "$package" ] || medium_fail "no installed package holds $library"
  [[ $allowed == *" $package "* ]] ||
    medium_fail "$library comes from $package, which the README's apt-get line lacks"
  medium_log "ok: $library from $package"
done
echo PASS
