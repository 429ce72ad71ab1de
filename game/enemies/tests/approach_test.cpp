// The approach (state 1): its entry; work only on frames with frame timer
// 1; the claims in player_chasers and the place's side; the kept distance
// when all places are taken; the wait entry's scripts; the position code's
// side swap and walk-to starts; the throw and jump decisions beyond the
// place; the steering code's mirror; the walk animation's rows, own-walk
// longs, mirrored cycle and held frame; the step over a low wall; the link
// path's hand-over and its bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/approach_fixture.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace enemies_test;

// Runs the approach from chosen labels of its state routine and checks the decisions it takes on a
// walk frame's last game frame: attack, claim a place beside a player, keep a distance, throw,
// jump, steer or hand over to a linked object. The fixture supplies an enemy in slot 10 for which
// these steps are due, and each case changes the few values that decide one branch. Results are
// read from registers and memory at a watched address, or from memory after the run. Later labels
// are also entered directly, with the registers that earlier steps would have left.
constexpr uint32_t SCAN = 0x07326A, STEERING = 0x072DB9, WALK_START = 0x073014, FRAME_END = 0x07424B;
constexpr uint32_t ENTER_STATE = 0x07338F;
// A byte move leaves the upper 24 bits of r1 alone, so the expected register is this value joined
// with the new state number.
constexpr uint32_t CANARY_1 = 0xCA01A500;  // r1's canary but its low byte

// Two claim bytes belong to each player: byte 2i is the place on the right of player i, with a
// positive side, and byte 2i + 1 the one on the left, with a negative side. A byte holds the slot
// of the enemy that claimed it, or 0 when free.
uint32_t chasers(uint32_t k) { return PLAYER_CHASERS + k; }

// The random long of slot 10 at frame f as the throw decision reads it.
uint32_t rotated_random(uint16_t f) {
    // The table is indexed by 256 longs for each slot plus the frame, wrapped at 32768 entries.
    // Rotating left by 7 brings bits 25 to 31 down to bits 0 to 6, so a test of bit 8 looks at bit
    // 1 of the stored long.
    const uint32_t r = mox_read32(RANDOM_TABLE + 4 * ((10 * 256 + f) & 0x7FFF));
    return (r << 7) | (r >> 25);
}
// A frame at which the rotated random has (or has not) the bits of mask.
uint16_t frame_with(uint32_t mask, bool set) {
    // Takes the first frame that fits, so the result is the same on each run with the same table.
    // The table is read from guest memory, so SetUp must have run, and it must hold a fitting long
    // for slot 10, since the search ends in no other way.
    for (uint16_t f = 0;; f++)
        if (((rotated_random(f) & mask) != 0) == set) return f;
}

class StateOneTest : public ApproachTest {};

// Starts from another state with different class and timer values, so the entry's own writes show.
// It sets the frame timer to 1 and falls through to the handler, and the approach's work therefore
// begins in the same game frame instead of one walk frame later.
TEST_F(StateOneTest, TheEntrySetsState1AndRunsOnIntoTheHandler) {
    mox_write8(ENEMY + OBJ_STATE, STATE_STAND);
    mox_write8(ENEMY + OBJ_CLASS, CLASS_NONE);
    mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
    const auto run = run_label(0x072B2A, SCAN);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(stop8(OBJ_STATE), STATE_APPROACH);
    EXPECT_EQ(stop8(OBJ_CLASS), 0);
    EXPECT_EQ(stop8(OBJ_FRAME_INDEX), 0);
    EXPECT_EQ(stop8(OBJ_FRAME_TIMER), 1);
    EXPECT_EQ(stop16(OBJ_ACCEL_X), APPROACH_ACCEL);
    EXPECT_EQ(stop16(OBJ_ACCEL_DEPTH), APPROACH_ACCEL);
    // The entry's eight instructions, then the handler's first one at 0x072B4B: the entry goes on
    // there directly, without a return to the executor in between.
    const std::vector<uint32_t> first(trace().begin(), trace().begin() + 9);
    EXPECT_EQ(first, (std::vector<uint32_t>{0x072B2A, 0x072B2B, 0x072B2C, 0x072B2D, 0x072B2E, 0x072B2F, 0x072B30,
                                            0x072B31, 0x072B4B}));
    // With frame timer 1 now it claimed a place.
    EXPECT_EQ(mox_read8(chasers(0)), 10);
}

TEST_F(StateOneTest, BetweenTheLastFramesOfAWalkFrameItOnlyClearsFlagsBit9) {
    mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
    const auto run = run_label(0x072B4B, FRAME_END);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    // Bit 8 stays set while bit 9 is gone, and the other flag bits are unchanged.
    EXPECT_EQ(stop16(OBJ_FLAGS), 0x8000 | (1u << 8) | (1u << FLAG_ON_SCREEN) | (1u << FLAG_SPAWNED));
    for (uint32_t k = 0; k < PLACES; k++) EXPECT_EQ(mox_read8(chasers(k)), 0);
    const std::vector<uint32_t> &t = trace();
    // The comparison starts at 0x072B4C and leaves out what ran before it, so it does not depend
    // on how the target scan got its result.
    const auto back = std::find(t.begin(), t.end(), 0x072B4Cu);
    ASSERT_LE(back + 9, t.end());
    EXPECT_EQ(std::vector<uint32_t>(back, back + 9),
              (std::vector<uint32_t>{0x072B4C, 0x072B4D, 0x072B4E, 0x072B4F, 0x072B50, 0x072B51, 0x072B52, 0x072B53,
                                     FRAME_END}));
}

