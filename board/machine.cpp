// Board structure, power-on, the guest bus, the board clock with its frame
// events, the interrupt controller, the two timers and the sprite-list step.
#include "board/board.h"

#include <cstdarg>
#include <cstdio>

// Keeps one global board state and moves it through time as the guest reads and writes. Bus
// accesses that arrive here are cut into halfwords, which one decoder maps to memory, I/O or
// registers with side effects. The clock jumps to the earlier of the next timer deadline and the
// next frame event. Timers and the two vblank events set bits in interrupt register 7, from which
// the line level is worked out again. Code that changes a deadline, the frame or its phase must
// refresh the cached horizons. mox_init comes first, since it supplies the program image and ends
// in mox_reset.
mox_board_state mox_board;
// Earlier of the next timer deadline and the next frame event; a cached value that is right only
// after update_horizon has run.
uint64_t mox_event_horizon;
// Follows the event horizon, but is pulled forward to hooks.time_passes_from while a time hook is
// installed.
uint64_t mox_tick_horizon;
// Last time announced by time_passes, which sets it before its callers move the clock there.
uint64_t mox_time_passed;

namespace {

// All ones, so a plain less-than picks the other candidate without a special case. It belongs in
// next_timer; an idle timer_deadline holds 0 instead.
constexpr uint64_t NO_TIMER = ~0ull;
constexpr uint64_t SPRITE_STEP_DELAY = 805;

// ------------------------------------------------------------------ clock

// Time of the next frame event for the current phase.
uint64_t next_frame_event() {
    const uint64_t n = mox_board.frame;
    switch (mox_board.frame_phase) {
    case 0: return mox_line_start(n, 224);
    case 1: return mox_frame_start(n + 1);
    // The sprite step falls after the start of frame n + 1 although frame still holds n; the
    // counter goes up once this step is done.
    default: return mox_frame_start(n + 1) + SPRITE_STEP_DELAY;
    }
}

void update_horizon() {
    const uint64_t c = next_frame_event();
    mox_event_horizon = mox_board.next_timer < c ? mox_board.next_timer : c;
    // Without the hook the wake time is all ones, so both horizons are equal and time_passes_from
    // has no effect.
    const uint64_t wake = mox_board.hooks.hook_time_passes ? mox_board.hooks.time_passes_from : ~0ull;
    mox_tick_horizon = wake < mox_event_horizon ? wake : mox_event_horizon;
}

// Register 7 holds the pending sources and register 6 the blocked ones. Pending 0x09 with mask
// 0x08 leaves 0x01, so the line is high; pending 0x08 with that mask leaves it low.
bool irq_line() {
    const uint8_t *ic = mox_board.int_control;
    return (ic[7] & ~ic[6] & 0x1F) != 0;
}

// Calls the hook even when the level did not change, so a receiver must accept repeats.
void report_line() {
    if (mox_board.hooks.hook_irq_changed) mox_board.hooks.hook_irq_changed(irq_line());
}

// Sets the pending bit even while the source is masked; clearing the mask bit later then raises
// the line.
void raise_source(unsigned source) {
    mox_board.int_control[7] |= uint8_t(1u << source);
    report_line();
}

// Frame event of the current phase, with the clock already moved to it.
void process_frame_event() {
    switch (mox_board.frame_phase) {
    case 0:
        mox_vblank_start();
        mox_board.frame_phase = 1;
        break;
    case 1:
        mox_vblank_end();
        mox_board.frame_phase = 2;
        break;
    default:
        mox_sprite_update();
        mox_board.frame += 1;
        mox_board.frame_phase = 0;
        break;
    }
    // The phase has moved on, so the cached horizons still point at the event just handled until
    // this call.
    update_horizon();
}

void time_passes(uint64_t when) {
    mox_time_passed = when;
    if (mox_board.hooks.hook_time_passes) mox_board.hooks.hook_time_passes(when);
}

void start_timer(unsigned timer) {
    const uint8_t *ic = mox_board.int_control;
    const unsigned base = timer == 0 ? 8 : 10;
    const uint64_t count = ic[base] | (uint64_t(ic[base + 1] & 0x0F) << 8);
    // A zero count returns before the deadline is touched, so a timer already running goes on.
    if (count == 0) return;
    uint64_t delay;
    if (timer == 0) {
        delay = count * 2048;
    } else {
        // Multiplies before dividing and rounds up, so the deadline is not early and the fraction
        // is not lost per count: count 1 gives 1320, count 4 gives 5279 rather than 4 * 1320 =
        // 5280.
        delay = (count * 4123635200ull + 3125000 - 1) / 3125000;
    }
    mox_board.timer_deadline[timer] = mox_board.clock + delay;
    // Takes the smallest deadline that is set; 0 marks an idle timer and would otherwise win the
    // comparison.
    uint64_t next = NO_TIMER;
    for (uint64_t d : mox_board.timer_deadline)
        if (d != 0 && d < next) next = d;
    mox_board.next_timer = next;
    update_horizon();
}

// -------------------------------------------------------------------- bus

uint16_t load16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }

