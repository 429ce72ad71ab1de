// The Mox arcade board: one global structure holding every guest memory, the
// chip registers, the board clock and the hooks through which the board calls
// the front ends and the sound boards.
//
// Everything runs on one thread. The translated program reaches the board
// through the six bus operations and the clock through mox_advance_to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>

// Guest memory is little-endian and the bus copies it as host words.
static_assert(std::endian::native == std::endian::little, "the board needs a little-endian host");

// Board clock: main-CPU clocks since power-on.
inline constexpr uint64_t MOX_CLOCK_HZ = 16107950;
inline constexpr uint64_t MOX_LINES_PER_SECOND = 15720;  // 60 frames x 262 lines

// The board's calls out to the front end and the sound board. The sound
// hooks (hook_fm_* and hook_pcm_*) are called without a test, so a sound
// board installs all five before the sound CPU leaves reset; the others are
// called only when set. mox_init leaves the whole record as it is.
struct mox_hooks {
    uint8_t (*hook_fm_read)(int chip, int port);
    void (*hook_fm_write)(int chip, int port, uint8_t value);
    void (*hook_pcm_write)(int reg, uint8_t value);
    uint8_t (*hook_pcm_memory_read)(uint16_t offset);
    void (*hook_pcm_memory_write)(uint16_t offset, uint8_t value);
    void (*hook_irq_changed)(bool line);
    void (*hook_controls_update)();
    void (*hook_frame_shown)();
    void (*hook_sprites_due)(bool erase, bool draw);
    void (*hook_time_passes)(uint64_t board_clock);
    void (*hook_sound_irq)(bool asserted, uint8_t vector);
    void (*hook_sound_reset)(bool held);
    void (*hook_log)(const char *text);
    // The guest's tick (v60_tick) calls hook_time_passes before a move of
    // the clock to this board time or later, and before others only when
    // something needs the sound side in step: a frame event, a timer, a
    // main-CPU access to the shared RAM, the sound interrupt controller or
    // the sound reset line. 0 (as cleared) calls it before every move, as
    // mox_advance_to always does. Set with mox_time_passes_from.
    uint64_t time_passes_from;
};

struct mox_board_state {
    const uint8_t *program_rom;          // the 2 MB program image
    uint8_t work_ram[0x10000];           // guest 0x200000, repeated
    uint8_t video_ram[0x20000];          // guest 0x300000; registers in the last 256 bytes
    uint8_t sprite_ram[0x20000];         // guest 0x400000
    uint16_t palette[16384];             // normal form: bits 0-4 red, 5-9 green, 10-14 blue
    uint16_t mixer[64];                  // guest 0x610000
    uint8_t shared_ram[0x2000];          // guest 0x700000; the sound CPU's 0xE000-0xFFFF
    uint8_t port_chip_control;           // second port chip control word
    uint8_t port_chip_latches[3];        // its ports A, B, C
    uint8_t sprite_control[8];           // sprite control registers as written
    uint8_t sprite_latched[8];           // copies taken when a list is drawn
    uint8_t sprite_status;               // bit 0 toggles with every drawn list
    uint32_t sprite_countdown;           // countdown of the automatic sprite mode
    uint32_t sprite_lists;               // sprite lists drawn
    uint8_t int_control[16];             // interrupt controller registers
    uint64_t timer_deadline[2];          // 0 = timer not running
    uint64_t next_timer;                 // earlier running deadline, all ones = none
    uint64_t clock;                      // board clock
    uint8_t eeprom_fast_write;           // non-zero: no EEPROM busy time
    uint64_t frame;                      // board frame counter
    uint32_t frame_phase;                // 0 display, 1 vertical blank, 2 sprite step due
    uint8_t io_latches[8];               // main I/O output latches
    uint8_t io_direction;                // bit n set = port n is an output
    uint8_t io_control;                  // register 14: bit 1 picture on, bit 2 sound CPU runs
    uint8_t io_port7_output;             // what port 7 drives (bit 0 = tile bank bit 1)
    uint8_t adc_shift;                   // serial analogue converter shift register
    uint8_t inputs[8];                   // active-low input bytes written by the front ends
    uint16_t counters[6];                // position counters: X of players 1-3, then Y
    uint8_t analog[4];                   // analogue input values
    uint16_t counter_latches[6];         // latched copies of the counters
    uint16_t eeprom[64];                 // EEPROM words, host byte order
    uint32_t eeprom_state;               // protocol state 0-5
    uint32_t eeprom_opcode;              // decoded command 0-6
    uint32_t eeprom_address;             // word address 0-63
    uint32_t eeprom_bit_count;           // bits shifted in the current phase
    uint32_t eeprom_data_shift;          // data shift register
    uint32_t eeprom_command_shift;       // command shift register
    uint8_t eeprom_select;               // chip-select line level
    uint8_t eeprom_clock;                // clock line level
    uint8_t eeprom_data_in;              // data-in line level
    uint8_t eeprom_write_disabled;       // set by the write-disable command
    uint64_t eeprom_ready_time;          // clock at which the chip stops being busy
    uint8_t eeprom_dirty;                // set at every change of the contents
    const uint8_t *sound_rom;            // the 4 MB sound ROM, set by the front end
    uint8_t pcm_ram[0x10000];            // PCM wave memory
    uint16_t sound_bank;                 // sound ROM bank, bits 0-8 used
    uint8_t sound_irq_select[3];         // source each sound interrupt slot answers to
    uint8_t sound_irq_mask;              // bit n set = slot n blocked
    uint8_t sound_irq_pending;           // pending bits 0-2
    uint8_t sound_latch;                 // byte written to sound port 0xF1
    uint64_t sound_now;                  // sound time of the headless chip models
    uint32_t random_state;               // random-number generator state
    uint32_t sound_irq_writes;           // main-CPU writes to controller registers 12-15
    uint32_t unmapped_reads;
    uint32_t unmapped_writes;
    uint32_t message_pc;                 // address quoted in the unmapped-access lines
    mox_hooks hooks;                     // installed by front ends and sound boards; kept by mox_init
};

