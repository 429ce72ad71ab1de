// The special-move gate as the fighter modules' state code calls it, here
// with player 3's object and record (no module-B caller): its tests in
// order, each refusal writing nothing and keeping r0 until the stock is
// looked at, the charge of the stock; the flags of both answers. Module B's
// special start and its special state: while the screen-wide attack runs,
// after it, and a whole special out of the jump's ground step.
#include <gtest/gtest.h>

#include <functional>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);
V60_EXTERN(sub_1062C4);
V60_EXTERN(sub_106310);
V60_EXTERN(sub_107439);

namespace {

using namespace fighters_test;
using guest_test::flags;
using guest_test::registers;

constexpr uint32_t CALLER = PLAYER_OBJECTS + 2 * ACTOR_RECORD_SIZE;  // player 3's object, slot 4
constexpr uint32_t RECORD = PLAYER_RECORDS + 2 * PLAYER_RECORD_SIZE;
constexpr uint8_t STOCK = 5, COST = 3;

class GateTest : public FighterTest {
  protected:
    // Everything passes: button 6 among other pressed bits, on the ground,
    // every other bit of game_flags and frame_request_bits set, the special
    // attack's hook (0x8000) in effect_object, no transition, stock above
    // cost. Module B's own fighter and player are in the air without stock,
    // which the gate must not look at.
    void SetUp() override {
        FighterTest::SetUp();
        mox_write8(CALLER + OBJ_CONTACT, 0x0D);
        mox_write8(RECORD + PLAYER_SPECIAL_STOCK, STOCK);
        mox_write8(RECORD + PLAYER_SPECIAL_COST, COST);
        mox_write8(GAME_FLAGS, 0xDF);
        mox_write32(FRAME_REQUEST_BITS, 0xFFFFFFF7);
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x8000);
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 0);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 9);
    }
    guest_test::call_result gate(uint8_t pressed = 0x7F) {
        fill_canaries();
        cpu.r[20] = CALLER;
        cpu.r[21] = RECORD;
        v60_set8(cpu.r[13], pressed);
        return call(sub_1062C4);
    }
    // The addresses of the reads that reached the full decoder: the
    // unaligned longs of the contact byte, game_flags and 0x20AD1A.
    std::vector<uint32_t> unaligned_reads() const {
        std::vector<uint32_t> found;
        for (const mox_bus_access &a : bus_accesses())
            if (a.kind == 'r') found.push_back(a.address);
        return found;
    }
};

constexpr uint32_t CONTACT_LONG = CALLER + OBJ_CONTACT;
const std::vector<uint32_t> ALL_READS = {CONTACT_LONG, GAME_FLAGS, SCREEN_ATTACK_OWNER};

TEST_F(GateTest, EachTestRefusesInTurnWithAllFlagsClearAndNothingWritten) {
    struct row {
        const char *what;
        std::function<void()> fail;
        uint8_t pressed;
        size_t reads;       // the unaligned reads made before the refusal
        bool stock_looked;  // step 9 reached: r0's low byte = stock - cost
    };
    const row rows[] = {
        {"button 6 not pressed", [] {}, 0x3F, 0, false},
        {"in the air", [] { mox_write8(CALLER + OBJ_CONTACT, 0x0C); }, 0x7F, 1, false},
        {"game_flags bit 5", [] { mox_write8(GAME_FLAGS, 0xFF); }, 0x7F, 2, false},
        {"alternate stage", [] { mox_write8(ALTERNATE_STAGE_MODE, 1); }, 0x7F, 2, false},
        {"screen_attack_owner", [] { mox_write8(SCREEN_ATTACK_OWNER, 2); }, 0x7F, 3, false},
        {"palette_buffer_mode", [] { mox_write8(SCREEN_ATTACK_OWNER + 1, 1); }, 0x7F, 3, false},
        {"screen_attack_timer low", [] { mox_write8(SCREEN_ATTACK_OWNER + 2, 1); }, 0x7F, 3, false},
        {"screen_attack_timer high", [] { mox_write8(SCREEN_ATTACK_OWNER + 3, 0x80); }, 0x7F, 3, false},
        {"a window wipe", [] { mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x800A); }, 0x7F, 3, false},
        {"transition 1", [] { mox_write8(TRANSITION_KIND, 1); }, 0x7F, 3, false},
        {"transition 2", [] { mox_write8(TRANSITION_KIND, 2); }, 0x7F, 3, false},
        {"a fade with bit 3", [] { mox_write32(FRAME_REQUEST_BITS, 0xFFFFFFFF); }, 0x7F, 3, false},
        {"negative transition, fade skipped, stock short",
         [] {
             mox_write8(TRANSITION_KIND, 0x80);
             mox_write32(FRAME_REQUEST_BITS, 0xFFFFFFFF);
             mox_write8(RECORD + PLAYER_SPECIAL_COST, STOCK + 1);
         },
         0x7F, 3, true},
        {"stock below cost", [] { mox_write8(RECORD + PLAYER_SPECIAL_COST, STOCK + 1); }, 0x7F, 3, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.fail();
        const auto run = gate(c.pressed);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(flags(), "");
        EXPECT_EQ(ram_changes(), changes{});
        EXPECT_EQ(unaligned_reads(), std::vector<uint32_t>(ALL_READS.begin(), ALL_READS.begin() + long(c.reads)));
        if (c.stock_looked) {
            EXPECT_EQ(changed_registers(), registers{0});
            EXPECT_EQ(cpu.r[0] & 0xFF, 0xFFu);  // 5 - 6
        } else {
            EXPECT_EQ(changed_registers(), registers{});
        }
    }
}