// The fixture's player boxes are out of reach of the enemy's attacks. This one is moved to 10 to
// 30 right of the enemy, at a height that overlaps it, and the handler must leave for the attack
// choice at 0x07327A straight after 0x072B4D, before any place is claimed.
TEST_F(StateOneTest, APlayerInReachIsAttackedThroughTheAttackChoice) {
    // Player 2 (slot 2) in reach of the enemy's attack 4 on its right.
    const uint32_t p = player_object(1);
    mox_write16(p + OBJ_BOX_LEFT, uint16_t(ENEMY_SAVED_X + 10));
    mox_write16(p + OBJ_BOX_RIGHT, uint16_t(ENEMY_SAVED_X + 30));
    mox_write16(p + OBJ_BOX_TOP, uint16_t(ENEMY_HEIGHT - 60));
    mox_write16(p + OBJ_BOX_BOTTOM, uint16_t(ENEMY_HEIGHT + 10));
    mox_write8(ENEMY + OBJ_HIT_FLAGS, HIT_FLAGS_START);
    EXPECT_TRUE(goes_to(0x072B4B, 0x072B4D, 0x07327A));
}

// The enemy first looks for its own slot among the eight bytes and takes a free one only when it
// has none. With its own claim at byte 2 and byte 1 free, it keeps byte 2. The heavy flag widens
// the side from 46 to 74 and does not affect the choice of byte.
TEST_F(StateOneTest, AClaimIsTheEnemysOwnByteElseTheFirstFreeOneWithTheSideByItsParity) {
    struct claim_case {
        // The field before holds the claims ahead of the run, byte the index that must be claimed
        // and side the signed x offset of that place from its player.
        const char *name;
        std::vector<uint8_t> before;
        uint8_t hit_flags;
        uint32_t byte;
        int32_t side;
    };
    const claim_case cases[] = {
        {"all free", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 46},
        {"its own at byte 5", {20, 21, 22, 23, 24, 10, 0, 0}, 0, 5, -46},
        {"first free beside a player not its nearest", {20, 21, 22, 0, 0, 0, 0, 0}, 0, 3, -46},
        {"wide, even", {20, 21, 22, 23, 0, 0, 0, 0}, 1u << HIT_FLAG_HEAVY, 4, 74},
        {"wide, its own at byte 2", {20, 0, 10, 0, 0, 0, 0, 0}, 1u << HIT_FLAG_HEAVY, 2, 74},
        {"wide, odd free", {20, 0, 0, 0, 0, 0, 0, 0}, 1u << HIT_FLAG_HEAVY, 1, -74},
    };
    for (const claim_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (uint32_t k = 0; k < PLACES; k++) mox_write8(chasers(k), c.before[k]);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        run_label(0x072B4B, 0x072CAE);
        ASSERT_TRUE(stopped());
        const uint32_t *r = at_stop_registers();
        // The results travel in registers: r7 the side, r27 the player's index, r28 the claimed
        // byte's address and r15 the player object. For byte 5 these are -46, 5 / 2 = 2, the sixth
        // byte and player_object(2).
        EXPECT_EQ(int32_t(r[7]), c.side);
        EXPECT_EQ(r[27], c.byte / 2);
        EXPECT_EQ(r[28], chasers(c.byte));
        EXPECT_EQ(r[15], player_object(c.byte / 2));
        // Exactly one byte may hold the enemy's slot and the others must be as before, so a claim
        // never pushes another enemy out.
        for (uint32_t k = 0; k < PLACES; k++)
            EXPECT_EQ(at_stop_value(chasers(k), 1), k == c.byte ? 10u : c.before[k]) << k;
    }
}

