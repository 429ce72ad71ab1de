#!/usr/bin/env python3
"""Writes the dispatch table of the translated program, the placeholders of
the routines it calls but does not have yet, and the routine index; checks
the translated sources with the translation lint.

Every V60_ENTRY(sub_XXXXXX) in the given sources becomes a row of the table,
in ascending guest address order. Every V60_EXTERN(sub_XXXXXX) names a
routine that a source calls directly; when no source defines it, it gets a
placeholder that ends the run like a transfer to untranslated code. The
placeholders have no rows. A test program may give files of stand-ins
(--stand-ins): V60_STAND_IN(sub_XXXXXX) runs in place of a routine that is
still pending, with a row of its own; a stand-in of a translated routine is
reported and ignored.

Prints how many entries are translated and lists the pending ones. Fails
(exit status 1, one line per fault, file:line first) on a malformed name, an
address defined twice, a sub_ function defined without the marker, a
translated source under the game folder that the build does not compile,
and every finding of the lint (see lint() and game/README.md). Output files
are only rewritten when their contents change, so an unchanged table
compiles nothing.
"""

import argparse
import os
import re
import sys

ENTRY = re.compile(r"\bV60_ENTRY\s*\(\s*(\w*)\s*\)")
EXTERN = re.compile(r"\bV60_EXTERN\s*\(\s*(\w*)\s*\)")
STAND_IN = re.compile(r"\bV60_STAND_IN\s*\(\s*(\w*)\s*\)")
NAME = re.compile(r"sub_[0-9A-F]{6}\Z")
UNMARKED = re.compile(r"^[ \t]*(?:static[ \t]+)?void[ \t]+(sub_\w+)[ \t]*\([ \t]*\)\s*\{", re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
LITERAL = re.compile(r"\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'")

# Instruction macros: the first argument is the instruction's address.
INSTRUCTION_MACROS = ("V60_I", "V60_B", "V60_BR", "V60_CALL", "V60_CALL_AT", "V60_JMP", "V60_JMP_AT",
                      "V60_RET", "V60_RETIS", "V60_HCALL", "V60_HCALL_AT", "V60_HJMP", "V60_HJMP_AT",
                      "V60_HRET", "v60_call_direct")
PLAIN_TRANSFERS = ("V60_CALL", "V60_CALL_AT", "V60_JMP", "V60_JMP_AT", "V60_RET", "V60_RETIS")
HELPER_TRANSFERS = ("V60_HCALL", "V60_HCALL_AT", "V60_HJMP", "V60_HJMP_AT", "V60_HRET", "V60_HGO")
CALL_FORMS = ("V60_CALL", "V60_CALL_AT", "V60_HCALL", "V60_HCALL_AT", "v60_call_direct")
MACRO_CALL = re.compile(r"\b(" + "|".join(sorted(INSTRUCTION_MACROS, key=len, reverse=True)) + r")\s*\(")
LABEL = re.compile(r"(?<![\w:])(L[0-9A-F]{6})\s*:(?!:)")
HEX_ADDRESS = re.compile(r"0x([0-9A-Fa-f]{1,6})\Z")

# Calls that reach the guest bus (each access has side effects and an order).
BUS_CALL = re.compile(
    r"\b(mox_read(?:8|16|32)|mox_write(?:8|16|32)|v60_push|v60_pop|v60_(?:test1|set1|clr1|not1)"
    r"|v60_move(?:8|16|32)|v60_[a-z]+(?:8|16|32)_mm?|v60_search_\w+|v60_compare_\w+|v60_move_string"
    r"|v60_move_bits_\w+|v60_divux|v60_divx|v60_frame_wait|v60_retis)\s*\(")

# The V60's mnemonics (with any size suffix after a dot).
MNEMONICS = set("""
ABSF ADD ADDC ADDDC ADDF AND ANDBSD ANDBSU ANDN BC BE BGE BGT BH BL BLE BLT BN BNC BNE BNH BNL BNV BNZ BP BR BRK
BRKV BSR BV BZ CALL CAXI CHKAR CHKAW CHKAE CHLVL CLR1 CLRTLB CLRTLBA CMP CMPBFS CMPBFZ CMPBFL CMPC CMPCF CMPCS
CMPF CVT CVTD DBGE DBGT DBH DBL DBLE DBLT DBN DBNE DBNH DBNL DBNV DBP DBR DBV DBE DEC DISPOSE DIV DIVU DIVX DIVUX
EXTBFS EXTBFZ EXTBFL GETATE GETPSW GETPTE GETRA HALT IN INC INSBFL INSBFR JMP JSR LDPR LDTASK MOV MOVBSD MOVBSU
MOVCD MOVCFD MOVCFU MOVCU MOVCUB MOVCUH MOVCDB MOVCDH MOVEA MOVF MOVS MOVT MOVZ MUL MULF MULU MULX MULUX NEG
NEGF NOP NOT NOT1 NOTBSD NOTBSU OR ORBSD ORBSU ORN ORNBSD ORNBSU OUT POP POPM PREPARE PUSH PUSHM REM REMF REMU
RET RETIS RETIU ROT ROTC RSR RVBIT RVBYT SCH0BSD SCH0BSU SCH1BSD SCH1BSU SCHCDB SCHCDH SCHCUB SCHCUH SET1 SETF
SHA SHL SKPCDB SKPCDH SKPCUB SKPCUH STPR STTASK SUB SUBC SUBDC SUBF SUBRDC TASI TB TEST TEST1 TRAP TRAPFL
UPDATE UPDPSW UPDPTE XCH XOR XORBSD XORBSU XORN XORNBSD XORNBSU
""".split())


def blank(match):
    """Replaces a comment or literal by spaces, keeping its line breaks."""
    return re.sub(r"[^\n]", " ", match.group(0))


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


class Source:
    """A source file with three views of the same length: the original, the
    code without comments (literals kept), and the code with literals
    blanked too (for structure: parentheses, braces, names)."""

    def __init__(self, path, shown, text):
        self.path, self.shown, self.text = path, shown, text
        self.nocomment = COMMENT.sub(blank, LITERAL.sub(lambda m: m.group(0).replace("//", "\x01\x01")
                                                        .replace("/*", "\x01\x02"), text))
        self.nocomment = self.nocomment.replace("\x01\x01", "//").replace("\x01\x02", "/*")
        self.code = LITERAL.sub(blank, self.nocomment)

    def where(self, offset):
        return f"{self.shown}:{line_of(self.text, offset)}"


def matching(code, open_at):
    """Offset of the bracket closing the one at open_at, or -1."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for i in range(open_at, len(code)):
        c = code[i]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return i
    return -1


def split_arguments(code, open_at, close_at):
    """(start, end) spans of the top-level comma-separated arguments."""
    spans, depth, start = [], 0, open_at + 1
    for i in range(open_at + 1, close_at):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            spans.append((start, i))
            start = i + 1
    spans.append((start, close_at))
    return spans


class Function:
    def __init__(self, name, kind, head, body_open, body_close, returns_bool, nodiscard):
        self.name, self.kind = name, kind  # kind: entry, stand_in or helper
        self.head, self.open, self.close = head, body_open, body_close
        self.returns_bool, self.nodiscard = returns_bool, nodiscard


CONTROL_WORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof"}


def functions_of(source):
    """The function definitions of a file (bodies at namespace level)."""
    code = source.code
    found = []
    i = 0
    depth_kinds = []  # 'ns' for namespace braces, 'x' for anything else at namespace level
    while i < len(code):
        c = code[i]
        if c == "{":
            before = code[max(0, i - 800):i].rstrip()
            is_namespace = re.search(r"\bnamespace(\s+\w+)?\s*$", before) or re.search(r"extern\s+\"C\"\s*$", before)
            if is_namespace:
                depth_kinds.append("ns")
                i += 1
                continue
            close = matching(code, i)
            if close < 0:
                return found
            head_match = re.search(r"(\w+)\s*\(([^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?$",
                                   before)
            if head_match and head_match.group(1) not in CONTROL_WORDS:
                name = head_match.group(1)
                window = max(0, i - 800)
                name_at = window + head_match.start()
                line_start = max(code.rfind(";", 0, name_at), code.rfind("}", 0, name_at),
                                 code.rfind("{", 0, name_at))
                head = code[line_start + 1:name_at]
                entry = re.match(r"\s*\(\s*(\w+)\s*\)", code[name_at + len(name):])
                if name in ("V60_ENTRY", "V60_STAND_IN") and entry:
                    kind = "entry" if name == "V60_ENTRY" else "stand_in"
                    name = entry.group(1)
                else:
                    kind = "helper"
                found.append(Function(name, kind, name_at, i, close,
                                      re.search(r"\bbool\s*$", head) is not None, "[[nodiscard]]" in head))
            i = close + 1
            continue
        if c == "}" and depth_kinds:
            depth_kinds.pop()
        i += 1
    return found


def instructions_in(source, start, end):
    """(macro, offset, open, close, argument spans) of the instruction macros in a span."""
    code = source.code
    out = []
    for m in MACRO_CALL.finditer(code, start, end):
        open_at = m.end() - 1
        close = matching(code, open_at)
        if close < 0 or close > end:
            continue
        out.append((m.group(1), m.start(), open_at, close, split_arguments(code, open_at, close)))
    return out


def literal_address(text):
    m = HEX_ADDRESS.match(text.strip())
    return int(m.group(1), 16) if m else None


def listing_faults(source, macro, offset, spans):
    faults = []
    if macro != "V60_I":
        return faults
    if len(spans) < 2:
        return [f"{source.where(offset)}: V60_I needs an address and its listing text"]
    text = source.nocomment[spans[1][0]:spans[1][1]].strip()
    m = re.fullmatch(r'"((?:\\.|[^"\\])*)"', text)
    if not m:
        return [f"{source.where(offset)}: the listing text of an instruction must be one string literal"]
    listing = m.group(1).strip()
    if ";" in listing:
        faults.append(f"{source.where(offset)}: \"{listing}\" holds two instructions: one line per instruction")
    mnemonic = re.split(r"[\s.]", listing, 1)[0] if listing else ""
    if mnemonic not in MNEMONICS:
        faults.append(f"{source.where(offset)}: \"{listing}\" does not start with a V60 mnemonic")
    effect = source.code[spans[2][0]:spans[-1][1]] if len(spans) > 2 else ""
    if MACRO_CALL.search(effect) or re.search(r"\bv60_tick\s*\(", effect):
        faults.append(f"{source.where(offset)}: an instruction's effect holds another instruction")
    # A branch written as V60_I with a literal target must name the label of that target.
    target = re.match(r"(B[A-Z]+)\s+([0-9A-F]{6})\b", listing)
    gotos = re.findall(r"\bgoto\s+(L[0-9A-F]{6})\b", effect)
    if target and gotos and gotos[0] != "L" + target.group(2):
        faults.append(f"{source.where(offset)}: \"{listing}\" branches to {target.group(2)} but goes to {gotos[0]}")
    return faults


def bus_calls(code, start, end):
    """(start, close) spans of the bus calls in a span."""
    out = []
    for m in BUS_CALL.finditer(code, start, end):
        open_at = m.end() - 1
        close = matching(code, open_at)
        if 0 <= close <= end:
            out.append((m.start(), close))
    return out


SEQUENCE_POINTS = re.compile(r";|&&|\|\||\?|\{|\}")
CONTROL_HEAD = re.compile(r"\b(if|while|for|switch)\s*$")


def sequenced(code, after_first, before_second, closes):
    """True when something between two accesses orders them: a statement's
    end, a block, &&, ||, ?:, or the end of a control statement's condition
    (seen at the level where the two expressions meet)."""
    level = 0
    for i in range(after_first, before_second):
        ch = code[i]
        if ch in "([":
            level += 1
        elif ch in ")]":
            if level > 0:
                level -= 1
                continue
            # Leaving a group the first access stood in.
            opened = closes.get(i, -1)
            if opened >= 0 and CONTROL_HEAD.search(code[max(0, opened - 16):opened]):
                return True
        elif level == 0 and SEQUENCE_POINTS.match(code, i):
            return True
    return False


def unsequenced_faults(source, function):
    """Two bus accesses in one expression that the compiler may order either way."""
    code = source.code
    calls = bus_calls(code, function.open, function.close)
    closes = {}
    for i in range(function.open, function.close + 1):
        if code[i] in "([":
            close = matching(code, i)
            if close > 0:
                closes[close] = i
    faults = []
    for a in range(len(calls)):
        for b in range(a + 1, len(calls)):
            (sa, ea), (sb, eb) = calls[a], calls[b]
            if sb <= ea:  # b lies inside a's arguments: a's inner access comes first
                continue
            if sequenced(code, ea + 1, sb, closes):
                continue
            faults.append(f"{source.where(sb)}: two bus accesses in one expression: their order is the "
                          "compiler's (use a memory-to-memory helper or split the instruction's effect)")
            break
    return faults


def helper_faults(source, functions):
    faults = []
    code = source.code
    bodies = [(f.open, f.close) for f in functions]
    by_name = {}
    for f in functions:
        by_name.setdefault(f.name, []).append(f)
    for f in functions:
        body = code[f.open:f.close]
        uses_plain = [m for m in re.finditer(r"\b(" + "|".join(PLAIN_TRANSFERS) + r")\s*\(", body)]
        uses_helper_forms = [m for m in re.finditer(r"\b(" + "|".join(HELPER_TRANSFERS) + r")\s*\(", body)]
        if uses_helper_forms and not (f.returns_bool and f.nodiscard):
            faults.append(f"{source.where(f.open + uses_helper_forms[0].start())}: {uses_helper_forms[0].group(1)} "
                          f"in {f.name}, which is not a [[nodiscard]] bool helper")
        if f.kind != "helper" or not uses_plain:
            continue
        if f.returns_bool:
            continue  # the compiler refuses a plain transfer's return; in a bool helper
        # Every call of the helper in this file must be its caller's last action.
        for m in re.finditer(r"\b" + re.escape(f.name) + r"\s*\(", code):
            if f.head <= m.start() < f.open:
                continue  # its own definition
            if not any(o < m.start() < c for o, c in bodies):
                continue  # a declaration
            open_at = m.end() - 1
            close = matching(code, open_at)
            rest = code[close + 1:]
            tail = re.match(r"[\s);]*", rest)
            after = close + 1 + tail.end()
            caller = next((g for g in functions if g.open < m.start() < g.close), None)
            at_end = caller is not None and after == caller.close
            returns = re.match(r"return\s*;", code[after:]) is not None
            if not (at_end or returns):
                faults.append(f"{source.where(m.start())}: {f.name} CALLs, JMPs or RETs but runs on after it here: "
                              "make it a [[nodiscard]] bool helper with the V60_H forms and run it with V60_GO")
    return faults


def helper_calls_in(source, start, end, ticking):
    """Calls of this file's instruction helpers in a span, in the shape of
    instructions_in: their first argument is the address they start at."""
    code = source.code
    out = []
    if not ticking:
        return out
    pattern = re.compile(r"\b(" + "|".join(re.escape(n) for n in sorted(ticking)) + r")\s*\(")
    for m in pattern.finditer(code, start, end):
        open_at = m.end() - 1
        close = matching(code, open_at)
        if 0 <= close <= end:
            out.append((m.group(1), m.start(), open_at, close, split_arguments(code, open_at, close)))
    return out


def order_faults(source, function, ticking=()):
    """Labels before their instruction; a literal CALL's return at the next instruction."""
    faults = []
    code = source.code
    instructions = instructions_in(source, function.open, function.close)
    instructions = [i for i in instructions if not any(o < i[1] < c for _, _, o, c, _ in instructions)]
    instructions += [h for h in helper_calls_in(source, function.open, function.close, set(ticking) - {function.name})
                     if not any(o < h[1] < c for _, _, o, c, _ in instructions)]
    instructions.sort(key=lambda i: i[1])
    for m in LABEL.finditer(code, function.open, function.close):
        following = next((i for i in instructions if i[1] > m.start()), None)
        if following is None:
            faults.append(f"{source.where(m.start())}: label {m.group(1)} stands before no instruction")
            continue
        pc = literal_address(code[following[4][0][0]:following[4][0][1]])
        if pc is not None and pc != int(m.group(1)[1:], 16):
            faults.append(f"{source.where(m.start())}: label {m.group(1)} stands before the instruction at {pc:06X}")
    for index, (macro, offset, open_at, close, spans) in enumerate(instructions):
        if macro not in CALL_FORMS or len(spans) < 2:
            continue
        ret = literal_address(code[spans[1][0]:spans[1][1]])
        if ret is None or index + 1 >= len(instructions):
            continue
        nxt = instructions[index + 1]
        pc = literal_address(code[nxt[4][0][0]:nxt[4][0][1]])
        if pc is not None and pc != ret:
            faults.append(f"{source.where(offset)}: the CALL returns to {ret:06X} but the next instruction is at {pc:06X}")
    return faults


def tick_faults(source):
    return [f"{source.where(m.start())}: a bare v60_tick: write the instruction as one macro line with its listing"
            for m in re.finditer(r"\bv60_tick\s*\(", source.code)]


def ticking_helpers(source, functions):
    """The helpers that run guest instructions: those with instruction macros
    and those that call such helpers."""
    code = source.code
    helpers = [f for f in functions if f.kind == "helper"]
    ticking = {f.name for f in helpers if MACRO_CALL.search(code, f.open, f.close)}
    while True:
        calls = re.compile(r"\b(" + "|".join(re.escape(n) for n in sorted(ticking)) + r")\s*\(") if ticking else None
        more = {f.name for f in helpers if f.name not in ticking and calls and calls.search(code, f.open, f.close)}
        if not more:
            return ticking
        ticking |= more


def instruction_helper_faults(source, functions):
    """A bus access in the arguments of a helper that ticks happens before the helper's first tick."""
    code = source.code
    ticking = ticking_helpers(source, functions)
    faults = []
    for name in ticking:
        for m in re.finditer(r"\b" + re.escape(name) + r"\s*\(", code):
            open_at = m.end() - 1
            close = matching(code, open_at)
            if close < 0 or not any(g.open < m.start() < g.close for g in functions):
                continue
            if bus_calls(code, open_at, close):
                faults.append(f"{source.where(m.start())}: a bus access in the arguments of {name} comes before its "
                              "first instruction's tick")
    return faults


def lint(source):
    functions = functions_of(source)
    faults = tick_faults(source)
    ticking = ticking_helpers(source, functions)
    for f in functions:
        for macro, offset, open_at, close, spans in instructions_in(source, f.open, f.close):
            faults += listing_faults(source, macro, offset, spans)
        faults += order_faults(source, f, ticking)
        faults += unsequenced_faults(source, f)
    faults += helper_faults(source, functions)
    faults += instruction_helper_faults(source, functions)
    return faults, functions


def well_named(marker, name, where, faults):
    if NAME.match(name):
        return True
    faults.append(f"{where}: {marker}({name}): the name must be sub_ and six upper-case hexadecimal digits")
    return False


def description_above(source, offset):
    """The comment lines right above the line at offset, joined."""
    lines = source.text[:offset].split("\n")[:-1]
    words = []
    while lines and lines[-1].strip().startswith("//"):
        words.insert(0, lines.pop().strip()[2:].strip())
    return " ".join(w for w in words if w)


def scan(paths, root, stand_in_paths, linted=True):
    """Returns the definitions, uses, stand-ins, index rows and faults. The
    lint runs over the translated sources, not over the stand-ins."""
    definitions, uses, stand_ins, faults, index, references = {}, {}, {}, [], {}, {}
    stand_in_set = set(stand_in_paths)
    for path in list(paths) + list(stand_in_paths):
        shown = os.path.relpath(path, root) if root else path
        try:
            with open(path, encoding="utf-8") as f:
                source = Source(path, shown, f.read())
        except (OSError, UnicodeDecodeError) as error:
            faults.append(f"{shown}: cannot be read ({error})")
            continue
        text = source.code
        for match in ENTRY.finditer(text):
            where = source.where(match.start())
            name = match.group(1)
            if not well_named("V60_ENTRY", name, where, faults):
                continue
            if name in definitions:
                faults.append(f"{where}: {name} is defined again (first at {definitions[name]})")
            else:
                definitions[name] = where
                index[name] = (where, description_above(source, text.rfind("\n", 0, match.start()) + 1))
        for match in EXTERN.finditer(text):
            if well_named("V60_EXTERN", match.group(1), source.where(match.start()), faults):
                uses.setdefault(match.group(1), source.where(match.start()))
        for match in STAND_IN.finditer(text):
            where = source.where(match.start())
            if well_named("V60_STAND_IN", match.group(1), where, faults):
                stand_ins.setdefault(match.group(1), where)
        for match in UNMARKED.finditer(text):
            faults.append(f"{source.where(match.start())}: {match.group(1)} is defined without V60_ENTRY, "
                          "so it would have no table row")
        found, functions = lint(source)
        if linted and path not in stand_in_set:
            faults += found
        for f in functions:
            for m in re.finditer(r"\bsub_[0-9A-F]{6}\b", text[f.open:f.close]):
                if m.group(0) != f.name:
                    caller = f.name if f.kind == "entry" else f"{f.name} ({shown})"
                    references.setdefault(m.group(0), [])
                    if caller not in references[m.group(0)]:
                        references[m.group(0)].append(caller)
    return definitions, uses, stand_ins, faults, index, references


def unbuilt_faults(game_root, sources, root):
    """Translated sources under the game folder that the build does not compile."""
    if not game_root:
        return []
    given = {os.path.realpath(p) for p in sources}
    faults = []
    for folder, dirs, files in os.walk(game_root):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for name in sorted(files):
            if name.endswith(".cpp"):
                path = os.path.join(folder, name)
                if os.path.realpath(path) not in given:
                    shown = os.path.relpath(path, root) if root else path
                    faults.append(f"{shown}:1: this translated source is not compiled by the build")
    return faults


def table_source(names):
    lines = ["// Generated by tools/entries/gen_entries.py from the translated sources; do not edit.",
             '#include "runtime/v60.h"', ""]
    lines += [f"void {name}();" for name in names]
    lines += ["", "extern const v60_code_entry v60_code_entries[] = {"]
    if names:
        lines += [f"    {{0x{name[4:]}, {name}}}," for name in names]
    else:
        lines.append("    {0, nullptr},  // C++ has no empty arrays; the count below is 0")
    lines += ["};", f"extern const uint32_t v60_code_entry_count = {len(names)};", ""]
    return "\n".join(lines)


def pending_source(names, stood_in):
    lines = ["// Generated by tools/entries/gen_entries.py: routines that translated code calls",
             "// but that are not translated yet. Each ends the run as untranslated code does,",
             "// or, in a test program, runs its stand-in.",
             '#include "runtime/v60.h"', ""]
    for name in names:
        if name in stood_in:
            lines.append(f"void stand_in_{name}();")
            lines.append(f"void {name}() {{ stand_in_{name}(); }}")
        else:
            lines.append(f"void {name}() {{ v60_untranslated(0x{name[4:]}); }}")
    lines.append("")
    return "\n".join(lines)


def index_source(names, index, references):
    lines = ["# Translated routines: address, file:line, description, callers. Generated by the build."]
    for name in names:
        where, description = index[name]
        callers = ", ".join(references.get(name, [])) or "-"
        lines.append(f"{name[4:]}  {where}  {description or '-'}  <- {callers}")
    return "\n".join(lines) + "\n"


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the dispatch table of the translated program.")
    parser.add_argument("--table", required=True, help="the table source to write")
    parser.add_argument("--pending", required=True, help="the placeholder source to write")
    parser.add_argument("--index", help="the routine index to write")
    parser.add_argument("--root", default="", help="paths in messages are relative to it")
    parser.add_argument("--game-root", help="every .cpp below it (outside tests/) must be among the sources")
    parser.add_argument("--stand-ins", action="append", default=[], help="a file of test stand-ins")
    parser.add_argument("--no-lint", action="store_true", help="the sources are test programs, not translations")
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args(argv)

    sources = sorted(args.sources)
    definitions, uses, stand_ins, faults, index, references = scan(sources, args.root, sorted(args.stand_ins),
                                                                    not args.no_lint)
    faults += unbuilt_faults(args.game_root, sources, args.root)
    if faults:
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1

    for name, where in sorted(stand_ins.items()):
        if name in definitions:
            print(f"{where}: warning: the stand-in of {name} is not used: {name} is translated "
                  f"at {definitions[name]}", file=sys.stderr)
    stood_in = {name for name in stand_ins if name not in definitions}
    names = sorted(definitions)  # six upper-case hex digits sort as addresses
    pending = sorted((set(uses) | stood_in) - set(definitions))
    rows = sorted(set(names) | stood_in)
    write_if_changed(args.table, table_source(rows))
    write_if_changed(args.pending, pending_source(pending, stood_in))
    if args.index:
        write_if_changed(args.index, index_source(names, index, references))

    print(f"translated entries: {len(names)}, pending routines: {len(pending) - len(stood_in & set(pending))}"
          + (f", stand-ins: {len(stood_in)}" if stood_in else ""))
    for name in pending:
        if name not in stood_in:
            print(f"  pending {name} (called from {uses[name]})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
