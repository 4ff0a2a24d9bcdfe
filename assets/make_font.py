#!/usr/bin/python3
"""Builds TovaroOrvel_Rg.ttf, the program's font, from Inter Regular.

Inter (SIL Open Font License 1.1, no Reserved Font Name) ships as CFF outlines; the program
wants a TrueType file, so the cubic outlines are converted to quadratic ones, and the copy is
renamed to the family "Tovaro Orvel" as the licence asks of a modified version.

Usage: make_font.py [source.otf] [output.ttf]
"""

import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools import subset
from fontTools.ttLib import TTFont, newTable

SOURCE = "/usr/share/fonts/opentype/inter/Inter-Regular.otf"
OUTPUT = "TovaroOrvel_Rg.ttf"
FAMILY = "Tovaro Orvel"
STYLE = "Regular"
POSTSCRIPT = "TovaroOrvel-Regular"
# Font units; 1.0 keeps the outlines within a unit of the cubic original.
MAX_ERROR = 1.0
# OpenType features kept: kerning and what accents and local forms need. Inter's many
# contextual and stylistic alternates made every label noticeably slower to shape, and the
# report does not use them.
LAYOUT_FEATURES = ["kern", "mark", "mkmk", "ccmp", "locl"]


def convert_outlines(font):
    """Replaces the CFF table by glyf/loca with quadratic outlines."""
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True))
        glyphs[name] = pen.glyph()

    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]

    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    maxp.maxComponentDepth = 0

    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = glyph_order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def rename(font):
    name = font["name"]
    version = name.getDebugName(5) or "Version 1.0"
    source_copyright = name.getDebugName(0) or "Copyright The Inter Project Authors"
    texts = {
        0: source_copyright + ". Modified (renamed, TrueType outlines) for tovaro.",
        1: FAMILY,
        2: STYLE,
        3: POSTSCRIPT + ";" + version,
        4: FAMILY + " " + STYLE,
        5: version,
        6: POSTSCRIPT,
        13: ("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
             "This license is available with a FAQ at: https://openfontlicense.org"),
        14: "https://openfontlicense.org",
        16: FAMILY,
        17: STYLE,
    }
    # Drop every name that could still present the original family or its trademark;
    # keep the feature names (256 and above) that GSUB refers to.
    name.names = [record for record in name.names if record.nameID >= 256]
    for name_id, text in texts.items():
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)


def keep_features(font):
    """Drops the layout features the window does not need; every character stays."""
    options = subset.Options()
    options.layout_features = LAYOUT_FEATURES
    options.name_IDs = ["*"]
    options.name_legacy = True
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=font.getBestCmap().keys())
    subsetter.subset(font)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    font = TTFont(source)
    convert_outlines(font)
    keep_features(font)
    rename(font)
    font.save(output)


if __name__ == "__main__":
    main()
