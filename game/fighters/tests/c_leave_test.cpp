// Module C leaving play: the fall-out's entry, the state-26 handler that
// waits for the fall-out script to run out and then leaves through the
// real leave-play service, which returns straight to whoever ran the
// fighter's task; the stage exit's entry (parked at its spot) and state
// 65, which runs its script under the frame tail alone and leaves in its
// own palette.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108791);  // fighter_update
V60_EXTERN(sub_10A46F);  // fighter_enter_fall_out

namespace {

using namespace fighters_c_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10A4B5, FRAME_TAIL = 0x10A4C1, LEAVE_PLAY = 0x1070F5, GRAVITY = 0x130CE8,
                   BY_DEPTH = 0x133065, BY_LEVEL = 0x133008;
constexpr uint8_t SLOT1 = 5, SLOT2 = 6, SLOT3 = 7;

class CLeaveTest : public FighterCTest {
  protected:
    void SetUp() override {
        FighterCTest::SetUp();
        // Three palette slots with three references each.
        mox_write8(FIGHTER + OBJ_PALETTE_SLOT, SLOT1);
        mox_write8(FIGHTER + OBJ_PART2_PALETTE_SLOT, SLOT2);
        mox_write8(FIGHTER + OBJ_PART3_PALETTE_SLOT, SLOT3);
        for (uint8_t s : {SLOT1, SLOT2, SLOT3}) mox_write8(display::PALETTE_SLOT_COUNTS + s, 3);
        mox_write8(PLAYER + PLAYER_LIVES, 2);
    }
    static unsigned refs(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
    static unsigned sounds_of(uint8_t code) {
        unsigned n = 0;
        for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) n += mox_read8(kernel::SOUND_RING_CODES + k) == code;
        return n;
    }
};

// The entry: state 26, the fall-out script from its timer 1 with the frame
// index kept, the x speeds, the height speed, the action and the request
// cleared, the depth speeds kept, class 0xFF, sound 189; only r0 changes.
TEST_F(CLeaveTest, TheFallOutEntryTakesState26) {
    const uint32_t f = FIGHTER;
    mox_write8(f + OBJ_STATE, 1);
    mox_write8(f + OBJ_FRAME_INDEX, 3);
    mox_write16(f + OBJ_VEL_X, 0x0123);
    mox_write16(f + OBJ_TARGET_VEL_X, 0x0456);
    mox_write16(f + OBJ_VEL_DEPTH, 0x0078);
    mox_write16(f + OBJ_TARGET_VEL_DEPTH, 0x0079);
    mox_write16(f + OBJ_VEL_HEIGHT, 0x0789);
    mox_write16(f + OBJ_VEL_HEIGHT + 2, 0x078A);
    mox_write8(f + OBJ_ACTION, 7);
    mox_write8(f + OBJ_ACTION_REQUEST, 9);
    mox_write8(f + OBJ_CLASS, 2);
    fill_canaries();
    cpu.r[20] = f;
    const auto run = call(sub_10A46F);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(changed_registers(), (registers{0}));
    EXPECT_EQ(cpu.r[0] & 0xFF, fighters::c::FALL_OUT_SOUND);
    EXPECT_EQ(ram_changes(), expected({{f + OBJ_STATE, 1, STATE_FALL_OUT},
                                       {f + OBJ_ANIM, 4, fighters::c::ANIM_FALL_OUT},
                                       {f + OBJ_FRAME_TIMER, 1, 1},
                                       {f + OBJ_VEL_X, 4, 0},
                                       {f + OBJ_VEL_HEIGHT, 2, 0},
                                       {f + OBJ_ACTION, 2, 0},
                                       {f + OBJ_CLASS, 1, 0xFF},
                                       {SOUND_RING_WRITE, 1, 1},
                                       {kernel::SOUND_RING_CODES, 1, fighters::c::FALL_OUT_SOUND}}));
}

// Over a pit, from the second stand: the update's fall-out check enters
// state 26, whose handler runs in the same frame; sound 189 once; the
// following frames end normally until the script has run through (frame 0
// with timer 2, not 1 or 3); that frame leaves play through the real
// leave-play service back to the caller of the update, nothing displayed,
// +145 kept.
TEST_F(CLeaveTest, AFallLeavesOnceTheScriptHasRunThrough) {
    mox_write8(FIGHTER + OBJ_STATE, STATE_RECOVER);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
    mox_write16(FIGHTER + OBJ_VEL_DEPTH, 0x0044);
    mox_write16(FIGHTER + OBJ_TARGET_VEL_DEPTH, 0x0044);
    mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    for (uint32_t a : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT}) mox_write16(FIGHTER + a, 0x1200);
    unsigned frames = 0;
    bool left = false;
    for (; frames < 40 && !left; frames++) {
        const uint8_t index = mox_read8(FIGHTER + OBJ_FRAME_INDEX), timer = mox_read8(FIGHTER + OBJ_FRAME_TIMER);
        const auto run = update();
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(run.target, guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_FALL_OUT);
        EXPECT_TRUE(ticked(c_state_slot(STATE_FALL_OUT)));
        EXPECT_EQ(ticked(0x10A46F), frames == 0);
        left = ticked(LEAVE_PLAY);
        SCOPED_TRACE(testing::Message() << "frame " << frames << " index " << int(index) << " timer " << int(timer));
        if (frames > 0) {
            EXPECT_EQ(left, index == 0 && timer == 2);
        }
        EXPECT_EQ(ticked(END_FRAME), !left);
        EXPECT_EQ(entered({BY_DEPTH, BY_LEVEL}).empty(), left);
        if (!left) {
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_DEPTH), 0x0044u);
        }
    }
    ASSERT_TRUE(left);
    EXPECT_GT(frames, 3u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, 0u);
    EXPECT_EQ(sounds_of(fighters::c::FALL_OUT_SOUND), 1u);
    EXPECT_EQ(mox_read8(CONTROL_BYTE), 0x42u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PALETTE_SLOT), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART2_PALETTE_SLOT), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), SLOT3);
    EXPECT_EQ(refs(SLOT3), 3u);
}

