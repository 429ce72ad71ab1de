#!/usr/bin/env python3
"""A model of test mode's coin settings screens, written from their
description, on top of the menu's model (render_menu.py): the preset screen
(chute mode, credits to start, presets with their rows, custom and free-play
rows), the 416-pixel detail screen with its values and tables, and the credit
cells with the fraction and two-digit glyphs that they build into the text
layer's character patterns from the small digit font. Texts, tables and the
font come from the program image.

  render_coin.py walk IMAGE TEXT PATTERNS --frame N --settings S [--edge F:INPUT ...] [--poke F:ADDRESS:VALUE ...]
      The text layer after frame N of a walk through the menu into the coin
      screens (the menu drawn before the first edge, a service press; one
      state step a frame; pokes of the setting bytes before the frame's step).
      S is the setting bytes chutes,common,chute1,chute2,bonus,credits at the
      walk's start. TEXT gets the 30 rows of 64 cells (little-endian
      halfwords), PATTERNS a record for every character whose pattern was
      built: its number and its 32 bytes. Prints "wide" or "narrow", the
      picture's width after the frame.
  render_coin.py run IMAGE TEXT PATTERNS ROUTINE [NAME=VALUE ...]
      One routine of the model on an empty text layer, with the settings,
      work bytes and registers given (decimal or 0x hexadecimal); ROUTINE is
      one of preset-entry (the entry and its frame step), preset-return,
      redraw, preset-rows,
      custom-rows, free-play-rows, detail-entry, detail-values, credit-cells.
      For the credit cells it prints the registers they leave and, a line a
      glyph, the 1-bit rows each glyph was built from.
"""

import struct
import sys

from render_menu import Menu, TEXT, TEXT_END, MENU_TEXT_MORE, MENU, Unknown

PATTERNS = 0x31C000
PRESET_ENTRY, PRESET_FRAME, DETAIL_FRAME = 0x13965C, 0x139699, 0x139C2B
PRESET_ITEMS, DETAIL_ITEMS, DETAIL_MARKERS = 0x139830, 0x139D54, 0x139D68
PRESET_TEXT, SHARED_TEXT, CHUTE_MODE_TEXTS = 0x13B060, 0x13B0E4, 0x13B0FC
DETAIL_TEXT, DETAIL_HEADING, SEPARATE_TEXT = 0x13B126, 0x13B1C2, 0x13B20B
BONUS_STRINGS, FREE_PLAY, ROW_LABEL, CUSTOM_LABEL = 0x13B21E, 0x13B238, 0x13B26C, 0x13B27F
GROUPS, PRESETS, PRESET_LIST, STEP_MAP, SWITCH_MAP = 0x13B286, 0x13B295, 0x13B296, 0x13B2FE, 0x13B318
DIGITS = 0x13B332
SLASH = DIGITS + 84
SETTINGS = {0x20B310: "chutes", 0x20B311: "common", 0x20B312: "chute1", 0x20B313: "chute2",
            0x20B314: "bonus", 0x20B316: "credits"}
M32 = 0xFFFFFFFF


def sx8(v):
    v &= 0xFF
    return v - 256 if v & 0x80 else v


def negative8(v):
    return bool(v & 0x80)


def sdiv8(a, b):
    a, b = sx8(a), sx8(b)
    if b == 0:
        raise Unknown("V60 division by zero")
    q = abs(a) // abs(b)
    return (q if (a < 0) == (b < 0) else -q) & 0xFF


def srem8(a, b):
    a, b = sx8(a), sx8(b)
    if b == 0:
        raise Unknown("V60 division by zero")
    r = abs(a) % abs(b)
    return (-r if a < 0 else r) & 0xFF


def divu(a, b):
    if b == 0:
        raise Unknown("V60 division by zero")
    return a // b, a % b


