#!/usr/bin/env bash
# Checks the Debian package end to end from a configured and built Linux tree:
#   1. `cmake --install` into a staging folder: the layout, desktop-file-validate and
#      appstreamcli validate --no-net on the installed files;
#   2. cpack -G DEB, the control file's dependencies, and lintian: no error, no warning;
#   3. apt-get install of the .deb on this machine, and the same validation of the files
#      it installed; the installed tovaro-report runs and has its manual page;
#   4. the installed /usr/bin/tovaro-ultimate-tool under Xvfb: its window appears, shows the
#      hardware report, and the program printed no asset warning.
# The package stays installed (CI wants it so); --purge removes it at the end.
#
#   tests/packaging/check_deb.sh BUILD_DIR [--purge]
#
# Needs root (or sudo) for apt-get, and the Debian packages dpkg-dev, desktop-file-utils,
# appstream, lintian, xvfb, xauth, x11-utils and imagemagick.
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR [--purge]" >&2; exit 2; }
[ $# -ge 1 ] || usage
build=$(cd "$1" && pwd)
purge=false
[ "${2:-}" = --purge ] && purge=true
[ $# -le 2 ] || usage
here=$(cd "$(dirname "$0")" && pwd)

package=tovaro-ultimate-tool

step() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

for tool in cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian xvfb-run \
            xauth xwininfo import convert stdbuf apt-get; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -f "$build/CPackConfig.cmake" ] || fail "$build has no CPackConfig.cmake (not configured with the window?)"
[ -x "$build/bin/$package" ] || fail "$build/bin/$package is not built"

work=$build/packaging-check
rm -rf "$work"
mkdir -p "$work"

step "install into a staging folder, validate the desktop entry and the AppStream metadata"
"$here/check_install.sh" "$build" "$work"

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
# The changelog's newest entry names the version the package carries.
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/$package/changelog.Debian.gz | zcat |
    head -n 1 | grep -F "$package ($version) " >/dev/null ||
    fail "changelog.Debian's newest entry is not $version (packaging/linux/changelog.Debian)"

step "lintian $deb"
lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in the package"

step "apt-get install $deb"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
[ "$(dpkg-query -W -f '${Status}' "$package")" = "install ok installed" ] || fail "not installed"
[ -x /usr/bin/$package ] || fail "/usr/bin/$package missing after install"
[ -x /usr/bin/tovaro-report ] || fail "/usr/bin/tovaro-report missing after install"
for page in tovaro-report tovaro-ultimate-tool; do
    [ -f /usr/share/man/man1/$page.1.gz ] || fail "the manual page of $page is missing"
done
# Valid JSON with its schema's number (docs/report-json.md has the schema itself).
tovaro-report --json | python3 -c 'import json, sys; assert type(json.load(sys.stdin)["schema_version"]) is int' ||
    fail "the installed tovaro-report --json"
desktop-file-validate /usr/share/applications/io.github.tovaro.UltimateTool.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.tovaro.UltimateTool.metainfo.xml

step "start /usr/bin/$package under Xvfb"
"$here/run_installed.sh" /usr/bin/$package "$work/run"

if $purge; then
    step "apt-get purge $package"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >"$work/apt.log" 2>&1
fi
echo "Debian package check passed."
