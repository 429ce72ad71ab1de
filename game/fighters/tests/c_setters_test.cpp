// Module C's state setters, a row each: what each writes into the fighter
// (and nothing else) from a fighter whose every field it may write holds
// something else, the registers it leaves changed, and where it ends: back
// at its caller, or at the frame's end (seen where fighter_end_frame starts);
// the facing by the slot; the stock drop of fighter_set_state_and_drop_stock.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10892C);
V60_EXTERN(sub_108983);
V60_EXTERN(sub_1091C8);
V60_EXTERN(sub_1091D8);
V60_EXTERN(sub_1093AE);
V60_EXTERN(sub_1093B1);
V60_EXTERN(sub_109A0C);
V60_EXTERN(sub_109E21);
V60_EXTERN(sub_109E2C);
V60_EXTERN(sub_10A096);

namespace {

using namespace fighters_c_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10A4B5;
constexpr uint32_t SCRIPT = LOCAL_DATA + 0x300;  // the animation the setters are given
constexpr uint8_t NEW_STATE = 0x33;
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }

class CSettersTest : public FighterCTest {
  protected:
    void SetUp() override {
        FighterCTest::SetUp();
        // Every field a setter may write holds something of its own.
        const uint32_t f = FIGHTER;
        mox_write16(f + OBJ_FLAGS, 0xC000);
        mox_write32(f + OBJ_FRAME_TIMER, 0x2A3B4C05);  // timer 5, counter 0x4C, param 0x3B, aux 0x2A
        mox_write8(f + OBJ_FRAME_INDEX, 3);
        mox_write8(f + OBJ_ORIENT, 0x45);
        mox_write32(f + OBJ_VEL_X, 0x01200140);
        mox_write32(f + OBJ_VEL_DEPTH, 0x00800090);
        mox_write16(f + OBJ_VEL_HEIGHT, 0xFC00);
        mox_write16(f + OBJ_ACTION, 0x2425);
        mox_write8(f + OBJ_CLASS, 0x44);
        mox_write8(f + OBJ_SHAKE_TIMER, 6);
        mox_write8(f + OBJ_UNTOUCHABLE, 7);
    }
    // r1 = the new state in its low byte, r10 = the animation.
    void setter_registers() {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER;
        v60_set8(cpu.r[1], NEW_STATE);
        cpu.r[10] = SCRIPT;
    }
};

