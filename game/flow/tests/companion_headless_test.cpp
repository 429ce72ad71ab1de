// The companion build of tundra_headless on the synthetic set: its game-flow
// stand-in makes a generic companion in the alternate stage mode and drives
// it (companion_harness/harness.h); two runs give the same hashes, and the
// last dump and the notes hold what the companion's descriptions make of it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/flow/flow.h"
#include "game/flow/tests/companion_harness/harness.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace flow;
using namespace companion_harness;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("companion_headless_" + name); }

const std::string &rom_folder() {
    static const std::string folder = [] {
        const std::string dir = temp("rom");
        mkdir(dir.c_str(), 0755);
        std::string error;
        if (!romset_synth::write_game_folder(dir, error)) ADD_FAILURE() << error;
        return dir;
    }();
    return folder;
}

struct work_ram {
    std::string bytes;
    unsigned u8(uint32_t a) const { return uint8_t(bytes.at(a - 0x200000)); }
    unsigned u16(uint32_t a) const { return u8(a) | u8(a + 1) << 8; }
    uint32_t u32(uint32_t a) const { return u16(a) | uint32_t(u16(a + 2)) << 16; }
};

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }
constexpr unsigned FRAMES = 400;

struct run_output {
    int status;
    std::string hashes, out, err;
    work_ram ram;
};

run_output run_harness(const std::string &name) {
    const std::string dumps = temp(name + "_dumps"), hashes = temp(name + "_hashes");
    mkdir(dumps.c_str(), 0755);
    const program_run::result r = program_run::run(
        std::string(COMPANION_PROGRAM) + " --rom " + rom_folder() + " --frames " + std::to_string(FRAMES) +
            " --hashes " + hashes + " --dump-frame " + std::to_string(FRAMES - 1) + " --dump-dir " + dumps,
        temp(name + "_stdout"), temp(name + "_stderr"));
    return {r.status, read_file(hashes), r.out, r.err, {read_file(dumps + "/work_ram.bin")}};
}

const run_output &first_run() {
    static const run_output r = run_harness("first");
    return r;
}

std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", v);
    return text;
}

TEST(CompanionHeadless, RunsTheSameTwice) {
    const run_output &a = first_run(), b = run_harness("second");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(lines(a.hashes).size(), FRAMES);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.err, b.err);
    EXPECT_EQ(a.ram.bytes, b.ram.bytes);
}

TEST(CompanionHeadless, ItThrowsIsTakenAndLeaves) {
    const run_output &r = first_run();
    ASSERT_EQ(r.status, 0) << r.err;
    const work_ram &ram = r.ram;
    ASSERT_GT(ram.u16(FRAME_COUNTER), LEAVE_FRAME + 2u);
    const uint32_t companion = slot(COMPANION_SLOT), taker = slot(TAKER_SLOT);
    // The posted request: one throw, its object the lowest actor_pool record.
    EXPECT_NE(r.err.find("[companion] thrown start 0C4000 r19 " + hex(companion) + " r20 " + hex(slot(8)) +
                         " at frame " + std::to_string(THROW_FRAME) + "\n"),
              std::string::npos)
        << r.err;
    // Taken by player 2 (character 2 in the synthetic records) in that frame.
    EXPECT_NE(r.err.find("[companion] companion start 11BBC4 r19 " + hex(taker) + " r20 " + hex(companion) +
                         " at frame " + std::to_string(TAKE_FRAME) + "\n"),
              std::string::npos)
        << r.err;
    unsigned notes = 0;
    for (const std::string &line : lines(r.err)) notes += line.rfind("[companion]", 0) == 0;
    EXPECT_EQ(notes, 2u) << r.err;
    EXPECT_EQ(ram.u32(companion + OBJ_OWNER), taker);
    EXPECT_EQ(ram.u8(taker + OBJ_CONTROL), unsigned(VARIANT) << 4);
    EXPECT_EQ(ram.u8(slot(FIGHTER_SLOT) + OBJ_CONTROL), 0u);
    // Off the display it left, with its second task and both landing
    // effects (made at its creation and after the throw), which follow it.
    EXPECT_EQ(ram.u16(companion + OBJ_FLAGS), 0u);
    EXPECT_EQ(ram.u16(companion + ACTOR_TASK2_FLAGS), 0u);
    EXPECT_EQ(ram.u8(companion + OBJ_STATE), 5u);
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
