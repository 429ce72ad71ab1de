#!/usr/bin/env python3
"""Renders the text layer of test mode's input test, switch and output test,
game settings editor, bookkeeping pages and bookkeeping clear screen from
the program image, as a walk through the menu leaves it after a given frame,
and writes its 30 rows of 64 cells (little-endian halfwords, the bytes from
guest 0x31F000 to 0x31FEFF).

A model of the screens written from their description, on top of
render_menu.py's model of the menu: one state step per frame, the screens'
lists, tables and texts read from the image in the text record list format,
the settings and the bookkeeping block from the dumps of work RAM and shared
RAM taken before the walk's first edge, the input ports from the events
given. r0's bits 8-15, the attribute before a list's first code, are
followed where the routines leave them known.

Usage: render_screens.py IMAGE OUTPUT --frame N --work-ram FILE --shared-ram FILE
       [--edge FRAME:service|test ...] [--poke FRAME:ADDRESS:VALUE ...]
       [--port FRAME:ADDRESS:VALUE ...] [--dip-off]
       render_screens.py IMAGE OUTPUT --screen STATE --work-ram FILE --shared-ram FILE
       [--port 0:ADDRESS:VALUE ...] [--dip-off]
Addresses and values in hexadecimal; a port event sets the byte that the
port at ADDRESS (0xC00000-0xC0007E) reads from that frame on. With --screen
one state (a screen's entry) runs once on a clear text layer, with the
auto-advance byte of the work RAM given and no switch newly pressed.
"""

import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from render_menu import MENU, Menu, Unknown  # noqa: E402

TEXT = 0x31F000

# Settings and test globals in work RAM, the bookkeeping block in shared RAM.
DISPLAY_BITS, CABINET, CHUTES = 0x20B30E, 0x20B30F, 0x20B310
DEMO_SOUND, EXTRA_INPUTS, DIP_COPY = 0x20B315, 0x20B318, 0x20B319
ENERGY_INDEX, LIVES, PLAYER_ENERGY = 0x20B31A, 0x20B31B, 0x20B31C
BLOCK = 0x701F00

# ROM: texts and tables.
INPUT_HEADING, INPUT_CAPTIONS, INPUT_LISTS = 0x13A77A, 0x13A78C, 0x13A7A4
SWITCH_TEXT, DRIVEN_TEXT, IDLE_TEXT, OUTPUT_LIST = 0x13ADCE, 0x13AE13, 0x13AE5C, 0x13AE68
SETTINGS_ITEMS, SETTINGS_TEXT, DIP_CAPTION = 0x139544, 0x13AF02, 0x13AFC1
DEMO_TEXTS, DISPLAY_TEXTS, EXTRA_TEXTS, DIP_TEXTS = 0x13AFD4, 0x13AFDC, 0x13AFE4, 0x13AFEC
ENERGY_LEVELS = 0x13B050
PAGE1_TEXT, PAGE2_TEXT, CLEAR_TEXT, CLEARED_TEXT = 0x13B38E, 0x13B506, 0x13B600, 0x13B635
MENU_TEXT_MORE, PROMPTS = 0x13B644, 0x13B68B
BOOK_DEFAULTS = 0x13591C

# States.
INPUT, INPUT_FRAME, SWITCH, SWITCH_FRAME = 0x138F1C, 0x138F75, 0x138FD8, 0x138FF2
SETTINGS, SETTINGS_FRAME = 0x13938C, 0x1393BC
BOOK1, BOOK1_FRAME, BOOK2, BOOK2_FRAME = 0x13A004, 0x13A032, 0x13A048, 0x13A070
CLEAR, CLEAR_FRAME, CLEARED = 0x13A328, 0x13A34F, 0x13A3BE
SETTINGS_MARKERS = 0x31F212


def cell(row, column):
    return TEXT + 128 * row + 2 * column


