// The companion: its creation beside a fighter, the generic companion's
// handler and its state slots, the target look, the throw, the palette
// shift and re-state, the state-4 set-up with the landing effect, the
// palette steps, and a companion run over frames by the executor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/display/addresses.h"
#include "game/flow/tests/flow_fixture.h"
#include "game/objects/tests/stage_map.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// These addresses form one chain under test: 07129C creates the companion, 071487 is the handler
// it installs, and 0716F7 (palette shift) leads into 071715 (re-state), which ends in 071765
// (state-4 set-up) unless the state is 2 or 3. The 13xxxx routines clear the slots, start the
// palette slots and run the objects of a frame.
V60_EXTERN(sub_07129C);
V60_EXTERN(sub_071487);
V60_EXTERN(sub_0715A9);
V60_EXTERN(sub_071676);
V60_EXTERN(sub_0716F7);
V60_EXTERN(sub_071715);
V60_EXTERN(sub_071765);
V60_EXTERN(sub_071830);
V60_EXTERN(sub_07184F);
V60_EXTERN(sub_0718B3);
V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_133665);

namespace {

using namespace flow_test;
using guest_test::flags;
using guest_test::registers;

constexpr uint32_t FIGHTER = PLAYER_OBJECTS;                     // player 1's object
// Record 47 of the 48 in actor_pool, counted from 0. The creation takes the highest free record,
// so on a clear pool the companion lands here, while a thrown object takes the lowest free one,
// FIRST_ACTOR. The tests rely on the two ends never meeting.
constexpr uint32_t COMPANION = 0x204060;                         // actor_pool's highest record
constexpr uint32_t FIRST_ACTOR = ACTOR_POOL;                     // actor_pool's lowest record
constexpr uint32_t EFFECT = SMALL_OBJECT_POOL;                   // the first small slot
constexpr uint32_t STARTS[4] = {0x11ACD8, 0x11B788, 0x11BBC4, 0x11C000};
constexpr uint32_t SHAKE = 0x11AF3A, IDLE_PLAYER = 0x0C4100;
// A return address that a test pushes before call() adds its own. A routine that drops its
// caller's return address then arrives here, where the test can tell it from an ordinary return.
constexpr uint32_t OUTER_SENTINEL = 0xABCDE0;
constexpr uint16_t CAMERA = 0x1000, CAMERA_DEPTH = 0x1000;
constexpr uint16_t FIGHTER_X = 0x10A0, FIGHTER_DEPTH = 0x1070;
constexpr uint16_t FIGHTER_PART3_PALETTE = 0x0123;

const uint8_t *rom() { return guest_test::program_image(); }
// Little-endian: bytes 0x34, 0x12 read as 0x1234. Expected values are read from the synthetic
// image rather than written out, so they follow the tables if the set is built anew.
uint16_t rom16(uint32_t a) { return uint16_t(rom()[a] | rom()[a + 1] << 8); }
uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }
// The start probes lie 0x10 apart, and k is the high half of the thrower's saved_orient: 0x37
// gives k = 3, the probe at 0x0C4030.
uint32_t thrown_start(unsigned k) { return romset_synth::COMPANION_THROWN_STARTS + 0x10 * k; }
// The number of references held on a palette slot. A step that takes a palette without giving the
// old one back shows up here as a count that climbs from frame to frame.
uint8_t count(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
std::array<uint8_t, 64> counts() {
    std::array<uint8_t, 64> c{};
    for (unsigned s = 0; s < 64; s++) c[s] = count(uint8_t(s));
    return c;
}
// A palette change can move a reference from one slot to another, so single counts may differ
// while the total holds. Slot 0 is left out of the total.
unsigned sum(const std::array<uint8_t, 64> &c) {
    unsigned n = 0;
    for (unsigned s = 1; s < 64; s++) n += c[s];
    return n;
}

// Every register changed is one of those allowed.
void only_changed(const registers &changed, const registers &allowed) {
    // A one-way check: an allowed register that kept its value passes too. After fill_canaries it
    // therefore proves what a routine preserves, not what it writes.
    for (unsigned r : changed) EXPECT_NE(std::find(allowed.begin(), allowed.end(), r), allowed.end()) << "r" << r;
}

// Shared start of the companion's tests. A test either goes through companion(), which runs the
// real creation, or writes the fields of COMPANION by hand on the cleared slots when it needs one
// routine alone.
class CompanionTest : public FlowTest {
  protected:
    // Called by gtest before each test, and again by the loops over cases that need cleared slots
    // and fresh palette counts. Without that second call a companion left by one case would still
    // hold the highest record, and the next would be made in another one.
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(call(sub_132550).returned());  // slots cleared and numbered
        ASSERT_TRUE(call(sub_133665).returned());  // palette slots as a scene starts them
        // The creation stands the companion on the ground, and the ground height comes from this
        // map ring, so the floor has to be laid before anything is created.
        stage_test::fill_ring(stage_test::FLOOR_CELL);
        mox_write16(CAMERA_X, CAMERA);
        mox_write16(CAMERA_Y, CAMERA_DEPTH);
        mox_write16(display::DEPTH_ORIGIN, 0x1000);
        // Any stage but 1 will do: on stage 1 the state-4 set-up also makes a landing effect,
        // which would take a small slot and a palette reference and upset the counts expected
        // below.
        mox_write8(STAGE_NUMBER, 2);
        // Gives each player record another character: records 0 to 3 get 1, 2, 3, 0. Player 2 thus
        // plays character 2, which is why the tests of the taking expect STARTS[2].
        for (unsigned i = 0; i < 4; i++) mox_write8(record(i) + PR_CHARACTER, uint8_t((i + 1) & 3));
    }
    // Player 1's fighter releasing a companion: control, rand_byte, its
    // saved position and third palette.
    static void fighter(uint8_t control, uint8_t rand_byte = 5) {
        // Bit 15 marks the slot active. The handler is a probe, so when the executor runs the
        // fighter it is logged and does nothing to the companion.
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8000);
        mox_write32(FIGHTER + OBJ_HANDLER, IDLE_PLAYER);
        mox_write32(FIGHTER + OBJ_OWNER, record(0));
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        mox_write8(FIGHTER + OBJ_RAND_BYTE, rand_byte);
        mox_write16(FIGHTER + OBJ_SAVED_X, FIGHTER_X);
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, FIGHTER_DEPTH);
        mox_write16(FIGHTER + OBJ_PART3_PALETTE_ID, FIGHTER_PART3_PALETTE);
    }
    guest_test::call_result create() {
        // The creation finds the releasing fighter in r19 and r20 alike; the companion build sets
        // both in the same way.
        cpu.r[19] = cpu.r[20] = FIGHTER;
        return call(sub_07129C);
    }
    // A generic companion of the variant (control bits 4-6), made by the
    // creation in the alternate stage mode.
    void companion(uint8_t variant, uint8_t rand_byte = 5) {
        mox_write8(ALTERNATE_STAGE_MODE, 1);
        // Bit 7 asks for the release and bits 4-6 hold the variant, so variant 5 gives 0xD0. The
        // variant must stay within 0 to 7, as 8 would fall on bit 7 and be lost.
        fighter(uint8_t(0x80 | variant << 4), rand_byte);
        ASSERT_TRUE(create().returned());
        // Shows that the record was really made at COMPANION and has the generic handler; the
        // later checks of a test read that fixed address.
        ASSERT_EQ(mox_read32(COMPANION + OBJ_HANDLER), COMPANION_HANDLER);
    }
    // Runs the handler for one frame without the executor, so r20 must be set by hand, and is set
    // anew for each call.
    guest_test::call_result handler() {
        cpu.r[20] = COMPANION;
        return call(sub_071487);
    }
    static uint8_t c8(uint32_t offset) { return mox_read8(COMPANION + offset); }
    static uint16_t c16(uint32_t offset) { return mox_read16(COMPANION + offset); }
    static uint32_t c32(uint32_t offset) { return mox_read32(COMPANION + offset); }
};