class Coin(Menu):
    def __init__(self, image, settings, item9_shown=True, service_at_draw=False, save_count=0):
        super().__init__(image, item9_shown, service_at_draw, save_count)
        self.s = dict(settings)
        self.work = 0
        self.count = self.index = 0
        self.values = [0, 0, 0, 0]
        self.patterns = {}
        self.sources = []  # (first character, the 1-bit rows it was built from)
        self.wide = False

    def rom(self, a):
        if a >= 0x200000:
            raise Unknown(f"a read at {a:06X} past the program ROM")
        return self.rom8(a)

    def rom32_any(self, a):
        return self.rom(a) | self.rom(a + 1) << 8 | self.rom(a + 2) << 16 | self.rom(a + 3) << 24

    def set_high(self, a, value):
        """A byte write to the attribute byte of the cell at a."""
        self.put(a, (self.cell(a) & 0xFF) | value << 8)

    def string(self, a, at, attribute):
        """The string printer: the address after the 0 and the cell after the last."""
        while True:
            byte = self.rom(a)
            a += 1
            if byte == 0:
                return a, at
            self.put(at, attribute << 8 | byte)
            at += 2

    def hex2(self, value, at, attribute):
        """Two hexadecimal digits from at, the leading one blank when 0."""
        value &= 0xFF
        code = lambda d: attribute << 8 | (0x30 + d if d < 10 else 0x37 + d)
        self.put(at + 2, code(value & 15))
        self.put(at, code(value >> 4) if value >> 4 else 0)

    def clear(self, first, rows, cells):
        for row in range(rows):
            for c in range(cells):
                self.put(first + 128 * row + 2 * c, 0)

    def marker_at(self, cell):
        self.target = cell
        self.timer = 0
        self.recolour(cell + 4, 10)

    # ---- the preset screen

    def dispatch(self, pressed):
        if self.state == PRESET_ENTRY:
            self.preset_draw(4, 0x31FB06)
            self.preset_frame(pressed)
        elif self.state == PRESET_FRAME:
            self.preset_frame(pressed)
        elif self.state == DETAIL_FRAME:
            self.detail_frame(pressed)
        else:
            super().dispatch(pressed)

    def preset_draw(self, cursor, marker):
        self.wide = False
        self.cells = {}
        self.print_list(PRESET_TEXT)
        self.work = cursor
        self.redraw()
        self.print_list(MENU_TEXT_MORE)
        self.marker_at(marker)
        self.state = PRESET_FRAME

    def preset_frame(self, pressed):
        if "service" in pressed:
            self.marker_off(0)
            n = (self.work + 1) & 0xFF
            n = 0 if sx8(n) > 4 else n
            self.work = n
            self.marker_at(0x31F206 + 256 * ((n + 5) & 0xFF if sx8(n) >= 3 else n))
        if "test" in pressed:
            self.item(self.rom32(PRESET_ITEMS + 4 * self.work))
        self.blink()

    def item(self, routine):
        items = {0x139844: self.chute_mode, 0x13989B: self.credits_step, 0x1398B2: self.next_preset,
                 0x13991A: self.detail_draw, 0x139E11: self.back_to_menu, 0x139D72: self.common_step,
                 0x139D89: self.bonus_step, 0x139DA0: self.chute1_step, 0x139DB7: self.chute2_step,
                 0x139DCE: self.back_to_presets}
        if routine not in items:
            raise Unknown(f"the coin screens have no item {routine:06X}")
        items[routine]()

    def redraw(self):
        s = self.s
        self.print_list(self.rom32(CHUTE_MODE_TEXTS + 4 * s["chutes"]))
        self.put(0x31F334, s["credits"] + 0x0430)
        self.put(0x31F344, 0x0A20 if s["credits"] == 1 else 0x0A53)
        self.values = [s["common"], s["bonus"], s["chute1"], s["chute2"]]
        packed = sum(v << 8 * k for k, v in enumerate(self.values))
        self.count = self.rom8(PRESETS) >> 2
        if s["bonus"] == 1:
            self.index = (self.count - 1) & 0xFF
            self.line_start()
            self.put(0x31F440, 0x0832)
            self.put(0x31F442, 0x0836)
            self.free_play_rows()
        else:
            match = next((i for i in range(self.count) if self.rom32(PRESET_LIST + 4 * i) == packed), None)
            if match is None:
                self.custom_rows()
            else:
                self.index = match
                self.line_start()
                n = match + 1
                self.hex2((n // 10) << 4 | n % 10, 0x31F440, 8)
                self.preset_rows(0x31F440)
        if s["chutes"] == 0:
            self.print_list(SHARED_TEXT)
        else:
            self.put(0x31F51E, 0)
            self.put(0x31F520, 0)
            self.clear(0x31F788, 5, 26)

    def line_start(self):
        for a, v in ((0x31F438, 0x0820), (0x31F43A, 0x0820), (0x31F43C, 0x0820), (0x31F43E, 0x0823)):
            self.put(a, v)

    def preset_rows(self, at):
        common, bonus, chute1, chute2 = self.values
        if bonus == 1:
            self.free_play_rows()
            return
        k = sdiv8(sx8(bonus + 1) * sx8(chute1), common) or 1
        self.put(at + 32, 0 if k == 1 else 0x0A53)
        self.put(at + 14, 0x0400 | (k // 10 + 0x30 if k // 10 else 0))
        self.put(at + 16, 0x0400 | (k % 10 + 0x30))
        p = GROUPS
        while True:
            p += 1
            if sx8(self.rom8(p - 1)) > sx8(self.index):
                break
        start, end = self.rom8(p - 2), self.rom8(p - 1)
        if sx8(end - start) > 1:
            self.put(at + 34, 0x0428)
            self.put(at + 36, 0x0400 | ((self.index - start + 0x41) & 0xFF))
            self.put(at + 38, 0x0429)
        else:
            for c in (34, 36, 38):
                self.put(at + c, 0)
        row = 0x31F596
        for chute, value in enumerate((chute1, chute2)):
            if chute:
                row += 256
            row = self.chute_rows(row, value, bonus, common)

    def chute_rows(self, row, value, bonus, common):
        """The row search of one chute: rows printed, the rest cleared."""
        units = counter = 0
        rows, count = 3, 0x30
        for _ in range(1000):
            count = (count + 1) & 0xFF
            units = (units + value) & M32
            if bonus:
                counter = (counter + value) & 0xFF
                q = sdiv8(counter, bonus)
                if q:
                    units = (units & ~0xFF) | ((units + q) & 0xFF)
                    row = self.preset_row(row, count, divu(units, common)[0])
                    break
            credits, left = divu(units, common)
            if left:
                continue
            if not bonus:
                row = self.preset_row(row, count, credits)
                break
            if rows == 1:
                continue
            row = self.preset_row(row, count, credits)
            rows -= 1
            if rows:
                continue
            return row
        else:
            raise Unknown("the row search does not end")
        for _ in range(rows - 1):
            self.clear(row, 1, 18)
            row += 128
        return row

    def preset_row(self, row, count, credits):
        self.string(ROW_LABEL, row + 4, 0x0A)
        if count != 0x31:
            self.put(row + 12, 0x0A53)
        self.put(row, 0x0400 | count)
        if credits != 1:
            self.put(row + 32, 0x0A53)
        self.put(row + 16, (credits + 0x0430) & 0xFFFF)
        return row + 128

    def custom_rows(self):
        self.index = 0xFF
        self.string(CUSTOM_LABEL, 0x31F438, 8)
        row = 0x31F596
        for _ in range(2):
            for k in range(3):
                self.string(ROW_LABEL, row + 4, 0x0A)
                self.put(row, 0x0431 + k)
                if k:
                    self.put(row + 12, 0x0A53)
                row += 128
            row += 256
        r = {"r13": self.s["common"], "r14": self.s["bonus"], "r17": 0x04E8, "r16": 0x31F5A4}
        for value in (self.s["chute1"], self.s["chute2"]):
            r.update(r15=value, r8=0, r9=0, r19=0)
            for _ in range(3):
                r["r12"] = 1
                self.credit_cells(r)
                self.put(r["r16"] - 2, 0x0A43)
                r["r16"] += 120
            r["r16"] += 256

    def free_play_rows(self):
        a, at = self.string(FREE_PLAY, 0x31F596, 8)
        for _ in range(2):
            at += 76
            self.clear(at, 1, 26)
            at += 52
        self.string(a - 26, at + 334, 8)

    def load(self, i):
        v = self.rom32(PRESET_LIST + 4 * i)
        self.values = [v >> 8 * k & 0xFF for k in range(4)]
        self.s["common"], self.s["bonus"], self.s["chute1"], self.s["chute2"] = self.values

    def chute_mode(self):
        self.s["chutes"] ^= 1
        if self.s["chutes"]:
            if negative8(self.index):
                self.custom_rows()
            else:
                self.index = self.rom8(SWITCH_MAP + self.index)
                self.load(self.index)
        self.redraw()

    def step(self, name, limit, restart, unsigned):
        v = (self.s[name] + 1) & 0xFF
        if (v >= limit) if unsigned else (sx8(v) >= limit):
            v = restart
        self.s[name] = v

    def credits_step(self):
        self.step("credits", 3, 1, False)
        self.redraw()

    def next_preset(self):
        i = 0 if negative8(self.index) else (self.index + 1) & 0xFF
        if i >= self.count:
            i = 0
        if self.s["chutes"]:
            i = self.rom8(STEP_MAP + i)
        self.index = i
        self.load(i)
        self.redraw()

    def back_to_menu(self):
        self.state = MENU
        self.wide = False

    # ---- the detail screen

    def detail_draw(self):
        self.cells = {}
        self.wide = True
        for offset in (0, 0x0380):
            self.column_digits(self.print_list(DETAIL_HEADING, offset), 9)
        self.print_list(DETAIL_TEXT)
        if self.s["chutes"]:
            self.print_list(SEPARATE_TEXT)
        self.detail_values()
        self.work = 4
        self.marker_at(0x31FB08)
        self.state = DETAIL_FRAME

    def column_digits(self, at, n):
        at += 6
        for k in range(n):
            self.put(at, self.attribute << 8 | (0x31 + k))
            at += 8

    def detail_frame(self, pressed):
        if "service" in pressed:
            self.marker_off(0)
            n = (self.work + 1) & 0xFF
            n = 0 if sx8(n) > 4 else n
            if n == 3 and self.s["chutes"]:
                n = 4
            self.work = n
            self.marker_at(0x31F208 + self.rom16(DETAIL_MARKERS + 2 * n))
        if "test" in pressed:
            self.item(self.rom32(DETAIL_ITEMS + 4 * self.work))
        self.blink()

    def value(self, v, at):
        self.put(at + 14, 0 if v == 1 else 0x0A53)
        self.hex2(v, at, 4)

    def detail_values(self):
        s = self.s
        self.set_high(0x31F236 + 18, 4)
        self.value(s["common"], 0x31F236)
        if s["bonus"] == 0:
            self.string(BONUS_STRINGS + 52, 0x31F32A, 8)
        elif s["bonus"] == 1:
            self.string(BONUS_STRINGS + 26, 0x31F32A, 8)
        else:
            _, at = self.string(BONUS_STRINGS, 0x31F32A, 0x0A)
            self.hex2(s["bonus"], at - 52, 4)
            self.set_high(at - 52 + 28, 4)
        for at, name in ((0x31F546, "chute1"), (0x31F8C6, "chute2")):
            self.set_high(at - 32, 4)
            self.value(s[name], at)
        for name, at, first in (("chute1", 0x31F69C, 0x04FC), ("chute2", 0x31FA1C, 0x04E1)):
            if s["bonus"] == 1:
                _, end = self.string(FREE_PLAY, at, 8)
                self.clear(end, 1, 10)
            else:
                self.credit_cells({"r13": s["common"], "r14": s["bonus"], "r15": s[name], "r16": at, "r17": first,
                                   "r8": 0, "r9": 0, "r19": 0, "r12": 9})
        if s["chutes"]:
            self.clear(0x31F78C, 6, 44)

    def step_detail(self, name, limit, restart, unsigned):
        self.step(name, limit, restart, unsigned)
        self.detail_values()

    def common_step(self):
        self.step_detail("common", 10, 1, False)

    def bonus_step(self):
        self.step_detail("bonus", 10, 0, True)

    def chute1_step(self):
        self.step_detail("chute1", 10, 1, False)

    def chute2_step(self):
        self.step_detail("chute2", 10, 1, False)

    def back_to_presets(self):
        self.preset_draw(3, 0x31FA06)
        self.blink()

    # ---- the credit cells and their glyphs

    def credit_cells(self, r):
        """r12 groups from r16 with the registers of the credit cell routine."""
        while True:
            r["r9"] = (r["r9"] + r["r15"]) & M32
            if r["r14"]:
                r["r19"] = (r["r19"] + r["r15"]) & 0xFF
                q = sdiv8(r["r19"], r["r14"])
                if q:
                    r["r9"] = (r["r9"] & ~0xFF) | ((r["r9"] + q) & 0xFF)
                    r["r19"] = srem8(r["r19"], r["r14"])
            r["r8"], r0 = divu(r["r9"], r["r13"]) if r["r13"] else (r["r9"], r["r9"])
            if not negative8(r["r8"] - 9):
                r["r8"] = (r["r8"] & ~0xFFFF) | 9
                r0 = 0
            if r0 == 0:
                self.cell_out(r, 0)
                if negative8(r["r8"] - 10):
                    r["r8"] = (r["r8"] & ~0xFFFF) | ((r["r8"] + 0x0430) & 0xFFFF)
                    self.cell_out(r, r["r8"] & 0xFFFF)
                    self.cell_out(r, r["r8"] >> 16)
                else:
                    self.two_digits(r)
                    self.cell_out(r, 0)
            else:
                if negative8(r["r8"] - 10):
                    r["r8"] = (r["r8"] & ~0xFFFF) | ((r["r8"] + 0x0430) & 0xFFFF)
                    self.cell_out(r, r["r8"] & 0xFFFF)
                else:
                    self.two_digits(r)
                r["r17"] = (r["r17"] & ~0xFFFF) | ((r["r17"] - 2) & 0xFFFF)
                left = r["r17"] & 0xFFFF
                self.cell_out(r, left)
                self.cell_out(r, (left & 0xFF00) | ((left + 1) & 0xFF))
                self.unpack(self.fraction(r0, r["r13"]), r["r17"] & 0xFF)
            self.cell_out(r, 0)
            r["r12"] = (r["r12"] - 1) & M32
            if r["r12"] == 0:
                return

    def cell_out(self, r, value):
        self.put(r["r16"], value)
        r["r16"] += 2

    def fraction(self, numerator, denominator):
        """The 16 pattern bytes of a fraction's two characters."""
        top = [self.rom(DIGITS + 8 * numerator + 3 + k) for k in range(8)]
        bottom = [self.rom(DIGITS + 8 * denominator + k) | self.rom(SLASH + k) for k in range(8)]
        return top + bottom

    def two_digits(self, r):
        tens, units = (r["r8"] & 0xFF) // 10, (r["r8"] & 0xFF) % 10
        # Each half of the tens' eight bytes shifted left by 4 as one long.
        halves = []
        for k in (0, 4):
            shifted = (self.rom32_any(DIGITS + 8 * tens + 1 + k) << 4) & M32
            halves.append(shifted | self.rom32_any(DIGITS + 8 * units + 1 + k))
        pattern = list(struct.pack("<II", *halves))
        r["r17"] = (r["r17"] & ~0xFFFF) | ((r["r17"] - 1) & 0xFFFF)
        self.cell_out(r, r["r17"] & 0xFFFF)
        self.unpack(pattern, r["r17"] & 0xFF)

    def unpack(self, rows, first):
        """The 1-bit font unpacker in pen 1 (a drop shadow in pen 2), characters from `first`."""
        self.sources.append((first, bytes(rows)))
        for c in range(len(rows) // 8):
            out, carry = [], 0
            for byte in rows[8 * c:8 * c + 8]:
                mask = 0
                for bit in range(8):
                    if byte & 0x80 >> bit:
                        mask |= 1 << (28 - 4 * bit)
                row = (carry & ~(mask * 15) & M32) | mask
                out += list(struct.pack(">I", row))
                carry = (2 * mask) >> 4
            self.patterns[(first + c) & 0xFF] = bytes(out)


def write_outputs(model, text_path, patterns_path):
    with open(text_path, "wb") as f:
        for a in range(TEXT, TEXT_END, 2):
            f.write(struct.pack("<H", model.cell(a)))
    with open(patterns_path, "wb") as f:
        for c in sorted(model.patterns):
            f.write(bytes([c]) + model.patterns[c])


def number(text):
    return int(text, 0)


def walk(image, args):
    frame, edges, pokes, settings = None, {}, {}, None
    i = 0
    while i < len(args):
        option, value = args[i], args[i + 1]
        i += 2
        if option == "--frame":
            frame = int(value)
        elif option == "--edge":
            at, name = value.split(":")
            edges.setdefault(int(at), set()).add(name)
        elif option == "--poke":
            at, address, byte = value.split(":")
            pokes.setdefault(int(at), []).append((int(address, 16), int(byte, 16)))
        elif option == "--settings":
            values = [int(v) for v in value.split(",")]
            settings = dict(zip(("chutes", "common", "chute1", "chute2", "bonus", "credits"), values))
        else:
            raise Unknown(f"unknown option {option}")
    if frame is None or settings is None or not edges:
        raise Unknown("a walk needs --frame, --settings and its edges")
    model = Coin(image, settings)
    first = min(edges)
    if edges[first] != {"service"}:
        raise Unknown("the first edge must be a service press alone")
    model.dispatch(set())
    for f in range(first, frame + 1):
        for address, byte in pokes.get(f, []):
            if address not in SETTINGS:
                raise Unknown(f"the model keeps no byte at {address:06X}")
            model.s[SETTINGS[address]] = byte
        model.dispatch(edges.get(f, set()))
    print("wide" if model.wide else "narrow")
    return model


def run(image, routine, args):
    given = {k: number(v) for k, v in (a.split("=") for a in args)}
    settings = {k: given.pop(k, 0) for k in ("chutes", "common", "chute1", "chute2", "bonus", "credits")}
    model = Coin(image, settings)
    model.attribute = 0
    model.index = given.pop("index", 0)
    model.count = model.rom8(PRESETS) >> 2
    model.values = [settings["common"], settings["bonus"], settings["chute1"], settings["chute2"]]
    registers = {k: v for k, v in given.items() if k.startswith("r")}
    if routine == "preset-rows":
        model.preset_rows(0x31F440)
    elif routine == "custom-rows":
        model.custom_rows()
    elif routine == "free-play-rows":
        model.free_play_rows()
    elif routine == "redraw":
        model.redraw()
    elif routine == "detail-values":
        model.detail_values()
    elif routine == "preset-entry":
        model.state = PRESET_ENTRY
        model.dispatch(set())
    elif routine == "preset-return":
        model.back_to_presets()
    elif routine == "detail-entry":
        model.detail_draw()
    elif routine == "credit-cells":
        model.credit_cells(registers)
        print(" ".join(f"{k}={v:#x}" for k, v in sorted(registers.items())))
        for first, rows in model.sources:
            print(f"rows {first:#x} {rows.hex()}")
    else:
        raise Unknown(f"no routine {routine}")
    return model


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in ("walk", "run"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[2], "rb") as f:
        image = f.read()
    try:
        if sys.argv[1] == "walk":
            model = walk(image, sys.argv[5:])
        else:
            model = run(image, sys.argv[5], sys.argv[6:])
    except Unknown as problem:
        print(f"render_coin.py: {problem}", file=sys.stderr)
        return 1
    write_outputs(model, sys.argv[3], sys.argv[4])
    return 0


if __name__ == "__main__":
    sys.exit(main())
