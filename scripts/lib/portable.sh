# The medium's portable Linux launcher: built in a Debian 11 (bullseye, glibc 2.31) chroot with
# libjpeg-turbo, FreeType and SDL2 from Debian 12's source packages and the C++ run-time linked
# in, so that it starts on any x86-64 Linux with glibc 2.31 or newer and the display's own
# libraries (libX11, and libfontconfig, which every desktop has).
#
# build_portable_launcher RESOURCES-CPP OUTPUT-DIR (scripts/portable-launcher) leaves
#   OUTPUT-DIR/medium/launcher            the program
#   OUTPUT-DIR/medium/tavrinor-atspi.so   its AT-SPI module
# (the Windows presets give build-portable/; OUTPUT-DIR is the CMake build folder of the two).
# RESOURCES-CPP is the launcher's compiled resource table, made by a native build
# (target launcher_resources), which carries that build's artwork.
#
# Cached under $(deps_dir)/portable/, each part with a stamp of what made it, so a second run
# reuses it: bullseye/ (the chroot, made by debootstrap from deb.debian.org; the libraries
# built into its /opt/tavrinor), src/ (the source packages, fetched with apt-get source through
# a private source list), apt/ (that list's apt state). Needs root, or sudo.
# shellcheck shell=bash

portable_suite=bullseye
# The build tools, and the headers SDL needs to load the display's libraries at run time, the
# system's fontconfig to link against, and ATK, its bridge and GLib for the AT-SPI module.
portable_packages=(g++ make cmake ninja-build pkg-config nasm
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev libxss-dev
  libxxf86vm-dev libxkbcommon-dev libwayland-dev libegl-dev libdbus-1-dev
  libfontconfig-dev libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev)
# Debian 12's sources, the versions the everyday build links, so the pixels are the same.
portable_source_suite=bookworm
portable_sources=(libjpeg-turbo freetype libsdl2)
portable_prefix=/opt/tavrinor

# Sections split in every library, so that the program's link drops what it never calls.
portable_c_flags="-ffunction-sections -fdata-sections"

# The libraries' options. Changing them rebuilds the libraries.
portable_jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_12BIT=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
# No compressed fonts, PNG glyphs or shaping: the medium's faces are plain TrueType and FNT.
portable_freetype_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
  -DFT_DISABLE_BROTLI=ON -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
# Video only (the launcher neither plays sound nor reads joysticks); X11 and Wayland and their
# helpers are loaded at run time, so the program starts on a desktop with either alone.
portable_sdl_options=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON
  -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF
  -DSDL_HIDAPI=OFF -DSDL_KMSDRM=OFF -DSDL_RPATH=OFF
  -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON
  -DSDL_WAYLAND_LIBDECOR=OFF)

portable_cache() { echo "$(deps_dir)/portable"; }

# portable_chroot USER -- COMMAND...: runs COMMAND in the chroot (scripts/lib/portable-chroot;
# USER is "0:0" or the caller's ids). --bind SOURCE TARGET ro|rw options go before the --.
portable_chroot() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo "$(repo_root)/scripts/lib/portable-chroot" "$(portable_cache)/$portable_suite" "$@"
}

# make_portable_chroot: the bullseye chroot, made once by debootstrap (--variant=minbase with
# only the packages above).
make_portable_chroot() {
  local root want sudo=""
  root=$(portable_cache)/$portable_suite
  want="$portable_suite $debian_mirror ${portable_packages[*]}"
  if [ -f "$root/.tavrinor-chroot" ] && [ "$(cat "$root/.tavrinor-chroot")" = "$want" ]; then
    return 0
  fi
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  command -v debootstrap >/dev/null || { echo "debootstrap is not installed" >&2; return 1; }
  echo "Making the $portable_suite chroot for the portable launcher in $root"
  local start=$SECONDS
  # Mounts into it live only in the private namespaces of portable-chroot, so nothing is mounted
  # under it here.
  $sudo rm -rf "$root" "$root.partial"
  local include
  include=$(IFS=,; echo "${portable_packages[*]}")
  if ! $sudo debootstrap --variant=minbase --include="$include" "$portable_suite" "$root.partial" \
    "$debian_mirror" >"$(portable_cache)/debootstrap.log" 2>&1; then
    tail -n 20 "$(portable_cache)/debootstrap.log" >&2
    echo "debootstrap failed (log: $(portable_cache)/debootstrap.log)" >&2
    return 1
  fi
  # The downloaded packages are installed; only their files are needed.
  $sudo find "$root.partial/var/cache/apt/archives" -name '*.deb' -delete
  $sudo mv "$root.partial" "$root"
  echo "$want" | $sudo tee "$root/.tavrinor-chroot" >/dev/null
  echo "The chroot took $((SECONDS - start)) s"
}

