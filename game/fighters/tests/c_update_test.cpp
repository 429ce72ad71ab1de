// Module C's fighter_update: the frame's start as the state handler sees it
// (work RAM and registers at the state jump), the request (its damage, the
// air's rule, the slot it reaches), the event jump, the hold road, the
// stage checks and the companion's road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108791);

namespace {

using namespace fighters_c_test;
using guest_test::registers;

constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }
constexpr uint32_t FALL_OUT = 0x10A46F, STAGE_EXIT = 0x109D8E;

class CUpdateTest : public FighterCTest {
  protected:
    static void airborne() { mox_write8(FIGHTER + OBJ_CONTACT, 0); }
    static void height(uint16_t h) {
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, h);
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, h);
    }
    // The state of the second stand between its script's ends: its handler
    // ends the frame.
    static void second_stand() {
        mox_write8(FIGHTER + OBJ_STATE, STATE_RECOVER);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
    }
    // An update in a child process watched to stop at pc: at the end of the
    // run (fatal or not) the request and control bytes and r0, r2 and r7 as
    // they were there ("at the slot: ..."), nothing when it never got there.
    guest_test::fatal_result fatal_to(uint32_t pc) {
        return guest_test::fatal_run([this, pc] {
            watching = this;
            program_fatal_end = [](const char *) { watching->print_at_stop(); };
            update_registers();
            watch(pc);
            call(sub_108791);
            print_at_stop();
        });
    }
    void print_at_stop() const {
        if (!stopped()) return;
        const uint32_t *r = at_stop_registers();
        std::fprintf(stderr, "at the slot: request %02X control %02X r0 %08X r2 %08X r7 %08X\n",
                     unsigned(at_stop_value(FIGHTER + OBJ_ACTION_REQUEST, 1)),
                     unsigned(at_stop_value(FIGHTER + OBJ_CONTROL, 1)), unsigned(r[0]), unsigned(r[2]), unsigned(r[7]));
    }
    static const CUpdateTest *watching;
};
const CUpdateTest *CUpdateTest::watching = nullptr;

// At the end of a run: the request and control bytes and the registers the
// request's routine is given.
void print_request_registers() {
    std::fprintf(stderr, "request %02X control %02X r0 %08X r2 %08X r7 %08X\n",
                 unsigned(mox_read8(FIGHTER + OBJ_ACTION_REQUEST)), unsigned(mox_read8(FIGHTER + OBJ_CONTROL)),
                 unsigned(cpu.r[0]), unsigned(cpu.r[2]), unsigned(cpu.r[7]));
}

TEST_F(CUpdateTest, APlainFrameReachesTheStateSlotWithTheInputsInTheLowBytes) {
    second_stand();
    mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
    const auto run = update(C_STATE_JUMP);
    ASSERT_TRUE(stopped());
    // Back at the snapshot, bits 8 and 9 set; no request: the control byte stays.
    EXPECT_EQ(at_stop_changes(), expected(restored(0x8000)));
    EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 12, 13, 18, 21}));
    const uint32_t *r = at_stop_registers();
    EXPECT_EQ(r[0], 3u * STATE_RECOVER);
    EXPECT_EQ(r[8], 0u);
    EXPECT_EQ(r[12], (canary(12) & ~0xFFu) | HELD);
    EXPECT_EQ(r[13], (canary(13) & ~0xFFu) | PRESSED);
    EXPECT_EQ(r[18], CONTROLS);
    EXPECT_EQ(r[21], PLAYER);
    // The state jump goes to state 3's slot, which branches to its handler.
    const std::vector<uint32_t> &t = trace();
    const auto jump = std::find(t.begin(), t.end(), C_STATE_JUMP);
    ASSERT_LT(jump + 2, t.end());
    EXPECT_EQ(jump[1], c_state_slot(STATE_RECOVER));
    EXPECT_EQ(jump[2], 0x10961Au);
    EXPECT_TRUE(run.returned());
}