// The start values as each setter writes them (order aside, which the
// listings give), from r1, r10 and the given r0, r2 and r7.
TEST_F(CSettersTest, EachSetterWritesItsStartValues) {
    const uint32_t f = FIGHTER;
    const uint32_t r0_in = 0x01230045;  // shake 0x45, speeds 0x0045 with targets 0x0123
    struct row {
        const char *name;
        v60_code entry;
        bool ends_frame;
        std::vector<ram_write> writes;
        registers changed;
        uint32_t r0, r7;  // on leaving (r7: only when changed)
    };
    const std::vector<ram_write> common = {{f + OBJ_ANIM, 4, SCRIPT}, {f + OBJ_STATE, 1, NEW_STATE}};
    const auto with = [&](std::vector<ram_write> w) {
        w.insert(w.begin(), common.begin(), common.end());
        return w;
    };
    const row rows[] = {
        {"set_state", sub_10892C, false,
         with({{f + OBJ_FRAME_INDEX, 1, 0}, {f + OBJ_FRAME_TIMER, 2, 1}, {f + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}),
         {}, r0_in, 0},
        {"set_state_and_end_frame, grab and throw", sub_1091C8, true,
         with({{f + OBJ_FRAME_TIMER, 1, 1},
               {f + OBJ_FRAME_INDEX, 1, 1},
               {f + OBJ_CLASS, 1, 0x80},
               {f + OBJ_SHAKE_TIMER, 1, 0x45},
               {f + OBJ_VEL_X, 4, r0_in},
               {f + OBJ_VEL_DEPTH, 4, r0_in},
               {f + OBJ_FLAGS, 2, 0x8000}}),
         {}, r0_in, 0},
        {"set_state_and_end_frame", sub_1091D8, true,
         with({{f + OBJ_SHAKE_TIMER, 1, 0x45},
               {f + OBJ_VEL_X, 4, r0_in},
               {f + OBJ_VEL_DEPTH, 4, r0_in},
               {f + OBJ_FLAGS, 2, 0x8000}}),
         {}, r0_in, 0},
        {"start_move with class 0", sub_1093AE, true,
         with({{f + OBJ_CLASS, 1, 0},
               {f + OBJ_FRAME_TIMER, 1, 1},
               {f + OBJ_FRAME_INDEX, 1, 0},
               {f + OBJ_SHAKE_TIMER, 1, 0},
               {f + OBJ_VEL_X, 4, 0},
               {f + OBJ_VEL_DEPTH, 4, 0},
               {f + OBJ_FLAGS, 2, 0x8000}}),
         {0}, 0, 0},
        {"start_move", sub_1093B1, true,
         with({{f + OBJ_CLASS, 1, 0x45},
               {f + OBJ_FRAME_TIMER, 1, 1},
               {f + OBJ_FRAME_INDEX, 1, 0},
               {f + OBJ_SHAKE_TIMER, 1, 0},
               {f + OBJ_VEL_X, 4, 0},
               {f + OBJ_VEL_DEPTH, 4, 0},
               {f + OBJ_FLAGS, 2, 0x8000}}),
         {0}, 0, 0},
        {"set_reaction_state", sub_109A0C, false,
         with({{f + OBJ_ACTION, 1, 0x45},
               {f + OBJ_CLASS, 1, 0x05},
               {f + OBJ_FRAME_TIMER, 1, 1},
               {f + OBJ_FRAME_INDEX, 1, 0},
               {f + OBJ_VEL_X, 4, 0},
               {f + OBJ_VEL_DEPTH, 4, 0}}),
         {0, 7}, 0, (canary(7) & ~0xFFu) | 0x05},
        {"set_state_and_drop_stock, speeds cleared", sub_109E21, false,
         with({{f + OBJ_FRAME_TIMER, 1, 1},
               {f + OBJ_CLASS, 1, 0xFF},
               {f + OBJ_FRAME_INDEX, 1, 0},
               {f + OBJ_VEL_X, 4, 0},
               {f + OBJ_VEL_DEPTH, 4, 0}}),
         {0}, 0, 0},
        {"set_state_and_drop_stock", sub_109E2C, false,
         with({{f + OBJ_FRAME_TIMER, 1, 1}, {f + OBJ_CLASS, 1, 0xFF}, {f + OBJ_FRAME_INDEX, 1, 0x45}}), {}, r0_in,
         0},
        {"set_state_still", sub_10A096, false,
         with({{f + OBJ_FRAME_TIMER, 1, 0x17},
               {f + OBJ_CLASS, 1, 0xFF},
               {f + OBJ_FRAME_INDEX, 1, 0},
               {f + OBJ_VEL_X, 4, 0},
               {f + OBJ_VEL_DEPTH, 4, 0},
               {f + OBJ_VEL_HEIGHT, 2, 0}}),
         {0}, 0, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        setter_registers();
        cpu.r[0] = r0_in;
        v60_set8(cpu.r[2], 0x17);
        v60_set8(cpu.r[7], 0x45);
        watch(c.ends_frame ? END_FRAME : 0);
        const auto run = call(c.entry);
        if (c.ends_frame) {
            // Reached by a branch: fighter_end_frame's return is the caller's.
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), expected(c.writes));
            EXPECT_EQ(at_stop_changed_registers(), c.changed);
            EXPECT_EQ(at_stop_registers()[0], c.r0);
            EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
            EXPECT_TRUE(run.returned());
            continue;
        }
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), expected(c.writes));
        EXPECT_EQ(changed_registers(), c.changed);
        EXPECT_EQ(cpu.r[0], c.changed.empty() ? r0_in : c.r0);
        if (c.r7 != 0) {
            EXPECT_EQ(cpu.r[7], c.r7);
        }
    }
}

