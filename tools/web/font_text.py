#!/usr/bin/env python3
"""Writes every character the game can draw to OUT: the non-ASCII characters of the content and
of the game's source texts, plus ASCII, kana, CJK punctuation and full-width forms."""
import pathlib
import sys

KINDS = {".json", ".cpp", ".h"}
RANGES = [(0x20, 0x7E), (0x3000, 0x30FF), (0xFF00, 0xFFEF)]


def main(out, roots):
    chars = set()
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in KINDS or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="ignore")
            chars.update(c for c in text if ord(c) > 0x7E)
    pathlib.Path(out).write_text("".join(sorted(chars)), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
