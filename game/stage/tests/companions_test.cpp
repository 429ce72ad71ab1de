// The attached companion: its characters' starts (from the creation in the
// normal stages and from the free companion's contact test), the attached
// task by owner state, the pit, the let-go and the defeat through the game
// flow's real companion code, its display behind the owner, the shake
// countdown and fighter B's state-27 entry.
#include <cstdint>
#include <string>
#include <vector>

#include "game/display/addresses.h"
#include "game/flow/flow.h"
#include "game/objects/tests/stage_map.h"
#include "game/stage/stage.h"
#include "game/stage/tests/companions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_07129C);
V60_EXTERN(sub_0717A8);
V60_EXTERN(sub_11216B);
V60_EXTERN(sub_11AD08);
V60_EXTERN(sub_11AF3A);
V60_EXTERN(sub_133065);

namespace {

using namespace stage_companions_test;
using guest_test::registers;

constexpr uint32_t OWNER = PLAYER_OBJECTS;     // player 1's fighter
constexpr uint32_t TAKER = PLAYER_OBJECTS + ACTOR_RECORD_SIZE;  // player 2's
constexpr uint32_t COMPANION = 0x204060;       // actor_pool's highest record
constexpr uint32_t RETURN_ONLY = 0x0656AB;     // a handler that only returns
constexpr uint16_t CAMERA = 0x1000, CAMERA_DEPTH = 0x1000;
constexpr uint16_t OWNER_X = 0x10A0, OWNER_DEPTH = 0x1070, OWNER_HEIGHT = 0x0FF0;
constexpr uint8_t KIND = 3;                     // bits 4-6 of the owner's control 0xB3
constexpr uint32_t ATTACHED[4] = {COMPANION_ATTACHED_SCRIPTS_0, COMPANION_ATTACHED_SCRIPTS_1,
                                  COMPANION_ATTACHED_SCRIPTS_2, COMPANION_ATTACHED_SCRIPTS_3};
constexpr uint32_t STATE5[4] = {COMPANION_STATE5_SCRIPTS_0, COMPANION_STATE5_SCRIPTS_1,
                                COMPANION_STATE5_SCRIPTS_2, COMPANION_STATE5_SCRIPTS_3};
constexpr uint16_t BASES[4] = {COMPANION_SPRITE_BASE_0, COMPANION_SPRITE_BASE_1, COMPANION_SPRITE_BASE_2,
                               COMPANION_SPRITE_BASE_3};

constexpr uint32_t record(unsigned i) { return PLAYER_RECORDS + PLAYER_RECORD_SIZE * i; }
uint8_t c8(uint32_t offset) { return mox_read8(COMPANION + offset); }
uint16_t c16(uint32_t offset) { return mox_read16(COMPANION + offset); }
uint32_t c32(uint32_t offset) { return mox_read32(COMPANION + offset); }
uint32_t rom32(uint32_t address) { return mox_read32(address); }
// The x displacement of a script's frame.
int frame_dx(uint32_t script, unsigned frame) { return int8_t(mox_read8(script + 6 + 6 * frame + 2)); }

class Companions : public CompanionsTest {
  protected:
    void SetUp() override {
        CompanionsTest::SetUp();
        stage_test::fill_ring(stage_test::FLOOR_CELL);
        mox_write16(CAMERA_X, CAMERA);
        mox_write16(CAMERA_Y, CAMERA_DEPTH);
        mox_write16(display::DEPTH_ORIGIN, 0x1000);
        mox_write8(STAGE_NUMBER, 2);
        for (unsigned i = 0; i < 4; i++) mox_write8(record(i) + PR_CHARACTER, uint8_t(i));
    }
    // Player 1's fighter, control 0xB3, releasing its character's companion
    // in a normal stage: the creation jumps to the start routine.
    guest_test::call_result create(uint8_t character) {
        mox_write8(record(0) + PR_CHARACTER, character);
        mox_write16(OWNER + OBJ_FLAGS, 0x8000);
        mox_write32(OWNER + OBJ_HANDLER, RETURN_ONLY);
        mox_write32(OWNER + OBJ_OWNER, record(0));
        mox_write8(OWNER + OBJ_CONTROL, 0xB3);
        mox_write8(OWNER + OBJ_RAND_BYTE, 5);
        mox_write16(OWNER + OBJ_SAVED_X, OWNER_X);
        mox_write16(OWNER + OBJ_SAVED_DEPTH, OWNER_DEPTH);
        mox_write16(OWNER + OBJ_PART3_PALETTE_ID, 0x0123);
        cpu.r[19] = cpu.r[20] = OWNER;
        return call(sub_07129C);
    }
    // The owner standing at its position in a state, with its second and
    // third parts, then one frame of the attached task.
    void owner(uint8_t state, uint8_t frame = 2, uint8_t timer = 4) {
        mox_write16(OWNER + OBJ_X_INT, OWNER_X);
        mox_write16(OWNER + OBJ_DEPTH_INT, OWNER_DEPTH);
        mox_write16(OWNER + OBJ_HEIGHT_INT, OWNER_HEIGHT);
        mox_write16(OWNER + OBJ_SAVED_X, uint16_t(OWNER_X - 3));
        mox_write16(OWNER + OBJ_SAVED_HEIGHT, uint16_t(OWNER_HEIGHT - 5));
        mox_write16(OWNER + OBJ_GROUND, 0x1000);
        mox_write8(OWNER + OBJ_ORIENT, 0);
        mox_write8(OWNER + OBJ_STATE, state);
        mox_write8(OWNER + OBJ_FRAME_INDEX, frame);
        mox_write8(OWNER + OBJ_FRAME_TIMER, timer);
        mox_write16(OWNER + OBJ_PART2_SPRITE, uint16_t(BASES[0] + 5));
        mox_write8(OWNER + OBJ_PART2_DX, uint8_t(-6));
        mox_write8(OWNER + OBJ_PART2_DY, uint8_t(-9));
        mox_write16(OWNER + OBJ_PART3_SPRITE, 0x0777);
        mox_write8(OWNER + OBJ_PART3_DX, 11);
        mox_write8(OWNER + OBJ_PART3_DY, uint8_t(-4));
        mox_write8(OWNER + OBJ_PART3_PALETTE_SLOT, 9);
    }
    guest_test::call_result attached() {
        cpu.r[20] = COMPANION;
        return call(sub_11AD08);
    }
};

// The creation in a normal stage (alternate_stage_mode 0) jumps to the start
// routine of the fighter's character, whose return ends it.
TEST_F(Companions, TheCreationStartsTheCharactersAttachedCompanion) {
    for (uint8_t character = 0; character < 4; character++) {
        SCOPED_TRACE(int(character));
        SetUp();
        const auto run = create(character);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_ATTACHED_TASK);
        EXPECT_EQ(c32(COMPANION_ATTACHED_SCRIPTS), ATTACHED[character]);
        EXPECT_EQ(c32(COMPANION_STATE5_SCRIPTS), STATE5[character]);
        EXPECT_EQ(c16(COMPANION_SPRITE_BASE), BASES[character]);
        EXPECT_EQ(c8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(c8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(c32(OBJ_OWNER), OWNER);
        EXPECT_EQ(c8(OBJ_VARIANT), KIND);
        EXPECT_TRUE(statistics_untouched());
    }
}

// A free companion taken by an idle fighter beside it starts as that
// fighter's character's companion in the contact test.
TEST_F(Companions, TheContactTestStartsTheTakersCompanion) {
    for (uint8_t character = 0; character < 4; character++) {
        SCOPED_TRACE(int(character));
        SetUp();
        ASSERT_TRUE(create(0).returned());
        mox_write32(COMPANION + OBJ_HANDLER, flow::COMPANION_HANDLER);
        mox_write32(COMPANION + OBJ_ANIM, rom32(flow::COMPANION_STATE4_SCRIPTS + 4 * KIND));
        mox_write8(COMPANION + OBJ_CONTACT, 1);
        mox_write16(OWNER + OBJ_FLAGS, 0x9000);  // holding: not idle
        mox_write8(record(1) + PR_CHARACTER, character);
        mox_write32(record(1) + PR_CONTROLS, CONTROLS_RECORD + 1);
        mox_write8(CONTROLS_RECORD + 4 + 1, 0x10);  // button 4 newly pressed
        mox_write16(TAKER + OBJ_FLAGS, 0x8000);
        mox_write32(TAKER + OBJ_OWNER, record(1));
        mox_write8(TAKER + OBJ_CONTACT, 1);
        mox_write16(TAKER + OBJ_GROUND, c16(OBJ_GROUND));
        mox_write16(TAKER + OBJ_SAVED_X, uint16_t(c16(OBJ_SAVED_X) - 20));
        mox_write16(TAKER + OBJ_SAVED_DEPTH, uint16_t(c16(OBJ_SAVED_DEPTH) + 11));
        cpu.r[20] = COMPANION;
        EXPECT_TRUE(call(sub_0717A8).returned());
        EXPECT_EQ(c32(OBJ_OWNER), TAKER);
        EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_ATTACHED_TASK);
        EXPECT_EQ(c32(COMPANION_ATTACHED_SCRIPTS), ATTACHED[character]);
        EXPECT_EQ(c32(COMPANION_STATE5_SCRIPTS), STATE5[character]);
        EXPECT_EQ(c16(COMPANION_SPRITE_BASE), BASES[character]);
    }
}

// One frame of the attached task by the owner's state: the animation table,
// state, frame and timer the companion takes, where it stands, its shake
// and whether it takes over the owner's third sprite part.
TEST_F(Companions, EachOwnerStateGivesItsAnimationFrameAndPlace) {
    enum frames { PLUS_ONE, COPIED, PART2_SPRITE, HELD };
    struct case_ {
        const char *name;
        uint8_t owner_state, throw_byte, own_control;
        bool hit;             // the owner's frame is the script's hit frame
        uint32_t table;       // 0: the one at +312; 1: the one at +152; 2: unchanged
        int state;            // the companion's state after (2: kept)
        frames frame;
        bool saved_position;  // at the owner's saved position (else its second part)
        bool shaken, part3;
    } cases[] = {
        {"state 5, hit frame", 5, 0, 0x10, true, 0, 3, PLUS_ONE, false, true, true},
        {"state 5", 5, 0, 0x10, false, 0, 3, PLUS_ONE, false, true, true},
        {"throw with +132", 30, 1, 0x10, true, COMPANION_THROW_SCRIPTS, 0, PLUS_ONE, false, true, true},
        {"throw without +132", 30, 0, 0x10, false, 1, 0, PART2_SPRITE, false, false, true},
        {"plain follow", 0, 0, 0x10, false, 1, 0, PART2_SPRITE, false, false, true},
        {"free, -2", 0xFE, 0, 0x10, true, flow::COMPANION_STATE4_SCRIPTS, 0, COPIED, true, true, false},
        {"free, -1", 0xFF, 0, 0x10, false, COMPANION_FREE_SCRIPTS, 2, COPIED, true, true, false},
        {"special, nibble 0: held", 28, 0, 0x30, false, 2, 7, HELD, true, true, false},
        {"special, nibble 3", 28, 0, 0x33, false, 1, 0, PART2_SPRITE, false, false, true},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(create(0).returned());
        const uint32_t table = c.table == 0   ? c32(COMPANION_STATE5_SCRIPTS)
                               : c.table == 1 ? c32(COMPANION_ATTACHED_SCRIPTS)
                                              : c.table;
        const uint32_t script = c.table == 2 ? c32(OBJ_ANIM) : rom32(table + 4 * KIND);
        const uint8_t hit = mox_read8(script - 1), frames = uint8_t(mox_read16(script + 4));
        const uint8_t frame = c.hit ? hit : uint8_t((hit + 1) % frames);
        owner(c.owner_state, frame, 4);
        mox_write8(OWNER + OWNER_THROW_BYTE, c.throw_byte);
        mox_write8(COMPANION + OBJ_CONTROL, c.own_control);
        mox_write8(COMPANION + OBJ_STATE, 7);
        mox_write8(COMPANION + OBJ_SHAKE_TIMER, 5);
        mox_write8(COMPANION + OBJ_FRAME_TIMER, 9);
        const auto run = attached();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c32(OBJ_ANIM), script);
        EXPECT_EQ(c8(OBJ_STATE), c.state);
        switch (c.frame) {
        case PLUS_ONE:  // the owner's frame and timer + 1, one step on
            EXPECT_EQ(c8(OBJ_FRAME_INDEX), frame);
            EXPECT_EQ(c8(OBJ_FRAME_TIMER), 4u);
            break;
        case COPIED:
            EXPECT_EQ(c8(OBJ_FRAME_INDEX), frame);
            EXPECT_EQ(c8(OBJ_FRAME_TIMER), 3u);
            break;
        case PART2_SPRITE:  // the owner's second-part sprite less the base, held
            EXPECT_EQ(c8(OBJ_FRAME_INDEX), 5u);
            EXPECT_EQ(c8(OBJ_FRAME_TIMER), 254u);
            break;
        case HELD:  // one frame more, no step
            EXPECT_EQ(c8(OBJ_FRAME_TIMER), 10u);
            break;
        }
        // The shake: a hit frame starts one of 16, counted at once (2);
        // otherwise 5 counts down to 4 (4); the plain follow keeps it.
        const int shake = !c.shaken ? 0 : c.hit ? 2 : 4;
        EXPECT_EQ(c8(OBJ_SHAKE_TIMER), !c.shaken ? 5 : c.hit ? 15 : 4);
        const int dx = c.frame == HELD ? 0 : frame_dx(script, c8(OBJ_FRAME_INDEX));
        const int x = c.saved_position ? OWNER_X - 3 : OWNER_X - 6;
        EXPECT_EQ(c16(OBJ_X_INT), uint16_t(x + dx + shake));
        EXPECT_EQ(c16(OBJ_DEPTH_INT), OWNER_DEPTH);
        EXPECT_EQ(c8(OBJ_ORIENT), 0u);
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x0210, 0x0200);  // one step nearer, bit 4 cleared
        EXPECT_EQ(c16(OBJ_PART3_SPRITE), c.part3 ? 0x0777u : 0u);
        EXPECT_EQ(mox_read16(OWNER + OBJ_PART3_SPRITE), c.part3 ? 0u : 0x0777u);
        EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_ATTACHED_TASK);
        EXPECT_TRUE(statistics_untouched());
    }
}


