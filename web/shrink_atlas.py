#!/usr/bin/env python3
"""The sprite atlas for the page, in a palette of 256 colours with dithering: about a third of the
bytes of the full-colour atlas over the wire, and alike to the eye at the sizes the game draws.
Without Pillow's palette quantiser the atlas is copied as it is.

Usage: shrink_atlas.py ATLAS_PNG OUTPUT_PNG"""
import shutil
import sys

from PIL import Image, features


def main():
    source, target = sys.argv[1:3]
    if not features.check('libimagequant'):
        print(f'shrink_atlas: no palette quantiser in this Pillow; {target} is the full atlas', file=sys.stderr)
        shutil.copyfile(source, target)
        return
    with Image.open(source) as atlas:
        atlas.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT,
                       dither=Image.Dither.FLOYDSTEINBERG).save(target, optimize=True)


if __name__ == '__main__':
    main()
