#!/usr/bin/env python3
"""Writes the grey-level masks of the masked fade to content/sprites/masks/.

A fade covers the brightest parts of its mask first and the darkest last, so:
  horizontal  black on the left, white on the right: the cover sweeps in from the right edge
  radial      white in the corners, black in the middle: the cover closes in like an iris
  diagonal    white in the top-left corner, black in the bottom-right: a slanted wipe

Only the standard library is used (8-bit grey PNG through zlib). Run from anywhere:
  python3 tools/make_masks.py
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 192, 108


def png_grey(width, height, level):
    """A PNG (colour type 0, 8 bits) whose pixel (x, y) is level(x, y) in 0..1."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.append(max(0, min(255, round(level(x, y) * 255))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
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


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "masks")
    os.makedirs(folder, exist_ok=True)
    for name, level in (("horizontal", horizontal), ("radial", radial), ("diagonal", diagonal)):
        path = os.path.join(folder, name + ".png")
        with open(path, "wb") as f:
            f.write(png_grey(WIDTH, HEIGHT, level))
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
