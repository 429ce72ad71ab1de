// The state entries: the two general ones, the return to standing, the
// requests of the entry into play and of the pose, the two entry states and
// their signals, the shared state-setting tails of the move starts, state
// -2's entry and the end test that the attack states share.
#include <gtest/gtest.h>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_105466);
V60_EXTERN(sub_10548E);
V60_EXTERN(sub_1054E2);
V60_EXTERN(sub_105C67);
V60_EXTERN(sub_105C77);
V60_EXTERN(sub_105DC9);
V60_EXTERN(sub_105DCC);
V60_EXTERN(sub_1061E7);
V60_EXTERN(sub_1073EE);
V60_EXTERN(sub_107415);
V60_EXTERN(sub_107418);
V60_EXTERN(sub_10741B);
V60_EXTERN(sub_10743C);
V60_EXTERN(sub_10743F);
V60_EXTERN(sub_10749C);
V60_EXTERN(sub_10749F);
V60_EXTERN(sub_107517);
V60_EXTERN(sub_10751A);
V60_EXTERN(sub_107523);
V60_EXTERN(sub_107526);
V60_EXTERN(sub_107529);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D;
constexpr uint32_t SCRIPT = LOCAL_DATA + 0x300;  // an animation for the entries given one

class EntriesTest : public FighterTest {
  protected:
    // r1 = a state in its low byte, r10 = an animation.
    void entry_registers(uint8_t state) {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        v60_set8(cpu.r[1], state);
        cpu.r[10] = SCRIPT;
    }
    guest_test::call_result handler(v60_code slot, uint32_t stop = 0) {
        frame_registers();
        watch(stop);
        return call(slot);
    }
};

// fighter_set_state writes the halfword 1 at +56 (the state counter 0) and
// untouchable 120; fighter_set_state_facing the byte (the counter kept), the
// facing, and r0's low byte.
TEST_F(EntriesTest, SetStateClearsTheCounterAndSetStateFacingKeepsIt) {
    for (const bool facing : {false, true}) {
        SCOPED_TRACE(facing);
        SetUp();
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x45);
        entry_registers(0x33);
        const auto run = call(facing ? sub_1054E2 : sub_10548E);
        EXPECT_TRUE(run.returned());
        std::vector<ram_write> w = {{FIGHTER + OBJ_ANIM, 4, SCRIPT}, {FIGHTER + OBJ_STATE, 1, 0x33},
                                {FIGHTER + OBJ_FRAME_INDEX, 1, 0}};
        if (facing) {
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
            w.push_back({FIGHTER + OBJ_ORIENT, 1, 0});  // slot 0 of two
        } else {
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 2, 1});
            w.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME});
        }
        EXPECT_EQ(ram_changes(), expected(w));
        EXPECT_EQ(changed_registers(), facing ? registers{0} : registers{});
        if (facing) {
            EXPECT_EQ(cpu.r[0] & 0xFF, 0u);
        }
    }
}

TEST_F(EntriesTest, TheFacingTakesTheSlotsBelowPlayerSlotCountTowardLargerX) {
    struct row {
        uint8_t count, slot, orient;
    };
    for (const row &c : {row{4, 0, 0}, row{4, 2, 0}, row{4, 4, 8}, row{4, 6, 8}, row{2, 0, 0}, row{2, 2, 8}}) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " slot " << int(c.slot));
        SetUp();
        mox_write8(PLAYER_SLOT_COUNT, c.count);
        mox_write8(FIGHTER + OBJ_SLOT_NUMBER, c.slot);
        entry_registers(0x33);
        EXPECT_TRUE(call(sub_1054E2).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), c.orient);
    }
}

// State 3 in a game, 0 in attract and demo play, the walk on stage 31 in both.
TEST_F(EntriesTest, TheReturnToStandingTakesItsStateByStageAndPlay) {
    struct row {
        uint8_t stage, game_flags, state;
        uint32_t anim;
    };
    for (const row &c : {row{1, 0x00, STATE_RECOVER, ANIM_RECOVER}, row{1, 0x01, 0, ANIM_STAND},
                         row{WALK_STAGE, 0x00, 0, 0}, row{WALK_STAGE, 0x01, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.stage) << " flags " << int(c.game_flags));
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        const auto run = call(sub_105466);
        EXPECT_TRUE(run.returned());
        if (c.anim == 0) {
            // fighter_start_walk: state 1, frame timer byte 4 (the counter kept).
            EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_WALK},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER}}));
            EXPECT_EQ(changed_registers(), registers{0});
            EXPECT_EQ(cpu.r[0] & 0xFF, 0u);
            continue;
        }
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ANIM, 4, c.anim},
                                           {FIGHTER + OBJ_STATE, 1, c.state},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
        EXPECT_EQ(changed_registers(), (registers{1, 10}));
        EXPECT_EQ(cpu.r[1] & 0xFF, c.state);
    }
}

