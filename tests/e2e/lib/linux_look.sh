# shellcheck shell=bash
# The Linux launcher's window against expectations built apart from the program: the picture
# as djpeg decodes it, the skin strip and its see-through mask as ImageMagick reads them (in
# E2E_WORK: picture.ppm, strip.ppm, mask.ppm), checked by window_pixels.py. The captions and the
# labels are drawn by the Linux font engine, whose boxes are its own: their pixels are checked
# to be the picture, the strip or the text's colour inside generous boxes around them. Needs
# x11.sh and a display started by e2e_start_display.

readonly LINUX_LOOK_INSTALL_TOP=294 LINUX_LOOK_BEENDEN_TOP=318 LINUX_LOOK_BUTTON_LEFT=259

# linux_window_pixels SHOT X Y INSTALL-BAND BEENDEN-BAND: window_pixels.py's report on the
# window whose top-left corner is at X Y in SHOT, the buttons in those bands of the strip; its
# status tells whether every pixel is as expected.
linux_window_pixels() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/window_pixels.py" "$1" "$2" "$3" "$E2E_WORK/picture.ppm" \
    --strip "$E2E_WORK/strip.ppm" --mask "$E2E_WORK/mask.ppm" \
    --button "$LINUX_LOOK_BUTTON_LEFT $LINUX_LOOK_INSTALL_TOP $4 18 1 114 18 0,0,0" \
    --button "$LINUX_LOOK_BUTTON_LEFT $LINUX_LOOK_BEENDEN_TOP $5 18 1 114 18 0,0,0" \
    --label "10 384 430 22 255,211,80"
}

# e2e_expect_given_look ARTWORK-DIR PROGRAM: starts PROGRAM and checks, against the publisher's
# given files alone (never the build's converted copies), that every pixel of its window is
# djpeg's decode of ARTWORK-DIR/background.jpg and that each button shows the band of its look
# (normal, under the pointer, held) from ARTWORK-DIR/buttons.png, its see-through from the
# alpha; then "Beenden" ends the program with 0.
e2e_expect_given_look() {
  local artwork=$1 program=$2 pid wid
  local -r win_x=288 win_y=179
  djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
  convert "$artwork/buttons.png" -alpha off -depth 8 "ppm:$E2E_WORK/strip.ppm"
  # White where the alpha is 0: the see-through pixels.
  convert "$artwork/buttons.png" -alpha extract -negate -depth 8 "ppm:$E2E_WORK/mask.ppm"
  e2e_move_screen 5 5
  e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$program"
  pid=$E2E_PID
  wid=$(e2e_wait_window "$pid")
  e2e_expect_eq "geometry" "$win_x $win_y 447 410" "$(e2e_window_geometry "$wid")"

  # look WHAT INSTALL-BAND BEENDEN-BAND: the window with the buttons in those bands.
  look() { e2e_expect_pixels "$1" e2e_screenshot linux_window_pixels $win_x $win_y "$2" "$3"; }
  local install_x=$((LINUX_LOOK_BUTTON_LEFT + 75)) install_y=$((LINUX_LOOK_INSTALL_TOP + 10))
  local beenden_y=$((LINUX_LOOK_BEENDEN_TOP + 10))
  look "at start" 0 0
  e2e_move "$wid" "$install_x" "$install_y"
  look "Installation starten under the pointer" 1 0
  e2e_press 1
  look "Installation starten held" 2 0
  e2e_release 1
  e2e_move "$wid" "$install_x" "$beenden_y"
  look "Beenden under the pointer" 0 1
  e2e_press 1
  look "Beenden held" 0 2
  e2e_release 1
  e2e_wait_exit "$pid"
  e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
}