// ---- creation

TEST_F(CompanionTest, NothingWithoutControlBit7OrAPositiveRandByteOrAFreeRecord) {
    struct nothing_case {
        const char *name;
        uint8_t control, rand_byte;
        bool pool_full;
        uint8_t control_after;
    };
    // 0xD6 is bit 7, variant 5 and low half 6. A rand_byte of 0, or of 0x80, which is negative as
    // a signed byte, drops the high half and leaves 0x06. With the pool full the byte stays 0xD6,
    // so the release is still asked for.
    const nothing_case cases[] = {
        {"control bit 7 clear", 0x7F, 5, false, 0x7F},
        {"rand_byte 0", 0xD6, 0, false, 0x06},
        {"rand_byte negative", 0xD6, 0x80, false, 0x06},
        {"no free record", 0xD6, 1, true, 0xD6},
    };
    for (const nothing_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the flags of all 48 records in each case, taken or free, so this loop needs no
        // SetUp between its cases.
        for (unsigned k = 0; k < 48; k++) mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k, c.pool_full ? 0x8000 : 0);
        fighter(c.control, c.rand_byte);
        const auto run = create();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CONTROL), c.control_after);
        // RAM changes count from the start of the call, so what fighter() wrote is not among them.
        // A stray write anywhere in RAM fails the case, not just one in the fields named here.
        const guest_test::changes changed = ram_changes();
        if (c.control == c.control_after)
            EXPECT_TRUE(changed.empty());
        else
            EXPECT_EQ(changed, (guest_test::changes{{FIGHTER + OBJ_CONTROL, c.control, c.control_after}}));
        EXPECT_TRUE(called().empty());
    }
}

// SetUp leaves the alternate stage mode off, so here the creation hands the new record to the
// start routine of the fighter's character, with the fighter as its owner. Unlike the generic
// companion, it leaves the fighter's control byte whole, since the companion stays with that
// fighter.
TEST_F(CompanionTest, InTheNormalStagesItStartsAsItsCharactersCompanion) {
    for (uint8_t character = 0; character < 4; character++) {
        SCOPED_TRACE(int(character));
        SetUp();
        mox_write8(record(0) + PR_CHARACTER, character);
        fighter(0xB3);
        const auto run = create();
        EXPECT_TRUE(run.returned());  // the start routine returns to the supervisor
        ASSERT_EQ(called(), (std::vector<uint32_t>{STARTS[character]}));
        EXPECT_EQ(neighbour_calls[0].r20, COMPANION);
        EXPECT_EQ(neighbour_calls[0].r19, FIGHTER);
        EXPECT_EQ(c32(OBJ_OWNER), FIGHTER);
        EXPECT_EQ(c8(OBJ_CLASS), 0xFF);
        EXPECT_EQ(c32(OBJ_HANDLER), 0x11AD08u);  // the start's attached task, never the generic handler
        // Bits 4 and 5 are clear here, against 0x8630 for the generic companion: they come from
        // the re-state, which this path does not go through.
        EXPECT_EQ(c16(OBJ_FLAGS), 0x8600);
        EXPECT_EQ(c8(OBJ_VARIANT), 3);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CONTROL), 0xB3);
    }
}

// Control 0xE5 is bit 7, variant 6 and low half 5. The generic companion is let go at once: the
// fighter's high half is cleared, leaving 0x05, and the companion has no owner but keeps the
// fighter's rand_byte.
TEST_F(CompanionTest, InTheAlternateStageModeItIsTheGenericCompanionInState4) {
    mox_write8(ALTERNATE_STAGE_MODE, 1);
    fighter(0xE5, 0x42);
    const auto run = create();
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(called().empty());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_CONTROL), 0x05);
    EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_HANDLER);
    EXPECT_EQ(c16(OBJ_FLAGS), 0x8630);  // active, bits 9 and 10, the re-state's bits 4 and 5
    EXPECT_EQ(mox_read16(COMPANION + ACTOR_TASK2_FLAGS), 0x8400);
    // Worked through: (102 - 8) >> 1 is 47, the record's place in the pool, and 47 & 15 is 15.
    // Slots 0 to 7 lie before actor_pool and a record spans two slots.
    EXPECT_EQ(c8(OBJ_POOL_INDEX), ((102 - 8) >> 1) & 15);  // slot 102
    EXPECT_EQ(c8(OBJ_VARIANT), 6);
    EXPECT_EQ(c8(OBJ_STATE), 4);
    // The script tables hold one 4-byte address per variant, so variant 6 reads at offset 24.
    EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_STATE4_SCRIPTS + 4 * 6));
    EXPECT_EQ(c8(OBJ_FRAME_TIMER), 1);
    EXPECT_EQ(c8(OBJ_CLASS), 0xFF);
    EXPECT_EQ(c32(OBJ_OWNER), 0u);
    EXPECT_EQ(c8(OBJ_RAND_BYTE), 0x42);
    EXPECT_EQ(c16(OBJ_PROBE_RIGHT), 0xF808);
    // Beside the fighter, 16 nearer, standing on the ground.
    EXPECT_EQ(c16(OBJ_X_INT), FIGHTER_X);
    // Current, saved and previous position must agree on the first frame; otherwise a step that
    // compares them would see a movement that never took place.
    EXPECT_EQ(c16(OBJ_SAVED_X), FIGHTER_X);
    EXPECT_EQ(c16(OBJ_PREV_X), FIGHTER_X);
    EXPECT_EQ(c16(OBJ_DEPTH_INT), FIGHTER_DEPTH - 16);
    EXPECT_EQ(c16(OBJ_SAVED_DEPTH), FIGHTER_DEPTH - 16);
    EXPECT_EQ(c16(OBJ_PREV_DEPTH), FIGHTER_DEPTH - 16);
    EXPECT_EQ(c16(OBJ_HEIGHT_INT), objects::FLOOR);
    EXPECT_EQ(c8(OBJ_CONTACT) & 1, 1);
    // Palettes: 212, its own second palette (also at +300), the fighter's
    // third one counted, then dropped by the re-state.
    const uint16_t own = rom16(COMPANION_PALETTE_TABLE + 2 * 6);
    EXPECT_EQ(c16(OBJ_PALETTE_ID), COMPANION_PALETTE);
    EXPECT_EQ(c16(OBJ_PART2_PALETTE_ID), own);
    EXPECT_EQ(c16(COMPANION_OWN_PALETTE_ID), own);
    EXPECT_EQ(c8(OBJ_PALETTE_SLOT), 1);
    EXPECT_EQ(c8(OBJ_PART2_PALETTE_SLOT), 2);
    EXPECT_EQ(c16(OBJ_PART3_PALETTE_ID), 0);
    EXPECT_EQ(c8(OBJ_PART3_PALETTE_SLOT), 0);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(count(3), 1);
    // Not on stage 1: no landing effect.
    EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS), 0);
}