void store_lanes(uint8_t *p, uint16_t value, uint16_t mask) {
    if (mask & 0x00FF) p[0] = uint8_t(value);
    if (mask & 0xFF00) p[1] = uint8_t(value >> 8);
}

// Moves the upper four bits of each 5-bit component into a nibble and gathers the three lowest
// bits in bits 12 to 14; bit 15 stays. 0x001F becomes 0x100F.
uint16_t palette_to_alternate(uint16_t n) {
    const unsigned r = n & 0x1F, g = (n >> 5) & 0x1F, b = (n >> 10) & 0x1F;
    return uint16_t((r >> 1) | ((g >> 1) << 4) | ((b >> 1) << 8) | ((r & 1) << 12) |
                    ((g & 1) << 13) | ((b & 1) << 14) | (n & 0x8000));
}

// Exact inverse of palette_to_alternate: 0xF123 gives components 7, 5 and 3 with bit 15 set, which
// is 0x8CA7.
uint16_t palette_from_alternate(uint16_t a) {
    const unsigned r = ((a & 0xF) << 1) | ((a >> 12) & 1);
    const unsigned g = (((a >> 4) & 0xF) << 1) | ((a >> 13) & 1);
    const unsigned b = (((a >> 8) & 0xF) << 1) | ((a >> 14) & 1);
    return uint16_t(r | (g << 5) | (b << 10) | (a & 0x8000));
}

void palette_store_one(unsigned entry, uint16_t value, uint16_t mask, bool alternate) {
    uint16_t &e = mox_board.palette[entry];
    if (!alternate) {
        e = uint16_t((value & mask) | (e & ~mask));
    } else {
        // The byte lanes cover different colour bits in the two forms, so the merge is done in the
        // alternate form and then converted back. Clearing the high byte of stored 0x8CA7 turns
        // 0xF123 into 0x0023, stored as 0x0086.
        const uint16_t alt = palette_to_alternate(e);
        e = palette_from_alternate(uint16_t((value & mask) | (alt & ~mask)));
    }
}

void palette_store(unsigned entry, uint16_t value, uint16_t mask, bool alternate) {
    palette_store_one(entry, value, mask, alternate);
    // Flipping bit 13 reaches the other half of the palette from either side. The second store
    // merges with the mirror entry's own old bytes, so a byte write does not make the two entries
    // equal if they differed before.
    if (mox_board.mixer[39] & 0x0880) palette_store_one(entry ^ 0x2000, value, mask, alternate);
}

uint16_t random_step() {
    uint32_t &s = mox_board.random_state;
    s = s * 1664525u + 1013904223u;
    // Folds higher state bits into the 16 returned; the full 32-bit state stays for the next step.
    return uint16_t(s ^ (s >> 15));
}

// Returns the copies latched at the last draw, not what the guest has just written. Unused bits
// read as ones, so a latched 2 in register 3 reads as 0xFFFE.
uint16_t sprite_control_read(unsigned n) {
    const uint8_t *l = mox_board.sprite_latched;
    switch (n) {
    case 0: return uint16_t(0xFFFC | mox_board.sprite_status);
    case 1: return 0xFFFD;
    case 6: return uint16_t(0xFFFC | (l[6] & 1));
    case 7: return 0xFFFC;
    default: return uint16_t(0xFFFC | (l[n] & 3));
    }
}