// State 26 at frame 0 leaves only with timer 2: timers 1 and 3 end the
// frame in play.
TEST_F(CLeaveTest, State26AtFrame0LeavesOnlyWithTimer2) {
    for (const uint8_t timer : {uint8_t(1), uint8_t(3), uint8_t(2)}) {
        SCOPED_TRACE(int(timer));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_FALL_OUT);
        mox_write32(FIGHTER + OBJ_ANIM, fighters::c::ANIM_FALL_OUT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        const auto run = update();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ticked(LEAVE_PLAY), timer == 2);
        EXPECT_EQ(ticked(END_FRAME), timer != 2);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, timer == 2 ? 0u : 1u);
    }
}

// The stage exit on stage 9 by the fighter's x: parked at 0x1950 with
// spot_bits bit 6 below x 0x1970, else at 0x1990 with bit 7, in palette
// 355; the height speed and its target cleared, the output held on, state
// 65 with the exit script from its first frame (class 0xFF), whose handler
// runs in the same frame under the frame tail alone.
TEST_F(CLeaveTest, TheStageExitParksByTheFightersX) {
    struct row {
        uint16_t x, parked;
        unsigned bit;
    };
    for (const row &c : {row{0x196F, 0x1950, 6}, row{0x1970, 0x1990, 7}}) {
        SCOPED_TRACE(c.x);
        SetUp();
        mox_write8(STAGE_NUMBER, 9);
        mox_write8(FIGHTER + OBJ_STATE, STATE_RECOVER);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
        for (uint32_t a : {OBJ_X_INT, OBJ_SAVED_X}) mox_write16(FIGHTER + a, c.x);
        for (uint32_t a : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT}) mox_write16(FIGHTER + a, 0x1031);
        mox_write32(FIGHTER + OBJ_VEL_HEIGHT, 0x02000300);
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        const auto run = update();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT), c.parked);
        EXPECT_EQ(mox_read32(fighters::SPOT_BITS), 1u << c.bit);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_PART3_PALETTE_ID), 0x40u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), SLOT1);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_HEIGHT), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAGE_EXIT);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), fighters::c::ANIM_STAGE_EXIT);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(sounds_of(PARKING_SOUND), 1u);
        EXPECT_TRUE(ticked(c_state_slot(STATE_STAGE_EXIT)));
        EXPECT_TRUE(ticked(FRAME_TAIL));
        EXPECT_FALSE(ticked(GRAVITY));
        EXPECT_FALSE(ticked(0x10A46F));  // parked at 0x1030: no fall-out
    }
}

// State 65 parked in palette 355, its own palette id and slot kept at +142
// and +145: the exit script plays under the frame tail alone (no gravity,
// no entrance step) until it is back at frame 0 with timer 2; that frame
// holds the output on, gives the parked slot back, takes its own palette
// back (+145 cleared) and leaves play without the frame's end.
TEST_F(CLeaveTest, State65LeavesInItsOwnPaletteAfterItsScript) {
    mox_write8(STAGE_NUMBER, 9);
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAGE_EXIT);
    mox_write32(FIGHTER + OBJ_ANIM, fighters::c::ANIM_STAGE_EXIT);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
    mox_write8(FIGHTER + OBJ_FRAME_TIMER, 1);
    mox_write16(FIGHTER + OBJ_PART3_PALETTE_ID, 247);
    mox_write16(FIGHTER + OBJ_PALETTE_ID, PARKED_PALETTE);
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    mox_write16(FIGHTER + OBJ_GROUND, 0x1290);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, 0x1031);
    mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, 0x1031);
    unsigned frames = 0;
    bool left = false;
    for (; frames < 40 && !left; frames++) {
        mox_write16(PLAYER + PLAYER_OUTPUT_TIMER, 0x0010);
        const auto run = update();
        ASSERT_TRUE(run.returned());
        left = ticked(LEAVE_PLAY);
        EXPECT_FALSE(ticked(GRAVITY));
        EXPECT_FALSE(ticked(0x134DEC));
        EXPECT_EQ(ticked(FRAME_TAIL), !left);
        if (!left) {
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
        }
    }
    ASSERT_TRUE(left);
    EXPECT_GT(frames, 3u);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
    EXPECT_FALSE(ticked(END_FRAME));
    EXPECT_TRUE(entered({BY_DEPTH, BY_LEVEL}).empty());
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), 247u);
    // The own slot (+145) came back to +24 and leaving gave it back; +144
    // given back too; the parked slot given back once.
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PALETTE_SLOT), 0u);
    EXPECT_EQ(refs(SLOT3), 2u);
    EXPECT_EQ(refs(SLOT2), 2u);
    EXPECT_EQ(refs(SLOT1), 2u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, 0u);
}

}  // namespace
