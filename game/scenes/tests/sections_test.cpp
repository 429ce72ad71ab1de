// The camera and section controller: the following camera, the climb, the
// section states and their tails, the presence check and the marker.
#include <string>

#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// The five routines under test, by address: 0654E0 is the controller that frame() runs, 065568
// arms or clears the marker timer, 065AC0 is the presence check, 065AF3 starts the marker and
// 065B8F is its handler for one frame.
V60_EXTERN(sub_0654E0);
V60_EXTERN(sub_065568);
V60_EXTERN(sub_065AC0);
V60_EXTERN(sub_065AF3);
V60_EXTERN(sub_065B8F);

namespace {

using namespace framework_test;

inline constexpr uint32_t SECTION = 0x20C300;  // the current section_entry, in work RAM
inline constexpr uint32_t BOUNDS = 0x20C400;   // a stage_bounds record and its two flat tables
// The camera x at which the section's state takes over. The baseline camera at 0x1000 is 0x200
// short of it, so a test that wants the limit moves the camera or writes a nearer limit.
inline constexpr uint16_t LIMIT = 0x1200;

// Writes a small section, flat bounds and camera into emulated memory and runs the controller one
// frame at a time. Most loops over cases call SetUp() again, because a frame changes the camera,
// state and flags that the next case expects at the baseline.
class SectionTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        section(LIMIT, 0, 30);
        mox_write32(SECTION_LIST_POINTER, SECTION);
        bounds(0x0F00, 0x1100);
        mox_write32(objects::STAGE_BOUNDS_POINTER, BOUNDS);
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(CAMERA_Y, 0x1000);
        mox_write8(SEQUENCE_STEP, 20);
        mox_write8(STAGE_NUMBER, 3);
        mox_write8(MARKER_TIMER, 0);  // armed: 64
        mox_write8(IO_CONTROL, 0x06);
    }
    // Fills the four-byte record: the limit as a halfword, then the state entered there, then the
    // sequence step that follows the section. Only the record changes; SECTION_STATE, the state
    // now running, is a separate byte.
    static void section(uint16_t limit, uint8_t state, uint8_t next) {
        mox_write16(SECTION, limit);
        mox_write8(SECTION + 2, state);
        mox_write8(SECTION + 3, next);
    }
    // Flat tables: camera_y from `low` up to `high`.
    static void bounds(uint16_t low, uint16_t high) {
        // The record's first pointer leads to the lower table, the second to the upper one. Both
        // entries of a table carry the same value, so the bound does not depend on which one
        // applies. A table takes 12 bytes and so fits in the 0x20 between the two.
        mox_write32(BOUNDS, BOUNDS + 0x10);
        mox_write32(BOUNDS + 4, BOUNDS + 0x30);
        for (const auto &[table, value] : {std::pair{BOUNDS + 0x10, low}, std::pair{BOUNDS + 0x30, high}}) {
            mox_write16(table, 0);
            mox_write16(table + 2, value);
            mox_write16(table + 4, 0);
            mox_write16(table + 6, 0xF000);
            mox_write16(table + 8, value);
            mox_write16(table + 10, 0);
        }
    }
    // Player object k: active or not, its state, saved x and depth, ground.
    static void player(unsigned k, bool active, int8_t state, uint16_t x, uint16_t depth, uint16_t ground = 0) {
        const uint32_t o = player_object(k);
        // An inactive object still gets a nonzero flags word, so a routine that tested for nonzero
        // instead of the top bit would count it as a player.
        mox_write16(o + OBJ_FLAGS, active ? 0x8000 : 0x0400);
        // The state is signed: -1 is stored as 0xFF, and the presence and walk-out tests use it as
        // a value of its own.
        mox_write8(o + OBJ_STATE, uint8_t(state));
        mox_write16(o + OBJ_SAVED_X, x);
        mox_write16(o + OBJ_SAVED_DEPTH, depth);
        mox_write16(o + OBJ_GROUND, ground);
    }
    // One controller call: where it returned to (its caller's return also
    // when the presence check drops the controller's).
    uint32_t frame() {
        const auto run = call(sub_0654E0);
        // The stack must balance on both ways out. When the presence check drops its own return
        // address it returns on the controller's, which frees the same bytes as two ordinary
        // returns.
        EXPECT_EQ(run.stack_change, 0);
        return run.target;
    }
    // Differs from RETURN_SENTINEL, so the presence test can tell which of the two stacked
    // addresses was taken.
    static constexpr uint32_t OUTER_RETURN = 0x0C0DE0;
    // The deepest position that keeps the vertical step at 0.
    static constexpr uint16_t level(uint16_t camera_y) { return uint16_t(camera_y + FOLLOW_LINE); }
};

// ---- the following camera