// orient 8, its bit 3 cleared again for a slot number below
// player_slot_count; every other orient bit (the vertical mirror included)
// cleared; the state counter kept and untouchable left alone.
TEST_F(CSettersTest, TheFacingSetterFacesTheLowerSlotsTowardLargerX) {
    struct row {
        uint8_t count, slot, orient;
    };
    for (const row &c : {row{2, 0, 0}, row{2, 2, 8}, row{4, 0, 0}, row{4, 2, 0}, row{4, 4, 8}, row{4, 6, 8}}) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " slots, slot " << int(c.slot));
        SetUp();
        mox_write8(PLAYER_SLOT_COUNT, c.count);
        mox_write8(FIGHTER + OBJ_SLOT_NUMBER, c.slot);
        setter_registers();
        EXPECT_TRUE(call(sub_108983).returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ANIM, 4, SCRIPT},
                                           {FIGHTER + OBJ_STATE, 1, NEW_STATE},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_ORIENT, 1, c.orient}}));
        EXPECT_EQ(changed_registers(), registers{0});
        EXPECT_EQ(cpu.r[0], canary(0) & ~0xFFu);
    }
}

// In the alternate stage mode with stock 3 the stock drops to 2 and the
// lowest free actor_pool record becomes the item; otherwise (no alternate
// mode, no stock, no free record) only the fighter changes.
TEST_F(CSettersTest, TheDropStockSetterDropsOneItemInTheAlternateModeOnly) {
    const uint32_t item = ACTOR_POOL;  // slot 8, the first of actor_pool
    struct row {
        const char *name;
        uint8_t alternate, stock;
        bool pool_full, dropped;
        registers changed;  // with r19 and the search's r1 once a record is looked for
    };
    const row rows[] = {
        {"alternate mode, stock 3", 1, 3, false, true, {}},
        {"no alternate mode", 0, 3, false, false, {0}},
        {"no stock", 1, 0, false, false, {0}},
        {"no free record", 1, 3, true, false, {0, 1, 19}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(ALTERNATE_STAGE_MODE, c.alternate);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, c.stock);
        if (c.pool_full)
            for (uint32_t a = ACTOR_POOL; a < AUX_ACTOR_POOL; a += ACTOR_RECORD_SIZE) mox_write16(a + OBJ_FLAGS, 0x8000);
        setter_registers();
        const auto run = call(sub_109E21);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        std::vector<ram_write> w = {{FIGHTER + OBJ_VEL_X, 4, 0},        {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                    {FIGHTER + OBJ_FRAME_TIMER, 1, 1},  {FIGHTER + OBJ_ANIM, 4, SCRIPT},
                                    {FIGHTER + OBJ_STATE, 1, NEW_STATE}, {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                    {FIGHTER + OBJ_FRAME_INDEX, 1, 0}};
        if (c.dropped) w.push_back({PLAYER + PLAYER_SPECIAL_STOCK, 1, 2});
        if (!c.dropped) {
            EXPECT_EQ(ram_changes(), expected(w));
            EXPECT_EQ(changed_registers(), c.changed);
            continue;
        }
        // The fighter's and the player's records as the setter and the drop
        // leave them; the item at the fighter's saved place.
        changes own;
        for (const change &x : ram_changes())
            if ((x.address >= FIGHTER && x.address < FIGHTER + ACTOR_RECORD_SIZE) ||
                (x.address >= PLAYER && x.address < PLAYER + 256))
                own.push_back(x);
        EXPECT_EQ(own, expected(w));
        EXPECT_EQ(mox_read16(item + OBJ_FLAGS), 0x8410u);
        EXPECT_EQ(mox_read32(item + OBJ_HANDLER), 0x06531Fu);
        EXPECT_EQ(mox_read16(item + OBJ_X_INT), SAVED_X);
        EXPECT_EQ(mox_read16(item + OBJ_DEPTH_INT), SAVED_DEPTH + 1);
    }
}

}  // namespace