// With a kept distance of 120, a player at 121 or more is approached, one from 97 to 120 makes the
// enemy wait, and one at 96 or less makes it back off. With 100 the same band of 24 runs from 77
// to 100.
TEST_F(StateOneTest, WithAllPlacesTakenItApproachesWaitsOrBacksOffByTheKeptDistance) {
    struct keep_case {
        uint8_t rand_byte;
        uint16_t distance;
        bool waits;
        int sign;  // of the offsets handed to the steering
    };
    // Index (rand + 10) & 14: 0 (120) with rand 6, 6 (100) with rand 2.
    const keep_case cases[] = {
        {6, 121, false, 1}, {6, 120, true, 0}, {6, 97, true, 0}, {6, 96, false, -1},
        {2, 101, false, 1}, {2, 77, true, 0},  {2, 76, false, -1},
    };
    // Guards the two table entries the cases are built on; a change in the synthetic data fails
    // here and not in the distances below.
    EXPECT_EQ(romset_synth::ENEMY_KEEP_DISTANCES[0], 120);
    EXPECT_EQ(romset_synth::ENEMY_KEEP_DISTANCES[6], 100);
    for (const keep_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rand_byte) << " " << c.distance);
        SetUp();
        // Slots 20 to 27 fill the eight places. None is free and none is slot 10, so neither way
        // of getting a claim is open.
        for (uint32_t k = 0; k < PLACES; k++) mox_write8(chasers(k), uint8_t(20 + k));
        mox_write8(ENEMY + OBJ_RAND_BYTE, c.rand_byte);
        // The distance compared is the one stored in the enemy's record. It is set apart from the
        // real offset of 70 and 5, which is used for the direction alone.
        nearest(2, c.distance);
        player_at(1, 70, 5);
        run_label(0x072B4B, 0x072D6F);
        for (uint32_t k = 0; k < PLACES; k++) EXPECT_EQ(mox_read8(chasers(k)), 20 + k);
        // A waiting enemy never gets to the steering, so the stop is not reached. The new state
        // byte 0xFF is -1.
        if (c.waits) {
            EXPECT_FALSE(stopped());
            EXPECT_TRUE(ticked(ENTER_STATE));
            EXPECT_EQ(byte(OBJ_STATE), 0xFF);
            EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), ANIM_STAND);
            continue;
        }
        ASSERT_TRUE(stopped());
        const uint32_t *r = at_stop_registers();
        EXPECT_EQ(r[7], 0u);
        EXPECT_EQ(r[15], player_object(1));
        // Backing off hands over the negated offset: -70 and -5 send the enemy directly away from
        // the player. r7 is 0 because no place and so no side is involved.
        EXPECT_EQ(int16_t(r[1]), 70 * c.sign);
        EXPECT_EQ(int16_t(r[2]), 5 * c.sign);
    }
}

// Bit 2 matters only together with bit 1: flags 0 and 4 both give the standing script, 6 the heavy
// one and 2 the waiter's. The tick count is the number of instructions before the state change,
// which pins the branch taken.
TEST_F(StateOneTest, TheWaitEntryEntersStateMinus1WithTheWaitScriptOfHitFlagsBits1And2) {
    struct wait_case {
        uint8_t hit_flags;
        uint32_t script;
        uint64_t ticks;
    };
    const wait_case cases[] = {{0, ANIM_STAND, 5}, {4, ANIM_STAND, 5}, {6, ANIM_STAND_HEAVY, 8}, {2, ANIM_WAIT_WAITER, 9}};
    for (const wait_case &c : cases) {
        SCOPED_TRACE(int(c.hit_flags));
        SetUp();
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        const auto run = run_label(0x072C5D, ENTER_STATE);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        const std::vector<uint32_t> &t = trace();
        EXPECT_EQ(size_t(std::find(t.begin(), t.end(), ENTER_STATE) - t.begin()), c.ticks);
        const uint32_t *r = at_stop_registers();
        EXPECT_EQ(r[1], CANARY_1 | 0xFF);
        EXPECT_EQ(r[10], c.script);
        // At the stop the return address of the call is still on the stack, so r31 is 4 below its
        // value after the run.
        EXPECT_EQ(r[31], cpu.r[31] - 4);
    }
}

// The enemy owns byte 0, the place on the player's right, and byte 1 is the partner place. The
// swap needs a free partner and a wall or step in contact; a partner byte of 30 blocks it even at
// a wall.
TEST_F(StateOneTest, AwayFromThePlacesDepthAWallOrStepSwapsTheSidesWhileThePartnerPlaceIsFree) {
    struct side_case {
        const char *name;
        // The field next is the address the run must reach, and r7 the side it carries there.
        // After a swap r7 is either still 46 or 0, so it does not tell which byte is claimed; the
        // bytes themselves are checked.
        uint8_t partner, contact, hit_flags, wall_timer, orient;
        bool swapped;
        uint32_t next;
        int32_t r7;
    };
    const side_case cases[] = {
        {"partner taken", 30, 0x04, 0, 0, 0, false, 0x072D6F, 46},
        {"no wall", 0, 0x00, 0, 0, 0, false, 0x072D6F, 46},
        {"a step", 0, 0x40, 0, 0, 0, true, WALK_START, 46},
        {"a step below", 0, 0x80, 0, 0, 0, true, WALK_START, 46},
        {"a wall on the side it faces", 0, 0x04, 0, 0, 0, true, 0x072D6F, 0},
        {"a wall behind", 0, 0x08, 0, 0, 0, true, WALK_START, 0},
        {"a wall, hit_flags bit 1", 0, 0x04, 2, 0, 0, true, 0x072D6F, 46},
        {"a wall, wall timer", 0, 0x04, 0, 5, 0, true, 0x072D6F, 46},
    };
    for (const side_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(chasers(0), 10);
        mox_write8(chasers(1), c.partner);
        mox_write8(ENEMY + OBJ_CONTACT, c.contact | 1);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + ENEMY_WALL_TIMER, c.wall_timer);
        mox_write8(ENEMY + OBJ_ORIENT, c.orient);
        mox_write16(ENEMY + OBJ_VEL_X, 0x0123);
        mox_write16(ENEMY + OBJ_STEP_HEIGHT, 200);  // no wall low enough to step over
        player_at(0, 100, 10);
        run_label(0x072B4B, c.next);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(int32_t(at_stop_registers()[7]), c.r7);
        // Both claim bytes are read as one little-endian half. Slot 10 in byte 0 with partner 30
        // reads 0x1E0A; after a swap with a free partner it reads 0x0A00.
        EXPECT_EQ(at_stop_value(chasers(0), 2), c.swapped ? 0x0A00u | uint32_t(c.partner) : 0x000Au | (c.partner << 8));
        // The walk-to from the wall behind starts standing.
        EXPECT_EQ(stop16(OBJ_VEL_X), std::string(c.name) == "a wall behind" ? 0 : 0x0123);
        if (c.next == WALK_START) {
            EXPECT_EQ(at_stop_registers()[0], WALK_TO_OFFSET);
            EXPECT_EQ(at_stop_registers()[1], WALK_TO_SPEED);
            EXPECT_EQ(at_stop_registers()[10], ANIM_WALK_IN);
            EXPECT_EQ(at_stop_registers()[2] & 0xFF, 0u);
            // Of the paths to the walk start, the one that drops the side goes through 0x072F3F;
            // the paths from a step keep r7 and do not.
            EXPECT_EQ(ticked(0x072F3F), c.r7 == 0);
        }
    }
}