// In a pit (ground 0x1280 or more and height 0x1200 or more, unsigned) the
// companion ends with both its slots and both palette references.
TEST_F(Companions, APitEndsItWithBothSlots) {
    struct case_ {
        uint16_t ground, height;
        bool ends;
    } cases[] = {{0x1280, 0x1200, true}, {0xF000, 0xF000, true}, {0x127F, 0x1300, false}, {0x1300, 0x11FF, false}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ground << " " << c.height);
        SetUp();
        ASSERT_TRUE(create(0).returned());
        owner(0);
        mox_write16(COMPANION + ACTOR_TASK2_FLAGS, 0x8400);
        mox_write16(COMPANION + OBJ_GROUND, c.ground);
        mox_write16(COMPANION + OBJ_SAVED_HEIGHT, c.height);
        const unsigned main = c8(OBJ_PALETTE_SLOT), part2 = c8(OBJ_PART2_PALETTE_SLOT);
        const unsigned main_refs = slot_references(main), part2_refs = slot_references(part2);
        const auto run = attached();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c16(OBJ_FLAGS) == 0 && c16(ACTOR_TASK2_FLAGS) == 0, c.ends);
        if (c.ends) {
            EXPECT_EQ(slot_references(main), main_refs - 1);
            EXPECT_EQ(slot_references(part2), part2_refs - 1);
            EXPECT_EQ(mox_read16(OWNER + OBJ_PART3_SPRITE), 0x0777u);  // nothing taken
        }
    }
}

