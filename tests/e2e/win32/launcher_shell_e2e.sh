#!/usr/bin/env bash
# The launcher's application shell under wine on a 1024 x 768 display: started with show
# command 7 only the taskbar entry exists until the entry is restored, and its window menu's
# close ends the program; started normally, the entry's minimise leaves only the entry and its
# restore shows the window again where it was and as it was; started with show command 3 the
# window covers the screen, and the end of the Windows session ends the loop without a box;
# started with show command 0 (hide) or 2 (show minimised), which the launcher does not act on,
# the window shows as without one. Exit code 0 every time; and whatever the launcher's own show
# command, the installer that a click on "Installation starten" starts is started as the
# shell's "Open" of its path with show command 1.
# Usage: launcher_shell_e2e.sh LAUNCHER.exe WINDOW-COMMAND.exe STUB.exe
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/lib/x11.sh"
. "$here/lib/wine.sh"
launcher=$1
command=$2
stub=$3

e2e_require_tools compare
wine_start 24 1024x768
wine_medium "$launcher" "$stub" setup.exe
app_class=TavrinorApplication
directory=$(wine_windows_path "$PWD")

# expect_setup_start WHAT: a click on "Installation starten" (the window's own coordinates, the
# same in a maximised window) starts the setup stub once more, as the shell's "Open" of its
# path with show command 1, whatever show command the launcher itself was started with.
expect_setup_start() {
  local starts i
  starts=$(($(wine_stub_starts setup.exe) + 1))
  sleep 1  # past the double-click time of any click before
  e2e_click "$wid" 334 304 1 1
  for ((i = 0; i < E2E_TIMEOUT * 10 && $(wine_stub_starts setup.exe) < starts; i++)); do sleep 0.1; done
  e2e_expect_eq "starts of setup.exe after a click $1" "$starts" "$(wine_stub_starts setup.exe)"
  wine_expect_started "a click $1" setup.exe 'E:\\setup.exe' "$directory"
}

# Show command 7: minimised without activation. Nothing but the taskbar entry shows.
e2e_start "$E2E_WORK/min.out" "$E2E_WORK/min.err" "$WINE" "$command" run 7 'E:\launcher.exe'
runner=$E2E_PID
# The taskbar window exists once the program has started.
for ((i = 0; i < E2E_TIMEOUT * 2; i++)); do
  if "$WINE" "$command" find "$app_class" >/dev/null 2>&1; then break; fi
  sleep 0.5
done
"$WINE" "$command" find "$app_class" || e2e_fail "no taskbar window after show command 7"
sleep 2
e2e_expect_eq "launcher windows shown after show command 7" 0 "$(wine_count_sized Tavrinor 447 410)"
# The taskbar entry's restore shows the window, centred.
"$WINE" "$command" restore "$app_class"
wid=$(wine_wait_sized Tavrinor 447 410)
e2e_expect_eq "geometry after restore" "288 179 447 410" "$(e2e_window_geometry "$wid")"
# The window menu's close closes the main window, which ends the program.
"$WINE" "$command" close "$app_class"
e2e_wait_exit "$runner"
e2e_expect_eq "exit code after close from the window menu" 0 "$E2E_EXIT"

# Show command 1, as a normal start gives it: the taskbar entry's minimise while the window
# shows hides the window and leaves the entry; its restore shows the window at its place with
# every pixel as before.
e2e_start "$E2E_WORK/normal.out" "$E2E_WORK/normal.err" "$WINE" "$command" run 1 'E:\launcher.exe'
runner=$E2E_PID
wid=$(wine_wait_sized Tavrinor 447 410)
sleep 2  # the first paint decodes the picture
e2e_screenshot "$E2E_WORK/before.png"
colours=$(e2e_colour_count "$E2E_WORK/before.png" 447x410+288+179)
[ "$colours" -gt 100 ] || e2e_fail "the window shows $colours colours before minimise, not the picture"
"$WINE" "$command" minimize "$app_class"
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  [ "$(wine_count_sized Tavrinor 447 410)" != 0 ] || break
  sleep 0.1
done
sleep 1
e2e_expect_eq "launcher windows shown after minimise" 0 "$(wine_count_sized Tavrinor 447 410)"
"$WINE" "$command" find "$app_class" || e2e_fail "no taskbar window after minimise"
kill -0 "$runner" 2>/dev/null || e2e_fail "the launcher ended on minimise"
"$WINE" "$command" restore "$app_class"
wid=$(wine_wait_sized Tavrinor 447 410)
e2e_expect_eq "geometry after minimise and restore" "288 179 447 410" "$(e2e_window_geometry "$wid")"
sleep 1
e2e_screenshot "$E2E_WORK/after.png"
for shot in before after; do
  convert "$E2E_WORK/$shot.png" -crop 447x410+288+179 +repage "$E2E_WORK/$shot-window.png"
done
differing=$(compare -metric AE "$E2E_WORK/before-window.png" "$E2E_WORK/after-window.png" null: 2>&1 ||
  true)
e2e_expect_eq "pixels of the window changed by minimise and restore" 0 "$differing"
expect_setup_start "after minimise and restore"
"$WINE" "$command" close "$app_class"
e2e_wait_exit "$runner"
e2e_expect_eq "exit code after minimise, restore and close" 0 "$E2E_EXIT"

# Show commands 0 and 2: no different from none, the window shows normal and centred.
for show in 0 2; do
  e2e_start "$E2E_WORK/show$show.out" "$E2E_WORK/show$show.err" "$WINE" "$command" run "$show" \
    'E:\launcher.exe'
  runner=$E2E_PID
  wid=$(wine_wait_sized Tavrinor 447 410)
  e2e_expect_eq "geometry after show command $show" "288 179 447 410" "$(e2e_window_geometry "$wid")"
  expect_setup_start "after show command $show"
  "$WINE" "$command" close "$app_class"
  e2e_wait_exit "$runner"
  e2e_expect_eq "exit code after show command $show" 0 "$E2E_EXIT"
done

# Show command 3: maximised, the window covers the screen.
e2e_start "$E2E_WORK/max.out" "$E2E_WORK/max.err" "$WINE" "$command" run 3 'E:\launcher.exe'
runner=$E2E_PID
wid=$(wine_wait_sized Tavrinor 1024 768)
e2e_expect_eq "geometry when maximised" "0 0 1024 768" "$(e2e_window_geometry "$wid")"
sleep 2  # the first paint decodes the picture
expect_setup_start "when maximised"
# Logging off ends the loop at once, without any box.
sleep 1
"$WINE" "$command" endsession "$app_class"
e2e_wait_exit "$runner"
e2e_expect_eq "exit code after the end of the session" 0 "$E2E_EXIT"
echo PASS
