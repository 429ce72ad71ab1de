// The starts of the two attract presentation scenes: camera, projection
// centre, tile bank and layers, mixer, palette list, background unpacking and
// the plain back page, and the scene's timed list. r0 and r1 change.
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace scenes;

namespace {

// Tile bank 3 (bit 1 into output_latch_shadow, bit 0 into video_control bit
// 10), the whole register shadow, both tilemaps' scroll and pages, the
// scene's script step and effect counters, tilemap 0's mixer priority 14:
// 24 instructions from pc.
void layers_start(uint32_t pc) {
    V60_I(pc, "MOV.W #3, r0", cpu.r[0] = SCENE_TILE_BANK);
    V60_I(pc + 1, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(pc + 2, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(pc + 3, "MOV.B r1, output_latch_shadow", mox_write8(OUTPUT_LATCH_SHADOW, uint8_t(cpu.r[1])));
    V60_I(pc + 4, "CLR1 #10, video_control", v60_clr1(VIDEO_CONTROL_SHADOW, 10));
    V60_I(pc + 5, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_I(pc + 6, "BE pc + 8", {});
    if (!v60_e()) V60_I(pc + 7, "SET1 #10, video_control", v60_set1(VIDEO_CONTROL_SHADOW, 10));
    V60_I(pc + 8, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(pc + 9, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(pc + 10, "MOV.H r0, layer_scroll_now.layer0_x", mox_write16(LAYER_SCROLL_NOW, uint16_t(cpu.r[0])));
    V60_I(pc + 11, "MOV.H r0, layer_scroll_now.layer0_y", mox_write16(LAYER_SCROLL_NOW + 4, uint16_t(cpu.r[0])));
    V60_I(pc + 12, "MOV.H r0, 0x20B010", mox_write16(LAYER0_X_FRACTION, uint16_t(cpu.r[0])));
    V60_I(pc + 13, "MOV.H r0, 0x20B014", mox_write16(LAYER0_Y_FRACTION, uint16_t(cpu.r[0])));
    V60_I(pc + 14, "MOV.W #0x10, 0x20B040", mox_write32(LAYER0_PAGES, FIRST_PAGES));
    V60_I(pc + 15, "MOV.H r0, 0x20B018", mox_write16(LAYER1_X_FRACTION, uint16_t(cpu.r[0])));
    V60_I(pc + 16, "MOV.H r0, 0x20B01C", mox_write16(LAYER1_Y_FRACTION, uint16_t(cpu.r[0])));
    V60_I(pc + 17, "MOV.W #0x20202020, 0x20B044", mox_write32(LAYER1_PAGES, BACK_PAGES));
    V60_I(pc + 18, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(pc + 19, "MOV.B #0, stage_script_step", mox_write8(STAGE_SECTION_STEP, 0));
    V60_I(pc + 20, "MOV.B #0, effect_index", mox_write8(EFFECT_INDEX, 0));
    V60_I(pc + 21, "MOV.B #0, effect_timer", mox_write8(EFFECT_TIMER, 0));
    V60_I(pc + 22, "AND.H #0xFFF0, 0x20B122", v60_and16_m(MIXER_LAYER0_CONTROL, 0xFFF0));
    V60_I(pc + 23, "OR.H #0xE, 0x20B122", v60_or16_m(MIXER_LAYER0_CONTROL, 0xE));
}

// Tilemap 1's blend, then the blend weight in mixer_control bits 8-10:
// four instructions from pc.
void blend_weight(uint32_t pc, uint16_t blend0, uint16_t weight) {
    V60_I(pc, "MOV.H #blend0, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, blend0));
    V60_I(pc + 1, "MOV.H #0x4099, 0x20B134", mox_write16(MIXER_BLEND1_CONTROL, 0x4099));
    V60_I(pc + 2, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF8FF));
    V60_I(pc + 3, "OR.H #weight, mixer_control", v60_or16_m(MIXER_CONTROL_SHADOW, uint16_t(weight << 8)));
}

// The mixer commit, the camera, the palette list, the job list and tile page
// 32 all 0x00E0: 12 instructions from pc (the fill loop at pc + 9).
void camera_and_pages(uint32_t pc) {
    V60_I(pc, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_I(pc + 1, "MOV.H #4096, camera_x", mox_write16(CAMERA_X, SCENE_CAMERA));
    V60_I(pc + 2, "MOV.H #4096, camera_y", mox_write16(CAMERA_Y, SCENE_CAMERA));
    V60_I(pc + 3, "MOV.H #4096, depth_origin", mox_write16(DEPTH_ORIGIN, SCENE_CAMERA));
    V60_I(pc + 4, "MOV.W #0x15CD32, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, STAGE_PALETTE_LIST));
    V60_I(pc + 5, "MOV.W #0x152AC0, unpack_job_list", mox_write32(UNPACK_JOB_LIST, SCENE_JOB_LIST));
    V60_I(pc + 6, "MOV.W #0x152ADC, unpack_source_base", mox_write32(UNPACK_SOURCE_BASE, SCENE_JOB_SOURCE));
    V60_I(pc + 7, "MOV.W #0x308000, r1", cpu.r[1] = TILE_PAGE_32);
    V60_I(pc + 8, "MOV.W #256, r0", cpu.r[0] = TILE_PAGE_LONGS);
    do {
        V60_I(pc + 9, "MOV.W #0x00E000E0, [r1+]", mox_write32(v60_post(1, 4), TILE_PAGE_32_FILL));
        V60_I(pc + 10, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
        V60_I(pc + 11, "BNE pc + 9", {});
    } while (v60_ne());
}

}  // namespace

// Start of the first scene: the zoom centre and origin, the camera,
// stage_event_list, then layers, mixer (weight 7, blending on) and pages.
V60_ENTRY(sub_136B14) {
    V60_I(0x136B14, "MOV.H #160, zoom_screen_x", mox_write16(ZOOM_SCREEN_X, STAGE_ZOOM_SCREEN_X));
    V60_I(0x136B15, "MOV.H #176, zoom_screen_y", mox_write16(ZOOM_SCREEN_Y, STAGE_ZOOM_SCREEN_Y));
    V60_I(0x136B16, "MOV.H #4096, zoom_origin_x", mox_write16(ZOOM_ORIGIN_X, STAGE_ZOOM_ORIGIN_X));
    V60_I(0x136B17, "MOV.H #4048, zoom_origin_height", mox_write16(ZOOM_ORIGIN_HEIGHT, STAGE_ZOOM_ORIGIN_HEIGHT));
    V60_I(0x136B18, "MOV.H #4096, camera_x", mox_write16(CAMERA_X, SCENE_CAMERA));
    V60_I(0x136B19, "MOV.H #4096, camera_y", mox_write16(CAMERA_Y, SCENE_CAMERA));
    V60_I(0x136B1A, "MOV.H #4096, depth_origin", mox_write16(DEPTH_ORIGIN, SCENE_CAMERA));
    V60_I(0x136B1B, "MOV.H camera_y, depth_origin", v60_move16(DEPTH_ORIGIN, CAMERA_Y));
    V60_I(0x136B1C, "MOV.W #0x137A48, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, STAGE_EVENT_LIST));
    layers_start(0x136B1D);
    blend_weight(0x136B35, 0x5039, 7);
    V60_I(0x136B39, "SET1 #11, mixer_control", v60_set1(MIXER_CONTROL_SHADOW, 11));
    camera_and_pages(0x136B3A);
    V60_RET(0x136B46);
}

// Start of the second scene: the camera once, layers, mixer (weight 3,
// bit 11 as it was), pages, then alternate_event_list.
V60_ENTRY(sub_137F48) {
    layers_start(0x137F48);
    blend_weight(0x137F60, 0x5119, 3);
    camera_and_pages(0x137F64);
    V60_I(0x137F70, "MOV.W #0x1385A0, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, ALTERNATE_EVENT_LIST));
    V60_RET(0x137F71);
}
