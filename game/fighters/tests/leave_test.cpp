// Leaving play: the fall-out's entry, the state-26 handler that waits for
// the fall-out script to run out, and the leave-play service it ends in,
// which drops its caller's return address and so returns straight to
// whoever ran the fighter's task; the life count, the control word, the
// object left behind and the palette slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);  // fighter_update
V60_EXTERN(sub_106F4A);  // fighter_enter_fall_out
V60_EXTERN(sub_1070F5);  // fighter_leave_play

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D, LEAVE_PLAY = 0x1070F5, SEQUENCE = 0x10714A, CONTROL_BIT = 0x1070FB;
constexpr uint32_t COUNTS = 0x20F800;  // palette slot reference counts
constexpr uint32_t ORBE_HANDLER = 0x06634D;
constexpr uint8_t SLOT1 = 5, SLOT2 = 6, SLOT3 = 7;

class LeaveTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        // Flags bits 0, 5, 6 and 10 (registered this frame) besides active;
        // three palette slots with three references each.
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8461);
        mox_write8(FIGHTER + OBJ_PALETTE_SLOT, SLOT1);
        mox_write8(FIGHTER + OBJ_PART2_PALETTE_SLOT, SLOT2);
        mox_write8(FIGHTER + OBJ_PART3_PALETTE_SLOT, SLOT3);
        for (uint8_t s : {SLOT1, SLOT2, SLOT3}) mox_write8(COUNTS + s, 3);
        mox_write8(FIGHTER + OBJ_COUNTER, 9);
        lives(1, 2);
    }
    static void lives(uint8_t lives, uint8_t count) {
        mox_write8(PLAYER + PLAYER_LIVES, lives);
        mox_write8(ACTIVE_PLAYER_COUNT, count);
    }
    // The fighter in state 26 as its script has run out: frame 0, timer 2.
    static void run_out() {
        mox_write8(FIGHTER + OBJ_STATE, STATE_FALL_OUT);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_FALL_OUT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 2);
    }
    static bool object_left() {
        return mox_read16(SMALL_OBJECT_POOL + OBJ_FLAGS) != 0 &&
               mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER) == ORBE_HANDLER;
    }
    static bool sequence_ran() {
        return (mox_read32(FRAME_REQUEST_BITS) >> 7 & 1) && mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER) == 0x107242;
    }
    static unsigned sounds_of(uint8_t code) {
        unsigned n = 0;
        for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) n += mox_read8(kernel::SOUND_RING_CODES + k) == code;
        return n;
    }
    size_t position(uint32_t pc) const {
        return size_t(std::find(trace().begin(), trace().end(), pc) - trace().begin());
    }
};

// As fighter_update jumps to it: the handler's frame leaves play and the
// return lands at the update's caller with the stack balanced; nothing of
// the frame's end runs. Bit 15 goes and every other flags bit stays (bits 8
// and 9 from the update, bit 5 cleared by the object left behind, bit 10
// kept with the object on the ground, cleared without it).
TEST_F(LeaveTest, TheStateHandlerLeavesPlayBackToTheExecutor) {
    struct row {
        bool ground, registered;
        uint16_t flags_after;
        bool object;
    };
    for (const row &c : {row{true, true, 0x0741, true}, row{false, true, 0x0341, false},
                         row{true, false, 0x0341, false}}) {
        SCOPED_TRACE(testing::Message() << c.ground << c.registered);
        SetUp();
        run_out();
        mox_write8(FIGHTER + OBJ_CONTACT, c.ground ? 1 : 0);
        if (!c.registered) mox_write16(FIGHTER + OBJ_FLAGS, 0x8061);
        update_registers();
        cpu.r[23] = 0xC0FFEE;
        watch();
        const auto run = call(sub_1052F3);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.target, guest_test::RETURN_SENTINEL);
        EXPECT_TRUE(ticked(LEAVE_PLAY));
        EXPECT_FALSE(ticked(END_FRAME));
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(cpu.r[21], PLAYER);
        EXPECT_EQ(cpu.r[23], 0u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS), c.flags_after);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_HANDLER), FIGHTER_UPDATE);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_COUNTER), 0u);
        EXPECT_EQ(mox_read8(CONTROL_BYTE), 0x42u);
        EXPECT_EQ(object_left(), c.object);
        if (c.object) {
            EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + 152), objects::ORBE_MARKER);
        }
        // Slots +24 and +144 released and cleared, +145 neither.
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_PALETTE_SLOT), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART2_PALETTE_SLOT), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), SLOT3);
        EXPECT_EQ(mox_read8(COUNTS + SLOT1), 2u);
        EXPECT_EQ(mox_read8(COUNTS + SLOT2), 2u);
        EXPECT_EQ(mox_read8(COUNTS + SLOT3), 3u);
        // Not moved, animated or displayed: the snapshot the update restored.
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT), SAVED_X);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 2u);
        EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), 1u);
    }
}

