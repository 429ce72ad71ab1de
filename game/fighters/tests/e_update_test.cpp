// Module E's fighter_update: the frame's start as the state handler sees it
// (work RAM and registers at the state jump, the instructions ticked), the
// request (its damage, the air's rule, the slot it reaches, a request byte
// of 0), the hold while another player's screen-wide attack runs, the stage
// checks, the item's road into state -2 and the event jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/fighters/tests/e_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);

namespace {

using namespace fighters_e_test;
namespace e = fighters::e;
using guest_test::registers;

constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }
constexpr uint32_t slot_of_request(int request) { return e::REQUEST_TABLE + 3 * request; }
constexpr uint32_t DAMAGE_STEP = 0x1341EA, BAR = 0x134254, AUTO_WALK = 0x134A39, BY_DEPTH = 0x133065,
                   FIXED_DEPTH = 0x132EE9, HOLD_TAIL = 0x10F774;

class EUpdateTest : public FighterETest {
  protected:
    guest_test::call_result update(uint32_t stop = e::STATE_JUMP) {
        update_registers();
        watch(stop);
        return call(sub_10E6B3);
    }
    // The addresses the trace ticked from first to last, in order.
    std::vector<uint32_t> ticked_in(uint32_t first, uint32_t last) const {
        std::vector<uint32_t> found;
        for (uint32_t pc : trace())
            if (pc >= first && pc <= last) found.push_back(pc);
        return found;
    }
    // The update's own instructions ticked.
    std::vector<uint32_t> update_ticks() const { return ticked_in(e::FIGHTER_UPDATE, e::STATE_JUMP); }
    static void airborne() { mox_write8(FIGHTER + OBJ_CONTACT, 0); }
    static void height(uint16_t h) {
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, h);
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, h);
    }
};

TEST_F(EUpdateTest, APlainFrameTicksItsStepsAndReachesTheStateSlotWithTheInputs) {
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
    EXPECT_EQ(update_ticks(), (std::vector<uint32_t>{0x10E6B3, 0x10E6B7, 0x10E6BD, 0x10E6C3, 0x10E6C7, 0x10E6D7,
                                                     0x10E6DB, 0x10E6E0, 0x10E6E2, 0x10E71E, 0x10E723, 0x10E739,
                                                     0x10E73E, 0x10E740, 0x10E746, 0x10E772, 0x10E776, 0x10E77A,
                                                     0x10E77E, 0x10E782, 0x10E785, 0x10E78B, 0x10E78F, 0x10E793}));
    EXPECT_EQ(entered({0x133A86, DAMAGE_STEP, BAR, AUTO_WALK}), (std::vector<uint32_t>{0x133A86, AUTO_WALK}));
    // The state jump goes to state 61's slot, which branches to its handler.
    const std::vector<uint32_t> &t = trace();
    const auto jump = std::find(t.begin(), t.end(), e::STATE_JUMP);
    ASSERT_LT(jump + 2, t.end());
    EXPECT_EQ(jump[1], 0x11054Bu);
    EXPECT_EQ(jump[2], 0x10E7BDu);
    EXPECT_TRUE(run.returned());
}

// Request 37 (back to standing: state 3) sees the request call's registers:
// r7 = the argument, r2 = the damage, r0 = the vitality left; no damage when
// the attacker was a player object. It returns into the update, which runs
// state 3's handler in the same frame.
TEST_F(EUpdateTest, ARequestTakesTheDamageAndCallsItsSlotWithTheArgument) {
    struct row {
        uint8_t other_slot, vitality_left;
    };
    for (const row &c : {row{8, VITALITY - 9}, row{7, VITALITY}}) {
        SCOPED_TRACE(int(c.other_slot));
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        post(37, 0x5C, 9, c.other_slot);
        const auto run = update(slot_of_request(37));
        ASSERT_TRUE(stopped());
        const uint32_t *r = at_stop_registers();
        EXPECT_EQ(r[7], (canary(7) & ~0xFFu) | 0x5C);
        EXPECT_EQ(r[2], 9u);
        EXPECT_EQ(r[0], c.vitality_left);
        EXPECT_EQ(r[8], 3u * 37);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_VITALITY, 1), c.vitality_left);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_ACTION_REQUEST, 1), 0u);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_CONTROL, 1), 0u);
        EXPECT_EQ(entered({DAMAGE_STEP, BAR}), (std::vector<uint32_t>{DAMAGE_STEP, BAR}));
        EXPECT_EQ(ticked_in(0x10E6E2, 0x10E717),
                  (std::vector<uint32_t>{0x10E6E2, 0x10E6E4, 0x10E6E9, 0x10E6ED, 0x10E6F3, 0x10E6F9, 0x10E6FD,
                                         0x10E712, 0x10E717}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_RECOVER);
        EXPECT_TRUE(ticked(0x10F46C));  // state 3's handler after the request
        EXPECT_TRUE(run.returned());
    }
}

