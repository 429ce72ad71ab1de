#!/usr/bin/env python3
"""Writes text_layer.png: the picture that game/display/tests/text_card_test.cpp
expects after the display set-up and its prints, painted here from the same
strings and the same synthetic font, through Python's own formatting.

The synthetic character patterns: pixel (x, y) of character c has pen
(13 c + 5 x + 3 y) & 15 (pen 0 transparent), except that characters 0 (the
empty cell) and 32 (space) are blank. Palette entry i holds i in the
normal form, so a pixel of colour k and pen p shows entry 16 k + p: red
(i & 31) x 8, green ((i >> 5) & 31) x 8, blue 0. Empty pixels show the
background, entry 0 (black). The picture is 320 x 224.

Run from anywhere: python3 make_text_card.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, ROWS = 320, 224


def pen(c, x, y):
    return 0 if c in (0, 32) else (13 * c + 5 * x + 3 * y) & 15


def bcd(value):
    """The lowest 8 decimal digits as a packed BCD number."""
    return int(f"{value:010d}"[-8:], 16)


# (row, column, colour, text, character offset): the prints of the test.
PRINTS = [
    (1, 2, 1, "DUSKHELM", 0),            # string, attribute 0x02
    (3, 4, 2, f"{0x05:X}".rjust(2), 0),  # 2 digits, no leading zeros
    (3, 10, 2, f"{0x0A3F:04X}", 0),      # 4 digits with leading zeros
    (5, 2, 3, f"{bcd(4294967295):08X}", 0),  # decimal through packed BCD
    (5, 12, 3, f"{bcd(1234):X}".rjust(6), 0),
    (7, 0, 2, "ABC", 256),               # attribute bit 0: characters 256 up
    (27, 39, 1, "Z", 0),                 # the last cell of the 320-pixel picture
]


def main():
    px = [[(0, 0, 0)] * WIDTH for _ in range(ROWS)]
    for row, column, colour, text, offset in PRINTS:
        for k, ch in enumerate(text):
            c = 0 if ch == " " else ord(ch) + offset  # leading cells stay empty
            for y in range(8):
                for x in range(8):
                    p = pen(c, x, y)
                    if p:
                        i = colour * 16 + p
                        px[row * 8 + y][(column + k) * 8 + x] = ((i & 31) * 8, ((i >> 5) & 31) * 8, 0)
    raw = b"".join(b"\0" + bytes(v for rgb in line for v in rgb) for line in px)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, ROWS, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, "text_layer.png"), "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
