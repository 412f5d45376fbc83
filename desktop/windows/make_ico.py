#!/usr/bin/env python3
"""Packs square PNG images into one Windows icon file, each image kept as PNG inside it.

    make_ico.py OUTPUT.ico IMAGE.png...

Windows has read PNG images inside icons since Vista: they stay small and keep their alpha as drawn.
The images go in in the order given, so the same images always make the same bytes.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 6


def image_size(name, data):
    """The side of a square 8-bit RGBA PNG of at most 256 pixels; anything else is refused."""
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"make_ico: {name} is not a PNG image")
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    if width != height or not 1 <= width <= 256:
        sys.exit(f"make_ico: {name} is {width} x {height}; an icon's image is square, at most 256 pixels")
    if depth != 8 or colour != RGBA:
        sys.exit(f"make_ico: {name} is not 8-bit RGBA")
    return width


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_ico.py OUTPUT.ico IMAGE.png...")
    images = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        images.append((image_size(name, data), data))
    if len({size for size, _ in images}) != len(images):
        sys.exit("make_ico: two images of the same size")

    # ICONDIR, then one ICONDIRENTRY per image, then the images. A side of 256 is written as 0.
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = [], []
    for size, data in images:
        side = size % 256
        entries.append(struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset))
        bodies.append(data)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(header + b"".join(entries) + b"".join(bodies))


if __name__ == "__main__":
    main()