// A request byte of 0 is no request: no damage, no bar, the control byte
// kept, straight on to the screen-wide attack's check.
TEST_F(EUpdateTest, ARequestByteOf0TakesNothing) {
    mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
    post(0, 0x5C, 9);
    const auto run = update();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected(restored(0x8000)));
    EXPECT_TRUE(entered({DAMAGE_STEP, BAR}).empty());
    EXPECT_EQ(ticked_in(0x10E6E2, 0x10E71E), (std::vector<uint32_t>{0x10E6E2, 0x10E71E}));
    EXPECT_TRUE(run.returned());
}

// In the air every request below 18 becomes 14 but request 6 with damage 12
// or more; on the ground each goes as posted. The slot reached is the next
// tick after the call (or the end of the run naming it, while it has no
// code).
TEST_F(EUpdateTest, TheAirTurnsRequestsBelow18Into14) {
    struct row {
        bool in_air;
        uint8_t request, damage;
        int slot_of;
    };
    const row rows[] = {
        {true, 1, 0, 14},  {true, 5, 0, 14},   {true, 7, 0, 14},   {true, 13, 0, 14},  {true, 17, 0, 14},
        {true, 6, 11, 14}, {true, 6, 12, 6},   {true, 18, 0, 18},  {true, 55, 0, 55},  {true, 0xFF, 0, -1},
        {false, 5, 0, 5},  {false, 6, 11, 6},  {false, 14, 0, 14},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << int(c.request) << " damage " << int(c.damage) << " air "
                                        << c.in_air);
        SetUp();
        if (c.in_air) airborne();
        post(c.request, 0, c.damage);
        const auto f = traced_run(
            [&] {
                update_registers();
                call(sub_10E6B3);
            },
            0x10E717, 1);
        EXPECT_TRUE(reached(f, slot_of_request(c.slot_of))) << f.error_output;
    }
}

// A request's routine that ends the frame itself comes back into the update
// when its display registration returns: request -3 reaches state 65's slot
// (the frame tail, the animation between its first and last frame), then
// the update goes on and state 61's handler ends the frame once more.
TEST_F(EUpdateTest, ARequestThatEndsTheFrameComesBackIntoTheUpdate) {
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
    post(0xFD);
    const auto run = update();
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(ticked(0x110557));
    EXPECT_TRUE(stopped());
    EXPECT_EQ(entered({BY_DEPTH}).size(), 2u);
    // State 65's frame tail, then state 61's frame end, which runs on into it.
    EXPECT_EQ(entered({0x11030C, 0x110300}), (std::vector<uint32_t>{0x11030C, 0x110300, 0x11030C}));
}