// The case tables walk both limits from each side: 51 and 52 for the throw decision, 99 and 100
// for the jump. The throw is decided first, so at 120 a heavy thrower throws and an enemy that
// does not throw jumps, unless hit_flags bit 1 keeps it on foot.
TEST_F(StateOneTest, BeyondItsPlaceItMayThrowFrom52AndJumpFrom100InsideTheWindow) {
    // The field decides says whether the throw decision at 0x072F84 runs at all, which is separate
    // from its outcome: at 52 without a throw it runs and the enemy still goes on to the steering.
    struct beyond_case {
        const char *name;
        int offset;  // the place's x from the enemy's
        uint8_t hit_flags, wall_timer;
        bool window;
        uint16_t frame;
        bool decides;
        uint32_t outcome;  // steering, the throw's script or the jump walk's
    };
    const uint16_t any = 0;
    // The frames are searched for their random bits: a rare thrower holds back when any of the low
    // four is set, and a light thrower throws when bit 8 is clear.
    const uint16_t rare_none = frame_with(15, true), light = frame_with(1u << 8, false),
                   no_light = frame_with(1u << 8, true);
    const beyond_case cases[] = {
        {"between player and place", -10, 6, 0, true, any, false, 0},
        {"51 away", 51, 6, 0, true, any, false, 0},
        {"52 away, no throw", 52, 0, 0, true, any, true, 0},
        {"60 away, a heavy throw", 60, 6, 0, true, any, true, ANIM_THROW_2},
        {"60 away, a light throw", 60, 2, 0, true, light, true, ANIM_THROW_1},
        {"60 away, no light throw", 60, 2, 0, true, no_light, true, 0},
        {"60 away, wall timer", 60, 6, 1, true, any, false, 0},
        {"60 away, outside the window", 60, 6, 0, false, any, false, 0},
        {"99 away, never throws", 99, 0, 0, true, any, true, 0},
        {"100 away, never throws: jumps", 100, 0, 0, true, any, true, ANIM_JUMP_WALK},
        {"120 away, bit 2: jumps", 120, 4, 0, true, any, true, ANIM_JUMP_WALK},
        {"120 away, a heavy throw", 120, 6, 0, true, any, true, ANIM_THROW_2},
        {"120 away, rare thrower: jumps", 120, 8, 0, true, rare_none, true, ANIM_JUMP_WALK},
        {"120 away, rare thrower with bit 1", 120, 10, 0, true, rare_none, true, 0},
        {"120 away, outside the window", 120, 0, 0, false, any, false, 0},
    };
    for (const beyond_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(chasers(1), 10);  // the place on player 1's left
        const int side = c.hit_flags & (1u << HIT_FLAG_HEAVY) ? 74 : 46;
        // The place lies one side width left of the player, so the player is put that much further
        // out. For a heavy enemy and an offset of 60 he stands at 134 and the place at 134 - 74 =
        // 60.
        player_at(0, c.offset + side, 1);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + ENEMY_WALL_TIMER, c.wall_timer);
        mox_write16(FRAME_COUNTER, c.frame);
        // Moving the camera to 32 left of the enemy puts the enemy too near the screen's edge for
        // the window.
        if (!c.window) mox_write16(CAMERA_X, uint16_t(ENEMY_SAVED_X - 32));
        // A throw is run to its end without a stop, because its results are checked in the memory
        // left afterwards.
        const uint32_t stop = c.outcome == ANIM_JUMP_WALK ? WALK_START : c.outcome ? 0 : 0x072D6F;
        run_label(0x072B4B, stop);
        EXPECT_EQ(ticked(0x072F84), c.decides);
        // Shows the order of the tests: the distance and the wall timer come before the window
        // test at 0x072D5B, so with a wall timer running the window is not looked at.
        EXPECT_EQ(ticked(0x072D5B), c.decides || (!c.window && c.wall_timer == 0 && c.offset >= 52));
        if (c.outcome == 0) {
            EXPECT_TRUE(stopped());
            EXPECT_TRUE(enemy_probe_addresses().empty());
        } else if (c.outcome == ANIM_JUMP_WALK) {
            ASSERT_TRUE(stopped());
            EXPECT_TRUE(ticked(0x073001));
            EXPECT_EQ(int16_t(at_stop_registers()[0]), -80);
            EXPECT_EQ(at_stop_registers()[10], ANIM_JUMP_WALK);
            EXPECT_EQ(int32_t(at_stop_registers()[7]), -side);
            EXPECT_EQ(byte(OBJ_STATE), STATE_WALK_TO);
            EXPECT_EQ(byte(ENEMY_JUMP_ON_ARRIVAL), 1);
            // The jump walk aims at 80 left of the player, not at the claimed place. With an
            // offset of 100 and a side of 46 that is 146 - 80 = 66 right of the enemy.
            EXPECT_EQ(half(ENEMY_DESTINATION_X), ENEMY_SAVED_X + c.offset + side - 80);
        } else {
            // The throw: the object made in aux_actor_pool's first record,
            // waiting for its release, then state 15 facing the player (right
            // of the enemy).
            EXPECT_EQ(mox_read32(AUX_ACTOR_POOL + OBJ_HANDLER), THROWN_WAIT_HANDLER);
            EXPECT_EQ(mox_read32(AUX_ACTOR_POOL + OBJ_OWNER), ENEMY);
            EXPECT_EQ(mox_read8(AUX_ACTOR_POOL + OBJ_STATE), c.outcome == ANIM_THROW_1 ? THROW_LIGHT : THROW_HEAVY);
            EXPECT_TRUE(enemy_probe_addresses().empty());
            EXPECT_TRUE(ticked(ENTER_STATE));
            EXPECT_EQ(byte(OBJ_STATE), STATE_THROW);
            EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), c.outcome);
            EXPECT_EQ(byte(OBJ_ORIENT) & 8, 0);
        }
    }
}