// Requests 34 and 35 through their slots: state 61 or 62 with the entry
// animation, flags bit 4 cleared, class 0xFF, hit sound 198; request 34
// branches over request 35's first instruction.
TEST_F(EntriesTest, TheEntryRequestsTakeTheFighterOutOfContact) {
    struct row {
        v60_code slot;
        uint8_t state;
        std::vector<uint32_t> first;
    };
    for (const row &c : {row{sub_107517, STATE_ENTRY_WAIT, {0x107517, 0x1053DA, 0x1053DD, 0x1053E3}},
                         row{sub_10751A, STATE_ENTRY, {0x10751A, 0x1053E0, 0x1053E3}}}) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8310);
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        watch();
        EXPECT_TRUE(call(c.slot).returned());
        EXPECT_EQ(std::vector<uint32_t>(trace().begin(), trace().begin() + long(c.first.size())), c.first);
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8300},
                                           {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, ENTRY_HIT_SOUND},
                                           {FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                           {FIGHTER + OBJ_STATE, 1, c.state},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
        EXPECT_EQ(changed_registers(), (registers{1, 10}));
    }
}

// Bit 4 is cleared on the long at +0: seen by the bus on an object at an
// address two bytes past a long's boundary, where the long accesses are
// unaligned (the byte and halfword ones are not).
TEST_F(EntriesTest, TheEntryRequestClearsBit4WithALongReadModifyWrite) {
    const uint32_t object = 0x20A002;
    mox_write32(object, 0x56788010);
    fill_canaries();
    cpu.r[20] = object;
    EXPECT_TRUE(call(sub_10751A).returned());
    EXPECT_EQ(bus_accesses(), (guest_test::bus_log{{'r', 32, object, 0x56788010},
                                                   {'w', 32, object, 0x56788000},
                                                   {'w', 32, object + OBJ_ANIM, ANIM_ENTRY}}));
}

TEST_F(EntriesTest, Requests38To40TakeThePoseOfState63) {
    for (const v60_code slot : {sub_107523, sub_107526, sub_107529}) {
        SetUp();
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x45);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        EXPECT_TRUE(call(slot).returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ANIM, 4, ANIM_POSE},
                                           {FIGHTER + OBJ_STATE, 1, STATE_POSE},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_ORIENT, 1, 0}}));
        EXPECT_EQ(changed_registers(), (registers{0, 1, 10}));
    }
}

// State 61 waits, then on a signal enters state 62 (counter 0 again, which
// makes state 62 wait in the same frame); state 62 on a second signal pulses
// the output for 16 frames, returns to standing, class 0, and runs the
// state-3 code at once (bits 9 and 8 cleared, the end test not met).
TEST_F(EntriesTest, TheEntryStatesMoveOnAtTheEntryObjectsSignals) {
    EXPECT_TRUE(handler(sub_10749C).returned());
    EXPECT_TRUE(ticked(END_FRAME));
    EXPECT_FALSE(ticked(0x105411));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_ENTRY_WAIT);

    mox_write8(FIGHTER + STATE_COUNTER, 1);
    EXPECT_TRUE(handler(sub_10749C, END_FRAME).returned());
    EXPECT_TRUE(ticked(0x105411));
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                          {FIGHTER + OBJ_STATE, 1, STATE_ENTRY},
                                          {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                          {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));

    EXPECT_TRUE(handler(sub_10749F).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_ENTRY);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), OUTPUT_TIMER);

    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
    EXPECT_TRUE(handler(sub_10749F, END_FRAME).returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(0x105F81));
    EXPECT_EQ(at_stop_changes(), expected({{PLAYER + PLAYER_OUTPUT_TIMER, 2, 16},
                                          {FIGHTER + OBJ_ANIM, 4, ANIM_RECOVER},
                                          {FIGHTER + OBJ_STATE, 1, STATE_RECOVER},
                                          {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                          {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME},
                                          {FIGHTER + OBJ_CLASS, 1, 0},
                                          {FIGHTER + OBJ_FLAGS, 2, 0x8000}}));
    // The frame's contact step counts the untouchable time down at once.
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME - 1u);
}

// On stage 31 the walk's start takes state 1 (the untouchable time and the
// state counter kept), and the state-3 code runs on it all the same.
TEST_F(EntriesTest, TheSecondSignalOnStage31StartsAWalk) {
    mox_write8(STAGE_NUMBER, WALK_STAGE);
    mox_write8(FIGHTER + OBJ_STATE, STATE_ENTRY);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    EXPECT_TRUE(handler(sub_10749F, END_FRAME).returned());
    EXPECT_TRUE(ticked(0x105594));
    EXPECT_TRUE(ticked(0x105F81));
    EXPECT_EQ(at_stop_changes(), expected({{PLAYER + PLAYER_OUTPUT_TIMER, 2, 16},
                                          {FIGHTER + OBJ_STATE, 1, STATE_WALK},
                                          {FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER},
                                          {FIGHTER + OBJ_CLASS, 1, 0},
                                          {FIGHTER + OBJ_FLAGS, 2, 0x8000}}));
}

