// The layer-bound groups on the scenes build of tundra_headless (harness/)
// through the stages the game plays them in: stage 10 (step 33, on a
// play-phase word) ends through its stage exit into stage 21 (step 15) with
// no fade, and stage 21's climb into stage 11 (step 41, on a play-phase
// word); the section entries' next steps and the step words are patched to
// make that sequence, and stage 11's next step has its slot past the scene
// table.
#include <sstream>

#include "game/flow/tests/headless_runs.h"
#include "game/globals.h"
#include "game/scenes/framework.h"
#include "game/scenes/tests/harness/harness.h"
#include "game/stage/stage.h"

namespace {

using namespace flow_headless;
using namespace stage;
using namespace game;

constexpr int FIRST_STEP = 33, CLIMB_STEP = 15, LAST_STEP = 41, STOP_STEP = 35;
constexpr uint32_t STAGE10_SECTION = 0x066B7A + 4 * 10, STAGE21_SECTION = 0x10336F;
constexpr uint32_t NEXT_STEP = 3;  // section_entry.next_step

// Free play, the four DIP switches on: button 2 joins, the presses move the
// step-select screen from step 0 to `step` (left from 0, so 48 - step
// presses), button 1 starts it.
std::string select_step(const std::string &name, int step) {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    unsigned frame = 70;
    for (int n = 0; n < 48 - step; n++, frame += 10) s += std::to_string(frame) + " press p1_left\n";
    return script(name, s + std::to_string(frame) + " press p1_button1\n");
}

run_output sequence_run(const std::string &name, unsigned frames, long dump) {
    std::map<uint32_t, uint8_t> patch;
    patch[STAGE10_SECTION + NEXT_STEP] = CLIMB_STEP;
    patch[STAGE21_SECTION + NEXT_STEP] = LAST_STEP;
    for (const int step : {FIRST_STEP, LAST_STEP}) {
        const uint32_t word = flow::STEP_WORD_TABLE + 2 * uint32_t(step);
        patch[word] = uint8_t(rom8(word) - 32);  // a play phase: the player pass makes the player
    }
    patch[flow::STEP_SCENE_TABLE + STOP_STEP] = uint8_t(scenes::SCENE_TABLE_ENTRIES);
    const std::string folder = rom_folder("layer_groups_sequence", {{20, 1}}, patch);
    return run(SCENES_PROGRAM, name,
               "--rom " + folder + " --frames " + std::to_string(frames) + " --script " + select_step(name, FIRST_STEP),
               dump);
}

// The board frame of the probe's first frame in each stage, from the
// harness's "[stage] N" notes.
std::map<unsigned, long> stage_frames(const run_output &r) {
    std::map<unsigned, long> found;
    for (const std::string &l : r.err) {
        if (l.rfind("[stage] ", 0) != 0) continue;
        std::istringstream in(l.substr(8));
        unsigned stage;
        std::string at, frame_word;
        unsigned long frame, board;
        in >> std::hex >> stage >> std::dec >> at >> frame_word >> frame >> board;
        if (!found.count(stage)) found[stage] = long(board);
    }
    return found;
}

// The active small-pool records of a dump with that handler.
std::vector<uint32_t> records_with(const run_output &d, uint32_t handler) {
    std::vector<uint32_t> found;
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if ((d.work.u16(o + OBJ_FLAGS) & 0x8000) && d.work.u32(o + OBJ_HANDLER) == handler) found.push_back(o);
    return found;
}

uint32_t only_record(const run_output &d, uint32_t handler) {
    const std::vector<uint32_t> found = records_with(d, handler);
    EXPECT_EQ(found.size(), 1u) << std::hex << handler;
    return found.empty() ? 0 : found[0];
}

// What the groups' records hold in a dump.
struct group_view {
    uint16_t flags;
    int x, depth, height, screen_x, screen_y;
    uint32_t x_fixed, height_fixed;
    unsigned sprite;
};
group_view view(const run_output &d, uint32_t o) {
    return {uint16_t(d.work.u16(o + OBJ_FLAGS)), d.work.s16(o + OBJ_X_INT),    d.work.s16(o + OBJ_DEPTH_INT),
            d.work.s16(o + OBJ_HEIGHT_INT),      d.work.s16(o + OBJ_SCREEN_X), d.work.s16(o + OBJ_SCREEN_Y),
            d.work.u32(o + OBJ_X),               d.work.u32(o + OBJ_HEIGHT),   d.work.u16(o + OBJ_SPRITE_ID)};
}

// Where an object's animation stands: frame index and frame timer.
std::pair<unsigned, unsigned> animation(const run_output &d, uint32_t o) {
    return {d.work.u8(o + OBJ_FRAME_INDEX), d.work.u8(o + OBJ_FRAME_TIMER)};
}

int rom16s(uint32_t a) { return int16_t(rom8(a) | rom8(a + 1) << 8); }

// A child at its parent's place of the same frame, one depth step behind.
void expect_with_parent(const run_output &d, uint32_t child, uint32_t parent) {
    EXPECT_EQ(d.work.u32(child + OBJ_OWNER), parent);
    EXPECT_EQ(d.work.u16(child + OBJ_SAVED_X), d.work.u16(parent + OBJ_X_INT));
    EXPECT_EQ(d.work.s16(child + OBJ_DEPTH_INT), d.work.s16(parent + OBJ_DEPTH_INT) - 1);
    EXPECT_EQ(d.work.u16(child + OBJ_SAVED_HEIGHT), d.work.u16(parent + OBJ_HEIGHT_INT));
}

// Stage 10 makes its still object and the parent with its two children at
// camera x 6016; they are on screen (registered, inside the window that the
// scene change keeps) when its stage exit starts stage 21, whose scene clear
// carries them into 21 in their records. There the still object drifts 56/256
// and 1 pixel a frame while the second camera climbs and settles (bit 4
// cleared) at the section's limit; the parent goes to its stage-21 place
// and stays, its children follow it and animate while the scroll runs and
// stop with it. Into stage 11 the settled object is not carried; the
// parent group is, and moves to its stage-11 place, the children with it,
// keeping their frame.
TEST(LayerGroupsHeadless, CarriedFromStageTenThroughTwentyOneIntoEleven) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + FIRST_STEP), 10u);
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + CLIMB_STEP), 21u);
    ASSERT_EQ(rom8(flow::STEP_SCENE_TABLE + CLIMB_STEP), 4u);  // the stage exit takes it without a fade
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + LAST_STEP), 11u);
    // Stage 10's three edge waves, fought by the probe, hold it some 6300
    // frames; 21 and 11 follow.
    constexpr unsigned FRAMES = 7200;
    const run_output r = sequence_run("groups_last", FRAMES, FRAMES - 1);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const std::map<unsigned, long> starts = stage_frames(r);
    ASSERT_EQ(starts.count(10), 1u);
    ASSERT_EQ(starts.count(21), 1u);
    ASSERT_EQ(starts.count(11), 1u);
    ASSERT_LT(starts.at(11) + 100, long(FRAMES));
    const auto at = [&](const std::string &name, long frame, unsigned stage) {
        const run_output d = sequence_run(name, unsigned(frame + 2), frame);
        EXPECT_EQ(d.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + d.hashes.size())) << name;
        EXPECT_EQ(d.work.u8(flow::STAGE_NUMBER), stage) << name;
        return d;
    };

    // The last frames of stage 10: the groups on screen and registered.
    const run_output ten = at("groups_10", starts.at(21) - 4, 10);
    const uint32_t still = only_record(ten, STILL_HANDLER), parent = only_record(ten, PARENT_HANDLER);
    const uint32_t child1 = only_record(ten, CHILD1_HANDLER), child2 = only_record(ten, CHILD2_HANDLER);
    for (const uint32_t o : {still, parent, child1, child2}) {
        SCOPED_TRACE(o);
        const group_view v = view(ten, o);
        EXPECT_EQ(v.flags & 0x8410, 0x8410u);  // active, registered, kept across a scene change
        EXPECT_GT(v.screen_y, -40);
        EXPECT_LT(v.screen_y, 264);
        EXPECT_GT(v.screen_x, -56);
        EXPECT_LT(v.screen_x, 376);
    }
    EXPECT_LT(parent, child1);
    EXPECT_LT(child1, child2);

    // Stage 21 from its start: the same records, the still object drifting,
    // the parent at its stage-21 place and the children with it.
    const run_output early = at("groups_21", starts.at(21) + 2, 21);
    ASSERT_EQ(early.work.u32(scenes::SECTION_LIST_POINTER), STAGE21_SECTION);
    const int limit = rom16s(STAGE21_SECTION);
    ASSERT_GT(early.work.s16(scenes::SECOND_CAMERA_Y), limit + 100);
    EXPECT_EQ(early.work.u32(still + OBJ_HANDLER), DRIFTING_HANDLER);
    EXPECT_EQ(early.work.u16(still + OBJ_FLAGS) & 0x8010, 0x8010u);
    EXPECT_EQ(early.work.u16(still + OBJ_VEL_X), DRIFT_VEL_X);
    EXPECT_EQ(early.work.u16(still + OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT);
    EXPECT_EQ(early.work.u32(parent + OBJ_HANDLER), PARENT_HANDLER_21);
    EXPECT_EQ(early.work.s16(parent + OBJ_X_INT), rom16s(PARENT_PLACE_21));
    EXPECT_EQ(early.work.s16(parent + OBJ_DEPTH_INT), rom16s(PARENT_PLACE_21 + 2));
    EXPECT_EQ(early.work.s16(parent + OBJ_HEIGHT_INT), rom16s(PARENT_PLACE_21 + 4));
    EXPECT_EQ(early.work.u32(child1 + OBJ_HANDLER), CHILD1_HANDLER_21);
    EXPECT_EQ(early.work.u32(child2 + OBJ_HANDLER), CHILD2_HANDLER_21);
    for (const uint32_t child : {child1, child2}) expect_with_parent(early, child, parent);

    // Drifting, 97 game frames on (no whole number of the children's
    // animation cycles): the still object down 1 and right 56/256 a frame,
    // the parent where it was, the children animating.
    const run_output later = at("groups_21_later", starts.at(21) + 99, 21);
    const unsigned frames = uint16_t(later.work.u16(game::FRAME_COUNTER) - early.work.u16(game::FRAME_COUNTER));
    ASSERT_GT(later.work.s16(scenes::SECOND_CAMERA_Y), limit);
    ASSERT_GT(frames, 90u);
    ASSERT_LT(frames, 100u);
    EXPECT_EQ(later.work.u32(still + OBJ_HANDLER), DRIFTING_HANDLER);
    EXPECT_EQ(view(later, still).height_fixed - view(early, still).height_fixed, 0x10000u * frames);
    EXPECT_EQ(view(later, still).x_fixed - view(early, still).x_fixed, uint32_t(DRIFT_VEL_X) * 256 * frames);
    EXPECT_EQ(view(later, parent).height, view(early, parent).height);
    EXPECT_EQ(view(later, parent).x, view(early, parent).x);
    for (const uint32_t child : {child1, child2}) {
        expect_with_parent(later, child, parent);
        EXPECT_NE(animation(later, child), animation(early, child)) << child;
    }

    // At the limit: settled, bit 4 cleared; nothing moves or animates from
    // then on to the end of stage 21.
    const long reached = starts.at(21) + 2 + (early.work.s16(scenes::SECOND_CAMERA_Y) - limit);
    ASSERT_LT(reached + 20, starts.at(11) - 4);
    const run_output settled = at("groups_21_settled", reached + 20, 21);
    const run_output end = at("groups_21_end", starts.at(11) - 4, 21);
    for (const run_output *d : {&settled, &end}) {
        EXPECT_EQ(d->work.s16(scenes::SECOND_CAMERA_Y), limit);
        EXPECT_EQ(d->work.u32(still + OBJ_HANDLER), SETTLED_HANDLER);
        EXPECT_EQ(d->work.u16(still + OBJ_FLAGS) & 0x8010, 0x8000u);
        EXPECT_EQ(d->work.u32(parent + OBJ_HANDLER), PARENT_HANDLER_21);
    }
    EXPECT_EQ(view(end, still).x_fixed, view(settled, still).x_fixed);
    EXPECT_EQ(view(end, still).height_fixed, view(settled, still).height_fixed);
    for (const uint32_t child : {child1, child2}) {
        EXPECT_EQ(animation(end, child), animation(settled, child)) << child;
        EXPECT_EQ(end.work.u16(child + OBJ_FLAGS) & 0x8410, 0x8410u) << child;
    }
    EXPECT_EQ(end.work.u16(parent + OBJ_FLAGS) & 0x8410, 0x8410u);

    // Stage 11: the settled object gone with stage 21's drifters, the
    // parent group in its records at the stage-11 place, the children with
    // it on the frame they had, their script no further.
    const run_output eleven = at("groups_11", starts.at(11) + 10, 11);
    for (const run_output *d : {&eleven, &r}) {
        EXPECT_TRUE(records_with(*d, SETTLED_HANDLER).empty());
        EXPECT_TRUE(records_with(*d, DRIFTING_HANDLER).empty());
        EXPECT_EQ(d->work.u32(parent + OBJ_HANDLER), PARENT_HANDLER_LAST);
        EXPECT_EQ(d->work.s16(parent + OBJ_X_INT), rom16s(PARENT_PLACE_11));
        EXPECT_EQ(d->work.s16(parent + OBJ_DEPTH_INT), rom16s(PARENT_PLACE_11 + 2));
        EXPECT_EQ(d->work.s16(parent + OBJ_HEIGHT_INT), rom16s(PARENT_PLACE_11 + 4));
        EXPECT_EQ(d->work.u32(child1 + OBJ_HANDLER), CHILD1_HANDLER_LAST);
        EXPECT_EQ(d->work.u32(child2 + OBJ_HANDLER), CHILD2_HANDLER_LAST);
        for (const uint32_t child : {child1, child2}) {
            expect_with_parent(*d, child, parent);
            EXPECT_EQ(d->work.u16(child + OBJ_SPRITE_ID), eleven.work.u16(child + OBJ_SPRITE_ID)) << child;
            EXPECT_EQ(animation(*d, child), animation(eleven, child)) << child;
        }
    }
    // Stage 11's own still objects, made by its set-up.
    EXPECT_EQ(records_with(eleven, STILL_HANDLER).size(), 2u);
}

}  // namespace
