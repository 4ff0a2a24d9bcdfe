#!/usr/bin/env bash
# The Windows packages end to end, under Wine on the session's display:
#   - cpack makes the portable ZIP and the NSIS installer in BUILD/packages;
#   - the ZIP holds the exe, its two assets and the licences; unzipped, the exe opens its
#     window and finds both assets beside it (no warning line);
#   - the installer, run silently, puts the same files into Program Files, a Start-menu
#     shortcut to the exe, and an Apps & features entry with name, version and publisher;
#     the installed program opens its window;
#   - the uninstaller, run silently, leaves no file, shortcut or registry key behind.
#
#   check_packages.sh BUILD
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

name=tovaro-ultimate-tool
display_name="tovaro Ultimate Tool"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
publisher="The tovaro-ultimate-tool developers"
packages=$build/packages
drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/$display_name"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$display_name"
vendor_key="HKLM\\Software\\$publisher"
# The files both packages carry, relative to the program folder.
expected_files=("$name.exe" TovaroOrvel_Rg.ttf tovaro-logo.png LICENSE.txt licenses/assets/OFL.txt)
if [ -f "$build/bin/tovaro-report.exe" ]; then
    expected_files+=(tovaro-report.exe ansible/collect-linux.yml ansible/collect-windows.yml)
fi

echo "== cpack: ZIP and NSIS"
rm -rf "$packages"
(cd "$build" && cpack -G "ZIP;NSIS" -B "$packages") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
zip=$packages/$name-$version-win64.zip
installer=$packages/$name-$version-win64.exe
[ -f "$zip" ] || fail "no $zip"
[ -f "$installer" ] || fail "no $installer"
file "$installer" | grep -q 'PE32+ executable' || fail "the installer is not a 64-bit program"

# reg_value KEY VALUE: the data of one registry value, or nothing.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# expect_window_from DIR NAME: the exe in DIR opens its window, with both assets found.
expect_window_from() {
    start_window "$1/$name.exe" "$2"
    wait_window
    sleep 1
    stop_window
    if grep -q 'warning: ' "$work/$2.out"; then
        fail "$2: the program did not find its assets: $(tr -d '\r' <"$work/$2.out")"
    fi
}

echo "== ZIP: contents, and the unzipped program opens its window"
mkdir "$work/unzipped"
(cd "$work/unzipped" && unzip -q "$zip")
top=$work/unzipped/$name-$version-win64
for f in "${expected_files[@]}"; do
    [ -f "$top/$f" ] || fail "ZIP: $f missing (has: $(cd "$top" && find . -type f | tr '\n' ' '))"
done
expect_window_from "$top" zip

echo "== installer: silent install"
# uninstall: runs the installed uninstaller silently and waits for its work (it copies itself
# to a temporary file and returns at once).
uninstall() {
    wine "$install_dir/Uninstall.exe" /S
    for _ in $(seq 300); do
        [ -e "$install_dir" ] || break
        sleep 0.2
    done
}
# A leftover of an interrupted run would turn the install into an upgrade.
if [ -e "$install_dir/Uninstall.exe" ]; then
    echo "removing the install an interrupted run left"
    uninstall
fi
[ ! -e "$install_dir" ] || fail "cannot start clean: $install_dir exists"
find "$drive_c" -path "$drive_c/windows" -prune -o -path "$drive_c/users/*/Temp" -prune -o \
    -path "$drive_c/users/*/AppData/Local/Temp" -prune -o -print | sort >"$work/files-before"
wine "$installer" /S
for f in "${expected_files[@]}"; do
    [ -f "$install_dir/$f" ] || fail "installed: $f missing"
done
[ -f "$install_dir/Uninstall.exe" ] || fail "installed: no Uninstall.exe"
shortcut=$(find "$drive_c" -path '*/Start Menu/Programs/*' -name "$display_name.lnk" | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut \"$display_name.lnk\""
strings -a -el "$shortcut" | grep -q "$name.exe" ||
    strings -a "$shortcut" | grep -q "$name.exe" || fail "the shortcut does not point at $name.exe"
[ "$(reg_value "$uninstall_key" DisplayName)" = "$display_name" ] ||
    fail "Apps & features: DisplayName is \"$(reg_value "$uninstall_key" DisplayName)\""
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] ||
    fail "Apps & features: DisplayVersion is \"$(reg_value "$uninstall_key" DisplayVersion)\""
[ "$(reg_value "$uninstall_key" Publisher)" = "$publisher" ] ||
    fail "Apps & features: Publisher is \"$(reg_value "$uninstall_key" Publisher)\""
reg_value "$uninstall_key" UninstallString | grep -q 'Uninstall.exe' ||
    fail "Apps & features: no UninstallString"
for value in NoModify NoRepair EstimatedSize; do
    wine reg query "$uninstall_key" /v "$value" 2>/dev/null | grep -q "$value *REG_DWORD *0x[0-9a-f]*[1-9a-f]" ||
        fail "Apps & features: $value is not a number above 0"
done

# "Open with" offers the program for a report's JSON and passes the file on.
open_with_key="HKLM\\Software\\Classes\\Applications\\$name.exe"
wine reg query "$open_with_key\\shell\\open\\command" 2>/dev/null | tr -d '\r' |
    grep -qF "$name.exe\" \"%1\"" || fail "Open with: no command for $name.exe"
wine reg query "$open_with_key\\SupportedTypes" /v .json >/dev/null 2>&1 ||
    fail "Open with: .json is not among the supported types"

echo "== installed program opens its window"
expect_window_from "$install_dir" installed

echo "== uninstaller: silent uninstall leaves nothing behind"
uninstall
[ ! -e "$install_dir" ] || fail "left behind: $(find "$install_dir" | tr '\n' ' ')"
for _ in $(seq 50); do
    wine reg query "$uninstall_key" >/dev/null 2>&1 || break
    sleep 0.2
done
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "left behind: $uninstall_key"
! wine reg query "$vendor_key" >/dev/null 2>&1 || fail "left behind: $vendor_key"
! wine reg query "$open_with_key" >/dev/null 2>&1 || fail "left behind: $open_with_key"
find "$drive_c" -path "$drive_c/windows" -prune -o -path "$drive_c/users/*/Temp" -prune -o \
    -path "$drive_c/users/*/AppData/Local/Temp" -prune -o -print | sort >"$work/files-after"
if ! diff "$work/files-before" "$work/files-after" >"$work/files.diff"; then
    fail "files differ from before the install: $(cat "$work/files.diff")"
fi
echo "Packages: $zip, $installer"
