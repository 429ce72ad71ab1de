// fighter_update: the frame's start as the state handler sees it (work RAM
// and registers at the state jump), the request (its damage, the air's
// rule, the slot it reaches), the stage checks, the hold road, the
// companion's road into state -2 and the event jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);

namespace {

using namespace fighters_test;
using guest_test::fatal_run;
using guest_test::registers;

constexpr uint32_t STATE_JUMP = 0x1053D3;
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }
constexpr uint32_t slot_of_request(int request) { return REQUEST_TABLE + 3 * request; }

class UpdateTest : public FighterTest {
  protected:
    guest_test::call_result update(uint32_t stop = STATE_JUMP) {
        update_registers();
        watch(stop);
        return call(sub_1052F3);
    }
    // The exit status and standard error of an update in a child process,
    // the probes' calls listed after the fatal line.
    guest_test::fatal_result fatal_update(bool fighter_bytes = false) {
        return fatal_run([this, fighter_bytes] {
            print_probes_at_fatal_end(fighter_bytes);
            update_registers();
            call(sub_1052F3);
        });
    }
    // The update ends the run with exactly these lines and exit status 3.
    void expect_end(const std::string &errors, bool fighter_bytes = false) {
        const auto r = fatal_update(fighter_bytes);
        EXPECT_EQ(r.exit_status, 3);
        EXPECT_EQ(r.error_output, errors);
    }
    static void airborne() { mox_write8(FIGHTER + OBJ_CONTACT, 0); }
    static void height(uint16_t h) {
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, h);
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, h);
    }
};

TEST_F(UpdateTest, APlainFrameReachesTheStateSlotWithTheInputsInTheLowBytes) {
    mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
    const auto run = update();
    ASSERT_TRUE(stopped());
    // Back at the snapshot, bits 8 and 9 set; no request: the control byte stays.
    EXPECT_EQ(at_stop_changes(), expected(restored(0x8000)));
    EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 12, 13, 18, 21}));
    const uint32_t *r = at_stop_registers();
    EXPECT_EQ(r[0], 3u * STATE_ENTRY_WAIT);
    EXPECT_EQ(r[8], 0u);
    EXPECT_EQ(r[12], (canary(12) & ~0xFFu) | HELD);
    EXPECT_EQ(r[13], (canary(13) & ~0xFFu) | PRESSED);
    EXPECT_EQ(r[18], CONTROLS);
    EXPECT_EQ(r[21], PLAYER);
    // The state jump goes to state 61's slot, which branches to its handler.
    const std::vector<uint32_t> &t = trace();
    const auto jump = std::find(t.begin(), t.end(), STATE_JUMP);
    ASSERT_LT(jump + 2, t.end());
    EXPECT_EQ(jump[1], 0x10749Cu);
    EXPECT_EQ(jump[2], 0x1053FDu);
    EXPECT_TRUE(run.returned());
}

// Request 37 on stage 31 runs into the walk's start, which sees the request
// call's registers: r7 = the argument, r2 = the damage, r0 = the vitality
// left; no damage when the attacker was a player object.
TEST_F(UpdateTest, ARequestTakesTheDamageAndCallsItsSlotWithTheArgument) {
    struct row {
        uint8_t other_slot, vitality_left;
    };
    for (const row &c : {row{8, VITALITY - 9}, row{7, VITALITY}}) {
        SCOPED_TRACE(int(c.other_slot));
        SetUp();
        mox_write8(STAGE_NUMBER, WALK_STAGE);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        mox_write8(CONTROLS + CONTROLS_PRESSED, 0);  // the walk then ends the frame
        post(37, 0x5C, 9, c.other_slot);
        const auto run = update(0x105594);
        ASSERT_TRUE(stopped());
        const uint32_t *r = at_stop_registers();
        EXPECT_EQ(r[7], (canary(7) & ~0xFFu) | 0x5C);
        EXPECT_EQ(r[2], 9u);
        EXPECT_EQ(r[0], c.vitality_left);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_VITALITY), c.vitality_left);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ACTION_REQUEST), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CONTROL), 0u);
        EXPECT_TRUE(ticked(0x107520));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_WALK);
        EXPECT_TRUE(run.returned());
    }
}

// The request's slot: in the air every request below 18 becomes 14 but
// request 6 with damage 12 or more; on the ground each goes as posted;
// states 26 and 65 take theirs too. The slot reached is printed from the
// trace when the run ends, at the state's handler or at its pending slot.
// Where the slot itself has no code the run ends there, the request and
// control bytes already cleared.
const std::vector<uint32_t> *running_trace = nullptr;
void print_request_slot() {
    for (uint32_t pc : *running_trace)
        if (pc >= REQUEST_TABLE - 3 && pc <= 0x107559) {
            std::fprintf(stderr, "slot %06X\n", unsigned(pc));
            return;
        }
}