// Another player's screen-wide attack: bit 9 cleared, the frame timer one
// up (the animation step takes it back), the special state's display tail;
// at the fixed depth 762 on even frames of a phase with bit 1. The
// fighter's own attack, or none, takes the normal road.
TEST_F(EUpdateTest, TheHoldRoadKeepsTheFrameAndDisplaysThroughTheSpecialTail) {
    struct row {
        uint8_t owner, phase;
        uint16_t frame;
        uint32_t display;  // 0: the normal road
    };
    const row rows[] = {
        {2, 0x02, 0x0010, FIXED_DEPTH}, {2, 0x02, 0x0011, BY_DEPTH}, {2, 0x01, 0x0010, BY_DEPTH},
        {PLAYER_ONE, 0x02, 0x0010, 0},  {0, 0x02, 0x0010, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "owner " << int(c.owner) << " phase " << int(c.phase) << " frame "
                                        << c.frame);
        SetUp();
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        const auto run = update(HOLD_TAIL);
        EXPECT_TRUE(run.returned());
        if (!c.display) {
            EXPECT_FALSE(stopped());
            EXPECT_TRUE(ticked(e::STATE_JUMP));
            continue;
        }
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = restored(0x8000);
        w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8100});
        w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 6});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 21}));
        std::vector<uint32_t> road = {0x10E71E, 0x10E723, 0x10E725, 0x10E72B, 0x10E72D,
                                      0x10E732, 0x10E736, 0x10F774, 0x10F77A, 0x10F781};
        if (c.phase & 2) road.insert(road.end(), {0x10F783, 0x10F78A});
        road.push_back(c.display == FIXED_DEPTH ? 0x10F78C : 0x10F791);
        EXPECT_EQ(ticked_in(0x10E71E, 0x10F796), road);
        EXPECT_FALSE(ticked(e::STATE_JUMP));
        EXPECT_FALSE(ticked(AUTO_WALK));
        EXPECT_EQ(entered({FIXED_DEPTH, BY_DEPTH}), (std::vector<uint32_t>{c.display}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 5u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x0300, 0x0100);
    }
}

// A request posted while the fighter is held still is taken first: request
// 37's state 3, its script held at frame 0 (timer 1, one up, one down).
TEST_F(EUpdateTest, TheHoldRoadStillCarriesOutTheRequest) {
    mox_write8(SCREEN_ATTACK_OWNER, 3);
    post(37);
    const auto run = update(HOLD_TAIL);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(ticked(slot_of_request(37)));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_RECOVER);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_RECOVER);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 1u);
    EXPECT_FALSE(ticked(e::STATE_JUMP));
}

// The stage checks: none below ground 0x1280; the fall-out from height
// 0x1200 (state 26 with its script and sound 229); on stage 9 the stage
// exit from height 0x1031 (state 65, parked at height 0x1030, which the
// fall-out check after it then finds). The frame then goes on to the new
// state's handler.
TEST_F(EUpdateTest, TheStageChecksCallTheStageExitAndTheFallOut) {
    struct row {
        uint8_t stage;
        uint16_t ground, height;
        bool exits, falls;
        std::vector<uint32_t> checks;
    };
    const std::vector<uint32_t> to_exit = {0x10E739, 0x10E73E, 0x10E740, 0x10E746, 0x10E748, 0x10E74F,
                                           0x10E751, 0x10E757, 0x10E759, 0x10E75E, 0x10E760, 0x10E766, 0x10E76A};
    const row rows[] = {
        {1, 0x127F, 0x1200, false, false, {0x10E739, 0x10E73E, 0x10E740, 0x10E746}},
        {1, 0x1280, 0x11FF, false, false, {0x10E739, 0x10E73E, 0x10E740, 0x10E746, 0x10E748, 0x10E74F, 0x10E766, 0x10E76A}},
        {1, 0x1280, 0x1200, false, true,
         {0x10E739, 0x10E73E, 0x10E740, 0x10E746, 0x10E748, 0x10E74F, 0x10E766, 0x10E76A, 0x10E76C}},
        {9, 0x1280, 0x1030, false, false,
         {0x10E739, 0x10E73E, 0x10E740, 0x10E746, 0x10E748, 0x10E74F, 0x10E751, 0x10E757}},
        {9, 0x1280, 0x1031, true, false, to_exit},
        {9, 0x1280, 0x1200, true, false, to_exit},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << std::hex << " ground " << c.ground
                                        << " height " << c.height);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(FIGHTER + OBJ_GROUND, c.ground);
        height(c.height);
        const auto run = update();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ticked_in(0x10E739, 0x10E771), c.checks);
        const uint8_t state = c.exits ? STATE_STAGE_EXIT : c.falls ? STATE_FALL_OUT : STATE_ENTRY_WAIT;
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), state);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[0], 3u * state);
        EXPECT_EQ(at_stop_registers()[18], CONTROLS);  // the inputs after the checks
        if (c.exits) {
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
            EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_STAGE_EXIT);
        }
        if (c.falls) {
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_FALL_OUT);
            EXPECT_EQ(mox_read8(SOUND_RING + 2), e::FALL_OUT_SOUND);
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0xFFu);
        }
    }
    // State 26 skips both; state 65 skips the stage exit but not the
    // fall-out check, which on stage 9 finds nothing and elsewhere enters
    // state 26.
    struct kept {
        uint8_t stage, state, after;
    };
    for (const kept &c : {kept{9, STATE_FALL_OUT, STATE_FALL_OUT}, kept{1, STATE_FALL_OUT, STATE_FALL_OUT},
                          kept{9, STATE_STAGE_EXIT, STATE_STAGE_EXIT}, kept{1, STATE_STAGE_EXIT, STATE_FALL_OUT}}) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " state " << int(c.state));
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
        height(0x1200);
        const auto run = update();
        EXPECT_TRUE(run.returned());
        EXPECT_FALSE(ticked(0x10E760));
        EXPECT_EQ(ticked(0x10E76C), c.state == STATE_STAGE_EXIT && c.stage == 1);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.after);
        EXPECT_NE(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
    }
}

