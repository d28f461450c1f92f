#!/usr/bin/env bash
# The executable carries the hardening of Debian's own packages, read from the
# ELF file as hardening-check reads it:
#   position independent   ELF type DYN with the PIE flag
#   full RELRO             a GNU_RELRO segment and BIND_NOW
#   stack protector        calls __stack_chk_fail
#   stack clash probes     every unit of the program's own compiled with them, as
#                          its debugging information records; without that
#                          information, a large stack frame probed page by page
#   control-flow marks     main begins with the mark an indirect branch may
#                          land on (the C library's start files have none, so
#                          the linker leaves the program unmarked as a whole)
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

# The units compiled in the program's build folder (not the pieces of the
# sanitizers' runtime that their build links in, compiled as GCC's own).
build_root=$(cd "$(dirname "$program")" && pwd -P)/
producers=$(readelf --debug-dump=info --dwarf-depth=1 "$program" 2>/dev/null | awk -v root="$build_root" '
  function unit() { if (producer != "" && index(dir "/", root) == 1) print producer; producer = dir = "" }
  /DW_TAG_compile_unit/ { unit() }
  /DW_AT_producer/ { sub(/.*: /, ""); producer = $0 }
  /DW_AT_comp_dir/ { sub(/.*: /, ""); dir = $0 }
  END { unit() }')
if [ -n "$producers" ]; then
  units=$(wc -l <<<"$producers")
  without=$(grep -cv -e '-fstack-clash-protection' <<<"$producers" || true)
  [ "$without" = 0 ] || fail "$without of $units units compiled without stack clash probes"
  without=$(grep -cvE -e '-fcf-protection(=full)?( |$)' <<<"$producers" || true)
  [ "$without" = 0 ] || fail "$without of $units units compiled without full control-flow protection"
else
  code=$(objdump -d --no-show-raw-insn "$program")
  grep -qE 'or[q]? +[$]0x0,(-?0x[0-9a-f]+)?\(%rsp\)' <<<"$code" || fail "no stack clash probe"
fi
main=$(objdump -d --no-show-raw-insn --disassemble=main "$program")
first=$(awk '/<main>:$/ { getline; print $2; exit }' <<<"$main")
[ "$first" = endbr64 ] || fail "no control-flow marks: main begins with '$first', not endbr64"
if [ "$optimised" = ON ]; then
  grep -qE '^__[a-z0-9_]+_chk$' <<<"$symbols" || fail "no fortified call"
fi
[ "$failed" -eq 0 ] && echo "ok: PIE, full RELRO, stack protector, stack clash probes," \
  "control-flow marks$([ "$optimised" = ON ] && echo ", fortified calls")"
exit "$failed"
