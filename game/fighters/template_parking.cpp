// The parking at one of stage 9's two fixed spots, for a fighter of any
// module and for an enemy: the spot by its x, the spot's bit set for the
// stage objects tied to it, the parked height and look, the previous
// palette kept (still referenced) in the third part's fields.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1336E5);  // palette slot of an object

// Parks the object in r20 at the spot left or right of x 0x1970, with palette 355.
V60_ENTRY(sub_1068C4) {
    V60_I(0x1068C4, "MOV.B #217, r0", v60_set8(cpu.r[0], PARKING_SOUND));
    V60_CALL(0x1068C5, 0x1068C6, sub_1318D7);
    V60_I(0x1068C6, "CMP.H #0x1970, 32[r20]", v60_cmp16_m(cpu.r[20] + OBJ_X_INT, SPOT_SPLIT));
    V60_B(0x1068C7, BNL, L1068CB);
    V60_I(0x1068C8, "MOV.W #6, r0", cpu.r[0] = 6);
    V60_I(0x1068C9, "MOV.H #0x1950, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, SPOT_LEFT_X));
    V60_BR(0x1068CA, L1068CD);
L1068CB:
    V60_I(0x1068CB, "MOV.W #7, r0", cpu.r[0] = 7);
    V60_I(0x1068CC, "MOV.H #0x1990, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, SPOT_RIGHT_X));
L1068CD:
    V60_I(0x1068CD, "SET1 r0, 0x20AD55", v60_set1(SPOT_BITS, cpu.r[0]));
    V60_I(0x1068CE, "ADD.H #8, 36[r20]", v60_add16_m(cpu.r[20] + OBJ_DEPTH_INT, 8));
    V60_I(0x1068CF, "MOV.H #0x1030, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, PARKING_HEIGHT));
    V60_I(0x1068D0, "MOV.H 22[r20], 142[r20]", v60_move16(cpu.r[20] + OBJ_PART3_PALETTE_ID, cpu.r[20] + OBJ_PALETTE_ID));
    V60_I(0x1068D1, "MOV.B 24[r20], 145[r20]", v60_move8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT, cpu.r[20] + OBJ_PALETTE_SLOT));
    V60_I(0x1068D2, "MOV.H #355, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, PARKED_PALETTE));
    V60_JMP(0x1068D3, sub_1336E5);
}