// Enters the throw start directly with the side in r7 and the throw kind in r5. An enemy at the
// left place (-46) must face right and one at the right place must face left, which sets orient
// bit 3; bit 0 is kept, so 0x01 becomes 0x09.
TEST_F(StateOneTest, TheThrowStartFacesThePlayerFromThePlace) {
    for (const int32_t side : {-46, 46}) {
        for (const uint8_t kind : {1, 2}) {
            SCOPED_TRACE(testing::Message() << side << " " << int(kind));
            SetUp();
            mox_write8(ENEMY + OBJ_ORIENT, 0x01);
            handler_registers();
            cpu.r[7] = uint32_t(side);
            // The bits above the low byte are filled to show that they do not disturb the choice
            // of kind.
            cpu.r[5] = 0x1234500 | kind;
            run_label_entry = 0x072FCF;
            watch(ENTER_STATE);
            const auto run = call(+[] { state_block(run_label_entry); });
            EXPECT_TRUE(run.returned());
            ASSERT_TRUE(stopped());
            const std::vector<uint32_t> &t = trace();
            EXPECT_EQ(size_t(std::find(t.begin(), t.end(), ENTER_STATE) - t.begin()),
                      (kind == 1 ? 9u : 12u) - (side < 0 ? 0 : 1));
            EXPECT_EQ(at_stop_value(ENEMY + OBJ_ORIENT, 1), side < 0 ? 0x01u : 0x09u);
            EXPECT_EQ(at_stop_registers()[10], kind == 1 ? ANIM_THROW_1 : ANIM_THROW_2);
            EXPECT_EQ(at_stop_registers()[1], CANARY_1 | STATE_THROW);
        }
    }
}

// The steering works with x for a place on the left. For side 46 the offset -30 is passed as 30
// and the resulting speed 265 is negated to -265. With no side the offset is passed as negative:
// 10 becomes -10, and the row's -266 comes back as 266.
TEST_F(StateOneTest, TheSteeringCodeMirrorsXForAPlaceOnThePlayersRight) {
    struct steer_case {
        const char *name;
        int32_t r7;
        int16_t r1, r2;
        uint8_t hit_flags, contact;
        int16_t passed;     // r1 at the steering routine
        uint32_t next;      // the walk animation or the walk start
        int16_t speed_x;    // target_vel_x there
        uint8_t wall_timer;
    };
    // Variant 0's rows: 9 (x +265, depth +137), 10 (x -266, depth +138).
    const steer_case cases[] = {
        {"left place, ahead", -46, 30, 30, 0, 1, 30, 0x072E65, 265, 0},
        {"right place, mirrored", 46, -30, 30, 0, 1, 30, 0x072E65, -265, 0},
        {"no side, target to the left", 0, -10, 5, 0, 1, -10, 0x072E65, -266, 0},
        {"no side, target to the right: mirrored", 0, 10, 5, 0, 1, -10, 0x072E65, 266, 0},
        {"not steered: walk to", -46, -200, 100, 0, 1, -200, WALK_START, 0x1111, 0},
        {"not steered at a wall: wall timer", -46, -200, 100, 0, 5, -200, 0x072E65, 0x1111, 30},
        {"not steered, hit_flags bit 1", -46, -200, 100, 2, 1, -200, 0x072E65, 0x1111, 0},
    };
    for (const steer_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A marker for the target speed: where the steering finds no row it must still be 0x1111
        // afterwards.
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, 0x1111);
        mox_write16(ENEMY + OBJ_VEL_X, 0xFF00);  // walking away from a wall met on the right
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + OBJ_CONTACT, c.contact);
        handler_registers();
        cpu.r[1] = uint16_t(c.r1);
        cpu.r[2] = uint16_t(c.r2);
        cpu.r[7] = uint32_t(c.r7);
        cpu.r[8] = 0x12345678;
        cpu.r[15] = player_object(0);
        watch(STEERING);
        run_label_entry = 0x072D6F;
        call(+[] { state_block(run_label_entry); });
        ASSERT_TRUE(stopped());
        EXPECT_EQ(int16_t(at_stop_registers()[1]), c.passed);
        // The steering call clears the low half of r8 and keeps the upper half, so 0x12345678
        // arrives as 0x12340000.
        EXPECT_EQ(at_stop_registers()[8], 0x12340000u);
        EXPECT_TRUE(ticked(c.next));
        EXPECT_EQ(c.next == WALK_START, ticked(0x072F3F));
        if (c.next == 0x072E65) {
            // The walk animation keeps what the steering left.
            EXPECT_TRUE(ticked(FRAME_END));
        }
        // An enemy that cannot be steered and touches a wall gets a wall timer of 30 and goes on
        // with its walk animation instead of starting a walk-to.
        EXPECT_EQ(byte(ENEMY_WALL_TIMER), c.wall_timer);
        if (c.next != WALK_START) {
            EXPECT_EQ(int16_t(half(OBJ_TARGET_VEL_X)), c.speed_x);
        }
    }
}