extern mox_board_state mox_board;

// ---- power-on, log, hash (machine.cpp)
void mox_init(const uint8_t *program_image);
void mox_reset();
void mox_log(const char *format, ...) __attribute__((format(printf, 1, 2)));
uint64_t mox_state_hash();

// 64-bit FNV-1a, the hash of every hash line of the system.
inline constexpr uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
inline constexpr uint64_t FNV_PRIME = 0x100000001b3ull;
inline uint64_t fnv1a(uint64_t hash, const void *data, size_t size) {
    const uint8_t *p = static_cast<const uint8_t *>(data);
    for (size_t i = 0; i < size; i++) hash = (hash ^ p[i]) * FNV_PRIME;
    return hash;
}

// ---- bus (machine.cpp). Addresses are 24-bit; higher bits are ignored.
// One access seen by the full decoder: 'r' or 'w', width 8, 16 or 32, the
// 24-bit address and the value read or written. Work RAM and program ROM
// accesses on their aligned fast paths are not reported.
struct mox_bus_access {
    char kind;
    unsigned width;
    uint32_t address;
    uint32_t value;
    bool operator==(const mox_bus_access &) const = default;
};
extern void (*mox_bus_probe)(mox_bus_access access);
uint8_t mox_read8_slow(uint32_t address);
uint16_t mox_read16_slow(uint32_t address);
uint32_t mox_read32_slow(uint32_t address);
void mox_write8_slow(uint32_t address, uint8_t value);
void mox_write16_slow(uint32_t address, uint16_t value);
void mox_write32_slow(uint32_t address, uint32_t value);

// Work RAM and program ROM carry almost all guest traffic, so their aligned
// accesses are decoded here; everything else goes through the full decoder.
inline bool mox_is_work_ram(uint32_t a) { return (a & 0xF00000) == 0x200000; }
inline bool mox_is_program_rom(uint32_t a) { return (a & 0xE00000) == 0; }

