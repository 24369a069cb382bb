#!/usr/bin/env bash
# The real launcher started from copies of the medium in folders with hostile names: blanks,
# quotes, shell syntax, a leading dash, control characters, non-ASCII and non-UTF-8 bytes, a
# backslash, glob and variable syntax, a path at the system's length limit, and folders whose
# case differs from their installers'. In each, a click on "Installation starten" and one on
# "InternetExplorer 5.5" must start the stand-in installers there, each exactly once and by
# exactly its path, and nothing else may run: the launcher runs under strace, which sees every
# program started, and in a working folder where a shell that read a name would leave files.
# Usage: hostile_paths_e2e.sh MEDIUM-DIR STUB-INSTALLER SANITIZED(0|1)
set -euo pipefail
. "$(dirname "$0")/lib/x11.sh"
medium_src=$1
stub=$2
sanitized=$3
if [ "$sanitized" = 1 ]; then
  # LeakSanitizer stops the world through ptrace, which strace holds already; the launcher's
  # leaks are looked for in the runs without strace.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

e2e_require_tools strace cmp
e2e_start_display 24 1024x768

# Window coordinates: the middle of "Installation starten" and "Beenden", a point inside the
# "InternetExplorer 5.5" link.
readonly INSTALL_X=334 INSTALL_Y=304 BEENDEN_X=334 BEENDEN_Y=328 IE_X=354 IE_Y=395
# The longest file name a program can be started by, without its terminating NUL.
readonly PATH_LIMIT=4095

# No session message bus either: libdbus, asked by SDL, would start dbus-launch for one, and
# strace would count it. The launcher keeps SDL off the bus, so nothing of the kind may run.

cwd=$E2E_WORK/cwd
mkdir "$cwd"
cd "$cwd"
base=$(cd "$E2E_WORK" && pwd -P)/m
mkdir "$base"

# A folder below `base/NN` whose "InternetExplorer 5.5" target is exactly PATH_LIMIT long.
long_folder() {
  local LC_ALL=C dir=$1 suffix="//system/ie/ie5setup.exe" part
  part=$(printf '%0200d' 0 | tr 0 L)
  local want=$((PATH_LIMIT - ${#suffix}))
  while [ $((${#dir} + 1 + ${#part} + 2)) -le "$want" ]; do dir+="/$part"; done
  dir+="/$(printf '%0*d' $((want - ${#dir} - 1)) 0 | tr 0 L)"
  printf '%s' "$dir"
}

# Folder names; "=LONG" stands for the folder at the length limit. The installers lie in the
# stored lower case, except in the last case, where the medium shows them in upper case.
names=(
  'with  two blanks and a trailing blank '
  "it's a 'single-quoted' folder"
  'say "double" quotes'
  '$(touch pwned-dollar)'
  '`touch pwned-backtick`'
  'a;touch pwned-semicolon;b'
  'a&touch pwned-ampersand&b'
  'a|touch pwned-pipe'
  '-rf --help'
  $'line\nbreak\n'
  $'tab\there\t'
  'Größe Übersicht ñ 日本語'
  $'caf\xe9 in Latin-1'
  'back\slash\'
  '*?[a] ~root {x,y} $HOME %PATH% > out < in'
  '=LONG'
  'MEDIUM IN UPPER CASE'
  'medium in lower case'
)
upper_case_installers=$((${#names[@]} - 1))

# records FILE: how many records (NUL-terminated names) the stubs wrote.
records() { tr -cd '\000' <"$1" | wc -c; }

# wait_records FILE N
wait_records() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$(records "$1")" -lt "$2" ] || return 0
    sleep 0.1
  done
  e2e_fail "$(records "$1") starts instead of $2 within ${E2E_TIMEOUT}s"
}

# launcher_pid TRACE: the launcher's pid, from strace's first line once it is there.
launcher_pid() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    if [ -s "$1" ]; then
      head -n1 "$1" | awk '{ print $1 }'
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "strace noted no start within ${E2E_TIMEOUT}s"
}

for i in "${!names[@]}"; do
  name=${names[$i]}
  if [ "$name" = "=LONG" ]; then
    dir=$(long_folder "$base/$i")
  else
    dir="$base/$i/$name"
  fi
  mkdir -p "$dir"
  cp -a "$medium_src/." "$dir/"
  if [ "$i" = "$upper_case_installers" ]; then
    installers=(SETUP.EXE SYSTEM/IE/IE5SETUP.EXE)
    # Found by their names in any case, then started by the names they have.
    expected=("$dir/SETUP.EXE" "$dir/SYSTEM/IE/IE5SETUP.EXE")
  else
    installers=(setup.exe system/ie/ie5setup.exe)
    # The program folder ends with a separator and each stored path begins with one.
    expected=("$dir//setup.exe" "$dir//system/ie/ie5setup.exe")
  fi
  for installer in "${installers[@]}"; do
    mkdir -p "$dir/$(dirname "$installer")"
    cp "$stub" "$dir/$installer"
  done

  record=$E2E_WORK/record-$i
  trace=$E2E_WORK/trace-$i
  : >"$record"
  e2e_log "case $i: $(printf '%q' "$name") (${#expected[1]} bytes to the second installer)"
  e2e_start "$E2E_WORK/out-$i" "$E2E_WORK/err-$i" env -u DBUS_SESSION_BUS_ADDRESS \
    "TAVRINOR_STUB_RECORD=$record" strace -f -qq -e trace=execve -e signal=none -o "$trace" "$dir/launcher"
  tracer=$E2E_PID
  pid=$(launcher_pid "$trace")
  wid=$(e2e_wait_window "$pid")

  e2e_click "$wid" $INSTALL_X $INSTALL_Y
  wait_records "$record" 1
  e2e_click "$wid" $IE_X $IE_Y
  wait_records "$record" 2
  e2e_click "$wid" $BEENDEN_X $BEENDEN_Y
  # strace ends once every traced process has: the launcher and whatever it started.
  e2e_wait_exit "$tracer"
  e2e_expect_eq "case $i: exit code" 0 "$E2E_EXIT"

  printf '%s\0' "${expected[@]}" >"$E2E_WORK/expected-$i"
  if ! cmp -s "$E2E_WORK/expected-$i" "$record"; then
    e2e_fail "case $i: started as $(tr '\000' '\n' <"$record" | sed -n l), expected $(printf '%s\n' "${expected[@]}" | sed -n l)"
  fi
  # The launcher's own start and the two installers', nothing more.
  execs=$(grep -cE '^[0-9]+ +execve\(' "$trace" || true)
  if [ "$execs" != 3 ]; then
    cat "$trace" >&2
    e2e_fail "case $i: $execs programs started instead of the launcher and two installers"
  fi
  [ ! -s "$E2E_WORK/err-$i" ] || e2e_fail "case $i: stderr: $(cat "$E2E_WORK/err-$i")"
  e2e_log "ok: case $i"
done

# No shell ever read a name: nothing appeared in the working folder, no canary anywhere.
leftovers=$(ls -A "$cwd")
e2e_expect_eq "files left in the working folder" "" "$leftovers"
canaries=$(find "$E2E_WORK" -name 'pwned-*' | wc -l)
e2e_expect_eq "canary files" 0 "$canaries"
e2e_log "${#names[@]} hostile folders"
echo PASS
