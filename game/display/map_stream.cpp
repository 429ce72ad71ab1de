// Stage map streaming: the run-length coded stage map decoded into the
// 128-column ring at 0x20C000 (64 bytes a column, one byte per 8 x 1 pixel
// cell), filled whole at a stage start and then one column whenever the
// camera has moved right into a new 8-pixel column.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

namespace {

constexpr uint32_t MAP_STREAM_SOURCE = 0x20AD34;
constexpr uint32_t MAP_STREAM_POSITION = 0x20AD38;
constexpr uint32_t SCROLL_CAMERA_X = 0x20AE08;
constexpr uint32_t STAGE_MAP_RING = 0x20C000;
constexpr uint32_t RING_WRAP_MASK = 0x20DFFF;

// One column from r10 to r11: runs of a value byte (not 0xFF) and a count
// byte, up to the 0xFF; then r11 wraps from the ring's end to its start.
// A run writes its first byte before it tests the count (8 bits).
void decode_column(uint32_t pc) {
    for (;;) {
        V60_I(pc, "MOVZ.BW [r10+], r0", cpu.r[0] = mox_read8(v60_post(10, 1)));
        V60_I(pc + 3, "CMP.B #0xFF, r0", v60_cmp8(cpu.r[0], 0xFF));
        V60_I(pc + 6, "BE pc + 22");
        if (v60_e()) break;
        V60_I(pc + 8, "MOVZ.BW [r10+], r1", cpu.r[1] = mox_read8(v60_post(10, 1)));
        do {
            V60_I(pc + 11, "MOV.B r0, [r11+]", mox_write8(v60_post(11, 1), uint8_t(cpu.r[0])));
            V60_I(pc + 14, "SUB.B #1, r1", v60_sub8_r(cpu.r[1], 1));
            V60_I(pc + 17, "BNE pc + 11");
        } while (v60_ne());
        V60_I(pc + 19, "BR pc");
    }
    V60_I(pc + 22, "AND.W #0x20DFFF, r11", v60_and32_r(cpu.r[11], RING_WRAP_MASK));
}

}  // namespace

// Start: the ring filled with 128 columns of the stream at r10, from the
// column of camera_x on; the next column goes into that first slot again.
V60_ENTRY(sub_1337AE) {
    V60_I(0x1337AE, "MOVZ.HW camera_x, r11", cpu.r[11] = mox_read16(CAMERA_X));
    V60_I(0x1337B3, "AND.W #0x3F8, r11", v60_and32_r(cpu.r[11], 0x3F8));
    V60_I(0x1337B7, "SHL.W #3, r11", v60_shl32_r(cpu.r[11], 3));
    V60_I(0x1337BA, "ADD.W #0x20C000, r11", v60_add32_r(cpu.r[11], STAGE_MAP_RING));
    V60_I(0x1337C0, "MOV.W r11, map_stream_position", mox_write32(MAP_STREAM_POSITION, cpu.r[11]));
    V60_I(0x1337C5, "MOV.W #128, r2", cpu.r[2] = 128);
L1337C8:
    decode_column(0x1337C8);
    V60_I(0x1337E0, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x1337E3, BNE, L1337C8);
    V60_I(0x1337E5, "MOV.W r10, map_stream_source", mox_write32(MAP_STREAM_SOURCE, cpu.r[10]));
    V60_RET(0x1337EA);
}

// Step: one column when the camera's 8-pixel column lies right of the one
// the last scroll update took (signed 16-bit compare); nothing otherwise.
V60_ENTRY(sub_1337F2) {
    V60_I(0x1337F2, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x1337F7, "AND.H #0xFFF8, r0", v60_and16_r(cpu.r[0], 0xFFF8));
    V60_I(0x1337FB, "MOVZ.HW scroll_camera_x, r1", cpu.r[1] = mox_read16(SCROLL_CAMERA_X));
    V60_I(0x133800, "AND.H #0xFFF8, r1", v60_and16_r(cpu.r[1], 0xFFF8));
    V60_I(0x133804, "CMP.H r1, r0", v60_cmp16(cpu.r[0], cpu.r[1]));
    V60_B(0x133806, BLE, L133834);
    V60_I(0x133808, "MOV.W map_stream_source, r10", cpu.r[10] = mox_read32(MAP_STREAM_SOURCE));
    V60_I(0x13380D, "MOV.W map_stream_position, r11", cpu.r[11] = mox_read32(MAP_STREAM_POSITION));
    decode_column(0x133812);
    V60_I(0x13382A, "MOV.W r10, map_stream_source", mox_write32(MAP_STREAM_SOURCE, cpu.r[10]));
    V60_I(0x13382F, "MOV.W r11, map_stream_position", mox_write32(MAP_STREAM_POSITION, cpu.r[11]));
L133834:
    V60_RET(0x133834);
}
