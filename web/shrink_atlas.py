#!/usr/bin/env python3
"""The sprite atlas for the page: in a palette of 256 colours, lightly dithered (pngquant), then
packed as tightly as PNG allows (zopflipng, the same pixels). Under a third of the full-colour
atlas's bytes, and alike to the eye at the sizes the game draws: full dithering would make the
sprites' gradients noise that packs badly; none at all would band them.
Needs Debian's pngquant and zopfli (web/build installs them).

Usage: shrink_atlas.py ATLAS_PNG OUTPUT_PNG"""
import os
import subprocess
import sys

DITHER = '0.5'  # Floyd-Steinberg strength, 0 (none) to 1 (full)


def run(args):
    try:
        result = subprocess.run(args, capture_output=True, text=True)
    except FileNotFoundError:
        raise SystemExit(f'shrink_atlas: cannot run {args[0]}: install the Debian package '
                         f'{"zopfli" if args[0] == "zopflipng" else args[0]}')
    if result.returncode != 0:
        raise SystemExit(f'shrink_atlas: {args[0]} failed ({result.returncode}): {result.stderr.strip()}')


def main():
    source, target = sys.argv[1:3]
    palette = target + '.palette.png'
    try:
        run(['pngquant', '--speed', '1', '--floyd=' + DITHER, '--force', '--output', palette, '256', '--', source])
        run(['zopflipng', '-y', '--iterations=5', palette, target])
    finally:
        if os.path.exists(palette):
            os.remove(palette)


if __name__ == '__main__':
    main()
