#!/usr/bin/python3
"""Extracts the colour emoji the window shows from Noto Color Emoji into small PNG files.

The window draws these few emoji from pictures compiled into the program instead of from the
font: a colour-emoji glyph is a 136 px PNG that the font engine decodes several times for
every size and every label, which made the first frame markedly slower. The pictures are the
font's own bitmaps (Apache License 2.0, Copyright 2013-2017 Google Inc.), scaled to 48 px.

Usage: make_emoji.py [NotoColorEmoji.ttf] [output folder]   (needs fontTools and ImageMagick)
"""

import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "emoji")
SIZE = 48  # twice the largest emoji box (16 px text), sharp at 200 % scaling

# The menu icons and the action-row buttons.
EMOJI = [0x1F3E0, 0x1F310, 0x1F50D, 0x1F6E0, 0x1F4BB, 0x2699, 0x1F3AE, 0x1F4E6, 0x1F504]


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    os.makedirs(output, exist_ok=True)
    font = TTFont(source)
    cmap = font.getBestCmap()
    strike = font["CBDT"].strikeData[0]
    for code in EMOJI:
        glyph = strike[cmap[code]]
        glyph.decompile()
        with tempfile.NamedTemporaryFile(suffix=".png") as raw:
            raw.write(glyph.imageData)
            raw.flush()
            target = os.path.join(output, "%x.png" % code)
            subprocess.run(["convert", raw.name, "-resize", "%dx%d" % (SIZE, SIZE),
                            "-background", "none", "-gravity", "center",
                            "-extent", "%dx%d" % (SIZE, SIZE), "-strip",
                            "-define", "png:exclude-chunks=date,time", target], check=True)
        print(target)


if __name__ == "__main__":
    main()
