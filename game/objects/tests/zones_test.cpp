// Zones, the stage 9 correction, the entrance along the edge line and its
// placements, placing on another object, and the automatic walk through its
// branch slots.
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Runs the position routines on one fighter record: each test sets globals and record fields,
// passes the record in r20, calls the routine and checks memory, and where it matters flags and
// registers. The entrance tests also pass the player record in r21 and put a second return address
// on the stack, because that routine can return past its caller. The automatic walk is entered
// both through its dispatcher and directly at each branch slot, and both ways must give the same
// moves.
V60_EXTERN(sub_134A39);
V60_EXTERN(sub_134D1C);
V60_EXTERN(sub_134DB6);
V60_EXTERN(sub_134DEC);
V60_EXTERN(sub_134F09);

namespace {

using namespace objects_test;
using guest_test::flags;
using guest_test::registers;

constexpr uint32_t FIGHTER = slot(2);  // the first slot of player record 1's actor record
constexpr uint32_t RECORD = PLAYER_RECORDS + 256;

// These two read the fighter's fields only; other records need mox_read with a full address.
unsigned u8(uint32_t offset) { return mox_read8(FIGHTER + offset); }
unsigned u16(uint32_t offset) { return mox_read16(FIGHTER + offset); }

class ZonesTest : public ObjectsTest {};

TEST_F(ZonesTest, TheZoneOfTheSequenceStepAnswersInTheCarry) {
    struct row {
        uint8_t step;
        uint16_t x, depth;
        int16_t vel_x;
        bool inside;
    };
    // The rows sit on the edges of inclusive ranges. Step 2 takes x 4848 to 5071 and depth 4288 to
    // 4319; step 8 has x 4976 to 5295 and depth 4352 to 4375; step 24 has x 4576 to 4719 and depth
    // 4328 to 4351. A speed of 0 fails even inside, while -1 passes. The step 3 row uses a point
    // that lies inside step 2's zone.
    const row cases[] = {
        {2, 5071, 4319, 0x100, true},  {2, 5072, 4319, 0x100, false}, {2, 5071, 4320, 0x100, false},
        {2, 5071, 4319, 0, false},     {2, 4848, 4288, -1, true},     {2, 4847, 4300, 0x100, false},
        {2, 4900, 4287, 0x100, false}, {8, 4976, 4352, 0x100, true},  {8, 5295, 4375, 0x100, true},
        {8, 5296, 4360, 0x100, false}, {8, 5000, 4376, 0x100, false}, {24, 4576, 4328, 0x100, true},
        {24, 4719, 4351, 0x100, true}, {24, 4720, 4340, 0x100, false}, {24, 4600, 4352, 0x100, false},
        {3, 5000, 4300, 0x100, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.step) << ": " << c.x << ", " << c.depth << ", " << c.vel_x);
        mox_write8(SEQUENCE_STEP, c.step);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, c.depth);
        mox_write16(FIGHTER + OBJ_VEL_X, uint16_t(c.vel_x));
        fill_canaries();
        cpu.r[20] = FIGHTER;
        EXPECT_TRUE(call(sub_134D1C).returned());
        // Inside, the sign flag comes back set together with the carry; outside, both are clear.
        // The routine must leave the registers as they were.
        EXPECT_EQ(flags(), c.inside ? "S CY" : "");
        EXPECT_TRUE(changed_registers().empty());
    }
}

TEST_F(ZonesTest, Stage9MovesPrevDepthInItsCameraAndXRanges) {
    struct row {
        uint8_t stage;
        uint16_t camera_x, x;
        bool moved;
    };
    // Both ranges include their ends: camera x 5824 to 5856 and fighter x 5824 to 6144. The last
    // camera value, 0x9000, is 36864 unsigned but -28672 signed, so it passes both comparisons.
    const row cases[] = {
        {9, 5824, 5824, true},  {9, 5856, 6144, true},  {9, 5857, 6000, false}, {9, 5823, 6000, false},
        {9, 5840, 5823, false}, {9, 5840, 6145, false}, {8, 5840, 6000, false},
        {9, 0x9000, 6000, true},  // at least 5824 unsigned and at most 5856 signed
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stage) << ": " << c.camera_x << ", " << c.x);
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(CAMERA_X, c.camera_x);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        // A mark that differs from the corrected depth 0x10F0, so an untouched field can be told
        // from a moved one.
        mox_write16(FIGHTER + OBJ_PREV_DEPTH, 0x1234);
        cpu.r[20] = FIGHTER;
        EXPECT_TRUE(call(sub_134DB6).returned());
        EXPECT_EQ(u16(OBJ_PREV_DEPTH), c.moved ? 0x10F0u : 0x1234u);
    }
}

