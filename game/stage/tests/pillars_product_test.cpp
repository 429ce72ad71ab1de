// The product on the synthetic set: fighter B's special press with the
// player record's character poked to 3 runs the pillars: one pillar for
// the one player in play, three actors raised during its frame 13, the
// pillar out after its cycle with the phase 0; the attack ends and the run
// goes on to its last frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/stage/stage.h"
#include "tools/program_run/program_run.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace stage;

std::string temp(const std::string &name) { return program_run::temp_path("stage_pillars_product_" + name); }

program_run::memory_dump dumped(unsigned frame, const std::string &script, program_run::result &r) {
    const std::string dump = temp("dump" + std::to_string(frame));
    mkdir(dump.c_str(), 0755);
    r = program_run::run(std::string(PRODUCT_PROGRAM) + " --rom " + program_run::synthetic_set_folder() +
                             " --frames 1000 --script " + script + " --dump-frame " + std::to_string(frame) +
                             " --dump-dir " + dump,
                         temp("stdout"), temp("stderr"));
    return program_run::read_dump(dump + "/work_ram.bin");
}

TEST(PillarsProduct, CharacterThreesSpecialRaisesActorsAndTheRunGoesOn) {
    const std::string script = program_run::write_temp(
        "stage_pillars_product_script",
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n250 press p1_down\n"
        "330 press p1_button1\n690 poke 20B43C 20\n695 poke 20B412 3\n700 press p1_button3\n");
    program_run::result r;
    // Frame 782: the pillar past its frame 13, the three actors it raised.
    const program_run::memory_dump during = dumped(782, script, r);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(during.bytes.size(), 0x10000u);
    EXPECT_EQ(during.u8(PLAYER_RECORDS + PR_CHARACTER), 3u);
    EXPECT_EQ(during.u32(SMALL_OBJECT_POOL + OBJ_HANDLER), PILLAR_HANDLER);
    EXPECT_EQ(during.u8(SCREEN_ATTACK_PHASE), 1u);
    unsigned raised = 0;
    for (uint32_t k = 0; k < 48; k++) {
        const uint32_t a = ACTOR_POOL + ACTOR_RECORD_SIZE * k;
        if (during.u32(a + OBJ_HANDLER) != RAISED_ACTOR_HANDLER) continue;
        raised++;
        EXPECT_EQ(during.u16(a + OBJ_FLAGS), 0x8010u);
        EXPECT_EQ(during.u16(a + OBJ_SAVED_DEPTH), during.u16(SMALL_OBJECT_POOL + OBJ_SAVED_DEPTH));
    }
    EXPECT_EQ(raised, 3u);
    // Frame 800: the pillar out, the phase 0, the players pushed.
    const program_run::memory_dump after = dumped(800, script, r);
    ASSERT_EQ(after.bytes.size(), 0x10000u);
    EXPECT_EQ(after.u16(SMALL_OBJECT_POOL + OBJ_FLAGS), 0u);
    EXPECT_EQ(after.u8(SCREEN_ATTACK_PHASE), 0u);
    EXPECT_EQ(after.u16(PLAYER1_OUTPUT_COUNT), RAISED_PUSH);
}

}  // namespace
