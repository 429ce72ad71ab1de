// The wave build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out, for a wave of three fought to its end.
// In its first call it lays out stage 1 as the enemies build does
// (records.h), but out of the flat section (section_state 0, a floor all over
// the stage map ring), with the wave's spawn list, section entry and stage
// bounds of the synthetic set (ENEMY_WAVE_* of romset_synth.h); every call it
// runs what a stage frame script runs for this stage: the players' inputs,
// the spawn walker, the chaser places, the executor, the sprite list builder
// and the camera and section controller. Then it prints the records' lines
// (records.h), a line of each active enemy's details, "enemy frame slot
// palette_id blink flags vel_x target_vel_x vel_height orient other_slot"
// (palette_id, flags and orient in hexadecimal), a line of the stage, "wave
// frame frame_counter enemy_count object_release_count points camera_x
// section_state game_flags sequence_step scene_index place place" (points
// those of player 1, the places player 1's two chaser bytes; camera_x and
// game_flags in hexadecimal), a line of the fighter's details, "fighter frame
// orient other_slot damage vel_x vel_height flags" (orient and flags in
// hexadecimal), and a line "sound frame code" for each sound queued in the
// frame, and counts frame_counter. It is no translation.
#include <cstdio>

#include "game/enemies/tests/harness/records.h"
#include "game/kernel/globals.h"
#include "game/scenes/framework.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_064C1E);  // the spawn walker
V60_EXTERN(sub_0654E0);  // the camera and section controller
V60_EXTERN(sub_13491C);  // the chaser places

using namespace enemies;
using namespace enemies_harness;
using fighters_harness::move16;
using fighters_harness::move32;
using fighters_harness::move8;

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) {
    V60_HGO(lay_out_stage(pc, 3, romset_synth::ENEMY_WAVE_SPAWN_LIST));
    move8(pc, SECTION_STATE, 0);
    move8(pc, SEQUENCE_STEP, 0);
    move32(pc, scenes::SECTION_LIST_POINTER, romset_synth::ENEMY_WAVE_SECTION);
    move32(pc, objects::STAGE_BOUNDS_POINTER, romset_synth::ENEMY_WAVE_BOUNDS);
    move16(pc, CAMERA_Y, romset_synth::ENEMY_WAVE_CAMERA_Y);
    for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a += 4)
        V60_I(pc, "MOV.W #floor, stage_map_ring[r0]", mox_write32(a, 0x01010101u * fighters_harness::FLOOR_CELL));
    return true;
}

// The sound ring's write index after the last frame's lines.
uint8_t sounds_seen = 0;

void print_wave() {
    print_records();
    const unsigned long long frame = program_frames();
    for (uint32_t r = ACTOR_POOL; r < AUX_ACTOR_POOL; r += ACTOR_RECORD_SIZE) {
        if (!(mox_read16(r + OBJ_FLAGS) & 0x8000)) continue;
        std::printf("enemy %llu %u %04X %u %04X %d %d %d %02X %u\n", frame, unsigned(mox_read8(r + OBJ_SLOT_NUMBER)),
                    unsigned(mox_read16(r + OBJ_PALETTE_ID)), unsigned(mox_read8(r + ENEMY_BLINK)),
                    unsigned(mox_read16(r + OBJ_FLAGS)), int(int16_t(mox_read16(r + OBJ_VEL_X))),
                    int(int16_t(mox_read16(r + OBJ_TARGET_VEL_X))), int(int16_t(mox_read16(r + OBJ_VEL_HEIGHT))),
                    unsigned(mox_read8(r + OBJ_ORIENT)), unsigned(mox_read8(r + OBJ_OTHER_SLOT)));
    }
    const uint32_t f = OBJECT_SLOTS;
    std::printf("fighter %llu %02X %u %u %d %d %04X\n", frame, unsigned(mox_read8(f + OBJ_ORIENT)),
                unsigned(mox_read8(f + OBJ_OTHER_SLOT)), unsigned(mox_read8(f + OBJ_DAMAGE)),
                int(int16_t(mox_read16(f + OBJ_VEL_X))), int(int16_t(mox_read16(f + OBJ_VEL_HEIGHT))),
                unsigned(mox_read16(f + OBJ_FLAGS)));
    std::printf("wave %llu %u %u %u %u %04X %u %02X %u %u %u %u\n", frame, unsigned(mox_read16(FRAME_COUNTER)),
                unsigned(mox_read8(ENEMY_COUNT)),
                unsigned(mox_read8(objects::OBJECT_RELEASE_COUNT)), unsigned(mox_read32(PLAYER_RECORDS + PLAYER_POINTS)),
                unsigned(mox_read16(CAMERA_X)), unsigned(mox_read8(SECTION_STATE)), unsigned(mox_read8(GAME_FLAGS)),
                unsigned(mox_read8(SEQUENCE_STEP)), unsigned(mox_read8(SCENE_INDEX)), unsigned(mox_read8(PLAYER_CHASERS)),
                unsigned(mox_read8(PLAYER_CHASERS + 1)));
    const uint8_t written = mox_read8(kernel::SOUND_RING_WRITE);
    for (; sounds_seen != written; sounds_seen = (sounds_seen + 1) & 31)
        std::printf("sound %llu %u\n", frame, unsigned(mox_read8(kernel::SOUND_RING_CODES + sounds_seen)));
    std::fflush(stdout);
}

}  // namespace

// Game flow stand-in: the wave harness's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A32);
    V60_GO(lay_out(0x100B00));
    sounds_seen = mox_read8(kernel::SOUND_RING_WRITE);
L100A32:
    V60_CALL(0x100A32, 0x100A33, sub_13328E);
    V60_CALL(0x100A33, 0x100A34, sub_064C1E);
    V60_CALL(0x100A34, 0x100A35, sub_13491C);
    V60_CALL(0x100A35, 0x100A36, sub_132936);
    V60_CALL(0x100A36, 0x100A37, sub_13295B);
    V60_CALL(0x100A37, 0x100A38, sub_0654E0);
    print_wave();
    V60_I(0x100A38, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A39);
}
