// The companion build of tundra_headless on the synthetic set: its game-flow
// stand-in makes a generic companion in the alternate stage mode and drives
// it (companion_harness/harness.h); two runs give the same hashes, and the
// last dump and the notes hold what the companion's descriptions make of it.
#include <algorithm>

#include "game/flow/tests/companion_harness/harness.h"
#include "game/flow/tests/headless_runs.h"

namespace {

using namespace flow_headless;
using namespace companion_harness;

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }
constexpr unsigned FRAMES = 400;

run_output run_harness(const std::string &name) {
    return run(COMPANION_PROGRAM, "companion_" + name, "--rom " + rom_folder("companion") + " --frames " +
                                                           std::to_string(FRAMES), FRAMES - 1);
}

const run_output &first_run() {
    static const run_output r = run_harness("first");
    return r;
}

std::string hex6(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", v);
    return text;
}
bool noted(const run_output &r, const std::string &line) {
    return std::find(r.err.begin(), r.err.end(), line) != r.err.end();
}

TEST(CompanionHeadless, RunsTheSameTwice) {
    const run_output &a = first_run(), b = run_harness("second");
    EXPECT_EQ(a.status, 0) << last_line(a);
    EXPECT_EQ(b.status, 0) << last_line(b);
    EXPECT_EQ(a.hashes.size(), FRAMES);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.err, b.err);
    EXPECT_EQ(a.work.bytes, b.work.bytes);
}

TEST(CompanionHeadless, ItThrowsIsTakenAndEndsWhenLetGo) {
    const run_output &r = first_run();
    ASSERT_EQ(r.status, 0) << last_line(r);
    const dump &ram = r.work;
    ASSERT_GT(ram.u16(FRAME_COUNTER), LEAVE_FRAME + 2u);
    const uint32_t companion = slot(COMPANION_SLOT), taker = slot(TAKER_SLOT);
    // The posted request: one throw, its object the lowest actor_pool record.
    EXPECT_TRUE(noted(r, "[companion] thrown start 0C4000 r19 " + hex6(companion) + " r20 " + hex6(slot(8)) +
                             " at frame " + std::to_string(THROW_FRAME)));
    unsigned notes = 0;
    for (const std::string &line : r.err) notes += line.rfind("[companion]", 0) == 0;
    EXPECT_EQ(notes, 1u);
    // Taken by player 2 (character 2 in the synthetic records), who let go
    // of it again (control 0) as the camera moved on, with its refreshed
    // rand_byte at 0 or below: the companion was defeated at once and,
    // off the display, ended in its next frame with its second task; both
    // landing effects (made at its creation and after the throw) follow it.
    EXPECT_EQ(ram.u32(companion + OBJ_OWNER), taker);
    EXPECT_LE(int8_t(ram.u8(taker + OBJ_RAND_BYTE)), 0);
    EXPECT_EQ(ram.u8(taker + OBJ_CONTROL), 0u);
    EXPECT_EQ(ram.u8(slot(FIGHTER_SLOT) + OBJ_CONTROL), 0u);
    EXPECT_EQ(ram.u16(companion + OBJ_FLAGS), 0u);
    EXPECT_EQ(ram.u16(companion + ACTOR_TASK2_FLAGS), 0u);
    EXPECT_EQ(ram.u32(companion + OBJ_HANDLER), 0x11AFE8u);
    EXPECT_EQ(ram.u16(companion + OBJ_PALETTE_ID), COMPANION_PALETTE);
    EXPECT_EQ(ram.u16(companion + OBJ_PART2_PALETTE_ID), 213u);
    for (unsigned n : {EFFECT_SLOT, EFFECT_SLOT + 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ram.u32(slot(n) + OBJ_HANDLER), RESTING_EFFECT_HANDLER);
        EXPECT_EQ(ram.u32(slot(n) + OBJ_OWNER), companion);
        EXPECT_EQ(ram.u16(slot(n) + OBJ_FLAGS), 0u);
    }
    EXPECT_EQ(ram.u16(slot(EFFECT_SLOT + 2) + OBJ_FLAGS), 0u);
    EXPECT_EQ(ram.u32(slot(EFFECT_SLOT + 2) + OBJ_HANDLER), 0u);
}

}  // namespace
