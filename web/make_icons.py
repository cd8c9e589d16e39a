#!/usr/bin/env python3
"""Draws the web app's icons (192 and 512 pixels): a deep sea fading to dark, a lantern glow and a
fishing line ending in a hook. Written as PNG with the standard library only, so nothing binary is
kept in the tree. Usage: make_icons.py OUT_DIR"""
import math
import os
import struct
import sys
import zlib


def png(path, size, pixel):
    rows = bytearray()
    above = bytes(3 * size)
    for y in range(size):
        row = bytearray()
        for x in range(size):
            row.extend(pixel((x + 0.5) / size, (y + 0.5) / size, 1.0 / size))
        # Each row as its difference from the one above ("up" filter): the sea fades from top to
        # bottom, so most differences are small and the icon a fraction of the bytes.
        rows.append(2)
        rows.extend((b - a) & 0xFF for a, b in zip(above, row))
        above = row
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def coverage(distance, pixel):
    """How much of a pixel a shape covers, from the distance to its edge (negative inside)."""
    return min(1.0, max(0.0, 0.5 - distance / pixel))


def icon(u, v, pixel):
    sea = mix((0.09, 0.45, 0.70), (0.01, 0.05, 0.12), v ** 0.8)
    glow = math.exp(-((u - 0.5) ** 2 + (v - 0.62) ** 2) / 0.02)
    color = mix(sea, (1.0, 0.93, 0.62), 0.55 * glow)
    ink = (0.96, 0.98, 1.0)
    line = abs(u - 0.5) - 0.012  # the line, from the top down to the hook
    if v > 0.66:
        line = 1.0
    ring = abs(math.hypot(u - 0.44, v - 0.66) - 0.06) - 0.014  # the hook's bend, open on the upper left
    if u < 0.44 and v < 0.66:
        ring = 1.0
    shape = min(line, ring)
    return tuple(round(255 * c) for c in mix(color, ink, coverage(shape, pixel)))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in (192, 512):
        png(os.path.join(out, f'icon-{size}.png'), size, icon)


if __name__ == '__main__':
    main()
