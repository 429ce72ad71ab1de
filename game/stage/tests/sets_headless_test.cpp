// The product on the synthetic set through the step-select screen (free
// play, the four DIP switches on; the synthetic set's own fighter of
// character 1, walking right): the stages whose props, scenery sets and
// decoration groups are made here, where each run stops, two runs alike,
// and picture dumps at chosen frames.
#include "game/flow/tests/headless_runs.h"
#include "game/stage/stage.h"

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
// makes a player; with `stage` the step starts that stage instead.
run_output run_stage(const std::string &name, int step, unsigned frames, long dump = -1, bool play_word = false,
                     int stage = -1, const std::string &extra = "", const std::string &args = "") {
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

TEST(SetsHeadless, DISABLED_Explore) {
    const unsigned start = 70 + 10 * 3;  // step 45
    std::string extra;
    for (unsigned k = 0; k < 30; k++) extra += poke16(start + 300 + 20 * k, CAMERA_X, uint16_t(4700 + 50 * k));
    for (long dump : {long(start + 310), long(start + 420), long(start + 600), long(start + 800)}) {
        const run_output r = run_stage("s9", 45, unsigned(dump + 2), dump, true, -1, extra);
        std::printf("%ld: status %d frames %zu: %s\n", dump, r.status, r.hashes.size(), last_line(r).c_str());
        std::printf("  camera %d step %u stage %u event %02X scene_script %06X players %08X shadow %u\n", r.work.s16(CAMERA_X),
                    r.work.u8(0x20AD44), r.work.u8(STAGE_NUMBER), r.work.u8(0x20AD4C), r.work.u32(SCENE_SCRIPT), r.work.u32(0x20AC04), r.work.u8(SHADOW_STYLE));
        for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
            if (r.work.u16(o + OBJ_FLAGS) & 0x8000)
                std::printf("   %06X h %06X x %d sx %d st %u pal %u\n", o, r.work.u32(o + OBJ_HANDLER), r.work.s16(o + OBJ_X_INT),
                            r.work.s16(o + OBJ_SCREEN_X), r.work.u8(o + OBJ_STATE), r.work.u16(o + OBJ_PALETTE_ID));
        for (uint32_t o = 0x2000A0; o < 0x2005A0; o += OBJECT_SLOT_SIZE)
            if (r.work.u16(o + OBJ_FLAGS) & 0x8000)
                std::printf("   P %06X h %06X x %d d %d h %d\n", o, r.work.u32(o + OBJ_HANDLER), r.work.s16(o + OBJ_X_INT),
                            r.work.s16(o + OBJ_DEPTH_INT), r.work.s16(o + OBJ_HEIGHT_INT));
    }
}

}  // namespace