// ---- the handler and its state slots

TEST_F(CompanionTest, InState4OffDisplayItFreesItselfInThatFrame) {
    companion(1);
    // Bit 10 says that the last registration put the object on the display. Clearing it by hand
    // stands for a frame in which the companion was registered away.
    mox_write16(COMPANION + OBJ_FLAGS, uint16_t(c16(OBJ_FLAGS) & ~0x0400));
    const auto run = handler();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(c16(OBJ_FLAGS), 0);
    // An actor record carries a second task with its own flags word, and both must be cleared;
    // with one left active the record would not be free as a whole.
    EXPECT_EQ(mox_read16(COMPANION + ACTOR_TASK2_FLAGS), 0);
    EXPECT_EQ(c8(OBJ_STATE), 5);
    // The creation took one reference on slots 1 and 2 each, so ending must bring both back to 0.
    EXPECT_EQ(count(1), 0);  // main palette
    EXPECT_EQ(count(2), 0);  // second part's
    EXPECT_TRUE(called().empty());
}

TEST_F(CompanionTest, DuringAScreenAttackAnOffDisplayCompanionIsLeftAlone) {
    companion(1);
    mox_write16(COMPANION + OBJ_FLAGS, uint16_t(c16(OBJ_FLAGS) & ~0x0400));
    mox_write8(SCREEN_ATTACK_OWNER, 3);
    const auto run = handler();
    EXPECT_TRUE(run.returned());
    // The tick count pins the early way out: the handler looks at the attack owner and the display
    // flag and returns before the state 4 body that would otherwise free the record.
    EXPECT_EQ(run.ticks, 5u);
    EXPECT_TRUE(ram_changes().empty());
}

// On display during a screen-wide attack: registered and shaken on the
// ground, unless the attack reaches it (not character 3's, its phase
// running, flags bit 5 clear): then a throw, the re-state and a held frame,
// or, re-stated into state 2, that state's body.
TEST_F(CompanionTest, DuringAScreenAttackOnDisplay) {
    struct attack_case {
        const char *name;
        uint8_t character, phase;
        bool bit5;
        uint8_t state;
        std::vector<uint32_t> calls;
        uint8_t timer_after;
        int screen_shake;  // added to the registered screen y
    };
    // The first three cases each miss one condition, so the frame is held, the timer keeps its 5
    // and the y shake of 3 is added. The last two are reached, and saved_orient 0x20 picks start
    // 2. In state 2 the body then runs and steps the timer from 5 to 4.
    const attack_case cases[] = {
        {"character 3's attack", 3, 2, false, 4, {}, 5, 3},
        {"phase 0", 1, 0, false, 4, {}, 5, 3},
        {"flags bit 5 set", 1, 2, true, 4, {}, 5, 3},
        {"reached in state 4", 1, 2, false, 4, {thrown_start(2)}, 1, 0},  // 1, one held back, one stepped
        {"reached in state 2", 1, 2, false, 2, {thrown_start(2), SHAKE}, 4, 0},
    };
    for (const attack_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        companion(1);
        mox_write8(SCREEN_ATTACK_OWNER, 1);
        mox_write8(SCREEN_ATTACK_CHARACTER, c.character);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(SHAKE_OFFSET, 3);
        mox_write8(COMPANION + OBJ_STATE, c.state);
        mox_write8(COMPANION + OBJ_FRAME_INDEX, 2);
        mox_write8(COMPANION + OBJ_SAVED_ORIENT, 0x20);
        mox_write8(COMPANION + OBJ_FRAME_TIMER, 5);
        // The creation leaves bits 4 and 5 set. They have to be cleared for the attack to reach
        // the companion, and the check for 0x30 below then proves that the re-state set them
        // again.
        mox_write16(COMPANION + OBJ_FLAGS, uint16_t(c.bit5 ? c16(OBJ_FLAGS) | 0x20 : c16(OBJ_FLAGS) & ~0x30));
        mox_write16(COMPANION + OBJ_SAVED_HEIGHT, c16(OBJ_HEIGHT_INT));
        const auto run = handler();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c8(OBJ_STATE), c.state);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(c8(OBJ_FRAME_TIMER), c.timer_after);
        // The row on the screen is depth below the camera plus height against 0x1000. The depth
        // part alone is 0x1060 - 0x1000 = 96 here.
        const int16_t screen_y = int16_t(c16(OBJ_DEPTH_INT) - CAMERA_DEPTH + c16(OBJ_HEIGHT_INT) - 0x1000);
        EXPECT_EQ(int16_t(c16(OBJ_SCREEN_Y)), screen_y + c.screen_shake);
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x0400, 0x0400);
        if (!c.calls.empty()) {
            EXPECT_EQ(c16(OBJ_FLAGS) & 0x30, 0x30);  // re-stated
        }
        if (c.state == 2) {
            EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_RESTATE2_SCRIPTS + 4 * 1));
        }
    }
}

