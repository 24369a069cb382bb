# shellcheck shell=bash
# The Linux launcher's window with a publisher's artwork, checked against the given files alone
# (djpeg, ImageMagick, window_pixels.py), never against the build's converted copies. Needs
# x11.sh and a display started by e2e_start_display.

# e2e_expect_given_look ARTWORK-DIR PROGRAM: starts PROGRAM and checks that every pixel of its
# window is djpeg's decode of ARTWORK-DIR/background.jpg and that each button shows the band of
# its look (normal, under the pointer, held) from ARTWORK-DIR/buttons.png, its see-through from
# the alpha; then "Beenden" ends the program with 0.
e2e_expect_given_look() {
  local artwork=$1 program=$2 pid wid
  local -r win_x=288 win_y=179 install_top=294 beenden_top=318 button_left=259
  djpeg -ppm "$artwork/background.jpg" >"$E2E_WORK/picture.ppm"
  convert "$artwork/buttons.png" -alpha off -depth 8 "ppm:$E2E_WORK/strip.ppm"
  # White where the alpha is 0: the see-through pixels.
  convert "$artwork/buttons.png" -alpha extract -negate -depth 8 "ppm:$E2E_WORK/mask.ppm"
  e2e_move_screen 5 5
  e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$program"
  pid=$E2E_PID
  wid=$(e2e_wait_window "$pid")
  e2e_expect_eq "geometry" "$win_x $win_y 447 410" "$(e2e_window_geometry "$wid")"

  # look WHAT INSTALL-BAND BEENDEN-BAND: waits until every pixel of the window is as expected.
  # The captions and the labels are drawn by the Linux font engine, whose boxes are its own:
  # their pixels are checked to be the picture, the strip or the text's colour inside generous
  # boxes around them.
  look() {
    local what=$1 deadline=$((SECONDS + E2E_TIMEOUT)) shot=$E2E_WORK/shot.png report=$E2E_WORK/pixels.txt
    while [ $SECONDS -lt $deadline ]; do
      e2e_screenshot "$shot"
      if python3 "$(dirname "${BASH_SOURCE[0]}")/window_pixels.py" "$shot" $win_x $win_y \
        "$E2E_WORK/picture.ppm" --strip "$E2E_WORK/strip.ppm" --mask "$E2E_WORK/mask.ppm" \
        --button "$button_left $install_top $2 18 1 114 18 0,0,0" \
        --button "$button_left $beenden_top $3 18 1 114 18 0,0,0" \
        --label "10 384 430 22 255,211,80" >"$report"; then
        e2e_log "ok: $what: $(tr '\n' ';' <"$report")"
        return 0
      fi
      sleep 0.5
    done
    cat "$report" >&2
    e2e_fail "$what: the window's pixels are not as expected"
  }

  look "at start" 0 0
  e2e_move "$wid" $((button_left + 75)) $((install_top + 10))
  look "Installation starten under the pointer" 1 0
  e2e_press 1
  look "Installation starten held" 2 0
  e2e_release 1
  e2e_move "$wid" $((button_left + 75)) $((beenden_top + 10))
  look "Beenden under the pointer" 0 1
  e2e_press 1
  look "Beenden held" 0 2
  e2e_release 1
  e2e_wait_exit "$pid"
  e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
}
