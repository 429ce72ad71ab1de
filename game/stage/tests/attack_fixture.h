// The fixture of the screen-wide attack's tests: a fighter in slot 0 with
// its player record, the ROM tables laid by the test, the sequence stand-ins'
// record of their calls, the sound codes queued and a frame runner for the
// handlers the tests drive.
#pragma once

#include <cstdint>
#include <vector>

#include "game/stage/attack_base.h"
#include "runtime/tests/guest_fixture.h"

namespace stage_test {

using namespace stage;

// A call of a sequence stand-in: its slot's sequence and the registers.
struct sequence_call {
    uint32_t sequence;
    uint32_t r19, r20, r21;
};
void sequence_entered(uint32_t sequence);
extern std::vector<sequence_call> sequence_calls;

inline constexpr uint32_t FIGHTER = OBJECT_SLOTS;  // slot 0
inline constexpr uint32_t RECORD = PLAYER_RECORDS + PLAYER_RECORD_SIZE;  // player 2's
inline constexpr uint32_t SEQUENCES[4] = {0x11CDF7, 0x11D177, 0x11D4DA, 0x11DB6E};
inline constexpr uint32_t SOUND_RING = 0x20B380;  // +0 read, +1 write, +2 codes

constexpr uint32_t pool_record(unsigned k) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k; }

// A spark list: offsets and (vx, vd, vh) speeds.
struct spark_entry {
    int16_t vx, vd, vh;
};

class AttackTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;
    // The character's list at address, in screen_attack_effect_table.
    void lay_spark_list(unsigned character, uint32_t address, uint16_t count, int16_t x, int16_t height,
                        const std::vector<spark_entry> &entries);
    void lay_timing(unsigned character, uint16_t fade_back, uint16_t end);
    // A simple_anim_script of (duration, sprite) frames.
    void lay_simple_script(uint32_t address, const std::vector<std::pair<uint8_t, uint16_t>> &frames);
    // The sound codes queued since SetUp.
    std::vector<uint8_t> sounds() const;
    // Runs the handler of the record once, as the executor would.
    guest_test::call_result run_handler(uint32_t record);
};

}  // namespace stage_test
