// The stage props by frame on the executor: what each shows and when, the
// sounds they queue, their ends and their palette references; the stage
// set-up's and stage 3's frame script's blocks that start them.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/stage/tests/stage_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_067070);
V60_EXTERN(sub_0670B4);
V60_EXTERN(sub_0670D8);
V60_EXTERN(sub_067177);
V60_EXTERN(sub_06858C);
V60_EXTERN(sub_0685A9);
V60_EXTERN(sub_068679);
V60_EXTERN(sub_06885C);
V60_EXTERN(sub_068932);
V60_EXTERN(sub_0689FE);
V60_EXTERN(sub_068611);
V60_EXTERN(sub_068707);
V60_EXTERN(sub_068630);
V60_EXTERN(sub_0695EF);
V60_EXTERN(sub_06962A);
V60_EXTERN(sub_10413C);  // stage 3's frame script, step 0
V60_EXTERN(sub_10413F);  // step 1
V60_EXTERN(sub_1051B1);  // the stage set-up's stage 3 case
V60_EXTERN(sub_1051BD);  // the stage set-up's stage 7 case

namespace {

using namespace stage_test;
using guest_test::registers;

uint16_t rom16(uint32_t a) { return mox_read16(a); }

// The guest address of every instruction run while on_tick is the hook.
std::vector<uint32_t> ticked;
void on_tick(uint64_t) { ticked.push_back(mox_board.message_pc); }

// The registers an initialiser may leave changed: its own and those of the
// palette slot, animation and body box routines it ends with.
bool within(const registers &changed, const registers &allowed) {
    for (unsigned r : changed)
        if (std::find(allowed.begin(), allowed.end(), r) == allowed.end()) return false;
    return true;
}
const registers INITIALISER_REGISTERS = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12};

class Props : public StageTest {
  protected:
    static constexpr uint32_t A = small_record(0), B = small_record(1), C = small_record(2);
};

// ---- the fixed prop