// One halfword read at an even address, with all its side effects.
uint16_t read_half(uint32_t address) {
    // Drops bit 0 and everything above bit 23, so callers may pass odd addresses and addresses
    // with high bits set.
    const uint32_t e = address & 0xFFFFFE;
    switch (e >> 20) {
    case 0x0:
    // Offsets run up to 0x1FFFFF, so the program image must hold at least 2 MB.
    case 0x1: return load16(&mox_board.program_rom[e]);
    case 0x2: return load16(&mox_board.work_ram[e & 0xFFFF]);
    case 0x3: return load16(&mox_board.video_ram[e & 0x1FFFF]);
    case 0x4: return load16(&mox_board.sprite_ram[e & 0x1FFFF]);
    case 0x5: return sprite_control_read((e >> 1) & 7);
    case 0x6:
        // Bit 16 is tested first: inside the mixer range bit 15 does not select a palette view.
        if (e & 0x10000) return mox_board.mixer[(e >> 1) & 0x3F];
        if (e & 0x8000) return palette_to_alternate(mox_board.palette[(e >> 1) & 0x3FFF]);
        return mox_board.palette[(e >> 1) & 0x3FFF];
    // The Z80 side writes this memory too, so the sync has to come before the load.
    case 0x7: mox_sound_sync(); return load16(&mox_board.shared_ram[e & 0x1FFF]);
    // The I/O read happens even when the caller wants only the high byte, so its side effects
    // happen as well.
    case 0xC: return uint16_t(0xFF00 | mox_io_read(e & 0x7E));
    case 0xD:
        if (e < 0xD80000) return 0xFFFF;
        return random_step();
    case 0xF: return load16(&mox_board.program_rom[e & 0xFFFFF]);
    default:
        // The counter goes on after 64, while the log goes quiet.
        if (mox_board.unmapped_reads++ < 64)
            mox_log("unmapped read %06X at PC %06X", e, mox_board.message_pc);
        return 0xFFFF;
    }
}

// One halfword write at an even address; only the lanes in mask are written.
void write_half(uint32_t address, uint16_t value, uint16_t mask) {
    const uint32_t e = address & 0xFFFFFE;
    switch (e >> 20) {
    case 0x2: store_lanes(&mox_board.work_ram[e & 0xFFFF], value, mask); return;
    case 0x3: store_lanes(&mox_board.video_ram[e & 0x1FFFF], value, mask); return;
    case 0x4: store_lanes(&mox_board.sprite_ram[e & 0x1FFFF], value, mask); return;
    case 0x5:
        // Only the low lane is connected; a byte written to an odd address is dropped.
        if (mask & 0x00FF) mox_board.sprite_control[(e >> 1) & 7] = uint8_t(value);
        return;
    case 0x6:
        if (e & 0x10000) {
            uint16_t &m = mox_board.mixer[(e >> 1) & 0x3F];
            m = uint16_t((value & mask) | (m & ~mask));
        } else {
            palette_store((e >> 1) & 0x3FFF, value, mask, (e & 0x8000) != 0);
        }
        return;
    case 0x7:
        mox_sound_sync();
        store_lanes(&mox_board.shared_ram[e & 0x1FFF], value, mask);
        return;
    case 0xC:
        if (mask & 0x00FF) mox_io_write(e & 0x7E, uint8_t(value));
        return;
    case 0xD:
        if (e < 0xD80000) {
            // The low register goes first. A halfword 0x0032 to registers 8 and 9 after reset
            // starts timer 0 with count 0xF32, then at once again with the intended 0x032, or 50 *
            // 2048 = 102400 clocks.
            if (mask & 0x00FF) int_control_write(e & 0xE, uint8_t(value));
            if (mask & 0xFF00) int_control_write((e & 0xE) + 1, uint8_t(value >> 8));
        }
        return;
    // Writes to ROM are dropped without being counted as unmapped.
    case 0x0:
    case 0x1:
    case 0xF: return;
    default:
        if (mox_board.unmapped_writes++ < 64)
            mox_log("unmapped write %06X = %04X & %04X at PC %06X", e, unsigned(value & mask), unsigned(mask),
                    mox_board.message_pc);
        return;
    }
}

}  // namespace

// ------------------------------------------------------------ bus, public

static uint8_t decode_read8(uint32_t a) {
    // Even a byte read performs the whole halfword read, side effects included.
    const uint16_t h = read_half(a);
    return uint8_t((a & 1) ? h >> 8 : h);
}

