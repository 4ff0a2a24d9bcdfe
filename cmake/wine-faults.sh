#!/bin/sh
# wine-faults.sh LOG EXE: reads what Wine logged on its seh channel (WINEDEBUG=+seh) for a run
# of EXE and fails, naming each fault and where in EXE it happened, when the program had one:
# a processor exception (access violation, illegal instruction, division by zero, stack
# overflow, a failed stack or heap check) or any error of the channel, such as an exception
# caught at a window procedure and ignored. Windows may end the program for any of them.
# Exceptions a program throws and catches itself (C++ ones, RPC's) are no fault.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: wine-faults.sh LOG EXE" >&2
    exit 2
fi
log=$1
exe=$2
pattern='err:seh:|[Uu]nhandled (exception|page fault)|code=c0000005|code=c000001d|code=c0000094|code=c0000095|code=c0000096|code=c00000fd|code=c0000409|code=c0000374'

[ -f "$log" ] && grep -qE "$pattern" "$log" || exit 0
echo "FAIL: Wine logged a fault in $(basename "$exe"):" >&2
grep -E "$pattern" "$log" | head -n 10 >&2
sed -n 's/.*dispatch_exception code=c[0-9a-f]* flags=[0-9a-f]* addr=\([0-9A-Fa-f]*\).*/\1/p' "$log" |
    sort -u | head -n 5 | while read -r address; do
    where=$(x86_64-w64-mingw32-addr2line -f -C -e "$exe" "0x$address" 2>/dev/null | tr '\n' ' ' || true)
    echo "  at 0x$address: $where" >&2
done
exit 1