// The shared tails as the frame's end (fighter_end_frame) finds them.
TEST_F(EntriesTest, TheStateSettingTailsStoreTheStateAndClearTheSpeeds) {
    struct row {
        v60_code entry;
        uint32_t r0;
        std::vector<ram_write> writes;
        bool sound;
    };
    const std::vector<ram_write> speeds_zero = {{FIGHTER + OBJ_VEL_X, 4, 0}, {FIGHTER + OBJ_VEL_DEPTH, 4, 0}};
    const row rows[] = {
        // Shake timer r0's low byte, speeds r0, no sound.
        {sub_105C77, 0x00050003, {{FIGHTER + OBJ_SHAKE_TIMER, 1, 3}, {FIGHTER + OBJ_VEL_X, 4, 0x00050003},
                                   {FIGHTER + OBJ_VEL_DEPTH, 4, 0x00050003}}, false},
        {sub_105C67, 0x00050003, {{FIGHTER + OBJ_FRAME_TIMER, 1, 1}, {FIGHTER + OBJ_FRAME_INDEX, 1, 1},
                                   {FIGHTER + OBJ_CLASS, 1, 0x80}, {FIGHTER + OBJ_SHAKE_TIMER, 1, 3},
                                   {FIGHTER + OBJ_VEL_X, 4, 0x00050003}, {FIGHTER + OBJ_VEL_DEPTH, 4, 0x00050003}},
         false},
        // Class r0's low byte (0 from the starters' entry), sound 222.
        {sub_105DCC, 0x00000044, {{FIGHTER + OBJ_CLASS, 1, 0x44}, {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                   {FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_SHAKE_TIMER, 1, 0}}, true},
        {sub_105DC9, 0x00000044, {{FIGHTER + OBJ_CLASS, 1, 0}, {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                   {FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_SHAKE_TIMER, 1, 0}}, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << c.r0 << (c.sound ? " start" : " set"));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC000);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 7);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_CLASS, 0x22);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 9);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x11112222);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x33334444);
        entry_registers(0x2A);
        cpu.r[0] = c.r0;
        watch(END_FRAME);
        EXPECT_TRUE(call(c.entry).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = c.writes;
        if (c.sound) {
            w.insert(w.end(), speeds_zero.begin(), speeds_zero.end());
            w.push_back({SOUND_RING + 2, 1, MOVE_SOUND});
            w.push_back({SOUND_RING_WRITE, 1, 1});
        }
        w.push_back({FIGHTER + OBJ_STATE, 1, 0x2A});
        w.push_back({FIGHTER + OBJ_ANIM, 4, SCRIPT});
        w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8000});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), c.sound ? registers{0} : registers{});
        if (c.sound) {
            EXPECT_EQ(at_stop_registers()[0], MOVE_SOUND);
        }
    }
}

TEST_F(EntriesTest, StateMinus2IsEnteredWithItsAnimationAndEndsTheFrame) {
    mox_write8(FIGHTER + OBJ_CLASS, 0x22);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 9);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x11112222);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    watch(END_FRAME);
    EXPECT_TRUE(call(sub_1061E7).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_CLASS, 1, 0},
                                          {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                          {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                          {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                          {FIGHTER + OBJ_VEL_X, 4, 0},
                                          {FIGHTER + OBJ_STATE, 1, STATE_COMPANION},
                                          {FIGHTER + OBJ_ANIM, 4, ANIM_COMPANION}}));
    EXPECT_EQ(at_stop_changed_registers(), (registers{0, 1, 10}));
    EXPECT_EQ(at_stop_registers()[0], 0u);
    EXPECT_EQ(at_stop_registers()[1] & 0xFF, STATE_COMPANION);
    EXPECT_EQ(at_stop_registers()[10], ANIM_COMPANION);
}

// States 3 and 30 clear flags bits 9 and 8, 16-18 bit 8, 29 neither; the run
// out animation (frame index 0, timer 2) goes to the stand state's entry.
TEST_F(EntriesTest, TheEndTestRunClearsItsBitsAndEndsAtTheStandEntry) {
    struct row {
        v60_code slot;
        uint16_t flags;
    };
    const row rows[] = {{sub_1073EE, 0x8000}, {sub_107415, 0x8200}, {sub_107418, 0x8200},
                        {sub_10741B, 0x8200}, {sub_10743C, 0x8300}, {sub_10743F, 0x8000}};
    for (const row &c : rows) {
        SCOPED_TRACE(c.flags);
        for (const auto &[index, timer] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 3}}) {
            SetUp();
            mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
            mox_write8(FIGHTER + OBJ_FRAME_INDEX, uint8_t(index));
            mox_write8(FIGHTER + OBJ_FRAME_TIMER, uint8_t(timer));
            EXPECT_TRUE(handler(c.slot, END_FRAME).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, c.flags}}));
        }
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 2);
        frame_registers();
        v60_set8(cpu.r[13], 0);  // no move started from the stand
        watch(ENTER_STAND);
        EXPECT_TRUE(call(c.slot).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, c.flags}}));
    }
}

}  // namespace