class Screens(Menu):
    def __init__(self, image, work_ram, shared_ram, dip_on):
        self.work_ram = bytearray(work_ram)
        self.shared_ram = bytearray(shared_ram)
        self.dip_on = dip_on
        self.ports = {}
        super().__init__(image, True, False, 0)
        self.work_byte = 0
        self.layout = 0

    # Item 9 of the menu follows the cabinet type, which the editor changes.
    @property
    def shown(self):
        return self.available()

    @shown.setter
    def shown(self, _):
        pass

    def available(self):
        return self.dip_on and self.read8(CABINET) == 0

    # ---- guest memory of the model
    def read8(self, a):
        if 0x200000 <= a < 0x300000:
            return self.work_ram[a & 0xFFFF]
        if 0x700000 <= a < 0x800000:
            return self.shared_ram[a & 0x1FFF]
        raise Unknown(f"no model of memory at {a:06X}")

    def write8(self, a, v):
        if 0x200000 <= a < 0x300000:
            self.work_ram[a & 0xFFFF] = v & 0xFF
        elif 0x700000 <= a < 0x800000:
            self.shared_ram[a & 0x1FFF] = v & 0xFF
        else:
            raise Unknown(f"no model of memory at {a:06X}")

    def read16(self, a):
        return self.read8(a) | self.read8(a + 1) << 8

    def port32(self, a):
        """The 32-bit value read at a port: the port, 0xFF, the port two higher, 0xFF."""
        def port(p):
            if p == 0xC0000A:
                return 0xFE if self.dip_on else 0xFF  # bits 0-6; bit 7 (EEPROM data) is never tested
            return self.ports.get(p, 0xFF)

        return port(a) | 0xFF00 | port(a + 2) << 16 | 0xFF000000

    # ---- the text routines, with r0's attribute byte as each leaves it
    def clear_text(self):
        self.cells = {}
        self.attribute = None

    def list_end(self, a):
        """The address after the ending zero halfword of the list at a."""
        while self.rom16(a):
            a += 2
            while self.rom8(a):
                a += 1
            a += 1
        return a + 2

    def decimal(self, value, end):
        super().decimal(value & 0xFFFFFFFF, end)
        self.attribute = 0

    def recolour(self, a, attribute):
        super().recolour(a, attribute)
        self.attribute = attribute
        return a

    def marker_at(self, a):
        self.target = a
        self.timer = 0
        self.recolour(a + 4, 10)

    def prompt_setup(self):
        self.target = self.rom32(PROMPTS + 4 * (self.auto_advance & 1))
        self.timer = 0

    def prompt_blink(self):
        self.timer = (self.timer - 1) & 0xFF
        if not self.timer & 0x80:
            return
        first = 0x310000 | self.rom16(self.target)
        if self.cell(first) == 0:
            self.print_list(self.target)
            self.timer = 20
        else:
            a = first
            while True:
                self.put(a, 0)
                a += 2
                if self.cell(a) == 0:
                    break
            self.timer = 10

    def zero(self, a, cells):
        for k in range(cells):
            self.put(a + 2 * k, 0)

    # ---- input test and switch and output test
    def input_test(self, pressed):
        self.clear_text()
        self.print_list(INPUT_HEADING)
        n = self.read8(CABINET) + (3 if self.read8(CHUTES) else 0)
        self.layout = self.rom32(INPUT_LISTS + 4 * n)
        self.print_list(self.rom32(INPUT_CAPTIONS + 4 * n))
        if self.read8(EXTRA_INPUTS) == 0:
            self.zero(cell(15, 10), 10)
        self.prompt_setup()
        self.state = INPUT_FRAME
        self.input_frame(pressed)

    def indicator(self, a, released):
        word = 0x0013 if released else 0x0411
        self.put(a, word)
        self.put(a + 2, word + 1)
        self.attribute = (word + 1) >> 8

    def input_frame(self, pressed):
        a = self.layout
        while True:
            offset, port, bit = self.rom16(a), self.rom8(a + 2), self.rom8(a + 3)
            a += 4
            self.indicator(0x310000 | offset, self.port32(0xC00000 | port) >> (bit & 31) & 1)
            while self.rom16(a) == 0xFFFF and self.read8(EXTRA_INPUTS) != 0:
                a += 2
            if self.rom16(a) in (0, 0xFFFF):
                break
        if "test" in pressed:
            self.state = MENU
        self.prompt_blink()

    def switch_test(self, pressed):
        self.clear_text()
        self.print_list(SWITCH_TEXT)
        self.state = SWITCH_FRAME
        self.switch_frame(pressed)

    def switch_frame(self, pressed):
        if self.available() and self.read8(DIP_COPY) != 0:
            self.print_list(DRIVEN_TEXT)
            a = OUTPUT_LIST
            while True:
                offset, port, bit = self.rom16(a), self.rom8(a + 2), self.rom8(a + 3)
                a += 6
                self.indicator(0x310000 | offset, self.port32(0xC00000 | port) >> (bit & 31) & 1)
                if self.rom16(a) == 0:
                    break
        else:
            self.print_list(IDLE_TEXT)
            self.zero(cell(23, 4), 32)
        if "test" in pressed:
            self.state = MENU

    # ---- game settings editor
    def settings(self, pressed):
        self.clear_text()
        self.print_list(SETTINGS_TEXT)
        self.values()
        self.print_list(MENU_TEXT_MORE)
        self.work_byte = 8
        self.marker_at(SETTINGS_MARKERS + 256 * 9)
        self.state = SETTINGS_FRAME
        self.settings_frame(pressed)

    def value_text(self, table, setting):
        self.print_list(self.rom32(table + 4 * (self.read8(setting) & 1)))

    def values(self):
        energy = self.read8(ENERGY_INDEX)
        self.decimal((energy + 1) & 0xFF, cell(4, 31))
        a = cell(6, 15)
        for _ in range(2 * (energy + 1)):
            self.put(a, (self.cell(a) & 0x1FF) | 0x400)
            a += 2
        self.recolour(a, 0)
        self.decimal(self.read8(LIVES), cell(8, 31))
        self.zero(cell(10, 28), 3)
        self.decimal(self.read8(PLAYER_ENERGY), cell(10, 31))
        self.value_text(DEMO_TEXTS, DEMO_SOUND)
        self.value_text(DISPLAY_TEXTS, DISPLAY_BITS)
        self.decimal(self.read8(CABINET) + 2, cell(16, 30))
        self.value_text(EXTRA_TEXTS, EXTRA_INPUTS)

    def item7_line(self):
        if not self.available():
            self.zero(cell(20, 11), 20)
            return
        self.print_list(DIP_CAPTION)
        self.write8(DIP_COPY, self.read8(DIP_COPY) & 1)
        self.value_text(DIP_TEXTS, DIP_COPY)

    def settings_frame(self, pressed):
        self.item7_line()
        self.recolour(self.target + 4, 10)
        if (self.work_byte == 7 and not self.available()) or "service" in pressed:
            self.marker_off(0)
            self.attribute = 0
            n = (self.work_byte + 1) & 0xFF
            if n == 7 and not self.available():
                n = 8
            if (n if n < 0x80 else n - 0x100) > 8:
                n = 0
            self.work_byte = n
            self.marker_at(SETTINGS_MARKERS + 256 * (n + 1 if n else 0))
        if "test" in pressed:
            self.settings_item(self.rom32(SETTINGS_ITEMS + 4 * self.work_byte))
        self.blink()

    def settings_item(self, routine):
        def step(setting, limit, first):
            v = (self.read8(setting) + 1) & 0xFF
            self.write8(setting, first if v >= limit else v)

        if routine == 0x139568:
            level = (self.read8(ENERGY_INDEX) + 1) & 7
            self.write8(ENERGY_INDEX, level)
            self.write8(PLAYER_ENERGY, self.rom8(ENERGY_LEVELS + level))
        elif routine == 0x13958A:
            step(LIVES, 5, 1)
        elif routine == 0x1395A1:
            e = (self.read8(PLAYER_ENERGY) + 2) & 0xFF
            e = 16 if e > 48 else e
            self.write8(PLAYER_ENERGY, e)
            level = (self.read8(ENERGY_INDEX) - 1) & 0xFF
            self.write8(ENERGY_INDEX, 0 if e > 30 else 7 if level & 0x80 else level)
        elif routine == 0x1395DE:
            self.write8(DEMO_SOUND, self.read8(DEMO_SOUND) ^ 1)
        elif routine == 0x1395EE:
            self.write8(DISPLAY_BITS, self.read8(DISPLAY_BITS) ^ 1)
        elif routine == 0x139614:
            step(CABINET, 3, 0)
        elif routine == 0x13962B:
            self.write8(EXTRA_INPUTS, (self.read8(EXTRA_INPUTS) ^ 1) & 1)
        elif routine == 0x13963E:
            self.write8(DIP_COPY, (self.read8(DIP_COPY) ^ 1) & 1)
        elif routine == 0x139651:
            self.state = MENU
            return
        else:
            raise Unknown(f"no settings item routine at {routine:06X}")
        self.values()

    # ---- bookkeeping pages and clear screen
    def book(self, offset):
        return self.read16(BLOCK + offset)

    def seconds(self, offset):
        r = BLOCK + offset
        days = self.read16(r + 3)
        return ((((days * 24 + self.read8(r + 2)) * 60 + self.read8(r + 1)) * 60) + self.read8(r)) & 0xFFFFFFFF

    def time_fields(self, values, end):
        for k, v in enumerate(values):
            self.decimal(v, end - 6 * k)

    def count(self, value, end):
        if value <= 1:
            self.put(end - 12, 0)
        self.decimal(value, end)

    def page1(self):
        k = (0xFD + self.read8(CABINET) + (3 if self.read8(CHUTES) else 0)) & 0xFF
        total = self.book(6)
        self.decimal(self.book(6), cell(5, 30))
        total += self.book(8)
        self.decimal(self.book(8), cell(6, 30))
        for offset, row in ((10, 7), (12, 8)):
            k = (k - 1) & 0xFF
            if k & 0x80:
                self.recolour(cell(row, 12), 0)
            else:
                total += self.book(offset)
                self.decimal(self.book(offset), cell(row, 30))
        self.count(total, cell(9, 30))
        self.count(self.book(2), cell(11, 30))
        self.count(self.book(4), cell(12, 30))
        self.count(self.book(2) + self.book(4), cell(13, 30))
        plays = self.book(14)
        self.count(plays, cell(15, 30))
        for offset, row in ((16, 17), (22, 18)):
            r = BLOCK + offset
            self.time_fields([self.read8(r), self.read8(r + 1), self.read8(r + 2), self.read16(r + 3)], cell(row, 34))
        if plays:
            a = self.seconds(28) // plays
            self.time_fields([a % 60, a // 60 % 60, a // 3600 & 0xFF], cell(19, 34))
        r = BLOCK + 34
        self.time_fields([self.read8(r), self.read8(r + 1), self.read8(r + 2)], cell(20, 34))
        if not self.book(40) & 0x8000:
            r = BLOCK + 40
            self.time_fields([self.read8(r), self.read8(r + 1), self.read8(r + 2)], cell(21, 34))
        uptime = self.seconds(16)
        if uptime == 0:
            return
        share = (self.seconds(22) * 1000 & 0xFFFFFFFF) // uptime
        self.put(cell(22, 30), 0x0430 + share % 10)
        self.put(cell(22, 29), 0x042E)
        self.decimal(share // 10, cell(22, 29))

    def page2(self):
        classes = [self.book(60 + 2 * j) for j in range(12)]
        largest = max(classes)
        scale = 0 if largest == 0 else 0x140000 // largest
        for j, n in enumerate(classes):
            self.decimal(n, cell(6 + j, 18))
            for c in range(((n * scale + 0x8000) & 0xFFFFFFFF) >> 16):
                self.put(cell(6 + j, 18 + c), 0x0401)
        count = self.book(44)
        total = self.book(50) << 32 | self.book(46) | self.book(48) << 16
        self.decimal(0 if count == 0 else total // count, cell(20, 32))
        self.decimal(self.book(52), cell(21, 32))
        value = self.book(56)
        self.decimal(0 if value & 0x8000 else value, cell(22, 32))

    def book1(self, pressed):
        self.clear_text()
        self.print_list(PAGE1_TEXT)
        self.page1()
        self.work_byte = self.auto_advance
        self.auto_advance |= 1
        self.prompt_setup()
        self.state = BOOK1_FRAME
        self.book1_frame(pressed)

    def book1_frame(self, pressed):
        if "test" in pressed:
            self.state = BOOK2
        self.prompt_blink()

    def book2(self, pressed):
        self.clear_text()
        self.print_list(PAGE2_TEXT)
        self.page2()
        self.auto_advance = self.work_byte
        self.prompt_setup()
        self.state = BOOK2_FRAME
        self.book2_frame(pressed)

    def book2_frame(self, pressed):
        if "test" in pressed:
            self.state = MENU
        self.prompt_blink()

    def clear_screen(self, pressed):
        self.clear_text()
        self.print_list(CLEAR_TEXT)
        self.print_list(MENU_TEXT_MORE)
        self.marker_at(cell(12, 12))
        self.state = CLEAR_FRAME
        self.clear_frame(pressed)

    def reset_block(self):
        for k in range(124):
            self.write8(BLOCK + 2 + k, self.rom8(BOOK_DEFAULTS + k))

    def clear_frame(self, pressed):
        if "service" in pressed:
            self.marker_off(0)
            self.auto_advance ^= 2
            self.marker_at(self.target ^ 0x300)
        if "test" in pressed:
            chosen = self.auto_advance & 2
            self.auto_advance &= ~2
            if chosen:
                self.put(self.target, 0x0A7F)
                self.reset_block()
                self.print_list(CLEARED_TEXT)
                a = 0x310000 | self.rom16(self.list_end(CLEARED_TEXT))
                self.put(a, 0)
                a += 2
                while self.cell(a) & 0xFF:
                    self.put(a, 0)
                    a += 2
                self.prompt_setup()
                self.state = CLEARED
                return
            self.state = MENU
        self.blink()

    def cleared_frame(self, pressed):
        if "test" in pressed:
            self.state = MENU
        self.prompt_blink()

    def dispatch(self, pressed):
        screens = {INPUT: self.input_test, INPUT_FRAME: self.input_frame, SWITCH: self.switch_test,
                   SWITCH_FRAME: self.switch_frame, SETTINGS: self.settings, SETTINGS_FRAME: self.settings_frame,
                   BOOK1: self.book1, BOOK1_FRAME: self.book1_frame, BOOK2: self.book2,
                   BOOK2_FRAME: self.book2_frame, CLEAR: self.clear_screen, CLEAR_FRAME: self.clear_frame,
                   CLEARED: self.cleared_frame}
        if self.state in screens:
            screens[self.state](pressed)
        else:
            super().dispatch(pressed)


def events(items, parts):
    """FRAME:FIELD... items as {frame: [[FIELD, ...]]}."""
    out = {}
    for item in items:
        fields = item.split(":")
        if len(fields) != parts:
            raise Unknown(f"bad event {item}")
        out.setdefault(int(fields[0]), []).append(fields[1:])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("image")
    parser.add_argument("output")
    parser.add_argument("--frame", type=int)
    parser.add_argument("--screen")
    parser.add_argument("--work-ram", required=True)
    parser.add_argument("--shared-ram", required=True)
    parser.add_argument("--edge", action="append", default=[])
    parser.add_argument("--poke", action="append", default=[])
    parser.add_argument("--port", action="append", default=[])
    parser.add_argument("--dip-off", action="store_true")
    args = parser.parse_args()
    with open(args.image, "rb") as f:
        image = f.read()
    with open(args.work_ram, "rb") as f:
        work_ram = f.read()
    with open(args.shared_ram, "rb") as f:
        shared_ram = f.read()
    screens = Screens(image, work_ram, shared_ram, not args.dip_off)
    try:
        if args.screen:
            for _, address, value in (e.split(":") for e in args.port):
                screens.ports[int(address, 16)] = int(value, 16)
            screens.auto_advance = work_ram[0xB1D1]
            screens.state = int(args.screen, 16)
            screens.dispatch(set())
            return write(args.output, screens)
        if args.frame is None:
            raise Unknown("--frame or --screen is needed")
        edges = {}
        for frame, (name,) in ((f, e) for f, es in events(args.edge, 2).items() for e in es):
            edges.setdefault(frame, set()).add(name)
        pokes = events(args.poke, 3)
        ports = events(args.port, 3)
        first = min(edges)
        if edges[first] != {"service"}:
            raise Unknown("the first edge must be a service press alone")
        for frame in sorted(f for f in ports if f < first):
            for address, value in ports[frame]:
                screens.ports[int(address, 16)] = int(value, 16)
        screens.dispatch(set())  # the menu's draw, some frames before the first edge
        for frame in range(first, args.frame + 1):
            for address, value in pokes.get(frame, []):
                screens.write8(int(address, 16), int(value, 16))
            for address, value in ports.get(frame, []):
                screens.ports[int(address, 16)] = int(value, 16)
            screens.dispatch(edges.get(frame, set()))
    except Unknown as problem:
        print(f"render_screens.py: {problem}", file=sys.stderr)
        return 1
    return write(args.output, screens)


def write(path, screens):
    with open(path, "wb") as f:
        for a in range(TEXT, TEXT + 0xF00, 2):
            f.write(struct.pack("<H", screens.cell(a)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