// Orient bit 3 means facing left and bit 0 marks a target no more than 4 behind in depth, so -4
// still sets it and -5 does not. The backward script is taken when either x or depth leads away
// from the target, while the stored backward flag follows x alone. An x speed of 0 counts as
// rightward, hence backward for an enemy facing left.
TEST_F(StateOneTest, TheWalkAnimationFacesTheTargetAndPicksItsScript) {
    struct walk_case {
        int dx, dz;
        int16_t speed_x, speed_depth;
        uint8_t backward, orient;
        uint32_t script;
    };
    const walk_case cases[] = {
        {50, 0, 100, 20, 0, 0x01, ANIM_WALK_NEAR},       {50, 0, -100, 20, 1, 0x01, ANIM_WALK_NEAR_BACK},
        {50, -4, 100, -20, 0, 0x01, ANIM_WALK_NEAR_BACK}, {50, -5, 100, -20, 0, 0x00, ANIM_WALK_FAR},
        {50, -5, -100, -20, 1, 0x00, ANIM_WALK_FAR_BACK}, {50, -5, 100, 20, 0, 0x00, ANIM_WALK_FAR_BACK},
        {-50, 0, 100, 20, 1, 0x09, ANIM_WALK_NEAR_BACK},  {-50, 0, -100, 20, 0, 0x09, ANIM_WALK_NEAR},
        {-50, 0, 0, 20, 1, 0x09, ANIM_WALK_NEAR_BACK},    {0, 0, -100, 20, 0, 0x09, ANIM_WALK_NEAR},
    };
    for (const walk_case &c : cases) {
        for (const bool own_walk : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " " << c.speed_x << " " << c.speed_depth << " "
                                            << own_walk);
            SetUp();
            mox_write8(ENEMY + OBJ_ORIENT, 0x08);
            mox_write8(ENEMY + OBJ_HIT_FLAGS, own_walk ? 1u << HIT_FLAG_WAITER : 0);
            mox_write16(ENEMY + OBJ_TARGET_VEL_X, uint16_t(c.speed_x));
            mox_write16(ENEMY + OBJ_TARGET_VEL_DEPTH, uint16_t(c.speed_depth));
            player_at(0, c.dx, c.dz);
            handler_registers();
            cpu.r[15] = player_object(0);
            run_label_entry = 0x072E65;
            watch(FRAME_END);
            call(+[] { state_block(run_label_entry); });
            ASSERT_TRUE(stopped());
            // Facing left before: a target straight above or below keeps it.
            EXPECT_EQ(stop8(OBJ_ORIENT), c.orient);
            // The script's position in the shared table also gives its place in the own-walk set,
            // whose scripts lie 0x40 apart in the same order.
            const uint32_t k = uint32_t(std::find(std::begin(romset_synth::ENEMY_WALK_SCRIPTS),
                                                  std::end(romset_synth::ENEMY_WALK_SCRIPTS), c.script) -
                                        std::begin(romset_synth::ENEMY_WALK_SCRIPTS));
            EXPECT_EQ(stop32(OBJ_ANIM), own_walk ? romset_synth::ENEMY_OWN_WALK_SCRIPTS + 0x40 * k : c.script);
            EXPECT_EQ(stop8(ENEMY_CONNECTED), c.backward);
            // A change of direction mirrors the walk cycle: frame 2 becomes 5.
            EXPECT_EQ(stop8(OBJ_FRAME_INDEX), c.backward ? 5 : 2);
            EXPECT_EQ(stop8(OBJ_FRAME_TIMER), 1);
            EXPECT_EQ(stop16(OBJ_FLAGS) & (1u << FLAG_DEPTH_STEP), 0u);
        }
    }
}

