// The Z80 disassembler and the state entries a debugger reads and writes.
//
// The five opcode tables are built at compile time from the structure of
// the opcodes. Operand templates: ? the first byte as "$%02x" (of db),
// A and N and W a 16-bit operand, B an 8-bit immediate, P a port, O a
// relative target, V the RST target, I the index register's name, X reads
// the displacement and then prints as Y, the indexed operand.
#include "sound/player/z80_dasm.h"

#include <cstdio>

#include "sound/player/z80.h"

namespace drav {

namespace {

// The values index s_mnemonic and s_flags, so the order here must match both arrays entry for
// entry. Those arrays go on for twenty entries past zXOR, so a new value added here must have its
// name and its flags placed at the same index.
enum : uint8_t {
    zADC, zADD, zAND, zBIT, zCALL, zCCF, zCP, zCPD, zCPDR, zCPI, zCPIR, zCPL, zDAA, zDB, zDEC, zDI, zDJNZ,
    zEI, zEX, zEXX, zHLT, zIM, zIN, zINC, zIND, zINDR, zINI, zINIR, zJP, zJR, zLD, zLDD, zLDDR, zLDI,
    zLDIR, zNEG, zNOP, zOR, zOTDR, zOTIR, zOUT, zOUTD, zOUTI, zPOP, zPUSH, zRES, zRET, zRETI, zRETN, zRL,
    zRLA, zRLC, zRLCA, zRLD, zRR, zRRA, zRRC, zRRCA, zRRD, zRST, zSBC, zSCF, zSET, zSLA, zSLL, zSRA, zSRL,
    zSUB, zXOR,
};

using entry = z80_disassembler::dasm_entry;

// An entry whose template is the given pieces, one after another.
constexpr entry make(uint8_t mnemonic, const char *a = "", const char *b = "", const char *c = "",
                     const char *d = "") {
    // The empty braces zero all of args, so the unused tail of a short template is already
    // terminated.
    entry e{mnemonic, {}};
    // The loop stops at 11 characters to keep room for the terminator in the 12-byte array; a
    // longer template would be cut without an error.
    int n = 0;
    for (const char *part : {a, b, c, d})
        for (const char *p = part; *p && n < int(sizeof e.args) - 1; p++) e.args[n++] = *p;
    e.args[n] = 0;
    return e;
}

// Stands for an opcode its table does not decode. In the ED and DD/FD tables it also tells
// disassemble to give back the second byte, so that only the prefix is consumed.
constexpr entry db() { return make(zDB, "?"); }

// Indexed by the three-bit register code of the opcode; code 6 is the memory operand, not a
// register, which is why the index tables treat it apart.
constexpr const char *r8[8] = {"b", "c", "d", "e", "h", "l", "(hl)", "a"};
constexpr const char *rp[4] = {"bc", "de", "hl", "sp"};
// PUSH and POP use the same two-bit pair code as the other instructions, except that 3 means AF
// instead of SP.
constexpr const char *rp2[4] = {"bc", "de", "hl", "af"};
constexpr const char *cc[8] = {"nz", "z", "nc", "c", "po", "pe", "p", "m"};
constexpr const char *digits[8] = {"0", "1", "2", "3", "4", "5", "6", "7"};
constexpr uint8_t rotations[8] = {zRLC, zRRC, zRL, zRR, zSLA, zSRA, zSLL, zSRL};
constexpr uint8_t alu_ops[8] = {zADD, zADC, zSUB, zSBC, zAND, zXOR, zOR, zCP};
// ADD, ADC and SBC name A; the others do not.
constexpr const char *alu_a[8] = {"a,", "a,", "", "a,", "", "", "", ""};

// Splits the opcode into the bit fields the Z80 encoding is built on: x is bits 7-6, y bits 5-3, z
// bits 2-0, and y splits again into p and q. For example 0x28 gives x = 0, y = 5, z = 0, so it
// becomes "jr" with cc[1] and the template "z,O".
constexpr entry main_entry(int op) {
    int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    // 0x76 sits where "ld (hl),(hl)" would fall in the pattern (y and z both 6), so HALT has to be
    // picked out first.
    if (x == 1) return op == 0x76 ? make(zHLT) : make(zLD, r8[y], ",", r8[z]);
    if (x == 2) return make(alu_ops[y], alu_a[y], r8[z]);
    if (x == 0) {
        switch (z) {
        case 0:
            if (y == 0) return make(zNOP);
            if (y == 1) return make(zEX, "af,af'");
            if (y == 2) return make(zDJNZ, "O");
            if (y == 3) return make(zJR, "O");
            // Only the first four conditions exist for JR; y runs from 4 to 7 here, so 0x38 (y =
            // 7) takes cc[3], "c".
            return make(zJR, cc[y - 4], ",O");
        case 1: return q ? make(zADD, "hl,", rp[p]) : make(zLD, rp[p], ",N");
        // The addresses use W and not A, although both print alike: disassemble takes an A after
        // the first character for a conditional jump or call.
        case 2: {
            constexpr const char *forms[8] = {"(bc),a", "a,(bc)", "(de),a", "a,(de)",
                                              "(W),hl", "hl,(W)", "(W),a",  "a,(W)"};
            return make(zLD, forms[y]);
        }
        case 3: return make(q ? zDEC : zINC, rp[p]);
        case 4: return make(zINC, r8[y]);
        case 5: return make(zDEC, r8[y]);
        case 6: return make(zLD, r8[y], ",B");
        default: {
            constexpr uint8_t acc[8] = {zRLCA, zRRCA, zRLA, zRRA, zDAA, zCPL, zSCF, zCCF};
            return make(acc[y]);
        }
        }
    }
    switch (z) {
    case 0: return make(zRET, cc[y]);
    case 1:
        if (!q) return make(zPOP, rp2[p]);
        if (p == 0) return make(zRET);
        if (p == 1) return make(zEXX);
        if (p == 2) return make(zJP, "(hl)");
        return make(zLD, "sp,hl");
    case 2: return make(zJP, cc[y], ",A");
    case 3:
        switch (y) {
        case 0: return make(zJP, "A");
        // This is 0xCB. The switch in disassemble catches the four prefixes before it consults
        // this table, so their entries only fill the slots.
        case 1: return db();
        case 2: return make(zOUT, "(P),a");
        case 3: return make(zIN, "a,(P)");
        case 4: return make(zEX, "(sp),hl");
        case 5: return make(zEX, "de,hl");
        case 6: return make(zDI);
        default: return make(zEI);
        }
    case 4: return make(zCALL, cc[y], ",A");
    case 5:
        if (!q) return make(zPUSH, rp2[p]);
        // With q set, p = 0 is CALL; the other three values are the prefixes DD, ED and FD.
        return p == 0 ? make(zCALL, "A") : db();
    case 6: return make(alu_ops[y], alu_a[y], "B");
    default: return make(zRST, "V");
    }
}

constexpr entry cb_entry(int op) {
    int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
    if (x == 0) return make(rotations[y], r8[z]);
    // Slot 0 is never read, since x = 0 has returned above.
    constexpr uint8_t groups[4] = {0, zBIT, zRES, zSET};
    return make(groups[x], digits[y], ",", r8[z]);
}

constexpr entry ed_entry(int op) {
    int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    if (x == 1) {
        switch (z) {
        // Code 6 has no register to load: 0x70 prints as "in (c)" alone, and the matching OUT
        // prints a constant 0 as its source.
        case 0: return y == 6 ? make(zIN, "(c)") : make(zIN, r8[y], ",(c)");
        case 1: return y == 6 ? make(zOUT, "(c),0") : make(zOUT, "(c),", r8[y]);
        case 2: return make(q ? zADC : zSBC, "hl,", rp[p]);
        case 3: return q ? make(zLD, rp[p], ",(W)") : make(zLD, "(W),", rp[p]);
        // NEG, RETN and IM repeat across the whole y range, so these cases decode the undocumented
        // duplicates too. Only y = 1 is RETI.
        case 4: return make(zNEG);
        case 5: return make(y == 1 ? zRETI : zRETN);
        case 6: {
            constexpr const char *modes[4] = {"0", "0", "1", "2"};
            // Bit 2 of y is ignored, so 0x5E (y = 3) and 0x7E (y = 7) both print "im 2".
            return make(zIM, modes[y & 3]);
        }
        default: {
            constexpr const char *forms[4] = {"i,a", "r,a", "a,i", "a,r"};
            if (y < 4) return make(zLD, forms[y]);
            if (y == 4) return make(zRRD);
            if (y == 5) return make(zRLD);
            return db();
        }
        }
    }
    // The block instructions: y - 4 picks the direction and repetition, z the operation. 0xB0 has
    // y = 6 and z = 0, which gives "ldir".
    if (x == 2 && y >= 4 && z <= 3) {
        constexpr uint8_t blocks[4][4] = {{zLDI, zCPI, zINI, zOUTI},
                                          {zLDD, zCPD, zIND, zOUTD},
                                          {zLDIR, zCPIR, zINIR, zOTIR},
                                          {zLDDR, zCPDR, zINDR, zOTDR}};
        return make(blocks[y - 4][z]);
    }
    return db();
}

// After DD or FD: 4 and 5 are the halves of the index register.
constexpr const char *half(int r) { return r == 4 ? "Ih" : r == 5 ? "Il" : r8[r]; }

constexpr entry xx_entry(int op) {
    int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    if (x == 1) {
        if (op == 0x76) return db();
        // Once (hl) turns into the indexed operand, the other side keeps the plain H and L: DD 74
        // d is "ld (ix+d),h". The two memory cases must therefore come before the test for the
        // halves.
        if (y == 6) return make(zLD, "X,", r8[z]);
        if (z == 6) return make(zLD, r8[y], ",X");
        if (y == 4 || y == 5 || z == 4 || z == 5) return make(zLD, half(y), ",", half(z));
        // Neither side involves HL, so the prefix has nothing to change; it is listed as a lone db
        // byte and the opcode is decoded by itself on the next call.
        return db();
    }
    if (x == 2) {
        if (z == 6) return make(alu_ops[y], alu_a[y], "X");
        if (z == 4 || z == 5) return make(alu_ops[y], alu_a[y], half(z));
        return db();
    }
    if (x == 0) {
        constexpr const char *add_forms[4] = {"I,bc", "I,de", "I,I", "I,sp"};
        if (z == 1 && q) return make(zADD, add_forms[p]);
        switch (op) {
        case 0x21: return make(zLD, "I,N");
        case 0x22: return make(zLD, "(W),I");
        case 0x23: return make(zINC, "I");
        case 0x24: return make(zINC, "Ih");
        case 0x25: return make(zDEC, "Ih");
        case 0x26: return make(zLD, "Ih,B");
        case 0x2A: return make(zLD, "I,(W)");
        case 0x2B: return make(zDEC, "I");
        case 0x2C: return make(zINC, "Il");
        case 0x2D: return make(zDEC, "Il");
        case 0x2E: return make(zLD, "Il,B");
        case 0x34: return make(zINC, "X");
        case 0x35: return make(zDEC, "X");
        // Template letters consume operand bytes from left to right, so X before B matches the
        // encoding, displacement first and then the immediate.
        case 0x36: return make(zLD, "X,B");
        default: return db();
        }
    }
    switch (op) {
    case 0xE1: return make(zPOP, "I");
    case 0xE3: return make(zEX, "(sp),I");
    case 0xE5: return make(zPUSH, "I");
    case 0xE9: return make(zJP, "(I)");
    case 0xF9: return make(zLD, "sp,I");
    default: return db();
    }
}

// DD CB d op: the displacement is read already; a register field other
// than 6 also receives the result (BIT ignores it).
constexpr entry xx_cb_entry(int op) {
    int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
    const char *target = z == 6 ? "" : r8[z];
    const char *eq = z == 6 ? "" : "=";
    if (x == 0) return make(rotations[y], target, eq, "Y");
    if (x == 1) return make(zBIT, digits[y], ",Y");
    return make(x == 2 ? zRES : zSET, digits[y], ",", target, z == 6 ? "Y" : "=Y");
}

template <typename F>
constexpr z80_disassembler::dasm_table build(F f) {
    z80_disassembler::dasm_table t{};
    for (int op = 0; op < 256; op++) t[size_t(op)] = f(op);
    return t;
}

constexpr uint32_t OVER = util::disasm_interface::STEP_OVER;
constexpr uint32_t OUT = util::disasm_interface::STEP_OUT;
constexpr uint32_t COND = util::disasm_interface::STEP_COND;

void print(std::ostream &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a local buffer, so the stream's own number formatting is neither used nor changed.
// Text beyond 63 characters would be cut.
void print(std::ostream &out, const char *format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out << text;
}

}  // namespace

const char *const s_mnemonic[89] = {
    "adc",  "add",  "and",  "bit",  "call", "ccf",  "cp",   "cpd",  "cpdr", "cpi",  "cpir", "cpl",
    "daa",  "db",   "dec",  "di",   "djnz", "ei",   "ex",   "exx",  "halt", "im",   "in",   "inc",
    "ind",  "indr", "ini",  "inir", "jp",   "jr",   "ld",   "ldd",  "lddr", "ldi",  "ldir", "neg",
    "nop",  "or",   "otdr", "otir", "out",  "outd", "outi", "pop",  "push", "res",  "ret",  "reti",
    "retn", "rl",   "rla",  "rlc",  "rlca", "rld",  "rr",   "rra",  "rrc",  "rrca", "rrd",  "rst",
    "sbc",  "scf",  "set",  "sla",  "sll",  "sra",  "srl",  "sub",  "xor",
    "swap", "mirr", "test", "bsla", "bsra", "bsrl", "bsrf", "brlc", "mul",  "otib", "nreg", "pxdn",
    "pxad", "stae", "ldix", "ldws", "lddx", "lirx", "lprx", "ldrx",
};

// Holds the step flags that depend on the mnemonic alone. DJNZ is conditional in every form and is
// marked here; for JP, JR, CALL and RET disassemble adds COND from the operands. Entries past the
// listed ones are zero.
const uint32_t z80_disassembler::s_flags[89] = {
    0, 0, 0, 0, OVER, 0, 0, 0, OVER, 0, OVER, 0,       // adc .. cpl
    0, 0, 0, 0, COND, 0, 0, 0, OVER, 0, 0, 0,          // daa .. inc
    0, OVER, 0, OVER, 0, 0, 0, 0, OVER, 0, OVER, 0,    // ind .. neg
    0, 0, OVER, OVER, 0, 0, 0, 0, 0, 0, OUT, OUT,      // nop .. reti
    OUT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, OVER,           // retn .. rst
};

// constinit makes the build fail if a table could not be computed at compile time, so the tables
// are usable during static initialisation as well.
constinit const z80_disassembler::dasm_table z80_disassembler::mnemonic_main = build(main_entry);
constinit const z80_disassembler::dasm_table z80_disassembler::mnemonic_cb = build(cb_entry);
constinit const z80_disassembler::dasm_table z80_disassembler::mnemonic_ed = build(ed_entry);
constinit const z80_disassembler::dasm_table z80_disassembler::mnemonic_xx = build(xx_entry);
constinit const z80_disassembler::dasm_table z80_disassembler::mnemonic_xx_cb = build(xx_cb_entry);

// The caller keeps a pointer to the result while it prints, so an override must return an entry
// that outlives the call, with a mnemonic index below 89.
const z80_disassembler::dasm_entry &z80_disassembler::get_mnemonic_ed(uint8_t opcode) const {
    return mnemonic_ed[opcode];
}

// Picks a table entry by the prefix bytes, then walks its template and reads operand bytes as
// their letters come up. pos advances with each read, so its distance from pc at the end is the
// length, at most 4 with the tables here.
uint32_t z80_disassembler::disassemble(std::ostream &out, uint32_t pc, const data_buffer &opcodes,
                                       const data_buffer &params) {
    uint32_t pos = pc;
    // Only the templates reached through DD or FD contain I, X or Y, so this text shows up only if
    // such a letter strays into another table.
    const char *index_name = "oops!!";
    int8_t displacement = 0;
    const uint8_t first = opcodes.r8(pos++);
    const dasm_entry *d;
    switch (first) {
    case 0xCB:
        d = &mnemonic_cb[opcodes.r8(pos++)];
        break;
    case 0xED:
        d = &get_mnemonic_ed(opcodes.r8(pos++));
        // Gives the second byte back: ED 00 is listed as a one-byte db of $ed, and the next call
        // starts at the 00 and decodes it as nop.
        if (d->mnemonic == zDB) pos--;
        break;
    case 0xDD:
    case 0xFD: {
        index_name = first == 0xDD ? "ix" : "iy";
        uint8_t op = opcodes.r8(pos++);
        if (op == 0xCB) {
            // The displacement comes before the final opcode. Both are read from params because
            // the Z80 does not fetch them with opcode fetch cycles.
            displacement = int8_t(params.r8(pos++));
            d = &mnemonic_xx_cb[params.r8(pos++)];
        } else {
            d = &mnemonic_xx[op];
            if (d->mnemonic == zDB) pos--;
        }
        break;
    }
    default:
        d = &mnemonic_main[first];
        break;
    }

    uint32_t flags = s_flags[d->mnemonic];
    if (!d->args[0]) {
        out << s_mnemonic[d->mnemonic];
    } else {
        print(out, "%-4s ", s_mnemonic[d->mnemonic]);
        // A RET with an operand has a condition; the plain one has an empty template and took the
        // branch above.
        if (d->mnemonic == zRET) flags |= COND;
        for (const char *t = d->args; *t; t++) {
            // A target that is not the first character follows a condition: "nz,A" is conditional,
            // "A" alone is not. DJNZ has its O in front, so it depends on s_flags instead.
            if ((*t == 'A' || *t == 'O') && t != d->args) flags |= COND;
            switch (*t) {
            case '?': print(out, "$%02x", first); break;
            case 'A':
            case 'N':
            case 'W': {
                // Two statements fix the order of the reads, low byte first; within one expression
                // the two increments would be unsequenced.
                unsigned lo = params.r8(pos++);
                unsigned hi = params.r8(pos++);
                print(out, "$%04X", (hi << 8) | lo);
                break;
            }
            case 'B':
            case 'P': print(out, "$%02X", params.r8(pos++)); break;
            case 'I': out << index_name; break;
            case 'O': {
                int8_t e = int8_t(params.r8(pos++));
                // The offset counts from the next instruction, and O occurs only in two-byte ones.
                // At 0x8000 an offset byte of 0xFE is -2 and prints $8000; the mask wraps targets
                // around the 64K address space.
                print(out, "$%04X", unsigned(pc + 2 + e) & 0xFFFF);
                break;
            }
            // The target is the y field left in place, already multiplied by 8: 0xEF prints $28.
            case 'V': print(out, "$%02X", first & 0x38); break;
            case 'X':
                displacement = int8_t(params.r8(pos++));
                [[fallthrough]];
            case 'Y':
                // The sign is printed apart from the magnitude. The negation happens in int, so
                // -128 prints correctly as "-$80".
                print(out, "(%s%c$%02x)", index_name, displacement < 0 ? '-' : '+',
                      unsigned(displacement < 0 ? -displacement : displacement));
                break;
            default: out << *t; break;
            }
        }
    }
    return (pos - pc) | flags | SUPPORTED;
}

// ---- state entries of z80_device

std::unique_ptr<util::disasm_interface> z80_device::create_disassembler() {
    return std::make_unique<z80_disassembler>();
}

// Carries a value written through a state entry into the fields the CPU runs on. The new value
// must already be in pc, prev_pc, f or state_word, since these cases only read it from there.
void z80_device::state_import(const device_state_entry &entry) {
    switch (entry.index()) {
    case STATE_GENPC:
        // A new instruction starts at PC on the next run.
        prev_pc = pc;
        // Drops the pending mark that ei() sets, which belonged to the old instruction flow; iff1
        // and iff2 stay as they are. Resetting resume_point then abandons the rest of an
        // instruction stopped midway.
        service_flags &= uint8_t(~SERVICE_EI);
        resume_point = BOUNDARY;
        break;
    case STATE_GENPCBASE:
        // Here prev_pc is the edited value and pc follows it, the reverse of the case above.
        pc = prev_pc;
        prev_pc = pc;
        service_flags &= uint8_t(~SERVICE_EI);
        resume_point = BOUNDARY;
        break;
    case Z80_F:
    case Z80_F_ALT:
        // The live flags are the separate lazy fields; f is only their packed form, so a write to
        // it has no effect until it is spread out again.
        set_f(f);
        break;
    case Z80_I:
        i = uint8_t(state_word >> 8);
        [[fallthrough]];
    case Z80_R:
        // Bit 7 is kept apart because opcode fetches increment r as a whole byte, and a carry out
        // of bit 6 must not alter the bit the program loaded.
        r = state_word & 0x7F;
        r_bit7 = state_word & 0x80;
        break;
    case STATE_GENFLAGS:
        break;
    default:
        fatalerror("CPU_IMPORT_STATE() called for unexpected value\n");
    }
}

// The counterpart of state_import: packs the split fields into f or state_word so that they can be
// read. pc and prev_pc are stored whole and need no work.
void z80_device::state_export(const device_state_entry &entry) {
    switch (entry.index()) {
    case Z80_F:
    case Z80_F_ALT:
        f = get_f();
        break;
    case Z80_R:
    case Z80_I:
        // The mask hides whatever the fetch count has carried into bit 7 of r; the true bit comes
        // from r_bit7.
        state_word = uint16_t((i << 8) | (r & 0x7F) | r_bit7);
        break;
    case STATE_GENPC:
    case STATE_GENPCBASE:
    case STATE_GENFLAGS:
        break;
    default:
        fatalerror("CPU_EXPORT_STATE() called for unexpected value\n");
    }
}

void z80_device::state_string_export(const device_state_entry &entry, std::string &str) const {
    // Other entries leave str untouched.
    if (entry.index() != STATE_GENFLAGS) return;
    // Computed afresh, because f is current only just after state_export has packed it.
    uint8_t fl = get_f();
    // One character per flag from bit 7 down to bit 0, so 0x41 becomes ".Z.....C".
    str = string_format("%c%c%c%c%c%c%c%c", fl & 0x80 ? 'S' : '.', fl & 0x40 ? 'Z' : '.',
                        fl & 0x20 ? 'Y' : '.', fl & 0x10 ? 'H' : '.', fl & 0x08 ? 'X' : '.',
                        fl & 0x04 ? 'P' : '.', fl & 0x02 ? 'N' : '.', fl & 0x01 ? 'C' : '.');
}

}  // namespace drav
