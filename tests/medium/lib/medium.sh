# Shared by the disc image's tests: a scratch folder removed at exit, throwaway certificates
# made with openssl, and an image read back with xorriso. Source it under `set -euo pipefail`.
# shellcheck shell=bash

MEDIUM_WORK=""

medium_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

medium_log() { echo "medium: $*" >&2; }

# medium_expect_eq WHAT EXPECTED ACTUAL
medium_expect_eq() {
  if [ "$2" != "$3" ]; then medium_fail "$1: expected '$2', got '$3'"; fi
  medium_log "ok: $1"
}

MEDIUM_TREES=()

# Extracted trees are read-only, as on the disc; made writable again so they can be removed.
# Only they: a wine prefix in the same folder must keep its files' permissions.
medium_make_writable() {
  local tree
  for tree in "${MEDIUM_TREES[@]}"; do chmod -R u+w "$tree" 2>/dev/null || true; done
}

medium_cleanup() {
  medium_make_writable
  if [ -n "$MEDIUM_WORK" ]; then rm -rf "$MEDIUM_WORK"; fi
}

# medium_start [DIR]: uses DIR (made by the caller, e.g. the display harness, whose cleanup
# must call medium_make_writable first) or a new folder removed at exit as MEDIUM_WORK.
medium_start() {
  if [ $# -gt 0 ]; then
    MEDIUM_WORK=$1
  else
    MEDIUM_WORK=$(mktemp -d /tmp/medium-test.XXXXXX)
    trap medium_cleanup EXIT
  fi
}

# make_ca DIR: a self-signed certificate authority, DIR/ca.pem and DIR/ca.key.
make_ca() {
  mkdir -p "$1"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1/ca.key" -out "$1/ca.pem" -days 2 \
    -subj "/CN=Tavrinor Test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}

# make_certificate CA-DIR OUT-BASE USAGE [DAYS]: a certificate issued by the CA for the
# extended key usage USAGE (codeSigning, serverAuth, ...), valid DAYS days (0: it expires at
# once), with its key and the CA's certificate in OUT-BASE.p12. The password is a fresh random
# one in OUT-BASE.password; the tests look for it where it must not appear.
make_certificate() {
  local ca=$1 out=$2 usage=$3 days=${4:-2}
  openssl rand -hex 12 | sed 's/^/Pw-/' >"$out.password"
  openssl req -newkey rsa:2048 -nodes -keyout "$out.key" -out "$out.csr" \
    -subj "/CN=Tavrinor Test Publisher/O=Tavrinor" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' \
    "$usage" >"$out.ext"
  openssl x509 -req -in "$out.csr" -CA "$ca/ca.pem" -CAkey "$ca/ca.key" -CAcreateserial \
    -days "$days" -extfile "$out.ext" -out "$out.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$out.key" -in "$out.pem" -certfile "$ca/ca.pem" \
    -out "$out.p12" -passout "file:$out.password"
  rm -f "$out.key" "$out.csr" "$out.ext"
}

# The installers the launcher starts, relative to the medium.
readonly MEDIUM_TARGETS=(setup.exe system/dx80a.exe system/dx81.exe system/dx81nt.exe
  system/offttupd.exe system/ie/ie5setup.exe)

# medium_linux_standins CONTENT RECORD: at each of MEDIUM_TARGETS under CONTENT, a shell-script
# stand-in installer that appends one line a start to RECORD (made empty here): the path it was
# started under, then each of its arguments in brackets (the launcher passes none).
medium_linux_standins() {
  local content=$1 record=$2 target
  : >"$record"
  for target in "${MEDIUM_TARGETS[@]}"; do
    mkdir -p "$(dirname "$content/$target")"
    cat >"$content/$target" <<STANDIN
#!/bin/sh
{ printf '%s' "\$0"; for a in "\$@"; do printf ' [%s]' "\$a"; done; echo; } >>"$record"
STANDIN
    chmod 755 "$content/$target"
  done
}

# medium_image_tree MEDIUM-SCRIPT TREE ARGUMENT...: the image the medium script makes with these
# arguments (MEDIUM_WORK/Tavrinor.iso), read into TREE as Linux reads it.
medium_image_tree() {
  local script=$1 tree=$2
  shift 2
  "$script" "$@" --output "$MEDIUM_WORK/Tavrinor.iso" >"$MEDIUM_WORK/medium.out" ||
    medium_fail "scripts/medium failed"
  extract_image "$MEDIUM_WORK/Tavrinor.iso" "$tree"
}

# extract_image ISO DIR [TREE]: the image's files into DIR as Linux reads them (Rock Ridge:
# names and permissions), or with TREE=joliet as Windows reads them (Joliet names).
extract_image() {
  local read_fs=any
  [ "${3:-}" != joliet ] || read_fs=norock
  MEDIUM_TREES+=("$2")
  xorriso -read_fs "$read_fs" -osirrox on -indev "$1" -extract / "$2" >"$MEDIUM_WORK/extract.log" 2>&1 ||
    { cat "$MEDIUM_WORK/extract.log" >&2; medium_fail "cannot extract $1"; }
}

# extract_file ISO PATH OUT: one file of the image.
extract_file() {
  xorriso -osirrox on -indev "$1" -extract "$2" "$3" >"$MEDIUM_WORK/extract.log" 2>&1 ||
    { cat "$MEDIUM_WORK/extract.log" >&2; medium_fail "cannot extract $2 from $1"; }
}

# medium_lines FILE: its number of lines, 0 while it does not exist.
medium_lines() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }

# medium_click_start WID X Y RECORD N: a click in the window (lib/x11.sh), after which the
# stand-in installers' record, one line a start, must hold N starts; prints the last. Returns
# past the double-click time, so the next click is a click of its own.
medium_click_start() {
  local wid=$1 x=$2 y=$3 record=$4 want=$5 i
  e2e_click "$wid" "$x" "$y"
  for ((i = 0; i < E2E_TIMEOUT * 10 && $(medium_lines "$record") < want; i++)); do sleep 0.1; done
  sleep 0.5 # and no second start follows
  medium_expect_eq "starts after the click at $x,$y" "$want" "$(medium_lines "$record")"
  tail -n1 "$record" | tr -d '\r'
  sleep 0.5
}

# medium_linux_click_installers WID TREE RECORD WHERE: in the Linux launcher's window, a click on
# each link, 4 pixels into its caption, then on the setup button's middle; each must start
# exactly its installer under TREE once (medium_linux_standins' RECORD). MEDIUM_STARTS counts
# the starts of all calls so far.
MEDIUM_STARTS=0
medium_linux_click_installers() {
  local wid=$1 tree=$2 record=$3 where=$4 click x y target started
  for click in "74 395 system/dx80a.exe" "120 395 system/dx81.exe" "181 395 system/dx81nt.exe" \
    "300 395 system/offttupd.exe" "354 395 system/ie/ie5setup.exe" "334 304 setup.exe"; do
    read -r x y target <<<"$click"
    MEDIUM_STARTS=$((MEDIUM_STARTS + 1))
    started=$(medium_click_start "$wid" "$x" "$y" "$record" "$MEDIUM_STARTS")
    e2e_expect_eq "$where: started" "$tree/$target" "$(echo "$started" | tr -s /)"
  done
}
