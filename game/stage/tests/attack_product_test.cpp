// The product on the synthetic set: a game started with fighter module B's
// character (0, the title selection rolled down three times from its first,
// character 1), its special stock poked above the cost, and button 3 (the
// special button) pressed while it stands: the gate pays, the special start
// calls the screen-wide attack's start, which claims the attack and runs
// character 0's sequence, the sweep, still pending: the run ends there in
// the press's frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "tools/program_run/program_run.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace game;

constexpr uint32_t FIGHTER_B_UPDATE = 0x1052F3;
constexpr uint32_t SPECIAL_STOCK = PLAYER_RECORDS + PR_SPECIAL_STOCK;

std::string temp(const std::string &name) { return program_run::temp_path("stage_attack_product_" + name); }

TEST(AttackProduct, AFighterBSpecialPressStartsTheAttackAndEndsAtTheSweep) {
    const std::string script = program_run::write_temp(
        "stage_attack_product_script",
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n250 press p1_down\n"
        "330 press p1_button1\n690 poke 20B43C 20\n700 press p1_button3\n");
    const std::string dump = temp("dump");
    mkdir(dump.c_str(), 0755);
    const program_run::result r =
        program_run::run(std::string(PRODUCT_PROGRAM) + " --rom " + program_run::synthetic_set_folder() +
                             " --frames 2000 --script " + script + " --dump-frame 699 --dump-dir " + dump,
                         temp("stdout"), temp("stderr"));
    EXPECT_EQ(r.status, 3);
    const std::vector<std::string> err = program_run::lines(r.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "No translated code starts at 11CDF7 (frame 679)");
    // The frame before the press: fighter B standing on stage 18, the stock
    // above the cost, no attack yet.
    const program_run::memory_dump ram = program_run::read_dump(dump + "/work_ram.bin");
    ASSERT_EQ(ram.bytes.size(), 0x10000u);
    EXPECT_EQ(ram.u8(PLAYER_RECORDS + PR_CHARACTER), 0u);
    EXPECT_EQ(ram.u32(OBJECT_SLOTS + OBJ_HANDLER), FIGHTER_B_UPDATE);
    EXPECT_EQ(ram.u8(STAGE_NUMBER), 18u);
    EXPECT_EQ(ram.u8(OBJECT_SLOTS + OBJ_STATE), 0u);
    EXPECT_GE(ram.u8(SPECIAL_STOCK), ram.u8(PLAYER_RECORDS + PR_SPECIAL_COST));
    EXPECT_EQ(ram.u8(SCREEN_ATTACK_OWNER), 0u);
    EXPECT_NE(ram.u32(EFFECT_OBJECT + OBJ_HANDLER), 0x11CC45u);
}

}  // namespace