// ---- the entrance

class EntranceTest : public ZonesTest {
  protected:
    static constexpr uint32_t OUTER = 0xBEEF00;  // the caller's own return address
    void SetUp() override {
        ZonesTest::SetUp();
        place();
    }
    // The fighter entering (flags bit 4) with its second task running.
    static void place() {
        // Mode 0 selects the walk along the line. Tests that need another mode must write it after
        // place(), which puts it back to 0.
        mox_write8(EDGE_LINE_MODE, 0);
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(CAMERA_Y, 0x0F40);
        // Bit 3 is clear, so the fighter has not reached the line yet and its screen y decides
        // what happens.
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8010);
        mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x8400);
        mox_write32(FIGHTER + OBJ_ANIM, romset_synth::STAGE_WALKER_ANIM);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        mox_write16(FIGHTER + OBJ_X_INT, 0x1101);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, 0x10C0);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, 0x1000);
        mox_write8(FIGHTER + OBJ_STATE, 7);
        // A mark; modes 1 and up are expected to overwrite it with 4.
        mox_write16(RECORD + PLAYER_OUTPUT_BLINK_TIMER, 0x0909);
    }
    // base is the line's screen y at screen x 160, div its full width and mul its slope. The
    // fighter counts as on the line from screen_y equal to the line's y downward.
    void line(int16_t screen_x, int16_t screen_y, uint16_t base, uint16_t div, uint16_t mul) {
        mox_write16(FIGHTER + OBJ_SCREEN_X, uint16_t(screen_x));
        mox_write16(FIGHTER + OBJ_SCREEN_Y, uint16_t(screen_y));
        mox_write16(EDGE_LINE_BASE, base);
        mox_write16(EDGE_LINE_DIV, div);
        mox_write16(EDGE_LINE_MUL, mul);
    }
    // Called as the caller's CALL would leave the stack: its own return
    // address OUTER under the entrance's.
    guest_test::call_result enter() {
        // After a normal return OUTER is still on the stack and the test must pop it, or the next
        // run starts one entry deeper. When the entrance ends its caller's frame, it has used
        // OUTER itself and nothing is left to pop.
        v60_push(OUTER);
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        return call(sub_134DEC);
    }
};

TEST_F(EntranceTest, OffTheLineItReturnsOnItItEndsTheCallersFrame) {
    struct row {
        int16_t screen_x;
        uint16_t base, div, mul;
        int16_t line;
    };
    // With d the distance from screen x 160, h half of div and q a quarter of mul, the line is
    // base - d x q / h up to h, then base - q - (d - h) x (mul - q) / h. First row: d 30, h 40, q
    // 10, so 300 / 40 is cut to 7 and 100 - 7 = 93. With h at 0 the division is left out.
    const row cases[] = {
        {130, 100, 80, 40, 93},       // 100 - (30 x 10) / 40
        {160, 100, 80, 40, 100},      // d 0: the base
        {160, 100, 0, 40, 90},        // half width 0: base - q
        {200, 100, 80, 40, 90},       // d at the half width: from base - q
        {40, 100, 80, 40, 30},        // 90 - (80 x 30) / 40
        {150, 100, 0, 40, -210},      // half width 0: 90 - 10 x 30 undivided
        {150, 100, 1, 40, -210},
        {0, 1000, 2, 4000, -18248},   // (159 x 3000) mod 65536, signed
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen_x << " " << c.div << ": " << c.line);
        // One pixel above the line the entrance must return normally and write no memory, so the
        // second run can start without another place().
        line(c.screen_x, int16_t(c.line - 1), c.base, c.div, c.mul);
        fill_canaries();
        auto run = enter();
        EXPECT_TRUE(run.returned());
        EXPECT_TRUE(ram_changes().empty());
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 3 || r == 8) << r;
        EXPECT_EQ(v60_pop(), OUTER);
        // Exactly on the line counts as reached: control goes to OUTER, the stack is empty again,
        // and flags bit 3 joins bit 4.
        line(c.screen_x, c.line, c.base, c.div, c.mul);
        run = enter();
        EXPECT_EQ(run.target, OUTER);
        EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP);
        EXPECT_EQ(u16(OBJ_FLAGS) & 0x0018, 0x0018u);
        // The run on the line moved the fighter and set bit 3, which would make the next row's
        // first run count as on the line.
        place();
    }
}

