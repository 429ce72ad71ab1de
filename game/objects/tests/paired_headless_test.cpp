// The paired build of tundra_headless on the synthetic set: its game-flow
// stand-in makes a probe fighter launch paired objects, leave play and come
// back, throw out a stock item and take it back (paired_harness/harness.h).
// It runs the same twice, and the last dump holds what the descriptions make
// of it: everything launched and left has ended, the stock unit is back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/objects/tests/paired_harness/harness.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace objects;
using namespace paired_harness;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("paired_headless_" + name); }

using dump = program_run::memory_dump;

struct run_output {
    int status;
    std::string hashes, err;
    dump ram;
};

// The harness to frame `frames` - 1, with a dump of that frame.
run_output run_harness(const std::string &name, unsigned frames) {
    const std::string dumps = temp(name + "_dumps"), hashes = temp(name + "_hashes");
    mkdir(dumps.c_str(), 0755);
    const program_run::result r = program_run::run(
        std::string(PAIRED_PROGRAM) + " --rom " + program_run::synthetic_set_folder() + " --frames " + std::to_string(frames) +
            " --hashes " + hashes + " --dump-frame " + std::to_string(frames - 1) + " --dump-dir " + dumps,
        temp(name + "_stdout"), temp(name + "_stderr"));
    return {r.status, read_file(hashes), r.err, program_run::read_dump(dumps + "/work_ram.bin")};
}

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

const run_output &first_run() {
    static const run_output r = run_harness("first", 600);
    return r;
}

// The board frame of game-flow call n (frame_counter n), after the boot.
unsigned frame_of_call(unsigned n) { return n + 599 - first_run().ram.u16(FRAME_COUNTER); }

TEST(PairedHeadless, Runs600FramesTheSameTwice) {
    const run_output &a = first_run(), b = run_harness("second", 600);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(lines(a.hashes).size(), 600u);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.ram.bytes, b.ram.bytes);
    const dump &d = a.ram;
    ASSERT_EQ(d.bytes.size(), 0x10000u);
    // The game flow ran past the last act.
    ASSERT_GT(d.u16(FRAME_COUNTER), unsigned(TAKEN) + 2);
    // Everything launched, left or thrown out has ended: only the fighter.
    for (unsigned n = 1; n < 255; n++) ASSERT_EQ(d.u16(slot(n)), 0u) << n;
    EXPECT_EQ(d.u32(slot(0) + OBJ_HANDLER), FIGHTER_HANDLER);
    // The stock unit thrown out came back: kind 0, one item taken, the lives
    // row's blink requested.
    EXPECT_EQ(d.u8(PLAYER_RECORDS + PR_SPECIAL_STOCK), STOCK);
    EXPECT_EQ(d.u16(PLAYER_RECORDS + PR_ITEMS_TAKEN), 1u);
    EXPECT_EQ(d.u32(slot(0) + ACTOR_GAUGE_KIND) & 2, 2u);
    // The leave-play object's end cleared the fighter's flags bits 3 and 5.
    EXPECT_EQ(d.u16(slot(0)) & 0x8028, 0x8000u);
}

TEST(PairedHeadless, MidwayTheObjectsAreAtWork) {
    // Just after the mode-1 launch its object waits; the leave-play object
    // lies while the fighter is out; the item lies as a pick-up.
    ASSERT_EQ(first_run().status, 0);
    const run_output w = run_harness("waiting", frame_of_call(LAUNCH_MODE1 + 1) + 1);
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.ram.u32(slot(8) + OBJ_HANDLER), PAIRED_WAIT);
    EXPECT_EQ(w.ram.u8(slot(8) + OBJ_SAVED_ORIENT), 1u);
    const run_output out = run_harness("out", frame_of_call(LEAVE + 10) + 1);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.ram.u32(slot(128) + OBJ_HANDLER), LEAVE_PLAY_HANDLER);
    EXPECT_EQ(out.ram.u32(slot(128) + OBJ_HOME_X), ORBE_MARKER);
    EXPECT_EQ(out.ram.u32(slot(128) + OBJ_ANIM), LEAVE_PLAY_SCRIPTS + 8 * CHARACTER);
    EXPECT_EQ(out.ram.u16(slot(0)) & 0x8000, 0u);
    const run_output item = run_harness("item", frame_of_call(TAKE - 1) + 1);
    ASSERT_EQ(item.status, 0) << item.err;
    EXPECT_EQ(item.ram.u32(slot(ITEM_SLOT) + OBJ_HANDLER), PICKUP_HANDLER);
    EXPECT_EQ(item.ram.u8(PLAYER_RECORDS + PR_SPECIAL_STOCK), STOCK - 1u);
}

}  // namespace