TEST_F(SectionTest, HorizontalFollowing) {
    // One frame in state 0. The marker timer doubles as a witness: it reads 0 after a frame that
    // scrolled and 64 after one that stood still.
    struct follow_case {
        const char *name;
        uint16_t camera_x;
        uint16_t xs[2];  // saved x of players 0 and 1 (0: inactive)
        uint8_t event_flags;
        uint16_t camera_after;
        uint8_t marker_after;
    };
    const uint16_t c = 0x1000;
    // The edges of the rule, as offsets from the camera: a player at +161 pushes and one at +160
    // does not; another at +79 holds the camera back and one at +80 does not. Event bit 2 scrolls
    // without a pusher and despite the lagger at +10. From LIMIT on, nothing scrolls.
    const follow_case cases[] = {
        {"a pusher", c, {c + 161, 0}, 0, c + 1, 0},
        {"at +160 no push", c, {c + 160, 0}, 0, c, 64},
        {"a lagger holds the pusher", c, {c + 200, c + 79}, 0, c, 64},
        {"at +80 no lag", c, {c + 200, c + 80}, 0, c + 1, 0},
        {"bit 2 moves it anyway", c, {c + 100, c + 10}, 4, c + 1, 0},
        {"limit - 1 with a pusher", LIMIT - 1, {LIMIT + 200, 0}, 0, LIMIT, 0},
        {"at the limit", LIMIT, {LIMIT + 200, 0}, 0, LIMIT, 64},
        {"past the limit moves on", LIMIT + 5, {0, c}, 0, LIMIT + 5, 64},
    };
    for (const follow_case &f : cases) {
        SCOPED_TRACE(f.name);
        SetUp();
        section(LIMIT, 0, 30);
        mox_write16(CAMERA_X, f.camera_x);
        mox_write8(STAGE_EVENT_FLAGS, f.event_flags);
        // The depth is exactly on the follow line, so the vertical step is 0 and a change of
        // camera y would show up as an error.
        for (unsigned k = 0; k < 2; k++) player(k, f.xs[k] != 0, 0, f.xs[k], level(0x1000));
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read16(CAMERA_X), f.camera_after);
        EXPECT_EQ(mox_read16(CAMERA_Y), 0x1000u);
        EXPECT_EQ(mox_read8(MARKER_TIMER), f.marker_after);
        // Stays 0 even at the limit, since the record's own state is 0 in these cases.
        EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
    }
}

// Uses a nonzero state in the record, so that the frame in which it is taken over can be seen.
TEST_F(SectionTest, ReachingTheLimitEntersTheSectionsStateAFrameLater) {
    section(LIMIT, 8, 30);
    mox_write16(CAMERA_X, LIMIT - 1);
    player(0, true, 0, LIMIT + 200, level(0x1000));
    mox_write8(ENEMY_COUNT, 1);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(CAMERA_X), LIMIT);
    // The frame that steps from LIMIT - 1 onto LIMIT keeps state 0. The next one starts at the
    // limit, leaves the camera there and takes the 8 from the record.
    EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(CAMERA_X), LIMIT);
    EXPECT_EQ(mox_read8(SECTION_STATE), 8u);
    EXPECT_EQ(mox_read8(MARKER_TIMER), 0u);  // an enemy: no marker
}

TEST_F(SectionTest, VerticalStepOfOnePixelInsideTheBounds) {
    // The camera compares depth plus ground with the follow line, so both are inputs. Here `low`
    // and `high` replace the baseline bounds.
    struct vertical_case {
        uint16_t camera_y, depth, ground;
        uint16_t low, high;
        uint16_t after;
    };
    const uint16_t y = 0x1000;
    // The step is one pixel whatever the distance: 5 too deep and 1 too deep both give y + 1. The
    // bounds are applied after it and may move the camera further: with the lower bound at y + 4
    // the result is y + 4, although the step itself went up.
    const vertical_case cases[] = {
        {y, uint16_t(level(y) + 5), 0, 0x0F00, 0x1100, y + 1},
        {y, uint16_t(level(y) - 60), 50, 0x0F00, 0x1100, y - 1},
        {y, uint16_t(level(y) + 1), 0, 0x0F00, 0x1100, y + 1},
        {y, level(y), 0, 0x0F00, 0x1100, y},
        {y, uint16_t(level(y) - 1), 0, 0x0F00, 0x1100, y - 1},
        {y, uint16_t(level(y) + 9), 0, 0x0F00, y + 1, y + 1},   // at the upper bound: the bound
        {y, uint16_t(level(y) + 9), 0, 0x0F00, y, y},
        {y, uint16_t(level(y) - 9), 0, y, 0x1100, y},           // the lower bound wins
        {y, uint16_t(level(y) - 9), 0, y + 4, 0x1100, y + 4},
    };
    for (const vertical_case &v : cases) {
        SCOPED_TRACE(std::to_string(v.depth) + " " + std::to_string(v.low) + " " + std::to_string(v.high));
        SetUp();
        bounds(v.low, v.high);
        mox_write16(CAMERA_Y, v.camera_y);
        player(0, true, 0, 0x1050, v.depth, v.ground);
        // In the first case the depths are 5 below the line and 15 above it. Their average would
        // move the camera up, so the expected y + 1 shows that the deeper player decides.
        player(2, true, 0, 0x1050, uint16_t(v.depth - 20), v.ground);  // the deepest counts
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read16(CAMERA_Y), v.after);
    }
}

