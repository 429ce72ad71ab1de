#!/usr/bin/env python3
"""Writes the cases of the test screen printer tests as a C++ include file:
text record lists (hand-made edge cases and random ones) with the cells a
printer of the list format writes, in order, and the registers it leaves;
and numbers with the cells of their decimal digits.

The list format: records of a halfword cell offset (the low half of the
first cell's address, the high half 0x0031) followed by bytes up to a 0; a
byte 0x01-0x7F is a character, the cell getting the current attribute byte
in bits 8-15; a byte 0x80-0xFF makes its complement the attribute and takes
no cell; the attribute goes on into later records; before the first code it
is bits 8-15 of r0. A zero halfword ends the list. r2's low half is added to
every cell offset (16-bit).

Usage: print_cases.py OUTPUT
"""

import random
import sys

TEXT = 0x31F000


def record(row, column, body):
    cell = (TEXT + 128 * row + 2 * column) & 0xFFFF
    return [cell & 0xFF, cell >> 8] + list(body) + [0]


def end():
    return [0, 0]


def print_list(data, r0, r1, r2):
    """The cells written (address, value) in order and r10 (bytes used), r11, r0, r1."""
    writes, i, r11 = [], 0, TEXT
    while True:
        offset = data[i] | data[i + 1] << 8
        i += 2
        r1 = (r1 & 0xFFFF0000) | offset
        if offset == 0:
            return writes, i, r11, r0, r1
        r11 = (r11 & 0xFFFF0000) | ((offset + r2) & 0xFFFF)
        while True:
            byte = data[i]
            i += 1
            r0 = (r0 & 0xFFFFFF00) | byte
            if byte == 0:
                break
            if byte & 0x80:
                r0 = (r0 & 0xFFFF0000) | ((0xFF - byte) << 8)
            else:
                writes.append((r11, r0 & 0xFFFF))
                r11 += 2


def decimal(value, r10):
    """The cells of value's digits leftward from r10 - 2, in order, and r10, r1 at the end."""
    writes = []
    while True:
        value, digit = divmod(value, 10)
        r10 -= 2
        writes.append((r10, 0x0430 + digit))
        if value == 0:
            return writes, r10, 0x0430 + digit


def random_list(rng):
    data = []
    for _ in range(rng.randint(1, 5)):
        body = []
        for _ in range(rng.randint(0, 12)):
            body.append(rng.randint(0x80, 0xFF) if rng.random() < 0.2 else rng.randint(1, 0x7F))
        data += record(rng.randint(0, 29), rng.randint(0, 52), body)
    return data + end()


def main():
    rng = random.Random(33)
    A, B = ord("A"), ord("B")
    lists = [
        ("empty list", end(), 0x1234ABCD, 0, 0),
        ("empty record moves only the start cell", record(4, 6, []) + end(), 0x00000500, 0, 0),
        ("A, code 0xFB, B: two adjacent cells", record(2, 3, [A, 0xFB, B]) + end(), 0x00000000, 0, 0),
        ("attribute before the first code from r0", record(0, 0, [A, B]) + end(), 0xCAFE5A00, 0x77770000, 0),
        ("attribute carried across records",
         record(5, 1, [0xF5, A]) + record(6, 1, [B]) + record(7, 1, []) + record(8, 1, [A]) + end(), 0, 0, 0),
        ("r2 offset added to every record", record(3, 4, [A]) + record(9, 0, [0xFD, B]) + end(), 0, 0, 0x0102),
        ("r2 offset wraps in the low half", record(29, 63, [A, B]) + end(), 0, 0, 0xFFF0),
        ("a code as the last byte", record(1, 1, [A, 0x80]) + end(), 0, 0xFFFF, 0),
    ]
    lists += [(f"random {n}", random_list(rng), rng.getrandbits(32), rng.getrandbits(32),
               rng.getrandbits(32) & 0xFFFF0FFF) for n in range(40)]
    out = ["// Written by print_cases.py: text record lists and their cells.", "const list_case list_cases[] = {"]
    for n, (what, data, r0, r1, r2) in enumerate(lists):
        at = 0x0A0000 + 0x101 * n  # odd and even starts
        writes, used, r11, r0_out, r1_out = print_list(data, r0, r1, r2)
        out.append(f'    {{"{what}", 0x{at:06X}, {{{", ".join(f"0x{b:02X}" for b in data)}}}, '
                   f"0x{r0:08X}, 0x{r1:08X}, 0x{r2:08X}, "
                   f'{{{", ".join(f"{{0x{a:06X}, 0x{v:04X}}}" for a, v in writes)}}}, '
                   f"0x{at + used:06X}, 0x{r11:06X}, 0x{r0_out:08X}, 0x{r1_out:08X}}},")
    out.append("};")
    numbers = [0, 4294967295, 9, 10, 100, 65535, 1000000000] + [rng.getrandbits(32) for _ in range(20)]
    out.append("const decimal_case decimal_cases[] = {")
    for value in numbers:
        r10 = 0x31F000 + 128 * rng.randint(0, 29) + 2 * rng.randint(10, 63)
        writes, r10_out, r1 = decimal(value, r10)
        out.append(f"    {{{value}u, 0x{r10:06X}, "
                   f'{{{", ".join(f"{{0x{a:06X}, 0x{v:04X}}}" for a, v in writes)}}}, 0x{r10_out:06X}, 0x{r1:04X}}},')
    out.append("};")
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
