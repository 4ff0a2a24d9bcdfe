#!/usr/bin/python3
"""Draws tovaro-logo.svg: the word "tovaro" in the brand green, bold, on transparent.

The letters are written as outlines taken from Inter Bold (SIL Open Font License 1.1), so the
drawing does not depend on the fonts of the machine that renders it. The PNG the program
loads is rendered from it at twice its 120 x 40 display size:

    rsvg-convert -w 240 -h 80 tovaro-logo.svg -o tovaro-logo.png
"""

import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/opentype/inter/Inter-Bold.otf"
OUTPUT = "tovaro-logo.svg"
WORD = "tovaro"
GREEN = "#83b81a"
WIDTH, HEIGHT = 120, 40
PADDING = 2


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    font = TTFont(source)
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    metrics = font["hmtx"].metrics

    # Lay the word out in font units and measure its ink, then centre it in the box.
    names = [cmap[ord(c)] for c in WORD]
    bounds = BoundsPen(glyph_set)
    x = 0
    for n in names:
        glyph_set[n].draw(TransformPen(bounds, (1, 0, 0, 1, x, 0)))
        x += metrics[n][0]
    x_min, y_min, x_max, y_max = bounds.bounds
    scale = min((WIDTH - 2 * PADDING) / (x_max - x_min), (HEIGHT - 2 * PADDING) / (y_max - y_min))
    left = (WIDTH - (x_max - x_min) * scale) / 2 - x_min * scale
    baseline = (HEIGHT + (y_max - y_min) * scale) / 2 + y_min * scale

    pen = SVGPathPen(glyph_set, ntos=lambda v: f"{v:.2f}".rstrip("0").rstrip("."))
    x = 0
    for n in names:
        # Font units have y upwards; SVG has it downwards.
        glyph_set[n].draw(TransformPen(pen, (scale, 0, 0, -scale, left + x * scale, baseline)))
        x += metrics[n][0]
    path = pen.getCommands()

    with open(output, "w", encoding="utf-8") as out:
        out.write(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">\n'
            f'  <title>tovaro</title>\n'
            f'  <path fill="{GREEN}" d="{path}"/>\n'
            f'</svg>\n')


if __name__ == "__main__":
    main()