// An odd address costs two halfword reads, lower address first; the order matters where reading
// changes state, as in the random area.
static uint16_t decode_read16(uint32_t a) {
    if ((a & 1) == 0) return read_half(a);
    const uint16_t lo = read_half(a - 1) >> 8;
    const uint16_t hi = read_half(a + 1) & 0xFF;
    return uint16_t(lo | (hi << 8));
}

static uint32_t decode_read32(uint32_t a) {
    if ((a & 1) == 0) {
        // Kept in its own variable because C++ does not fix the order in which the operands of |
        // are evaluated.
        const uint32_t lo = read_half(a);
        return lo | (uint32_t(read_half(a + 2)) << 16);
    }
    // An odd word touches three halfwords. For 0x11223344 at 0x200051 they supply 0x44, 0x2233 and
    // 0x11.
    const uint32_t b0 = read_half(a - 1) >> 8;
    const uint32_t mid = read_half(a + 1);
    const uint32_t b3 = read_half(a + 3) & 0xFF;
    return b0 | (mid << 8) | (b3 << 24);
}

static void decode_write8(uint32_t a, uint8_t v) {
    if (a & 1) write_half(a, uint16_t(v << 8), 0xFF00);
    else write_half(a, v, 0x00FF);
}

static void decode_write16(uint32_t a, uint16_t v) {
    if ((a & 1) == 0) {
        write_half(a, v, 0xFFFF);
        return;
    }
    write_half(a - 1, uint16_t((v & 0xFF) << 8), 0xFF00);
    write_half(a + 1, uint16_t(v >> 8), 0x00FF);
}

static void decode_write32(uint32_t a, uint32_t v) {
    if ((a & 1) == 0) {
        write_half(a, uint16_t(v), 0xFFFF);
        write_half(a + 2, uint16_t(v >> 16), 0xFFFF);
        return;
    }
    // The outer two writes carry one lane each, so the bytes next to the word keep their values.
    write_half(a - 1, uint16_t((v & 0xFF) << 8), 0xFF00);
    write_half(a + 1, uint16_t(v >> 8), 0xFFFF);
    write_half(a + 3, uint16_t((v >> 24) & 0xFF), 0x00FF);
}


// Every access that reaches the full decoder is reported to the probe when
// one is set (tests of routines that touch I/O, the EEPROM or the palette).
void (*mox_bus_probe)(mox_bus_access access);

uint8_t mox_read8_slow(uint32_t a) {
    // A read is reported afterwards, when its value is known; the write functions report before
    // the write takes effect.
    const uint8_t v = decode_read8(a);
    if (mox_bus_probe) mox_bus_probe({'r', 8, a & 0xFFFFFF, v});
    return v;
}
uint16_t mox_read16_slow(uint32_t a) {
    const uint16_t v = decode_read16(a);
    if (mox_bus_probe) mox_bus_probe({'r', 16, a & 0xFFFFFF, v});
    return v;
}
uint32_t mox_read32_slow(uint32_t a) {
    const uint32_t v = decode_read32(a);
    if (mox_bus_probe) mox_bus_probe({'r', 32, a & 0xFFFFFF, v});
    return v;
}
void mox_write8_slow(uint32_t a, uint8_t v) {
    if (mox_bus_probe) mox_bus_probe({'w', 8, a & 0xFFFFFF, v});
    decode_write8(a, v);
}
void mox_write16_slow(uint32_t a, uint16_t v) {
    if (mox_bus_probe) mox_bus_probe({'w', 16, a & 0xFFFFFF, v});
    decode_write16(a, v);
}
void mox_write32_slow(uint32_t a, uint32_t v) {
    if (mox_bus_probe) mox_bus_probe({'w', 32, a & 0xFFFFFF, v});
    decode_write32(a, v);
}

// --------------------------------------------------------------- power-on