TEST_F(SectionTest, NoActivePlayerArmsTheMarkerOrSkipsTheDispatch) {
    // State 0: the marker is armed, nothing moves.
    player(0, false, 0, 0x1100, 0x2000);
    mox_write8(MARKER_TIMER, 0);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(MARKER_TIMER), 64u);
    // The inactive object is 256 to the right and at depth 0x2000, enough to scroll both ways if
    // its flags were not checked.
    EXPECT_EQ(mox_read16(CAMERA_X), 0x1000u);
    EXPECT_EQ(mox_read16(CAMERA_Y), 0x1000u);
    // State 1 (the stage exit, here at once): the vertical step still runs
    // (towards depth 0: up), the presence check returns past the controller
    // to its caller while bit 7 is clear; with bit 7 the state runs.
    for (const uint8_t flags : {0x00, 0x80}) {
        SCOPED_TRACE(flags);
        SetUp();
        mox_write8(SECTION_STATE, 1);
        mox_write8(GAME_FLAGS, flags);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read16(CAMERA_Y), flags ? 0x1000u : 0x0FFFu);  // bit 7 stops the following camera
        // 0xA0 is the bit 7 set beforehand plus the fade tail's 0x20, proof that the state's
        // handler ran. With flags 0 the handler is not reached and the byte stays 0.
        EXPECT_EQ(mox_read8(GAME_FLAGS), flags ? 0xA0u : 0u);       // the fade tail's bit 5
    }
    // A player in a state above 26 ends the check at once: present.
    SetUp();
    mox_write8(SECTION_STATE, 1);
    player(1, true, 27, 0x1050, level(0x1000));
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x20u);
    // State 6 is dispatched without the check.
    SetUp();
    mox_write8(SECTION_STATE, 6);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    // The counter went from 0 to 1, so the handler ran with no active player and bit 7 clear.
    EXPECT_EQ(mox_read16(SCENE_COUNTER), 1u);
}

// Calls the check directly, with no controller around it, to look at the stack itself. It returns
// past its caller only when no player is active and bit 7 of the game flags is clear.
TEST_F(SectionTest, PresenceCheckDropsItsReturnAddress) {
    // Two sentinels: the routine's own return and its caller's.
    struct presence {
        bool active;
        int8_t state;
        uint8_t flags;
        bool past;
    };
    for (const presence &p : {presence{false, 0, 0, true}, presence{false, 0, 0x80, false}, presence{true, 26, 0, false},
                              presence{true, -1, 0, false}, presence{true, 27, 0, false}}) {
        SCOPED_TRACE(std::to_string(p.active) + " " + std::to_string(p.state) + " " + std::to_string(p.flags));
        // Object 3 is the one made active, so the check has to look beyond the first two players
        // to find it.
        player(3, p.active, p.state, 0x1000, 0x1000);
        mox_write8(GAME_FLAGS, p.flags);
        // Stands for the controller's own return address; call() then puts the sentinel above it.
        v60_push(OUTER_RETURN);
        const auto run = call(sub_065AC0);
        EXPECT_EQ(run.target, p.past ? OUTER_RETURN : guest_test::RETURN_SENTINEL);
        // 4 is the one extra address taken off the stack when the check returns past its caller.
        EXPECT_EQ(run.stack_change, p.past ? 4 : 0);
        // In the other cases the pushed address is still on the stack. Resetting the stack
        // pointer, r31, gives the next case the same start.
        cpu.r[31] = guest_test::MAIN_STACK_TOP;
    }
}

// ---- the climb (state 5)

TEST_F(SectionTest, TheClimbRisesWhileThePlayersAverageIsHigh) {
    // Inputs for one frame of state 5. The camera rises when the average depth of the active
    // players is above the climb line and none of them has edge bits set.
    struct climb_case {
        const char *name;
        uint16_t depths[2];  // 0: inactive
        uint8_t edge;        // player 1's edge bits
        uint16_t zoom;
        bool climbs;
    };
    const uint16_t high = uint16_t(0x1000 + CLIMB_LINE - 1);  // average - 4304 - camera_y = -1
    // In the second case one player is 9 below the line, but high - 10 and high + 10 average to
    // `high`, so the climb goes on. In the third the difference is exactly 0, which is no longer
    // high enough.
    const climb_case cases[] = {
        {"one high", {high, 0}, 0, 0x2000, true},
        {"average high", {uint16_t(high - 10), uint16_t(high + 10)}, 0, 0x2000, true},
        {"average at the line", {uint16_t(high + 1), 0}, 0, 0x2000, false},
        {"one held at the edge", {high, high}, 1, 0x2000, false},
        {"none", {0, 0}, 0, 0x2000, false},
    };
    for (const climb_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(SECTION_STATE, 5);
        mox_write16(SECTION_ZOOM, c.zoom);
        // A leftover value, so that the result is seen to be written in both outcomes: 12 when
        // climbing at zoom 0x2000, 0 otherwise.
        mox_write8(SECTION_ZOOM_STEP, 9);
        mox_write32(CAMERA_Y_FIXED, 0x10008000);
        for (unsigned k = 0; k < 2; k++) player(k, c.depths[k] != 0, 0, 0x1050, c.depths[k]);
        mox_write8(player_object(1) + OBJ_EDGE_BITS, c.edge);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        // The rise is 1.75 times the zoom in integer steps: 0x2000 + (0x6000 >> 2) = 0x3800, which
        // takes 0x10008000 to 0x10004800.
        const uint32_t rise = c.zoom + ((3u * c.zoom) >> 2);
        EXPECT_EQ(mox_read32(CAMERA_Y_FIXED), c.climbs ? 0x10008000u - rise : 0x10008000u);
        EXPECT_EQ(mox_read8(SECTION_ZOOM_STEP), c.climbs ? (3u * c.zoom) >> 11 : 0u);
        // The depth origin follows the camera in a climbing frame only; otherwise it keeps its 0.
        EXPECT_EQ(mox_read16(DEPTH_ORIGIN), c.climbs ? mox_read16(CAMERA_Y) : 0u);
        EXPECT_EQ(mox_read8(MARKER_TIMER), 64u);
        EXPECT_EQ(mox_read8(SECTION_STATE), 5u);
    }
    // At 0x3000 the state ends the scene with the next step once the enemies are cleared.
    SetUp();
    mox_write8(SECTION_STATE, 5);
    mox_write16(SECTION_ZOOM, 0x3000);
    player(0, true, 0, 0x1050, high);
    mox_write8(ENEMY_COUNT, 2);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 20u);
    mox_write8(ENEMY_COUNT, 0);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    // This end adds one to the current step, 20 to 21, and does not use the 30 in the section
    // record.
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 21u);
    EXPECT_EQ(mox_read8(SCENE_INDEX), 5u);
    EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x90u);
}

