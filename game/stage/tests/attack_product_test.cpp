// The product on the synthetic set: a game started with fighter module B's
// character (0, the title selection rolled down three times from its first,
// character 1), its special stock poked above the cost, and button 3 (the
// special button) pressed while it stands: the gate pays, the special start
// calls the screen-wide attack's start, which claims the attack and runs
// character 0's sequence, the sweep; poked to character 1 before the
// press, the strikes. The attack runs to its end, the fighter stands again
// and the run goes on.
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

const char SCRIPT[] =
    "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n250 press p1_down\n"
    "330 press p1_button1\n690 poke 20B43C 20\n700 press p1_button3\n";

// The run with a work RAM dump at frame `at`; it goes on to its last frame.
program_run::memory_dump run_to(const std::string &name, const std::string &script_text, unsigned at) {
    const std::string script = program_run::write_temp("stage_attack_product_script_" + name, script_text);
    const std::string dump = temp("dump_" + name);
    mkdir(dump.c_str(), 0755);
    const program_run::result r = program_run::run(std::string(PRODUCT_PROGRAM) + " --rom " +
                                                       program_run::synthetic_set_folder() + " --frames 1100 --script " +
                                                       script + " --dump-frame " + std::to_string(at) +
                                                       " --dump-dir " + dump,
                                                   temp("stdout_" + name), temp("stderr_" + name));
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string &line : program_run::lines(r.err))
        EXPECT_EQ(line.find("No translated code"), std::string::npos) << line;
    return program_run::read_dump(dump + "/work_ram.bin");
}

TEST(AttackProduct, AFighterBSpecialPressRunsTheSweepToItsEndAndTheFighterStands) {
    const program_run::memory_dump ram = run_to("before", SCRIPT, 699);
    // The frame before the press: fighter B standing on stage 18, the stock
    // above the cost, no attack yet.
    ASSERT_EQ(ram.bytes.size(), 0x10000u);
    EXPECT_EQ(ram.u8(PLAYER_RECORDS + PR_CHARACTER), 0u);
    EXPECT_EQ(ram.u32(OBJECT_SLOTS + OBJ_HANDLER), FIGHTER_B_UPDATE);
    EXPECT_EQ(ram.u8(STAGE_NUMBER), 18u);
    EXPECT_EQ(ram.u8(OBJECT_SLOTS + OBJ_STATE), 0u);
    EXPECT_GE(ram.u8(SPECIAL_STOCK), ram.u8(PLAYER_RECORDS + PR_SPECIAL_COST));
    EXPECT_EQ(ram.u8(SCREEN_ATTACK_OWNER), 0u);
    EXPECT_NE(ram.u32(EFFECT_OBJECT + OBJ_HANDLER), 0x11CC45u);
    // The attack running, the sweep in effect_slot_1 and the trigger-bound
    // backdrop and flash waiting behind it.
    const program_run::memory_dump during = run_to("during", SCRIPT, 720);
    EXPECT_EQ(during.u8(SCREEN_ATTACK_OWNER), 1u);
    EXPECT_EQ(during.u32(EFFECT_OBJECT + OBJ_HANDLER), 0x11CC45u);
    EXPECT_EQ(during.u32(EFFECT_SLOT_1 + OBJ_HANDLER), 0x11CFA4u);
    EXPECT_EQ(during.u32(EFFECT_SLOT_2 + OBJ_HANDLER), 0x11D052u);
    EXPECT_EQ(during.u32(EFFECT_SLOT_3 + OBJ_HANDLER), 0x11D08Eu);
    EXPECT_EQ(during.u8(OBJECT_SLOTS + OBJ_STATE), 28u);
    // Over: the owner and the slots free, the fighter standing.
    const program_run::memory_dump after = run_to("after", SCRIPT, 1050);
    EXPECT_EQ(after.u8(SCREEN_ATTACK_OWNER), 0u);
    for (uint32_t s : {EFFECT_SLOT_1, EFFECT_SLOT_2, EFFECT_SLOT_3}) EXPECT_EQ(after.u16(s + OBJ_FLAGS), 0u);
    EXPECT_EQ(after.u32(OBJECT_SLOTS + OBJ_HANDLER), FIGHTER_B_UPDATE);
    EXPECT_EQ(after.u8(OBJECT_SLOTS + OBJ_STATE), 0u);
}

// Character 1 poked before the press: the strikes.
TEST(AttackProduct, PokedToCharacterOneThePressRunsTheStrikes) {
    std::string script = SCRIPT;
    script.insert(script.find("700 press"), "695 poke 20B412 01\n");
    const program_run::memory_dump during = run_to("strikes", script, 760);
    EXPECT_EQ(during.u8(SCREEN_ATTACK_CHARACTER), 1u);
    EXPECT_EQ(during.u32(EFFECT_SLOT_1 + OBJ_HANDLER), 0x11D210u);
    EXPECT_GT(during.u8(EFFECT_SLOT_1 + OBJ_STATE), 0u);  // strikes landed
    const program_run::memory_dump after = run_to("strikes_after", script, 1050);
    EXPECT_EQ(after.u8(SCREEN_ATTACK_OWNER), 0u);
    EXPECT_EQ(after.u16(EFFECT_SLOT_1 + OBJ_FLAGS), 0u);
    EXPECT_EQ(after.u8(OBJECT_SLOTS + OBJ_STATE), 0u);
}

}  // namespace
