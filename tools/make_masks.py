#!/usr/bin/env python3
"""Writes the grey-level masks of the masked fade to content/sprites/masks/.

A fade covers the brightest parts of its mask first and the darkest last, so:
  horizontal  black on the left, white on the right: the cover sweeps in from the right edge
  radial      white in the corners, black in the middle: the cover closes in like an iris
  diagonal    white in the top-left corner, black in the bottom-right: a slanted wipe

and the cover picture the showcase wipes in with:
  cover       deep blue, lighter at the top, with thin slanted stripes

Only the standard library is used (8-bit PNG through zlib). Run from anywhere:
  python3 tools/make_masks.py
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 192, 108  # masks are smooth: the fade stretches them without loss
COVER_WIDTH, COVER_HEIGHT = 960, 544  # the cover is shown as it is, so it has the frame's size


def byte(v):
    return max(0, min(255, round(v * 255)))


def png(width, height, pixel, colour_type):
    """A PNG of 8-bit channels: colour type 0 (pixel gives one level) or 2 (an (r, g, b) tuple),
    channels in 0..1."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            value = pixel(x, y)
            if colour_type == 0:
                rows.append(byte(value))
            else:
                rows.extend(byte(c) for c in value)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def horizontal(x, y):
    return (x + 0.5) / WIDTH


def radial(x, y):
    # Distance from the centre in picture-relative units, 1 in the corners.
    dx = (x + 0.5) / WIDTH - 0.5
    dy = (y + 0.5) / HEIGHT - 0.5
    return math.hypot(dx, dy) / math.hypot(0.5, 0.5)


def diagonal(x, y):
    u = (x + 0.5) / WIDTH
    v = (y + 0.5) / HEIGHT
    return 1 - (u + v) / 2


def cover(x, y):
    v = (y + 0.5) / COVER_HEIGHT
    stripe = 0.06 if (x + y) % 24 < 4 else 0.0
    return (0.05 + stripe, 0.09 + 0.06 * (1 - v) + stripe, 0.22 + 0.12 * (1 - v) + stripe)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "masks")
    os.makedirs(folder, exist_ok=True)
    pictures = (("horizontal", horizontal, 0, WIDTH, HEIGHT), ("radial", radial, 0, WIDTH, HEIGHT),
                ("diagonal", diagonal, 0, WIDTH, HEIGHT), ("cover", cover, 2, COVER_WIDTH, COVER_HEIGHT))
    for name, pixel, colour_type, width, height in pictures:
        path = os.path.join(folder, name + ".png")
        with open(path, "wb") as f:
            f.write(png(width, height, pixel, colour_type))
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