// ---- the states and their tails

// The stage exit (state 1): enemies hold it; the next step's scene 3 or 4
// and steps 8 and 9 go on at once, other stages fade first; stages 9 and 11
// walk the players out.
TEST_F(SectionTest, StageExitAndItsTails) {
    const uint8_t next = 30;  // step_scene_table[30] of the synthetic set
    // The fading cases need a next step whose scene is neither 3 nor 4, as those two skip the
    // fade. The asserts check that premise against the ROM table before the cases rely on it.
    const uint8_t scene = rom8(STEP_SCENE_TABLE + next);
    ASSERT_NE(scene, 3);
    ASSERT_NE(scene, 4);
    struct exit_case {
        uint8_t step, stage, next_step;
        bool at_once;
    };
    // The first step whose scene is 3. The search has no end of its own and needs the synthetic
    // table to hold a 3.
    uint8_t step3 = 0;
    while (rom8(STEP_SCENE_TABLE + step3) != 3) step3++;
    for (const exit_case &e : {exit_case{20, 3, next, false}, exit_case{8, 3, next, true}, exit_case{9, 3, next, true},
                               exit_case{20, 3, step3, true}}) {
        SCOPED_TRACE(std::to_string(e.step) + " " + std::to_string(e.next_step));
        SetUp();
        // The limit equals the camera x and the record's state is also 1, so the record and the
        // state written below agree.
        section(0x1000, 1, e.next_step);
        mox_write8(SECTION_STATE, 1);
        mox_write8(SEQUENCE_STEP, e.step);
        // Bit 0 is a bystander that must survive: it is still there in 0x21, 0x91 and 0xB1 below.
        mox_write8(GAME_FLAGS, 0x01);
        player(0, true, 0, 0x1050, level(0x1000));
        mox_write8(ENEMY_COUNT, 1);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x01u);
        mox_write8(ENEMY_COUNT, 0);
        // With the enemies gone, bit 7 of the event flags holds the exit by itself. It must be
        // clear as well before the tail can start.
        mox_write8(STAGE_EVENT_FLAGS, 0x80);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x01u);
        mox_write8(STAGE_EVENT_FLAGS, 0);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        if (!e.at_once) {
            // The fade tail: bit 5, the music's fade, the mixer fade-out.
            EXPECT_EQ(mox_read8(GAME_FLAGS), 0x21u);
            EXPECT_EQ(mox_read8(MUSIC_REQUEST), 0x80u);
            EXPECT_EQ(mox_read8(MUSIC_FADE_STEP), 1u);
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 8, 8u);
            // Bit 3 of the frame requests is still set from the frame before, and the tail waits
            // as long as it is.
            EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);  // still fading
            EXPECT_EQ(mox_read8(SECTION_STATE), 1u);
            mox_write32(FRAME_REQUEST_BITS, 0);
            // Cleared by hand, so the 0 expected after the next frame shows that the finished fade
            // does not request the music's fade again.
            mox_write8(MUSIC_REQUEST, 0);
            EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
            EXPECT_EQ(mox_read8(MUSIC_REQUEST), 0u);
            // SetUp() put 0x06 in IO_CONTROL; the shadow ends up with bit 1 off.
            EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW), 0x04u);
        }
        EXPECT_EQ(mox_read8(SEQUENCE_STEP), e.next_step);
        EXPECT_EQ(mox_read8(SCENE_INDEX), 1u);
        EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
        // The targets are brought level with the camera, so no scroll distance is left over for
        // the next scene.
        EXPECT_EQ(mox_read16(CAMERA_TARGET_X), mox_read16(CAMERA_X));
        EXPECT_EQ(mox_read16(objects::CAMERA_TARGET_Y), mox_read16(CAMERA_Y));
        // Going on sets 0x90. With the bystander bit that makes 0x91, and 0xB1 when the fade tail
        // added its 0x20 first.
        EXPECT_EQ(mox_read8(GAME_FLAGS), e.at_once ? 0x91u : 0xB1u);
    }
}