// Until the script has run out the handler ends the frame and stays in play.
TEST_F(LeaveTest, BeforeTheScriptRunsOutTheFrameEnds) {
    struct row {
        uint8_t index, timer;
    };
    for (const row &c : {row{1, 2}, row{0, 1}, row{0, 3}, row{3, 5}}) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " " << int(c.timer));
        SetUp();
        run_out();
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        update_registers();
        watch();
        EXPECT_TRUE(call(sub_1052F3).returned());
        EXPECT_TRUE(ticked(END_FRAME));
        EXPECT_FALSE(ticked(LEAVE_PLAY));
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, 1u);
        EXPECT_EQ(mox_read8(CONTROL_BYTE), 0x40u);
    }
}

// Another caller's return address above an outer one: the service drops
// the caller's and returns to the outer one; r23 non-zero releases +145 too.
TEST_F(LeaveTest, TheServiceReturnsToTheCallersCaller) {
    constexpr uint32_t OUTER = 0x0D0F00;
    v60_push(OUTER);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    cpu.r[21] = PLAYER;
    cpu.r[23] = 1;
    const auto run = call(sub_1070F5);
    EXPECT_EQ(run.target, OUTER);
    EXPECT_EQ(run.stack_change, 4);
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(cpu.r[21], PLAYER);
    EXPECT_EQ(cpu.r[23], 1u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), 0u);
    EXPECT_EQ(mox_read8(COUNTS + SLOT3), 2u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, 0u);
}

// The count goes down only for lives 0 or 1, modulo 256; reaching 0 starts
// the last-fighter sequence, before the control word's bit.
TEST_F(LeaveTest, LivesAndTheCountChooseTheSequence) {
    struct row {
        uint8_t lives, count, after;
        bool sequence;
    };
    const row rows[] = {{2, 1, 1, false}, {0xA5, 0, 0, false}, {1, 2, 1, false}, {0, 3, 2, false},
                        {1, 1, 0, true},  {0, 1, 0, true},     {0, 0, 255, false}, {1, 0, 255, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.lives) << " " << int(c.count));
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTACT, 0);  // no object left behind
        lives(c.lives, c.count);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER;
        cpu.r[23] = 0;
        v60_push(0x0D0F00);
        watch(SEQUENCE);
        call(sub_1070F5);
        EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), c.after);
        EXPECT_EQ(sequence_ran(), c.sequence);
        EXPECT_EQ(ticked(SEQUENCE), c.sequence);
        EXPECT_EQ(mox_read8(CONTROL_BYTE), 0x42u);
        if (c.sequence) {
            EXPECT_EQ(at_stop_value(CONTROL_BYTE, 1), 0x40u);
            EXPECT_LT(position(SEQUENCE), position(CONTROL_BIT));
        }
    }
}

