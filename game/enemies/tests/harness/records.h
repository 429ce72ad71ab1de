// What both enemies builds of tundra_headless share in their game-flow
// stand-ins: the first frame's layout of stage 1 with player 1's module-B
// fighter standing in slot 0 and a spawn list in trigger_list_pointer, and
// the line of each active record (harness.h).
#pragma once

#include <cstdio>

#include "game/enemies/enemies.h"
#include "game/enemies/tests/harness/harness.h"
#include "game/fighters/tests/harness/flat_stage.h"
#include "game/fighters/tests/harness/harness.h"

namespace enemies_harness {

using namespace enemies;

// The slots cleared, stage 1's flat section with the camera at CAMERA_AT_X,
// player 1's fighter standing at PLAYER_X in every contact scan, no enemy
// yet and spawn_list in trigger_list_pointer; pc moves on past the
// instructions.
[[nodiscard]] inline bool lay_out_stage(uint32_t &pc, uint8_t lives, uint32_t spawn_list) {
    using fighters_harness::move16;
    using fighters_harness::move32;
    using fighters_harness::move8;
    V60_HGO(fighters_harness::lay_out_fighter(pc, {fighters::FIGHTER_UPDATE, lives}));
    const uint32_t f = OBJECT_SLOTS;
    move32(pc, f + OBJ_ANIM, fighters::ANIM_STAND);
    move8(pc, f + OBJ_STATE, fighters::STATE_STAND);
    move8(pc, f + OBJ_CLASS, 0);
    fighters_harness::place(pc, f, PLAYER_X, PLAYER_DEPTH, fighters_harness::HEIGHT);
    move16(pc, CAMERA_X, CAMERA_AT_X);
    move16(pc, CAMERA_Y, CAMERA_AT_Y);
    move16(pc, SPAWN_COUNT, 0);
    move16(pc, SPAWN_TURN_COUNTER, 0);
    move8(pc, ENEMY_COUNT, 0);
    move32(pc, TRIGGER_LIST_POINTER, spawn_list);
    return true;
}

// A line for each active record of player 1's fighter, actor_pool and the
// thrown objects' aux_actor_pool records, "frame slot state frame_index x
// depth height class vitality request handler".
inline void print_records() {
    const auto line = [](uint32_t r) {
        if (!(mox_read16(r + OBJ_FLAGS) & 0x8000)) return;
        std::printf("%llu %u %d %u %04X %04X %04X %02X %u %u %06X\n", static_cast<unsigned long long>(program_frames()),
                    unsigned(mox_read8(r + OBJ_SLOT_NUMBER)), int(int8_t(mox_read8(r + OBJ_STATE))),
                    unsigned(mox_read8(r + OBJ_FRAME_INDEX)), unsigned(mox_read16(r + OBJ_X_INT)),
                    unsigned(mox_read16(r + OBJ_DEPTH_INT)), unsigned(mox_read16(r + OBJ_HEIGHT_INT)),
                    unsigned(mox_read8(r + OBJ_CLASS)), unsigned(mox_read8(r + OBJ_VITALITY)),
                    unsigned(mox_read8(r + OBJ_ACTION_REQUEST)), unsigned(mox_read32(r + OBJ_HANDLER) & 0xFFFFFF));
    };
    line(OBJECT_SLOTS);
    for (uint32_t r = ACTOR_POOL; r < AUX_ACTOR_POOL + 2 * ACTOR_RECORD_SIZE; r += ACTOR_RECORD_SIZE) line(r);
    std::fflush(stdout);
}

}  // namespace enemies_harness