TEST_F(SectionTest, StagesNineAndElevenWalkThePlayersOutFirst) {
    // One frame of the stage exit, with player 1 as the variable. `fades` tells whether he counts
    // as in place, which lets the tail run in that same frame.
    struct walk_case {
        uint8_t stage;
        int8_t state;
        uint16_t x_offset, depth;
        bool fades;
    };
    // In place means state 0 or 1 and an x offset from 136 to 184, both ends included. The depth
    // may be at most 0x10C0 in stage 9 and 0x1080 in stage 11, so the same player can be ready in
    // one stage and not in the other.
    const walk_case cases[] = {
        {9, 0, 136, 0x10C0, true}, {9, 1, 184, 0x10C0, true}, {9, 0, 135, 0x10C0, false}, {9, 0, 185, 0x10C0, false},
        {9, 0, 150, 0x10C1, false}, {9, 2, 150, 0x10C0, false}, {9, -1, 150, 0x10C0, false},
        {11, 0, 150, 0x1080, true}, {11, 0, 150, 0x1081, false},
    };
    for (const walk_case &w : cases) {
        SCOPED_TRACE(std::to_string(w.stage) + " " + std::to_string(w.state) + " " + std::to_string(w.x_offset) + " " +
                     std::to_string(w.depth));
        SetUp();
        mox_write8(STAGE_NUMBER, w.stage);
        section(0x1000, 1, 30);
        mox_write8(SECTION_STATE, 1);
        mox_write8(GAME_FLAGS, 0x01);
        // Player 0 is in place in all the cases, so a missing fade can only be due to player 1.
        player(0, true, 0, 0x1000 + 150, 0x1000);
        player(1, true, w.state, uint16_t(0x1000 + w.x_offset), w.depth);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(objects::ACTOR_SCENE_MODE), 6u);
        // Bit 7 is set as soon as the walk starts, in place or not; only the 0x20 of the fade
        // waits for the players.
        EXPECT_EQ(mox_read8(GAME_FLAGS), w.fades ? 0xA1u : 0x81u);
    }
}

TEST_F(SectionTest, CrossroadsTakeTheDoorOrTheRightExitInTheSameFrame) {
    // In `bits`, 1 marks the right exit as taken and 2 the door. Both together count as neither,
    // which opens the two exits again.
    struct cross_case {
        const char *name;
        uint8_t step, bits;
        uint16_t x_offset, depth_offset;
        uint8_t state;  // afterwards; 2 = no exit taken
    };
    // The door needs a depth offset above 144 and up to 160, and an x offset to the right of 128.
    // The right exit is taken at 265 but not at 230, whatever the depth. Taking one exit leaves
    // the other open.
    const cross_case cases[] = {
        {"door", 20, 0, 150, 150, 3},
        {"door at +160", 20, 0, 192, 160, 3},
        {"above the door", 20, 0, 150, 144, 2},
        {"below the door", 20, 0, 150, 161, 2},
        {"left of the door", 20, 0, 128, 150, 2},
        {"right", 20, 0, 265, 0, 4},
        {"between door and right", 20, 0, 230, 0, 2},
        {"right taken: none", 20, 1, 300, 0, 2},
        {"door taken: right only", 20, 2, 150, 150, 2},
        {"door taken: right", 20, 2, 265, 150, 4},
        {"both taken: as none", 20, 3, 150, 150, 3},
        {"step 8: the low byte, door taken", 8, 2, 150, 150, 2},
    };
    for (const cross_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(SECTION_STATE, 2);
        mox_write8(SEQUENCE_STEP, c.step);
        // This step's byte holds the bits; the other one the opposite.
        mox_write8(MARKER_PARAM, c.step == 8 ? c.bits : uint8_t(c.bits ^ 3));
        // Reading the wrong byte would change the outcome. In the step 8 case the right byte holds
        // 2 and the other 1, which would let the player through the door to state 3 instead of
        // staying in 2.
        mox_write8(MARKER_PARAM + 1, c.step == 8 ? uint8_t(c.bits ^ 3) : c.bits);
        const uint16_t depth = uint16_t(0x1000 + c.depth_offset);
        // Depth and ground add up to the follow line, so the following camera makes no vertical
        // step. A change of camera y then comes from the door's handler alone.
        player(0, true, 0, uint16_t(0x1000 + c.x_offset), depth, uint16_t(level(0x1000) - depth));
        mox_write8(MARKER_TIMER, 0);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(MARKER_TIMER), 64u);
        EXPECT_EQ(mox_read8(SECTION_STATE), c.state);
        const uint32_t byte = c.step == 8 ? MARKER_PARAM : MARKER_PARAM + 1;
        if (c.state == 3) {
            EXPECT_EQ(mox_read8(byte), c.bits | 2u);
            EXPECT_EQ(mox_read8(GAME_FLAGS), 0xA0u);
            EXPECT_EQ(mox_read8(objects::ACTOR_SCENE_MODE), 1u);
            EXPECT_EQ(mox_read16(objects::CAMERA_TARGET_Y), 0x1000u - 64);
            // The door's handler in this frame: the player stands in front: up one.
            EXPECT_EQ(mox_read16(CAMERA_Y), depth <= 0x10C0 ? 0x0FFFu : 0x1000u);
        } else if (c.state == 4) {
            EXPECT_EQ(mox_read8(GAME_FLAGS), 0x80u);
            EXPECT_EQ(mox_read8(objects::ACTOR_SCENE_MODE), 2u);
            // The target is 224 to the right, and scrolling waits for the player to reach 48
            // beyond it, offset 272. At 265 he is 7 short, so the camera stands in this frame.
            EXPECT_EQ(mox_read16(CAMERA_TARGET_X), 0x1000u + 224);
            EXPECT_EQ(mox_read16(CAMERA_X), 0x1000u);  // the player is not past the target + 48 yet
        } else {
            EXPECT_EQ(mox_read8(GAME_FLAGS), 0u);
        }
    }
    // An enemy holds the crossroads.
    SetUp();
    mox_write8(SECTION_STATE, 2);
    mox_write8(ENEMY_COUNT, 1);
    // At offset 300 he would take the right exit at once, were it not for the enemy.
    player(0, true, 0, 0x1000 + 300, 0x1000);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(SECTION_STATE), 2u);
}

