#!/usr/bin/env python3
"""Renders the text layer of a test screen from the ROM set's files: the
self test's result screen, the sound test's screen or a screen test page,
as the screen's description makes it, and writes its 30 rows of 64 cells
(little-endian halfwords, the bytes from guest 0x31F000 to 0x31FEFF).

The program image is assembled from the set's program files: dhm-01 and
dhm-02 four times each in the first and second half megabyte, dhm-03 and
dhm-04 interleaved (even and odd bytes) from 0x100000. Texts and tables
come from it in the text record list format (render_menu.py's printer).

self-test: the page text and the 19 result words: the RAM items good, the
ROM items by their checksums against the expected halfwords from 0x9FFF6;
with --inputs-held a bad check's checksum in four hexadecimal digits at its
display cell; the prompt of auto-advance off in its shown or its hidden
phase (--prompt).
Prints the 19 codes and the four checksums on standard output.

sound: the captions and the entry number (--number) right-aligned from row
10, column 21. screen: the first page with --steps prompt blink steps, or,
with --page 2, the second page after --first-steps steps of the first.

Usage: render_pages.py ROM_FOLDER OUTPUT self-test [--inputs-held] --prompt shown|hidden
       render_pages.py ROM_FOLDER OUTPUT sound --number N
       render_pages.py ROM_FOLDER OUTPUT screen [--page 2 --first-steps M] --steps N [--auto-advance A]
"""

import argparse
import binascii
import os
import struct
import sys

from render_menu import TEXT, TEXT_END, Menu, Unknown

PAGE_TEXT, RESULT_CELLS, RESULT_WORDS = 0x13A687, 0x13A73C, 0x13A762
ROM_CHECK_VALUES = 0x9FFF6
# Each ROM check's first byte, last byte, step and value display cell.
ROM_CHECKS = [(0x060001, 0x07FFFD, 1, 0x31F31C), (0x080001, 0x09FFF3, 1, 0x31F336),
              (0x100002, 0x13FFFA, 2, 0x31F41C), (0x100003, 0x13FFFB, 2, 0x31F436)]
PROMPT_TEXTS = 0x13B68B
SOUND_TEXT, SOUND_NUMBER = 0x13AE76, 0x31F52A
PAGE_1_TEXT, PAGE_2_TEXT = 0x13AED6, 0x13AEEB


def program_image(folder):
    image = bytearray(0x200000)

    def read(name, size):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        if len(data) != size:
            raise Unknown(f"{name} has {len(data)} bytes")
        return data

    for name, base in (("dhm-01.rom", 0x000000), ("dhm-02.rom", 0x080000)):
        data = read(name, 0x20000)
        for copy in range(4):
            image[base + 0x20000 * copy:base + 0x20000 * (copy + 1)] = data
    for name, lane in (("dhm-03.rom", 0), ("dhm-04.rom", 1)):
        data = read(name, 0x40000)
        for copy in range(2):
            image[0x100000 + lane + 0x80000 * copy:0x180000 + 0x80000 * copy:2] = data
    return bytes(image)


def checksum(data):
    """The remainder of 0xDE 0xBD 0xEB and data by x^16 + x^12 + x^5 + 1."""
    s = bytes([0xDE, 0xBD, 0xEB]) + bytes(data)
    return binascii.crc_hqx(s[:-2], 0) ^ (s[-2] << 8 | s[-1])


