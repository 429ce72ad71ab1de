// The product on the synthetic set through the step-select screen (free
// play, the four DIP switches on; the synthetic set's own fighter of
// character 1, standing): the stages with these props, scenery sets and
// decoration groups, the camera and effect_index poked on, where each run
// stops, two runs alike, and picture dumps at chosen frames (copied to the
// folder named by SETS_PICTURES when it is set).
#include "game/flow/tests/headless_runs.h"
#include "game/stage/stage.h"

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <utility>

namespace {

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update

using namespace flow_headless;

// Button 2 joins, the presses move the step-select screen's step, button 1
// starts it. `extra` adds script lines.
std::string step_select_script(const std::string &name, int step, const std::string &extra) {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    unsigned frame = 70;
    for (int n = 0; n < (step <= 24 ? step : 48 - step); n++, frame += 10)
        s += std::to_string(frame) + (step <= 24 ? " press p1_right\n" : " press p1_left\n");
    s += std::to_string(frame) + " press p1_button1\n" + extra;
    return script(name, s);
}

// A run of the product from `step`; with `play_word` the step's stage word
// lies in the play phases (its low byte less 32), so that the player pass
// makes a player; with `stage` the step starts that stage instead, and with
// `later` the steps that follow start the stages given (step, stage).
run_output run_stage(const std::string &name, int step, unsigned frames, long dump = -1, bool play_word = false,
                     int stage = -1, const std::string &extra = "", const std::string &args = "",
                     const std::map<uint32_t, uint8_t> &later = {}) {
    std::map<uint32_t, uint8_t> patch;
    for (uint32_t k = 0; k < 4; k++)
        patch[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(CHARACTER1_FIGHTER >> (8 * k));
    std::string folder = "sets_product";
    if (play_word) {
        const uint32_t word = STEP_WORD_TABLE + 2 * uint32_t(step);
        patch[word] = uint8_t(rom8(word) - 32);
        folder += "_play" + std::to_string(step);
    }
    if (stage >= 0) {
        patch[STEP_STAGE_TABLE + uint32_t(step)] = uint8_t(stage);
        folder += "_stage" + std::to_string(stage);
    }
    for (const auto &[next, next_stage] : later) {
        patch[STEP_STAGE_TABLE + next] = next_stage;
        folder += "_then" + std::to_string(next) + "_" + std::to_string(next_stage);
    }
    const std::string command = "--rom " + rom_folder(folder, {{20, 1}}, patch) + " --frames " +
                                std::to_string(frames) + " --script " + step_select_script(name, step, extra) + args;
    return run(HEADLESS_PROGRAM, name, command, dump);
}

// Pokes of a halfword at frame f.
std::string poke16(unsigned f, uint32_t address, uint16_t value) {
    char line[80];
    std::snprintf(line, sizeof line, "%u poke %06X %X\n%u poke %06X %X\n", f, address, value & 0xFF, f, address + 1,
                  value >> 8);
    return line;
}

unsigned rom16(uint32_t a) { return rom8(a) | rom8(a + 1) << 8; }

// The camera poked along (frame, x) points.
std::string camera_path(std::initializer_list<std::pair<unsigned, uint16_t>> points) {
    std::string s;
    for (const auto &[f, x] : points) s += poke16(f, CAMERA_X, x);
    return s;
}

unsigned objects_with(const run_output &r, uint32_t handler) {
    unsigned n = 0;
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        n += (r.work.u16(o + OBJ_FLAGS) & 0x8000) && r.work.u32(o + OBJ_HANDLER) == handler;
    return n;
}
uint32_t first_with(const run_output &r, uint32_t handler) {
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if ((r.work.u16(o + OBJ_FLAGS) & 0x8000) && r.work.u32(o + OBJ_HANDLER) == handler) return o;
    return 0;
}

// A dump at `frame` with its picture as a BMP of that name.
run_output picture(const std::string &name, int step, long frame, bool play_word, int stage, const std::string &extra) {
    const std::string bmp = temp(name + ".bmp");
    const run_output d = run_stage(name, step, unsigned(frame + 2), frame, play_word, stage, extra,
                                   " --video-dump " + std::to_string(frame) + " --video-file " + bmp);
    std::FILE *f = std::fopen(bmp.c_str(), "rb");
    EXPECT_NE(f, nullptr) << bmp;
    if (f) std::fclose(f);
    if (const char *keep = std::getenv("SETS_PICTURES")) std::system(("cp " + bmp + " " + keep).c_str());
    return d;
}

// Stage 9 (step 45 on a play-phase word), the camera poked on: the lit
// props at the start; at 4800 the cycling prop and, held there, the row of
// eight; at 5264 the burst; held at 5400, the seven palettes; then on until
// the second camera's step and 6016, where the routine-table spawner calls
// the first of the synthetic table's initialisers, none of them code.
TEST(SetsHeadless, StageNineUpToItsFirstRoutineTableInitialiser) {
    const std::string path = camera_path({{400, 4700}, {420, 4750}, {440, 4800}, {540, 4850}, {560, 4950}, {580, 5050},
                                          {600, 5150}, {620, 5250}, {640, 5300}, {680, 5400}, {920, 5500}, {940, 5600},
                                          {960, 5700}, {980, 5800}, {1000, 5900}, {1020, 6000}, {1040, 6100}, {1060, 6200},
                                          {1080, 6300}, {1100, 6400}, {1120, 6500}, {1140, 6600}, {1160, 6700}, {1180, 6800}});
    const run_output r = run_stage("stage9", 45, 3000, -1, true, -1, path);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(last_line(r).rfind("No translated code starts at 0CA560 (frame ", 0), 0u) << last_line(r);
    const run_output again = run_stage("stage9_again", 45, 3000, -1, true, -1, path);
    EXPECT_EQ(again.hashes, r.hashes);
    const run_output lit = picture("stage9_lit", 45, 350, true, -1, path);
    EXPECT_EQ(objects_with(lit, stage::LIT_PROP_HANDLER), 3u);
    EXPECT_EQ(lit.work.u8(SHADOW_STYLE), 1u);
    const run_output row = picture("stage9_row", 45, 520, true, -1, path);
    EXPECT_EQ(objects_with(row, stage::LIT_PROP_HANDLER), 0u);
    EXPECT_EQ(row.work.u8(SHADOW_STYLE), 0u);
    EXPECT_EQ(objects_with(row, stage::DECOR_ROW_HANDLER), 8u);
    EXPECT_EQ(objects_with(row, stage::CYCLING_PROP_HANDLER), 1u);
    const run_output burst = picture("stage9_burst", 45, 646, true, -1, path);
    EXPECT_EQ(objects_with(burst, stage::BURST_PIECE_HANDLER), 4u);
    EXPECT_EQ(burst.work.u8(first_with(burst, stage::CYCLING_PROP_HANDLER) + OBJ_STATE), 1u);
    for (const auto &[frame, index] : {std::pair<long, unsigned>{715, 1}, std::pair<long, unsigned>{895, 7}}) {
        const run_output p = picture("stage9_palette" + std::to_string(index), 45, frame, true, -1, path);
        const uint32_t prop = first_with(p, stage::CYCLING_PROP_HANDLER);
        ASSERT_NE(prop, 0u);
        EXPECT_EQ(p.work.u8(prop + stage::CYCLING_PROP_INDEX), index);
        EXPECT_EQ(p.work.u16(prop + OBJ_PALETTE_ID), rom8(stage::CYCLING_PROP_PALETTES + 2 * index) |
                                                         rom8(stage::CYCLING_PROP_PALETTES + 2 * index + 1) << 8);
    }
}

// Stage 10 (step 33 on a play-phase word), the camera poked on: the fixed
// prop at 4400; at 5024 the waking prop, hidden; at 5250 awake with its
// sound, the fixed prop gone; at 6016 the step's layer-bound groups: the
// still object at its point, the parent at its start and its two children
// one depth step nearer showing the first frame of their scripts, all kept
// across a scene change; on to the run's end.
TEST(SetsHeadless, StageTenUpToItsLayerBoundGroups) {
    const unsigned start = 70 + 10 * 15;
    const std::string path = camera_path({{start + 200, 4400}, {start + 260, 4700}, {start + 280, 5000},
                                          {start + 300, 5100}, {start + 340, 5250}, {start + 400, 5600},
                                          {start + 420, 6000}, {start + 440, 6100}});
    const run_output r = run_stage("stage10", 33, 2000, -1, true, -1, path);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const run_output again = run_stage("stage10_again", 33, 2000, -1, true, -1, path);
    EXPECT_EQ(again.hashes, r.hashes);
    const run_output fixed = picture("stage10_fixed", 33, start + 230, true, -1, path);
    const uint32_t prop = first_with(fixed, stage::STAGE10_PROP_HANDLER);
    ASSERT_NE(prop, 0u);
    EXPECT_EQ(fixed.work.u16(prop + OBJ_SPRITE_ID), stage::STAGE10_PROP_SPRITE);
    EXPECT_EQ(fixed.work.s16(prop + OBJ_SCREEN_X), stage::STAGE10_PROP_X - 4400);
    const run_output hidden = run_stage("stage10_hidden", 33, start + 322, start + 320, true, -1, path);
    const uint32_t waking = first_with(hidden, stage::WAKING_PROP_HANDLER);
    ASSERT_NE(waking, 0u);
    EXPECT_EQ(hidden.work.u8(waking + OBJ_STATE), 0u);
    EXPECT_EQ(hidden.work.u16(waking + OBJ_SCREEN_X), 0u);
    const run_output awake = picture("stage10_awake", 33, start + 360, true, -1, path);
    EXPECT_EQ(awake.work.u8(waking + OBJ_STATE), 1u);
    EXPECT_EQ(awake.work.s16(waking + OBJ_SCREEN_X), stage::WAKING_PROP_X - 5250);
    EXPECT_EQ(objects_with(awake, stage::STAGE10_PROP_HANDLER), 0u);
    const run_output groups = picture("stage10_groups", 33, start + 600, true, -1, path);
    const uint32_t still = first_with(groups, stage::STILL_HANDLER), parent = first_with(groups, stage::PARENT_HANDLER);
    ASSERT_NE(still, 0u);
    ASSERT_NE(parent, 0u);
    EXPECT_EQ(groups.work.s16(still + OBJ_X_INT), int16_t(rom16(stage::STILL_ONE_POINT)));
    EXPECT_EQ(groups.work.s16(still + OBJ_DEPTH_INT), stage::STILL_DEPTH);
    EXPECT_EQ(groups.work.s16(parent + OBJ_X_INT), int16_t(rom16(stage::PARENT_START)));
    EXPECT_EQ(groups.work.s16(still + OBJ_SCREEN_X), int16_t(rom16(stage::STILL_ONE_POINT)) - 6100);
    for (const uint32_t handler : {stage::CHILD1_HANDLER, stage::CHILD2_HANDLER}) {
        const uint32_t child = first_with(groups, handler);
        ASSERT_NE(child, 0u);
        EXPECT_EQ(groups.work.u32(child + OBJ_OWNER), parent);
        EXPECT_EQ(groups.work.s16(child + OBJ_DEPTH_INT), groups.work.s16(parent + OBJ_DEPTH_INT) - 1);
        EXPECT_EQ(groups.work.u8(child + OBJ_FRAME_INDEX), 1u);
    }
    for (const uint32_t o : {still, parent})
        EXPECT_EQ(groups.work.u16(o + OBJ_FLAGS), stage::LAYER_BOUND_FLAGS | stage::FLAG_ON_SCREEN);
}

// Stage 6 (step 8): its script's sequence object steps the mixer level up
// and down, the mixer registers following the shadow, with the palette
// animation sets 9 and 10 running in turn, their colours in the palette at
// their blocks' places. Two runs alike.
TEST(SetsHeadless, StageSixStepsItsMixerLevelAndItsPaletteSets) {
    const run_output r = run_stage("stage6", 8, 1000);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const run_output again = run_stage("stage6_again", 8, 1000);
    EXPECT_EQ(again.hashes, r.hashes);
    std::map<unsigned, unsigned> sets, levels;
    for (const long frame : {352L, 390L, 430L, 480L, 520L}) {
        SCOPED_TRACE(frame);
        const std::string name = "stage6_" + std::to_string(frame);
        const run_output d = run_stage(name, 8, unsigned(frame + 2), frame);
        const uint32_t o = first_with(d, stage::SEQUENCE_HANDLER);
        ASSERT_NE(o, 0u);
        const unsigned level = d.work.u8(o + OBJ_FRAME_INDEX), set = d.work.u8(stage::PALETTE_ANIMATION);
        ASSERT_LE(level, 12u);
        levels[level]++;
        sets[set]++;
        EXPECT_EQ(d.work.u8(stage::PALETTE_ANIMATION + 1), 0xFFu);
        const uint16_t shadow = uint16_t(d.work.u16(stage::MIXER_CONTROL_SHADOW));
        EXPECT_EQ(shadow & 0x0700, (rom8(stage::SEQUENCE_LEVELS + level) << 8) & 0x0700);
        const std::string dumps = temp(name + "_dumps");
        const std::string mixer = read_file(dumps + "/mixer.bin"), palette = read_file(dumps + "/palette.bin");
        ASSERT_EQ(mixer.size(), 128u);
        ASSERT_EQ(palette.size(), 0x8000u);
        if (d.work.u8(o + OBJ_FRAME_TIMER) != stage::SEQUENCE_STEP_FRAMES) {  // not stepped in this very frame
            EXPECT_EQ(uint8_t(mixer[0x4E]) | uint8_t(mixer[0x4F]) << 8, shadow);
        }
        // Each uploaded block's frame colours at 0x60A000 + its destination:
        // through the alternate view, entry 0x1000 + destination / 2 on.
        for (unsigned b = 0; b < d.work.u16(stage::PALETTE_ANIMATION + 2); b++) {
            const uint32_t block = stage::PALETTE_ANIMATION + 4 + 12 * b;
            if (d.work.u8(block + 3) != 1) continue;
            const uint32_t colours = d.work.u32(block + 4), entry = 0x1000 + d.work.u16(block + 8) / 2;
            ASSERT_LT(colours, 0x200000u);
            for (uint32_t k = 0; k < 16; k++) {
                const unsigned a = rom16(colours + 2 * k);
                const unsigned normal = ((a & 0xF) << 1 | (a >> 12 & 1)) | ((a >> 4 & 0xF) << 1 | (a >> 13 & 1)) << 5 |
                                        ((a >> 8 & 0xF) << 1 | (a >> 14 & 1)) << 10 | (a & 0x8000);
                ASSERT_EQ(uint8_t(palette[2 * (entry + k)]) | uint8_t(palette[2 * (entry + k) + 1]) << 8, normal)
                    << b << " " << k;
            }
        }
    }
    EXPECT_EQ(sets, (std::map<unsigned, unsigned>{{9, 3}, {10, 2}}));  // 9 rising, 10 falling
    EXPECT_GE(levels.size(), 4u);
}

// Stage 14 (step 43): the fifteen pieces over the screen; the camera poked
// to 4200, the first (x 4112, screen x -88) gone and the next (-68) kept.
TEST(SetsHeadless, StageFourteenShowsItsFifteenPieces) {
    const unsigned start = 70 + 10 * 5;
    const std::string path = camera_path({{start + 200, 4200}});
    const run_output r = run_stage("stage14", 43, 1500, -1, false, -1, path);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const run_output again = run_stage("stage14_again", 43, 1500, -1, false, -1, path);
    EXPECT_EQ(again.hashes, r.hashes);
    EXPECT_EQ(objects_with(picture("stage14_pieces", 43, start + 150, false, -1, path), stage::STAGE14_PIECE_HANDLER), 15u);
    EXPECT_EQ(objects_with(picture("stage14_later", 43, start + 230, false, -1, path), stage::STAGE14_PIECE_HANDLER), 14u);
}

// Stage 15 (step 43 made to start stage 15): effect_index poked to 1, 2 and
// 3 raises the eight props twice and flies them off; the first past height
// 3936 clears stage_event_flags bit 7.
TEST(SetsHeadless, StageFifteensPropsRiseAndFlyOffOnTheirPokes) {
    const unsigned start = 70 + 10 * 5;
    const auto effect = [](unsigned f, unsigned v) {
        return std::to_string(f) + " poke 20AD48 " + std::to_string(v) + "\n";
    };
    const std::string pokes = effect(start + 200, 1) + effect(start + 230, 2) + effect(start + 260, 3);
    const run_output r = run_stage("stage15", 43, 1500, -1, false, 15, pokes);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const run_output again = run_stage("stage15_again", 43, 1500, -1, false, 15, pokes);
    EXPECT_EQ(again.hashes, r.hashes);
    struct moment {
        long frame;
        unsigned state;
        int height;  // saved height; 0: flying, above 4072
    };
    for (const moment &m : {moment{start + 150, 0, 4096}, moment{start + 215, 2, 4084}, moment{start + 245, 4, 4072},
                            moment{start + 275, 5, 0}}) {
        SCOPED_TRACE(m.frame);
        const run_output d = picture("stage15_" + std::to_string(m.state), 43, m.frame, false, 15, pokes);
        EXPECT_EQ(objects_with(d, stage::RISING_PROP_HANDLER), 8u);
        EXPECT_EQ(d.work.u8(stage::STAGE_EVENT_FLAGS) & 0x80, 0x80u);
        for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE) {
            if (d.work.u32(o + OBJ_HANDLER) != stage::RISING_PROP_HANDLER) continue;
            EXPECT_EQ(d.work.u8(o + OBJ_STATE), m.state);
            if (m.height)
                EXPECT_EQ(d.work.s16(o + OBJ_SAVED_HEIGHT), m.height);
            else
                EXPECT_LT(d.work.s16(o + OBJ_SAVED_HEIGHT), 4072);
        }
    }
    const run_output gone = run_stage("stage15_gone", 43, start + 402, start + 400, false, 15, pokes);
    EXPECT_EQ(objects_with(gone, stage::RISING_PROP_HANDLER), 0u);
    EXPECT_EQ(gone.work.u8(stage::STAGE_EVENT_FLAGS) & 0x80, 0u);
}

}  // namespace