// Let go (the owner's control 0) with the owner's +125 above 0: the free
// companion again through the game flow's re-state and contact test, with
// the owner's previous position and +125; from state 3 the re-state goes on
// in the free companion's own code and returns to the executor directly.
TEST_F(Companions, LetGoWithAPositiveByteItIsAFreeCompanionAgain) {
    for (const uint8_t state : {0, 3}) {
        SCOPED_TRACE(int(state));
        SetUp();
        ASSERT_TRUE(create(0).returned());
        owner(0);
        mox_write8(OWNER + OBJ_CONTROL, 0);
        mox_write8(OWNER + OBJ_RAND_BYTE, 3);
        mox_write16(OWNER + OBJ_PREV_X, 0x1111);
        mox_write16(OWNER + OBJ_PREV_DEPTH, 0x1066);
        mox_write16(OWNER + OBJ_PREV_HEIGHT, 0x0F99);
        mox_write8(COMPANION + OBJ_STATE, state);
        mox_write8(COMPANION + OBJ_CONTACT, 1);
        trace_ticks();
        const auto run = attached();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c32(OBJ_HANDLER), flow::COMPANION_HANDLER);
        EXPECT_EQ(c8(OBJ_RAND_BYTE), 3u);
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x0030, 0x0030);  // the re-state's bits
        EXPECT_EQ(c8(OBJ_CLASS), 0xFFu);
        EXPECT_TRUE(ticked(0x071715));
        if (state == 3) {
            EXPECT_EQ(c32(OBJ_ANIM), rom32(flow::COMPANION_RESTATE3_SCRIPTS + 4 * KIND));
            EXPECT_FALSE(ticked(0x0717A8));
        } else {
            EXPECT_EQ(c8(OBJ_STATE), 4u);  // the state-4 set-up, then its contact test
            EXPECT_TRUE(ticked(0x0717A8));
            EXPECT_EQ(c16(OBJ_PREV_X), 0x1111u);  // the owner's previous position
        }
        EXPECT_FALSE(ticked(0x11AFF4));
        EXPECT_TRUE(statistics_untouched());
    }
}