void mox_init(const uint8_t *program_image) {
    mox_board_state &b = mox_board;
    // The hooks, the sound ROM and the fast-write flag belong to the front
    // ends and sound boards, which may install them before power-on.
    const mox_hooks hooks = b.hooks;
    const uint8_t *sound_rom = b.sound_rom;
    const uint8_t fast_write = b.eeprom_fast_write;

    std::memset(&b, 0, sizeof b);

    b.hooks = hooks;
    b.sound_rom = sound_rom;
    b.eeprom_fast_write = fast_write;
    b.program_rom = program_image;

    for (uint16_t &w : b.eeprom) w = 0xFFFF;
    std::memset(b.pcm_ram, 0xFF, sizeof b.pcm_ram);
    b.video_ram[0x1FF01] = 0x80;  // video control bit 15: 416-pixel picture
    b.sprite_status = 1;
    b.random_state = 0x9D14ABD7;
    std::memset(b.inputs, 0xFF, sizeof b.inputs);
    for (uint16_t &m : b.mixer) m = 0xFFFF;
    std::memset(b.analog, 0x80, sizeof b.analog);
    // Lives outside the board structure, so the memset above does not clear it.
    mox_time_passed = 0;

    // Must come last: it derives the horizons from the cleared clock and reports the line through
    // the restored hooks.
    mox_reset();
}

// Stops both timers and resets the interrupt registers but leaves memory, clock and frame phase as
// they are.
void mox_reset() {
    mox_board.next_timer = NO_TIMER;
    // Sets pending and mask bits alike, which keeps the line low. Clearing the mask before
    // register 7 would raise it for sources that have not fired.
    std::memset(mox_board.int_control, 0xFF, sizeof mox_board.int_control);
    mox_board.timer_deadline[0] = 0;
    mox_board.timer_deadline[1] = 0;
    update_horizon();
    mox_io_reset();
    report_line();
}

void mox_log(const char *format, ...) {
    if (!mox_board.hooks.hook_log) return;
    char line[256];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 255 characters plus the terminator.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    mox_board.hooks.hook_log(line);
}

// Feeds palette and mixer words low byte first, so host byte order does not change the hash.
// Clock, timers and interrupt registers are not covered.
uint64_t mox_state_hash() {
    uint64_t h = FNV_OFFSET_BASIS;
    h = fnv1a(h, mox_board.work_ram, 0xFE00);
    h = fnv1a(h, mox_board.video_ram, sizeof mox_board.video_ram);
    h = fnv1a(h, mox_board.sprite_ram, sizeof mox_board.sprite_ram);
    for (uint16_t e : mox_board.palette) {
        const uint8_t bytes[2] = {uint8_t(e), uint8_t(e >> 8)};
        h = fnv1a(h, bytes, 2);
    }
    for (uint16_t m : mox_board.mixer) {
        const uint8_t bytes[2] = {uint8_t(m), uint8_t(m >> 8)};
        h = fnv1a(h, bytes, 2);
    }
    return h;
}

// ------------------------------------------------------------ clock, public

uint64_t mox_frame_start(uint64_t frame) { return frame * MOX_CLOCK_HZ / 60; }

uint64_t mox_line_start(uint64_t frame, int32_t line) {
    return uint64_t(int64_t(262 * frame) + line) * MOX_CLOCK_HZ / MOX_LINES_PER_SECOND;
}

void mox_advance_slow(uint64_t target) {
    mox_board_state &b = mox_board;
    while (target > b.clock) {
        const uint64_t c = next_frame_event();
        const uint64_t d = c < target ? c : target;
        // On a tie the timer goes first; the frame event follows in the next pass, or in a later
        // call if target is this same time.
        if (b.next_timer <= d) {
            time_passes(b.next_timer);
            b.clock = b.next_timer;
            mox_run_timers();
        } else if (target < c) {
            // The hook is told the new time while the clock still shows the old one.
            time_passes(target);
            b.clock = target;
            return;
        } else {
            time_passes(c);
            b.clock = c;
            process_frame_event();
        }
    }
}

void mox_time_passes_from(uint64_t board_clock) {
    mox_board.hooks.time_passes_from = board_clock;
    update_horizon();
}

// Jumps straight to the next timer or frame event and handles it, with no target time given.
void mox_wait() {
    mox_board_state &b = mox_board;
    const uint64_t c = next_frame_event();
    time_passes(b.next_timer < c ? b.next_timer : c);
    if (b.next_timer <= c) {
        b.clock = b.next_timer;
        mox_run_timers();
    } else {
        b.clock = c;
        process_frame_event();
    }
}

