# The WMI double in a Wine prefix, for the checks: sourced, not run.
#   double_use PREFIX FIXTURE   registers wmi_double.dll as the WMI locator of PREFIX, imports
#                               the fixture's registry values (fixtures/FIXTURE.reg, if any) and
#                               points the double at fixtures/FIXTURE.json
#   double_end                  puts Wine's own locator back and removes those values: the
#                               caller runs it on exit (trap), so an interrupted check leaves
#                               the prefix as it was
#   double_report OUT ARG...    runs TOVARO_REPORT_EXE with ARGs, its text in OUT and its
#                               standard error in OUT.err; fails (status 1, the reason in
#                               double_problem) on any exit status but 0 and on an empty
#                               text, so a run that printed nothing is never taken for one
#                               that printed the same as another
# Needs TOVARO_WMI_DOUBLE_DLL (the built DLL). The programs are then run with plain `wine`.

double_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
LOCATOR_KEY='HKEY_CLASSES_ROOT\CLSID\{4590f811-1d3a-11d0-891f-00aa004b2e24}\InprocServer32'
double_scratch=
double_active=
double_problem=

# A Unix path as Wine's Windows path for it (drive Z: is the Unix root).
windows_path() {
    printf 'Z:%s' "$(realpath -m "$1" | sed 's|/|\\|g')"
}

# Text for a .reg file: backslashes doubled.
reg_text() {
    printf '%s' "$1" | sed 's|\\|\\\\|g'
}

double_use() {
    local prefix=$1 fixture=$2 reg="$double_here/fixtures/$2.reg"
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    [ -f "$double_here/fixtures/$fixture.json" ] || { echo "no fixture $fixture" >&2; return 1; }
    double_scratch=$(mktemp -d)
    {
        printf 'REGEDIT4\n\n[%s]\n@="%s"\n"ThreadingModel"="Both"\n\n' "$LOCATOR_KEY" \
            "$(reg_text "$(windows_path "${TOVARO_WMI_DOUBLE_DLL:?}")")"
        if [ -f "$reg" ]; then sed -n '/^\[/,$p' "$reg"; fi
    } >"$double_scratch/use.reg"
    # Undoing: Wine's locator again, and every key of the fixture's file removed.
    {
        printf 'REGEDIT4\n\n[%s]\n@="C:\\\\windows\\\\system32\\\\wbem\\\\wbemprox.dll"\n"ThreadingModel"="Both"\n\n' \
            "$LOCATOR_KEY"
        if [ -f "$reg" ]; then sed -n 's/^\[\(.*\)\]$/[-\1]/p' "$reg"; fi
    } >"$double_scratch/end.reg"
    double_active=1
    wine regedit /S "$(windows_path "$double_scratch/use.reg")" </dev/null
    export TOVARO_WMI_DOUBLE_FILE
    TOVARO_WMI_DOUBLE_FILE=$(windows_path "$double_here/fixtures/$fixture.json")
}

double_end() {
    if [ -n "$double_active" ]; then
        wine regedit /S "$(windows_path "$double_scratch/end.reg")" </dev/null || true
        double_active=
    fi
    [ -z "$double_scratch" ] || rm -rf "$double_scratch"
    double_scratch=
}

double_report() {
    local out=$1 status=0
    shift
    wine "${TOVARO_REPORT_EXE:?}" "$@" >"$out" 2>"$out.err" || status=$?
    double_problem=
    if [ "$status" -ne 0 ]; then
        double_problem="tovaro-report $*: exit status $status: $(head -c 600 "$out.err")"
    elif [ ! -s "$out" ]; then
        double_problem="tovaro-report $*: no output, exit status 0: $(head -c 600 "$out.err")"
    fi
    [ -z "$double_problem" ]
}