TEST_F(StateOneTest, TheWalkCycleStaysWithoutAChangeAndHoldsItsFrameStandingStill) {
    for (const bool standing : {false, true}) {
        SCOPED_TRACE(standing);
        SetUp();
        // The enemy starts as already walking backward, so walking left while facing right is no
        // change and frame 6 must stay.
        mox_write8(ENEMY + ENEMY_CONNECTED, 1);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, 6);
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, standing ? 0 : 0xFF00);
        mox_write16(ENEMY + OBJ_TARGET_VEL_DEPTH, 0);
        player_at(0, 50, 0);
        handler_registers();
        cpu.r[15] = player_object(0);
        run_label_entry = 0x072E65;
        watch(FRAME_END);
        call(+[] { state_block(run_label_entry); });
        ASSERT_TRUE(stopped());
        // Facing right: walking left is backward as before, the cycle stays;
        // standing still is not, the cycle mirrors (6 becomes 1) and holds.
        EXPECT_EQ(stop8(ENEMY_CONNECTED), standing ? 0 : 1);
        EXPECT_EQ(stop8(OBJ_FRAME_INDEX), standing ? 1 : 6);
        // Standing still raises the timer from 1 to 2, so the frame does not run out in this game
        // frame.
        EXPECT_EQ(stop8(OBJ_FRAME_TIMER), standing ? 2 : 1);
    }
}

// Contact bit 2 is a wall on the right and bit 3 one on the left. The speed must point at that
// wall, and its height must be below 97: 96 is stepped over, 97 is not. Contact bit 0 alone is no
// wall.
TEST_F(StateOneTest, AWallAheadLowerThan97IsTakenByState4) {
    struct wall_case {
        uint8_t contact;
        int16_t vel_x;
        uint16_t height;
        bool steps;
    };
    const wall_case cases[] = {{0x04, 200, 96, true}, {0x04, 200, 97, false}, {0x04, -200, 40, false},
                               {0x08, -200, 40, true}, {0x08, 200, 40, false}, {0x01, 200, 40, false}};
    for (const wall_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.contact) << " " << c.vel_x << " " << c.height);
        SetUp();
        mox_write8(ENEMY + OBJ_CONTACT, c.contact);
        mox_write16(ENEMY + OBJ_VEL_X, uint16_t(c.vel_x));
        mox_write16(ENEMY + OBJ_STEP_HEIGHT, c.height);
        player_at(0, 50, 0);
        // Checks the one instruction that follows 0x072E70, so the case shows the branch itself
        // and does not depend on what state 4 does next.
        const auto f = traced_run(
            [&] {
                handler_registers();
                cpu.r[15] = player_object(0);
                call(+[] { state_block(0x072E65); });
            },
            0x072E70, 1);
        EXPECT_EQ(reached(f, 0x073147), c.steps) << f.error_output;
    }
}

// Sets up the other kind of approach: an enemy of variant 1 with no nearest player, whose target
// is the linked object in slot 14. Each condition for the hand-over holds at first, so a test can
// break one at a time.
class LinkPathTest : public ApproachTest {
  protected:
    void SetUp() override {
        ApproachTest::SetUp();
        nearest(0, 0);
        mox_write8(ENEMY + ENEMY_VARIANT, 1);
        link_source(14);
        const uint32_t l = LINKED;
        mox_write16(l + OBJ_FLAGS, 0x8000 | (1u << FLAG_ON_SCREEN));
        mox_write32(l + OBJ_HANDLER, 0x0C6000);
        mox_write16(l + OBJ_GROUND, 0x1000);
        mox_write16(l + OBJ_PALETTE_ID, 163);
        linked_at(0, 0);
    }
    // The enemy's saved x and depth minus the linked object's.
    static void linked_at(int dx, int dz) {
        // The offsets are given as enemy minus linked object, so they are subtracted here: dx = 8
        // puts the object 8 to the left of the enemy.
        mox_write16(LINKED + OBJ_SAVED_X, uint16_t(ENEMY_SAVED_X - dx));
        mox_write16(LINKED + OBJ_SAVED_DEPTH, uint16_t(ENEMY_SAVED_DEPTH - dz));
    }
};

// The limits are not symmetrical: x may differ from -7 to 8 and depth from -3 to 4, ranges of 16
// and 8 values, and the ground must be equal. Each limit is tried with the value just inside and
// the one just outside.
TEST_F(LinkPathTest, BesideItsLinkedObjectTheEnemyHandsItselfOver) {
    struct bound_case {
        int dx, dz;
        uint16_t ground;
        bool hands_over;
    };
    const bound_case cases[] = {{-7, 0, 0x1000, true},  {8, 0, 0x1000, true},  {-8, 0, 0x1000, false},
                                {9, 0, 0x1000, false},  {0, -3, 0x1000, true}, {0, 4, 0x1000, true},
                                {0, -4, 0x1000, false}, {0, 5, 0x1000, false}, {0, 0, 0x1001, false}};
    for (const bound_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " " << c.ground);
        SetUp();
        linked_at(c.dx, c.dz);
        mox_write16(LINKED + OBJ_GROUND, c.ground);
        const auto run = run_label(0x072B4B, 0x072CAE);
        EXPECT_TRUE(run.returned());
        // After a hand-over the enemy's record is free, with its flags 0, so the frame end must
        // not run on it. Without one the enemy goes on as usual.
        EXPECT_EQ(ticked(FRAME_END), !c.hands_over);
        EXPECT_EQ(stopped(), !c.hands_over);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_FLAGS) == 0, c.hands_over);
        if (!c.hands_over) {
            // It walks on to the object itself (no side).
            EXPECT_EQ(at_stop_registers()[7], 0u);
            EXPECT_EQ(at_stop_registers()[15], LINKED);
        }
    }
}

