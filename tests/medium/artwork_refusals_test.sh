#!/usr/bin/env bash
# A publisher's artwork that the window cannot use is refused by scripts/medium, scripts/run and
# scripts/screenshot before anything is built: each case ends with exit code 1 and a message
# naming the file and what is wrong, writes no image, leaves an earlier image as it was, and
# configures no build folder. The files are made here by cjpeg and ImageMagick.
# Usage: artwork_refusals_test.sh SOURCE-DIR
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- The files ---
src=$work/src
mkdir "$src"
convert -size 447x410 gradient:orange-navy "$src/picture.ppm"
cjpeg -grayscale "$src/picture.ppm" >"$src/grey.jpg"
convert "$src/picture.ppm" -colorspace CMYK "$src/cmyk.jpg"
convert "$src/picture.ppm" -resize '446x410!' "$src/narrow.jpg"
cjpeg -progressive "$src/picture.ppm" >"$src/good.jpg"
head -c $(($(stat -c %s "$src/good.jpg") / 2)) "$src/good.jpg" >"$src/truncated.jpg"
convert -size 60x80 xc:'rgb(30,140,90)' -alpha set -channel A -fx 'i==23&&j==61?0.5:1' +channel \
  "png32:$src/half.png"
convert -size 60x80 xc:'rgb(30,140,90)' -alpha set -channel A -fx 'j>=40&&j<60?0:1' +channel \
  "png32:$src/band.png"
convert -size 64x80 xc:'rgb(30,140,90)' "png32:$src/wide.png"
convert -size 32x32 xc:gold "$src/only32.ico"
convert -size 256x256 xc:gold -define icon:auto-resize=256,32,16 "$src/compressed.ico"

# case NAME FILE SOURCE EXPECTED: a folder holding SOURCE as FILE, and the refusal expected.
cases=(
  "greyscale|background.jpg|grey.jpg|background.jpg is a greyscale picture"
  "CMYK|background.jpg|cmyk.jpg|background.jpg is a CMYK picture"
  "other size|background.jpg|narrow.jpg|background.jpg is 446 x 410 pixels; the window needs 447 x 410"
  "truncated|background.jpg|truncated.jpg|background.jpg is truncated or damaged"
  "half-transparent|buttons.png|half.png|buttons.png has pixel (23, 61) half-transparent"
  "empty band|buttons.png|band.png|buttons.png has no opaque pixel in band 2"
  "strip size|buttons.png|wide.png|buttons.png is 64 x 80 pixels; the buttons need 60 x 80"
  "no 16 x 16|icon.ico|only32.ico|icon.ico holds no 16 x 16 image"
  "PNG-compressed|icon.ico|compressed.ico|icon.ico holds image 1 (256 x 256) PNG-compressed"
)

earlier=$work/out/Tavrinor.iso
mkdir "$work/out"
printf 'an earlier image\n' >"$earlier"
touch -d '2001-01-01' "$earlier"
# A refused run must not reach any build folder: none is configured (its cache and build file
# keep their times) and none appears.
snapshot() {
  local file
  for file in build{,-win,-win64,-host}/{CMakeCache.txt,build.ninja}; do
    stat -c "%n %.9Y" "$root/$file" 2>/dev/null || echo "$file absent"
  done
}
before=$(snapshot)

# refused WHAT EXPECTED COMMAND...: the command must end with 1 and print EXPECTED.
refused() {
  local what=$1 expected=$2 status=0
  shift 2
  "$@" >"$work/out.txt" 2>&1 || status=$?
  [ "$status" = 1 ] || { cat "$work/out.txt" >&2; fail "$what: exit code $status, not 1"; }
  grep -qF -- "$expected" "$work/out.txt" || {
    cat "$work/out.txt" >&2
    fail "$what: the output lacks: $expected"
  }
  [ "$(cat "$earlier")" = "an earlier image" ] && [ "$(stat -c %Y "$earlier")" = "$(date -d 2001-01-01 +%s)" ] ||
    fail "$what: the earlier image changed"
  [ -z "$(find "$work/out" -mindepth 1 ! -path "$earlier")" ] || fail "$what: something was written: $(ls "$work/out")"
  [ "$(snapshot)" = "$before" ] || fail "$what: a build folder changed"
  echo "ok: $what: $(grep -F -- "$expected" "$work/out.txt")"
}

# A content folder that does not exist is refused too, but only after the artwork: should the
# artwork wrongly pass, the run still builds nothing and the missing message shows it.
medium() { "$root/scripts/medium" --artwork "$1" --content "$work/no-content" --output "$earlier"; }

for entry in "${cases[@]}"; do
  IFS='|' read -r name file source expected <<<"$entry"
  dir=$work/case
  rm -rf "$dir"
  mkdir "$dir"
  cp "$src/$source" "$dir/$file"
  refused "scripts/medium, $name" "$dir/$expected" medium "$dir"
done

# The folder itself.
refused "scripts/medium, a missing folder" "$work/missing is not a folder" medium "$work/missing"
refused "scripts/medium, a file for a folder" "$src/good.jpg is not a folder" medium "$src/good.jpg"
mkdir "$work/empty"
refused "scripts/medium, an empty folder" "holds none of background.jpg, buttons.png, icon.ico" \
  medium "$work/empty"
if [ "$(id -u)" != 0 ]; then  # permissions do not bind root
  mkdir "$work/locked"
  cp "$src/good.jpg" "$work/locked/background.jpg"
  chmod 000 "$work/locked"
  refused "scripts/medium, an unreadable folder" "$work/locked cannot be read" medium "$work/locked"
  chmod 755 "$work/locked"
fi

# The other two scripts refuse the same way before their build.
mkdir "$work/grey"
cp "$src/grey.jpg" "$work/grey/background.jpg"
refused "scripts/run" "$work/grey/background.jpg is a greyscale picture" \
  "$root/scripts/run" --artwork "$work/grey"
refused "scripts/screenshot" "$work/grey/background.jpg is a greyscale picture" \
  "$root/scripts/screenshot" --artwork "$work/grey" --output "$work/out/preview.png"
echo PASS
