#!/usr/bin/env bash
# scripts/medium refuses what would make a wrong or leaking medium, and every failure, early or
# in the middle of writing, ends with a clear message and a non-zero exit, leaves the image that
# was there before as it was and no partial image beside it, and no scratch files behind.
# Usage: failures_test.sh MEDIUM-SCRIPT PARTS-DIR
set -euo pipefail
. "$(dirname "$0")/lib/medium.sh"
medium_script=$1
parts=$2

medium_start
ca=$MEDIUM_WORK/ca
make_ca "$ca"
make_certificate "$ca" "$MEDIUM_WORK/signer" codeSigning
make_certificate "$ca" "$MEDIUM_WORK/server" serverAuth
make_certificate "$ca" "$MEDIUM_WORK/expired" codeSigning 0
echo "not-the-password" >"$MEDIUM_WORK/wrong.password"
: >"$MEDIUM_WORK/empty.password"
{ cat "$MEDIUM_WORK/signer.password"; echo "a second line"; } >"$MEDIUM_WORK/two-lines.password"
signer=("--pkcs12" "$MEDIUM_WORK/signer.p12" "--password-file" "$MEDIUM_WORK/signer.password")

content=$MEDIUM_WORK/content
mkdir -p "$content/system"
echo "stand-in" >"$content/setup.exe"
# Content that brings a file of the medium's own, in another case.
mkdir -p "$MEDIUM_WORK/clashing"
echo "[autorun]" >"$MEDIUM_WORK/clashing/Autorun.INF"
# Secrets placed in the content would be burnt onto the disc.
mkdir -p "$MEDIUM_WORK/leaky"
cp "$MEDIUM_WORK/signer.p12" "$MEDIUM_WORK/signer.password" "$MEDIUM_WORK/leaky/"
# A file of 4 GiB (sparse) exceeds what ISO 9660 holds in one piece: xorriso fails while the
# partial image already exists.
mkdir -p "$MEDIUM_WORK/huge"
truncate -s 4294967296 "$MEDIUM_WORK/huge/data.bin"
# A medium folder without the Linux launcher.
mkdir -p "$MEDIUM_WORK/parts-without-linux"
cp -p "$parts/launcher.exe" "$parts/autorun.inf" "$parts/autorun.sh" "$MEDIUM_WORK/parts-without-linux/"
# One with the Linux launcher and its screen-reader module but without its faces.
mkdir -p "$MEDIUM_WORK/parts-without-faces"
cp -p "$parts/launcher.exe" "$parts/autorun.inf" "$parts/autorun.sh" "$parts/launcher" \
  "$parts/tavrinor-atspi.so" "$MEDIUM_WORK/parts-without-faces/"

out=$MEDIUM_WORK/out
scratch=$MEDIUM_WORK/tmp
mkdir -p "$out" "$scratch"
# The certificate made with 0 days expires at the second it was made.
sleep 1

# expect_failure WHAT PATTERN ARGUMENTS...: scripts/medium with the arguments (a medium folder
# given by --parts unless they give one) fails, says something matching PATTERN (extended regex),
# and the output folder holds the earlier image alone, unchanged.
expect_failure() {
  local what=$1 pattern=$2
  shift 2
  local args=("$@")
  [[ " ${args[*]} " == *" --parts "* ]] || args=(--parts "$parts" "${args[@]}")
  printf 'the image of an earlier run\n' >"$out/Tavrinor.iso"
  local rc=0
  TMPDIR=$scratch "$medium_script" "${args[@]}" --output "$out/Tavrinor.iso" \
    >"$MEDIUM_WORK/stdout" 2>"$MEDIUM_WORK/stderr" || rc=$?
  [ "$rc" -ne 0 ] || medium_fail "$what: exit code 0"
  grep -Eq -- "$pattern" "$MEDIUM_WORK/stderr" ||
    medium_fail "$what: no message matching '$pattern' in: $(cat "$MEDIUM_WORK/stderr")"
  medium_expect_eq "$what: files beside the image" "Tavrinor.iso" "$(ls -A "$out")"
  medium_expect_eq "$what: the earlier image" "the image of an earlier run" "$(cat "$out/Tavrinor.iso")"
  medium_expect_eq "$what: scratch files left" "" "$(ls -A "$scratch")"
}

expect_failure "wrong password" "password in .*wrong.password does not open the certificate" \
  --pkcs12 "$MEDIUM_WORK/signer.p12" --password-file "$MEDIUM_WORK/wrong.password"
expect_failure "empty password file" "password file .* is empty" \
  --pkcs12 "$MEDIUM_WORK/signer.p12" --password-file "$MEDIUM_WORK/empty.password"
expect_failure "password file of two lines" "password file .* holds more than one line" \
  --pkcs12 "$MEDIUM_WORK/signer.p12" --password-file "$MEDIUM_WORK/two-lines.password"
expect_failure "certificate without the code-signing purpose" "is not for code signing" \
  --pkcs12 "$MEDIUM_WORK/server.p12" --password-file "$MEDIUM_WORK/server.password"
expect_failure "expired certificate" "certificate of .* expired on" \
  --pkcs12 "$MEDIUM_WORK/expired.p12" --password-file "$MEDIUM_WORK/expired.password"
expect_failure "certificate without its password file" "--pkcs12 needs --password-file" \
  --pkcs12 "$MEDIUM_WORK/signer.p12"
expect_failure "missing content folder" "content folder .*/absent does not exist" \
  --content "$MEDIUM_WORK/absent"
expect_failure "content bringing the medium's own file" "holds Autorun.INF, which the medium brings" \
  --content "$MEDIUM_WORK/clashing"
expect_failure "certificate inside the content" "leaky/signer.p12 lies inside the content folder" \
  --content "$MEDIUM_WORK/leaky" --pkcs12 "$MEDIUM_WORK/leaky/signer.p12" \
  --password-file "$MEDIUM_WORK/signer.password"
expect_failure "password file inside the content" "leaky/signer.password lies inside the content" \
  --content "$MEDIUM_WORK/leaky" --pkcs12 "$MEDIUM_WORK/signer.p12" \
  --password-file "$MEDIUM_WORK/leaky/signer.password"
expect_failure "medium folder without the Linux launcher" "/launcher is missing" \
  --parts "$MEDIUM_WORK/parts-without-linux"
expect_failure "medium folder without the Linux launcher's faces" "/fonts, the Linux launcher's faces, is missing" \
  --parts "$MEDIUM_WORK/parts-without-faces"
# Failures after the checks: while signing, and while writing the image.
expect_failure "time-stamping server refusing" "signing launcher.exe failed \(time-stamping server" \
  --content "$content" "${signer[@]}" --timestamp http://127.0.0.1:9/
expect_failure "content file too large" "xorriso could not write the image; nothing was written" \
  --content "$MEDIUM_WORK/huge" "${signer[@]}"

# The image may not be written into the content it is made of (it would take itself in).
rc=0
"$medium_script" --parts "$parts" --content "$content" --output "$content/Tavrinor.iso" \
  >/dev/null 2>"$MEDIUM_WORK/stderr" || rc=$?
[ "$rc" -ne 0 ] || medium_fail "an image inside the content: exit code 0"
grep -q "would lie inside the content folder" "$MEDIUM_WORK/stderr" ||
  medium_fail "an image inside the content: $(cat "$MEDIUM_WORK/stderr")"
medium_expect_eq "an image inside the content: content files" "setup.exe system" "$(ls -A "$content" | paste -sd' ')"
echo PASS