TEST_F(CompanionTest, APlayerStandingOnItTakesItAndStartsItsCharactersCompanion) {
    companion(5);
    constexpr uint32_t player = PLAYER_OBJECTS + ACTOR_RECORD_SIZE;  // player 2
    mox_write16(player + OBJ_FLAGS, 0x8000);
    mox_write32(player + OBJ_OWNER, record(1));
    // The record points at player 2's lane of the controls, and the newly pressed buttons lie 4
    // bytes on from there; that is why the next line writes CONTROLS_RECORD + 4 + 1.
    mox_write32(record(1) + PR_CONTROLS, CONTROLS_RECORD + 1);
    mox_write8(CONTROLS_RECORD + 4 + 1, 0x10);  // button 4 newly pressed
    mox_write8(player + OBJ_CONTACT, 1);
    // To take the companion the player must be on the ground at the same ground height and close
    // to its saved position, here 10 across and 5 in depth.
    mox_write16(player + OBJ_GROUND, c16(OBJ_GROUND));
    mox_write16(player + OBJ_SAVED_X, uint16_t(c16(OBJ_SAVED_X) + 10));
    mox_write16(player + OBJ_SAVED_DEPTH, uint16_t(c16(OBJ_SAVED_DEPTH) - 5));
    mox_write8(player + OBJ_CONTROL, 0x01);
    mox_write16(COMPANION + OBJ_SAVED_HEIGHT, c16(OBJ_HEIGHT_INT));
    const auto run = handler();
    EXPECT_TRUE(run.returned());
    ASSERT_EQ(called(), (std::vector<uint32_t>{STARTS[2], SHAKE}));  // player 2 plays character 2
    EXPECT_EQ(neighbour_calls[0].r20, COMPANION);
    EXPECT_EQ(c32(OBJ_OWNER), player);
    // The low half of the control byte survives: 0x01 | 5 << 4 = 0x51. The variant in bits 4-6 is
    // how the player's side knows which companion it holds.
    EXPECT_EQ(mox_read8(player + OBJ_CONTROL), 0x51);  // | variant x 16
    EXPECT_EQ(c16(OBJ_FLAGS) & 0x0400, 0x0400);       // registered again by the common step
}

// The target look through the flags: straight ahead past the mark, a player
// within 48, or one in line in depth.
TEST_F(CompanionTest, TargetLook) {
    struct look_case {
        const char *name;
        uint8_t orient;
        uint16_t x;                   // x integer (saved x 0x1100)
        int player_dx, player_depth;  // player 1 against the saved position; depth against depth 0x1080
        bool player_active;
        const char *flags;
    };
    // Nearness is the sum of both distances: 40 + 8 and 8 + 40 make 48 and count as near, 42 + 7 =
    // 49 does not. In line means that player depth + 8 - companion depth lies in 0 to 15, so 7 and
    // -8 are the last offsets inside, 8 and -9 the first outside.
    const look_case cases[] = {
        {"right at camera + 80", 0, CAMERA + 80, 200, 100, true, "Z"},
        {"left at camera + 240", 8, CAMERA + 240, 200, 100, true, "Z"},
        {"right short of the mark, a player at 48", 0, CAMERA + 79, 40, 8, true, "Z"},
        {"left short of the mark, a player at 48", 8, CAMERA + 241, -8, -40, true, "Z"},
        {"a player at 49 in line: depth + 8 - 0x1080 = 15", 0, CAMERA + 79, 42, 7, true, "S CY"},
        {"in line at the window's other end (0)", 0, CAMERA + 79, 100, -8, true, "S CY"},
        {"just out of line (16)", 0, CAMERA + 79, 100, 8, true, ""},
        {"just out of line (-1)", 0, CAMERA + 79, 100, -9, true, ""},
        {"an inactive player in line", 0, CAMERA + 79, 0, 0, false, ""},
    };
    for (const look_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(COMPANION + OBJ_ORIENT, c.orient);
        mox_write16(COMPANION + OBJ_X_INT, c.x);
        mox_write16(COMPANION + OBJ_SAVED_X, 0x1100);
        mox_write16(COMPANION + OBJ_DEPTH_INT, 0x1080);
        mox_write16(COMPANION + OBJ_SAVED_DEPTH, 0x1080);
        mox_write16(FIGHTER + OBJ_FLAGS, c.player_active ? 0x8000 : 0);
        mox_write16(FIGHTER + OBJ_SAVED_X, uint16_t(0x1100 + c.player_dx));
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, uint16_t(0x1080 + c.player_depth));
        // Taken before the call so that the loop below can show these bytes unchanged. The
        // companion was not created here, so its owner field is 0 and the record address falls on
        // the start of the program image.
        const uint8_t rom_record[10] = {rom()[0], rom()[1], rom()[2], rom()[3], rom()[4],
                                        rom()[5], rom()[6], rom()[7], rom()[8], rom()[9]};
        fill_canaries();
        cpu.r[20] = COMPANION;
        const auto run = call(sub_0715A9);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(flags(), c.flags);
        // The registry routine's record is the companion's owner 0: its
        // writes fall on program ROM, which keeps its bytes.
        EXPECT_TRUE(ram_changes().empty());
        for (uint32_t a = 0; a < 10; a++) EXPECT_EQ(mox_read8(a), rom_record[a]);
        only_changed(changed_registers(), {0, 1, 2, 15, 18});
    }
}