TEST_F(GateTest, AYesChargesTheStockWithCarryAndSignSet) {
    struct row {
        const char *what;
        uint8_t stock, cost;
        uint8_t transition;
        uint32_t request_bits;
    };
    const row rows[] = {
        {"stock above cost", STOCK, COST, 0, 0xFFFFFFF7},
        {"stock equal to cost", 4, 4, 0, 0xFFFFFFF7},
        {"cost 0", 7, 0, 0, 0xFFFFFFF7},
        {"negative transition with a fade", STOCK, COST, 0xFF, 0x00000008},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(RECORD + PLAYER_SPECIAL_STOCK, c.stock);
        mox_write8(RECORD + PLAYER_SPECIAL_COST, c.cost);
        mox_write8(TRANSITION_KIND, c.transition);
        mox_write32(FRAME_REQUEST_BITS, c.request_bits);
        const auto run = gate();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(flags(), "S CY");
        const uint8_t left = uint8_t(c.stock - c.cost);
        EXPECT_EQ(mox_read8(RECORD + PLAYER_SPECIAL_STOCK), left);
        EXPECT_EQ(ram_changes(), c.cost ? expected({{RECORD + PLAYER_SPECIAL_STOCK, 1, left}}) : changes{});
        EXPECT_EQ(changed_registers(), registers{0});
        EXPECT_EQ(cpu.r[0] & 0xFF, left);
        EXPECT_EQ(unaligned_reads(), ALL_READS);
    }
}

// r0's upper bytes are kept, and r13's other bits and upper bytes play no
// part: bit 6 alone passes, everything but bit 6 does not.
TEST_F(GateTest, OnlyTheLowByteOfR0ChangesAndOnlyBit6OfR13Counts) {
    fill_canaries();
    const uint32_t canary = cpu.r[0];
    cpu.r[20] = CALLER;
    cpu.r[21] = RECORD;
    cpu.r[13] = 0xFFFFFF40;
    EXPECT_TRUE(call(sub_1062C4).returned());
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(cpu.r[0], (canary & 0xFFFFFF00) | uint8_t(STOCK - COST));

    SetUp();
    fill_canaries();
    cpu.r[20] = CALLER;
    cpu.r[21] = RECORD;
    cpu.r[13] = 0xFFFFFFBF;
    EXPECT_TRUE(call(sub_1062C4).returned());
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(ram_changes(), changes{});
}

// Any player's object with its record: only that record's stock is
// charged, and only that object's contact byte counts.
TEST_F(GateTest, EachPlayersObjectAndRecordAnswerForThemselves) {
    for (uint32_t p = 1; p < 4; p++) {
        SCOPED_TRACE(p);
        SetUp();
        const uint32_t object = PLAYER_OBJECTS + p * ACTOR_RECORD_SIZE, record = PLAYER_RECORDS + p * PLAYER_RECORD_SIZE;
        for (uint32_t q = 0; q < 4; q++) {
            mox_write8(PLAYER_OBJECTS + q * ACTOR_RECORD_SIZE + OBJ_CONTACT, q == p ? 1 : 0);
            mox_write8(PLAYER_RECORDS + q * PLAYER_RECORD_SIZE + PLAYER_SPECIAL_STOCK, uint8_t(10 + q));
            mox_write8(PLAYER_RECORDS + q * PLAYER_RECORD_SIZE + PLAYER_SPECIAL_COST, q == p ? 4 : 30);
        }
        fill_canaries();
        cpu.r[20] = object;
        cpu.r[21] = record;
        v60_set8(cpu.r[13], 0x40);
        EXPECT_TRUE(call(sub_1062C4).returned());
        EXPECT_EQ(flags(), "S CY");
        EXPECT_EQ(ram_changes(), expected({{record + PLAYER_SPECIAL_STOCK, 1, 10 + p - 4}}));
    }
}

