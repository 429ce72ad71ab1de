#!/usr/bin/env python3
"""Writes the cases of the palette fade step tests, as a C++ include file:
random palette buffers (some colours with bit 15 set) and saved copies
(some equal, some near, some with bit 15), with the buffer after one
brighten step and after one darken step, from a model of the steps.

Brighten: for each component, the colour word plus that component's unit,
limited to the saved colour word (unsigned 16-bit compare of the whole
words), masked to the component. Darken: each non-zero component one unit
lower. Bit 15 is dropped by both.

Usage: fade_cases.py OUTPUT
"""

import random
import sys

UNITS = ((0x0001, 0x001F), (0x0020, 0x03E0), (0x0400, 0x7C00))


def brighten(colour, saved):
    out = 0
    for unit, mask in UNITS:
        t = (colour + unit) & 0xFFFF
        if t > saved:
            t = saved
        out |= t & mask
    return out


def darken(colour):
    out = 0
    for unit, mask in UNITS:
        c = colour & mask
        if c:
            c -= unit
        out |= c
    return out


def near(rng, colour):
    """A colour a few units from colour in each component."""
    out = 0
    for unit, mask in UNITS:
        c = (colour & mask) // unit + rng.randint(-3, 3)
        out |= (min(31, max(0, c)) * unit) & mask
    return out


def colours(rng):
    buffer, saved = [], []
    for _ in range(1024):
        kind = rng.randrange(6)
        c = rng.getrandbits(16) if kind == 0 else rng.getrandbits(15)
        if kind == 1:
            s = c
        elif kind == 2:
            s = near(rng, c)
        elif kind == 3:
            s = rng.getrandbits(16)
        elif kind == 4:
            s = 0x7FFF
        else:
            s = rng.getrandbits(15)
        buffer.append(c)
        saved.append(s)
    return buffer, saved


def row(values):
    return "{" + ", ".join(f"0x{v:04X}" for v in values) + "}"


def main():
    rng = random.Random(61)
    lines = ["// Written by fade_cases.py: the palette fade steps' cases.",
             "const fade_case FADE_CASES[] = {"]
    for _ in range(6):
        buffer, saved = colours(rng)
        bright = [brighten(c, s) for c, s in zip(buffer, saved)]
        dark = [darken(c) for c in buffer]
        lines.append("    {" + row(buffer) + ",\n     " + row(saved) + ",\n     " + row(bright) + ",\n     " +
                     row(dark) + "},")
    lines.append("};")
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