TEST_F(EntranceTest, OnTheLineTheFighterWalksToTheMiddleAtDepth0x1118) {
    // Each expected x is the starting 0x1101 with bit 0 dropped, then 2 more when left of screen x
    // 160, 2 less when right of it, or unchanged at 160. First row's height: 93 + 4080 + 3904 +
    // 4376 - 2 x 4288 = 3877. bit11 tells whether flags bit 11 ends up set, which happens for old
    // depth 0x10C0 but not for 0x1080.
    struct row {
        int16_t screen_x;
        uint16_t old_depth, x, height;
        bool bit11;
    };
    // height = line + 0x0FF0 + camera_y + 0x1118 - 2 x the old depth.
    const row cases[] = {
        {130, 0x10C0, 0x1102, 93 + 0x0FF0 + 0x0F40 + 0x1118 - 2 * 0x10C0, true},
        {130, 0x1080, 0x1102, 93 + 0x0FF0 + 0x0F40 + 0x1118 - 2 * 0x1080, false},
        {200, 0x10C0, 0x10FE, 90 + 0x0FF0 + 0x0F40 + 0x1118 - 2 * 0x10C0, true},
        {160, 0x10C0, 0x1100, 100 + 0x0FF0 + 0x0F40 + 0x1118 - 2 * 0x10C0, true},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.screen_x);
        place();
        line(c.screen_x, 300, 100, 80, 40);  // below the line
        mox_write16(FIGHTER + OBJ_DEPTH_INT, c.old_depth);
        EXPECT_EQ(enter().target, OUTER);
        EXPECT_EQ(u16(OBJ_X_INT), c.x);
        EXPECT_EQ(u16(OBJ_DEPTH_INT), ENTRANCE_DEPTH);
        EXPECT_EQ(u16(OBJ_HEIGHT_INT), c.height);
        EXPECT_EQ(u16(OBJ_FLAGS) & 0x0818, c.bit11 ? 0x0818u : 0x0018u);
        // Bit 15 is cleared while the fighter walks, so the second task stays off until modes 2
        // and up set it again.
        EXPECT_EQ(u16(ACTOR_TASK2_FLAGS), 0x0400u);
        // The animation step took its snapshot; the registration its screen x.
        EXPECT_EQ(u16(OBJ_SAVED_X), c.x);
        EXPECT_EQ(u8(OBJ_FRAME_TIMER), 2u);
        // The screen x follows the new position, not the value line() wrote: 0x1102 - 0x1000 is
        // 0x0102.
        EXPECT_EQ(int16_t(u16(OBJ_SCREEN_X)), int16_t(c.x - 0x1000));
    }
    // Once on the line (flags bit 3), above it as well.
    place();
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8018);
    line(130, -500, 100, 80, 40);
    EXPECT_EQ(enter().target, OUTER);
    EXPECT_EQ(u16(OBJ_DEPTH_INT), ENTRANCE_DEPTH);
}

TEST_F(EntranceTest, Mode1HoldsModes2AndUpRelease) {
    struct row {
        uint8_t mode;
        int8_t state, state_after;
    };
    // Mode 1 leaves the state alone. From mode 2 on, a state of 0 or more such as 7 becomes 1,
    // while negative states are kept.
    const row cases[] = {{1, 7, 7}, {2, 7, 1}, {2, -2, -2}, {2, -1, -1}, {9, 7, 1}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.state));
        place();
        mox_write8(EDGE_LINE_MODE, c.mode);
        // Bits 11, 4 and 3 must go on release; bits 15, 10 and 2 are set as well to show that they
        // survive, giving 0x8404.
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8C1C);
        mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x0400);
        mox_write8(FIGHTER + OBJ_STATE, uint8_t(c.state));
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, 0x1234);
        mox_write16(FIGHTER + OBJ_PREV_DEPTH, 0x1234);
        // Unlike the walk, these modes return to the caller normally, so OUTER has to be popped.
        EXPECT_TRUE(enter().returned());
        EXPECT_EQ(v60_pop(), OUTER);
        // The fighter is pinned to the middle of the screen, camera x + 160, and the current,
        // saved and previous copies must agree.
        for (uint32_t at : {OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X}) EXPECT_EQ(u16(at), 0x1000u + 160) << at;
        for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) EXPECT_EQ(u16(at), 0x0F00u) << at;
        EXPECT_EQ(mox_read16(RECORD + PLAYER_OUTPUT_BLINK_TIMER), 4u);
        const bool released = c.mode >= 2;
        EXPECT_EQ(u16(OBJ_FLAGS), released ? 0x8404u : 0x8C1Cu);
        EXPECT_EQ(u16(ACTOR_TASK2_FLAGS), released ? 0x8400u : 0x0400u);
        EXPECT_EQ(int8_t(u8(OBJ_STATE)), c.state_after);
        EXPECT_EQ(u8(OBJ_FRAME_INDEX), 0u);
        // A changed state restarts the animation with timer 1; a kept state leaves the 3 from
        // place().
        EXPECT_EQ(u8(OBJ_FRAME_TIMER), c.state_after == c.state ? 3u : 1u);
        // Release puts all three depths at 0x10F0. In mode 1 they keep what the setup wrote,
        // 0x10C0 and the two 0x1234 marks.
        for (uint32_t at : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH})
            EXPECT_EQ(u16(at), released ? 0x10F0u : (at == OBJ_DEPTH_INT ? 0x10C0u : 0x1234u)) << at;
    }
}