// The paired launch reports in the carry whether it launched (actor_pool
// had room); the stand-in of the tests' table answers the same way.
TEST_F(CompanionTest, StateZeroThrowsLaunchesOrWalksByTheTargetLook) {
    struct state0_case {
        const char *name;
        uint16_t countdown;
        uint16_t x;  // facing right
        bool pool_full;
        uint8_t state_after;
        std::vector<uint32_t> calls;  // besides the paired launch's stand-in
    };
    // The countdown is looked at first: the first case is in line as well, yet throws. With 9 left
    // the target look decides: x at camera + 90 is past the mark at 80 and throws, while camera +
    // 10 is short of it and tries the paired launch, which leads to state 2 only if a record was
    // free.
    const state0_case cases[] = {
        {"countdown out: a throw", 0, CAMERA + 10, false, 4, {thrown_start(7), SHAKE}},
        {"ahead: a throw", 9, CAMERA + 90, false, 4, {thrown_start(7), SHAKE}},
        {"in line, launched: state 2", 9, CAMERA + 10, false, 2, {SHAKE}},
        {"in line, none launched", 9, CAMERA + 10, true, 0, {SHAKE}},
    };
    for (const state0_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        companion(3);
        if (c.pool_full)
            for (unsigned k = 0; k < 47; k++) mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k, 0x8000);
        mox_write8(COMPANION + OBJ_STATE, 0);
        mox_write32(COMPANION + OBJ_ANIM, rom32(COMPANION_STATE0_SCRIPTS + 4 * 3));
        mox_write8(COMPANION + OBJ_CLASS, 0);
        mox_write8(COMPANION + OBJ_SAVED_ORIENT, 0x70);
        mox_write16(COMPANION + OBJ_COUNTDOWN, c.countdown);
        mox_write16(COMPANION + OBJ_SAVED_X, c.x);
        mox_write16(COMPANION + OBJ_X_INT, c.x);
        mox_write16(COMPANION + OBJ_PREV_X, c.x);
        mox_write16(COMPANION + OBJ_SAVED_HEIGHT, c16(OBJ_HEIGHT_INT));
        // Player 1 in line with it, 100 away.
        mox_write16(FIGHTER + OBJ_SAVED_X, uint16_t(c.x + 100));
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, c16(OBJ_DEPTH_INT));
        const auto run = handler();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(c8(OBJ_STATE), c.state_after);
        // The countdown is lowered in every case, even from 0, where it wraps to 0xFFFF.
        EXPECT_EQ(c16(OBJ_COUNTDOWN), uint16_t(c.countdown - 1));
        if (c.state_after == 2) {
            EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_STATE2_SCRIPTS + 4 * 3));
            EXPECT_EQ(c8(OBJ_CLASS), 0);
        } else if (c.state_after == 4) {
            EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_STATE4_SCRIPTS + 4 * 3));
        } else {
            EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_STATE0_SCRIPTS + 4 * 3));
        }
    }
}

// ---- the throw

TEST_F(CompanionTest, TheThrowMakesTheObjectAndCallsItsStart) {
    struct throw_case {
        const char *name;
        uint8_t variant, orient, saved_orient;
        uint8_t request;
        uint8_t variant_after;
        uint16_t x_after;
    };
    // Variants of 5 and up drop by 5 with the throw: 6 to 1, 5 to 0, while 4 stays. The object
    // starts 27 behind the way the companion faces, so facing right gives 0x1234 - 27 and facing
    // left + 27.
    const throw_case cases[] = {
        {"facing right, variant 6", 6, 0, 0x37, 1, 1, 0x1234 - 27},
        {"facing left, variant 4", 4, 8, 0xF2, 0, 4, 0x1234 + 27},
        {"variant 5", 5, 0, 0x05, 0, 0, 0x1234 - 27},
    };
    for (const throw_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write16(COMPANION + OBJ_FLAGS, 0x8600);
        mox_write8(COMPANION + OBJ_VARIANT, c.variant);
        mox_write8(COMPANION + OBJ_ORIENT, c.orient);
        mox_write8(COMPANION + OBJ_SAVED_ORIENT, c.saved_orient);
        mox_write16(COMPANION + OBJ_X_INT, 0x1234);
        mox_write16(COMPANION + OBJ_DEPTH_INT, 0x1077);
        mox_write16(COMPANION + OBJ_HEIGHT_INT, 0x0FE0);
        mox_write16(COMPANION + OBJ_GROUND, 0x0FF0);
        mox_write16(COMPANION + OBJ_PALETTE_ID, COMPANION_PALETTE);
        mox_write8(COMPANION + OBJ_PALETTE_SLOT, 9);
        mox_write8(COMPANION + OBJ_DAMAGE, 0x21);
        fill_canaries();
        cpu.r[20] = COMPANION;
        // The request reaches the throw in r9 and is stored in the new object's action_request,
        // from which its start routine can read it.
        cpu.r[9] = c.request;
        const auto run = call(sub_071676);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], COMPANION);
        only_changed(changed_registers(), {0, 18, 19, 1, 2, 3, 10, 11});  // and the palette slot's
        EXPECT_EQ(c8(OBJ_VARIANT), c.variant_after);
        // The high half of saved_orient picks the start: 0x37 gives 3, 0xF2 gives 15 and 0x05
        // gives 0. The whole byte is also handed on as the new object's variant, as checked at the
        // end of this loop.
        ASSERT_EQ(called(), (std::vector<uint32_t>{thrown_start(c.saved_orient >> 4)}));
        EXPECT_EQ(neighbour_calls[0].r20, FIRST_ACTOR);
        EXPECT_EQ(neighbour_calls[0].r19, COMPANION);
        const auto t16 = [](uint32_t offset) { return mox_read16(FIRST_ACTOR + offset); };
        const auto t8 = [](uint32_t offset) { return mox_read8(FIRST_ACTOR + offset); };
        // The companion's flags were 0x8600: bit 10 goes over to the thrown object, bit 9 does
        // not.
        EXPECT_EQ(t16(OBJ_FLAGS), 0x8400);  // active, flags bit 10 from the copy
        EXPECT_EQ(t16(ACTOR_TASK2_FLAGS), 0x8400);
        EXPECT_EQ(t16(OBJ_X_INT), c.x_after);
        EXPECT_EQ(t16(OBJ_SAVED_X), c.x_after);
        EXPECT_EQ(t16(OBJ_PREV_X), c.x_after);
        EXPECT_EQ(t16(OBJ_HEIGHT_INT), 0x0FE0);
        EXPECT_EQ(t16(OBJ_SAVED_HEIGHT), 0x0FE0);
        EXPECT_EQ(t16(OBJ_PREV_HEIGHT), 0x0FE0);
        EXPECT_EQ(t16(OBJ_DEPTH_INT), 0x1077);
        EXPECT_EQ(t16(OBJ_GROUND), 0x0FF0);
        EXPECT_EQ(t8(OBJ_ORIENT), c.orient);
        EXPECT_EQ(t16(OBJ_PALETTE_ID), COMPANION_PALETTE);
        EXPECT_EQ(t8(OBJ_PALETTE_SLOT), 9);
        EXPECT_EQ(t8(OBJ_ACTION_REQUEST), c.request);
        EXPECT_EQ(t8(OBJ_DAMAGE), 0x21);
        EXPECT_EQ(t8(OBJ_VARIANT), c.saved_orient);
    }
}

TEST_F(CompanionTest, AThrowWithoutAFreeRecordMakesNothing) {
    for (unsigned k = 0; k < 48; k++) mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k, 0x8000);
    mox_write8(COMPANION + OBJ_VARIANT, 7);
    cpu.r[20] = COMPANION;
    const auto run = call(sub_071676);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[20], COMPANION);
    // The variant is lowered from 7 to 2 though nothing is thrown, so that step does not depend on
    // finding a free record. It is the sole write to RAM.
    EXPECT_EQ(ram_changes(), (guest_test::changes{{COMPANION + OBJ_VARIANT, 7, 2}}));
    EXPECT_TRUE(called().empty());
}

