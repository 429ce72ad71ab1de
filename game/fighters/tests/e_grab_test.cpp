// Fighter module E's leap at its partner and state 9, the grab with
// character 3's sprite and the throw, the held state entered by requests 25
// and 55, and the special with state 28, through their slots over the real
// frame's end and object engine (the screen-wide attack's sequences are
// probes).
#include <gtest/gtest.h>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);
V60_EXTERN(sub_10F09F);

namespace {

using namespace fighters_e_test;

constexpr uint32_t FRAME_TAIL = 0x11030C, PARTNER = TARGET;

class GrabTest : public EHandlerTest {
  protected:
    guest_test::call_result slot(uint32_t address) { return call(v60_find_code(address)); }
    // The fighter falling in a jump, 40 above the floor, with its partner
    // in slot 8 at dx to its left.
    static void falling_beside_partner(int16_t dx, uint8_t variant) {
        pose(24, e::ANIM_JUMP, 6, 5, 40);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0010);
        mox_write16(PARTNER + OBJ_FLAGS, 0x8000);
        mox_write16(PARTNER + OBJ_X_INT, uint16_t(X - dx));
        mox_write16(PARTNER + OBJ_DEPTH_INT, 0x10E4);
        mox_write16(PARTNER + OBJ_HEIGHT_INT, 0x0F40);
        mox_write8(PARTNER + OBJ_VARIANT, variant);
        mox_write16(PARTNER + OBJ_ACCEL_HEIGHT, 0x1234);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 8);
    }
    // The object the grab or throw takes, in slot 8, and r15 = it.
    static void object_taken() {
        mox_write16(PARTNER + OBJ_FLAGS, 0x8000);
        mox_write16(PARTNER + OBJ_SAVED_X, 0x1140);
        mox_write16(PARTNER + OBJ_SAVED_DEPTH, 0x10E2);
        mox_write16(PARTNER + OBJ_GROUND, 0x0FF0);
        mox_write8(PARTNER + OBJ_CLASS, 3);
        mox_write8(PARTNER + OBJ_CONTACT_MOVE, 0xFE);
    }
    static uint32_t pool_record(unsigned k) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k; }
};

// The height from the partner's: (dx + 88) >> 3 with its byte +110 set
// (rounding down), (dx + 120) / 6 with it clear (toward zero); the leap's
// fields; r0, r1 and r15 changed.
TEST_F(GrabTest, TheLeapTakesItsHeightFromThePartnersDistance) {
    struct row {
        int16_t dx;
        uint8_t variant;
        int16_t h;
        uint16_t sink;
    };
    const row rows[] = {{-89, 1, -1, 192}, {-96, 1, -1, 192}, {-88, 1, 0, 192},
                        {-121, 0, 0, 288}, {-126, 0, -1, 288}, {-120, 0, 0, 288}};
    for (const row &c : rows) {
        SCOPED_TRACE(c.dx);
        SetUp();
        falling_beside_partner(c.dx, c.variant);
        frame_registers();
        const auto run = slot(0x1105C3);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(sounds(), std::vector<unsigned>{231});
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 9u);
        EXPECT_EQ(int16_t(mox_read16(FIGHTER + OBJ_HEIGHT_INT)), 0x0F40 + c.h);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), c.sink);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_DEPTH_INT), 0x10E4u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), PARTNER);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACCEL_HEIGHT), 0x1234u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_LEAP);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0x80u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_HIT_SOUND), 178u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_X), 0x08000200u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACCEL_X), 80u);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 15}));
    }
}

// A leap asked on the ground, at a wall, rising or outside the jump states
// clears the action byte alone; from camera_x + 272 on, the sound and hit
// sound are left as well.
TEST_F(GrabTest, TheLeapIsRefusedOutsideAFallingJumpAndPastTheBound) {
    struct row {
        const char *what;
        uint8_t contact, state;
        uint16_t vel_height, x;
        bool sound;
    };
    const uint16_t bound = CAMERA_AT_X + 272;
    const row rows[] = {{"on the ground", 1, 24, 0x10, X, false},     {"at a wall", 4, 25, 0x10, X, false},
                        {"rising", 0, 24, 0xFFFF, X, false},          {"standing", 0, 0, 0x10, X, false},
                        {"at the bound", 0, 24, 0, bound, true},       {"one short", 0, 24, 0, uint16_t(bound - 1), false}};
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        falling_beside_partner(-100, 0);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        mox_write8(FIGHTER + OBJ_ACTION, 0x44);
        frame_registers();
        EXPECT_TRUE(slot(0x1105C3).returned());
        if (c.x == bound - 1) {
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 9u);
            continue;
        }
        std::vector<ram_write> w = {{FIGHTER + OBJ_ACTION, 1, 0}};
        if (c.sound) {
            w.push_back({FIGHTER + OBJ_HIT_SOUND, 1, 178});
            w.push_back({kernel::SOUND_RING_CODES, 1, 231});
            w.push_back({SOUND_RING_WRITE, 1, 1});
        }
        EXPECT_EQ(ram_changes(), expected(w));
    }
}

