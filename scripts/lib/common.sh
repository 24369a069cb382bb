# Shared by the scripts in scripts/: installs what the build needs and picks the preset.
# shellcheck shell=bash

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

# Installs every Debian package named in scripts/packages/*.txt that is missing.
# One package per line; '#' starts a comment.
ensure_packages() {
  local root missing=() pkg
  root=$(repo_root)
  while read -r pkg; do
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$root"/scripts/packages/*.txt | sort -u)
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

build_preset() {
  local preset=$1
  local root
  root=$(repo_root)
  cmake --preset "$preset" -S "$root" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
