#!/usr/bin/env python3
"""A model of the palette animation loader: the block records of a chain in
program ROM and the palette_animation image (0x20BC00) that loading the
chain gives. Writes the cases as a C++ include: the ROM bytes of each chain,
its first record, the set number and the expected image.

A block record at R: halfword destination, byte repeat count, byte frame
count, long (address of the next record + 8), then frames of a halfword
duration and 16 colours. The chain's block count is the halfword in front
of its first record. palette_animation: set, 0xFF, the block count, then a
12-byte block per record: the low byte of the first frame's duration, the
frame count, 1, 0, the long R + 10, the destination, the repeat count as a
halfword."""

import sys

BASE = 0x1F8000


class Rand:
    def __init__(self, seed):
        self.x = seed

    def next(self, n):
        self.x = (self.x * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.x >> 8) % n


def u16(v):
    return [v & 0xFF, (v >> 8) & 0xFF]


def u32(v):
    return u16(v & 0xFFFF) + u16(v >> 16)


def record_bytes(rnd, frames, next_address):
    b = u16(0x20 * rnd.next(0x400)) + [rnd.next(256), frames] + u32(next_address + 8)
    for _ in range(frames):
        b += u16(rnd.next(0x10000))
        for _ in range(16):
            b += u16(rnd.next(0x8000))
    return b


def chain(seed, set_number, layout, count=None, tail=0x1F0000):
    """layout: (offset from BASE, frames) per record, in chain order."""
    rnd = Rand(seed)
    rom = []
    addresses = [BASE + off for off, _ in layout]
    for i, (off, frames) in enumerate(layout):
        nxt = addresses[i + 1] if i + 1 < len(addresses) else tail
        rom.append((BASE + off, record_bytes(rnd, frames, nxt)))
    n = len(layout) if count is None else count
    first = addresses[0] if addresses else BASE + 0x10
    rom.insert(0, (first - 2, u16(n)))
    return set_number, first, rom, image(set_number, first, dict(rom), n)


def read(rom, address, size):
    for start, data in rom.items():
        if start <= address and address + size <= start + len(data):
            return data[address - start:address - start + size]
    raise ValueError("model read outside the chain at %06X" % address)


def image(set_number, first, rom, count):
    out = [set_number, 0xFF] + u16(count)
    r = first
    for _ in range(count):
        head = read(rom, r, 10)
        out += [head[8], head[3], 1, 0] + u32(r + 10) + head[0:2] + u16(head[2])
        link = head[4] | head[5] << 8 | head[6] << 16 | head[7] << 24
        r = link - 8
    return out


def main():
    cases = [
        chain(1, 9, [(0x010, 2), (0x400, 1), (0x200, 3)]),
        chain(2, 10, [(0x800, 1)]),
        chain(3, 7, [(0xC00, 4), (0xA00, 1), (0x900, 2), (0x700, 1), (0x600, 2)]),
        chain(4, 5, [], count=0),
        chain(5, 0x83, [(0x1002, 1), (0x1100, 2)]),
    ]
    lines = ["// Written by palette_animation_model.py: {set, first record, ROM bytes, image}."]
    for set_number, first, rom, img in cases:
        parts = []
        for address, data in rom:
            parts.append("{0x%06X, {%s}}" % (address, ", ".join("0x%02X" % b for b in data)))
        lines.append("{0x%02X, 0x%06X, {%s}, {%s}}," % (set_number, first, ", ".join(parts),
                                                       ", ".join("0x%02X" % b for b in img)))
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