TEST_F(SectionTest, DoorAndRightExitScrollToTheirTargets) {
    // The door: up to camera_target_y, then the section's next step (the
    // crossroads left game_flags bit 7 set: the following camera stands).
    mox_write8(SECTION_STATE, 3);
    mox_write8(GAME_FLAGS, 0x80);
    // Two pixels above the camera, hence two frames of one pixel each. The state is still 3 after
    // them, as leaving takes a later frame with the players in position.
    mox_write16(objects::CAMERA_TARGET_Y, 0x0FFE);
    player(0, true, 1, 0x1000 + 140, 0x10C0, level(0x1000) - 0x10C0);
    player(1, true, 0, 0x1000 + 141, 0x10B0, level(0x1000) - 0x10C0);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(CAMERA_Y), 0x0FFEu);
    EXPECT_EQ(mox_read8(SECTION_STATE), 3u);
    // The threshold is offset 140: player 0 stands exactly there and passes, while 139 makes the
    // whole group wait.
    mox_write16(player_object(1) + OBJ_SAVED_X, 0x1000 + 139);  // one behind: waits
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(SECTION_STATE), 3u);
    mox_write16(player_object(1) + OBJ_SAVED_X, 0x1000 + 141);
    // A leftover value, so that the 0 expected below is known to be written.
    mox_write8(SCENE_INDEX, 9);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
    EXPECT_EQ(mox_read8(SCENE_INDEX), 0u);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 30u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x90u);
    EXPECT_EQ(mox_read16(CAMERA_TARGET_X), 0x1000u);
    // The right exit: right by 2 to camera_target_x, then the exit's list.
    for (const uint8_t step : {20, 8}) {
        SCOPED_TRACE(int(step));
        SetUp();
        mox_write8(SECTION_STATE, 4);
        mox_write8(SEQUENCE_STEP, step);
        mox_write8(GAME_FLAGS, 0x80);
        mox_write16(CAMERA_TARGET_X, 0x1004);
        // Exactly 48 beyond the target, the nearest position that lets the camera scroll. Two
        // frames of 2 pixels reach 0x1004 and the third makes the exit.
        player(0, true, 0, 0x1004 + 48, level(0x1000));
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read16(CAMERA_X), 0x1002u);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read16(CAMERA_X), 0x1004u);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
        EXPECT_EQ(mox_read32(SECTION_LIST_POINTER), step == 8 ? SECTION_EXIT_STEP8 : SECTION_EXIT);
        // The exit sets bit 0 in the byte that belongs to this step and leaves the other alone.
        // The crossroads read the same bit to close the right exit.
        EXPECT_EQ(mox_read8(step == 8 ? MARKER_PARAM : MARKER_PARAM + 1), 1u);
        EXPECT_EQ(mox_read8(step == 8 ? MARKER_PARAM + 1 : MARKER_PARAM), 0u);
        // Bit 7 is cleared again, which hands the camera back to the following code.
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0u);
    }
}

TEST_F(SectionTest, TimedEndCountsItsHalfwordTo180) {
    mox_write8(SECTION_STATE, 6);
    mox_write8(GAME_FLAGS, 0x01);
    // Two short of the end, so one frame counts without effect and the next reaches 180.
    mox_write16(SCENE_COUNTER, 178);
    mox_write8(ENEMY_COUNT, 1);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(SCENE_COUNTER), 178u);
    mox_write8(ENEMY_COUNT, 0);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(SCENE_COUNTER), 179u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x01u);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(SCENE_COUNTER), 180u);
    // The frame that brings the counter to 180 also starts the tail; no further frame passes
    // between them.
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x21u);  // the fade tail
    // A window wipe's end (transition_kind negative) ends the fade.
    mox_write8(TRANSITION_KIND, 0xFF);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 30u);
    EXPECT_EQ(mox_read8(SCENE_INDEX), 6u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0xB1u);
}