TEST_F(Props, FixedPropStandsUntilCameraX0x1340) {
    const palette_counts before = counts();
    hand_over(A);
    const auto init = run(sub_067070, A);
    EXPECT_TRUE(within(changed_registers(), INITIALISER_REGISTERS));
    EXPECT_EQ(u16(A + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(u32(A + OBJ_HANDLER), 0x0670B4u);
    EXPECT_EQ(u8(A + OBJ_CONTACT), 1u);
    EXPECT_EQ(u16(A + OBJ_X_INT), 0x12C0u);
    EXPECT_EQ(u16(A + OBJ_DEPTH_INT), 0x1118u);
    EXPECT_EQ(u16(A + OBJ_HEIGHT_INT), 0x1000u);
    EXPECT_EQ(u16(A + OBJ_SPRITE_ID), rom16(0x0670D6));
    EXPECT_EQ(u16(A + OBJ_PALETTE_ID), 249u);
    EXPECT_EQ(references(249), 1u);
    EXPECT_EQ(u32(A + OBJ_FRAME_ENTRY), 0u);  // set by the handler's display
    struct step {
        uint16_t camera;
        bool stays;
    } steps[] = {{0x1000, true}, {0x8000, true}, {0x133F, true}, {0x1340, false}};
    mox_write16(SHAKE_OFFSET, uint16_t(-3));
    for (const step &s : steps) {
        SCOPED_TRACE(s.camera);
        mox_write16(CAMERA_X, s.camera);
        run(sub_0670B4, A);
        EXPECT_EQ(active(A), s.stays);
        if (s.stays) {
            EXPECT_EQ(u32(A + OBJ_FRAME_ENTRY), frame_entry(rom16(0x0670D6)));
            EXPECT_EQ(s16(A + OBJ_SCREEN_Y), 0x1118 - 0x1000 + 0x1000 - 0x1000 - 3);
            EXPECT_EQ(s16(A + OBJ_SCREEN_X), int16_t(0x12C0 - s.camera));
        }
    }
    EXPECT_EQ(u16(A + OBJ_FLAGS), 0u);
    EXPECT_EQ(counts(), before);
    (void)init;
}

// ---- the sweeping sprites

TEST_F(Props, SweepingSpriteStartsFromItsEntry) {
    for (unsigned n : {1u, 2u, 7u, 16u}) {
        SCOPED_TRACE(n);
        SetUp();
        hand_over(A);
        run(sub_0670D8, A, [&] { cpu.r[8] = n; });
        EXPECT_TRUE(within(changed_registers(), INITIALISER_REGISTERS));
        EXPECT_EQ(cpu.r[8], n);
        const uint32_t e = 0x0671F6 + 10 * (n - 1);
        const bool fast = rom16(e + 8) != 0;
        EXPECT_EQ(u16(A + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(u32(A + OBJ_HANDLER), 0x067177u);
        EXPECT_EQ(u8(A + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u8(A + OBJ_FRAME_TIMER), 4 * n);
        EXPECT_EQ(u8(A + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(u8(A + OBJ_STATE), n - 1);
        EXPECT_EQ(u16(A + OBJ_X_INT), rom16(e));
        EXPECT_EQ(u16(A + OBJ_DEPTH_INT), rom16(e + 2));
        EXPECT_EQ(u16(A + OBJ_HEIGHT_INT), 0x1000u);
        EXPECT_EQ(u16(A + OBJ_SAVED_X), rom16(e));
        EXPECT_EQ(u16(A + OBJ_SAVED_DEPTH), rom16(e + 2));
        EXPECT_EQ(u16(A + OBJ_SAVED_HEIGHT), 0x1000u);
        EXPECT_EQ(u16(A + OBJ_VEL_X), rom16(e + 4));
        EXPECT_EQ(u16(A + OBJ_VEL_HEIGHT), rom16(e + 6));
        EXPECT_EQ(u16(A + OBJ_ZOOM), 0u);
        EXPECT_EQ(u32(A + OBJ_ANIM), fast ? 0x0672A4u : 0x067296u);
        EXPECT_EQ(u16(A + OBJ_VEL_DEPTH), fast ? 1024u : 512u);
        EXPECT_EQ(u16(A + OBJ_PALETTE_ID), 252u);
        EXPECT_EQ(u16(A + OBJ_SPRITE_ID), 0u);  // the handler's first step sets it
    }
}

// Sixteen as the stage set-up makes them: slot 129 gets n = 16. Sprite n
// restarts first in frame 4n, when its first frame's timer is at 1: back at
// its entry's x on the ground with zoom 0, then grown once; until then its
// zoom grows by 512 or 1024 a frame and x moves by half its speed.
TEST_F(Props, SweepingSpritesRestartOutOfStep) {
    for (unsigned k = 1; k <= 16; k++) {
        hand_over(slot(128 + k));
        run(sub_0670D8, slot(128 + k), [&] { cpu.r[8] = 17 - k; });
    }
    std::vector<unsigned> first_restart(17, 0);
    std::vector<int64_t> x(17);
    for (unsigned n = 1; n <= 16; n++) x[n] = int64_t(u32(slot(145 - n) + OBJ_X));
    frames(70, [&](unsigned f) {
        for (unsigned n = 1; n <= 16; n++) {
            const uint32_t o = slot(145 - n), e = 0x0671F6 + 10 * (n - 1);
            const uint16_t growth = rom16(e + 8) ? 1024 : 512;
            const int32_t step = int32_t(int16_t(rom16(e + 4))) * 128;
            ASSERT_TRUE(active(o));
            if (f > 1 && u16(o + OBJ_ZOOM) == growth && !first_restart[n]) first_restart[n] = f;
            if (!first_restart[n]) {
                EXPECT_EQ(u16(o + OBJ_ZOOM), uint16_t(growth * f)) << n << " " << f;
                // x moves by speed x 128 in 16.16; the script's displacements
                // add whole pixels only, so the fraction shows the move.
                x[n] += step;
                EXPECT_EQ(u16(o + OBJ_X), uint16_t(x[n])) << n << " " << f;
            }
            if (first_restart[n] == f) {
                // Back at the entry's x on the ground, then one move and
                // one script displacement.
                EXPECT_LE(std::abs(s16(o + OBJ_HEIGHT_INT) - 0x1000), 8) << n;
                EXPECT_LE(std::abs(s16(o + OBJ_X_INT) - int16_t(rom16(e))), 8) << n;
            }
        }
    });
    for (unsigned n = 1; n <= 16; n++) EXPECT_EQ(first_restart[n], 4 * n) << n;
    EXPECT_EQ(references(252), 16u);
}

TEST_F(Props, SweepingSpriteEndsOffScreenAtOrBehindTheCameraUnsigned) {
    struct end_case {
        const char *name;
        bool on_screen;
        uint16_t x, camera;
        bool ends;
    } cases[] = {
        {"on screen behind", true, 0x0F00, 0x1000, false},
        {"off screen at the camera", false, 0x1000, 0x1000, true},
        {"off screen behind", false, 0x0F00, 0x1000, true},
        {"off screen ahead", false, 0x1001, 0x1000, false},
        {"negative x, camera near 0", false, 0xFFC8, 0x0010, false},
    };
    for (const end_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const palette_counts before = counts();
        hand_over(A);
        run(sub_0670D8, A, [] { cpu.r[8] = 3; });
        mox_write16(A + OBJ_FLAGS, c.on_screen ? 0x8400 : 0x8000);
        mox_write16(A + OBJ_X_INT, c.x);
        mox_write16(A + OBJ_SCREEN_X, 100);
        mox_write16(CAMERA_X, c.camera);
        run(sub_067177, A);
        EXPECT_EQ(active(A), !c.ends);
        if (c.ends) {
            EXPECT_EQ(u16(A + OBJ_FLAGS), 0u);
            EXPECT_EQ(counts(), before);
        }
    }
}

// At screen x -72 the script stands still but the zoom grows, x moves and
// the sprite restarts in every such frame while its first frame's timer
// is at 1; at -71 it steps.
TEST_F(Props, SweepingSpriteAtScreenXMinus72IsShownUnstepped) {
    hand_over(A);
    run(sub_0670D8, A, [] { cpu.r[8] = 2; });  // selector non-zero: growth 1024
    const uint32_t e = 0x0671F6 + 10;
    mox_write16(CAMERA_X, 0x0010);
    mox_write16(A + OBJ_X_INT, 0xFFC8);
    mox_write8(A + OBJ_FRAME_TIMER, 1);
    for (int screen : {-72, -100}) {
        SCOPED_TRACE(screen);
        mox_write16(A + OBJ_FLAGS, 0x8000);
        mox_write16(A + OBJ_SCREEN_X, uint16_t(screen));
        mox_write16(A + OBJ_ZOOM, 0x3000);
        run(sub_067177, A);
        EXPECT_TRUE(active(A));
        EXPECT_EQ(u8(A + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u16(A + OBJ_SPRITE_ID), 0u);
        EXPECT_EQ(u16(A + OBJ_ZOOM), 1024u);  // restarted, then grown
        // The entry's x, moved once (the fraction is kept across the restart).
        EXPECT_LE(std::abs(s16(A + OBJ_X_INT) - int16_t(rom16(e) + ((int32_t(int16_t(rom16(e + 4))) * 128) >> 16))), 1);
        EXPECT_EQ(s16(A + OBJ_SCREEN_X), int16_t(u16(A + OBJ_X_INT) - 0x0010));
    }
    mox_write16(A + OBJ_SCREEN_X, uint16_t(-71));
    run(sub_067177, A);
    EXPECT_EQ(u8(A + OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(u16(A + OBJ_SPRITE_ID), rom16(0x0672A4 + 2 + 6 + 4));
}

TEST_F(Props, SweepingSpriteHoldsStillWhileAScreenAttackRuns) {
    hand_over(A);
    run(sub_0670D8, A, [] { cpu.r[8] = 5; });
    mox_write8(SCREEN_ATTACK_OWNER, 2);
    const uint32_t x = u32(A + OBJ_X);
    frames(3);
    EXPECT_EQ(u16(A + OBJ_ZOOM), 0u);
    EXPECT_EQ(u32(A + OBJ_X), x);
    EXPECT_EQ(u8(A + OBJ_FRAME_TIMER), 20u);
    EXPECT_TRUE(on_screen(A));
}

// ---- the wait-and-loop prop

// Entry A is hidden for its 120 frames of wait, except in frames of a
// screen-wide attack; then it plays its first script once, queues 0xA1 as
// the script wraps and loops the loop script. Entry B loops from the start.
TEST_F(Props, WaitAndLoopPropWaitsHiddenThenPlaysOnceAndLoops) {
    mox_write16(CAMERA_X, 0x1500);
    hand_over(A);
    run(sub_06858C, A);
    EXPECT_TRUE(within(changed_registers(), INITIALISER_REGISTERS));
    EXPECT_EQ(u32(A + OBJ_HANDLER), 0x068611u);
    EXPECT_EQ(u8(A + OBJ_STATE), 0u);
    EXPECT_EQ(u8(A + OBJ_COUNTER), 120u);
    EXPECT_EQ(u16(A + OBJ_SAVED_X), rom16(0x068774));
    EXPECT_EQ(u16(A + OBJ_SAVED_DEPTH), rom16(0x068776));
    EXPECT_EQ(u16(A + OBJ_SAVED_HEIGHT), rom16(0x068778));
    EXPECT_EQ(u32(A + OBJ_ANIM), 0x068780u);
    hand_over(B);
    run(sub_0685A9, B);
    EXPECT_EQ(u8(B + OBJ_STATE), 2u);
    EXPECT_EQ(u32(B + OBJ_ANIM), 0x068802u);
    EXPECT_EQ(u16(B + OBJ_SAVED_X), rom16(0x06877A));
    EXPECT_EQ(references(262), 2u);
    std::vector<unsigned> sound_frames;
    unsigned shown_in_wait = 0;
    frames(200, [&](unsigned f) {
        const bool attack = f == 50;
        mox_write8(SCREEN_ATTACK_OWNER, attack ? 1 : 0);  // seen by the next frame
        for (unsigned s : sounds()) {
            EXPECT_EQ(s, 0xA1u);
            sound_frames.push_back(f);
        }
        if (f < 120) {
            if (on_screen(A)) shown_in_wait++;
            EXPECT_EQ(on_screen(A), f == 51) << f;
            mox_write16(A + OBJ_FLAGS, 0x8000);
        }
        EXPECT_TRUE(on_screen(B)) << f;
        EXPECT_EQ(u8(B + OBJ_STATE), 2u);
    });
    EXPECT_EQ(shown_in_wait, 1u);
    ASSERT_EQ(sound_frames.size(), 1u);
    // Frames 1-121 wait (frame 51 held, not counted); from frame 121 the
    // script steps from its frame 1 (4 frames) and frame 2 (5): back at
    // frame 0 in the ninth step, found in frame 130.
    EXPECT_EQ(sound_frames[0], 130u);
    EXPECT_EQ(u8(A + OBJ_STATE), 2u);
    EXPECT_EQ(u32(A + OBJ_ANIM), 0x0687E8u);
    EXPECT_TRUE(on_screen(A));
}

// ---- the falling pieces

TEST_F(Props, FallingPieceWithAFallOfOneRestsInItsFirstFrame) {
    const palette_counts before = counts();
    mox_write16(CAMERA_X, 0x1500);
    hand_over(A);
    ticked.clear();
    const auto hook = std::exchange(mox_board.hooks.hook_time_passes, on_tick);
    run(sub_068679, A, [] { cpu.r[8] = 1; });
    mox_board.hooks.hook_time_passes = hook;
    EXPECT_EQ(cpu.r[8], 1u);  // kept for the frame script's loop
    // Its 22 instructions in a line: nothing pushed around the step.
    std::vector<uint32_t> own, straight;
    for (uint32_t pc : ticked)
        if (pc >= 0x068679 && pc < 0x068707) own.push_back(pc);
    for (uint32_t pc = 0x068679; pc <= 0x06868E; pc++) straight.push_back(pc);
    EXPECT_EQ(own, straight);
    EXPECT_EQ(u8(A + OBJ_COUNTER), 1u);
    const unsigned rest = u8(A + OBJ_COUNTDOWN);
    EXPECT_EQ(rest, u8(0x06881C + 7));
    EXPECT_EQ(u16(A + OBJ_VEL_X), 0xFC00u);
    EXPECT_EQ(u16(A + OBJ_VEL_HEIGHT), 1024u);
    EXPECT_EQ(u16(A + OBJ_SAVED_X), rom16(0x06881C));
    frame();
    EXPECT_EQ(u8(A + OBJ_STATE), 1u);
    EXPECT_EQ(u16(A + OBJ_VEL_X), 0u);
    EXPECT_EQ(u16(A + OBJ_VEL_HEIGHT), 0u);
    EXPECT_EQ(u32(A + OBJ_ANIM), 0x068848u);
    EXPECT_EQ(u8(A + OBJ_COUNTDOWN), rest - 1);
    frames(rest - 1, [&](unsigned f) { EXPECT_EQ(active(A), f < rest - 1) << f; });
    EXPECT_EQ(counts(), before);
}

// Piece 3 falls for its entry's frames at -4, +4 pixels a frame from its
// place (each frame from the snapshot), then rests.
TEST_F(Props, FallingPieceFallsForItsFramesThenRests) {
    mox_write16(CAMERA_X, 0x1500);
    hand_over(A);
    run(sub_068679, A, [] { cpu.r[8] = 3; });
    const unsigned fall = u8(0x06881C + 16 + 6);
    EXPECT_EQ(u8(A + OBJ_COUNTER), fall);
    const int x0 = s16(A + OBJ_SAVED_X);
    frames(fall - 1, [&](unsigned f) { EXPECT_EQ(u8(A + OBJ_STATE), 0u) << f; });
    EXPECT_LT(s16(A + OBJ_X_INT), x0 - 4 * int(fall - 1) + 8);
    EXPECT_GT(s16(A + OBJ_X_INT), x0 - 4 * int(fall - 1) - 8);
    frame();
    EXPECT_EQ(u8(A + OBJ_STATE), 1u);
}

// ---- the two-part props

TEST_F(Props, TwoPartPropEndsAtScreenXMinus128DroppingBothReferences) {
    const palette_counts before = counts();
    hand_over(A);
    run(sub_06885C, A);
    EXPECT_EQ(u32(A + OBJ_HANDLER), 0x068932u);
    EXPECT_EQ(u16(A + OBJ_X_INT), 0x1854u);
    EXPECT_EQ(u16(A + OBJ_DEPTH_INT), 0x1148u);
    EXPECT_EQ(u16(A + OBJ_PALETTE_ID), 266u);
    EXPECT_EQ(u16(A + OBJ_PART2_PALETTE_ID), 249u);
    EXPECT_EQ(u8(A + OBJ_PART2_PALETTE_SLOT), palette_slot_of(249));
    EXPECT_EQ(u16(A + OBJ_PART2_SPRITE), rom16(0x068988 + 12));
    EXPECT_EQ(references(266), 1u);
    EXPECT_EQ(references(249), 1u);
    for (int screen : {-127, -128}) {
        mox_write16(A + OBJ_SCREEN_X, uint16_t(screen));
        mox_write8(SCREEN_ATTACK_OWNER, 1);  // no hold test
        run(sub_068932, A);
        EXPECT_EQ(active(A), screen == -127) << screen;
    }
    EXPECT_EQ(counts(), before);
}

// The stage set-up's stage-3 case makes the second two-part prop (its own
// block) and installs stage 3's frame script.
TEST_F(Props, StageThreeSetUpMakesTheSecondTwoPartProp) {
    const palette_counts before = counts();
    guard_statistics();
    EXPECT_TRUE(call(sub_1051B1).returned());
    EXPECT_EQ(u32(SCENE_SCRIPT), 0x1040F9u);
    EXPECT_EQ(u8(SHADOW_STYLE), 1u);
    EXPECT_EQ(u16(A + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(u32(A + OBJ_HANDLER), 0x068950u);
    EXPECT_EQ(u32(A + OBJ_ANIM), 0x068998u);
    EXPECT_EQ(u16(A + OBJ_SAVED_X), 0x1160u);
    EXPECT_EQ(u16(A + OBJ_SAVED_DEPTH), 0x10B0u);
    EXPECT_EQ(u16(A + OBJ_SAVED_HEIGHT), 0x1010u);
    EXPECT_EQ(u16(A + OBJ_PALETTE_ID), 256u);
    EXPECT_EQ(u16(A + OBJ_PART2_PALETTE_ID), 257u);
    EXPECT_EQ(references(256), 1u);
    EXPECT_EQ(references(257), 1u);
    EXPECT_EQ(u16(A + OBJ_SPRITE_ID), rom16(0x068998 + 10));
    EXPECT_EQ(u16(A + OBJ_PART2_SPRITE), rom16(0x068998 + 12));
    mox_write16(SHAKE_OFFSET, 2);
    mox_write16(A + OBJ_CONTACT, 0);
    frames(3, [&](unsigned) {
        EXPECT_EQ(u16(A + OBJ_HEIGHT_INT), 0x1010u + 2);  // the snapshot, shaken
        EXPECT_TRUE(on_screen(A));
    });
    mox_write16(CAMERA_X, 0x1160 + 128);
    frames(2);
    EXPECT_EQ(u16(A + OBJ_FLAGS), 0u);
    EXPECT_EQ(counts(), before);
    // A full pool: nothing is made, nothing written past it.
    SetUp();
    fill_pool();
    guard_statistics();
    EXPECT_TRUE(call(sub_1051B1).returned());
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(u32(A + OBJ_HANDLER), FILLER_HANDLER);
}

// ---- stage 3's frame script: the group at 0x1500, the single-frame prop at 0x1880

TEST_F(Props, StageThreeScriptStartsTheGroupAndTheSingleFrameProp) {
    mox_write8(STAGE_SECTION_STEP, 0);
    mox_write16(CAMERA_X, 0x1500);
    EXPECT_TRUE(call(sub_10413C).returned());
    EXPECT_EQ(u8(STAGE_SECTION_STEP), 1u);
    const uint32_t handlers[6] = {0x068611, 0x068611, 0x068707, 0x068707, 0x068707, 0x068932};
    for (unsigned k = 0; k < 6; k++) EXPECT_EQ(u32(small_record(k) + OBJ_HANDLER), handlers[k]) << k;
    for (unsigned k = 2; k < 5; k++) EXPECT_EQ(u16(small_record(k) + OBJ_SAVED_X), rom16(0x06881C + 8 * (4 - k))) << k;
    EXPECT_EQ(u16(small_record(6) + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(262), 5u);
    EXPECT_EQ(references(266), 1u);
    mox_write16(CAMERA_X, 0x1880);
    EXPECT_TRUE(call(sub_10413F).returned());
    const uint32_t p = small_record(6);
    EXPECT_EQ(u32(p + OBJ_HANDLER), 0x0689FEu);
    EXPECT_EQ(u16(p + OBJ_SAVED_X), 0x1A00u);
    EXPECT_EQ(u16(p + OBJ_SAVED_DEPTH), 0x1148u);
    EXPECT_EQ(u16(p + OBJ_SAVED_HEIGHT), 0x1048u);
    EXPECT_EQ(u16(p + OBJ_PALETTE_ID), 264u);
    // The single-frame prop shows its first step's frame and is never
    // stepped again; it ends at screen x -64.
    const uint16_t sprite = u16(p + OBJ_SPRITE_ID);
    EXPECT_EQ(sprite, rom16(0x068A1F + 2 + 6 + 4));
    for (unsigned k = 0; k < 6; k++) mox_write16(small_record(k) + OBJ_FLAGS, 0);
    mox_write16(CAMERA_X, 0x1A00 - 100);
    mox_write16(CAMERA_Y, 0x1100);  // screen y 144
    frames(30, [&](unsigned) {
        EXPECT_EQ(u16(p + OBJ_SPRITE_ID), sprite);
        EXPECT_TRUE(on_screen(p));
    });
    mox_write16(CAMERA_X, 0x1A00 + 63);
    frames(2);
    EXPECT_TRUE(active(p));
    mox_write16(CAMERA_X, 0x1A00 + 64);
    frames(2);
    EXPECT_FALSE(active(p));
    // A full pool: both steps are taken, nothing is made and nothing is
    // written past the pool.
    SetUp();
    fill_pool();
    guard_statistics();
    mox_write16(CAMERA_X, 0x1500);
    EXPECT_TRUE(call(sub_10413C).returned());
    mox_write16(CAMERA_X, 0x1880);
    EXPECT_TRUE(call(sub_10413F).returned());
    EXPECT_EQ(u8(STAGE_SECTION_STEP), 2u);
    EXPECT_TRUE(statistics_untouched());
    for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) EXPECT_EQ(u32(small_record(k) + OBJ_HANDLER), FILLER_HANDLER) << k;
}

// ---- the rising prop (stage 7)

TEST_F(Props, RisingPropQueuesItsSoundOnceAtCameraX0x1188AndEndsAtScreenYMinus16) {
    const palette_counts before = counts();
    EXPECT_TRUE(call(sub_1051BD).returned());
    EXPECT_EQ(u16(A + OBJ_FLAGS), 0x8200u);
    EXPECT_EQ(u32(A + OBJ_HANDLER), 0x0695EFu);
    EXPECT_EQ(u16(A + OBJ_SPRITE_ID), 1063u);
    EXPECT_EQ(u32(A + OBJ_FRAME_ENTRY), frame_entry(1063));
    EXPECT_EQ(u16(A + OBJ_PALETTE_ID), 314u);
    EXPECT_EQ(references(314), 1u);
    EXPECT_EQ(u16(A + OBJ_X_INT), 0x12ABu);
    EXPECT_EQ(u16(A + OBJ_DEPTH_INT), 0x1100u);
    EXPECT_EQ(u16(A + OBJ_HEIGHT_INT), 0x1000u);
    EXPECT_EQ(u16(A + OBJ_VEL_HEIGHT), 0xFE00u);
    EXPECT_EQ(u16(A + OBJ_ACCEL_HEIGHT), 0xFFF0u);
    sounds();
    mox_write16(CAMERA_X, 0x1186);
    unsigned flown = 0;
    int last_y = 1000;
    frames(200, [&](unsigned f) {
        const std::vector<unsigned> s = sounds();
        if (f <= 2) {
            EXPECT_TRUE(s.empty()) << f;
            EXPECT_EQ(u32(A + OBJ_HANDLER), 0x0695EFu);
            EXPECT_EQ(u16(A + OBJ_HEIGHT_INT), 0x1000u);
        } else if (f == 3) {
            EXPECT_EQ(s, (std::vector<unsigned>{0xA6}));
            EXPECT_EQ(u32(A + OBJ_HANDLER), 0x06960Cu);
            EXPECT_EQ(u16(A + OBJ_VEL_HEIGHT), 0xFDF0u);
        } else {
            EXPECT_TRUE(s.empty()) << f;
        }
        if (f <= 2) mox_write16(CAMERA_X, uint16_t(u16(CAMERA_X) + 1));
        if (active(A) && f > 3) {
            flown = f;
            EXPECT_LT(s16(A + OBJ_SCREEN_Y), last_y);
            last_y = s16(A + OBJ_SCREEN_Y);
        }
    });
    EXPECT_FALSE(active(A));
    EXPECT_GT(flown, 3u);
    EXPECT_LE(last_y, -16);
    EXPECT_EQ(counts(), before);
    // A full pool: no prop, nothing written past the pool.
    SetUp();
    fill_pool();
    guard_statistics();
    EXPECT_TRUE(call(sub_1051BD).returned());
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(u32(A + OBJ_HANDLER), FILLER_HANDLER);
}

// ---- state tables and shared code

// The state slots are entries of their own: the wait-and-loop prop's three
// at 0x068630 and the falling pieces' two at 0x068727; a state beyond them
// ends the run with the jump message.
TEST_F(Props, StatesBeyondTheirSlotsEndTheRunWithTheJumpMessage) {
    EXPECT_NE(v60_find_code(0x068630), nullptr);
    EXPECT_NE(v60_find_code(0x068633), nullptr);
    EXPECT_NE(v60_find_code(0x068636), nullptr);
    EXPECT_NE(v60_find_code(0x068727), nullptr);
    EXPECT_NE(v60_find_code(0x06872A), nullptr);
    struct case_ {
        v60_code handler;
        uint8_t state;
        const char *message;
    } cases[] = {
        {sub_068611, 3, "Jump from 068616 to 068639 has no translated target (frame 0)\n"},
        {sub_068707, 2, "Jump from 06870C to 06872D has no translated target (frame 0)\n"},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(int(c.state));
        lay(A, 0);
        mox_write8(A + OBJ_STATE, c.state);
        mox_write16(A + OBJ_SCREEN_X, 100);
        cpu.r[20] = A;
        const auto result = guest_test::fatal_run([&] { call(c.handler); });
        EXPECT_EQ(result.exit_status, 3);
        EXPECT_EQ(result.error_output, c.message);
    }
}

// Shared code ticks once: the rising prop's wait is three instructions and
// the display tail's one branch; the wait-and-loop prop's slot runs the
// state's code in place after its branch.
TEST_F(Props, RisingPropWaitTicksIntoItsDisplayTail) {
    lay(A, 0x0695EF, 0x8200);
    mox_write16(A + OBJ_X_INT, 0x1100);
    mox_write16(CAMERA_X, 0x1000);
    const auto wait = run(sub_0695EF, A);
    const auto tail = run(sub_06962A, A);
    EXPECT_EQ(wait.ticks, tail.ticks + 3);
    lay(B, 0x068611);
    mox_write8(B + OBJ_COUNTER, 5);
    const auto slot = run(sub_068630, B);
    EXPECT_EQ(slot.ticks, 4u);  // BR, SUB, BE, RET
    EXPECT_EQ(u8(B + OBJ_COUNTER), 4u);
    EXPECT_FALSE(on_screen(B));
}

}  // namespace
