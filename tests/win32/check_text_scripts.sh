#!/usr/bin/env bash
# Text in other scripts shows as text, not as the font's empty boxes (Noto CJK installed,
# Windows' CJK and emoji font names mapped to Noto CJK and Symbola by session.sh):
# - the window's text drawing (text_glyphs.exe, which draws with the window's own code) gives
#   every character of Chinese, Japanese, Korean, fullwidth Latin, Cyrillic and Greek device
#   names, and emoji inside text (monochrome), a glyph; compared with the font's missing-glyph
#   box, pixel for pixel;
# - right-to-left names read from the right and text of fallback fonts sits on the baseline
#   (measured in ink, below);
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

# Mixed lines (text_glyphs.exe ink, at twice the card text's size): right-to-left words read
# from the right, in a line that stays left to right (bullet first, version last); a Hebrew
# word inside Latin text stays in its place; text of fallback fonts sits on the line's
# baseline.
wine "$TOVARO_TEXT_GLYPHS" ink 2>/dev/null | tr -d '\r' >"$work/ink.txt"
# field KIND NAME: the value after NAME= on KIND's line.
field() { count "$work/ink.txt" "$1" "$2"; }
# widths_in_order KIND ORDER...: the blobs, left to right, are as wide (to a pixel) as the
# words of the given numbers (in the text's order) drawn alone.
widths_in_order() {
    local kind=$1
    shift
    awk -v blobs="$(field "$kind" blobs)" -v words="$(field "$kind" words)" -v order="$*" 'BEGIN {
        nb = split(blobs, b, ","); split(words, w, ","); no = split(order, o, " ")
        if (nb != no) exit 1
        for (i = 1; i <= nb; i++) {
            split(b[i], xy, "[-:]"); width = xy[2] - xy[1] + 1; want = w[o[i] + 1]
            if (width - want > 1 || want - width > 1) exit 1
        }
    }' || fail "$kind: words out of place: blobs $(field "$kind" blobs), words $(field "$kind" words) in the order $*"
}
widths_in_order hebrew 0 3 2 1 4            # • [10 letters] [2] [1] v1.2
widths_in_order arabic 0 3 2 1 4
widths_in_order rtl_word_in_latin 0 1 2 3  # Realtek [Hebrew] Audio v6.0
# bottoms KIND: the bottom ink row of each blob.
bottoms() { field "$1" blobs | tr ',' '\n' | sed 's/.*-//'; }
[ "$(bottoms fullwidth | sort -u | wc -l)" -eq 1 ] ||
    fail "fullwidth letters off the Latin baseline: blobs $(field fullwidth blobs)"
# CJK ideographs reach a little below the baseline, by design, but stay inside the line.
line_bottom=$(($(field cjk top) + $(field cjk height) - 1))
cjk=$(bottoms cjk | sed -n 1p)
latin=$(bottoms cjk | sed -n 2p)
[ "$cjk" -ge "$latin" ] && [ "$cjk" -le "$line_bottom" ] ||
    fail "CJK text off the baseline: ink down to row $cjk, Latin to $latin, the line to $line_bottom"

# The window: a recorded machine whose drivers are named in those scripts.
trap 'status=$?; double_end; (exit "$status"); cleanup' EXIT
double_use "$WINEPREFIX" vm
export LC_ALL=C.UTF-8
TOVARO_WMI_DOUBLE_FILE=$(windows_path "$here/fixtures/scripts.json")
expected_texts
for name in "Pixel Buds ＰＲＯ" "蓝牙耳机 Bluetooth" "무선 마우스" "Клавиатура HID" "Ποντίκι USB" \
    "Pixel Buds 🎧" "מנהל התקן שמע" "برنامج تشغيل الصوت" "Realtek שמע Audio"; do
    grep -qF "$name" "$work/view-3.txt" || fail "tovaro-report does not list \"$name\""
done
start_window "$TOVARO_WIN32_EXE" window
wait_window
click "$(menu_free_x)" "$(menu_mid_y 3)"
expect_clipboard "$work/view-3.txt" "driver names in other scripts" xdotool key ctrl+c
stop_window
echo "text in other scripts: glyphs, not boxes ($(tr '\t\n' ' ;' <"$work/glyphs-script.txt"))"