// Let go with the owner's +125 at 0 or below, or at the end of the owner's
// state 5 (frame 0, timer 3) with it: defeated in that frame, with the
// palettes 212 and 213, jumping at -768 (less one step of gravity); on the
// ground it blinks (shown on even frames) and ends on its 30th frame there.
TEST_F(Companions, DefeatedItJumpsFallsBlinksAndEnds) {
    struct case_ {
        const char *name;
        uint8_t owner_state, owner_control, frame, timer;
        int8_t owner_byte;
    } cases[] = {
        {"let go at 0", 0, 0x00, 2, 4, 0},
        {"let go below 0", 0, 0x00, 2, 4, -2},
        {"end of state 5", 5, 0x35, 0, 2, 0},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(create(0).returned());
        owner(c.owner_state, c.frame, c.timer);
        mox_write8(OWNER + OBJ_CONTROL, c.owner_control);
        mox_write8(OWNER + OBJ_RAND_BYTE, uint8_t(c.owner_byte));
        mox_write16(COMPANION + OBJ_SAVED_HEIGHT, 0x0F80);
        mox_write16(COMPANION + ACTOR_TASK2_FLAGS, 0x8400);
        const unsigned old_part2 = c8(OBJ_PART2_PALETTE_SLOT), old_part2_refs = slot_references(old_part2);
        const auto run = attached();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_DEFEATED);
        EXPECT_EQ(mox_read8(OWNER + OBJ_CONTROL), c.owner_control & 0x0Fu);
        EXPECT_EQ(c32(OBJ_ANIM), rom32(COMPANION_DEFEAT_SCRIPTS + 4 * KIND));
        EXPECT_EQ(c16(OBJ_VEL_HEIGHT), uint16_t(COMPANION_DEFEAT_JUMP + 64));
        EXPECT_EQ(c16(OBJ_PALETTE_ID), flow::COMPANION_PALETTE);
        EXPECT_EQ(c16(OBJ_PART2_PALETTE_ID), COMPANION_DEFEAT_PART2_PALETTE);
        EXPECT_EQ(c8(OBJ_PART2_PALETTE_SLOT), palette_slot_of(COMPANION_DEFEAT_PART2_PALETTE));
        EXPECT_EQ(c8(OBJ_PALETTE_SLOT), palette_slot_of(flow::COMPANION_PALETTE));
        if (old_part2 != c8(OBJ_PART2_PALETTE_SLOT)) {
            EXPECT_EQ(slot_references(old_part2), old_part2_refs - 1);
        }
        EXPECT_EQ(c8(COMPANION_GROUND_FRAMES), 0u);
        EXPECT_TRUE(on_screen(COMPANION));
        EXPECT_EQ(mox_read16(OWNER + OBJ_PART3_SPRITE), 0x0777u);
        // Over frames: up, down, on the ground, blinking, then gone.
        const palette_counts before = counts();
        mox_write16(OWNER + OBJ_FLAGS, 0);
        unsigned landed = 0, ended = 0, shown_on_ground = 0;
        for (unsigned k = 1; k <= 120 && !ended; k++) {
            const bool even = (u16(FRAME_COUNTER) & 1) == 0;
            trace_ticks();
            ASSERT_TRUE(run_frame());
            mox_write16(FRAME_COUNTER, uint16_t(u16(FRAME_COUNTER) + 1));
            const bool registered = ticked(0x133065);
            if (c16(OBJ_FLAGS) == 0) {
                ended = k;
                break;
            }
            if (!landed && (c8(OBJ_CONTACT) & 1)) landed = k;
            if (landed) {
                EXPECT_EQ(registered, even) << k;  // blinking on the ground
                shown_on_ground += registered;
            } else {
                EXPECT_TRUE(registered) << k;  // always shown in the air
            }
        }
        ASSERT_NE(landed, 0u);
        EXPECT_GT(landed, 10u);  // the jump took it up first
        EXPECT_EQ(ended, landed + 29);
        EXPECT_GE(shown_on_ground, 14u);
        EXPECT_EQ(c16(ACTOR_TASK2_FLAGS), 0u);
        const palette_counts after = counts();
        EXPECT_EQ(after[palette_slot_of(flow::COMPANION_PALETTE)] + 1, before[palette_slot_of(flow::COMPANION_PALETTE)]);
        EXPECT_EQ(after[palette_slot_of(COMPANION_DEFEAT_PART2_PALETTE)] + 1,
                  before[palette_slot_of(COMPANION_DEFEAT_PART2_PALETTE)]);
        EXPECT_TRUE(statistics_untouched());
    }
}

