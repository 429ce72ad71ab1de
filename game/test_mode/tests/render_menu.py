#!/usr/bin/env python3
"""Renders the text layer of the test mode's menu from the program image, as
the menu leaves it after a given frame, and writes its 30 rows of 64 cells
(little-endian halfwords, the bytes from guest 0x31F000 to 0x31FEFF).

A model of the menu written from its description: the menu drawn once with
the cursor on item 10 (the caption and the settings save count when service
is held at the draw), then one state step per frame: item 9's name printed
or erased, the highlight repaired, the cursor moved on service (or off a
hidden item 9), the item under it started on test, the marker's blink. The
auto-advance toggle item swaps the mode line. The texts come from the image
in the text record list format.

The frame of the draw is not given; the first edge must be a service press,
whose move clears the marker and restarts its blink, so that the picture
from then on does not depend on it.

Usage: render_menu.py IMAGE OUTPUT --frame N [--edge FRAME:service|test ...]
       [--dip-off] [--cabinet N] [--service-at-draw] [--save-count N]
"""

import argparse
import struct
import sys

TEXT = 0x31F000
TEXT_END = 0x31FF00
MENU_ITEMS = 0x1387DC
MENU_TEXT = 0x13A5B1
MODE_LINE_TEXTS = 0x13A648
ITEM9_TEXT = 0x13A676
MENU_TEXT_MORE = 0x13B644
CAPTION = 0x13B6E5
MARKERS = 0x31F194
ITEM9_NAME = 0x31FA98
SAVE_COUNT_END = 0x31FD40
MARKER = 0x0A7F
MENU, MENU_FRAME, TOGGLE, EXIT = 0x138675, 0x1386E2, 0x138808, 0x13A40F


class Unknown(Exception):
    pass


class Menu:
    def __init__(self, image, item9_shown, service_at_draw, save_count):
        self.image = image
        self.shown = item9_shown
        self.service_at_draw = service_at_draw
        self.save_count = save_count
        self.cells = {}
        self.attribute = None  # r0's bits 8-15 as the printer finds them: unknown
        self.auto_advance = 0
        self.cursor = 10
        self.state = MENU
        self.target = None
        self.timer = 0

    def rom8(self, a):
        return self.image[a]

    def rom16(self, a):
        return self.image[a] | self.image[a + 1] << 8

    def rom32(self, a):
        return self.rom16(a) | self.rom16(a + 2) << 16

    def cell(self, a):
        return self.cells.get(a, 0)

    def put(self, a, v):
        if TEXT <= a < TEXT_END:
            self.cells[a] = v & 0xFFFF

    def print_list(self, a, offset=0):
        """Returns the cell after the last one written (the printer's r11)."""
        at = TEXT
        while True:
            start = self.rom16(a)
            a += 2
            if start == 0:
                return at
            at = 0x310000 | ((start + offset) & 0xFFFF)
            while True:
                byte = self.rom8(a)
                a += 1
                if byte == 0:
                    break
                if byte & 0x80:
                    self.attribute = 0xFF - byte
                elif self.attribute is None:
                    raise Unknown(f"the list at {a:06X} prints before its first attribute code")
                else:
                    self.put(at, self.attribute << 8 | byte)
                    at += 2

    def decimal(self, value, end):
        while True:
            value, digit = divmod(value, 10)
            end -= 2
            self.put(end, 0x0430 + digit)
            if value == 0:
                return

    def recolour(self, a, attribute):
        while True:
            character = self.cell(a) & 0x01FF
            self.put(a, character)
            if character == 0:
                return
            self.put(a, character | attribute << 8)
            a += 2

    def marker_on(self, item):
        self.target = MARKERS + 256 * item
        self.timer = 0
        self.recolour(self.target + 4, 10)

    def marker_off(self, attribute):
        self.put(self.target, 0)
        self.recolour(self.target + 4, attribute)

    def blink(self):
        self.timer = (self.timer - 1) & 0xFF
        if not self.timer & 0x80:
            return
        self.timer = 5
        self.put(self.target, self.cell(self.target) ^ MARKER)
        if self.cell(self.target):
            self.timer = 10

    def next_item(self, n):
        return 10 if n == 9 and not self.shown else n

    def mode_line(self):
        self.print_list(self.rom32(MODE_LINE_TEXTS + 4 * (self.auto_advance & 1)))

    def menu_state(self, pressed):
        if self.auto_advance & 1:
            self.cursor = self.next_item(self.cursor + 1)
            if self.cursor != 10:
                self.state = self.rom32(MENU_ITEMS + 4 * self.cursor)
                return
        self.cells = {}
        if self.service_at_draw:
            self.print_list(CAPTION)
            self.decimal(self.save_count, SAVE_COUNT_END)
        self.print_list(MENU_TEXT)
        self.mode_line()
        self.print_list(MENU_TEXT_MORE)
        self.marker_on(self.cursor)
        self.state = MENU_FRAME
        self.menu_frame(pressed)

    def menu_frame(self, pressed):
        if self.shown:
            self.print_list(ITEM9_TEXT)
        else:
            for a in range(ITEM9_NAME, ITEM9_NAME + 24, 2):
                self.put(a, 0)
        self.recolour(self.target + 4, 10)
        if (self.cursor == 9 and not self.shown) or "service" in pressed:
            self.marker_off(2 if self.cursor == 0 else 0)
            n = self.next_item(self.cursor + 1)
            self.cursor = 0 if n > 10 else n
            self.marker_on(self.cursor)
        if "test" in pressed:
            self.state = self.rom32(MENU_ITEMS + 4 * self.cursor)
        self.blink()

    def toggle(self):
        self.auto_advance ^= 1
        self.mode_line()
        self.recolour(self.target + 4, 10)
        self.state = MENU_FRAME

    def dispatch(self, pressed):
        if self.state == MENU:
            self.menu_state(pressed)
        elif self.state == MENU_FRAME:
            self.menu_frame(pressed)
        elif self.state == TOGGLE:
            self.toggle()
        elif self.state == EXIT:
            raise Unknown("test mode has been left")
        else:
            raise Unknown(f"the item state {self.state:06X} is not part of the menu")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("image")
    parser.add_argument("output")
    parser.add_argument("--frame", type=int, required=True)
    parser.add_argument("--edge", action="append", default=[])
    parser.add_argument("--dip-off", action="store_true")
    parser.add_argument("--cabinet", type=int, default=0)
    parser.add_argument("--service-at-draw", action="store_true")
    parser.add_argument("--save-count", type=int, default=0)
    args = parser.parse_args()
    with open(args.image, "rb") as f:
        image = f.read()
    edges = {}
    for e in args.edge:
        frame, name = e.split(":")
        edges.setdefault(int(frame), set()).add(name)
    menu = Menu(image, not args.dip_off and args.cabinet == 0, args.service_at_draw, args.save_count)
    try:
        first = min(edges)
        if edges[first] != {"service"}:
            raise Unknown("the first edge must be a service press alone")
        menu.dispatch(set())  # the draw, some frames before the first edge
        for frame in range(first, args.frame + 1):
            menu.dispatch(edges.get(frame, set()))
    except Unknown as problem:
        print(f"render_menu.py: {problem}", file=sys.stderr)
        return 1
    with open(args.output, "wb") as f:
        for a in range(TEXT, TEXT_END, 2):
            f.write(struct.pack("<H", menu.cell(a)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
