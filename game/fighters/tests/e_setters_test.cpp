// Fighter module E's state setters, each on a fighter whose fields all hold
// values of their own: what it writes, what it keeps (every other byte of
// work RAM), the registers it changes and how it leaves (a return, or the
// frame's end). The facing by the slot, the reaction entries' argument bits
// and the stock drop left out off the alternate stages.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E84E);
V60_EXTERN(sub_10E8A5);
V60_EXTERN(sub_10E920);
V60_EXTERN(sub_10F0E1);
V60_EXTERN(sub_10F0F1);
V60_EXTERN(sub_10F2DF);
V60_EXTERN(sub_10F2E2);
V60_EXTERN(sub_10F8D2);
V60_EXTERN(sub_10F8E1);
V60_EXTERN(sub_10F8E6);
V60_EXTERN(sub_10FCCC);
V60_EXTERN(sub_10FF2D);

namespace {

using namespace fighters_e_test;
using guest_test::registers;

constexpr uint8_t STATE = 0x2A, FIRST_FRAME = 0x02, FRAME_TIME = 7, ARGUMENT = 0x45;
constexpr uint32_t SCRIPT = 0x1107F4;
constexpr uint16_t FLAGS = 0xC300;  // bits 15, 14, 9 and 8

class SetterTest : public EHandlerTest {
  protected:
    void SetUp() override {
        EHandlerTest::SetUp();
        const uint32_t f = FIGHTER;
        mox_write16(f + OBJ_FLAGS, FLAGS);
        mox_write32(f + OBJ_ANIM, 0x11064E);
        mox_write8(f + OBJ_FRAME_TIMER, 0x33);
        mox_write8(f + STATE_COUNTER, 0x44);
        mox_write8(f + OBJ_FRAME_INDEX, 0x55);
        mox_write8(f + OBJ_STATE, 0x16);
        mox_write8(f + OBJ_ORIENT, 0x0B);
        mox_write32(f + OBJ_VEL_X, 0x02220111);
        mox_write32(f + OBJ_VEL_DEPTH, 0x04440333);
        mox_write16(f + OBJ_VEL_HEIGHT, 0x0555);
        mox_write8(f + OBJ_ACTION, 0x77);
        mox_write8(f + OBJ_CLASS, 0x88);
        mox_write8(f + OBJ_SHAKE_TIMER, 0x19);
        mox_write8(f + OBJ_UNTOUCHABLE, 0x0A);
    }
    // The inputs the callers load: r1 the state, r10 the script, r0 and r2
    // and r7 by the routine.
    guest_test::call_result set(v60_code setter, uint32_t r0) {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER;
        v60_set8(cpu.r[1], STATE);
        cpu.r[10] = SCRIPT;
        cpu.r[0] = r0;
        v60_set8(cpu.r[2], FRAME_TIME);
        v60_set8(cpu.r[7], ARGUMENT);
        watch(E_END_FRAME);
        return call(setter);
    }
};

TEST_F(SetterTest, EachSetterWritesItsFieldsAndKeepsTheRest) {
    const uint32_t f = FIGHTER;
    struct row {
        const char *name;
        v60_code setter;
        uint32_t r0;
        std::vector<ram_write> writes;
        registers changed;
        bool ends_frame;
        uint32_t r0_after, r7_low;
    };
    const uint32_t kept_r0 = e_canary(0);
    const std::vector<row> rows = {
        {"set_state", sub_10E84E, kept_r0,
         {{f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, STATE}, {f + OBJ_FRAME_INDEX, 1, 0},
          {f + OBJ_FRAME_TIMER, 2, 1}, {f + OBJ_UNTOUCHABLE, 1, 120}},
         {}, false, kept_r0, ARGUMENT},
        {"set_state_facing", sub_10E8A5, kept_r0,
         {{f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, STATE}, {f + OBJ_FRAME_INDEX, 1, 0},
          {f + OBJ_FRAME_TIMER, 2, 1}, {f + OBJ_ORIENT, 1, 0}},
         {0}, false, kept_r0 & ~0xFFu, ARGUMENT},
        {"start_walk", sub_10E920, kept_r0,
         {{f + OBJ_STATE, 1, 1}, {f + OBJ_FRAME_INDEX, 1, 0}, {f + OBJ_CLASS, 1, 0}, {f + OBJ_FRAME_TIMER, 1, 4}},
         {0}, false, kept_r0 & ~0xFFu, ARGUMENT},
        {"set_state_and_end_frame", sub_10F0F1, 0x00050003,
         {{f + OBJ_SHAKE_TIMER, 1, 3}, {f + OBJ_VEL_X, 4, 0x00050003}, {f + OBJ_VEL_DEPTH, 4, 0x00050003},
          {f + OBJ_STATE, 1, STATE}, {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_FLAGS, 2, FLAGS & ~0x4000u}},
         {}, true, 0x00050003, ARGUMENT},
        {"set_state_and_end_frame at 10F0E1", sub_10F0E1, 0,
         {{f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_FRAME_INDEX, 1, 1}, {f + OBJ_CLASS, 1, 0x80},
          {f + OBJ_SHAKE_TIMER, 1, 0}, {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0}, {f + OBJ_STATE, 1, STATE},
          {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_FLAGS, 2, FLAGS & ~0x4000u}},
         {}, true, 0, ARGUMENT},
        {"start_move", sub_10F2E2, 0xABCDEF22,
         {{f + OBJ_CLASS, 1, 0x22}, {f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_FRAME_INDEX, 1, 0},
          {f + OBJ_SHAKE_TIMER, 1, 0}, {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0}, {f + OBJ_STATE, 1, STATE},
          {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_FLAGS, 2, FLAGS & ~0x4000u}},
         {0}, true, 0, ARGUMENT},
        {"start_move at 10F2DF", sub_10F2DF, 0xABCDEF22,
         {{f + OBJ_CLASS, 1, 0}, {f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_FRAME_INDEX, 1, 0},
          {f + OBJ_SHAKE_TIMER, 1, 0}, {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0}, {f + OBJ_STATE, 1, STATE},
          {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_FLAGS, 2, FLAGS & ~0x4000u}},
         {0}, true, 0, ARGUMENT},
        // The argument 0x45: the action keeps bit 6, the class loses it.
        {"set_reaction_state", sub_10F8E6, kept_r0,
         {{f + OBJ_ACTION, 1, 0x45}, {f + OBJ_CLASS, 1, 0x05}, {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, STATE},
          {f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_FRAME_INDEX, 1, 0}, {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0}},
         {0, 7}, false, 0, 0x05},
        // At 10F8D2 bit 7 is set and bit 6 is a turn: both 0x85, the facing flipped.
        {"set_reaction_state at 10F8D2", sub_10F8D2, kept_r0,
         {{f + OBJ_ORIENT, 1, 0x03}, {f + OBJ_ACTION, 1, 0x85}, {f + OBJ_CLASS, 1, 0x85}, {f + OBJ_ANIM, 4, SCRIPT},
          {f + OBJ_STATE, 1, STATE}, {f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_FRAME_INDEX, 1, 0},
          {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0}},
         {0, 7}, false, 0, 0x85},
        {"set_reaction_state at 10F8E1", sub_10F8E1, kept_r0,
         {{PLAYER + PLAYER_OUTPUT_TIMER, 2, 4}, {f + OBJ_ACTION, 1, 0x45}, {f + OBJ_CLASS, 1, 0x05},
          {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, STATE}, {f + OBJ_FRAME_TIMER, 1, 1},
          {f + OBJ_FRAME_INDEX, 1, 0}, {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0}},
         {0, 7}, false, 0, 0x05},
        // Off the alternate stages the stock drop adds nothing.
        {"set_state_and_drop_stock", sub_10FCCC, 0xABCDEF00 | FIRST_FRAME,
         {{f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, STATE}, {f + OBJ_CLASS, 1, 0xFF},
          {f + OBJ_FRAME_INDEX, 1, FIRST_FRAME}},
         {}, false, 0xABCDEF00 | FIRST_FRAME, ARGUMENT},
        {"set_state_still", sub_10FF2D, kept_r0,
         {{f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, STATE}, {f + OBJ_FRAME_TIMER, 1, FRAME_TIME},
          {f + OBJ_CLASS, 1, 0xFF}, {f + OBJ_FRAME_INDEX, 1, 0}, {f + OBJ_VEL_X, 4, 0}, {f + OBJ_VEL_DEPTH, 4, 0},
          {f + OBJ_VEL_HEIGHT, 2, 0}},
         {0}, false, 0, ARGUMENT},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto run = set(c.setter, c.r0);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c.ends_frame ? at_stop_changes() : ram_changes(), expected(c.writes));
        EXPECT_EQ(stopped(), c.ends_frame);
        if (c.ends_frame) {
            EXPECT_EQ(at_stop_changed_registers(), c.changed);
            EXPECT_EQ(at_stop_registers()[0], c.r0_after);
            EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);  // by a branch
            continue;
        }
        if (c.setter != sub_10FCCC) {
            EXPECT_EQ(changed_registers(), c.changed);
        }
        EXPECT_EQ(cpu.r[0], c.r0_after);
        EXPECT_EQ(cpu.r[7] & 0xFF, c.r7_low);
    }
}