// Goes through state 7 in order: the players walk to their places, the camera scrolls to its
// target, then a short count ends the state. PLAYERS_IN_PLACE separates the first phase from the
// second.
TEST_F(SectionTest, CameraToTargetWaitsForThePlayersInPlace) {
    mox_write8(SECTION_STATE, 7);
    mox_write16(CAMERA_TARGET_X, 0x1004);
    player(0, true, 0, 0x1000 + 272, 0x10F0);
    player(1, true, 0, 0x1000 + 271, 0x10F0);  // not yet
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(objects::ACTOR_SCENE_MODE), 4u);
    EXPECT_EQ(mox_read8(PLAYERS_IN_PLACE), 0u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x80u);
    // Now x is right and the depth is one short. In place means an offset of at least 272 and a
    // depth of at least 0x10F0, for both players in the same frame.
    mox_write16(player_object(1) + OBJ_SAVED_DEPTH, 0x10EF);
    mox_write16(player_object(1) + OBJ_SAVED_X, 0x1000 + 272);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(PLAYERS_IN_PLACE), 0u);
    mox_write16(player_object(1) + OBJ_SAVED_DEPTH, 0x10F0);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(PLAYERS_IN_PLACE), 1u);
    EXPECT_EQ(mox_read8(objects::ACTOR_SCENE_MODE), 0u);
    // The frame that finds the players in place only switches the phase; the camera starts moving
    // in the next one.
    EXPECT_EQ(mox_read16(CAMERA_X), 0x1000u);
    // The camera moves; a player behind the target + 48 is walked on.
    mox_write16(player_object(1) + OBJ_SAVED_X, 0x1004 + 47);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(CAMERA_X), 0x1002u);
    EXPECT_EQ(mox_read8(objects::ACTOR_SCENE_MODE), 5u);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read16(CAMERA_X), 0x1004u);
    // At the target the counter goes 1, 2, 3, 4, and the fifth frame ends the state and clears it.
    // Player 1 is still one pixel behind, which does not hold up the count.
    for (unsigned n = 1; n <= 5; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
        EXPECT_EQ(mox_read8(SECTION_STATE), n < 5 ? 7u : 0u);
        EXPECT_EQ(mox_read8(SCENE_COUNTER), n < 5 ? n : 0u);
    }
    EXPECT_EQ(mox_read8(PLAYERS_IN_PLACE), 0u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0u);
    // With no player record active the phase flag stays 0.
    SetUp();
    mox_write8(SECTION_STATE, 7);
    mox_write8(GAME_FLAGS, 0x80);  // past the presence check
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    // With nobody to check, an empty search must not pass for everyone being in place, or the
    // camera would start off.
    EXPECT_EQ(mox_read8(PLAYERS_IN_PLACE), 0u);
}

// The left exit needs all active players at least 57 left of the camera: 0xFC7 is 0x1000 - 57 and
// passes, while 0xFC8 is one pixel short and holds the exit for both.
TEST_F(SectionTest, LeftExitAndStateNine) {
    mox_write8(SECTION_STATE, 8);
    mox_write8(GAME_FLAGS, 0x01);
    player(0, true, 1, 0xFC7, level(0x1000));
    player(1, true, 0, 0xFC8, level(0x1000));
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x01u);
    mox_write16(player_object(1) + OBJ_SAVED_X, 0xFC7);
    EXPECT_EQ(frame(), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x21u);
    // A state the table has no slot for.
    SetUp();
    mox_write8(SECTION_STATE, 9);
    player(0, true, 0, 0x1050, level(0x1000));
    // The dispatch is expected to stop the program, so it runs inside fatal_run and the test
    // compares the exit status and the message.
    const auto fatal = guest_test::fatal_run([this] { frame(); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_NE(fatal.error_output.find("to 0656C6 has no translated target"), std::string::npos) << fatal.error_output;
}

// ---- the marker

TEST_F(SectionTest, MarkerStartsWithTheSectionsScript) {
    // Selects the script the marker starts with. A `script` of 0 stands for the crossroads, where
    // the expected address is looked up in the ROM table by the exit bits.
    struct marker_case {
        uint8_t state, stage;
        uint16_t camera_x;
        uint8_t step, bits;
        uint32_t script;
    };
    // The climb uses its own script, and so does stage 10 as long as the camera x is at most
    // 0x1830; one pixel further the ordinary script is back.
    const marker_case cases[] = {
        {0, 3, 0x1000, 20, 0, MARKER_SCRIPT},
        {5, 3, 0x1000, 20, 0, MARKER_CLIMB_SCRIPT},
        {0, 10, 0x1830, 20, 0, MARKER_CLIMB_SCRIPT},
        {0, 10, 0x1831, 20, 0, MARKER_SCRIPT},
        {2, 3, 0x1000, 20, 2, 0},
        {2, 3, 0x1000, 8, 3, 0},
    };
    for (const marker_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.stage) + " " + std::to_string(c.step));
        SetUp();
        mox_write8(MARKER_TIMER, 64);
        mox_write8(SECTION_STATE, c.state);
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(CAMERA_X, c.camera_x);
        mox_write8(SEQUENCE_STEP, c.step);
        mox_write8(c.step == 8 ? MARKER_PARAM : MARKER_PARAM + 1, c.bits);
        // Leftover data in the slot. The 0 expected below shows that the slot is cleared before
        // its fields are filled.
        mox_write16(MARKER_SLOT + OBJ_X, 0x5555);
        EXPECT_TRUE(call(sub_065AF3).returned());
        // The table holds four-byte addresses, so bits 2 picks the one at offset 8.
        const uint32_t script = c.script ? c.script : rom32(CROSSROADS_MARKER_TABLE + 4 * c.bits);
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_FLAGS), 0x8200u);
        EXPECT_EQ(mox_read32(MARKER_SLOT + OBJ_HANDLER), MARKER_HANDLER);
        EXPECT_EQ(mox_read8(MARKER_SLOT + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_PALETTE_ID), MARKER_PALETTE);
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_X), 0u);  // cleared
        EXPECT_EQ(mox_read32(MARKER_SLOT + OBJ_ANIM), script);
        // The marker's position is stored just ahead of its script: x in the halfword 4 bytes
        // before it, depth in the one 2 bytes before.
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_SAVED_X), rom16(script - 4));
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_SAVED_DEPTH), rom16(script - 2));
        if (c.state == 2) {
            EXPECT_EQ(mox_read8(MARKER_SLOT + OBJ_PART2_PALETTE_SLOT), mox_read8(MARKER_SLOT + OBJ_PALETTE_SLOT));
        }
    }
    // Not at 64, or the slot taken: nothing.
    for (const auto &[timer, flags] : {std::pair{uint8_t(63), uint16_t(0)}, std::pair{uint8_t(64), uint16_t(0x0001)}}) {
        SetUp();
        mox_write8(MARKER_TIMER, timer);
        // 0x0001 lacks the active bit, yet the slot counts as taken: the start needs the whole
        // flags word to be 0.
        mox_write16(MARKER_SLOT + OBJ_FLAGS, flags);
        EXPECT_TRUE(call(sub_065AF3).returned());
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_FLAGS), flags);
    }
}