// Defeated off the screen while in the air, it ends in its next frame.
TEST_F(Companions, DefeatedOffTheScreenItEndsInItsNextFrame) {
    ASSERT_TRUE(create(0).returned());
    owner(0);
    mox_write8(OWNER + OBJ_CONTROL, 0);
    mox_write8(OWNER + OBJ_RAND_BYTE, 0);
    mox_write16(OWNER + OBJ_FLAGS, 0);
    mox_write16(COMPANION + OBJ_SAVED_HEIGHT, 0x0F80);
    mox_write16(CAMERA_X, 0x3000);
    EXPECT_TRUE(attached().returned());
    EXPECT_EQ(c32(OBJ_HANDLER), COMPANION_DEFEATED);
    EXPECT_FALSE(on_screen(COMPANION));
    EXPECT_EQ(c8(OBJ_CONTACT) & 1, 0u);
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(c16(OBJ_FLAGS), 0u);
    EXPECT_EQ(c16(ACTOR_TASK2_FLAGS), 0u);
}

// Plain follow on display: the companion draws the owner's third part where
// the owner would have, is linked into the owner's bucket list right behind
// it and counted; with the owner off the screen (in no bucket) it is linked
// behind it all the same, so no list reaches it, and still counted.
TEST_F(Companions, ItDrawsTheOwnersThirdPartRightBehindTheOwner) {
    for (const bool owner_on_screen : {true, false}) {
        SCOPED_TRACE(owner_on_screen);
        SetUp();
        ASSERT_TRUE(create(0).returned());
        owner(0);
        mox_write16(CAMERA_X, owner_on_screen ? CAMERA : 0x3000);
        mox_write16(display::DISPLAYED_OBJECT_COUNT, 0);
        cpu.r[20] = OWNER;
        ASSERT_TRUE(call(sub_133065).returned());
        const uint16_t owner_link = u16(OWNER + OBJ_DEPTH_LINK), count = u16(display::DISPLAYED_OBJECT_COUNT);
        EXPECT_EQ(count, owner_on_screen ? 1u : 0u);
        EXPECT_TRUE(attached().returned());
        const uint32_t script = c32(OBJ_ANIM);
        const int a = frame_dx(script, 5) - 6, b = int8_t(mox_read8(script + 6 + 6 * 5 + 3)) - 9;
        EXPECT_EQ(c16(OBJ_PART3_SPRITE), 0x0777u);
        EXPECT_EQ(u16(OWNER + OBJ_PART3_SPRITE), 0u);
        EXPECT_EQ(int8_t(c8(OBJ_PART3_DX)), int8_t(-(a - 11)));
        EXPECT_EQ(int8_t(c8(OBJ_PART3_DY)), int8_t(-(b + 4)));
        EXPECT_EQ(c8(OBJ_PART3_PALETTE_SLOT), 9u);
        EXPECT_EQ(c16(OBJ_DEPTH_LINK), owner_link);
        EXPECT_EQ(u16(OWNER + OBJ_DEPTH_LINK), COMPANION & 0xFFFF);
        EXPECT_EQ(u16(display::DISPLAYED_OBJECT_COUNT), count + 1u);
        // Bit 10 set, then the clip's verdict (off the screen too without
        // its owner); bit 11 off again.
        EXPECT_EQ(c16(OBJ_FLAGS) & 0x0C00, owner_on_screen ? 0x0400 : 0);
        EXPECT_EQ(s16(COMPANION + OBJ_SCREEN_X), int16_t(c16(OBJ_X_INT) - u16(CAMERA_X)));
        EXPECT_EQ(on_screen(OWNER), owner_on_screen);
    }
}