inline uint8_t mox_read8(uint32_t a) {
    if (mox_is_work_ram(a)) return mox_board.work_ram[a & 0xFFFF];
    if (mox_is_program_rom(a)) return mox_board.program_rom[a & 0x1FFFFF];
    return mox_read8_slow(a);
}
inline uint16_t mox_read16(uint32_t a) {
    if ((a & 1) == 0) {
        uint16_t v;
        if (mox_is_work_ram(a)) { std::memcpy(&v, &mox_board.work_ram[a & 0xFFFF], 2); return v; }
        if (mox_is_program_rom(a)) { std::memcpy(&v, &mox_board.program_rom[a & 0x1FFFFF], 2); return v; }
    }
    return mox_read16_slow(a);
}
inline uint32_t mox_read32(uint32_t a) {
    if ((a & 3) == 0) {
        uint32_t v;
        if (mox_is_work_ram(a)) { std::memcpy(&v, &mox_board.work_ram[a & 0xFFFF], 4); return v; }
        if (mox_is_program_rom(a)) { std::memcpy(&v, &mox_board.program_rom[a & 0x1FFFFF], 4); return v; }
    }
    return mox_read32_slow(a);
}
inline void mox_write8(uint32_t a, uint8_t v) {
    if (mox_is_work_ram(a)) { mox_board.work_ram[a & 0xFFFF] = v; return; }
    mox_write8_slow(a, v);
}
inline void mox_write16(uint32_t a, uint16_t v) {
    if ((a & 1) == 0 && mox_is_work_ram(a)) { std::memcpy(&mox_board.work_ram[a & 0xFFFF], &v, 2); return; }
    mox_write16_slow(a, v);
}
inline void mox_write32(uint32_t a, uint32_t v) {
    if ((a & 3) == 0 && mox_is_work_ram(a)) { std::memcpy(&mox_board.work_ram[a & 0xFFFF], &v, 4); return; }
    mox_write32_slow(a, v);
}

// ---- clock, frame events, interrupt controller, timers (machine.cpp)

// The next frame event or timer deadline, whichever is earlier. Kept by the
// board; read only by the inline fast paths of the clock.
extern uint64_t mox_event_horizon;
// The same, or hooks.time_passes_from when that is earlier and
// hook_time_passes is set: the guest tick's one comparison.
extern uint64_t mox_tick_horizon;
// The board time last handed to hook_time_passes by the board.
extern uint64_t mox_time_passed;

void mox_advance_slow(uint64_t target);

// Moves the board clock to target, raising every frame event and timer on
// the way; hook_time_passes comes before every move. The common case
// (nothing due) is one comparison and the hook.
inline void mox_advance_to(uint64_t target) {
    if (target <= mox_board.clock) return;
    if (target < mox_event_horizon) {
        mox_time_passed = target;
        if (mox_board.hooks.hook_time_passes) mox_board.hooks.hook_time_passes(target);
        mox_board.clock = target;
        return;
    }
    mox_advance_slow(target);
}

// The guest tick's move of the clock: one add and one compare while nothing
// is due; hook_time_passes only as hooks.time_passes_from says.
inline void mox_tick(uint64_t clocks) {
    const uint64_t t = mox_board.clock + clocks;
    if (__builtin_expect(t < mox_tick_horizon, 1))
        mox_board.clock = t;
    else
        mox_advance_to(t);
}

// Sets hooks.time_passes_from (see there) and the horizon with it; a front
// end or sound board that installs hook_time_passes after mox_init calls it.
void mox_time_passes_from(uint64_t board_clock);

// Brings the sound side to the board clock before the main CPU touches it.
inline void mox_sound_sync() {
    if (mox_time_passed < mox_board.clock && mox_board.hooks.hook_time_passes) {
        mox_time_passed = mox_board.clock;
        mox_board.hooks.hook_time_passes(mox_board.clock);
    }
}

void mox_wait();
uint8_t mox_irq_acknowledge();
void int_control_write(unsigned reg, uint8_t value);
void mox_run_timers();
void mox_sprite_update();
void mox_signal_irq(unsigned source);
bool mox_irq_asserted();
uint64_t mox_next_timer();
uint64_t mox_frame_start(uint64_t frame);
uint64_t mox_line_start(uint64_t frame, int32_t line);
void mox_vblank_start();
void mox_vblank_end();

// ---- I/O chips, inputs and the serial EEPROM (io.cpp)
uint8_t mox_io_read(unsigned offset);
void mox_io_write(unsigned offset, uint8_t value);
void mox_io_reset();

// ---- the sound CPU's side of the board (sound.cpp)
uint8_t mox_z80_read(uint16_t address);
void mox_z80_write(uint16_t address, uint8_t value);
uint8_t mox_z80_in(uint8_t port);
void mox_z80_out(uint8_t port, uint8_t value);
void mox_sound_signal_irq(unsigned source);
void mox_sound_clear_irq(unsigned source);