TEST_F(SectionTest, MarkerShowsSixtyFourFramesWithThreeSounds) {
    mox_write8(MARKER_TIMER, 64);
    EXPECT_TRUE(call(sub_065AF3).returned());
    std::vector<unsigned> sounds;
    unsigned frames = 0;
    while (mox_read16(MARKER_SLOT + OBJ_FLAGS) & 0x8000) {
        // The write position before the call is where a new sound code lands, so a change of
        // position both reveals a sound and tells where to read it.
        const uint8_t before = mox_read8(kernel::SOUND_RING_WRITE);
        const uint8_t timer = mox_read8(MARKER_TIMER);
        // The handler expects the address of its object in r20.
        cpu.r[20] = MARKER_SLOT;
        EXPECT_TRUE(call(sub_065B8F).returned());
        if (mox_read8(kernel::SOUND_RING_WRITE) != before) {
            EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES + before), MARKER_SOUND);
            // Records the timer as it was before the call, so the first sound, in the very first
            // frame, is noted as 64.
            sounds.push_back(timer);
        }
        // Keeps the test from hanging if the marker were not freed; the count below would then
        // fail.
        if (frames++ > 100) break;
    }
    EXPECT_EQ(frames, 65u);  // 64 shown, the 65th frees it
    EXPECT_EQ(sounds, (std::vector<unsigned>{64, 56, 48}));
    EXPECT_EQ(mox_read8(MARKER_TIMER), 0u);
    // Gone at once when an enemy is registered (the low nibble of enemy_count).
    for (const uint8_t enemies : {0x01, 0x10}) {
        SCOPED_TRACE(int(enemies));
        SetUp();
        mox_write8(MARKER_TIMER, 64);
        EXPECT_TRUE(call(sub_065AF3).returned());
        mox_write8(ENEMY_COUNT, enemies);
        cpu.r[20] = MARKER_SLOT;
        EXPECT_TRUE(call(sub_065B8F).returned());
        // Only the low nibble counts: 0x01 frees the slot and zeroes the timer, while with 0x10
        // the marker carries on and the timer drops to 63.
        EXPECT_EQ(mox_read16(MARKER_SLOT + OBJ_FLAGS) & 0x8000, enemies == 0x10 ? 0x8000u : 0u);
        EXPECT_EQ(mox_read8(MARKER_TIMER), enemies == 0x10 ? 63u : 0u);
    }
}

TEST_F(SectionTest, MarkerArming) {
    struct arming {
        uint8_t attack, alternate, enemies, timer_before, timer_after;
    };
    // An idle timer is set to 64, but one already running at 7 is left alone and not restarted. A
    // screen attack, the alternate stage mode or a nonzero low nibble of the enemy count clears
    // it; 0x30 does not.
    for (const arming &a : {arming{0, 0, 0, 0, 64}, arming{0, 0, 0x30, 7, 7}, arming{1, 0, 0, 7, 0}, arming{0, 1, 0, 7, 0},
                            arming{0, 0, 0x02, 7, 0}}) {
        // The routine's inputs are rewritten for each case, so the loop needs no SetUp() in
        // between.
        mox_write8(SCREEN_ATTACK_OWNER, a.attack);
        mox_write8(ALTERNATE_STAGE_MODE, a.alternate);
        mox_write8(ENEMY_COUNT, a.enemies);
        mox_write8(MARKER_TIMER, a.timer_before);
        EXPECT_TRUE(call(sub_065568).returned());
        EXPECT_EQ(mox_read8(MARKER_TIMER), a.timer_after);
    }
}

}  // namespace
