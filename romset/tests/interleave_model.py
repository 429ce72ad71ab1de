#!/usr/bin/env python3
"""An independent model of how the ROM regions are made from the set's files.

interleave_model.py FOLDER SEED COUNT

Prints "REGION OFFSET VALUE" lines (decimal) for sampled offsets of each
region: the first bytes, the bytes around every file boundary, and COUNT
random offsets per region; and "eeprom WORD VALUE" for every EEPROM word.
"""
import random
import sys

folder, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])


def rom(name):
    with open(f"{folder}/{name}", "rb") as f:
        return f.read()


f = {n: rom(f"dhm-{n:02d}.rom") for n in [1, 2, 3, 4, 5, 6, 7, 8] + list(range(10, 20))}


def program(a):
    if a < 0x80000:
        return f[1][a % 0x20000]
    if a < 0x100000:
        return f[2][(a - 0x80000) % 0x20000]
    k = (a - 0x100000) // 2
    return (f[3] if a % 2 == 0 else f[4])[k % 0x40000]


def tiles(a):
    return (f[10] if a % 2 == 0 else f[11])[a // 2]


def sprites(a):
    half, rest = divmod(a, 0x800000)
    i, within = divmod(rest, 8)
    lane, byte = divmod(within, 2)
    return f[12 + 4 * half + lane][2 * i + byte]


def sound(a):
    if a < 0x100000:
        return f[5][a % 0x10000]
    return f[5 + a // 0x100000][a % 0x100000]


regions = [("program", 0x200000, program, 0x20000), ("tiles", 0x400000, tiles, 0x100000),
           ("sprites", 0x1000000, sprites, 0x100000), ("sound", 0x400000, sound, 0x10000)]
rng = random.Random(seed)
for name, size, model, step in regions:
    offsets = set(range(64))
    for boundary in range(step, size, step):
        offsets.update(range(boundary - 9, boundary + 9))
    offsets.update(range(size - 16, size))
    offsets.update(rng.randrange(size) for _ in range(count))
    for a in sorted(offsets):
        print(name, a, model(a))

eeprom = rom("dhm-20.eep")
for k in range(64):
    print("eeprom", k, eeprom[2 * k] * 256 + eeprom[2 * k + 1])
