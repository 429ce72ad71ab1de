// The product on the synthetic set through the step-select screen (free
// play, the four DIP switches on; the synthetic set's own fighter of
// character 1): stage 32 (step 26) with its effect objects: the window
// shape clipping tilemap 3 from frame_counter 672, the palette sweep from
// 704 painting the alternate view's entries one a frame, the flyers every
// 32 frames; two runs alike, picture dumps at chosen frames (copied to the
// folder named by EFFECTS_PICTURES when it is set).
#include "game/flow/tests/headless_runs.h"
#include "game/stage/stage.h"

#include <cstdlib>

namespace {

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update
constexpr int STAGE32_STEP = 26;

using namespace flow_headless;

std::string step_select_script(const std::string &name, int step) {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    unsigned frame = 70;
    for (int n = 0; n < (step <= 24 ? step : 48 - step); n++, frame += 10)
        s += std::to_string(frame) + (step <= 24 ? " press p1_right\n" : " press p1_left\n");
    s += std::to_string(frame) + " press p1_button1\n";
    return script(name, s);
}

run_output run_step(const std::string &name, int step, unsigned frames, long dump = -1, const std::string &args = "") {
    std::map<uint32_t, uint8_t> patch;
    for (uint32_t k = 0; k < 4; k++)
        patch[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(CHARACTER1_FIGHTER >> (8 * k));
    const std::string command = "--rom " + rom_folder("effects_product", {{20, 1}}, patch) + " --frames " +
                                std::to_string(frames) + " --script " + step_select_script(name, step) + args;
    return run(HEADLESS_PROGRAM, name, command, dump);
}

// A dump at `frame` with its picture as a BMP of that name.
run_output picture(const std::string &name, int step, long frame) {
    const std::string bmp = temp(name + ".bmp");
    const run_output d = run_step(name, step, unsigned(frame + 2), frame,
                                  " --video-dump " + std::to_string(frame) + " --video-file " + bmp);
    std::FILE *f = std::fopen(bmp.c_str(), "rb");
    EXPECT_NE(f, nullptr) << bmp;
    if (f) std::fclose(f);
    if (const char *keep = std::getenv("EFFECTS_PICTURES")) std::system(("cp " + bmp + " " + keep).c_str());
    return d;
}

// The palette entry of a dump (the board keeps every entry in the normal
// view's form).
uint16_t palette_entry(const std::string &name, unsigned entry) {
    const std::string p = read_file(temp(name + "_dumps") + "/palette.bin");
    if (p.size() < 2 * entry + 2) return 0;
    return uint16_t(uint8_t(p[2 * entry]) | uint8_t(p[2 * entry + 1]) << 8);
}
// The alternate view's colour a in the normal view's form.
uint16_t from_alternate(uint16_t a) {
    const unsigned r = ((a & 0xF) << 1) | ((a >> 12) & 1), g = (((a >> 4) & 0xF) << 1) | ((a >> 13) & 1),
                   b = (((a >> 8) & 0xF) << 1) | ((a >> 14) & 1);
    return uint16_t(r | g << 5 | b << 10 | (a & 0x8000));
}

std::vector<uint32_t> objects_with(const run_output &r, uint32_t handler) {
    std::vector<uint32_t> found;
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if ((r.work.u16(o + OBJ_FLAGS) & 0x8000) && r.work.u32(o + OBJ_HANDLER) == handler) found.push_back(o);
    return found;
}

TEST(EffectsHeadless, StageThirtyTwosWindowShapeSweepAndFlyers) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + STAGE32_STEP), 32u);
    const run_output r = run_step("stage32", STAGE32_STEP, 1500);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const run_output again = run_step("stage32_again", STAGE32_STEP, 1500);
    EXPECT_EQ(again.hashes, r.hashes);
    // The picture dump of the board frame near a frame_counter (a long game
    // step can take two board frames).
    long zero = 400;
    const auto at = [&zero](const std::string &name, unsigned counter) {
        long f = zero + long(counter);
        run_output d;
        for (int tries = 0; tries < 4; tries++) {
            d = picture(name, STAGE32_STEP, f);
            const long off = long(counter) - long(d.work.u16(FRAME_COUNTER));
            if (off == 0) break;
            f += off;
        }
        zero = f - long(counter);
        return d;
    };

    // The window shape: drawn from 672 every 3 frames; tilemap 3 clipped by
    // clip window 2 and the line tables; gone after 18 frames with shape 1
    // left, around column 160.
    const run_output shape = at("stage32_shape", 676);
    const auto shapes = objects_with(shape, stage::WINDOW_SHAPE_HANDLER);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shape.work.u8(shapes[0] + OBJ_FRAME_INDEX), 5u);
    EXPECT_EQ(shape.work.u16(stage::LAYER_CONTROL_SHADOW) & 0x4208, 0x4200u);
    EXPECT_EQ(shape.work.u16(0x20B004), 0xDC13u);
    EXPECT_EQ(shape.work.u16(0x20B006), 0x4000u);
    const run_output shaped = at("stage32_shaped", 700);
    EXPECT_TRUE(objects_with(shaped, stage::WINDOW_SHAPE_HANDLER).empty());
    for (const unsigned row : {40u, 120u, 159u}) {
        const unsigned left = shaped.video.u16(0x31B800 + 2 * row), right = shaped.video.u16(0x31BC00 + 2 * row);
        EXPECT_LT(left, 160u) << row;
        EXPECT_EQ(left + right, 320u) << row;
    }

    // The sweep: entries 1024 + effect_index and below painted at the
    // vertical blanks, those above still as copied; after 256 frames the
    // request withdrawn at 254.
    const run_output sweep = at("stage32_sweep", 804);
    const unsigned e = sweep.work.u8(EFFECT_INDEX);
    EXPECT_GE(e, 98u);
    EXPECT_LE(e, 100u);
    EXPECT_EQ(sweep.work.u32(stage::PALETTE_LIST_REQUEST), 0xFFFFFFFFu);
    ASSERT_EQ(objects_with(sweep, stage::SWEEP_STEP_HANDLER).size(), 1u);
    for (unsigned i = 0; i < e; i++) EXPECT_EQ(palette_entry("stage32_sweep", 1024 + i), from_alternate(0x722F)) << i;
    for (unsigned i = e + 2; i < 256; i++) EXPECT_NE(palette_entry("stage32_sweep", 1024 + i), from_alternate(0x722F)) << i;
    const run_output swept = at("stage32_swept", 1000);
    EXPECT_EQ(swept.work.u8(EFFECT_INDEX), 254u);
    EXPECT_EQ(swept.work.u32(stage::PALETTE_LIST_REQUEST), 0u);
    EXPECT_EQ(objects_with(swept, stage::SWEEP_DONE_HANDLER).size(), 1u);

    // The flyers: some in flight, with their handler and the palettes of a
    // timetable; 32 frames on, a new one among them.
    const auto flyers = objects_with(sweep, stage::FLYING_SPRITE_HANDLER);
    EXPECT_FALSE(flyers.empty());
    for (const uint32_t o : flyers) {
        const unsigned id = sweep.work.u16(o + OBJ_PALETTE_ID);
        EXPECT_TRUE(id == 366 || id == 367 || id == 369 || id == 370 || id == 463) << id;
    }
    const run_output later = at("stage32_flyers", 836);
    bool fresh = false;
    for (const uint32_t o : objects_with(later, stage::FLYING_SPRITE_HANDLER))
        fresh |= sweep.work.u32(o + OBJ_HANDLER) != stage::FLYING_SPRITE_HANDLER ||
                 sweep.work.u16(o + OBJ_DEPTH_INT) > later.work.u16(o + OBJ_DEPTH_INT);
    EXPECT_TRUE(fresh);
}

}  // namespace
