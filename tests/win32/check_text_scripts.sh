#!/usr/bin/env bash
# Text in other scripts shows as text, not as the font's empty boxes (Noto CJK installed,
# Windows' CJK and emoji font names mapped to Noto CJK and Symbola by session.sh):
# - the window's text drawing (text_glyphs.exe, which draws with the window's own code) gives
#   every character of Chinese, Japanese, Korean, fullwidth Latin, Cyrillic and Greek device
#   names, and emoji inside text (monochrome), a glyph; compared with the font's missing-glyph
#   box, pixel for pixel;
# - the yardstick works: unassigned code points are boxes, and plain GDI, as the window drew
#   before, gives Chinese boxes;
# - the real window shows such names (a recorded machine through the WMI double) and copies
#   them unchanged.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/../wmi_double/double.sh"

# glyph_counts MODE: text_glyphs.exe's lines into $work/glyphs-MODE.txt.
glyph_counts() {
    wine "${TOVARO_TEXT_GLYPHS:?}" "$@" 2>/dev/null | tr -d '\r' >"$work/glyphs-${1:-script}.txt"
}
# count FILE KIND FIELD: the number after FIELD= on KIND's line.
count() {
    awk -F'\t' -v kind="$2" -v field="$3=" '$1 == kind {
        for (i = 2; i <= NF; i++) if (index($i, field) == 1) print substr($i, length(field) + 1)
    }' "$1"
}

glyph_counts
for kind in chinese japanese korean fullwidth cyrillic greek latin emoji; do
    [ -n "$(count "$work/glyphs-script.txt" "$kind" glyphs)" ] || fail "no measure of $kind"
    boxes=$(count "$work/glyphs-script.txt" "$kind" boxes)
    [ "$boxes" -eq 0 ] && [ "$(count "$work/glyphs-script.txt" "$kind" glyphs)" -gt 0 ] ||
        fail "$kind text is drawn with $boxes missing-glyph boxes: $(grep "^$kind	" "$work/glyphs-script.txt")"
done
[ "$(count "$work/glyphs-script.txt" unassigned boxes)" -eq 2 ] ||
    fail "unassigned code points are not drawn as boxes: the comparison is broken"
glyph_counts gdi
[ "$(count "$work/glyphs-gdi.txt" chinese boxes)" -gt 0 ] ||
    fail "plain GDI draws Chinese without boxes here: the check cannot tell the difference"

# The window: a recorded machine whose drivers are named in those scripts.
trap 'status=$?; double_end; (exit "$status"); cleanup' EXIT
double_use "$WINEPREFIX" vm
export LC_ALL=C.UTF-8
TOVARO_WMI_DOUBLE_FILE=$(windows_path "$here/fixtures/scripts.json")
expected_texts
for name in "Pixel Buds ＰＲＯ" "蓝牙耳机 Bluetooth" "무선 마우스" "Клавиатура HID" "Ποντίκι USB" \
    "Pixel Buds 🎧"; do
    grep -qF "$name" "$work/view-3.txt" || fail "tovaro-report does not list \"$name\""
done
start_window "$TOVARO_WIN32_EXE" window
wait_window
click "$(menu_free_x)" "$(menu_mid_y 3)"
expect_clipboard "$work/view-3.txt" "driver names in other scripts" xdotool key ctrl+c
stop_window
echo "text in other scripts: glyphs, not boxes ($(tr '\t\n' ' ;' <"$work/glyphs-script.txt"))"