// State 9: the partner's counter at 0 drops the fighter by 102 at once (the
// stand on the ground, in the air state 24 at frame 8 with timer 255); at 2
// with x below the bound the glide (the output pulse 4, the frame tail, the
// counter kept); at the bound the counter down to 1 and the drop.
TEST_F(GrabTest, State9GlidesWhileThePartnersCounterRuns) {
    struct row {
        uint8_t counter;
        bool ground, at_bound;
        uint8_t counter_after, state;
    };
    for (const row &c : {row{0, false, false, 0, 24}, row{0, true, false, 0, 0}, row{2, false, false, 2, 9},
                         row{2, false, true, 1, 24}}) {
        SCOPED_TRACE(testing::Message() << int(c.counter) << (c.ground ? " ground" : "") << (c.at_bound ? " bound" : ""));
        SetUp();
        falling_beside_partner(-100, 0);
        mox_write8(PARTNER + STATE_COUNTER, c.counter);
        pose(9, e::ANIM_LEAP, 0, 5, c.ground ? 0 : 60);
        mox_write32(FIGHTER + OBJ_HOME_X, PARTNER);
        mox_write16(FIGHTER + OBJ_ACCEL_HEIGHT, c.at_bound ? X : X + 1);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        const uint16_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
        frame_registers();
        v60_set8(cpu.r[12], 0);  // nothing held or pressed: a stand stays standing
        v60_set8(cpu.r[13], 0);
        watch(c.state == 9 ? FRAME_TAIL : E_END_FRAME);
        EXPECT_TRUE(slot(0x1104AF).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(seen(PARTNER + STATE_COUNTER, 1), c.counter_after);
        EXPECT_EQ(f8(OBJ_STATE), c.state);
        EXPECT_EQ(f16(OBJ_FLAGS) & 0x200, 0u);
        if (c.state == 9) {
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), 4u);
            EXPECT_EQ(f16(OBJ_HEIGHT_INT), height);
            EXPECT_FALSE(ticked(E_END_FRAME));
            continue;
        }
        EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), OUTPUT_TIMER);
        if (c.state == 24) {
            EXPECT_EQ(f16(OBJ_HEIGHT_INT), uint16_t(height + 102));
            EXPECT_EQ(f8(OBJ_FRAME_INDEX), 8u);
            EXPECT_EQ(f8(OBJ_FRAME_TIMER), 255u);
            EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_JUMP);
        }
    }
}