TEST_F(CompanionTest, AThrownStartWithoutCodeIsFatal) {
    // Points entry 2, picked by saved_orient 0x20, at an address where no code is registered. The
    // dispatch must then stop the program and name the address rather than go on.
    guest_test::put32(THROWN_START_TABLE + 4 * 2, 0x0C5000);
    mox_write8(COMPANION + OBJ_SAVED_ORIENT, 0x20);
    cpu.r[20] = COMPANION;
    const auto result = guest_test::fatal_run([this] { call(sub_071676); });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.error_output, "No translated code starts at 0C5000 (frame 0)\n");
}

// ---- the palette shift and re-state

TEST_F(CompanionTest, TheRestateReturnsPastItsCallerInStates2And3) {
    struct restate_case {
        const char *name;
        v60_code routine;
        uint8_t state;
        uint32_t scripts;
    };
    const restate_case cases[] = {
        {"re-state, state 2", sub_071715, 2, COMPANION_RESTATE2_SCRIPTS},
        {"re-state, state 3", sub_071715, 3, COMPANION_RESTATE3_SCRIPTS},
        {"palette shift, state 3", sub_0716F7, 3, COMPANION_RESTATE3_SCRIPTS},
    };
    for (const restate_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        companion(6);
        mox_write8(COMPANION + OBJ_STATE, c.state);
        mox_write8(COMPANION + OBJ_FRAME_INDEX, 2);
        mox_write8(COMPANION + OBJ_FRAME_TIMER, 3);
        mox_write16(COMPANION + OBJ_PART2_PALETTE_ID, 0x0155);
        mox_write8(COMPANION + OBJ_PART2_PALETTE_SLOT, 7);
        mox_write16(COMPANION + OBJ_PART3_PALETTE_ID, 0x0166);
        mox_write8(COMPANION + OBJ_PART3_PALETTE_SLOT, 8);
        mox_write16(COMPANION + OBJ_VEL_X, 0x0300);
        mox_write8(COMPANION + OBJ_ACTION_REQUEST, 4);
        // Plays the part of the handler's own caller. In states 2 and 3 the re-state runs the rest
        // of the frame itself, so it must not return into the handler, which would run the state
        // body a second time.
        v60_push(OUTER_SENTINEL);
        cpu.r[20] = COMPANION;
        const auto run = call(c.routine);
        EXPECT_EQ(run.target, OUTER_SENTINEL);  // the caller's caller
        // The 4 bytes are the sentinel: it was pushed outside call() and the routine has taken it
        // off the stack as well.
        EXPECT_EQ(run.stack_change, 4);
        EXPECT_EQ(c8(OBJ_STATE), c.state);
        EXPECT_EQ(c32(OBJ_ANIM), rom32(c.scripts + 4 * 6));
        // Bit 14 marks the running animation as a re-state's, which decides what follows when it
        // ends; bits 4 and 5 are set by re-states in general.
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x4030, 0x4030);
        EXPECT_EQ(c16(OBJ_PART3_PALETTE_ID), 0);
        EXPECT_EQ(c8(OBJ_PART3_PALETTE_SLOT), 0);
        EXPECT_EQ(c16(OBJ_VEL_X), 0);
        EXPECT_EQ(c8(OBJ_ACTION_REQUEST), 0);
        EXPECT_EQ(c8(OBJ_CLASS), 0xFF);
        // The state-2/3 body ran on into the common step.
        EXPECT_EQ(called(), (std::vector<uint32_t>{SHAKE}));
        if (c.routine == sub_0716F7) {
            // The second part's id and slot move up together into the main palette. Id and slot
            // must stay a pair, since the reference count belongs to the slot.
            EXPECT_EQ(c16(OBJ_PALETTE_ID), 0x0155);
            EXPECT_EQ(c8(OBJ_PALETTE_SLOT), 7);
        }
    }
}

TEST_F(CompanionTest, TheRestateOfAnyOtherStateIsTheState4SetUp) {
    companion(2);
    mox_write8(COMPANION + OBJ_STATE, 1);
    mox_write32(COMPANION + OBJ_VEL_DEPTH, 0x01230456);
    cpu.r[20] = COMPANION;
    // From state 1 the routine returns to its caller in the ordinary way, and bit 14 stays clear:
    // the return past the caller is for states 2 and 3 alone.
    const auto run = call(sub_071715);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(c8(OBJ_STATE), 4);
    EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_STATE4_SCRIPTS + 4 * 2));
    EXPECT_EQ(c32(OBJ_VEL_DEPTH), 0u);
    EXPECT_EQ(c16(OBJ_FLAGS) & 0x4000, 0);
    EXPECT_TRUE(called().empty());
}

// ---- state 2/3 ends and the landing effect

TEST_F(CompanionTest, AStateTwoAnimationEnds) {
    struct end_case {
        const char *name;
        bool restated;  // flags bit 14
        uint8_t counter;
        uint8_t state_after, counter_after;
        std::vector<uint32_t> calls;
    };
    // Without bit 14 the end of the animation takes one from the counter: 2 becomes 1 and the
    // companion goes back to state 0, 1 becomes 0 and it throws and goes to state 4. With bit 14
    // the counter is left alone and state 4 follows without a throw.
    const end_case cases[] = {
        {"an attack with counter 2: state 0", false, 2, 0, 1, {SHAKE}},
        {"an attack with counter 1: a throw", false, 1, 4, 0, {thrown_start(1), SHAKE}},
        {"a re-state's animation: state 4", true, 1, 4, 1, {SHAKE}},
    };
    for (const end_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        companion(3);
        mox_write8(COMPANION + OBJ_STATE, 2);
        mox_write32(COMPANION + OBJ_ANIM, rom32(COMPANION_STATE2_SCRIPTS + 4 * 3));
        mox_write8(COMPANION + OBJ_FRAME_INDEX, 0);
        mox_write8(COMPANION + OBJ_FRAME_TIMER, 2);
        mox_write8(COMPANION + OBJ_COUNTER, c.counter);
        mox_write8(COMPANION + OBJ_SAVED_ORIENT, 0x10);
        mox_write16(COMPANION + OBJ_COUNTDOWN, 5);
        const uint16_t flags_before = c16(OBJ_FLAGS);
        mox_write16(COMPANION + OBJ_FLAGS, uint16_t(c.restated ? flags_before | 0x4000 : flags_before & ~0x4000));
        mox_write16(COMPANION + OBJ_SAVED_HEIGHT, c16(OBJ_HEIGHT_INT));
        mox_write16(COMPANION + OBJ_SAVED_X, uint16_t(CAMERA + 10));
        const auto run = handler();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c8(OBJ_STATE), c.state_after);
        EXPECT_EQ(c8(OBJ_COUNTER), c.counter_after);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x4000, 0);
    }
}

