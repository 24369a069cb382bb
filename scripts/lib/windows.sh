# The Windows builds' dependencies: libjpeg cross-built from Debian's source package, the 32-bit
# wine for the shipping build, and the wine prefixes the tests run in.
# shellcheck shell=bash

# Where Windows libraries are cached, one prefix per architecture (cmake/toolchains reads the same).
deps_dir() { echo "${TAVRINOR_DEPS_DIR:-$(repo_root)/build-deps}"; }

# libjpeg's build options. Changing them rebuilds the cached library.
# Measured on a 447 x 410 progressive picture (i686 share of the program / x86-64 decode under
# wine64): SIMD 322 KB / 4.3 ms, -O3 143 KB / 5.4 ms, -Os 109 KB / 6.1 ms. At 150 KB/s from a 1x
# optical drive every 15 KB costs 0.1 s, so: no SIMD, optimised for size. Sections split so the
# program's link drops what it never calls.
jpeg_options=(-DCMAKE_BUILD_TYPE=MinSizeRel -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
  -DWITH_SIMD=OFF -DWITH_JAVA=OFF -DWITH_12BIT=OFF -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF)
jpeg_c_flags="-ffunction-sections -fdata-sections -DNO_GETENV -D__USE_MINGW_ANSI_STDIO=0"
# i686 only: no unwind tables. Nothing is thrown through libjpeg (its errors leave by longjmp,
# which on 32-bit Windows needs no tables), and on i686 every table entry keeps its function
# alive in the link: the tables cost 9 KB, the functions they kept a few more. x86-64's longjmp
# unwinds through the tables, so they stay there.
jpeg_c_flags_i686="-fno-asynchronous-unwind-tables -fno-unwind-tables"

# Fetches Debian's libjpeg-turbo source package into $(deps_dir)/src through a private source
# list and private apt state: the system's sources are read, never changed.
fetch_jpeg_source() {
  local deps apt src f
  deps=$(deps_dir)
  apt=$deps/apt
  src=$deps/src
  if compgen -G "$src/libjpeg-turbo-*/CMakeLists.txt" >/dev/null; then return 0; fi
  rm -rf "$apt" "$src"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
  : >"$apt/sources.list"
  # The archive addresses and keys the system already trusts, asked for sources instead of binaries.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -qq)
  # As root apt hands downloads to its sandbox user, which cannot write into our folders.
  [ "$(id -u)" -ne 0 ] || opts+=(-o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update
  (cd "$src" && apt-get "${opts[@]}" source libjpeg-turbo)
}

# Decoder parts the program never uses, taken out of libjpeg's configuration header (the build
# has no switches for them): scaled output and the merged upsampler, which runs only without
# fancy upsampling, and the fast and floating-point inverse DCTs, which run only when asked for.
# Pictures are decoded at full size with fancy upsampling and the default (accurate integer)
# DCT. One-pass quantisation stays: libjpeg needs it for 8-bit output of a greyscale picture.
jpeg_trimmed=(IDCT_SCALING_SUPPORTED UPSAMPLE_MERGING_SUPPORTED DCT_IFAST_SUPPORTED DCT_FLOAT_SUPPORTED)
trim_jpeg_source() {
  local header=$1/jmorecfg.h name
  # Always from the header as it came, so a change of the list takes effect.
  [ -f "$header.orig" ] || cp "$header" "$header.orig"
  cp "$header.orig" "$header"
  for name in "${jpeg_trimmed[@]}"; do
    sed -i -E "s@^#define ${name}([[:space:]].*)?\$@/* ${name} not used by this program */@" "$header"
  done
}

# Cross-builds libjpeg as a static library into $(deps_dir)/<arch>, once per option set.
build_jpeg() {
  local arch=$1 deps prefix build srcdir stamp
  deps=$(deps_dir)
  prefix=$deps/$arch
  build=$deps/build-$arch
  local flags_var=jpeg_c_flags_$arch
  local options=("${jpeg_options[@]}" "-DCMAKE_C_FLAGS=$jpeg_c_flags${!flags_var:+ ${!flags_var}}")
  stamp="${options[*]} trimmed: ${jpeg_trimmed[*]}"
  if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$stamp" ]; then return 0; fi
  fetch_jpeg_source
  srcdir=$(compgen -G "$deps/src/libjpeg-turbo-*/CMakeLists.txt" | head -1)
  srcdir=$(dirname "$srcdir")
  trim_jpeg_source "$srcdir"
  echo "Building libjpeg for Windows $arch from $(basename "$srcdir")"
  rm -rf "$prefix" "$build"
  cmake -S "$srcdir" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$(repo_root)/cmake/toolchains/mingw-$arch.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" -Wno-dev >/dev/null
  cmake --build "$build" -j "$(nproc)" --target jpeg-static >/dev/null
  # Only the library and its headers: the tools and the documentation are not ours to ship.
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$build/libjpeg.a" "$prefix/lib/"
  cp "$build/jconfig.h" "$srcdir/jpeglib.h" "$srcdir/jmorecfg.h" "$srcdir/jerror.h" "$prefix/include/"
  rm -rf "$build"
  echo "$stamp" >"$prefix/.built"
}

# machine_runs_i386: whether this machine executes 32-bit x86 code; prints the machine limit
# when it does not (cmake/toolchains/i386-probe).
machine_runs_i386() { "$(repo_root)/cmake/toolchains/i386-probe"; }

# ensure_wine32: Debian's 32-bit wine for the shipping build (scripts/packages/i386/*.txt, for
# the i386 architecture, which is added to dpkg when missing), where the machine can run it.
# Elsewhere it installs nothing and returns 1 after printing the machine limit; the 32-bit
# tests then report that limit as their reason to skip.
ensure_wine32() {
  machine_runs_i386 || return 1
  local sudo="" pkg missing=()
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  while read -r pkg; do
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg:i386" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg:i386")
    fi
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$(repo_root)"/scripts/packages/i386/*.txt | sort -u)
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing the 32-bit wine: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# init_wine_prefix [ARCH] PREFIX: creates a wine prefix of that architecture (win64 when not
# given; win32 is a 32-bit prefix for Debian's wine32) once, before anything runs in it.
init_wine_prefix() {
  local arch=win64
  if [ $# -gt 1 ]; then arch=$1; shift; fi
  "$(repo_root)/cmake/toolchains/wine-run" "$arch" "$1" --init
}

# wine_session_start ARCH PREFIX STATE / wine_session_end ARCH PREFIX STATE: holds one wine
# session of the prefix open in the background, so programs started one after another share
# it (see cmake/toolchains/wine-run), and lets it go.
wine_session_start() { "$(repo_root)/cmake/toolchains/wine-run" "$1" "$2" --session-start "$3"; }
wine_session_end() { "$(repo_root)/cmake/toolchains/wine-run" "$1" "$2" --session-end "$3"; }
