// The product on the synthetic set: fighter B's special press with the
// player record's character poked to 3 runs the pillars: one pillar for
// the one player in play, three actors raised during its frame 13, the
// pillar out after its cycle with the phase 0; the attack ends and the run
// goes on to its last frame. With the character left 0 and no enemy about,
// a poke of the trigger bit (bits 15 and 13 of effect_object's flags)
// starts the sweep's waiting backdrops and flash: the flash holds the
// attack's timer for its 90 frames, the attack then runs to its end and the
// fighter stands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "game/stage/stage.h"
#include "tools/program_run/program_run.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace stage;

std::string temp(const std::string &name) { return program_run::temp_path("stage_pillars_product_" + name); }

program_run::memory_dump dumped(unsigned frame, const std::string &script, program_run::result &r) {
    const std::string dump = temp("dump" + std::to_string(frame));
    mkdir(dump.c_str(), 0755);
    r = program_run::run(std::string(PRODUCT_PROGRAM) + " --rom " + program_run::synthetic_set_folder() +
                             " --frames " + std::to_string(std::max(1000u, frame + 100)) + " --script " + script + " --dump-frame " + std::to_string(frame) +
                             " --dump-dir " + dump,
                         temp("stdout"), temp("stderr"));
    return program_run::read_dump(dump + "/work_ram.bin");
}

TEST(PillarsProduct, CharacterThreesSpecialRaisesActorsAndTheRunGoesOn) {
    const std::string script = program_run::write_temp(
        "stage_pillars_product_script",
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n250 press p1_down\n"
        "330 press p1_button1\n690 poke 20B43C 20\n695 poke 20B412 3\n700 press p1_button3\n");
    program_run::result r;
    // Frame 782: the pillar past its frame 13, the three actors it raised.
    const program_run::memory_dump during = dumped(782, script, r);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(during.bytes.size(), 0x10000u);
    EXPECT_EQ(during.u8(PLAYER_RECORDS + PR_CHARACTER), 3u);
    EXPECT_EQ(during.u32(SMALL_OBJECT_POOL + OBJ_HANDLER), PILLAR_HANDLER);
    EXPECT_EQ(during.u8(SCREEN_ATTACK_PHASE), 1u);
    unsigned raised = 0;
    for (uint32_t k = 0; k < 48; k++) {
        const uint32_t a = ACTOR_POOL + ACTOR_RECORD_SIZE * k;
        if (during.u32(a + OBJ_HANDLER) != RAISED_ACTOR_HANDLER) continue;
        raised++;
        EXPECT_EQ(during.u16(a + OBJ_FLAGS), 0x8010u);
        EXPECT_EQ(during.u16(a + OBJ_SAVED_DEPTH), during.u16(SMALL_OBJECT_POOL + OBJ_SAVED_DEPTH));
    }
    EXPECT_EQ(raised, 3u);
    // Frame 800: the pillar out, the phase 0, the players pushed.
    const program_run::memory_dump after = dumped(800, script, r);
    ASSERT_EQ(after.bytes.size(), 0x10000u);
    EXPECT_EQ(after.u16(SMALL_OBJECT_POOL + OBJ_FLAGS), 0u);
    EXPECT_EQ(after.u8(SCREEN_ATTACK_PHASE), 0u);
    EXPECT_EQ(after.u16(PLAYER1_OUTPUT_COUNT), RAISED_PUSH);
}

// Fighter B's special press as character 0 (the sweep), the trigger bit
// poked at board frame TRIGGER_AT.
constexpr unsigned TRIGGER_AT = 760;