// The request: its slot by the air's rule (in the air requests below 18
// become 14, but 6 with damage 12 or more), called with r7's low byte = the
// argument, r0 = the vitality the damage step leaves and r2 = the damage;
// the request and control bytes cleared first. Seen at the slot reached,
// however the frame ends after it.
TEST_F(CUpdateTest, TheRequestGoesToItsSlotByTheAirsRule) {
    struct row {
        bool in_air;
        uint8_t request, damage;
        int slot_of;
    };
    const row rows[] = {
        {true, 5, 0, 14},  {true, 17, 3, 14}, {true, 6, 11, 14},  {true, 6, 12, 6},   {true, 18, 0, 18},
        {true, 0xFF, 9, -1}, {false, 5, 0, 5}, {false, 6, 11, 6}, {false, 17, 3, 17},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "air " << c.in_air << " request " << int(c.request) << " damage "
                                        << int(c.damage));
        SetUp();
        if (c.in_air) airborne();
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        post(c.request, 0x5C, c.damage);
        const auto f = fatal_to(c_request_slot(c.slot_of));
        char line[96];
        std::snprintf(line, sizeof line, "at the slot: request 00 control 00 r0 %08X r2 %08X r7 %08X\n",
                      VITALITY - c.damage, unsigned(c.damage), (canary(7) & ~0xFFu) | 0x5C);
        EXPECT_NE(f.error_output.find(line), std::string::npos) << f.error_output;
    }
    // An attacker in a player slot does no damage.
    post(5, 0x5C, 9, 7);
    const auto f = fatal_to(c_request_slot(5));
    EXPECT_NE(f.error_output.find("r0 00000028 r2 00000009"), std::string::npos) << f.error_output;
}

// Flags bit 13: the event table's entry by the control byte, jumped to; the
// request stays for the next frame. The synthetic table's entries lead to
// no translated code.
TEST_F(CUpdateTest, TheEventJumpTakesTheFrameAndLeavesTheRequest) {
    for (const uint8_t control : {uint8_t(0), uint8_t(1), uint8_t(3)}) {
        SCOPED_TRACE(int(control));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0xA000);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        post(5);
        const auto f = fatal_update(print_request_registers);
        EXPECT_EQ(f.exit_status, 3);
        EXPECT_EQ(f.error_output.substr(0, f.error_output.find('\n') + 1),
                  no_code(mox_read32(EVENT_TABLE + 4 * control)));
        EXPECT_NE(f.error_output.find("request 05 control"), std::string::npos) << f.error_output;
    }
    // An entry that returns (the position restore, for the test): the frame
    // is the jump alone; the next frame takes the request.
    SetUp();
    guest_test::put32(EVENT_TABLE + 4 * 2, 0x133A86);
    mox_write16(FIGHTER + OBJ_FLAGS, 0xA000);
    mox_write8(FIGHTER + OBJ_CONTROL, 2);
    post(5);
    const auto run = update();
    EXPECT_TRUE(run.returned());
    const std::vector<uint32_t> &t = trace();
    const auto jump = std::find(t.begin(), t.end(), 0x1087B3u);
    ASSERT_LT(jump + 1, t.end());
    EXPECT_EQ(jump[1], 0x133A86u);
    EXPECT_FALSE(ticked(0x1087B5));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_ACTION_REQUEST), 5u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS), 0x8300u);
    const auto f = fatal_to(c_request_slot(5));
    EXPECT_NE(f.error_output.find("at the slot: request 00 control 00"), std::string::npos) << f.error_output;
}

// Another player's screen-wide attack: bit 9 cleared, the frame timer one
// up (the animation step takes it back), the hold-still tail; at the fixed
// depth on even frames of a phase with bit 1. The fighter's own attack, or
// none, takes the normal road.
TEST_F(CUpdateTest, TheHoldRoadKeepsTheFrameAndDisplaysThroughTheHoldStillTail) {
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
        second_stand();
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        const auto run = update(0x1098AE);
        EXPECT_TRUE(run.returned());
        if (!c.display) {
            EXPECT_FALSE(stopped());
            EXPECT_TRUE(ticked(C_STATE_JUMP));
            continue;
        }
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = restored(0x8000);
        w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8100});
        w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 6});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 21}));
        EXPECT_FALSE(ticked(C_STATE_JUMP));
        EXPECT_EQ(entered({0x132EE9, 0x133065}), (std::vector<uint32_t>{c.display}));
        // The frame held: one up, one down.
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 5u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x0300, 0x0100);
    }
}