// ---- the special start and the special state

constexpr uint32_t END_FRAME = 0x106F8D, STAND = 0x105526, STRIKE_OBJECT = 0x11D210, ANIMATE = 0x133AE5,
                   AT_FIXED_DEPTH = 0x132EE9, BY_DEPTH = 0x133065, GRAVITY = 0x130CE8;
constexpr uint32_t KEPT_ANIM = 0x1077C8;

// The routines entered, out of those listed, up to and with the first
// hand-over to the stand entry, which goes on with code of its own.
std::vector<uint32_t> handed_over(const std::vector<uint32_t> &found) {
    std::vector<uint32_t> cut;
    for (uint32_t r : found) {
        cut.push_back(r);
        if (r == STAND) break;
    }
    return cut;
}

class SpecialTest : public FighterTest {
  protected:
    guest_test::call_result handler(v60_code code, uint32_t stop = 0, uint8_t pressed = PRESSED) {
        frame_registers();
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(code);
    }
    guest_test::call_result frame(uint8_t pressed) {
        mox_write8(CONTROLS + CONTROLS_HELD, 0);
        mox_write8(CONTROLS + CONTROLS_PRESSED, pressed);
        update_registers();
        watch();
        return call(sub_1052F3);
    }
    static void special_state(uint8_t kept_state, uint8_t kept_index, uint8_t kept_timer) {
        mox_write8(FIGHTER + OBJ_STATE, STATE_SPECIAL);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_SPECIAL);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write8(FIGHTER + STATE_COUNTER, kept_state);
        mox_write8(FIGHTER + STATE_PARAM, kept_index);
        mox_write8(FIGHTER + STATE_PARAM2, kept_timer);
        mox_write32(FIGHTER + OBJ_HOME_X, KEPT_ANIM);
    }
};

// The attack start's own writes: its globals, effect_object and the slots
// after it, the sparks in the small pool and their palette slot (its own
// tests cover them).
changes without_attack_start(const changes &all) {
    changes kept;
    for (const guest_test::change &c : all) {
        const uint32_t a = c.address;
        const bool attack = (a >= EFFECT_OBJECT && a < OBJECT_SLOTS_END) ||
                            (a >= SCREEN_ATTACK_OWNER && a < SCREEN_ATTACK_OWNER + 6) || a == SCREEN_ATTACK_CHARACTER ||
                            a == MARKER_TIMER || (a >= 0x20AC36 && a <= PALETTE_UPLOAD_COUNT) ||  // the palette slots' state
                            (a >= 0x20F800 && a < 0x20FC00);  // the palette slots' tables
        if (!attack) kept.push_back(c);
    }
    return kept;
}

// The attack started for the fighter and its player (the owner set, the
// sequence object installed, character 1's sequence set up in effect_slot_1), the state, frame index, frame timer and animation kept, then
// state 28 with the special animation, out of contact, speeds and shake
// cleared, flags bit 14 cleared, sound 222; the frame ends.
TEST_F(SpecialTest, TheSpecialStartKeepsTheStateAndEntersState28) {
    const uint32_t f = FIGHTER;
    mox_write16(f + OBJ_FLAGS, 0xC000);
    mox_write8(f + OBJ_STATE, 1);
    mox_write32(f + OBJ_ANIM, KEPT_ANIM);
    mox_write8(f + OBJ_FRAME_INDEX, 3);
    mox_write8(f + OBJ_FRAME_TIMER, 7);
    mox_write8(f + STATE_COUNTER, 0x33);
    mox_write32(f + OBJ_HOME_X, 0x11223344);
    mox_write8(f + OBJ_SHAKE_TIMER, 5);
    for (uint32_t k = 0; k < 12; k++) mox_write8(f + OBJ_VEL_X + k, uint8_t(0x60 + k));
    const auto run = handler(sub_106310, END_FRAME);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_value(EFFECT_SLOT_1 + OBJ_HANDLER, 4), STRIKE_OBJECT);  // character 1's sequence set up
    EXPECT_EQ(at_stop_value(SCREEN_ATTACK_OWNER, 1), PLAYER_ONE);
    EXPECT_EQ(at_stop_value(EFFECT_OBJECT + OBJ_HANDLER, 4), 0x11CC45u);
    EXPECT_EQ(without_attack_start(at_stop_changes()),
              without_attack_start(expected({{f + STATE_COUNTER, 1, 1},
                                           {f + STATE_PARAM, 1, 3},
                                           {f + STATE_PARAM2, 1, 7},
                                           {f + OBJ_HOME_X, 4, KEPT_ANIM},
                                           {f + OBJ_CLASS, 1, 0xFF},
                                           {f + OBJ_FRAME_TIMER, 1, 1},
                                           {f + OBJ_FRAME_INDEX, 1, 0},
                                           {f + OBJ_SHAKE_TIMER, 1, 0},
                                           {f + OBJ_VEL_X, 4, 0},
                                           {f + OBJ_VEL_DEPTH, 4, 0},
                                           {f + OBJ_STATE, 1, STATE_SPECIAL},
                                           {f + OBJ_ANIM, 4, ANIM_SPECIAL},
                                           {f + OBJ_FLAGS, 2, 0x8000},
                                           {SOUND_RING + 2, 1, MOVE_SOUND},
                                           {SOUND_RING_WRITE, 1, 1}})));
    EXPECT_EQ(at_stop_registers()[1] & 0xFF, STATE_SPECIAL);
    EXPECT_EQ(at_stop_registers()[10], ANIM_SPECIAL);
}

