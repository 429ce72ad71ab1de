// Stage 3's frame script: the common passes, then a four-step sequence on
// camera_x: the object group at 5376, the prop at 6272 and, once no enemy
// is left at 6848, the final event (the players walk by themselves, section
// state 1, the event object with its companion and a sound). The three
// spawns lie among the stage objects' code but are reached only by this
// script's jumps; they are its code.
#include <utility>

#include "game/scenes/event_scripts.h"
#include "game/scenes/step_scripts.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_06858C);  // stage-3 object, first variant
V60_EXTERN(sub_0685A9);  // stage-3 object, second variant
V60_EXTERN(sub_068679);  // stage-3 object of row r8
V60_EXTERN(sub_06885C);  // the fixed stage-3 object
V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_06BC41);  // the event object's companion
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133DDA);  // animation step with the shake offset

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// One small-pool allocation at pc and, when a record came, the initialiser
// with r20 = the record: four instructions; `next` is pc + 4.
[[nodiscard]] bool allocated(uint32_t pc, v60_code initialiser) {
    V60_HCALL(pc, pc + 1, sub_06980C);
    V60_I(pc + 1, "BNC pc + 4", {});
    if (!v60_nc()) {
        V60_I(pc + 2, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
        V60_HCALL(pc + 3, pc + 4, initialiser);
    }
    return true;
}

// The script from `entry`: the script itself or a slot of its step table.
void stage3_code(uint32_t entry) {
    switch (entry) {
    case 0x1040F9: break;
    case 0x10413C: V60_I(0x10413C, "BR 104148", {}); goto L104148;
    case 0x10413F: V60_I(0x10413F, "BR 10415C", {}); goto L10415C;
    case 0x104142: V60_I(0x104142, "BR 104170", {}); goto L104170;
    case 0x104145: V60_I(0x104145, "BR 1041A5", {}); goto L1041A5;
    default: return;
    }
    V60_GO(stage_object_passes(0x1040F9));
    V60_GO(stage_frame_passes(0x1040FD));
    stage_step_dispatch(0x104102, STAGE3_STEPS, STAGE3_STEP_SLOTS);
    return;

    // Step 0: the object group at camera x 5376.
L104148:
    V60_I(0x104148, "CMP.H #0x1500, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE3_GROUP_X));
    V60_B(0x104149, BGE, L10414B);
    V60_RET(0x10414A);
L10414B:
    V60_I(0x10414B, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x10414C, "BR 068560", {});
    goto L068560;

    // Step 1: the prop at camera x 6272.
L10415C:
    V60_I(0x10415C, "CMP.H #0x1880, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE3_PROP_X));
    V60_B(0x10415D, BGE, L10415F);
    V60_RET(0x10415E);
L10415F:
    V60_I(0x10415F, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x104160, "BR 0689A8", {});
    goto L0689A8;

    // Step 2: the final event at camera x 6848 once no enemy is left.
L104170:
    V60_I(0x104170, "CMP.H #0x1AC0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE3_EVENT_X));
    V60_B(0x104171, BGE, L104173);
    V60_RET(0x104172);
L104173:
    V60_I(0x104173, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x104174, BE, L104176);
    V60_RET(0x104175);
L104176:
    V60_I(0x104176, "SET1 #7, game_flags", v60_set1(GAME_FLAGS, 7));
    V60_I(0x104177, "MOV.B #1, section_state", mox_write8(SECTION_STATE, 1));
    V60_I(0x104178, "MOV.B #3, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, STAGE3_WALK_MODE));
    V60_I(0x104179, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x10417A, 0x10417B, sub_06980C);
    V60_B(0x10417B, BC, L10417D);
    V60_RET(0x10417C);
L10417D:
    V60_I(0x10417D, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x10417E, "BR 06B930", {});
    goto L06B930;

    // Step 3: the sequence is over.
L1041A5:
    V60_RET(0x1041A5);

    // stage3_group_spawn: the two variants, the three row objects
    // (r8 = 3, 2, 1) and the fixed object, each in a record of its own.
L068560:
    V60_GO(allocated(0x068560, sub_06858C));
    V60_GO(allocated(0x068564, sub_0685A9));
    V60_I(0x068568, "MOV.W #3, r8", cpu.r[8] = STAGE3_GROUP_ROWS);
    do {
        V60_GO(allocated(0x068569, sub_068679));
        V60_I(0x06856D, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
        V60_I(0x06856E, "BNE 068569", {});
    } while (v60_ne());
    V60_GO(allocated(0x06856F, sub_06885C));
    V60_RET(0x068573);

    // stage3_prop_spawn: the prop at x 6656.
L0689A8:
    V60_CALL(0x0689A8, 0x0689A9, sub_06980C);
    V60_B(0x0689A9, BC, L0689AB);
    V60_RET(0x0689AA);
L0689AB:
    V60_I(0x0689AB, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x0689AC, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x0689AD, "MOV.W #0x0689FE, 2[r20]", mox_write32(own(OBJ_HANDLER), STAGE3_PROP_HANDLER));
    V60_I(0x0689AE, "MOV.W #0x068A1F, 52[r20]", mox_write32(own(OBJ_ANIM), STAGE3_PROP_ANIM));
    V60_I(0x0689AF, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x0689B0, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0689B1, "MOV.H #0x1A00, 32[r20]", mox_write16(own(OBJ_X_INT), STAGE3_PROP_X_AT));
    V60_I(0x0689B2, "MOV.H #0x1148, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), STAGE3_PROP_DEPTH));
    V60_I(0x0689B3, "MOV.H #0x1048, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), STAGE3_PROP_HEIGHT));
    V60_I(0x0689B4, "MOV.H #264, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STAGE3_PROP_PALETTE));
    V60_CALL(0x0689B5, 0x0689B6, sub_1336E5);
    V60_CALL(0x0689B6, 0x0689B7, sub_133DDA);
    V60_JMP(0x0689B7, sub_133A26);

    // stage3_event_spawn, r20 = the event object: its fields, palette slot
    // and the edge line's walk-in, the companion (r19 the owner), sound 231.
L06B930:
    V60_I(0x06B930, "MOV.H #0x8010, [r20]", mox_write16(own(OBJ_FLAGS), STAGE3_EVENT_FLAGS));
    V60_I(0x06B931, "MOV.W #0x06B9E4, 2[r20]", mox_write32(own(OBJ_HANDLER), STAGE3_EVENT_HANDLER));
    V60_I(0x06B932, "MOV.B #5, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), STAGE3_EVENT_DRAW_KIND));
    V60_I(0x06B933, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06B934, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06B935, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x06B936, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x06B937, "ADD.H #160, r0", v60_add16_r(cpu.r[0], STAGE3_EVENT_AHEAD));
    V60_I(0x06B938, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x06B939, "MOV.H #0x1120, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), STAGE3_EVENT_DEPTH));
    V60_I(0x06B93A, "MOV.H #0x10E0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), STAGE3_EVENT_HEIGHT));
    V60_I(0x06B93B, "MOV.H 32[r20], 42[r20]", v60_move16(own(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x06B93C, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x06B93D, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_I(0x06B93E, "MOV.B #32, 28[r20]", mox_write8(own(OBJ_ZOOM), STAGE3_EVENT_ZOOM));
    V60_I(0x06B93F, "MOV.B #96, 29[r20]", mox_write8(own(OBJ_ZOOM + 1), STAGE3_EVENT_ZOOM2));
    V60_I(0x06B940, "MOV.B #80, 57[r20]", mox_write8(own(OBJ_COUNTER), STAGE3_EVENT_COUNTER));
    V60_I(0x06B941, "MOV.H #0, 70[r20]", mox_write16(own(OBJ_VEL_X), 0));
    V60_I(0x06B942, "MOV.H #0, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x06B943, "MOV.H #0xFC40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), STAGE3_EVENT_VEL_HEIGHT));
    V60_I(0x06B944, "MOV.H #0x1000, 98[r20]", mox_write16(own(OBJ_GROUND), STAGE3_EVENT_GROUND));
    V60_I(0x06B945, "MOV.W #0x06BD30, 52[r20]", mox_write32(own(OBJ_ANIM), STAGE3_EVENT_ANIM));
    V60_I(0x06B946, "MOV.H #265, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STAGE3_EVENT_PALETTE));
    V60_CALL(0x06B947, 0x06B948, sub_1336E5);
    V60_I(0x06B948, "MOV.B #0, edge_line_mode", mox_write8(objects::EDGE_LINE_MODE, 0));
    V60_CALL(0x06B949, 0x06B94A, sub_06980C);
    V60_B(0x06B94A, BNC, L06B94E);
    V60_I(0x06B94B, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(0x06B94C, 0x06B94D, sub_06BC41);
    V60_I(0x06B94D, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
L06B94E:
    V60_I(0x06B94E, "MOV.W #231, r0", cpu.r[0] = STAGE3_EVENT_SOUND);
    V60_CALL(0x06B94F, 0x06B950, sub_1318D7);
    V60_RET(0x06B950);
}

}  // namespace

// Stage 3's frame script: the common passes, then the step of
// stage_script_step. Changes r0 and what its passes and steps change (r8,
// r19 and r20 among them).
V60_ENTRY(sub_1040F9) { stage3_code(0x1040F9); }

// Stage 3, step 0: at camera x 5376 the object group.
V60_ENTRY(sub_10413C) { stage3_code(0x10413C); }
// Stage 3, step 1: at camera x 6272 the prop.
V60_ENTRY(sub_10413F) { stage3_code(0x10413F); }
// Stage 3, step 2: at camera x 6848 with no enemy left the final event.
V60_ENTRY(sub_104142) { stage3_code(0x104142); }
// Stage 3, step 3: the sequence is over.
V60_ENTRY(sub_104145) { stage3_code(0x104145); }
