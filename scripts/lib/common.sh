# Shared by the scripts in scripts/: installs what the build needs and picks the preset.
# shellcheck shell=bash

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

# Where the chroots of other Debian releases come from (the build's and the tests'): one mirror,
# so that moving a release to another archive is one change.
debian_mirror=http://deb.debian.org/debian

# Installs every Debian package named in scripts/packages/*.txt that is missing.
# One package per line; '#' starts a comment.
ensure_packages() {
  ensure_package_lists "$(repo_root)"/scripts/packages/*.txt
}

# ensure_package_lists LIST...: installs the packages named in these lists that are missing.
ensure_package_lists() {
  local missing=() wanted=() pkg
  while read -r pkg; do
    [ -n "$pkg" ] && wanted+=("$pkg")
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$@" | sort -u)
  [ ${#wanted[@]} -gt 0 ] || return 0
  # One query for the whole list first: when it answers for each name once, all installed,
  # nothing is missing (a dpkg-query per name costs about 0.1 s, seconds for the whole list).
  local statuses
  if statuses=$(dpkg-query -W -f='${Status}\n' "${wanted[@]}" 2>/dev/null) &&
    [ "$(grep -c '^install ok installed$' <<<"$statuses")" -eq ${#wanted[@]} ] &&
    [ "$(wc -l <<<"$statuses")" -eq ${#wanted[@]} ]; then
    return 0
  fi
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# CI treats warnings as errors; everyone else gets the plain release build.
default_preset() {
  if [ -n "${CI:-}" ]; then echo ci; else echo default; fi
}

# build_preset PRESET [ARTWORK-DIR]: configures and builds the preset, with the publisher's
# artwork folder built in when given (checked first: check_artwork), else the generated one.
build_preset() {
  local preset=$1 artwork=${2:-}
  local root
  root=$(repo_root)
  cmake --preset "$preset" -S "$root" -DTAVRINOR_ARTWORK="$artwork" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

# run_tests PRESET [NAME]: runs the preset's tests. Only the tests that drive outside processes
# (CTest label "external": a display server, wine, real windows, programs they start) get two
# more tries after a failure, as a lost race with such a process is no fault of ours; every
# other test runs once, so a fault that shows one run in three still fails. Then every skipped
# test is listed with its reason, and the run fails unless each reason is a machine limit
# (scripts/lib/skipped_tests.py). Both halves run even when the first fails.
run_tests() {
  local preset=$1 name=${2:-$1} root reports status=0
  root=$(repo_root)
  reports=$(mktemp -d)
  ctest --preset "$preset" -j "$(nproc)" -LE '^external$' --output-junit "$reports/once.xml" ||
    status=1
  ctest --preset "$preset" -j "$(nproc)" -L '^external$' --repeat until-pass:3 \
    --output-junit "$reports/external.xml" || status=1
  python3 "$root/scripts/lib/skipped_tests.py" "$name" "$reports/once.xml" "$reports/external.xml" ||
    status=1
  rm -rf "$reports"
  return "$status"
}

# check_artwork DIR: checks the publisher's artwork folder (background.jpg, buttons.png,
# icon.ico) and ends the script with exit code 1 and the checker's reasons when the window cannot
# use a file. The checker is compiled straight into build-artcheck/, apart from every build
# folder, so that a refusal neither configures nor builds any of them.
check_artwork() {
  local dir=$1 root out tool
  root=$(repo_root)
  out=$root/build-artcheck
  tool=$out/artimport
  if [ ! -x "$tool" ] || [ -n "$(find "$root/tools/artimport" -newer "$tool" -print -quit)" ]; then
    mkdir -p "$out"
    ${CMAKE_CXX_COMPILER_LAUNCHER:-} c++ -std=c++17 -O1 -o "$tool.new" \
      "$root/tools/artimport/ArtworkImport.cpp" "$root/tools/artimport/main.cpp" -ljpeg -lpng
    mv -f "$tool.new" "$tool"
  fi
  "$tool" check "$dir" || exit 1
}