// While screen_attack_owner is set (the fighter's own attack or another's):
// the animation step and the display only, at the fixed depth on even
// frames of a phase with bit 1 set; no end of frame, no motion.
TEST_F(SpecialTest, WhileTheAttackRunsTheStateAnimatesAndDisplaysOnly) {
    struct row {
        uint8_t owner, phase;
        uint16_t frame;
        uint32_t display;
    };
    const row rows[] = {{PLAYER_ONE, 0x02, 0x0010, AT_FIXED_DEPTH}, {PLAYER_ONE, 0x02, 0x0011, BY_DEPTH},
                        {PLAYER_ONE, 0x01, 0x0010, BY_DEPTH},       {3, 0x06, 0x0002, AT_FIXED_DEPTH}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.owner) << " phase " << int(c.phase) << " frame " << c.frame);
        SetUp();
        special_state(1, 3, 7);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x80);
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
        EXPECT_TRUE(handler(sub_107439).returned());
        EXPECT_EQ(entered({ANIMATE, AT_FIXED_DEPTH, BY_DEPTH, END_FRAME, GRAVITY, STAND}),
                  (std::vector<uint32_t>{ANIMATE, c.display}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_SPECIAL);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 4u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), 0x0100u);
    }
}

// Once the attack is over: control 0 goes to the stand state's entry with
// nothing written; any other control takes back the kept state, frame index,
// frame timer and animation (here of the companion state -2), class 0.
TEST_F(SpecialTest, AfterTheAttackTheStateStandsOrResumesTheKeptState) {
    special_state(STATE_COMPANION, 2, 6);
    EXPECT_TRUE(handler(sub_107439, STAND, 0x00).returned());
    EXPECT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), changes{});
    EXPECT_EQ(handed_over(entered({ANIMATE, END_FRAME, STAND})), std::vector<uint32_t>{STAND});

    SetUp();
    special_state(STATE_COMPANION, 2, 6);
    mox_write8(FIGHTER + OBJ_CONTROL, 0x80);
    EXPECT_TRUE(handler(sub_107439, END_FRAME).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_COMPANION},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 2},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 6},
                                           {FIGHTER + OBJ_ANIM, 4, KEPT_ANIM},
                                           {FIGHTER + OBJ_CLASS, 1, 0}}));
    EXPECT_EQ(at_stop_changed_registers(), registers{});
}

// A special out of the jump's ground step, frame by frame through the
// update: the stock charged and state 28 in the press's frame; while the
// attack runs only the animation and the display; the frame after its end
// back at the jump's frame 9 with its timer (and on through the frame's
// end), or, with control 0, the stand entry.
TEST_F(SpecialTest, ASpecialFromTheJumpsGroundStepRunsAndResumes) {
    for (const uint8_t control : {uint8_t(0x80), uint8_t(0)}) {
        SCOPED_TRACE(int(control));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND_JUMP);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_JUMP);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 9);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 6);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 3);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 1);
        ASSERT_TRUE(frame(0x40).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_SPECIAL);
        EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), 2u);
        EXPECT_EQ(mox_read8(SCREEN_ATTACK_OWNER), PLAYER_ONE);
        for (int n = 0; n < 3; n++) {
            ASSERT_TRUE(frame(0x40).returned());  // the gate is not called again
            EXPECT_EQ(entered({0x1062C4, ANIMATE, END_FRAME}), std::vector<uint32_t>{ANIMATE});
        }
        EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), 2u);
        mox_write8(SCREEN_ATTACK_OWNER, 0);  // the attack's end
        ASSERT_TRUE(frame(0).returned());
        if (control == 0) {
            EXPECT_EQ(handed_over(entered({END_FRAME, STAND})), std::vector<uint32_t>{STAND});
            continue;
        }
        EXPECT_TRUE(ticked(END_FRAME));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAND_JUMP);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_JUMP);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 9u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 5u);  // 6, one step on
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0u);
    }
}

}  // namespace