TEST_F(EntranceTest, WithoutFlagsBit4NothingHappens) {
    for (uint8_t mode : {0, 1, 2}) {
        place();
        // Bit 3 stays set here to show that it has no effect without bit 4, even with the fighter
        // well below the line.
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8008);
        mox_write8(EDGE_LINE_MODE, mode);
        line(160, 500, 100, 80, 40);
        fill_canaries();
        EXPECT_TRUE(enter().returned());
        EXPECT_TRUE(ram_changes().empty());
        EXPECT_TRUE(changed_registers().empty());
        EXPECT_EQ(v60_pop(), OUTER);
    }
}

TEST_F(ZonesTest, PlacingOnAnotherObjectsSavedPosition) {
    const uint32_t other = slot(130);
    mox_write16(other + OBJ_SAVED_X, 0x1357);
    mox_write16(other + OBJ_SAVED_DEPTH, 0x1088);
    // Ground and height differ on purpose: the fighter's height copies must come from the other
    // object's ground, not from its current height.
    mox_write16(other + OBJ_GROUND, 0x0FE8);
    mox_write16(other + OBJ_HEIGHT_INT, 0x0F00);
    mox_write8(other + OBJ_ORIENT, 8);
    mox_write8(FIGHTER + OBJ_OTHER_SLOT, 130);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    EXPECT_TRUE(call(sub_134F09).returned());
    for (uint32_t at : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(u16(at), 0x1357u) << at;
    for (uint32_t at : {OBJ_DEPTH_INT, OBJ_PREV_DEPTH, OBJ_SAVED_DEPTH}) EXPECT_EQ(u16(at), 0x1088u) << at;
    for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT, OBJ_GROUND}) EXPECT_EQ(u16(at), 0x0FE8u) << at;
    EXPECT_EQ(u8(OBJ_ORIENT), 8u);
    // r15 is left holding the address of the object found through the slot number, here slot 130.
    EXPECT_EQ(cpu.r[15], other);
    EXPECT_EQ(changed_registers(), (registers{0, 15}));
}

// ---- the automatic walk

