#!/usr/bin/env bash
# The launcher as a screen reader finds it, under wine on a 1024 x 768 display, started as
# E:\launcher.exe from a medium whose installers are stubs that record their starts: the nine
# controls' names, roles, states, screen rectangles (the layout's, at the window's corner; the
# labels sized by GDI itself) and default actions, the control accHitTest finds at each centre,
# child ids out of range refused, and a press on each control doing what its click does: a link
# or "Installation starten" starts its installer once and nothing else, a heading nothing, and
# "Beenden" ends the program with 0. A window that answers no WM_GETOBJECT has no children here
# and fails.
# Usage: launcher_accessible_e2e.sh LAUNCHER.exe STUB.exe CLIENT.exe GDI-QUERY.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
. "$here/lib/launcher_window.sh"
launcher=$1
stub=$2
client=$3
query=$4

e2e_require_tools
wine_start 24 1024x768

installers=(setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe system/offttupd.exe
            system/ie/ie5setup.exe)
wine_medium "$launcher" "$stub" "${installers[@]}"
medium=$WINE_MEDIUM

e2e_start "$E2E_WORK/launcher.out" "$E2E_WORK/launcher.err" "$WINE" 'E:\launcher.exe'
pid=$E2E_PID
wid=$(wine_wait_window "$pid" 447 410)
e2e_expect_eq "geometry" "$LAUNCHER_X $LAUNCHER_Y 447 410" "$(e2e_window_geometry "$wid")"

client() { "$WINE" "$client" "$@" | tr -d '\r'; }

# The expected rows, from the layout: role (43 push button, 41 static text, 30 link), state
# (64 read-only, 4194304 linked), client rectangle, default action and name. Labels size
# themselves to their captions: width and height as GDI measures them in the label's font.
readonly PUSH=43 TEXT=41 LINK=30 READONLY=64 LINKED=4194304
expected=$E2E_WORK/expected.txt
{
  echo "children 9"
  id=0
  while read -r role state left top size action name; do
    id=$((id + 1))
    case $size in
      button) w=150 h=20 ;;
      heading) read -r w h <<<"$(launcher_text_extent "$query" Verdana -11 700 0 0 "$name")" ;;
      link) read -r w h <<<"$(launcher_text_extent "$query" Arial -9 400 1 0 "$name")" ;;
    esac
    [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ] || e2e_fail "no extent for '$name'"
    echo "$id ${!role} ${state/#-/0} $((LAUNCHER_X + left)) $((LAUNCHER_Y + top)) $w $h $id $action|$name"
  done <<'ROWS'
PUSH - 259 294 button Drücken Installation starten
PUSH - 259 318 button Drücken Beenden
TEXT 64 14 388 heading - DirectX:
LINK 4194304 70 390 link Springen für Win95
LINK 4194304 116 390 link Springen für Win98/Me
LINK 4194304 177 390 link Springen für Win2000
TEXT 64 236 388 heading - Updates:
LINK 4194304 296 390 link Springen Schriftarten
LINK 4194304 350 390 link Springen InternetExplorer 5.5
ROWS
  echo "bad 0x80070057"
  echo "bad 0x80070057"
} >"$expected"
client list >"$E2E_WORK/list.txt" || e2e_fail "the client found no object in the window"
diff -u "$expected" "$E2E_WORK/list.txt" >&2 || e2e_fail "the tree differs from the layout"

# starts: each installer's count of starts, in the order of $installers.
starts() {
  local target
  for target in "${installers[@]}"; do wine_stub_starts "$target"; done | tr '\n' ' '
}

# press ID RESULT [INSTALLER]: a press on child ID answers RESULT and then INSTALLER, and no
# other, has been started once more; without INSTALLER nothing starts.
press() {
  local id=$1 result=$2 target=${3:-} before after wanted i
  before=$(starts)
  e2e_expect_eq "press on child $id" "pressed $result" "$(client press "$id")"
  if [ -n "$target" ]; then
    e2e_wait_line "$medium/$target.log" "."
    wanted=$(for i in "${!installers[@]}"; do
      n=$(cut -d' ' -f$((i + 1)) <<<"$before")
      [ "${installers[$i]}" = "$target" ] && n=$((n + 1))
      echo "$n"; done | tr '\n' ' ')
    sleep 1  # a second start would show by now
  else
    sleep 2
    wanted=$before
  fi
  after=$(starts)
  e2e_expect_eq "starts after the press on child $id (${installers[*]})" "$wanted" "$after"
}

press 1 0x00000000 setup.exe
press 3 0x80020003
press 4 0x00000000 system/dx80a.exe
press 5 0x00000000 system/dx81.exe
press 6 0x00000000 system/dx81nt.exe
press 7 0x80020003
press 8 0x00000000 system/offttupd.exe
press 9 0x00000000 system/ie/ie5setup.exe
wine_expect_started "a press on child 9" system/ie/ie5setup.exe 'E:\\system\ie\ie5setup.exe' \
  "$(wine_windows_path "$PWD")"
kill -0 "$pid" 2>/dev/null || e2e_fail "the launcher ended before Beenden"

# "Beenden" ends the program with 0.
e2e_expect_eq "press on Beenden" "pressed 0x00000000" "$(client press 2)"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || cat "$E2E_WORK/launcher.err" >&2
e2e_expect_eq "exit code after Beenden" 0 "$E2E_EXIT"
echo PASS