TEST_F(UpdateTest, TheAirTurnsRequestsBelow18Into14) {
    struct row {
        bool in_air;
        uint8_t request, damage, state;
        int slot_of;
    };
    const row rows[] = {
        {true, 5, 0, STATE_ENTRY_WAIT, 14},     {true, 17, 0, STATE_ENTRY_WAIT, 14},
        {true, 6, 11, STATE_ENTRY_WAIT, 14},    {true, 6, 12, STATE_ENTRY_WAIT, 6},
        {true, 18, 0, STATE_ENTRY_WAIT, 18},    {true, 0xFF, 0, STATE_ENTRY_WAIT, -1},
        {false, 5, 0, STATE_ENTRY_WAIT, 5},     {false, 6, 11, STATE_ENTRY_WAIT, 6},
        {false, 5, 0, STATE_FALL_OUT, 5},       {false, 5, 0, STATE_STAGE_EXIT, 5},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << int(c.request) << " damage " << int(c.damage));
        SetUp();
        if (c.in_air) airborne();
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        post(c.request, 0, c.damage);
        const auto r = fatal_run([this] {
            running_trace = &trace();
            program_fatal_end = [](const char *) { print_request_slot(); };
            update_registers();
            watch();
            call(sub_1052F3);
            print_request_slot();
        });
        char slot[32];
        std::snprintf(slot, sizeof slot, "slot %06X\n", unsigned(slot_of_request(c.slot_of)));
        EXPECT_NE(r.error_output.find(slot), std::string::npos) << r.error_output;
    }
}

// A request byte whose slot has no code ends the run there, the request and
// control bytes already cleared: past the table, the last slot.
TEST_F(UpdateTest, ASlotWithoutCodeEndsTheRunAtTheRequest) {
    struct row {
        uint8_t request;
        std::string message;
    };
    const row rows[] = {
        {57, no_code(0x10755C)},
        {56, no_target(0x107559, 0x10755C)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(int(c.request));
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        post(c.request);
        expect_end(c.message + "request 00 control 00\n", true);
    }
}

// The state jump: a state outside -2 to 66 (67 too, whose slot would be
// request -1's) ends the run at the jump itself.
TEST_F(UpdateTest, TheStateJumpEndsOutsideTheTable) {
    struct row {
        uint8_t state;
        std::string message;
    };
    const row rows[] = {
        {67, no_target(STATE_JUMP, REQUEST_TABLE - 3)},
        {0xFD, no_target(STATE_JUMP, STATE_SLOTS - 3)},
        {0x7F, no_target(STATE_JUMP, STATE_TABLE + 3 * 127)},
        {0x80, no_target(STATE_JUMP, STATE_TABLE - 3 * 128)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        expect_end(c.message);
    }
}

// The stage checks after the request: none below ground 0x1280; on stage 9
// the stage exit from height 0x1031 outside state 65, which parks the
// fighter at height 0x1030, so the fall-out check that follows finds
// nothing; the fall-out from height 0x1200 elsewhere; neither in state 26.
// A request that changes the state changes the checks. The fall-out's state
// 26 is the state the frame then jumps to; after the stage exit the same
// frame goes on to state 65's handler.
TEST_F(UpdateTest, TheStageChecksCallTheStageExitAndTheFallOut) {
    constexpr uint32_t FALL_OUT = 0x106F4A;
    struct row {
        uint8_t stage, request;
        uint16_t ground, height;
        bool exits, falls;
    };
    const row rows[] = {
        {1, 0, 0x127F, 0x1200, false, false},
        {1, 0, 0x1280, 0x1200, false, true},
        {1, 0, 0x1280, 0x11FF, false, false},
        {9, 0, 0x1280, 0x1031, true, false},
        {9, 0, 0x1280, 0x1030, false, false},
        {9, 0, 0x1280, 0x1200, true, false},
        {9, 37, 0x1280, 0x1031, true, false},  // state 65 taken back to 3 first
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << std::hex << " ground " << c.ground
                                        << " height " << c.height);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(FIGHTER + OBJ_GROUND, c.ground);
        height(c.height);
        if (c.request) {
            mox_write8(FIGHTER + OBJ_STATE, STATE_STAGE_EXIT);
            post(c.request);
        }
        const auto run = update();
        EXPECT_TRUE(probe_calls.empty());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE) == STATE_STAGE_EXIT, c.exits);
        if (c.exits) {
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
            EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
        }
        EXPECT_EQ(ticked(FALL_OUT), c.falls);
        if (c.falls) {
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_registers()[0], 3u * STATE_FALL_OUT);
            EXPECT_EQ(at_stop_registers()[18], CONTROLS);  // the inputs after the fall-out
        }
        EXPECT_TRUE(run.returned());
    }
    // State 26 skips both: it goes on through its handler, which ends the
    // frame.
    for (uint8_t stage : {1, 9}) {
        SCOPED_TRACE(int(stage));
        SetUp();
        mox_write8(STAGE_NUMBER, stage);
        mox_write8(FIGHTER + OBJ_STATE, STATE_FALL_OUT);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
        height(0x1200);
        const auto run = update();
        EXPECT_TRUE(run.returned());
        EXPECT_FALSE(ticked(FALL_OUT));
        EXPECT_TRUE(probe_calls.empty());
        EXPECT_TRUE(ticked(0x106F7B));
    }
    // State 65 skips the stage exit, not the fall-out check: on stage 9 it
    // stays in state 65, unparked; on another stage it falls out into state
    // 26, whose handler runs.
    for (uint8_t stage : {9, 1}) {
        SCOPED_TRACE(int(stage));
        SetUp();
        mox_write8(STAGE_NUMBER, stage);
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAGE_EXIT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
        height(0x1200);
        const auto run = update();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ticked(FALL_OUT), stage == 1);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), stage == 1 ? STATE_FALL_OUT : STATE_STAGE_EXIT);
        EXPECT_NE(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
    }
}