// The shake countdown from 16: 2, 2, 13, 12, 2, 2, 9, 8, 2, 2, 5, 4, 1, 1,
// 1, 0, then 0; only r0 changes.
TEST_F(Companions, TheShakeCountdownFrom16) {
    const uint32_t object = slot(40);
    mox_write8(object + OBJ_SHAKE_TIMER, 16);
    std::vector<unsigned> offsets, timers;
    for (unsigned k = 0; k < 18; k++) {
        this->run(sub_11AF3A, object);
        EXPECT_EQ(changed_registers(), (registers{0}));
        offsets.push_back(cpu.r[0]);
        timers.push_back(u8(object + OBJ_SHAKE_TIMER));
    }
    EXPECT_EQ(offsets, (std::vector<unsigned>{2, 2, 13, 12, 2, 2, 9, 8, 2, 2, 5, 4, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(timers, (std::vector<unsigned>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
}

// Fighter B's state 27: the character's animation from the table in r17,
// class 0xFF, request and damage cleared, frame 0 with timer 1, the x and
// depth speeds and their targets 0; only r0 changes.
TEST_F(Companions, State27TakesTheCharactersAnimationFromR17) {
    constexpr uint32_t TABLE = 0x112558;
    for (uint8_t character = 0; character < 4; character++) {
        SCOPED_TRACE(int(character));
        const uint32_t fighter = slot(1);
        for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(fighter + k, uint8_t(0x5A + k));
        mox_write8(record(1) + PR_CHARACTER, character);
        this->run(sub_11216B, fighter, [&] {
            cpu.r[21] = record(1);
            cpu.r[17] = TABLE;
        });
        EXPECT_EQ(changed_registers(), (registers{0}));
        EXPECT_EQ(u8(fighter + OBJ_STATE), 27u);
        EXPECT_EQ(u32(fighter + OBJ_ANIM), rom32(TABLE + 4 * character));
        EXPECT_NE(rom32(TABLE + 4 * character), rom32(TABLE + 4 * ((character + 1) & 3)));
        EXPECT_EQ(u8(fighter + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u8(fighter + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u8(fighter + OBJ_ACTION_REQUEST), 0u);
        EXPECT_EQ(u8(fighter + OBJ_DAMAGE), 0u);
        EXPECT_EQ(u8(fighter + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(u32(fighter + OBJ_VEL_X), 0u);
        EXPECT_EQ(u32(fighter + OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(u16(fighter + OBJ_ACCEL_X), 0x5Au + OBJ_ACCEL_X + ((0x5Au + OBJ_ACCEL_X + 1) << 8));  // kept
    }
}

}  // namespace