TEST_F(CompanionTest, TheAttackFrameNamedInFrontOfTheScriptShakes) {
    companion(3);
    const uint32_t script = rom32(COMPANION_STATE2_SCRIPTS + 4 * 3);
    mox_write8(COMPANION + OBJ_STATE, 2);
    mox_write32(COMPANION + OBJ_ANIM, script);
    // The byte just before a state 2 script holds the number of its attack frame. With the timer
    // at 1 the script steps on from that frame in this call, which is when the shake starts.
    mox_write8(COMPANION + OBJ_FRAME_INDEX, rom()[script - 1]);
    mox_write8(COMPANION + OBJ_FRAME_TIMER, 1);
    mox_write16(COMPANION + OBJ_SAVED_HEIGHT, c16(OBJ_HEIGHT_INT));
    mox_write16(COMPANION + OBJ_FLAGS, uint16_t(c16(OBJ_FLAGS) | 0x4000));
    const uint16_t x = c16(OBJ_SAVED_X);
    ASSERT_TRUE(handler().returned());
    // Stored 16, then the shake routine took one count: 15 has bit 1 set.
    EXPECT_EQ(c8(OBJ_SHAKE_TIMER), 15);
    // The script has 6 bytes in front and 6 per frame, and the third byte of a frame is its signed
    // dx. The frame stepped to is one past the attack frame: with attack frame 1, offset 6 + 12 +
    // 2 = 20.
    const int16_t dx = int8_t(rom()[script + 6 + 6 * (rom()[script - 1] + 1) + 2]);
    // Flags bit 14 set: the 2 goes to the x integer (after the frame's dx).
    EXPECT_EQ(c16(OBJ_X_INT), uint16_t(x + dx + 2));
}

TEST_F(CompanionTest, OnStage1TheState4SetUpMakesTheLandingEffect) {
    struct landing_case {
        const char *name;
        uint8_t stage;
        bool small_pool_full;
        bool made;
    };
    const landing_case cases[] = {
        {"stage 1", 1, false, true},
        {"stage 2", 2, false, false},
        {"stage 1, no free small slot", 1, true, false},
    };
    for (const landing_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Overrides the stage 2 of SetUp. The companion is not created here, so the effect is the
        // first to take a palette and gets slot 1 with a count of 1.
        mox_write8(STAGE_NUMBER, c.stage);
        if (c.small_pool_full)
            for (unsigned k = 0; k < 127; k++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k, 0x8000);
        mox_write8(COMPANION + OBJ_VARIANT, 5);
        mox_write8(COMPANION + OBJ_STATE, 2);
        mox_write16(COMPANION + OBJ_SAVED_X, 0x1111);
        mox_write16(COMPANION + OBJ_SAVED_DEPTH, 0x1066);
        mox_write16(COMPANION + OBJ_GROUND, 0x0FD0);
        fill_canaries();
        cpu.r[20] = COMPANION;
        const uint32_t r19 = cpu.r[19];
        const auto run = call(sub_071765);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], COMPANION);
        EXPECT_EQ(cpu.r[19], r19);
        only_changed(changed_registers(), {0, 6, 1, 2, 3, 10, 11});  // and the palette slot's
        EXPECT_EQ(c8(OBJ_STATE), 4);
        EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_STATE4_SCRIPTS + 4 * 5));
        if (!c.made) {
            // With the pool filled by the test itself the first slot holds 0x8000 from the start,
            // so the check for an untouched slot has a meaning only when the pool was free.
            if (!c.small_pool_full) {
                EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS), 0);
            }
            continue;
        }
        EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS), 0x8000);
        EXPECT_EQ(mox_read32(EFFECT + OBJ_HANDLER), RESTING_EFFECT_HANDLER);
        EXPECT_EQ(mox_read8(EFFECT + OBJ_COUNTER), 2);
        EXPECT_EQ(mox_read32(EFFECT + OBJ_OWNER), COMPANION);
        EXPECT_EQ(mox_read16(EFFECT + OBJ_SAVED_X), 0x1111);
        EXPECT_EQ(mox_read16(EFFECT + OBJ_SAVED_DEPTH), 0x1066);
        // The effect lies on the ground under the companion: its height is taken from the
        // companion's ground field, not from its current height.
        EXPECT_EQ(mox_read16(EFFECT + OBJ_SAVED_HEIGHT), 0x0FD0);
        EXPECT_EQ(mox_read16(EFFECT + OBJ_GROUND), 0x0FD0);
        EXPECT_EQ(mox_read8(EFFECT + OBJ_STATE), 4);
        EXPECT_EQ(mox_read32(EFFECT + OBJ_ANIM), romset_synth::COMPANION_LANDING_SCRIPT);
        EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_TIMER), 1);
        EXPECT_EQ(mox_read16(EFFECT + OBJ_PALETTE_ID), LANDING_EFFECT_PALETTE);
        EXPECT_EQ(mox_read8(EFFECT + OBJ_PALETTE_SLOT), 1);
        EXPECT_EQ(count(1), 1);
    }
}

// ---- palettes

TEST_F(CompanionTest, Variants2And7CycleTheirPaletteEvery4Frames) {
    struct choice_case {
        uint8_t variant;
        uint16_t frame_counter;
        uint16_t id;
    };
    const uint16_t own = 0x0ABC;
    // The cycle entry is (frame_counter >> 2) & 15, so an entry holds for 4 frames and the cycle
    // repeats after 64: 0x3F gives 15, 0x140 gives 0 and 0x134 gives 13. Variants 3 and 6 keep
    // their own id at any frame.
    const choice_case cases[] = {
        {2, 0x0000, rom16(COMPANION_PALETTE_CYCLE)},
        {2, 0x0003, rom16(COMPANION_PALETTE_CYCLE)},
        {2, 0x0004, rom16(COMPANION_PALETTE_CYCLE + 2)},
        {7, 0x003F, rom16(COMPANION_PALETTE_CYCLE + 2 * 15)},
        {7, 0x0140, rom16(COMPANION_PALETTE_CYCLE)},
        {2, 0x0134, rom16(COMPANION_PALETTE_CYCLE + 2 * 13)},
        {3, 0x0004, own},
        {6, 0x0034, own},
    };
    for (const choice_case &c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " frame " << c.frame_counter);
        mox_write8(COMPANION + OBJ_VARIANT, c.variant);
        mox_write16(COMPANION + COMPANION_OWN_PALETTE_ID, own);
        mox_write16(FRAME_COUNTER, c.frame_counter);
        fill_canaries();
        cpu.r[20] = COMPANION;
        EXPECT_TRUE(call(sub_0718B3).returned());
        EXPECT_EQ(cpu.r[0], c.id);
        EXPECT_EQ(changed_registers(), (registers{0}));
    }
}