// Two fighters leaving in one frame with the count at 2: only the second
// starts the sequence.
TEST_F(LeaveTest, OfTwoLeavingOnlyTheSecondStartsTheSequence) {
    constexpr uint32_t OTHER = FIGHTER + OBJECT_SLOT_SIZE, OTHER_PLAYER = PLAYER + PLAYER_RECORD_SIZE;
    constexpr uint32_t OTHER_BYTE = CONTROL_BYTE + 1;
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    lives(1, 2);
    mox_write16(OTHER + OBJ_FLAGS, 0x8000);
    mox_write32(OTHER + OBJ_HANDLER, FIGHTER_UPDATE);
    mox_write8(OTHER_PLAYER + PLAYER_LIVES, 0);
    mox_write32(OTHER_PLAYER + PLAYER_CONTROL_WORD, OTHER_BYTE);
    mox_write8(OTHER_BYTE, 0x10);
    for (uint32_t fighter : {FIGHTER, OTHER}) {
        cpu.r[20] = fighter;
        cpu.r[21] = fighter == FIGHTER ? PLAYER : OTHER_PLAYER;
        cpu.r[23] = 0;
        v60_push(0x0D0F00);
        call(sub_1070F5);
        if (fighter == FIGHTER) {
            EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), 1u);
            EXPECT_FALSE(sequence_ran());
        }
    }
    EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), 0u);
    EXPECT_TRUE(sequence_ran());
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_OWNER), OTHER_PLAYER);
    EXPECT_EQ(mox_read8(CONTROL_BYTE), 0x42u);
    EXPECT_EQ(mox_read8(OTHER_BYTE), 0x12u);
}

// The fall-out's entry: state 26 with its script and timer 1, the counter
// and frame kept, speeds, vel_height and the request cleared, out of the
// contacts, sound 202; only r0 changes.
TEST_F(LeaveTest, TheFallOutEntryTakesState26) {
    const uint32_t f = FIGHTER;
    mox_write8(f + OBJ_STATE, 1);
    mox_write8(f + OBJ_FRAME_INDEX, 3);
    mox_write16(f + OBJ_VEL_X, 0x0123);
    mox_write16(f + OBJ_TARGET_VEL_X, 0x0456);
    mox_write16(f + OBJ_VEL_DEPTH, 0x0078);
    mox_write16(f + OBJ_VEL_HEIGHT, 0x0789);
    mox_write8(f + OBJ_ACTION, 7);
    mox_write8(f + OBJ_ACTION_REQUEST, 9);
    mox_write8(f + OBJ_CLASS, 2);
    fill_canaries();
    cpu.r[20] = f;
    const auto run = call(sub_106F4A);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(changed_registers(), (registers{0}));
    EXPECT_EQ(cpu.r[0] & 0xFF, FALL_OUT_SOUND);
    EXPECT_EQ(ram_changes(), expected({{f + OBJ_STATE, 1, STATE_FALL_OUT},
                                       {f + OBJ_ANIM, 4, ANIM_FALL_OUT},
                                       {f + OBJ_FRAME_TIMER, 1, 1},
                                       {f + OBJ_VEL_X, 4, 0},
                                       {f + OBJ_VEL_HEIGHT, 2, 0},
                                       {f + OBJ_ACTION, 2, 0},
                                       {f + OBJ_CLASS, 1, 0xFF},
                                       {SOUND_RING_WRITE, 1, 1},
                                       {kernel::SOUND_RING_CODES, 1, FALL_OUT_SOUND}}));
}

// Over a pit: the update's fall-out check enters state 26, whose handler
// runs in the same frame without leaving (timer 1); sound 202 once for the
// fall, the following frames skip the check, and the fighter leaves when
// the script has run out.
TEST_F(LeaveTest, AFallLeavesOnceTheScriptHasRunOut) {
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write32(FIGHTER + OBJ_ANIM, ANIM_STAND);
    mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    for (uint32_t a : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT}) mox_write16(FIGHTER + a, 0x1200);
    unsigned frames = 0;
    for (; frames < 40 && (mox_read16(FIGHTER + OBJ_FLAGS) >> 15); frames++) {
        update_registers();
        watch();
        ASSERT_TRUE(call(sub_1052F3).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_FALL_OUT);
        if (frames == 0) {
            EXPECT_TRUE(ticked(0x106F4A));
            EXPECT_TRUE(ticked(END_FRAME));
            EXPECT_FALSE(ticked(LEAVE_PLAY));
        } else {
            EXPECT_FALSE(ticked(0x106F4A));
        }
    }
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, 0u);
    EXPECT_GT(frames, 2u);
    EXPECT_EQ(sounds_of(FALL_OUT_SOUND), 1u);
    EXPECT_EQ(mox_read8(CONTROL_BYTE), 0x42u);
}

}  // namespace
