// The product on the synthetic set: a game started at step 5 of the
// step-select screen (free play, the four DIP switches on) plays stage 4,
// whose spawn list places the three carriers at once; they cross the screen
// to the right with their 34 parts and are gone, and the stage runs on.
#include "game/flow/tests/headless_runs.h"
#include "game/stage/stage.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace flow_headless;

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update
constexpr int STEP = 5;                             // stage 4
constexpr unsigned START_PRESS = 70 + 10 * STEP;    // button 1 on the step-select screen

run_output run_stage4(const std::string &name, unsigned frames, long dump = -1, const std::string &extra = "") {
    std::map<uint32_t, uint8_t> fighter;
    for (uint32_t k = 0; k < 4; k++)
        fighter[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(CHARACTER1_FIGHTER >> (8 * k));
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    for (int n = 0; n < STEP; n++) s += std::to_string(70 + 10 * n) + " press p1_right\n";
    s += std::to_string(START_PRESS) + " press p1_button1\n";
    const std::string args = "--rom " + rom_folder("carrier_free_play", {{20, 1}}, fighter) + " --frames " +
                             std::to_string(frames) + " --script " + script(name, s) + extra;
    return run(HEADLESS_PROGRAM, name, args, dump);
}

// The carriers among the actor_pool records and the parts (by their
// handlers) among the small pool's, by owner.
struct crossing {
    std::vector<uint32_t> carriers;
    std::map<uint32_t, std::vector<uint32_t>> parts;
};
crossing crossing_in(const dump &work) {
    crossing c;
    for (uint32_t slot = 8; slot < 104; slot++) {
        const uint32_t a = game::OBJECT_SLOTS + game::OBJECT_SLOT_SIZE * slot;
        if ((work.u16(a) & 0x8000) && work.u32(a + game::OBJ_HANDLER) == stage::CARRIER_HANDLER) c.carriers.push_back(a);
    }
    const uint32_t handlers[10] = {stage::PART_A_HANDLER, stage::PART_B_HANDLER, stage::PART_C_HANDLER,
                                   stage::PART_D_HANDLER, stage::PART_E_HANDLER, stage::PART_F_HANDLER,
                                   stage::PART_G_HANDLER, stage::PART_H_HANDLER, stage::PART_I_HANDLER,
                                   stage::PART_J_HANDLER};
    for (uint32_t k = 0; k < game::SMALL_POOL_SLOTS; k++) {
        const uint32_t a = game::SMALL_OBJECT_POOL + game::OBJECT_SLOT_SIZE * k;
        if ((work.u16(a) & 0x8000) && std::count(handlers, handlers + 10, work.u32(a + game::OBJ_HANDLER)))
            c.parts[work.u32(a + game::OBJ_OWNER)].push_back(a);
    }
    return c;
}

TEST(CarrierHeadless, StageFoursCarriersCrossTheScreenWithTheirParts) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + STEP), romset_synth::CARRIER_STAGE);
    // Two runs alike.
    const run_output r = run_stage4("carrier_whole", 1500, 1499);
    const run_output again = run_stage4("carrier_again", 1500);
    EXPECT_EQ(r.status, 0) << last_line(r);
    ASSERT_EQ(r.hashes.size(), 1500u);
    EXPECT_EQ(r.hashes, again.hashes);
    EXPECT_EQ(r.work.u8(flow::STAGE_NUMBER), romset_synth::CARRIER_STAGE);
    EXPECT_TRUE(crossing_in(r.work).carriers.empty());
    EXPECT_TRUE(crossing_in(r.work).parts.empty());
    // Soon after the start: the three carriers passing (state 3) with their
    // 11, 10 and 13 parts, each part at its carrier's saved position but for
    // its depth offset; 40 frames later 160 pixels on, and on screen; the
    // picture of that frame written.
    const unsigned early = START_PRESS + 20;
    const std::string bmp = temp("carrier_crossing.bmp");
    const run_output a = run_stage4("carrier_early", early + 1, early);
    const run_output b = run_stage4("carrier_later", early + 42, early + 40,
                                    " --video-dump " + std::to_string(early + 40) + " --video-file " + bmp);
    EXPECT_EQ(b.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + long(b.hashes.size())));
    const crossing ca = crossing_in(a.work), cb = crossing_in(b.work);
    ASSERT_EQ(ca.carriers.size(), 3u);
    ASSERT_EQ(cb.carriers, ca.carriers);
    const unsigned lengths[3] = {11, 10, 13};
    for (unsigned n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const uint32_t c = ca.carriers[n];
        EXPECT_EQ(a.work.u8(c + game::OBJ_STATE), stage::CARRIER_PASSING);
        EXPECT_EQ(b.work.u16(c + game::OBJ_SAVED_X), a.work.u16(c + game::OBJ_SAVED_X) + 160);
        EXPECT_TRUE(b.work.u16(c + game::OBJ_FLAGS) & stage::FLAG_ON_SCREEN);
        ASSERT_EQ(ca.parts.at(c).size(), lengths[n]);
        EXPECT_EQ(cb.parts.at(c), ca.parts.at(c));
        // The dump comes at the board's sprite step, which may fall inside
        // the executor's walk: a part not yet run this frame is one move behind.
        for (uint32_t p : cb.parts.at(c)) {
            const int behind = b.work.s16(c + game::OBJ_SAVED_X) - b.work.s16(p + game::OBJ_SAVED_X);
            EXPECT_TRUE(behind == 0 || behind == 4) << behind;
            EXPECT_EQ(b.work.u16(p + game::OBJ_SAVED_HEIGHT), b.work.u16(c + game::OBJ_SAVED_HEIGHT));
            EXPECT_LE(std::abs(b.work.s16(p + game::OBJ_SAVED_DEPTH) - b.work.s16(c + game::OBJ_SAVED_DEPTH)), 4);
        }
    }
    std::FILE *f = std::fopen(bmp.c_str(), "rb");
    EXPECT_NE(f, nullptr) << bmp;
    if (f) std::fclose(f);
}

}  // namespace