// The grab: the object's owner and request 43, out of contact, the fighter
// at its saved x and depth facing right in state 29 from frame 1; a fighter
// of character 3 alone leaves the sprite (on the object's ground at its
// saved x + 28), none with the pool full.
TEST_F(GrabTest, TheGrabTakesTheObjectAndCharacter3LeavesASprite) {
    struct row {
        uint8_t character;
        bool pool_full, sprite;
    };
    for (const row &c : {row{2, false, false}, row{3, false, true}, row{3, true, false}}) {
        SCOPED_TRACE(testing::Message() << "character " << int(c.character) << (c.pool_full ? " pool full" : ""));
        SetUp();
        object_taken();
        mox_write8(PLAYER + PLAYER_CHARACTER, c.character);
        for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++)
            if (c.pool_full || k < 2) mox_write16(pool_record(k), 0x8000);
        frame_registers();
        cpu.r[15] = PARTNER;
        watch(E_END_FRAME);
        EXPECT_TRUE(slot(0x1105E1).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[20], FIGHTER);
        EXPECT_EQ(f8(OBJ_STATE), 29u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_GRAB);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(f8(OBJ_CLASS), 0x80u);
        EXPECT_EQ(f16(OBJ_X_INT), 0x1140u);
        EXPECT_EQ(f16(OBJ_DEPTH_INT), 0x10E2u);
        EXPECT_EQ(f8(OBJ_ORIENT), 0u);
        EXPECT_EQ(seen(PARTNER + OBJ_OWNER, 4), FIGHTER);
        EXPECT_EQ(seen(PARTNER + OBJ_ACTION_REQUEST, 1), 43u);
        EXPECT_EQ(seen(PARTNER + OBJ_CLASS, 1), 0xFFu);
        const uint32_t s = pool_record(2);
        if (!c.sprite) {
            for (const change &d : at_stop_changes())
                EXPECT_FALSE(d.address >= SMALL_OBJECT_POOL &&
                             d.address < SMALL_OBJECT_POOL + SMALL_POOL_SLOTS * OBJECT_SLOT_SIZE)
                    << std::hex << d.address;
            continue;
        }
        EXPECT_EQ(seen(s + OBJ_FLAGS, 2), 0x8000u);
        EXPECT_EQ(seen(s + OBJ_HANDLER, 4), e::GRAB_SPRITE_TASK);
        EXPECT_EQ(seen(s + OBJ_FRAME_TIMER, 1), 40u);
        EXPECT_EQ(seen(s + OBJ_X_INT, 2), 0x1140u + 28);
        EXPECT_EQ(seen(s + OBJ_DEPTH_INT, 2), 0x10E2u);
        EXPECT_EQ(seen(s + OBJ_HEIGHT_INT, 2), 0x0FF0u);
        EXPECT_EQ(seen(s + OBJ_SPRITE_ID, 2), 2719u);
        EXPECT_EQ(seen(s + OBJ_FRAME_ENTRY, 4), SPRITE_FRAME_TABLE + 16 * 2719);
        EXPECT_EQ(seen(s + OBJ_PALETTE_ID, 2), mox_read16(FIGHTER + OBJ_PALETTE_ID));
        EXPECT_EQ(seen(pool_record(3) + OBJ_FLAGS, 2), 0u);
    }
}

// The grab's sprite: shown (registered by depth, the screen shake on its
// screen y) in 39 frames and freed in the 40th; while a screen-wide attack
// runs it neither counts nor goes.
TEST_F(GrabTest, TheGrabSpriteShows39FramesAndWaitsOutAScreenAttack) {
    object_taken();
    mox_write8(PLAYER + PLAYER_CHARACTER, 3);
    frame_registers();
    cpu.r[15] = PARTNER;
    EXPECT_TRUE(slot(0x1105E1).returned());
    const uint32_t s = pool_record(0);
    ASSERT_EQ(mox_read32(s + OBJ_HANDLER), e::GRAB_SPRITE_TASK);
    mox_write16(SHAKE_OFFSET, 3);
    unsigned shown = 0;
    for (unsigned frame = 0; frame < 60 && mox_read16(s + OBJ_FLAGS); frame++) {
        mox_write8(SCREEN_ATTACK_OWNER, frame >= 10 && frame < 15 ? 2 : 0);
        fill_canaries();
        cpu.r[20] = s;
        const uint8_t timer = mox_read8(s + OBJ_FRAME_TIMER);
        EXPECT_TRUE(call(sub_10F09F).returned());
        if (frame >= 10 && frame < 15) {
            EXPECT_EQ(mox_read8(s + OBJ_FRAME_TIMER), timer);
        }
        if (mox_read16(s + OBJ_FLAGS)) {
            shown++;
            EXPECT_EQ(int16_t(mox_read16(s + OBJ_SCREEN_Y)),
                      int16_t(0x10E2 - CAMERA_AT_Y + 0x0FF0 - 4096 + 3));
        }
    }
    EXPECT_EQ(shown, 39u + 5);
    EXPECT_EQ(mox_read16(s + OBJ_FLAGS), 0u);
}

