// The product on the synthetic set with a game of fighter module E: a coin
// and a start, the title selection rolled down twice from character 1 to 3,
// whose player_setup_table handler is module E's update, and confirmed.
// The stage of step 1 then starts with fighter E in play; its first enemies
// wait, an edge wave's enemy off screen over a pit is defeated with 5 points
// to every player in play and its defeat's point (player 1 alone plays),
// and the run goes on to its last frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/fighters/fighter_e.h"
#include "game/flow/flow.h"
#include "game/fighters/tests/harness/headless_run.h"

namespace {

using namespace fighters;
using namespace fighters_headless;

constexpr unsigned LOOK_AT = 2400;

TEST(FightersEProduct, TheSelectionRolledToFighterEPlaysStepOnesStage) {
    const std::string script =
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n280 press p1_button1\n";
    const std::string dump = program_run::temp_path("fighters_e_product_dump");
    mkdir(dump.c_str(), 0755);
    const run_output r = run_program(HEADLESS_PROGRAM, "fighters_e_product_", "rolled", script, 3000,
                                     " --dump-frame " + std::to_string(LOOK_AT) + " --dump-dir " + dump);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("No translated code"), std::string::npos) << r.err;

    const program_run::memory_dump work = program_run::read_dump(dump + "/work_ram.bin");
    const unsigned character = work.u8(PLAYER_RECORDS + PLAYER_CHARACTER);
    EXPECT_EQ(character, 3u);
    EXPECT_EQ(program_run::rom32(flow::PLAYER_SETUP_TABLE + flow::PLAYER_SETUP_SIZE * character), e::FIGHTER_UPDATE);
    EXPECT_EQ(work.u8(game::STAGE_NUMBER), 18u);
    EXPECT_EQ(work.u32(OBJECT_SLOTS + OBJ_HANDLER), e::FIGHTER_UPDATE);  // the fighter in play
    EXPECT_EQ(work.u32(PLAYER_RECORDS + 80), 6u);                          // player 1's points
}

}  // namespace
