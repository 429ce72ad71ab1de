#!/usr/bin/env python3
"""Writes the renderer's test cards: the pictures expected for the board
states that video/tests/cards_test.cpp sets up, painted here from plain
rectangles, and their FNV-1a picture hashes (hashes.txt).

The palette of every card encodes its own index (entry i holds i), so a
colour names the palette index that won: red = i & 31, green = (i >> 5) & 31,
blue = (i >> 10) & 31, each times 8.

Run from anywhere: python3 make_cards.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = 224


def colour(index):
    return ((index & 31) * 8, ((index >> 5) & 31) * 8, ((index >> 10) & 31) * 8)


class Card:
    def __init__(self, width, index):
        self.width = width
        self.px = [[colour(index)] * width for _ in range(ROWS)]

    def rect(self, x0, y0, x1, y1, rgb):
        """Paints columns x0..x1 and rows y0..y1, inclusive."""
        for y in range(max(y0, 0), min(y1, ROWS - 1) + 1):
            for x in range(max(x0, 0), min(x1, self.width - 1) + 1):
                self.px[y][x] = rgb

    def fnv(self):
        h = 0xCBF29CE484222325
        for row in self.px:
            for r, g, b in row:
                for byte in (b, g, r):
                    h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
        return h

    def png(self, path):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, ROWS, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def layers_card():
    """320 wide. Background bank 1 colour 0 (index 1024); tilemap 0 at 2x zoom,
    priority 2, one solid tile (index 0x25) over 0-31 x 0-31; tilemap 2,
    priority 3, solid tiles (index 21) over 16-79 x 16-47 with clip window 0
    cutting out columns 64-71; text, priority 3, one character (bank 2,
    index 2048 + 0x37) over 40-47 x 24-31; bitmap, priority 4, pen 9 with
    colour bits 0x200 over 60-99 x 40-59."""
    c = Card(320, 1024)
    c.rect(0, 0, 31, 31, colour(0x25))
    c.rect(16, 16, 63, 47, colour(21))
    c.rect(72, 16, 79, 47, colour(21))
    c.rect(40, 24, 47, 31, colour(2048 + 0x37))
    c.rect(60, 40, 99, 59, colour(0x209))
    return c


def flip_card():
    """416 wide, screen flipped. Background one colour per line: line
    223 - y at row y; tilemap 3, priority 1, a solid tile at plane 0-15 x
    0-15 (index 0x45) drawn only inside clip window 0 (0-7 x 0-7, mirrored to
    408-415 x 216-223); text, priority 2, a character at plane 504-511 x
    248-255 (index 0x57), shown at 0-7 x 0-7."""
    c = Card(416, 0)
    for y in range(ROWS):
        c.rect(0, y, 415, y, colour(223 - y))
    c.rect(408, 216, 415, 223, colour(0x45))
    c.rect(0, 0, 7, 7, colour(0x57))
    return c


CARDS = {"layers": layers_card, "flip": flip_card}


def main():
    lines = []
    for name, make in CARDS.items():
        card = make()
        card.png(os.path.join(HERE, name + ".png"))
        lines.append("%s %016x\n" % (name, card.fnv()))
    with open(os.path.join(HERE, "hashes.txt"), "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