TEST_F(ZonesTest, TheAutomaticWalkOfEachModeThroughItsOwnSlot) {
    constexpr uint32_t CONTROLS = CONTROLS_RECORD + 1;  // player 2's lanes
    // code is the direction value left in r12, and run tells that a double tap was faked. Rows
    // come in pairs around a limit: in mode 1, x less than 0x8C past the camera gives 6, up to
    // 0xB3 gives 2, and from 0xB4 gives 10. Mode 5 stops at the camera target + 0x30, so 0x122F
    // still walks and 0x1230 gives 0.
    struct row {
        uint8_t mode;
        uint16_t x, depth;
        uint8_t code;
        bool run;
        uint8_t orient, timer;
        uint16_t flags;
    };
    // camera_x 0x1000, camera_y 0x0F00, camera_target_x 0x1200.
    const row cases[] = {
        {0, 0x1000, 0x1000, 0, false, 0, 5, 0x8008},
        {1, 0x108B, 0x1000, 6, false, 0, 5, 0x8008},  {1, 0x108C, 0x1000, 2, false, 0, 5, 0x8008},
        {1, 0x10B3, 0x1000, 2, false, 0, 5, 0x8008},  {1, 0x10B4, 0x1000, 10, false, 0, 5, 0x8008},
        {6, 0x108B, 0x1000, 6, false, 0, 5, 0x8008},  {6, 0x10B4, 0x1000, 10, false, 0, 5, 0x8008},
        {2, 0x1000, 0x0FD1, 4, false, 0, 5, 0x8008},  {2, 0x1000, 0x0FD0, 5, false, 0, 5, 0x8008},
        {3, 0x1000, 0x1000, 0, false, 0, 5, 0x8010},  // bit 4 was clear: bit 3 cleared too
        {4, 0x1000, 0x10EF, 5, false, 0, 5, 0x8008},  {4, 0x1000, 0x10F0, 4, false, 0, 5, 0x8008},
        {5, 0x122F, 0x1000, 4, false, 0, 5, 0x8008},  {5, 0x1230, 0x1000, 0, false, 0, 5, 0x8008},
        {7, 0x10FF, 0x10B9, 2, false, 0, 5, 0x8008},  {7, 0x1100, 0x10B8, 2, false, 8, 6, 0x8008},
        {8, 0x0FC0, 0x1097, 9, false, 0, 5, 0x8008},  {8, 0x0FBF, 0x1098, 0, false, 0, 5, 0x8008},
        {8, 0x0FC0, 0x1098, 8, true, 0, 5, 0x8008},
    };
    mox_write16(CAMERA_X, 0x1000);
    mox_write16(CAMERA_Y, 0x0F00);
    mox_write16(CAMERA_TARGET_X, 0x1200);
    // Bit 7 switches the automatic walk on; without it sub_134A39 leaves memory and registers
    // alone.
    mox_write8(GAME_FLAGS, 0x80);
    for (const row &c : cases) {
        for (bool through_table : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.mode) << ": " << std::hex << c.x << ", " << c.depth
                                            << (through_table ? " by sub_134A39" : " by its slot"));
            mox_write8(ACTOR_SCENE_MODE, c.mode);
            // These fields are written anew on each pass because a walk can change the flags,
            // orientation, timer, edge bits and double-tap byte.
            mox_write16(FIGHTER + OBJ_FLAGS, 0x8008);
            mox_write16(FIGHTER + OBJ_X_INT, c.x);
            mox_write16(FIGHTER + OBJ_DEPTH_INT, c.depth);
            mox_write8(FIGHTER + OBJ_ORIENT, 0);
            mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
            mox_write8(FIGHTER + OBJ_EDGE_BITS, 0x0C);
            mox_write8(CONTROLS + CONTROLS_DOUBLE_TAP, 0x55);
            fill_canaries();
            // Read after fill_canaries, so the checks below can tell a byte write, which keeps the
            // upper 24 bits, from a full one.
            const uint32_t r12 = cpu.r[12], r13 = cpu.r[13];
            cpu.r[20] = FIGHTER;
            cpu.r[18] = CONTROLS;
            // Each slot is 3 bytes long, so mode 8 starts 24 bytes into the table. Calling the
            // slot directly skips the dispatcher, and r13 then shows what the branch itself
            // writes.
            EXPECT_TRUE((through_table ? call(sub_134A39) : call_at(AUTO_WALK_SLOTS + 3 * c.mode)).returned());
            EXPECT_EQ(cpu.r[12], c.mode == 8 ? (r12 & ~0xFFu) | c.code : c.code);
            // The run writes only r13's low byte, which holds the mode after the table.
            EXPECT_EQ(cpu.r[13], c.run && !through_table ? r13 & ~0xFFu : 0u);
            // A run stores 1 as the double tap and clears the edge bits; a plain walk must leave
            // the marks 0x55 and 0x0C in place.
            EXPECT_EQ(mox_read8(CONTROLS + CONTROLS_DOUBLE_TAP), c.run ? 1u : 0u);
            EXPECT_EQ(u8(OBJ_EDGE_BITS), c.run ? 0u : 0x0Cu);
            EXPECT_EQ(u8(OBJ_ORIENT), c.orient);
            EXPECT_EQ(u8(OBJ_FRAME_TIMER), c.timer);
            EXPECT_EQ(u16(OBJ_FLAGS), c.flags);
            EXPECT_EQ(changed_registers(), (registers{12, 13}));
        }
    }
    // Mode 3 with the entrance running keeps bit 3.
    mox_write8(ACTOR_SCENE_MODE, 3);
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8018);
    cpu.r[20] = FIGHTER;
    EXPECT_TRUE(call(sub_134A39).returned());
    EXPECT_EQ(u16(OBJ_FLAGS), 0x8018u);
    // Outside game_flags bit 7 the fighter's own input stays in r12.
    mox_write8(GAME_FLAGS, 0x7F);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    EXPECT_TRUE(call(sub_134A39).returned());
    EXPECT_TRUE(changed_registers().empty());
    EXPECT_TRUE(ram_changes().empty());
}

}  // namespace
