// Module E's fall-out and stage exit: the fall-out's entry, the state-26
// handler that waits for the fall-out script to run out and then leaves
// play through the leave-play service (which returns straight to the object
// executor, which goes on with the next slot); the stage exit's entry with
// the parking and the stop before the drop-stock setter, and state 65 under
// the frame tail alone until its script has run out, then the output off,
// the own palette back and out of play.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/fighters/tests/e_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);  // fighter_update
V60_EXTERN(sub_10FC8E);  // fighter_enter_stage_exit
V60_EXTERN(sub_1102BA);  // fighter_enter_fall_out
V60_EXTERN(sub_132936);  // the object executor over every slot
V60_EXTERN(sub_1336F1);  // a palette slot for r0's id

namespace {

using namespace fighters_e_test;
namespace e = fighters::e;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x110300, FRAME_TAIL = 0x11030C, GRAVITY = 0x130CE8, LEAVE_PLAY = 0x1070F5,
                   NEXT_HANDLER = 0x1336E5;
constexpr uint32_t NEXT = OBJECT_SLOTS + 40 * OBJECT_SLOT_SIZE;  // a later slot the executor runs

class ELeaveTest : public FighterETest {
  protected:
    static unsigned refs(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
    // The fighter with a palette id of its own and a slot referenced for it.
    void own_palette(uint16_t id) {
        mox_write16(FIGHTER + OBJ_PALETTE_ID, id);
        cpu.r[0] = id;
        GuestTest::call(sub_1336F1);
        mox_write8(FIGHTER + OBJ_PALETTE_SLOT, uint8_t(cpu.r[0]));
    }
    guest_test::call_result frame() {
        update_registers();
        watch();
        return call(sub_10E6B3);
    }
};

// The fall-out's entry: state 26 with its script at timer 1, the frame
// index kept; the x speeds (a long), the height speed (a halfword) and the
// action with its request (a halfword) cleared, class 0xFF; sound 229
// queued by the branch into the sound request, which returns to the caller.
TEST_F(ELeaveTest, TheFallOutEntryKeepsTheFrameIndex) {
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01800180);
    mox_write32(FIGHTER + OBJ_VEL_HEIGHT, 0x03000200);
    mox_write16(FIGHTER + OBJ_ACTION, 0x2511);
    update_registers();
    watch();
    const auto run = call(sub_1102BA);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_FALL_OUT},
                                       {FIGHTER + OBJ_ANIM, 4, e::ANIM_FALL_OUT},
                                       {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                       {FIGHTER + OBJ_VEL_X, 4, 0},
                                       {FIGHTER + OBJ_VEL_HEIGHT, 2, 0},
                                       {FIGHTER + OBJ_ACTION, 2, 0},
                                       {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                       {SOUND_RING + 2, 1, e::FALL_OUT_SOUND},
                                       {SOUND_RING_WRITE, 1, 1}}));
    EXPECT_EQ(changed_registers(), (registers{0}));
    EXPECT_EQ(cpu.r[0], e::FALL_OUT_SOUND);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 2u);
}

// State 26 under the object executor: until its script has run out the
// frame ends as any other; at frame 0 with timer 2 the fighter leaves play
// (bit 15 cleared, the control byte's bit 1 set) and the service's return
// lands back in the executor, which runs the next active slot.
TEST_F(ELeaveTest, State26LeavesPlayAndTheExecutorGoesOn) {
    for (const uint8_t timer : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(timer));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_FALL_OUT);
        mox_write32(FIGHTER + OBJ_ANIM, e::ANIM_FALL_OUT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        mox_write8(PLAYER + PLAYER_LIVES, 2);
        mox_write16(NEXT + OBJ_FLAGS, 0x8000);
        mox_write32(NEXT + OBJ_HANDLER, NEXT_HANDLER);
        mox_write16(NEXT + OBJ_PALETTE_ID, 0x41);
        watch();
        const auto run = call(sub_132936);
        EXPECT_TRUE(run.returned());
        const bool leaves = timer == 2;
        EXPECT_EQ(ticked(LEAVE_PLAY), leaves);
        EXPECT_EQ(ticked(END_FRAME), !leaves);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, leaves ? 0u : 1u);
        EXPECT_EQ(mox_read8(CONTROL_BYTE), leaves ? 0x42u : 0x40u);
        // The next slot's handler ran after the fighter's frame, either way.
        EXPECT_TRUE(ticked(NEXT_HANDLER));
        EXPECT_NE(mox_read8(NEXT + OBJ_PALETTE_SLOT), 0u);
    }
}