// The throw: the object's request 42 with the fighter's slot number, its
// byte +116 0; state 30 with its script from frame 1.
TEST_F(GrabTest, TheThrowPostsRequest42IntoTheObject) {
    object_taken();
    frame_registers();
    cpu.r[15] = PARTNER;
    watch(E_END_FRAME);
    EXPECT_TRUE(slot(0x1105E4).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(seen(PARTNER + OBJ_ACTION_REQUEST, 1), 42u);
    EXPECT_EQ(seen(PARTNER + OBJ_OTHER_SLOT, 1), 0u);
    EXPECT_EQ(seen(PARTNER + OBJ_CONTACT_MOVE, 1), 0u);
    EXPECT_EQ(f8(OBJ_STATE), 30u);
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_THROW);
    EXPECT_EQ(f8(OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(f8(OBJ_CLASS), 0x80u);
}

// Request 25 through the update: sound 237, state 22 at the holder's place
// with the held table's pose, then state 22's frame in the same frame.
// Frame 3 throws the fighter up (-1792, contact bit 0 cleared) on each game
// frame of it; frame 0 at timer 2 goes home and stands, at timer 1 not.
TEST_F(GrabTest, TheHeldStateFollowsItsFrames) {
    mox_write16(PARTNER + OBJ_FLAGS, 0x8000);
    mox_write16(PARTNER + OBJ_SAVED_X, 0x1130);
    mox_write16(PARTNER + OBJ_SAVED_DEPTH, 0x10F0);
    mox_write16(PARTNER + OBJ_SAVED_HEIGHT, 0x1000);
    mox_write16(PARTNER + OBJ_GROUND, 0x1000);
    mox_write8(FIGHTER + OBJ_STATE, 0);
    post(25, 0, 0, 8);
    update_registers();
    watch();
    EXPECT_TRUE(call(sub_10E6B3).returned());
    EXPECT_EQ(sounds(), std::vector<unsigned>{237});
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 22u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), mox_read32(e::HELD_ANIM_TABLE + 4));
    EXPECT_TRUE(ticked(0x1104D6));
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT), 0x1130u);

    for (const auto &[index, timer, contact, rises, stands] :
         {std::tuple<uint8_t, uint8_t, uint8_t, bool, bool>{3, 5, 1, true, false}, {3, 4, 0, true, false},
          {2, 3, 1, false, false}, {0, 1, 1, false, false}, {0, 2, 1, false, true}}) {
        SCOPED_TRACE(testing::Message() << int(index) << " timer " << int(timer));
        pose(22, mox_read32(e::HELD_ANIM_TABLE + 4), index, timer);
        mox_write8(FIGHTER + OBJ_CONTACT, contact);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0);
        mox_write16(FIGHTER + OBJ_HOME_X, 0x1122);
        frame_registers();
        v60_set8(cpu.r[12], 0);
        v60_set8(cpu.r[13], 0);
        watch(E_END_FRAME);
        EXPECT_TRUE(slot(0x1104D6).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f16(OBJ_VEL_HEIGHT), rises ? 0xF900u : 0u);
        if (rises) {
            EXPECT_EQ(f8(OBJ_CONTACT) & 1, 0u);
        }
        EXPECT_EQ(f8(OBJ_STATE), stands ? 0u : 22u);
        if (stands) {
            EXPECT_EQ(f16(OBJ_X_INT), 0x1122u);
        }
    }
}

// Request 55 (the move start branch with the scan's answer 10): the held
// state entered, then on its return at 0x10F353 its handler in the same
// frame, ending it.
TEST_F(GrabTest, Request55RunsTheHeldStateAtOnce) {
    mox_write16(PARTNER + OBJ_FLAGS, 0x8000);
    mox_write16(PARTNER + OBJ_SAVED_X, 0x1130);
    mox_write8(FIGHTER + OBJ_OTHER_SLOT, 8);
    frame_registers();
    watch(0x10F366);
    EXPECT_TRUE(slot(0x110605).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
    EXPECT_TRUE(ticked(0x10F353));
    EXPECT_EQ(f8(OBJ_STATE), 22u);
    EXPECT_EQ(sounds(), std::vector<unsigned>{237});
    EXPECT_EQ(count(E_END_FRAME), 1u);
}

// Frames 4 and later on the ground: frame timer 1, shake 16, the output for
// 32 frames; in the air nothing of these.
TEST_F(GrabTest, TheHeldStateShakesOnTheGroundFromFrame4) {
    for (const bool ground : {true, false}) {
        SCOPED_TRACE(ground);
        SetUp();
        pose(22, mox_read32(e::HELD_ANIM_TABLE + 8), 4, 5, ground ? 0 : 30);
        frame_registers();
        watch(0x1354A2);
        EXPECT_TRUE(slot(0x1104D6).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), ground ? 1u : 5u);
        EXPECT_EQ(f8(OBJ_SHAKE_TIMER), ground ? 16u : 0u);
        EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), ground ? 32u : OUTPUT_TIMER);
        EXPECT_EQ(at_stop_registers()[10], e::HELD_ANIM_TABLE);
    }
}