class Screen(Menu):
    """The text layer and the printer of render_menu.py, with the test
    screens' own drawing."""

    def __init__(self, image):
        super().__init__(image, True, False, 0)
        self.timer = 0

    def cells_of(self, at, text, attribute):
        for k, c in enumerate(text):
            self.put(at + 2 * k, attribute << 8 | ord(c))

    def prompt_set_up(self, auto_advance):
        self.target = self.rom32(PROMPT_TEXTS + 4 * (auto_advance & 1))
        self.timer = 0

    def prompt_blink(self):
        """One prompt blink step: the list printed when its first cell is
        blank, else that cell's run of non-blank cells erased."""
        self.timer = (self.timer - 1) & 0xFF
        if not self.timer & 0x80:
            return
        at = 0x310000 | self.rom16(self.target)
        if self.cell(at) == 0:
            self.print_list(self.target)
            self.timer = 20
            return
        while True:
            self.put(at, 0)
            at += 2
            if self.cell(at) == 0:
                break
        self.timer = 10

    def self_test(self, inputs_held, prompt_shown):
        codes, sums = [0] * 4 + [2] * 15, []
        for k, (first, last, step, display) in enumerate(ROM_CHECKS):
            sums.append(checksum(self.image[first:last + 1:step]))
            codes[k] = 2 if sums[k] == self.rom16(ROM_CHECK_VALUES + 2 * k) else 3
            if codes[k] == 3 and inputs_held:
                self.cells_of(display, f"{sums[k]:04X}", 4)
        self.print_list(PAGE_TEXT)
        for item, code in enumerate(codes):
            word = RESULT_WORDS + 6 * code
            at = 0x310000 | self.rom16(RESULT_CELLS + 2 * item)
            text = "".join(chr(self.rom8(word + k)) for k in range(1, 5))
            self.cells_of(at, text, self.rom8(word))
        # The prompt's first blink step prints it, the 22nd erases its first
        # record's cells again; every later phase looks like one of them.
        self.prompt_set_up(0)
        for _ in range(1 if prompt_shown else 22):
            self.prompt_blink()
        return codes, sums

    def sound_test(self, number):
        self.print_list(SOUND_TEXT)
        digits = str(number)
        self.cells_of(SOUND_NUMBER + 2 * (4 - len(digits)), digits, 4)

    def edges(self, top, bottom, left, right):
        for c in range(1, 39):
            self.put(TEXT + 2 * c, top)
            self.put(TEXT + 27 * 128 + 2 * c, bottom)
        for r in range(1, 27):
            self.put(TEXT + 128 * r, left)
            self.put(TEXT + 128 * r + 78, right)

    def first_page(self, auto_advance, steps):
        self.print_list(PAGE_1_TEXT)
        self.edges(0x0C15, 0x0C15, 0x0C16, 0x0C16)
        for (r, c), word in zip(((0, 0), (0, 39), (27, 0), (27, 39)), (0x0C17, 0x0C18, 0x0C19, 0x0C1A)):
            self.put(TEXT + 128 * r + 2 * c, word)
        for bar in range(4):
            for r in range(4 + 5 * bar, 9 + 5 * bar):
                for c in range(4, 36):
                    self.put(TEXT + 128 * r + 2 * c, (7 + c - 4) << 9 | (bar + 1))
        self.prompt_set_up(auto_advance | 1)
        for _ in range(steps):
            self.prompt_blink()

    def second_page(self, auto_advance, steps):
        self.edges(0x0C1D, 0x0C1E, 0x0C1B, 0x0C1C)
        for r in range(1, 27):
            for c in range(1, 39):
                self.put(TEXT + 128 * r + 2 * c, 0x0C1F)
        self.print_list(PAGE_2_TEXT)
        self.prompt_set_up(auto_advance)
        self.put(TEXT + 25 * 128 + (68 if auto_advance & 1 else 64), 0)
        for _ in range(steps):
            self.prompt_blink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("rom")
    parser.add_argument("output")
    parser.add_argument("screen", choices=["self-test", "sound", "screen"])
    parser.add_argument("--inputs-held", action="store_true")
    parser.add_argument("--prompt", choices=["shown", "hidden"], default="hidden")
    parser.add_argument("--number", type=int, default=0)
    parser.add_argument("--page", type=int, choices=[1, 2], default=1)
    parser.add_argument("--first-steps", type=int, default=0)
    parser.add_argument("--steps", type=int, default=0)
    parser.add_argument("--auto-advance", type=int, default=0)
    args = parser.parse_args()
    try:
        screen = Screen(program_image(args.rom))
        if args.screen == "self-test":
            codes, sums = screen.self_test(args.inputs_held, args.prompt == "shown")
            print("codes", " ".join(str(c) for c in codes))
            print("checksums", " ".join(f"{s:04X}" for s in sums))
        elif args.screen == "sound":
            screen.sound_test(args.number)
        elif args.page == 1:
            screen.first_page(args.auto_advance, args.steps)
        else:
            screen.first_page(args.auto_advance, args.first_steps)
            screen.second_page(args.auto_advance, args.steps)
    except (Unknown, OSError) as problem:
        print(f"render_pages.py: {problem}", file=sys.stderr)
        return 1
    with open(args.output, "wb") as f:
        for a in range(TEXT, TEXT_END, 2):
            f.write(struct.pack("<H", screen.cell(a)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
