#!/usr/bin/env bash
# scripts/medium signs the program with a throwaway CA's code-signing certificate whose password
# file was written on Windows (CR LF): the image's launcher.exe verifies against that CA and not
# against another, still passes the static checks of the shipping program, and the password
# appears in no started program's command line or environment (strace records every start) and
# nowhere in the output.
# Usage: signing_test.sh MEDIUM-SCRIPT PARTS-DIR CMAKE CHECK-PE-ARGUMENTS... (ending in -P file)
set -euo pipefail
. "$(dirname "$0")/lib/medium.sh"
medium_script=$1
parts=$2
cmake=$3
shift 3

medium_start
make_ca "$MEDIUM_WORK/ca"
make_ca "$MEDIUM_WORK/other-ca"
make_certificate "$MEDIUM_WORK/ca" "$MEDIUM_WORK/signer" codeSigning
password=$(cat "$MEDIUM_WORK/signer.password")
# Written on Windows: the line ends in CR LF.
sed 's/$/\r/' "$MEDIUM_WORK/signer.password" >"$MEDIUM_WORK/windows.password"
mkdir -p "$MEDIUM_WORK/content/system"
echo "stand-in" >"$MEDIUM_WORK/content/setup.exe"

image=$MEDIUM_WORK/Tavrinor.iso
trace=$MEDIUM_WORK/trace
if ! strace -f -qq -v -s 65536 -e trace=execve -e signal=none -o "$trace" \
  "$medium_script" --parts "$parts" --content "$MEDIUM_WORK/content" \
  --pkcs12 "$MEDIUM_WORK/signer.p12" --password-file "$MEDIUM_WORK/windows.password" \
  --output "$image" >"$MEDIUM_WORK/out" 2>"$MEDIUM_WORK/err"; then
  cat "$MEDIUM_WORK/out" "$MEDIUM_WORK/err" >&2
  medium_fail "scripts/medium failed"
fi
grep -q "signed (Authenticode, SHA-256) by: CN = Tavrinor Test Publisher" "$MEDIUM_WORK/out" ||
  medium_fail "the output names no signer: $(cat "$MEDIUM_WORK/out")"

# The trace saw the signing, with the password file's name in its place...
grep -E 'execve\("[^"]*osslsigncode", \[' "$trace" |
  grep -qF -- "\"-readpass\", \"$MEDIUM_WORK/windows.password\"" ||
  medium_fail "no osslsigncode start reading the password file in the trace"
# ...and the password itself nowhere: arguments, environments, output.
for file in "$trace" "$MEDIUM_WORK/out" "$MEDIUM_WORK/err"; do
  if grep -qF -- "$password" "$file"; then
    grep -F -- "$password" "$file" | head -n3 | cut -c1-160 >&2
    medium_fail "the password appears in $(basename "$file")"
  fi
done
medium_log "ok: the password is in no command line, environment or output"

# The program as it is on the disc.
signed=$MEDIUM_WORK/launcher.exe
extract_file "$image" /launcher.exe "$signed"
osslsigncode verify -CAfile "$MEDIUM_WORK/ca/ca.pem" -in "$signed" >"$MEDIUM_WORK/verify" 2>&1 ||
  { cat "$MEDIUM_WORK/verify" >&2; medium_fail "the signature does not verify against the CA"; }
medium_log "ok: the signature verifies against the CA"
if osslsigncode verify -CAfile "$MEDIUM_WORK/other-ca/ca.pem" -in "$signed" >/dev/null 2>&1; then
  medium_fail "the signature verifies against a CA that did not issue the certificate"
fi
grep -q "Message digest algorithm *: SHA256" "$MEDIUM_WORK/verify" ||
  medium_fail "the signature's digest is not SHA-256: $(grep -i 'digest algorithm' "$MEDIUM_WORK/verify")"
medium_log "ok: SHA-256, and no other CA vouches for it"

"$cmake" "-DPE_FILE=$signed" "$@" || medium_fail "the signed program fails the static checks"
medium_log "ok: the signed program passes the static checks"
echo PASS