// The special out of state 14's window: the stock paid, the attack started,
// the state, frame and script kept, state 28 with class 0xFF. While the
// attack runs, state 28 only shows the fighter; after it, control 0 stands,
// else the kept state, frame, timer and script come back with class 0.
TEST_F(GrabTest, TheSpecialKeepsTheStateItBreaksInto) {
    for (const uint8_t control : {uint8_t(0), uint8_t(0x35)}) {
        SCOPED_TRACE(int(control));
        SetUp();
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 3);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 1);
        pose(14, e::ANIM_ATTACK_14, 6, 4);
        frame_registers();
        v60_set8(cpu.r[13], 0x40 | E_BUTTON_1);
        watch(E_END_FRAME);
        EXPECT_TRUE(slot(0x1104BE).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), 0x11D210u);  // character 1's strikes, through the attack's start
        EXPECT_EQ(f8(OBJ_STATE), 28u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_SPECIAL);
        EXPECT_EQ(f8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(f8(STATE_COUNTER), 14u);
        EXPECT_EQ(f8(STATE_PARAM), 6u);
        EXPECT_EQ(f8(STATE_PARAM2), 4u);
        EXPECT_EQ(f32(OBJ_HOME_X), e::ANIM_ATTACK_14);
        EXPECT_EQ(seen(PLAYER + PLAYER_SPECIAL_STOCK, 1), 2u);
        EXPECT_EQ(f16(OBJ_FLAGS) & 0x4000, 0u);  // not buffered: the special comes first

        // The attack runs: the display tail alone.
        frame_registers();
        watch();
        EXPECT_TRUE(slot(0x1104E8).returned());
        EXPECT_TRUE(ticked(0x10F774));
        EXPECT_FALSE(ticked(E_END_FRAME));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 28u);

        // It has ended.
        mox_write8(SCREEN_ATTACK_OWNER, 0);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        frame_registers();
        v60_set8(cpu.r[12], 0);
        v60_set8(cpu.r[13], 0);
        watch(E_END_FRAME);
        EXPECT_TRUE(slot(0x1104E8).returned());
        ASSERT_TRUE(stopped());
        if (control == 0) {
            EXPECT_TRUE(ticked(E_STAND_ENTRY));
            EXPECT_EQ(f8(OBJ_STATE), 0u);
            continue;
        }
        EXPECT_EQ(f8(OBJ_STATE), 14u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 6u);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 4u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_ATTACK_14);
        EXPECT_EQ(f8(OBJ_CLASS), 0u);
    }
}

}  // namespace

namespace {

using namespace fighters_e_test;

class GrabBySelectionTest : public EHandlerTest {};

// Button 1 standing beside an object whose byte +116 names the grab (-2) or
// the throw (-1): the contact scan tests the move select table's entry in
// front of the table and the move start branch takes the grab or the throw
// with the object in r15, in the same frame.
TEST_F(GrabBySelectionTest, TheMoveSelectionTakesTheGrabOrTheThrowTheObjectNames) {
    for (const auto &[entry, state, request] :
         {std::tuple<uint8_t, uint8_t, uint8_t>{0xFE, 29, 43}, {0xFF, 30, 42}}) {
        SCOPED_TRACE(int(state));
        SetUp();
        target_in_reach();
        mox_write8(TARGET + OBJ_CONTACT, 1);
        mox_write8(TARGET + OBJ_CONTACT_MOVE, entry);
        pose(0, e::ANIM_STAND, 1, 4);
        EXPECT_TRUE(handler(v60_find_code(0x110494), 0, E_BUTTON_1).returned());
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(ticked(e::MOVE_START + 3 * int8_t(entry)));
        EXPECT_EQ(f8(OBJ_STATE), state);
        EXPECT_EQ(seen(TARGET + OBJ_ACTION_REQUEST, 1), request);
    }
}

}  // namespace
