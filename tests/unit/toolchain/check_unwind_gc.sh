#!/usr/bin/env bash
# The same 32-bit program linked plainly and through cmake/toolchains/gc-unwind-link: the
# second must have lost the template member nothing calls, and every function it kept that had
# an unwind entry in the plain link must still have one (else an exception thrown through it
# would end the program).
#   check_unwind_gc.sh NM OBJDUMP PLAIN.exe PRUNED.exe
set -euo pipefail
export LC_ALL=C
nm=$1 objdump=$2 plain=$3 pruned=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# functions EXE: "address name" of each function symbol, by address.
functions() {
  "$nm" --defined-only "$1" | awk '($2 == "T" || $2 == "t") && $3 !~ /^\./ { print $1, $3 }' |
    sort -u
}
# entries EXE: the start address of each unwind entry (FDE), printed as nm prints addresses.
entries() {
  "$objdump" --dwarf=frames "$1" | sed -n 's/^.* FDE cie=[0-9a-f]* pc=\([0-9a-f]\{8\}\)\.\..*$/\1/p' |
    sort -u
}

fail=0
unused=UnusedInstance
# Listed into files first: grep -q leaves at its first match, and with pipefail the writer's
# broken pipe would decide the test, now one way, now the other.
functions "$plain" >"$work/plain"
functions "$pruned" >"$work/pruned"
if ! grep -q "$unused" "$work/plain"; then
  echo "the plain link lacks TBox<int>::$unused: the probe no longer shows anything" >&2
  fail=1
fi
if grep -q "$unused" "$work/pruned"; then
  echo "TBox<int>::$unused, called by nothing, is still in the pruned link" >&2
  fail=1
fi

# Names of the functions that start an unwind entry in the plain link, and of those that do not
# in the pruned one: no name may be in both.
join "$work/plain" <(entries "$plain") | awk '{ print $2 }' | sort -u >"$work/described"
join -v 1 "$work/pruned" <(entries "$pruned") | awk '{ print $2 }' | sort -u >"$work/undescribed"
lost=$(comm -12 "$work/described" "$work/undescribed")
if [ -n "$lost" ]; then
  echo "functions kept without their unwind entries:" >&2
  echo "$lost" >&2
  fail=1
fi
kept=$(wc -l <"$work/described")
if [ "$kept" -lt 50 ]; then
  echo "only $kept functions with unwind entries found in the plain link: objdump's output not understood" >&2
  fail=1
fi
[ "$fail" = 0 ] && echo "pruned link: $unused gone, every kept function still described ($kept in the plain link)"
exit "$fail"
