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
        v60_tick(pc);  // MOVZ.BW [r10+], r0
        cpu.r[0] = mox_read8(cpu.r[10]);
        cpu.r[10] += 1;
        v60_tick(pc + 3);  // CMP.B #0xFF, r0
        v60_cmp8(cpu.r[0], 0xFF);
        v60_tick(pc + 6);  // BE pc + 22
        if (cpu.z) break;
        v60_tick(pc + 8);  // MOVZ.BW [r10+], r1
        cpu.r[1] = mox_read8(cpu.r[10]);
        cpu.r[10] += 1;
        do {
            v60_tick(pc + 11);  // MOV.B r0, [r11+]
            mox_write8(cpu.r[11], uint8_t(cpu.r[0]));
            cpu.r[11] += 1;
            v60_tick(pc + 14);  // SUB.B #1, r1
            v60_set8(cpu.r[1], v60_sub8(cpu.r[1], 1));
            v60_tick(pc + 17);  // BNE pc + 11
        } while (!cpu.z);
        v60_tick(pc + 19);  // BR pc
    }
    v60_tick(pc + 22);  // AND.W #0x20DFFF, r11
    cpu.r[11] = v60_and32(cpu.r[11], RING_WRAP_MASK);
}

}  // namespace

// Start: the ring filled with 128 columns of the stream at r10, from the
// column of camera_x on; the next column goes into that first slot again.
V60_ENTRY(sub_1337AE) {
    v60_tick(0x1337AE);  // MOVZ.HW camera_x, r11
    cpu.r[11] = mox_read16(CAMERA_X);
    v60_tick(0x1337B3);  // AND.W #0x3F8, r11
    cpu.r[11] = v60_and32(cpu.r[11], 0x3F8);
    v60_tick(0x1337B7);  // SHL.W #3, r11
    cpu.r[11] <<= 3;
    v60_tick(0x1337BA);  // ADD.W #0x20C000, r11
    cpu.r[11] = v60_add32(cpu.r[11], STAGE_MAP_RING);
    v60_tick(0x1337C0);  // MOV.W r11, map_stream_position
    mox_write32(MAP_STREAM_POSITION, cpu.r[11]);
    v60_tick(0x1337C5);  // MOV.W #128, r2
    cpu.r[2] = 128;
    do {
        decode_column(0x1337C8);
        v60_tick(0x1337E0);  // SUB.W #1, r2
        cpu.r[2] = v60_sub32(cpu.r[2], 1);
        v60_tick(0x1337E3);  // BNE 1337C8
    } while (!cpu.z);
    v60_tick(0x1337E5);  // MOV.W r10, map_stream_source
    mox_write32(MAP_STREAM_SOURCE, cpu.r[10]);
    V60_RET(0x1337EA);
}

// Step: one column when the camera's 8-pixel column lies right of the one
// the last scroll update took (signed 16-bit compare); nothing otherwise.
V60_ENTRY(sub_1337F2) {
    v60_tick(0x1337F2);  // MOVZ.HW camera_x, r0
    cpu.r[0] = mox_read16(CAMERA_X);
    v60_tick(0x1337F7);  // AND.H #0xFFF8, r0
    v60_set16(cpu.r[0], v60_and16(cpu.r[0], 0xFFF8));
    v60_tick(0x1337FB);  // MOVZ.HW scroll_camera_x, r1
    cpu.r[1] = mox_read16(SCROLL_CAMERA_X);
    v60_tick(0x133800);  // AND.H #0xFFF8, r1
    v60_set16(cpu.r[1], v60_and16(cpu.r[1], 0xFFF8));
    v60_tick(0x133804);  // CMP.H r1, r0
    v60_cmp16(cpu.r[0], cpu.r[1]);
    v60_tick(0x133806);  // BLE 133834
    if (v60_le()) goto L133834;
    v60_tick(0x133808);  // MOV.W map_stream_source, r10
    cpu.r[10] = mox_read32(MAP_STREAM_SOURCE);
    v60_tick(0x13380D);  // MOV.W map_stream_position, r11
    cpu.r[11] = mox_read32(MAP_STREAM_POSITION);
    decode_column(0x133812);
    v60_tick(0x13382A);  // MOV.W r10, map_stream_source
    mox_write32(MAP_STREAM_SOURCE, cpu.r[10]);
    v60_tick(0x13382F);  // MOV.W r11, map_stream_position
    mox_write32(MAP_STREAM_POSITION, cpu.r[11]);
L133834:
    V60_RET(0x133834);
}
