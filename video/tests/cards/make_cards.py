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


def sprites_card():
    """320 wide, sprites only (grouping row 10, group 0 at priority 1, bank 0),
    in list order: A 16 x 16 of index 0x105 at 20-35 x 30-45; E 8 x 8 of
    0x407 at 30-37 x 40-47 over it; B a 2 x 2 checker (8 x 2 source drawn
    16 x 4, centre-anchored at 100, 100) of 0x206 and 0x207 at 93-108 x
    99-102; C 16 x 8 mirrored, source pens 1 then 2, so 0x302 at 200-207
    and 0x301 at 208-215, rows 50-57; then a clip entry ending at row 150
    and G 16 x 16 of 0x505 at 250-265 x 140-155, cut to rows 140-150."""
    c = Card(320, 0)
    c.rect(20, 30, 35, 45, colour(0x105))
    c.rect(30, 40, 37, 47, colour(0x407))
    c.rect(93, 99, 100, 100, colour(0x206))
    c.rect(101, 99, 108, 100, colour(0x207))
    c.rect(93, 101, 100, 102, colour(0x207))
    c.rect(101, 101, 108, 102, colour(0x206))
    c.rect(200, 50, 207, 57, colour(0x302))
    c.rect(208, 50, 215, 57, colour(0x301))
    c.rect(250, 140, 265, 150, colour(0x505))
    return c


def staircase_card():
    """416 wide. Every layer solid, each tilemap and the bitmap inside a clip
    window from column 0: text to 151 (priority 6, index 2048 + 0x113),
    tilemap n to 199 + 50 n (priority 5 - n, index (n + 3) 1024 + 0x21 +
    16 n), bitmap to 399 (priority 1, index 0xC04), background index 0.
    Sprites: rows 0-111 columns 0-99 group 0 at priority 7 (1024 + 0xA1);
    rows 112-223 columns 0-379 group 1 at priority 3 (1024 + 0xB2), which
    wins its tie with tilemap 2 and lies below tilemap 1."""
    c = Card(416, 0)
    for y0, y1 in ((0, 111), (112, 223)):
        c.rect(0, y0, 399, y1, colour(0xC04))
        for n in (3, 2, 1, 0):
            c.rect(0, y0, 199 + 50 * n, y1, colour((n + 3) * 1024 + 0x21 + 16 * n))
            if n == 2 and y0 == 112:
                c.rect(0, y0, 379, y1, colour(1024 + 0xB2))
        c.rect(0, y0, 151, y1, colour(2048 + 0x113))
    c.rect(0, 0, 99, 111, colour(1024 + 0xA1))
    return c


def blend_card():
    """320 wide, an RGB palette. Background (0, 0, 24). Rows 0-159: tilemap 2
    in ten bars of 32 columns, bar i of colour (3i, 31 - 3i, 2i), blended
    with the background at weight 3 (half and half). Rows 160-191: text of
    colour (16, 16, 16) with colour offsets +31, -31, +5 (clamped). Rows
    192-223, columns 0-159: a sprite shadow pen halving the background."""
    c = Card(320, 0)
    c.rect(0, 0, 319, 223, (0, 0, 24 * 8))
    w = 3
    for i in range(10):
        top, low = (3 * i, 31 - 3 * i, 2 * i), (0, 0, 24)
        mixed = tuple((a * (7 - w) + b * (w + 1)) >> 3 for a, b in zip(top, low))
        c.rect(32 * i, 0, 32 * i + 31, 159, tuple(v * 8 for v in mixed))
    clamp = lambda v: max(0, min(31, v))
    c.rect(0, 160, 319, 191, (clamp(16 + 31) * 8, clamp(16 - 31) * 8, clamp(16 + 5) * 8))
    c.rect(0, 192, 159, 223, (0, 0, 12 * 8))
    return c


CARDS = {"layers": layers_card, "flip": flip_card, "sprites": sprites_card, "staircase": staircase_card,
         "blend": blend_card}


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
