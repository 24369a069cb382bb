# The launcher window's expected pixels under wine, built apart from the program: the text boxes
# come from GDI itself (the win32_gdi_query helper), the rest from tests/e2e/lib/window_pixels.py.
# Source it after lib/x11.sh and lib/wine.sh; call launcher_window_setup once the wine prefix is
# up, then launcher_expect_look as often as needed.
# shellcheck shell=bash

# The window's corner on the screen (centred on 1024 x 768) and the factor a scaled display
# shows it at; a test on another screen or scale sets these after sourcing.
LAUNCHER_X=288 LAUNCHER_Y=179 LAUNCHER_SCALE=1
readonly LAUNCHER_GOLD=255,211,80
LAUNCHER_PIXELS_ARGS=()

# launcher_text_extent QUERY FACE HEIGHT WEIGHT UNDERLINE CHARSET TEXT: "WIDTH HEIGHT" of the
# text as GDI measures it in that font (the text given in UTF-8 is measured as Windows-1252).
launcher_text_extent() {
  local hex
  hex=$(printf '%s' "$7" | iconv -f UTF-8 -t WINDOWS-1252 | od -An -tx1 | tr -d ' \n')
  "$WINE" "$1" extent "$2" "$3" "$4" "$5" "$6" "$hex" | tr -d '\r'
}

# launcher_window_setup QUERY ARTWORK-DIR PICTURE [PALETTE.bmp]: the expectations' inputs: the
# picture the window shows (a PPM file), the skin strip and its mask, the labels' boxes and the
# buttons' caption boxes. With PALETTE.bmp the display has 256 colours and the window's colours
# are that picture's palette with the reserved ones.
launcher_window_setup() {
  local query=$1 artwork=$2 picture=$3 palette=${4:-} left top face height weight underline caption w h
  convert "$artwork/skin-strip.png" -depth 8 "ppm:$E2E_WORK/strip.ppm"
  convert "$artwork/skin-strip-mask.png" -depth 8 "ppm:$E2E_WORK/mask.ppm"
  LAUNCHER_PIXELS_ARGS=("$picture" --strip "$E2E_WORK/strip.ppm" --mask "$E2E_WORK/mask.ppm")
  [ -z "$palette" ] || LAUNCHER_PIXELS_ARGS+=(--palette "$palette")
  # The labels: stored top-left corner, font (Verdana bold -11 for the headings, Arial -9
  # underlined for the links, both ANSI_CHARSET) and caption; each sizes itself to its caption.
  while read -r left top face height weight underline caption; do
    read -r w h <<<"$(launcher_text_extent "$query" "$face" "$height" "$weight" "$underline" 0 "$caption")"
    [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ] || e2e_fail "no extent for the label '$caption'"
    LAUNCHER_PIXELS_ARGS+=(--label "$left $top $w $h $LAUNCHER_GOLD")
  done <<'LABELS'
14 388 Verdana -11 700 0 DirectX:
70 390 Arial -9 400 1 für Win95
116 390 Arial -9 400 1 für Win98/Me
177 390 Arial -9 400 1 für Win2000
236 388 Verdana -11 700 0 Updates:
296 390 Arial -9 400 1 Schriftarten
350 390 Arial -9 400 1 InternetExplorer 5.5
LABELS
  # The buttons' captions in the window's font, "MS Sans Serif" -11 with DEFAULT_CHARSET,
  # centred in 150 x 20: the box's corner at Round(150 / 2) - w div 2, Round(20 / 2) - h div 2.
  for caption in "Installation starten" "Beenden"; do
    read -r w h <<<"$(launcher_text_extent "$query" "MS Sans Serif" -11 400 0 1 "$caption")"
    [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ] || e2e_fail "no extent for the caption '$caption'"
    if [ "$caption" = Beenden ]; then
      LAUNCHER_BEENDEN_CAPTION="$((75 - w / 2)) $((10 - h / 2)) $w $h"
    else
      LAUNCHER_INSTALL_CAPTION="$((75 - w / 2)) $((10 - h / 2)) $w $h"
    fi
  done
  e2e_log "caption boxes: Installation starten $LAUNCHER_INSTALL_CAPTION, Beenden $LAUNCHER_BEENDEN_CAPTION"
}

# launcher_screenshot FILE: the screen as it is; ImageMagick's import misreads 8-bit visuals,
# xwd reads them right.
launcher_screenshot() { xwd -root -silent | convert xwd:- "$1"; }

# launcher_window_pixels SHOT INSTALL-BAND BEENDEN-BAND CAPTION-RGB: window_pixels.py's report
# on the window in SHOT with the buttons in those bands and captions in that colour; its status
# tells whether every pixel is as expected.
launcher_window_pixels() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/window_pixels.py" "$1" $LAUNCHER_X $LAUNCHER_Y \
    "${LAUNCHER_PIXELS_ARGS[@]}" --scale "$LAUNCHER_SCALE" \
    --button "259 294 $2 $LAUNCHER_INSTALL_CAPTION $4" \
    --button "259 318 $3 $LAUNCHER_BEENDEN_CAPTION $4"
}

# launcher_expect_look WHAT INSTALL-BAND BEENDEN-BAND CAPTION-RGB: waits until every pixel of
# the window is as expected with the buttons in those bands and captions in that colour.
launcher_expect_look() {
  e2e_expect_pixels "$1" launcher_screenshot launcher_window_pixels "$2" "$3" "$4"
}
