#!/usr/bin/env python3
"""Rasterises the game's SVG art and packs it into one texture atlas with a JSON index.

Every SVG under ART_DIR is drawn at its own size (its width and height attributes, in pixels)
by rsvg-convert, then placed on shelves (tallest first) in a power-of-two square page. Each
image keeps PADDING pixels around it, filled by extruding its edge pixels outwards, so linear
filtering of a scaled sprite never reads a neighbour. The page is stored with premultiplied
alpha (the renderer divides it out after filtering), so soft edges do not darken.

Before drawing, every "sprite" an asset file (.json under ASSETS_DIR) names that ends in .svg
must exist: a missing or unreadable SVG stops the build with its name.

The index maps each asset path ("art/fish/lantern.svg") to its rectangle on the page, without
the padding: {"image", "width", "height", "padding", "sprites": {path: {"x","y","w","h"}}}.

Usage: build_atlas.py ASSETS_DIR OUT_PNG OUT_JSON
"""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

PADDING = 2
MAX_PAGE = 4096


def fail(message):
    sys.stderr.write("build_atlas: " + message + "\n")
    sys.exit(1)


def named_art(assets_dir):
    """(asset path, file that names it) for every .svg sprite a scene or template names."""
    found = []

    def walk(node, source):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "sprite" and isinstance(value, str) and value.endswith(".svg"):
                    found.append((value, source))
                else:
                    walk(value, source)
        elif isinstance(node, list):
            for value in node:
                walk(value, source)

    for root, _, files in os.walk(assets_dir):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as f:
                    walk(json.load(f), os.path.relpath(path, assets_dir))
            except (OSError, ValueError):
                continue  # the game reports bad scene files itself
    return found


def rasterise(svg_path, work):
    png = os.path.join(work, "art.png")
    try:
        result = subprocess.run(["rsvg-convert", "--format=png", "--output", png, svg_path],
                                capture_output=True, text=True)
    except OSError as e:
        fail("cannot run rsvg-convert (Debian package librsvg2-bin): " + str(e))
    if result.returncode != 0:
        fail("cannot read '%s': %s" % (svg_path, result.stderr.strip() or "rsvg-convert failed"))
    with Image.open(png) as image:
        return image.convert("RGBA")


def pack(sizes, page):
    """Shelf packing of (w, h) boxes, tallest first; positions or None when the page is too small."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    places = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        if x + w > page:
            x, y, shelf = 0, y + shelf, 0
        if w > page or y + h > page:
            return None
        places[i] = (x, y)
        x += w
        shelf = max(shelf, h)
    return places


def extrude(image, padding):
    """The image with `padding` pixels around it copied from its nearest edge pixel."""
    w, h = image.size
    out = Image.new("RGBA", (w + 2 * padding, h + 2 * padding))
    out.paste(image, (padding, padding))
    for i in range(padding):
        out.paste(image.crop((0, 0, w, 1)), (padding, i))
        out.paste(image.crop((0, h - 1, w, h)), (padding, padding + h + i))
    left = out.crop((padding, 0, padding + 1, h + 2 * padding))
    right = out.crop((padding + w - 1, 0, padding + w, h + 2 * padding))
    for i in range(padding):
        out.paste(left, (i, 0))
        out.paste(right, (padding + w + i, 0))
    return out


def main():
    if len(sys.argv) != 4:
        fail("usage: build_atlas.py ASSETS_DIR OUT_PNG OUT_JSON")
    assets_dir, out_png, out_json = sys.argv[1:]
    art_dir = os.path.join(assets_dir, "art")

    for asset_path, source in named_art(assets_dir):
        if not os.path.isfile(os.path.join(assets_dir, asset_path)):
            fail("'%s' names art '%s', which is missing from %s" % (source, asset_path, assets_dir))

    svgs = []
    for root, _, files in os.walk(art_dir):
        svgs += [os.path.join(root, name) for name in files if name.endswith(".svg")]
    svgs.sort()

    images = []
    with tempfile.TemporaryDirectory() as work:
        for svg in svgs:
            images.append(extrude(rasterise(svg, work), PADDING))

    sizes = [image.size for image in images]
    page = 256
    places = pack(sizes, page)
    while places is None:
        page *= 2
        if page > MAX_PAGE:
            fail("the art does not fit a %dx%d atlas" % (MAX_PAGE, MAX_PAGE))
        places = pack(sizes, page)
    height = page
    while height > 1 and all(y + h <= height // 2 for (_, y), (_, h) in zip(places, sizes)):
        height //= 2  # the unused bottom half of the page is dropped

    atlas = Image.new("RGBA", (page, height))
    sprites = {}
    for svg, image, (x, y) in zip(svgs, images, places):
        atlas.paste(image, (x, y))
        asset_path = os.path.relpath(svg, assets_dir).replace(os.sep, "/")
        sprites[asset_path] = {"x": x + PADDING, "y": y + PADDING,
                               "w": image.size[0] - 2 * PADDING, "h": image.size[1] - 2 * PADDING}

    premultiplied = Image.frombytes("RGBA", atlas.size, atlas.convert("RGBa").tobytes())
    os.makedirs(os.path.dirname(os.path.abspath(out_png)), exist_ok=True)
    premultiplied.save(out_png, optimize=False, compress_level=6)
    index = {"image": os.path.basename(out_png), "width": page, "height": height,
             "padding": PADDING, "sprites": sprites}
    with open(out_json, "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