// Another player's screen-wide attack: bit 9 cleared, the frame timer one
// up (the animation step takes it back), the special state's display tail;
// at the fixed depth on even frames of a phase with bit 1. The fighter's
// own attack, or none, takes the normal road.
TEST_F(UpdateTest, TheHoldRoadKeepsTheFrameAndDisplaysThroughTheSpecialTail) {
    struct row {
        uint8_t owner, phase;
        uint16_t frame;
        uint32_t display;  // 0: the normal road
    };
    const row rows[] = {
        {2, 0x02, 0x0010, 0x132EE9}, {2, 0x02, 0x0011, 0x133065}, {2, 0x01, 0x0010, 0x133065},
        {PLAYER_ONE, 0x02, 0x0010, 0}, {0, 0x02, 0x0010, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "owner " << int(c.owner) << " phase " << int(c.phase) << " frame "
                                        << c.frame);
        SetUp();
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        const auto run = update(0x10636D);
        EXPECT_TRUE(run.returned());
        if (!c.display) {
            EXPECT_FALSE(stopped());
            EXPECT_TRUE(ticked(STATE_JUMP));
            continue;
        }
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = restored(0x8000);
        w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8100});
        w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 6});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 21}));
        EXPECT_FALSE(ticked(STATE_JUMP));
        const std::vector<uint32_t> displays = entered({0x132EE9, 0x133065});
        EXPECT_EQ(displays, (std::vector<uint32_t>{c.display}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 5u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x0300, 0x0100);
    }
}

TEST_F(UpdateTest, TheHoldRoadStillCarriesOutTheRequest) {
    mox_write8(SCREEN_ATTACK_OWNER, 3);
    post(37);
    const auto run = update(0x10636D);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    // State 3 from the request, its animation held at frame 0 (timer 1, one
    // up, one down) where a normal frame would have moved on.
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_RECOVER);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_RECOVER);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 1u);
    EXPECT_FALSE(ticked(STATE_JUMP));
}

// A companion took the fighter: sound 230, bit 9 cleared, control bit 7,
// then state -2 entered with its animation and the frame ended, without
// the state's handler; also after a request.
TEST_F(UpdateTest, FlagsBit12QueuesSound230AndEntersStateMinus2) {
    for (const uint8_t request : {uint8_t(0), uint8_t(37)}) {
        SCOPED_TRACE(int(request));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x9000);
        post(request);
        const auto run = update(0x1061E7);
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(run.returned());
        if (request == 0) {
            std::vector<ram_write> w = restored(0x9000);
            w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8100});
            w.push_back({FIGHTER + OBJ_CONTROL, 1, 0x80});
            w.push_back({SOUND_RING + 2, 1, COMPANION_SOUND});
            w.push_back({SOUND_RING_WRITE, 1, 1});
            EXPECT_EQ(at_stop_changes(), expected(w));
            EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 12, 13, 18, 21}));
            EXPECT_EQ(at_stop_registers()[0], COMPANION_SOUND);
        } else {
            EXPECT_TRUE(ticked(slot_of_request(request)));
            EXPECT_EQ(mox_read8(SOUND_RING + 2), COMPANION_SOUND);
        }
        EXPECT_FALSE(ticked(STATE_JUMP));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_COMPANION);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_COMPANION);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CONTROL), 0x80u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x1300, 0x0100);
        // Its one frame (10 game frames long) started over by the animation step.
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 10u);
    }
}

// Flags bit 13: the event table's entry by the control byte. Each known
// target runs the common tail, whose new task has no code; any other entry
// ends the run at the jump.
TEST_F(UpdateTest, TheEventJumpEndsAtTheNewTaskOrAtAnUnknownTarget) {
    struct row {
        uint8_t control;
        std::string message;
    };
    const uint8_t far_entry = 0x20;
    const row rows[] = {
        {0, no_code(EVENT_C_TASK)},
        {1, no_code(EVENT_C_TASK)},
        {2, no_code(EVENT_D_TASK)},
        {3, no_code(EVENT_E_TASK)},
        {4, no_target(0x105315, mox_read32(EVENT_TABLE + 16))},
        {far_entry, no_target(0x105315, mox_read32(EVENT_TABLE + 4 * far_entry) & 0xFFFFFF)},
    };
    EXPECT_EQ(mox_read32(EVENT_TABLE + 16), 0x4D21u);
    for (const row &c : rows) {
        SCOPED_TRACE(int(c.control));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0xA000);
        mox_write8(FIGHTER + OBJ_CONTROL, c.control);
        post(37);
        // The tail passes state 27 by character on its way.
        expect_end(c.message);
    }
}

}  // namespace