// An item took hold of the fighter (flags bit 12, through the object
// engine's own routine): sound 230, bits 12 and 9 cleared, control bit 7
// set, then state -2 with its script and the frame's end; neither the
// automatic walk nor the state's handler runs that frame.
TEST_F(EUpdateTest, AnItemOnTheFighterQueuesSound230AndEntersStateMinus2) {
    ASSERT_TRUE(item_takes_hold(0x30, 3));
    const auto run = update(0x10F634);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 12, 13, 18, 21}));
    EXPECT_EQ(at_stop_registers()[0], COMPANION_SOUND);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_FLAGS, 2), 0x8100u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_CONTROL, 1), 0xB0u);
    EXPECT_EQ(at_stop_value(SOUND_RING + 2, 1), COMPANION_SOUND);
    EXPECT_EQ(ticked_in(0x10E77E, 0x10E793), (std::vector<uint32_t>{0x10E77E, 0x10E782}));
    EXPECT_EQ(ticked_in(0x10F61F, 0x10F651), (std::vector<uint32_t>{0x10F61F, 0x10F623, 0x10F629, 0x10F62E, 0x10F634,
                                                                     0x10F635, 0x10F636, 0x10F637, 0x10F638, 0x10F639,
                                                                     0x10F63A}));
    EXPECT_TRUE(ticked(0x10F0F1));
    EXPECT_FALSE(ticked(AUTO_WALK));
    EXPECT_FALSE(ticked(e::STATE_JUMP));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), e::STATE_ITEM);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_ITEM);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_RAND_BYTE), 3u);
    // Its one frame (11 game frames long) started over by the animation step.
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 11u);
}

// Flags bit 13: the jump to the event table's entry by the control byte,
// the request byte left for later. The entries' code has no translated
// entry point, so each ends the run there.
TEST_F(EUpdateTest, TheEventJumpEndsTheRunAtEachEntryOfTheTable) {
    for (uint8_t control = 0; control < 5; control++) {
        SCOPED_TRACE(int(control));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0xA000);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        post(37);
        const uint32_t target = mox_read32(EVENT_TABLE + 4 * control) & 0xFFFFFF;
        const auto f = guest_test::fatal_run([this] {
            print_probes_at_fatal_end(true);
            update_registers();
            call(sub_10E6B3);
        });
        EXPECT_EQ(f.exit_status, 3);
        char bytes[40];
        std::snprintf(bytes, sizeof bytes, "request 25 control %02X\n", unsigned(control));
        EXPECT_EQ(f.error_output, no_code(target) + bytes);
    }
}

}  // namespace
