#!/usr/bin/env bash
# The executable carries the hardening of Debian's own packages, read from the
# ELF file as hardening-check reads it:
#   position independent   ELF type DYN with the PIE flag
#   full RELRO             a GNU_RELRO segment and BIND_NOW
#   stack protector        calls __stack_chk_fail
#   fortified calls        calls a __*_chk function of the C library (an
#                          optimised build only: fortifying needs the optimiser)
#   hardening.sh <executable> <optimised: ON|OFF>
set -euo pipefail
program=$1 optimised=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')

grep -q 'Type: *DYN' <<<"$header" || fail "not a position-independent executable"
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "no PIE flag"
grep -q GNU_RELRO <<<"$segments" || fail "no RELRO segment"
grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "relocations not bound at start (partial RELRO)"
grep -qx __stack_chk_fail <<<"$symbols" || fail "no stack protector"
if [ "$optimised" = ON ]; then
  grep -qE '^__[a-z0-9_]+_chk$' <<<"$symbols" || fail "no fortified call"
fi
[ "$failed" -eq 0 ] && echo "ok: PIE, full RELRO, stack protector$([ "$optimised" = ON ] && echo ", fortified calls")"
exit "$failed"
