// The inside of the player's sound board: its devices, sample buffers,
// clocks and timing model. The sound board's own sources and its tests use
// this; everyone else goes through moxsound.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "sound/player/fm_kit.h"
#include "sound/player/moxsound.h"
#include "sound/player/z80.h"

namespace drav {

inline constexpr uint64_t NEVER = ~uint64_t(0);
inline constexpr uint64_t FM_SAMPLE_CLOCKS = 288;            // board clocks per FM sample
inline constexpr uint64_t PCM_RATE_NUMERATOR = 12500000;     // PCM samples per
inline constexpr uint64_t PCM_RATE_DENOMINATOR = 6185452800; //   board clock

// Samples of one chip, left and right interleaved, one pair per chip sample.
struct samples {
    std::vector<int32_t> data;
    uint64_t taken = 0;   // pairs already taken into frames
};

class sound_cpu : public z80_device {
public:
    sound_cpu(const machine_config &config, const char *tag, device_t *owner, uint32_t clock)
        : z80_device(config, tag, owner, clock) {}
    ~sound_cpu() override = default;

    int32_t cut_cycles = 0;   // cycles removed from the running slice's budget
};

class fm_chip : public ymfm::ymfm_interface {
public:
    explicit fm_chip(int index);
    ~fm_chip() override = default;

    void ymfm_set_timer(uint32_t tnum, int32_t duration_in_clocks) override;
    void ymfm_set_busy_end(uint32_t clocks) override;
    bool ymfm_is_busy() override;
    void ymfm_update_irq(bool asserted) override;

    // Generates samples until samples_made reaches ceil(t / 288).
    void catch_up(uint64_t t);
    // Timer 0 (A) or 1 (B) has expired.
    void timer_expired(int timer) { m_engine->engine_timer_expired(uint32_t(timer)); }

    int32_t index;
    ymfm::ym3438 chip;
    uint64_t samples_made = 0;
    uint64_t timer_due[2] = {NEVER, NEVER};   // sound times of timers A and B
    uint64_t busy_end = 0;
};

class pcm_chip : public rf5c68_device {
public:
    explicit pcm_chip(const machine_config &config);
    ~pcm_chip() override = default;

    uint64_t samples_made = 0;
};

struct block_timing {
    int32_t cycles = 0;          // the block's Z80 cycles
    uint16_t branch_address = 0; // its final branch instruction
    uint8_t branch_length = 0;
    int32_t taken_cycles = 0;    // extra when that branch is taken
};

struct timing_model {
    bool active = false;
    std::map<uint16_t, block_timing> blocks;
    std::set<uint16_t> repeats;
    uint16_t loop_address = 0;
    uint16_t irq_address = 0;
    uint64_t time = 0;
    uint64_t block_start = 0;
    uint64_t limit = 0;
    bool slice_done = false;
    bool restart = false;
    bool irq_line = false;
    int32_t last_pc = -1;
    uint8_t last_opcode = 0;
    const block_timing *current = nullptr;
};

extern std::unique_ptr<sound_cpu> g_z80;
extern std::unique_ptr<fm_chip> g_fm[2];
extern std::unique_ptr<pcm_chip> g_pcm;
extern samples g_fm_samples[2];
extern samples g_pcm_samples;
extern std::vector<int16_t> g_mix;
extern uint64_t g_frame_samples_hash;
extern uint8_t g_vector;
extern bool g_z80_held;
extern uint64_t g_now_override;
extern uint64_t g_time;
extern uint64_t g_slice_start;
extern int32_t g_slice_budget;
extern bool g_running;
extern uint64_t g_z80_cycles;
extern uint8_t g_executed[8192];
extern FILE *g_write_log;
extern timing_model g_model;
extern machine_config g_config;

// The time stamp of every chip access.
uint64_t sound_time();
// Fires every FM timer due at or before t, in order of due time.
void fire_timers(uint64_t t);
// Brings the PCM chip to the samples due at t.
void pcm_catch_up(uint64_t t);

// Tells the board when to call on_time_passes.
void follow_board_time();

// Board hooks.
void on_time_passes(uint64_t until);
void on_sound_irq(bool asserted, uint8_t vector);
void on_sound_reset(bool held);
uint8_t fm_read(int chip, int port);
void fm_write(int chip, int port, uint8_t value);
void pcm_write(int reg, uint8_t value);
uint8_t pcm_memory_read(uint16_t offset);
void pcm_memory_write(uint16_t offset, uint8_t value);

// The Z80's instruction hook, and its installation as the coverage and the
// timing model need it.
void on_instruction(offs_t pc);
void follow_instructions();

// Mixes one frame's pairs of FM 0 (a), FM 1 (b) and PCM (c) into out.
void mix_frame(const std::vector<int32_t> &a, const std::vector<int32_t> &b,
               const std::vector<int32_t> &c, std::vector<int16_t> &out);

// Timing model (moxsound_timing.cpp).
void model_step(uint16_t pc);
void model_time_passes(uint64_t until);
// One line of a timing-model file.
void model_read_line(const char *line);
// Writes one chip-write line when the log is on.
void log_write(const char *chip, unsigned where, uint8_t value);

}  // namespace drav