# fetch_portable_sources: Debian 12's source packages of the libraries, through a private
# source list and private apt state; the system's apt configuration is only read.
fetch_portable_sources() {
  local cache apt src pkg missing=()
  cache=$(portable_cache)
  apt=$cache/apt
  src=$cache/src
  for pkg in "${portable_sources[@]}"; do
    compgen -G "$src/$pkg-*/CMakeLists.txt" >/dev/null || missing+=("$pkg")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $debian_mirror $portable_source_suite main" \
    >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -qq)
  # As root apt hands downloads to its sandbox user, which cannot write into our folders.
  [ "$(id -u)" -ne 0 ] || opts+=(-o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update
  for pkg in "${missing[@]}"; do
    rm -rf "${src:?}/$pkg"[-_]*
  done
  (cd "$src" && apt-get "${opts[@]}" source "${missing[@]}" >/dev/null)
}

# portable_source PACKAGE: the unpacked source folder of PACKAGE as the chroot sees it.
portable_source() {
  local dir
  dir=$(compgen -G "$(portable_cache)/src/$1-*/CMakeLists.txt" | head -n 1)
  echo "/deps-src/$(basename "$(dirname "$dir")")"
}

# build_portable_deps: libjpeg-turbo, FreeType and SDL2 as static libraries in the chroot's
# /opt/tavrinor, once per option set and source.
build_portable_deps() {
  local root stamp jpeg freetype sdl
  root=$(portable_cache)/$portable_suite
  jpeg=$(portable_source libjpeg-turbo)
  freetype=$(portable_source freetype)
  sdl=$(portable_source libsdl2)
  stamp="$portable_c_flags; $jpeg ${portable_jpeg_options[*]}; $freetype ${portable_freetype_options[*]}; $sdl ${portable_sdl_options[*]}"
  if [ -f "$root$portable_prefix/.built" ] && [ "$(cat "$root$portable_prefix/.built")" = "$stamp" ]; then
    return 0
  fi
  echo "Building libjpeg-turbo, FreeType and SDL2 for the portable launcher"
  local start=$SECONDS jobs
  jobs=$(nproc)
  local bind=(--bind "$(portable_cache)/src" /deps-src ro)
  portable_chroot 0:0 -- rm -rf "$portable_prefix" /var/tmp/deps
  local name source options
  for name in jpeg freetype sdl; do
    case $name in
      jpeg) source=$jpeg options=("${portable_jpeg_options[@]}") ;;
      freetype) source=$freetype options=("${portable_freetype_options[@]}") ;;
      sdl) source=$sdl options=("${portable_sdl_options[@]}") ;;
    esac
    portable_chroot 0:0 "${bind[@]}" -- cmake -S "$source" -B "/var/tmp/deps/$name" -G Ninja \
      -DCMAKE_INSTALL_PREFIX="$portable_prefix" -DCMAKE_INSTALL_LIBDIR:PATH=lib -DCMAKE_PREFIX_PATH="$portable_prefix" \
      -DCMAKE_C_FLAGS="$portable_c_flags" "${options[@]}" -Wno-dev >/dev/null
    portable_chroot 0:0 "${bind[@]}" -- cmake --build "/var/tmp/deps/$name" -j "$jobs" >/dev/null
    portable_chroot 0:0 "${bind[@]}" -- cmake --install "/var/tmp/deps/$name" >/dev/null
  done
  portable_chroot 0:0 -- rm -rf /var/tmp/deps
  echo "$stamp" | portable_chroot 0:0 -- tee "$portable_prefix/.built" >/dev/null
  echo "The libraries took $((SECONDS - start)) s"
}

# build_portable_launcher RESOURCES-CPP OUTPUT-DIR: see the top of this file.
build_portable_launcher() {
  local resources=$1 out=$2 lock
  [ -f "$resources" ] || { echo "no resource table $resources" >&2; return 1; }
  mkdir -p "$(portable_cache)" "$out"
  out=$(realpath -- "$out")
  # One maker of the chroot and the libraries at a time; builds sharing the cache wait here.
  exec {lock}>"$(portable_cache)/.lock"
  flock "$lock"
  make_portable_chroot
  fetch_portable_sources
  build_portable_deps
  flock -u "$lock"
  # Copied only when it changed, so an unchanged table is not compiled again.
  cmp -s "$resources" "$out/launcherResources.cpp" || cp "$resources" "$out/launcherResources.cpp"
  local werror=OFF
  [ -z "${CI:-}" ] || werror=ON
  # Libraries built anew may lie elsewhere than the cache remembers: configure from scratch.
  local deps_stamp
  deps_stamp=$(cat "$(portable_cache)/$portable_suite$portable_prefix/.built")
  if [ ! -f "$out/.libraries" ] || [ "$(cat "$out/.libraries")" != "$deps_stamp" ]; then
    rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
    echo "$deps_stamp" >"$out/.libraries"
  fi
  local bind=(--bind "$(repo_root)" /src ro --bind "$out" /build rw)
  portable_chroot "$(id -u):$(id -g)" "${bind[@]}" -- cmake -S /src -B /build -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$portable_prefix" \
    -DTAVRINOR_PORTABLE_RESOURCES=/build/launcherResources.cpp -DTAVRINOR_WERROR="$werror" >/dev/null
  portable_chroot "$(id -u):$(id -g)" "${bind[@]}" -- cmake --build /build -j "$(nproc)" \
    --target launcher tavrinor_atspi
}