// The stage checks: none below ground 0x1280 nor in state 26; on stage 9
// the stage exit from height 0x1031 outside state 65, which parks the
// fighter at height 0x1030, so the fall-out check that follows finds
// nothing; elsewhere the fall-out from height 0x1200, whose state 26 the
// same frame's jump then runs.
TEST_F(CUpdateTest, TheStageChecksCallTheStageExitAndTheFallOut) {
    struct row {
        uint8_t stage, state;
        uint16_t ground, height;
        bool exits, falls;
    };
    const row rows[] = {
        {9, STATE_RECOVER, 0x1280, 0x1030, false, false},  {9, STATE_RECOVER, 0x1280, 0x1031, true, false},
        {9, STATE_RECOVER, 0x1280, 0x1200, true, false},   {9, STATE_STAGE_EXIT, 0x1280, 0x1200, false, false},
        {1, STATE_RECOVER, 0x1280, 0x11FF, false, false},  {1, STATE_RECOVER, 0x1280, 0x1200, false, true},
        {1, STATE_STAGE_EXIT, 0x1280, 0x1200, false, true}, {1, STATE_FALL_OUT, 0x1280, 0x1200, false, false},
        {9, STATE_FALL_OUT, 0x1280, 0x1200, false, false}, {1, STATE_RECOVER, 0x127F, 0x1200, false, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " state " << int(c.state) << std::hex
                                        << " ground " << c.ground << " height " << c.height);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write16(FIGHTER + OBJ_GROUND, c.ground);
        height(c.height);
        const auto f = fatal_update([] {
            std::fprintf(stderr, "exit %d fall %d\nstate %d slot 26 %d\n", int(ran(STAGE_EXIT)), int(ran(FALL_OUT)),
                         int(mox_read8(FIGHTER + OBJ_STATE)), int(ran(c_state_slot(STATE_FALL_OUT))));
        });
        char line[64];
        std::snprintf(line, sizeof line, "exit %d fall %d\n", int(c.exits), int(c.falls));
        EXPECT_NE(f.error_output.find(line), std::string::npos) << f.error_output;
        // The stage exit's own frame is its test's; otherwise the state the
        // frame jumped to.
        if (c.exits) continue;
        std::snprintf(line, sizeof line, "state %d slot 26 %d\n", c.falls ? STATE_FALL_OUT : c.state,
                      int(c.falls || c.state == STATE_FALL_OUT));
        EXPECT_NE(f.error_output.find(line), std::string::npos) << f.error_output;
    }
}

// A companion took the fighter (flags bit 12), also in a frame that took a
// request: sound 230, bit 9 cleared, control bit 7, then on into state
// -2's entry, which ends the frame in state -2 with its script, without
// the state jump or the state's handler.
TEST_F(CUpdateTest, FlagsBit12TakesTheCompanionTail) {
    for (const uint8_t request : {uint8_t(0), uint8_t(37)}) {
        SCOPED_TRACE(int(request));
        SetUp();
        second_stand();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x9000);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        post(request);
        const auto run = update(0x10976E);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        // The sound code in r0's low byte; the control byte and the flags as
        // the tail leaves them.
        EXPECT_EQ(at_stop_registers()[0] & 0xFF, unsigned(COMPANION_SOUND));
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_CONTROL, 1), request ? 0x80u : 0xB5u);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_FLAGS, 2), 0x8100u);
        const unsigned n = mox_read8(SOUND_RING_WRITE);
        ASSERT_GT(n, 0u);
        EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES + n - 1), COMPANION_SOUND);
        EXPECT_EQ(ticked(c_request_slot(37)), request != 0);
        EXPECT_FALSE(ticked(C_STATE_JUMP));
        EXPECT_FALSE(ticked(0x10978C));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_COMPANION);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), fighters::c::ANIM_COMPANION);
    }
}

}  // namespace