// Compares the complete set of memory changes, so a stray write fails as well as a missing one.
// The enemy's record stays registered but now names slot 14, and the linked object points back to
// it as its owner.
TEST_F(LinkPathTest, TheHandOverMakesTheLinkedObjectTheRegisteredEnemy) {
    // The palettes are carried over by count: the linked object takes the enemy's slot 5 as its
    // second palette without a new use, while the enemy's own second palette, slot 9, loses one
    // use and goes from 3 to 2.
    const auto run = run_label(0x072B4B, 0);
    // Only the claim (the enemy_record without distances) and the
    // hand-over's writes.
    EXPECT_EQ(ram_changes(), expected({{LINK_TABLE + 1, 1, 10},
                                       {ENEMY_RECORD, 2, 0xFFFF},
                                       {LINKED + OBJ_FLAGS, 2, 0x8000 | (1u << FLAG_ON_SCREEN) | (1u << FLAG_HANDED_OVER)},
                                       {LINKED + LINKED_VITALITY, 1, ENEMY_VITALITY},
                                       {LINKED + LINKED_VARIANT, 1, 1},
                                       {LINKED + OBJ_PART2_PALETTE_ID, 2, EDGE_PALETTE},
                                       {LINKED + OBJ_PART2_PALETTE_SLOT, 1, 5},
                                       {display::PALETTE_SLOT_COUNTS + 9, 1, 2},
                                       {ENEMY + OBJ_FLAGS, 2, 0},
                                       {LINKED + OBJ_OWNER, 4, ENEMY_RECORD},
                                       {ENEMY_RECORD + ENEMY_SLOT, 1, 14}}));
    // Back to the executor without the frame end.
    EXPECT_TRUE(run.returned());
    // The path leaves the handler early, so the stack must be back at its level before the call.
    EXPECT_EQ(run.stack_change, 0);
    EXPECT_FALSE(ticked(FRAME_END));
    EXPECT_EQ(trace().back(), 0x072B73u);
    EXPECT_EQ(mox_read16(LINKED + OBJ_FLAGS), 0x8000 | (1u << FLAG_ON_SCREEN) | (1u << FLAG_HANDED_OVER));
    EXPECT_EQ(mox_read8(LINKED + LINKED_VITALITY), ENEMY_VITALITY);
    EXPECT_EQ(mox_read8(LINKED + LINKED_VARIANT), 1);
    EXPECT_EQ(mox_read16(LINKED + OBJ_PART2_PALETTE_ID), EDGE_PALETTE);
    EXPECT_EQ(mox_read8(LINKED + OBJ_PART2_PALETTE_SLOT), 5);
    EXPECT_EQ(mox_read32(LINKED + OBJ_OWNER), ENEMY_RECORD);
    EXPECT_EQ(mox_read8(ENEMY_RECORD + ENEMY_SLOT), 14);
    EXPECT_EQ(mox_read8(display::PALETTE_SLOT_COUNTS + 9), 2);  // the enemy's second palette dropped
    EXPECT_EQ(mox_read16(ENEMY + OBJ_FLAGS), 0);
    // The claim holds: the enemy_record has no nearest player.
    EXPECT_EQ(mox_read8(LINK_TABLE + 1), 10);
    EXPECT_EQ(mox_read8(ENEMY_RECORD + ENEMY_NEAREST), 0);
}

// Each case breaks one condition of the link path, and each must lead to the standing state at
// 0x072A7B without passing the walk towards a target at 0x072CAE. The linked object must not be
// marked as handed over.
TEST_F(LinkPathTest, WithoutALinkTheEnemyGoesBackToStanding) {
    struct stand_case {
        const char *name;
        uint8_t hit_flags, variant;
        bool on_screen, source;
    };
    const stand_case cases[] = {{"hit_flags bit 1", 2, 1, true, true},
                                {"variant 3", 0, EDGE_VARIANT, true, true},
                                {"off screen", 0, 1, false, true},
                                {"no source", 0, 1, true, false}};
    for (const stand_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + ENEMY_VARIANT, c.variant);
        if (!c.on_screen) mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS);
        if (!c.source) link_source(0);
        const auto run = run_label(0x072B4B, 0x072A7B);
        EXPECT_TRUE(run.returned());
        EXPECT_TRUE(stopped());
        EXPECT_FALSE(ticked(0x072CAE));
        EXPECT_EQ(mox_read16(LINKED + OBJ_FLAGS) & (1u << FLAG_HANDED_OVER), 0u);
    }
}

}  // namespace
