// The palette restore that the recolour states of every fighter module end
// with: the fighter's own palette id, kept in its halfword at +58, back in
// place of the flicker's with a slot of its own.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_1336E5);  // palette slot of an object

// Gives the fighter back the palette id saved at +58, with a palette slot for it.
V60_ENTRY(sub_106A5A) {
    V60_CALL(0x106A5A, 0x106A5B, sub_133797);
    V60_I(0x106A5B, "MOV.H 58[r20], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[20] + STATE_PARAM));
    V60_JMP(0x106A5C, sub_1336E5);
}
