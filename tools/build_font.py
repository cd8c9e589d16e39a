#!/usr/bin/python3
"""Cuts the game's font out of a font collection: only the characters listed, TrueType outlines.

Usage: build_font.py CHARS_FILE SOURCE_FONT FACE_INDEX OUTPUT

The source's cubic (CFF) outlines are turned into quadratic (glyf) ones, because the glyph
atlas's distance images are made by stb_truetype, which draws only quadratic curves.
Needs Debian's python3-fonttools (package fonttools).
"""
import pathlib
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# Largest distance, in font units (1000 an em), between a cubic curve and its quadratic stand-in.
MAX_ERROR = 1.0


def to_quadratic(font):
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        # Cubic outlines run the other way round from quadratic ones.
        glyphs[name].draw(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    font["maxp"] = maxp
    font["head"].glyphDataFormat = 0
    font["post"].formatType = 3.0
    font.sfntVersion = "\x00\x01\x00\x00"


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: build_font.py CHARS_FILE SOURCE_FONT FACE_INDEX OUTPUT")
    chars_file, source, index, output = sys.argv[1:]
    text = pathlib.Path(chars_file).read_text(encoding="utf-8")
    font = TTFont(source, fontNumber=int(index), lazy=False)
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    if "CFF " in font:
        to_quadratic(font)
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    font.save(output)


if __name__ == "__main__":
    main()
