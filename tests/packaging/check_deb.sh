#!/usr/bin/env bash
# Checks the Debian package end to end from a configured and built Linux tree:
#   1. `cmake --install` into a staging folder: the layout, desktop-file-validate and
#      appstreamcli validate --no-net on the installed files;
#   2. cpack -G DEB, and the control file's dependencies;
#   3. apt-get install of the .deb on this machine;
#   4. the installed /usr/bin/tovaro-ultimate-tool under Xvfb: its window appears, shows the
#      hardware report, and the program printed no asset warning.
# The package stays installed (CI wants it so); --purge removes it at the end.
#
#   tests/packaging/check_deb.sh BUILD_DIR [--purge]
#
# Needs root (or sudo) for apt-get, and the Debian packages dpkg-dev, desktop-file-utils,
# appstream, xvfb, xauth, x11-utils and imagemagick.
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR [--purge]" >&2; exit 2; }
[ $# -ge 1 ] || usage
build=$(cd "$1" && pwd)
purge=false
[ "${2:-}" = --purge ] && purge=true
[ $# -le 2 ] || usage
here=$(cd "$(dirname "$0")" && pwd)

package=tovaro-ultimate-tool
app_id=io.github.tovaro.UltimateTool
title="tovaro Hardware & Driver information"
# The hardware view's two card titles cover about 1100 green pixels of the content area and
# its cards some 500000 pixels of card background; an empty content area has neither.
min_green=${MIN_GREEN_PIXELS:-400}
min_card=${MIN_CARD_PIXELS:-50000}

step() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

for tool in cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli xvfb-run \
            xauth xwininfo import convert stdbuf apt-get; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -f "$build/CPackConfig.cmake" ] || fail "$build has no CPackConfig.cmake (not configured with the window?)"
[ -x "$build/bin/$package" ] || fail "$build/bin/$package is not built"

work=$build/packaging-check
rm -rf "$work"
mkdir -p "$work"

step "install into a staging folder"
stage=$work/stage
cmake --install "$build" --prefix "$stage" >"$work/install.log"
for file in bin/$package \
            share/$package/TovaroOrvel_Rg.ttf share/$package/tovaro-logo.png \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$package.svg \
            share/icons/hicolor/16x16/apps/$package.png \
            share/icons/hicolor/256x256/apps/$package.png \
            share/doc/$package/copyright; do
    [ -f "$stage/$file" ] || fail "the install lacks $file"
done

step "validate the desktop entry and the AppStream metadata"
desktop-file-validate "$stage/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$stage/share/metainfo/$app_id.metainfo.xml"
# The tree check also ties the metadata to the desktop entry and the icon.
appstreamcli validate-tree --no-net "$stage"

step "cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/deb" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
dpkg-deb -I "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-qpa-plugins fonts-noto-color-emoji pci.ids usb.ids libqt6widgets6 libc6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "package name"

step "apt-get install $deb"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
[ "$(dpkg-query -W -f '${Status}' "$package")" = "install ok installed" ] || fail "not installed"
[ -x /usr/bin/$package ] || fail "/usr/bin/$package missing after install"

step "start /usr/bin/$package under Xvfb"
run=$work/run
mkdir -p "$run"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/capture_window.sh" /usr/bin/$package "$title" "$min_green" "$min_card" "$run" || status=$?

echo "-- standard output:"; cat "$run/stdout.txt" 2>/dev/null || true
echo "-- standard error:"; cat "$run/stderr.txt" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "the installed program did not show its window (see $run)"
echo "$(cat "$run/content.txt"); screenshot: $run/screenshot.png"

if grep -hE "^(Font|Logo) warning:" "$run/stdout.txt" "$run/stderr.txt"; then
    fail "the installed program did not find its assets"
fi

# Nothing may outlive the check: neither the program nor the X server xvfb-run started.
# xvfb-run signals its server and returns without waiting for it.
gone() { for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; return 1; }
pid=$(cat "$run/pid.txt")
gone "$pid" || fail "$package (pid $pid) still running"
xserver=$(cat "$run/xserver-pid.txt" 2>/dev/null || true)
[ -n "$xserver" ] || fail "the X server's pid is unknown"
gone "$xserver" || fail "the X server (pid $xserver) is still running"

if $purge; then
    step "apt-get purge $package"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >"$work/apt.log" 2>&1
fi
echo "Debian package check passed."