// Frame after frame the palette steps take back each reference they give.
TEST_F(CompanionTest, PerFramePaletteStepsKeepTheReferenceCountsLevel) {
    struct step_case {
        const char *name;
        v60_code step;
        uint8_t variant, rand_byte;
    };
    const step_case cases[] = {
        {"second part, variant 7", sub_07184F, 7, 5},
        {"second part, blinking", sub_07184F, 2, 2},
        {"third part, variant 2", sub_071830, 2, 5},
    };
    for (const step_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        companion(c.variant, c.rand_byte);
        mox_write16(FRAME_COUNTER, 1);
        cpu.r[20] = COMPANION;
        ASSERT_TRUE(call(c.step).returned());
        // The level is taken after one step, not after the creation, because the first step may
        // still replace the palettes that the creation gave.
        const auto start = counts();
        // 38 frames cover several changes of the cycle entry and of the blink, so a reference lost
        // or kept at a change would add up in the total.
        for (uint16_t frame = 2; frame < 40; frame++) {
            SCOPED_TRACE(frame);
            mox_write16(FRAME_COUNTER, frame);
            cpu.r[20] = COMPANION;
            ASSERT_TRUE(call(c.step).returned());
            EXPECT_EQ(sum(counts()), sum(start));
            if (c.step == sub_07184F && c.rand_byte == 2) {
                // Blinking: 0 on every fourth frame, 212 on the others.
                EXPECT_EQ(c16(OBJ_PALETTE_ID), (frame & 3) == 0 ? 0 : COMPANION_PALETTE);
            }
            if (c.step == sub_071830) {
                // Frame 39, the last one, gives 39 >> 2 = 9, so the loop goes through entries 0 to
                // 9 of the cycle.
                EXPECT_EQ(c16(OBJ_PART3_PALETTE_ID), rom16(COMPANION_PALETTE_CYCLE + 2 * ((frame >> 2) & 15)));
            }
        }
    }
}

// ---- over frames through the executor

// A generic companion released by player 1 in the alternate stage mode
// waits in state 4 frame after frame, is taken by player 2 when it presses
// button 4 beside it (its character's start attaches it), is a generic
// companion again in state 4 once player 2 lets go, and, once off the
// display, leaves in the next frame.
TEST_F(CompanionTest, OverFramesItWaitsIsTakenAndLeaves) {
    companion(4, 9);
    const auto created = counts();
    const uint32_t script = c32(OBJ_ANIM);
    constexpr uint32_t player = PLAYER_OBJECTS + ACTOR_RECORD_SIZE;
    mox_write16(player + OBJ_FLAGS, 0x8000);
    mox_write32(player + OBJ_HANDLER, IDLE_PLAYER);
    mox_write32(player + OBJ_OWNER, record(1));
    mox_write32(record(1) + PR_CONTROLS, CONTROLS_RECORD + 1);
    mox_write8(player + OBJ_CONTACT, 1);
    mox_write16(player + OBJ_GROUND, c16(OBJ_GROUND));
    // The same offsets from the companion as in the companion build's harness: 20 to the left and
    // 11 deeper, near enough to take it once the button is pressed.
    mox_write16(player + OBJ_SAVED_X, uint16_t(c16(OBJ_SAVED_X) - 20));
    mox_write16(player + OBJ_SAVED_DEPTH, uint16_t(c16(OBJ_SAVED_DEPTH) + 11));
    // Runs the objects of one frame through the executor. The counter is set by hand, since
    // nothing in this test counts it as the game step would.
    const auto frame = [this](uint16_t n) {
        mox_write16(FRAME_COUNTER, n);
        ASSERT_TRUE(call(sub_132936).returned());
    };
    std::vector<uint8_t> frames;
    for (uint16_t n = 1; n <= 12; n++) {
        SCOPED_TRACE(n);
        frame(n);
        EXPECT_EQ(c8(OBJ_STATE), 4);
        EXPECT_EQ(c32(OBJ_ANIM), script);
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x8400, 0x8400);  // active, registered
        // While the companion waits, each palette slot must hold the same count as after the
        // creation, which is stricter than the level total of the test before.
        EXPECT_EQ(counts(), created);
        frames.push_back(c8(OBJ_FRAME_INDEX));
    }
    EXPECT_NE(std::count(frames.begin(), frames.end(), 0), 12);  // its script steps on
    EXPECT_EQ(calls_of(SHAKE), 12u);
    // Two idle players over 12 frames make 24 calls, which shows that the executor reached both of
    // them as well as the companion.
    EXPECT_EQ(calls_of(IDLE_PLAYER), 24u);
    // Player 2 presses button 4.
    neighbour_calls.clear();
    mox_write8(CONTROLS_RECORD + 4 + 1, 0x10);
    frame(13);
    ASSERT_EQ(calls_of(STARTS[2]), 1u);
    EXPECT_EQ(c32(OBJ_OWNER), player);
    EXPECT_EQ(mox_read8(player + OBJ_CONTROL), 0x40);
    EXPECT_EQ(c32(OBJ_HANDLER), 0x11AD08u);
    // The newly pressed lane is valid for one frame, so it is cleared before the next; the
    // companion must then stay with player 2 without the button.
    mox_write8(CONTROLS_RECORD + 4 + 1, 0);
    frame(14);
    EXPECT_EQ(c32(OBJ_HANDLER), 0x11AD08u);
    // Let go: the generic companion again, its state-4 set-up made anew.
    mox_write8(player + OBJ_CONTROL, 0);
    frame(15);
    EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_HANDLER);
    EXPECT_EQ(c8(OBJ_STATE), 4);
    EXPECT_EQ(c8(OBJ_RAND_BYTE), 9);
    // Off the display: registered away, then gone with its palettes.
    mox_write16(CAMERA_X, uint16_t(CAMERA + 0x400));
    frame(16);
    EXPECT_EQ(c16(OBJ_FLAGS) & 0x0400, 0);
    frame(17);
    EXPECT_EQ(c16(OBJ_FLAGS), 0);
    EXPECT_EQ(mox_read16(COMPANION + ACTOR_TASK2_FLAGS), 0);
    // Measured against the counts after the creation, so it proves that being taken and set up
    // anew left no extra reference on the companion's two palettes.
    EXPECT_EQ(count(1), created[1] - 1);
    EXPECT_EQ(count(2), created[2] - 1);
}

}  // namespace
