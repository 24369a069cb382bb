#!/usr/bin/env bash
# The medium's Linux launcher starts on any x86-64 Linux with glibc 2.31 or newer and nothing
# installed for it: it names only the C library's parts, libX11 (the X display's own library,
# there on every X desktop and, for XWayland and the toolkits, on every Wayland one) and
# fontconfig's library (which every desktop has) and asks the C library for no symbol version above GLIBC_2.31 (Debian 11, Ubuntu
# 20.04); the C++ run-time is linked in, so nothing asks for GLIBCXX_ or CXXABI_ versions. Its
# optional screen-reader module may also name ATK, its AT-SPI bridge and GLib, which are there
# wherever a screen reader is; where they are not, the launcher goes on without the module.
# Lists what each file needs and fails on anything beyond that.
# Usage: linux_libraries_test.sh PARTS-DIR
set -euo pipefail
. "$(dirname "$0")/lib/medium.sh"
parts=$1

readonly glibc_max=2.31
readonly system=(libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 ld-linux-x86-64.so.2
  libX11.so.6 libfontconfig.so.1)
readonly screen_reader=(libatk-1.0.so.0 libatk-bridge-2.0.so.0 libglib-2.0.so.0
  libgobject-2.0.so.0 libgio-2.0.so.0)

failures=()
fail_later() {
  failures+=("$1")
  echo "FAIL: $1" >&2
}

# version_le A B: whether dotted version A is at most B.
version_le() { [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | head -n1)" = "$1" ]; }

# check FILE ALLOWED...: FILE's needed libraries lie in ALLOWED, and each version it needs of
# them is a GLIBC_ one up to the limit.
check() {
  local file=$1 name library version file_of
  shift
  local allowed=" $* "
  name=$(basename "$file")
  [ -f "$file" ] || medium_fail "$file is missing"
  readelf -h "$file" | grep -q 'Machine: *Advanced Micro Devices X86-64' ||
    medium_fail "$name is not an x86-64 program"
  local libraries
  mapfile -t libraries < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  [ ${#libraries[@]} -gt 0 ] || medium_fail "$name names no shared library"
  medium_log "$name needs: ${libraries[*]}"
  for library in "${libraries[@]}"; do
    [[ $allowed == *" $library "* ]] ||
      fail_later "$name needs $library, which a desktop need not have"
  done
  # The version needs: "File: libc.so.6" heads the names asked of that library.
  local versions=()
  while read -r file_of version; do
    versions+=("$version")
    case $version in
      GLIBC_[0-9]*)
        version_le "${version#GLIBC_}" "$glibc_max" ||
          fail_later "$name asks $file_of for $version, newer than glibc $glibc_max"
        ;;
      *) fail_later "$name asks $file_of for $version" ;;
    esac
  done < <(readelf -V -W "$file" | awk '
    /^Version needs section/ { needs = 1; next }
    /^Version (symbols|definition) section/ { needs = 0 }
    needs && / File: / { for (i = 1; i <= NF; i++) if ($i == "File:") library = $(i + 1) }
    needs && / Name: / { for (i = 1; i <= NF; i++) if ($i == "Name:") print library, $(i + 1) }')
  [ ${#versions[@]} -gt 0 ] || fail_later "$name asks for no symbol version: not a glibc program?"
  medium_log "$name asks for: $(printf '%s\n' "${versions[@]}" | sort -uV | tr '\n' ' ')"
}

check "$parts/launcher" "${system[@]}"
# The program's interpreter is where every x86-64 glibc system has it.
interpreter=$(readelf -l "$parts/launcher" | sed -n 's/.*Requesting program interpreter: \(.*\)\]$/\1/p')
[ "$interpreter" = /lib64/ld-linux-x86-64.so.2 ] ||
  fail_later "the launcher's interpreter is '$interpreter'"
check "$parts/tavrinor-atspi.so" "${system[@]}" "${screen_reader[@]}"

[ ${#failures[@]} -eq 0 ] || medium_fail "${#failures[@]} needs beyond what every desktop has"
echo PASS