TEST(PillarsProduct, APokedTriggerStartsTheSweepsFlashWhichHoldsTheTimer) {
    const std::string script = program_run::write_temp(
        "stage_pillars_product_trigger_script",
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n250 press p1_down\n"
        "330 press p1_button1\n690 poke 20B43C 20\n700 press p1_button3\n760 poke 204E21 A0\n");
    const auto slot = [](unsigned k) { return EFFECT_OBJECT + OBJECT_SLOT_SIZE * k; };
    program_run::result r;
    // The frame before: the family waits, the sweep moves (timer 59). No
    // enemy is in play to set the bit (the spawn list's two wait for their
    // turn).
    const program_run::memory_dump before = dumped(TRIGGER_AT - 1, script, r);
    ASSERT_EQ(before.bytes.size(), 0x10000u);
    EXPECT_EQ(before.u8(ENEMY_COUNT), 0u);
    EXPECT_EQ(before.u8(PLAYER_RECORDS + PR_CHARACTER), 0u);
    EXPECT_EQ(before.u16(SCREEN_ATTACK_TIMER), 59u);
    EXPECT_EQ(before.u16(EFFECT_OBJECT + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(before.u32(slot(1) + OBJ_HANDLER), SWEEP_OBJECT);
    EXPECT_EQ(before.u32(slot(2) + OBJ_HANDLER), BACKDROP_WAITING_0);
    EXPECT_EQ(before.u32(slot(3) + OBJ_HANDLER), FLASH_WAITING_0);
    // The poke's frame: the flash runs and sets the hold bit, the backdrops
    // are shown; the timer has counted this frame (60) and stands from now.
    const program_run::memory_dump set = dumped(TRIGGER_AT, script, r);
    ASSERT_EQ(set.bytes.size(), 0x10000u);
    EXPECT_EQ(set.u16(EFFECT_OBJECT + OBJ_FLAGS), 0xE000u);
    EXPECT_EQ(set.u32(slot(2) + OBJ_HANDLER), BACKDROP_RUNNING_0);
    EXPECT_EQ(set.u32(slot(3) + OBJ_HANDLER), FLASH_RUNNING_0);
    EXPECT_EQ(set.u16(SCREEN_ATTACK_TIMER), 60u);
    const uint16_t sweep = set.u16(SWEEP_X);
    // 89 frames on: still held, the sweep frozen with it.
    const program_run::memory_dump held = dumped(TRIGGER_AT + 89, script, r);
    ASSERT_EQ(held.bytes.size(), 0x10000u);
    EXPECT_EQ(held.u16(EFFECT_OBJECT + OBJ_FLAGS), 0xE000u);
    EXPECT_EQ(held.u16(SCREEN_ATTACK_TIMER), 60u);
    EXPECT_EQ(held.u16(SWEEP_X), sweep);
    // The 91st frame of the flash clears the hold (and the family is gone);
    // the next frame counts on and the sweep moves its 6 again.
    const program_run::memory_dump freed = dumped(TRIGGER_AT + 91, script, r);
    ASSERT_EQ(freed.bytes.size(), 0x10000u);
    EXPECT_EQ(freed.u16(EFFECT_OBJECT + OBJ_FLAGS), 0xA000u);
    EXPECT_EQ(freed.u16(SCREEN_ATTACK_TIMER), 61u);
    EXPECT_EQ(freed.u16(SWEEP_X), uint16_t(sweep - 6));
    for (unsigned k = 2; k < 4; k++) EXPECT_EQ(freed.u16(slot(k) + OBJ_FLAGS), 0u) << k;
    // Later the attack has ended: the owner and phase 0, the sequence's
    // slots free, the fighter standing; the run goes on to its last frame.
    const program_run::memory_dump after = dumped(1100, script, r);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(after.bytes.size(), 0x10000u);
    EXPECT_EQ(after.u8(SCREEN_ATTACK_OWNER), 0u);
    EXPECT_EQ(after.u8(SCREEN_ATTACK_PHASE), 0u);
    for (unsigned k = 1; k < 4; k++) EXPECT_EQ(after.u16(slot(k) + OBJ_FLAGS), 0u) << k;
    EXPECT_EQ(int8_t(after.u8(PLAYER_OBJECTS + OBJ_STATE)), 0);
}

}  // namespace
