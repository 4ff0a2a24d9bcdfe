#!/usr/bin/env bash
# Checks `cmake --install` of a built Linux tree into a staging folder: the layout, the
# desktop entry (desktop-file-validate), the AppStream metadata (appstreamcli validate
# --no-net), and with --run the staged program itself under Xvfb, which must find its
# assets in the installed share folder. Needs no root.
#
#   tests/packaging/check_install.sh BUILD_DIR WORK_DIR [--run]
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR WORK_DIR [--run]" >&2; exit 2; }
[ $# -ge 2 ] && [ $# -le 3 ] || usage
build=$(cd "$1" && pwd)
work=$2
run=false
if [ $# -eq 3 ]; then [ "$3" = --run ] || usage; run=true; fi
here=$(cd "$(dirname "$0")" && pwd)

package=tovaro-ultimate-tool
app_id=io.github.tovaro.UltimateTool
fail() { echo "FAILED: $*" >&2; exit 1; }

for tool in cmake desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

stage=$work/stage
rm -rf "$stage"
mkdir -p "$work"
cmake --install "$build" --prefix "$stage" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
for file in bin/$package \
            share/$package/TovaroOrvel_Rg.ttf share/$package/tovaro-logo.png \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$package.svg \
            share/icons/hicolor/16x16/apps/$package.png \
            share/icons/hicolor/256x256/apps/$package.png \
            share/doc/$package/copyright \
            share/doc/$package/changelog.Debian.gz \
            bin/tovaro-report share/man/man1/tovaro-report.1.gz \
            share/$package/ansible/collect-linux.yml share/$package/ansible/collect-windows.yml \
            share/man/man1/$package.1.gz; do
    [ -f "$stage/$file" ] || fail "the install lacks $file"
done
[ -x "$stage/bin/$package" ] || fail "bin/$package is not executable"

# The report command runs from the install and its manual page reads.
"$stage/bin/tovaro-report" --view diagnostic | grep '^1\. Processor$' >/dev/null || fail "staged tovaro-report"
for page in tovaro-report $package; do
    gzip -t "$stage/share/man/man1/$page.1.gz" || fail "the manual page of $page is no valid gzip"
    zcat "$stage/share/man/man1/$page.1.gz" | grep "^\.TH ${page^^} 1" >/dev/null ||
        fail "the manual page of $page"
done

desktop-file-validate "$stage/share/applications/$app_id.desktop"
# "Open with" in a file manager hands the window a recording (a report's JSON).
grep -qx 'Exec=tovaro-ultimate-tool %f' "$stage/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not pass a file to the window"
grep -qx 'MimeType=application/json;' "$stage/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not offer to open JSON files"
appstreamcli validate --no-net "$stage/share/metainfo/$app_id.metainfo.xml"
# The tree check also ties the metadata to the desktop entry and the icon.
appstreamcli validate-tree --no-net "$stage"

if $run; then
    "$here/run_installed.sh" "$stage/bin/$package" "$work/run-staged"
fi
echo "Install check passed."