// The facing: right (orient 0) for the slots below player_slot_count, left
// (8) for the others.
TEST_F(SetterTest, TheFacingSetterFacesTheFirstHalfOfTheSlotsRight) {
    struct row {
        uint8_t slot_count, slot, orient;
    };
    for (const row &c : {row{2, 0, 0}, row{2, 2, 8}, row{4, 0, 0}, row{4, 2, 0}, row{4, 4, 8}, row{4, 6, 8}}) {
        SCOPED_TRACE(testing::Message() << int(c.slot_count) << " slots, slot " << int(c.slot));
        SetUp();
        mox_write8(PLAYER_SLOT_COUNT, c.slot_count);
        mox_write8(FIGHTER + OBJ_SLOT_NUMBER, c.slot);
        EXPECT_TRUE(set(sub_10E8A5, 0).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), c.orient);
    }
}

// At 10F8D2 a clear bit 6 asks for no turn: the facing stays, action and
// class get the argument with bit 7 set.
TEST_F(SetterTest, TheTurnEntryKeepsTheFacingWithoutBit6) {
    fill_canaries();
    cpu.r[20] = FIGHTER;
    cpu.r[21] = PLAYER;
    v60_set8(cpu.r[1], STATE);
    cpu.r[10] = SCRIPT;
    v60_set8(cpu.r[7], 0x05);
    EXPECT_TRUE(call(sub_10F8D2).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), 0x0B);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_ACTION), 0x85);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0x85);
}

}  // namespace
