// The tile bank of a scene: bit 0 of the code into video_control bit 10,
// the rest into output_latch_shadow (port 7's bit 0 is bank bit 1), the
// whole video register shadow committed at the next vertical blank.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

namespace {

// The stage's code from tile_bank_codes, then on into the tile bank
// routine at 0x10393C.
void tile_bank(uint32_t entry) {
    if (entry == 0x10392F) {
        V60_I(0x10392F, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
        V60_I(0x103930, "MOVZ.BW 0x103964[r0], r0", cpu.r[0] = mox_read8(TILE_BANK_CODES + cpu.r[0]));
    }
    V60_I(0x10393C, "MOVZ.BW r0, r1", cpu.r[1] = cpu.r[0] & 0xFF);
    V60_I(0x10393D, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(0x10393E, "MOV.B r1, output_latch_shadow", mox_write8(OUTPUT_LATCH_SHADOW, uint8_t(cpu.r[1])));
    V60_I(0x10393F, "CLR1 #10, video_control", v60_clr1(VIDEO_CONTROL_SHADOW, 10));
    V60_I(0x103940, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x103941, BE, L103943);
    V60_I(0x103942, "SET1 #10, video_control", v60_set1(VIDEO_CONTROL_SHADOW, 10));
L103943:
    V60_I(0x103943, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x103944);
}

}  // namespace

// The tile bank of stage_number's code; r0 = the code, r1 = code >> 1.
V60_ENTRY(sub_10392F) { tile_bank(0x10392F); }

// The tile bank of the code in r0's low byte; r0 kept, r1 = code >> 1.
V60_ENTRY(sub_10393C) { tile_bank(0x10393C); }
