# Test systems for the medium's Linux launcher: minimal Debian chroots (debootstrap
# --variant=minbase, from deb.debian.org) of the releases it serves besides the build machine's,
# holding only what every X desktop has: the C library, libX11 with the extensions SDL's X11
# driver loads (those x11-xserver-utils, which every Xorg install pulls in, depends on), and
# fontconfig's library with the system's configuration. No SDL, no libjpeg, no fonts.
# Each is made once into $(deps_dir)/chroots/<suite> and reused while its stamp matches.
# Making one needs root or password-less sudo (debootstrap and chroot do).
# Source scripts/lib/common.sh and scripts/lib/windows.sh (deps_dir) first.
# shellcheck shell=bash

readonly test_chroot_suites=(bullseye trixie)
# libXss (the screen saver extension) is left out: not every desktop has it, and SDL goes on
# without it. libfreetype6 comes in as fontconfig's own dependency; the launcher links its own.
readonly test_chroot_packages=(libx11-6 libxext6 libxcursor1 libxi6 libxrandr2 libxfixes3
  libfontconfig1)
# Font files by their endings, none of which a test chroot may hold.
readonly test_chroot_font_names=('*.ttf' '*.ttc' '*.otf' '*.pfa' '*.pfb' '*.pcf' '*.pcf.gz' '*.fon'
  '*.bdf' '*.bdf.gz' '*.woff' '*.woff2')

# chroot_root_reason: nothing and status 0 when this user may make and enter chroots (root, or
# sudo without a password); otherwise prints the machine limit (scripts/lib/skipped_tests.py)
# and returns 1.
chroot_root_reason() {
  [ "$(id -u)" -eq 0 ] && return 0
  command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null && return 0
  echo "machine limit: no root or password-less sudo to make and enter chroots"
  return 1
}

# as_root COMMAND...: the command as root, through sudo when not root already.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

# test_chroot_dir SUITE: where that suite's chroot is kept.
test_chroot_dir() { echo "$(deps_dir)/chroots/$1"; }

test_chroot_stamp() {
  echo "$1 minbase ${debian_mirror} ${test_chroot_packages[*]} fonts removed"
}

# test_chroot_fonts DIR: prints every font file under DIR.
test_chroot_fonts() {
  local pattern args=()
  for pattern in "${test_chroot_font_names[@]}"; do args+=(-o -iname "$pattern"); done
  as_root find "$1" -xdev -type f \( "${args[@]:1}" \) -print
}

# make_test_chroot SUITE: makes the suite's chroot unless the stamped one is there, and prints
# how long that took. Made beside its place and moved there when complete, so an interrupted
# run leaves nothing that passes for done. One maker at a time (a lock beside the chroots).
make_test_chroot() {
  local suite=$1 dir stamp new start packages
  dir=$(test_chroot_dir "$suite")
  stamp=$(test_chroot_stamp "$suite")
  if [ -f "$dir.stamp" ] && [ "$(cat "$dir.stamp")" = "$stamp" ] && [ -d "$dir" ]; then return 0; fi
  mkdir -p "$(dirname "$dir")"
  (
    flock 9
    if [ -f "$dir.stamp" ] && [ "$(cat "$dir.stamp")" = "$stamp" ] && [ -d "$dir" ]; then exit 0; fi
    start=$SECONDS
    new=$dir.new
    # The tests mount only inside namespaces of their own, so nothing is mounted under these;
    # should something be, removing would reach into the host's own files.
    if findmnt -rn -o TARGET | grep -qF -- "$(dirname "$dir")/"; then
      echo "make_test_chroot: something is mounted under $(dirname "$dir"); not removing it" >&2
      exit 1
    fi
    rm -f "$dir.stamp"
    as_root rm -rf "$dir" "$new"
    echo "Making the $suite test chroot (debootstrap --variant=minbase)"
    packages=$(IFS=,; echo "${test_chroot_packages[*]}")
    as_root debootstrap --variant=minbase --include="$packages" "$suite" "$new" \
      "$debian_mirror" >"$dir.log" 2>&1 ||
      { tail -n 20 "$dir.log" >&2; echo "make_test_chroot: debootstrap $suite failed" >&2; exit 1; }
    # fontconfig-config depends on one font package (DejaVu, in practice): a desktop has fonts
    # of its own choice, and the launcher must not lean on any. Purged without its dependants.
    mapfile -t packages < <(as_root chroot "$new" dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' \
      'fonts-*' 'ttf-*' 2>/dev/null | sed -n 's/^ii *//p' || true)
    if [ ${#packages[@]} -gt 0 ]; then
      as_root chroot "$new" dpkg --purge --force-depends "${packages[@]}" >>"$dir.log" 2>&1 ||
        { echo "make_test_chroot: cannot purge ${packages[*]}" >&2; exit 1; }
    fi
    local left
    left=$(test_chroot_fonts "$new")
    if [ -n "$left" ]; then
      echo "make_test_chroot: font files left in the $suite chroot:" >&2
      echo "$left" >&2
      exit 1
    fi
    # Downloaded packages are not needed again.
    as_root rm -rf "$new/var/cache/apt/archives/"*.deb "$new/var/lib/apt/lists/"*_Packages
    as_root mv "$new" "$dir"
    echo "$stamp" >"$dir.stamp"
    echo "Made the $suite test chroot in $((SECONDS - start)) s (purged: ${packages[*]:-none})"
  ) 9>"$(dirname "$dir")/.lock"
}

# make_test_chroots: every suite's chroot.
make_test_chroots() {
  local suite
  for suite in "${test_chroot_suites[@]}"; do make_test_chroot "$suite" || return 1; done
}
