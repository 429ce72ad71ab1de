// Stage 3's lifting event object and its edge-line marker, made by the
// frame script's step 2 and run by the executor frame after frame against a
// Python model of their descriptions (lifting_event_model.py): enemies
// registered, a screen-wide attack, the players' buttons and the camera
// vary as the model's scenario says.
#include <cstdio>
#include <string>
#include <vector>

#include "game/display/addresses.h"
#include "game/kernel/globals.h"
#include "game/objects/objects.h"
#include "game/scenes/event_scripts.h"
#include "game/stage/stage.h"
#include "game/stage/tests/companions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_104142);  // stage 3's step 2: the event's set-up
V60_EXTERN(sub_06B9E4);
V60_EXTERN(sub_06BCA9);
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_134DEC);  // the entrance

namespace {

using namespace stage_companions_test;

struct lift_script {
    uint32_t address;
    std::vector<std::vector<int>> frames;  // duration, flag byte, dx, dh, sprite id
};
struct lift_setup {
    uint16_t x, edge_x, edge_base, edge_div, edge_mul;
};
struct lift_inputs {
    uint8_t enemies, attack;
    uint16_t camera_x, fraction;
    uint8_t active[4], pressed[4];
};
struct lift_state {
    int present, state;
    uint16_t height, fraction;
    int zoom, zoom2, counter, draw_kind;
    uint16_t x;
    int marker;
    uint16_t edge_x, edge_base, edge_div, edge_mul;
    int mode, event_flag, sound_count;
    int sounds[3];
    int shown;
};
struct lift_frame {
    lift_inputs in;
    lift_state out;
};

#include "lifting_event_cases.inc"

constexpr uint32_t EVENT = SMALL_OBJECT_POOL, MARKER = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE;
constexpr uint32_t EDGE_VALUES[4] = {EDGE_LINE_X, objects::EDGE_LINE_BASE, objects::EDGE_LINE_DIV,
                                     objects::EDGE_LINE_MUL};

class LiftingEvent : public CompanionsTest {
  protected:
    void SetUp() override {
        CompanionsTest::SetUp();
        for (const lift_script &s : LIFT_SCRIPTS) {
            uint32_t a = s.address;
            guest_test::put16(a, uint16_t(s.frames.size()));
            a += 2;
            for (const std::vector<int> &f : s.frames) {
                guest_test::put8(a, uint8_t(f[0]));
                guest_test::put8(a + 1, uint8_t(f[1]));
                guest_test::put8(a + 2, uint8_t(f[2]));
                guest_test::put8(a + 3, uint8_t(f[3]));
                guest_test::put16(a + 4, uint16_t(f[4]));
                a += 6;
            }
        }
        mox_write16(CAMERA_Y, LIFT_CAMERA_Y);
        mox_write8(scenes::STAGE_EVENT_FLAGS, 0x80);  // set by the stage's set-up
        mox_write8(objects::STAGE_SECTION_STEP, 2);
        mox_write16(CAMERA_X, LIFT_START_CAMERA);
        for (unsigned p = 0; p < 4; p++) {
            mox_write32(PLAYER_RECORDS + PLAYER_RECORD_SIZE * p + PR_CONTROLS, CONTROLS_RECORD + p);
        }
    }
    // The frame script's step 2 at the event's camera with no enemy.
    void start() {
        ASSERT_TRUE(call(sub_104142).returned());
        ASSERT_EQ(mox_read32(EVENT + OBJ_HANDLER), scenes::STAGE3_EVENT_HANDLER);
    }
    // Sound codes queued since `from` (the write index).
    static std::vector<int> sounds_since(uint8_t from) {
        std::vector<int> codes;
        for (uint8_t k = from; k != mox_read8(kernel::SOUND_RING_WRITE); k = uint8_t((k + 1) & 0x1F))
            codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
};

TEST_F(LiftingEvent, FollowsTheModelFrameByFrame) {
    for (uint32_t v : EDGE_VALUES) mox_write16(v, 0x7777);
    const uint8_t sounds_at = mox_read8(kernel::SOUND_RING_WRITE);
    start();
    // The set-up: the event object at the middle of the screen, the marker
    // beside it showing the line's apex and sizes from 64/96.
    EXPECT_EQ(sounds_since(sounds_at), (std::vector<int>{231}));
    EXPECT_EQ(mox_read16(EVENT + OBJ_X_INT), LIFT_SETUP.x);
    EXPECT_EQ(mox_read16(MARKER + OBJ_FLAGS), MARKER_FLAGS);
    EXPECT_EQ(mox_read32(MARKER + OBJ_HANDLER), MARKER_HANDLER);
    EXPECT_EQ(mox_read32(MARKER + OBJ_OWNER), EVENT);
    EXPECT_EQ(mox_read32(MARKER + OBJ_ANIM), MARKER_ANIM);
    EXPECT_EQ(mox_read8(MARKER + OBJ_DRAW_KIND), 5u);
    const uint16_t setup[4] = {LIFT_SETUP.edge_x, LIFT_SETUP.edge_base, LIFT_SETUP.edge_div, LIFT_SETUP.edge_mul};
    for (unsigned k = 0; k < 4; k++) EXPECT_EQ(mox_read16(EDGE_VALUES[k]), setup[k]) << k;
    EXPECT_EQ(setup[2], 232u);
    EXPECT_EQ(setup[3], 176u);
    const uint8_t slot = mox_read8(EVENT + OBJ_PALETTE_SLOT);
    EXPECT_EQ(mox_read8(MARKER + OBJ_PALETTE_SLOT), slot);
    EXPECT_EQ(slot_references(slot), 2u);

    unsigned frame = 0;
    for (const lift_frame &f : LIFT_FRAMES) {
        frame++;
        SCOPED_TRACE(frame);
        mox_write8(ENEMY_COUNT, f.in.enemies);
        mox_write8(SCREEN_ATTACK_OWNER, f.in.attack);
        mox_write16(CAMERA_X, f.in.camera_x);
        mox_write16(CAMERA_Y_FRACTION, f.in.fraction);
        for (unsigned p = 0; p < 4; p++) {
            mox_write8(PLAYER_ACTIVE + p, f.in.active[p]);
            mox_write8(CONTROLS_RECORD + p + scenes::CONTROLS_PRESSED_LANE, f.in.pressed[p]);
        }
        mox_write16(display::DISPLAYED_OBJECT_COUNT, 0);
        const uint8_t from = mox_read8(kernel::SOUND_RING_WRITE);
        ASSERT_TRUE(run_frame());
        const lift_state &o = f.out;
        ASSERT_EQ(mox_read16(EVENT + OBJ_FLAGS) != 0, o.present != 0);
        if (o.present) {
            EXPECT_EQ(mox_read8(EVENT + OBJ_STATE), o.state);
            EXPECT_EQ(mox_read16(EVENT + OBJ_HEIGHT_INT), o.height);
            EXPECT_EQ(mox_read16(EVENT + OBJ_HEIGHT), o.fraction);
            EXPECT_EQ(mox_read8(EVENT + OBJ_ZOOM), o.zoom);
            EXPECT_EQ(mox_read8(EVENT + OBJ_ZOOM + 1), o.zoom2);
            EXPECT_EQ(mox_read8(EVENT + OBJ_COUNTER), o.counter);
            EXPECT_EQ(mox_read8(EVENT + OBJ_DRAW_KIND), o.draw_kind);
            EXPECT_EQ(mox_read16(EVENT + OBJ_X_INT), o.x);
        }
        EXPECT_EQ(mox_read16(MARKER + OBJ_FLAGS) != 0, o.marker != 0);
        const uint16_t edge[4] = {o.edge_x, o.edge_base, o.edge_div, o.edge_mul};
        for (unsigned k = 0; k < 4; k++) EXPECT_EQ(mox_read16(EDGE_VALUES[k]), edge[k]) << k;
        EXPECT_EQ(mox_read8(objects::EDGE_LINE_MODE), o.mode);
        EXPECT_EQ(mox_read8(scenes::STAGE_EVENT_FLAGS) & 0x80, o.event_flag);
        EXPECT_EQ(sounds_since(from), std::vector<int>(o.sounds, o.sounds + o.sound_count));
        EXPECT_EQ(mox_read16(display::DISPLAYED_OBJECT_COUNT), o.shown);
        // Two references while both live, one once the marker has gone, none
        // after the event object.
        EXPECT_EQ(slot_references(slot), unsigned(o.present + o.marker));
    }
    EXPECT_FALSE(LIFT_FRAMES[std::size(LIFT_FRAMES) - 1].out.present);
    EXPECT_TRUE(statistics_untouched());
}

// With the pool full after the event object's record, no marker is made:
// the edge line's globals keep their values (its mode is set all the same),
// and the event object runs without it.
TEST_F(LiftingEvent, WithoutAFreeRecordNoMarker) {
    fill_small_pool(1);
    for (uint32_t v : EDGE_VALUES) mox_write16(v, 0x7777);
    mox_write8(objects::EDGE_LINE_MODE, 9);
    start();
    for (uint32_t v : EDGE_VALUES) EXPECT_EQ(mox_read16(v), 0x7777u);
    EXPECT_EQ(mox_read8(objects::EDGE_LINE_MODE), 0u);
    EXPECT_EQ(mox_read32(MARKER + OBJ_HANDLER), FILLER_HANDLER);  // the pool's own record, untouched
    for (unsigned n = 0; n < 3; n++) ASSERT_TRUE(run_frame());
    EXPECT_EQ(mox_read8(EVENT + OBJ_COUNTER), 77u);
    for (uint32_t v : EDGE_VALUES) EXPECT_EQ(mox_read16(v), 0x7777u);
    EXPECT_TRUE(statistics_untouched());
}

// The marker ends through the event object's end at 0x06BC37 once the
// event's state is above 2 (a signed compare: state -1 keeps it).
TEST_F(LiftingEvent, TheMarkerEndsOnceTheEventStateIsAbove2) {
    start();
    for (const int state : {2, -1, 3, 8}) {
        SCOPED_TRACE(state);
        mox_write16(MARKER + OBJ_FLAGS, MARKER_FLAGS);
        mox_write8(EVENT + OBJ_STATE, uint8_t(state));
        cpu.r[20] = MARKER;
        trace_ticks();
        const auto run = call(sub_06BCA9);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read16(MARKER + OBJ_FLAGS) == 0, state > 2);
        EXPECT_EQ(ticked(0x06BC37), state > 2);
        EXPECT_EQ(ticked(0x06BCAC), state <= 2);
    }
}

// State 9 runs state 0's code, which follows the table; a state beyond it
// ends the run with the jump message.
TEST_F(LiftingEvent, State9RunsState0sCodeAndState10EndsTheRun) {
    start();
    mox_write8(EVENT + OBJ_STATE, 9);
    cpu.r[20] = EVENT;
    trace_ticks();
    EXPECT_TRUE(call(sub_06B9E4).returned());
    EXPECT_EQ(mox_read8(EVENT + OBJ_COUNTER), 79u);
    EXPECT_EQ(mox_read8(EVENT + OBJ_ZOOM), 33u);
    EXPECT_TRUE(ticked(0x06BA1C));
    EXPECT_FALSE(ticked(0x06BA01));
    mox_write8(EVENT + OBJ_STATE, 10);
    const auto fatal = guest_test::fatal_run([] {
        cpu.r[20] = EVENT;
        sub_06B9E4();
    });
    EXPECT_EQ(fatal.exit_status, 3);
    char expected[96];
    std::snprintf(expected, sizeof expected, "Jump from %06X to %06X has no translated target (frame %llu)\n", 0x06B9EB,
                  0x06BA01 + 3 * 10, static_cast<unsigned long long>(cpu.frames));
    EXPECT_EQ(fatal.error_output, expected);
}


// The object engine's entrance with the edge line the event keeps: a player
// object with flags bit 4 walks toward the line (as the fighters' frame end
// runs it: registered, then the entrance) and is captured, carried toward
// the screen's middle 2 pixels a frame; while the event object is out of
// sight and back it is held at camera_x + 160, height 0x0F00; once the
// event flies off it is released (bits 3, 4 and 11 cleared, state 1, depth
// 0x10F0) and the entrance leaves it alone.
TEST_F(LiftingEvent, TheEntranceCapturesHoldsAndReleasesAPlayer) {
    constexpr uint32_t PLAYER = PLAYER_OBJECTS, RECORD = PLAYER_RECORDS, OUTER = 0xABCDE0;
    start();
    lay(PLAYER, FILLER_HANDLER, 0x8010);
    mox_write32(PLAYER + OBJ_OWNER, RECORD);
    mox_write16(PLAYER + OBJ_X_INT, uint16_t(LIFT_START_CAMERA + 60));
    mox_write16(PLAYER + OBJ_DEPTH_INT, 0x1110);
    mox_write16(PLAYER + OBJ_HEIGHT_INT, 0x1000);
    mox_write32(PLAYER + OBJ_ANIM, mox_read32(COMPANION_ATTACHED_SCRIPTS_1));
    mox_write8(PLAYER + OBJ_FRAME_TIMER, 1);
    mox_write16(CAMERA_Y, LIFT_CAMERA_Y);
    unsigned captured_at = 0, held = 0, released_at = 0, frame = 0;
    int last_x = -1;
    while (frame < 400 && !released_at) {
        frame++;
        SCOPED_TRACE(frame);
        if (mox_read8(EVENT + OBJ_STATE) == 4 && mox_read16(EVENT + OBJ_HEIGHT_INT) >= LIFT_HOVER_HEIGHT)
            mox_write16(CAMERA_X, 0x1FFF);  // hovering: the end position, the leave
        ASSERT_TRUE(run_frame());
        cpu.r[20] = PLAYER;
        ASSERT_TRUE(call(sub_133065).returned());
        const uint8_t mode = mox_read8(objects::EDGE_LINE_MODE);
        v60_push(OUTER);
        cpu.r[20] = PLAYER;
        cpu.r[21] = RECORD;
        const auto run = call(sub_134DEC);
        if (run.target == guest_test::RETURN_SENTINEL) {
            EXPECT_EQ(run.stack_change, 0);
            cpu.r[31] += 4;
        } else {
            // Captured on the line: the return goes past the caller.
            EXPECT_EQ(run.target, OUTER);
            EXPECT_EQ(run.stack_change, 4);
            EXPECT_EQ(mode, 0u);
        }
        const unsigned flags = mox_read16(PLAYER + OBJ_FLAGS);
        const int x = mox_read16(PLAYER + OBJ_X_INT);
        if (mode == 0 && (flags & 8)) {
            if (!captured_at) captured_at = frame;
            if (last_x >= 0 && last_x < mox_read16(CAMERA_X) + 160) {
                EXPECT_GT(x, last_x);  // carried toward the middle
            }
            last_x = x;
            EXPECT_EQ(mox_read16(PLAYER + OBJ_DEPTH_INT), 0x1118u);
        }
        if (mode == 1) {
            held++;
            EXPECT_EQ(x, mox_read16(CAMERA_X) + 160);
            EXPECT_EQ(mox_read16(PLAYER + OBJ_HEIGHT_INT), 0x0F00u);
            EXPECT_EQ(mox_read16(RECORD + PR_OUTPUT_BLINK_TIMER), 4u);
        }
        if (mode == 2) {
            released_at = frame;
            EXPECT_EQ(flags & 0x0818, 0u);
            EXPECT_EQ(mox_read8(PLAYER + OBJ_STATE), 1u);
            EXPECT_EQ(mox_read16(PLAYER + OBJ_DEPTH_INT), 0x10F0u);
            EXPECT_EQ(x, 0x1FFF + 160);
        }
    }
    EXPECT_NE(captured_at, 0u);
    EXPECT_GT(held, 20u);  // out of sight, down, the hover and the leave
    ASSERT_NE(released_at, 0u);
    // Flags bit 4 gone: the entrance does nothing more.
    mox_write16(PLAYER + OBJ_X_INT, 0x1234);
    cpu.r[20] = PLAYER;
    EXPECT_TRUE(call(sub_134DEC).returned());
    EXPECT_EQ(mox_read16(PLAYER + OBJ_X_INT), 0x1234u);
}

}  // namespace