// Timers are one-shot: a deadline is cleared when it fires and needs a register write to start
// again. Two equal deadlines both fire in one call.
void mox_run_timers() {
    mox_board_state &b = mox_board;
    if (b.timer_deadline[0] != 0 && b.clock >= b.timer_deadline[0]) {
        b.timer_deadline[0] = 0;
        // Deadline and horizon are settled before raise_source, so the line hook sees the timer as
        // already stopped.
        b.next_timer = b.timer_deadline[1] ? b.timer_deadline[1] : NO_TIMER;
        update_horizon();
        raise_source(3);
    }
    if (b.timer_deadline[1] != 0 && b.clock >= b.timer_deadline[1]) {
        b.timer_deadline[1] = 0;
        b.next_timer = b.timer_deadline[0] ? b.timer_deadline[0] : NO_TIMER;
        update_horizon();
        raise_source(4);
    }
}

// The lowest-numbered active source wins: with 3 and 4 active the byte in register 3 is returned.
// The pending bit stays set until the guest clears it through register 7; 0 means no source is
// active.
uint8_t mox_irq_acknowledge() {
    const uint8_t *ic = mox_board.int_control;
    const unsigned a = ic[7] & ~ic[6] & 0x1F;
    for (unsigned n = 0; n < 5; n++)
        if (a & (1u << n)) return ic[n];
    return 0;
}

void int_control_write(unsigned reg, uint8_t value) {
    uint8_t *ic = mox_board.int_control;
    reg &= 0xF;
    switch (reg) {
    case 6:
        ic[6] = value;
        report_line();
        break;
    case 7:
        // Zero bits clear pending sources and one bits keep them: 0x09 written with 0xFE leaves
        // 0x08.
        ic[7] &= value;
        report_line();
        break;
    case 8:
    case 9:
        ic[reg] = value;
        start_timer(0);
        break;
    case 10:
    case 11:
        ic[reg] = value;
        start_timer(1);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
        // The value is ignored and not stored; the write itself is the signal, sent after the
        // sound side has been synced.
        mox_sound_sync();
        mox_board.sound_irq_writes += 1;
        mox_sound_signal_irq(1);
        break;
    default: ic[reg] = value; break;
    }
}

void mox_sprite_update() {
    mox_board_state &b = mox_board;
    uint8_t &command = b.sprite_control[0];
    const uint8_t mode = b.sprite_control[3];
    bool automatic_step = false;
    if ((mode & 2) == 0) {
        // Automatic mode: the countdown decides when the board itself erases
        // and draws; bit 0 of the mode register makes it every second frame.
        const uint32_t old = b.sprite_countdown;
        // At 0 this wraps around, but the branch below replaces it at once. With mode bit 0 set
        // the countdown goes 0, 1, 0, 1, and a step happens whenever it was 0.
        b.sprite_countdown = old - 1;
        if (old == 0) {
            b.sprite_countdown = mode & 1;
            command = 3;
            automatic_step = true;
        }
    }
    const bool erase = automatic_step || (command & 2) != 0;
    const bool draw = automatic_step || (command & 1) != 0;
    if (draw) {
        // Copied before the command is cleared, so the latched register 0 still shows the request.
        std::memcpy(b.sprite_latched, b.sprite_control, sizeof b.sprite_latched);
        b.sprite_status ^= 1;
        b.sprite_lists += 1;
    }
    // A command lasts for one step; the guest must write it again for the next frame.
    command = 0;
    if (b.hooks.hook_sprites_due) b.hooks.hook_sprites_due(erase, draw);
}

void mox_signal_irq(unsigned source) {
    // A source of 5 or more sets nothing and only reports the line again.
    if (source < 5) mox_board.int_control[7] |= uint8_t(1u << source);
    report_line();
}

bool mox_irq_asserted() { return irq_line(); }

uint64_t mox_next_timer() { return mox_board.next_timer; }

void mox_vblank_start() {
    if (mox_board.hooks.hook_frame_shown) mox_board.hooks.hook_frame_shown();
    // Controls are refreshed before the interrupt is raised, so a handler it starts finds the new
    // inputs.
    if (mox_board.hooks.hook_controls_update) mox_board.hooks.hook_controls_update();
    raise_source(0);
}

void mox_vblank_end() { raise_source(1); }
