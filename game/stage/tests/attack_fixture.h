// The fixture of the screen-wide attack's tests, over the stage fixture: a
// fighter in slot 0 with player 2's record, the ROM tables laid by the test,
// the sequence stand-ins' record of their calls, and a runner for the
// handlers the tests drive one at a time.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/stage/tests/stage_fixture.h"

namespace stage_test {

// A call of a sequence stand-in: its slot's sequence and the registers.
struct sequence_call {
    uint32_t sequence;
    uint32_t r19, r20, r21;
};
void sequence_entered(uint32_t sequence);
extern std::vector<sequence_call> sequence_calls;

inline constexpr uint32_t FIGHTER = OBJECT_SLOTS;                        // slot 0
inline constexpr uint32_t RECORD = PLAYER_RECORDS + PLAYER_RECORD_SIZE;  // player 2's
inline constexpr uint8_t PLAYER_TWO = 2;
inline constexpr uint16_t FIGHTER_X = 0x1234, FIGHTER_DEPTH = 0x1088, FIGHTER_HEIGHT = 0x0FC0;
inline constexpr uint32_t SEQUENCES[4] = {0x11CDF7, 0x11D177, 0x11D4DA, 0x11DB6E};

// A spark list entry: the three speeds.
struct spark_entry {
    int16_t vx, vd, vh;
};

class AttackTest : public StageTest {
  protected:
    void SetUp() override;
    // The character's list at address, in screen_attack_effect_table.
    static void lay_spark_list(unsigned character, uint32_t address, uint16_t count, int16_t x, int16_t height,
                               const std::vector<spark_entry> &entries);
    static void lay_timing(unsigned character, uint16_t fade_back, uint16_t end);
    // A simple_anim_script of (duration, sprite) frames.
    static void lay_simple_script(uint32_t address, const std::vector<std::pair<uint8_t, uint16_t>> &frames);
    // The registers changed at the last call: all of required, and none
    // outside allowed (the palette slot routines' own registers depend on
    // the slots' state).
    void expect_changed(const guest_test::registers &required, const guest_test::registers &allowed) const;
    // Runs the record's handler once, as the executor would.
    guest_test::call_result run_handler(uint32_t record);
};

}  // namespace stage_test