// The stage exit's entry: parked (sound 217, x to the left spot, height
// 0x1030, the own palette kept at +142 and +145, palette 355), state 65
// with its script at frame 0 timer 1, class 0xFF, the height speeds (a long)
// cleared, the output held on at 0xFFFF; then the stop (the x and depth
// speeds with their targets 0) and the drop-stock setter, whose stock drop
// returns to the caller.
TEST_F(ELeaveTest, TheStageExitParksStopsAndSetsState65) {
    own_palette(247);
    const uint8_t own_slot = mox_read8(FIGHTER + OBJ_PALETTE_SLOT);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01800180);
    mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00600060);
    mox_write32(FIGHTER + OBJ_VEL_HEIGHT, 0x03000200);
    frame_registers();
    watch();
    const auto run = call(sub_10FC8E);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(entered({0x1068C4, 0x10FCC1, 0x10FCCC, 0x06527B}),
              (std::vector<uint32_t>{0x1068C4, 0x10FCC1, 0x10FCCC, 0x06527B}));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAGE_EXIT);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_STAGE_EXIT);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0xFFu);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_X), 0u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_DEPTH), 0u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_HEIGHT), 0u);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT), SPOT_LEFT_X);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_HEIGHT_INT), PARKING_HEIGHT);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PART3_PALETTE_ID), 247u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), own_slot);
    EXPECT_EQ(mox_read8(SOUND_RING + 2), PARKING_SOUND);
}

// fighter_update on stage 9 deep below: the stage exit, then state 65's
// frames through the frame tail alone (no gravity) until its script is back
// at frame 0 with timer 2; there the output 0, 355 given up, the own id and
// slot back, +145 0, and out of play through the leave-play tail's second
// entry.
TEST_F(ELeaveTest, State65RunsUnderTheFrameTailThenGivesThePaletteBackAndLeaves) {
    own_palette(247);
    const uint8_t own_slot = mox_read8(FIGHTER + OBJ_PALETTE_SLOT);
    const unsigned own_refs = refs(own_slot);
    const uint8_t part2_slot = mox_read8(FIGHTER + OBJ_PART2_PALETTE_SLOT);
    mox_write8(STAGE_NUMBER, 9);
    mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
    for (uint32_t a : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT}) mox_write16(FIGHTER + a, 0x1031);
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    ASSERT_TRUE(frame().returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAGE_EXIT);
    EXPECT_TRUE(ticked(FRAME_TAIL));
    EXPECT_FALSE(ticked(GRAVITY));
    const uint8_t parked = mox_read8(FIGHTER + OBJ_PALETTE_SLOT);
    const unsigned parked_refs = refs(parked);
    int k = 0;
    for (; k < 40 && (mox_read16(FIGHTER + OBJ_FLAGS) & 0x8000); k++) {
        ASSERT_TRUE(frame().returned());
        if (mox_read16(FIGHTER + OBJ_FLAGS) & 0x8000) {
            EXPECT_FALSE(ticked(GRAVITY));
            EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
        }
    }
    ASSERT_LT(k, 40);
    EXPECT_GT(k, 1);
    EXPECT_TRUE(ticked(0x1102F7));
    EXPECT_FALSE(ticked(0x1102EB));
    EXPECT_EQ(mox_read8(CONTROL_BYTE) & 2, 2u);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), 247u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), 0u);
    // The own slot came back to +24 and leaving gave back the slots of +24
    // and +144; 355's slot was given up.
    EXPECT_EQ(refs(own_slot), own_refs - 1 - (part2_slot == own_slot));
    EXPECT_EQ(refs(parked), parked_refs - 1);
}

}  // namespace
