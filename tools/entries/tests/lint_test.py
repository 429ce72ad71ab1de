#!/usr/bin/env python3
"""The translation lint, the stand-ins and the routine index of the table
generator, on small source trees written by the tests."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen_entries.py")

HEADER = '#include "runtime/kit.h"\n'


def run(files, extra=(), stand_ins=()):
    """Writes the files into a fresh folder and runs the generator over them;
    gives (exit status, output, folder)."""
    folder = tempfile.mkdtemp(prefix="lint_test_")
    paths = []
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(HEADER + textwrap.dedent(text))
        if name not in stand_ins:
            paths.append(path)
    command = [sys.executable, GENERATOR, "--root", folder, "--table", os.path.join(folder, "out/table.cpp"),
               "--pending", os.path.join(folder, "out/pending.cpp"), "--index", os.path.join(folder, "out/index.txt")]
    for name in stand_ins:
        command += ["--stand-ins", os.path.join(folder, name)]
    command += list(extra) + paths
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr, folder


def read(folder, name):
    with open(os.path.join(folder, name)) as f:
        return f.read()


GOOD = """
    V60_EXTERN(sub_0A2000);
    namespace {
    [[nodiscard]] bool twice(uint32_t pc) {
        V60_HCALL(pc, pc + 5, sub_0A2000);
        V60_I(pc + 5, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
        return true;
    }
    void tail(uint32_t pc) {
        V60_I(pc, "MOV.W #2, r0", cpu.r[0] = 2);
        V60_RET(pc + 3);
    }
    }  // namespace
    // Counts and calls.
    V60_ENTRY(sub_0A1000) {
        V60_I(0x0A1000, "MOV.B 0x300000, r0", cpu.r[0] = mox_read8(0x300000));
        V60_I(0x0A1005, "MOV.B r0, 0x300001", mox_write8(0x300001, mox_read8(0x300002)));
        V60_I(0x0A100A, "CMP.B 0x300000, 0x300001", v60_cmp8_mm(0x300001, 0x300000));
        V60_I(0x0A100F, "PUSHM", v60_push(cpu.r[1]); v60_push(cpu.r[2]));
        V60_I(0x0A1011, "TEST.B", if (mox_read8(0x300003) == 0) mox_write8(0x300004, 1));
        V60_B(0x0A1013, BNE, L0A1020);
        V60_CALL(0x0A1015, 0x0A101A, sub_0A2000);
        V60_GO(twice(0x0A101A));
        V60_BR(0x0A101F, L0A1020);
    L0A1020:
        V60_RET(0x0A1020);
    }
    V60_ENTRY(sub_0A1100) { tail(0x0A1100); }
    V60_ENTRY(sub_0A1200) {
        V60_I(0x0A1200, "CMP.W r0, r1", v60_cmp32(cpu.r[1], cpu.r[0]));
        tail(0x0A1202);
    }
"""


class Lint(unittest.TestCase):
    def assertRefused(self, text, *expected):
        status, output, _ = run({"r.cpp": text})
        self.assertEqual(status, 1, output)
        for line, words in expected:
            self.assertIn(f"r.cpp:{line}: ", output)
            self.assertIn(words, output)
        return output

    def test_a_well_formed_file_passes(self):
        status, output, folder = run({"r.cpp": GOOD})
        self.assertEqual(status, 0, output)
        self.assertIn("translated entries: 3, pending routines: 1", output)

    def test_listings(self):
        self.assertRefused("""
            V60_ENTRY(sub_0A1000) {
                v60_tick(0x0A1000);
                V60_I(0x0A1001, "MOV.W r0, r1; MOV.W r1, r2", cpu.r[1] = cpu.r[0]);
                V60_I(0x0A1003, "FROB r0", cpu.r[1] = cpu.r[0]);
                V60_I(0x0A1005, "MOV.W r0, r1", V60_I(0x0A1006, "NOP"));
                V60_I(0x0A1007, "BNE 0A1010", if (!cpu.z) goto L0A1011);
                V60_I(0x0A1009, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
                V60_I(0x0A1011, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
            L0A1011:
                V60_RET(0x0A1011);
            }
            """,
            (4, "bare v60_tick"),
            (5, "holds two instructions"),
            (6, "does not start with a V60 mnemonic"),
            (7, "holds another instruction"),
            (8, "branches to 0A1010 but goes to L0A1011"))

    def test_labels_and_call_returns(self):
        self.assertRefused("""
            V60_EXTERN(sub_0A2000);
            V60_ENTRY(sub_0A1000) {
                V60_B(0x0A1000, BE, L0A1008);
                V60_CALL(0x0A1002, 0x0A1007, sub_0A2000);
                V60_I(0x0A1006, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
            L0A1008:
                V60_I(0x0A1009, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
                V60_RET(0x0A100B);
            }
            """,
            (6, "the CALL returns to 0A1007 but the next instruction is at 0A1006"),
            (8, "label L0A1008 stands before the instruction at 0A1009"))

    def test_unsequenced_bus_accesses(self):
        self.assertRefused("""
            V60_ENTRY(sub_0A1000) {
                V60_I(0x0A1000, "CMP.B 0x300000, 0x300001", v60_cmp8(mox_read8(0x300001), mox_read8(0x300000)));
                V60_I(0x0A1005, "MOV.H 0x300000, r0", cpu.r[0] = mox_read8(0x300000) | mox_read8(0x300001) << 8);
                V60_I(0x0A100A, "MOV.B [0x300000], r0", mox_write8(mox_read32(0x300004), mox_read8(0x300000)));
                V60_I(0x0A100F, "ADD.W 0x300000, r0", cpu.r[0] = v60_add32(f(mox_read32(0x300000)), v60_pop()));
                V60_RET(0x0A1014);
            }
            """,
            (4, "two bus accesses in one expression"),
            (5, "two bus accesses in one expression"),
            (6, "two bus accesses in one expression"),
            (7, "two bus accesses in one expression"))

    def test_helpers_that_transfer(self):
        self.assertRefused("""
            V60_EXTERN(sub_0A2000);
            namespace {
            void calls(uint32_t pc) {
                V60_CALL(pc, pc + 5, sub_0A2000);
            }
            bool not_marked(uint32_t pc) {
                V60_HRET(pc);
            }
            void ticks(uint32_t pc, uint32_t value) { V60_I(pc, "MOV.W r0, r1", cpu.r[1] = value); }
            }  // namespace
            V60_ENTRY(sub_0A1000) {
                calls(0x0A1000);
                V60_I(0x0A1005, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
                ticks(0x0A1007, mox_read32(0x300000));
                V60_RET(0x0A1009);
            }
            V60_ENTRY(sub_0A1100) {
                if (cpu.z) { calls(0x0A1100); }
                V60_RET(0x0A1105);
            }
            """,
            (9, "V60_HRET in not_marked, which is not a [[nodiscard]] bool helper"),
            (14, "calls CALLs, JMPs or RETs but runs on after it here"),
            (16, "a bus access in the arguments of ticks comes before its first instruction's tick"),
            (20, "calls CALLs, JMPs or RETs but runs on after it here"))

    def test_a_translated_source_the_build_leaves_out(self):
        folder_files = {"game/a/one.cpp": "V60_ENTRY(sub_0A1000) { V60_RET(0x0A1000); }\n",
                        "game/a/b/two.cpp": "V60_ENTRY(sub_0A1100) { V60_RET(0x0A1100); }\n",
                        "game/a/tests/t.cpp": "int x;\n"}
        status, output, folder = run({"game/a/one.cpp": folder_files["game/a/one.cpp"]})
        for name, text in folder_files.items():
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(HEADER + text)
        command = [sys.executable, GENERATOR, "--root", folder, "--table", os.path.join(folder, "t.cpp"),
                   "--pending", os.path.join(folder, "p.cpp"), "--game-root", os.path.join(folder, "game"),
                   os.path.join(folder, "game/a/one.cpp")]
        done = subprocess.run(command, capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("game/a/b/two.cpp:1: this translated source is not compiled by the build", done.stderr)
        self.assertNotIn("tests/t.cpp", done.stderr)

    def test_test_programs_may_skip_the_lint(self):
        status, output, _ = run({"probe.cpp": "V60_ENTRY(sub_0A1000) { v60_tick(0x0A1000); V60_RET(0x0A1001); }\n"},
                                extra=["--no-lint"])
        self.assertEqual(status, 0, output)


class StandInsAndIndex(unittest.TestCase):
    def test_a_stand_in_runs_for_a_pending_routine_only(self):
        status, output, folder = run({
            "r.cpp": """
                V60_EXTERN(sub_0A2000);
                V60_EXTERN(sub_0A3000);
                // Calls both.
                V60_ENTRY(sub_0A1000) {
                    V60_CALL(0x0A1000, 0x0A1005, sub_0A2000);
                    V60_CALL(0x0A1005, 0x0A100A, sub_0A3000);
                    V60_RET(0x0A100A);
                }
                V60_ENTRY(sub_0A3000) { V60_RET(0x0A3000); }
                """,
            "stand_ins.cpp": """
                V60_STAND_IN(sub_0A2000) { v60_tick(0x0A2000); V60_RET(0x0A2001); }
                V60_STAND_IN(sub_0A3000) { V60_RET(0x0A3000); }
                """}, stand_ins=("stand_ins.cpp",))
        self.assertEqual(status, 0, output)
        self.assertIn("stand_ins.cpp:4: warning: the stand-in of sub_0A3000 is not used: sub_0A3000 is "
                      "translated at r.cpp:11", output)
        self.assertIn("translated entries: 2, pending routines: 0, stand-ins: 1", output)
        pending = read(folder, "out/pending.cpp")
        self.assertIn("void sub_0A2000() { stand_in_sub_0A2000(); }", pending)
        self.assertNotIn("sub_0A3000", pending)
        table = read(folder, "out/table.cpp")
        self.assertIn("{0x0A2000, sub_0A2000},", table)
        index = read(folder, "out/index.txt")
        self.assertIn("0A1000  r.cpp:6  Calls both.  <- -", index)
        self.assertIn("0A3000  r.cpp:11  -  <- sub_0A1000", index)
        self.assertNotIn("0A2000  ", index)


if __name__ == "__main__":
    unittest.main()
