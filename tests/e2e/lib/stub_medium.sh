# The launcher's medium for end-to-end tests: a copy of the built medium whose installers are
# stubs that note how they were started, where on the window the links and buttons lie, and
# waits on the starts. Source it after x11.sh.
# shellcheck shell=bash

# Window coordinates of the buttons (150 x 20).
readonly E2E_INSTALL_TOP=294 E2E_BEENDEN_TOP=318 E2E_BUTTON_LEFT=259
# Each link's stored top-left corner and the file it opens.
readonly E2E_LINKS=(
  "70 390 system/dx80a.exe"
  "116 390 system/dx81.exe"
  "177 390 system/dx81nt.exe"
  "296 390 system/offttupd.exe"
  "350 390 system/ie/ie5setup.exe"
)

E2E_MEDIUM=""
E2E_STARTS=""

# e2e_make_medium SOURCE-DIR DEST-DIR: copies the built medium to DEST-DIR (E2E_MEDIUM) with a
# stub at each installer's path; every start of a stub adds one line to E2E_STARTS, its fields
# separated by tabs: the path it was started under, its argument count, its current directory
# (symbolic links resolved), and LANG and LC_ALL as "NAME=VALUE" or "NAME unset".
e2e_make_medium() {
  local target path
  E2E_MEDIUM=$2
  E2E_STARTS=$(dirname "$2")/starts.log
  mkdir -p "$E2E_MEDIUM"
  cp -a "$1/." "$E2E_MEDIUM/"
  : >"$E2E_STARTS"
  for target in setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe \
    system/offttupd.exe system/ie/ie5setup.exe; do
    path="$E2E_MEDIUM/$target"
    mkdir -p "$(dirname "$path")"
    cat >"$path" <<STUB
#!/bin/sh
lang=\${LANG+"LANG=\$LANG"}
lc_all=\${LC_ALL+"LC_ALL=\$LC_ALL"}
printf '%s\\t%s\\t%s\\t%s\\t%s\\n' "\$0" "\$#" "\$(pwd -P)" "\${lang:-LANG unset}" \\
  "\${lc_all:-LC_ALL unset}" >>'$E2E_STARTS'
STUB
    chmod +x "$path"
  done
}

e2e_starts_count() { wc -l <"$E2E_STARTS"; }

# e2e_wait_starts N: waits until N starts are noted, then makes sure no further one follows.
e2e_wait_starts() {
  local want=$1 i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$(e2e_starts_count)" -lt "$want" ] || break
    sleep 0.1
  done
  sleep 0.5
  e2e_expect_eq "starts so far" "$want" "$(e2e_starts_count)"
}

# e2e_expect_last_start RELATIVE: the last start was that stub, by its path (separators
# collapsed: the launcher keeps the doubled one where the folder and the stored path meet), with
# no arguments, in this test's current directory, and with LANG and LC_ALL as this test has
# them: what the launcher was started with, which its start-up changes only for a while.
e2e_expect_last_start() {
  local path count directory lang lc_all
  IFS=$'\t' read -r path count directory lang lc_all < <(tail -n1 "$E2E_STARTS")
  e2e_expect_eq "started" "$E2E_MEDIUM/$1" "$(printf '%s' "$path" | tr -s /)"
  e2e_expect_eq "arguments of $1" 0 "$count"
  e2e_expect_eq "current directory of $1" "$(pwd -P)" "$directory"
  e2e_expect_eq "LANG of $1" "$(e2e_env_field LANG)" "$lang"
  e2e_expect_eq "LC_ALL of $1" "$(e2e_env_field LC_ALL)" "$lc_all"
}

# e2e_click_starts RELATIVE COMMAND...: the click that COMMAND makes starts that stub once, and
# nothing else starts.
e2e_click_starts() {
  local target=$1 want
  shift
  want=$(($(e2e_starts_count) + 1))
  "$@"
  e2e_wait_starts "$want"
  e2e_expect_last_start "$target"
}
