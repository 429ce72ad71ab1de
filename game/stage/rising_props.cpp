// Stage 15's rising props: eight props in a row that rise twelve pixels as
// effect_index reaches 1 and again at 2, and at 3 fly off the top of the
// screen ever faster; the first to pass height 3936 ends the stage event.
// During a screen-wide attack they keep their animation and display but
// neither count nor move.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_130C50);  // move by the three velocities
V60_EXTERN(sub_130C6E);  // height by its velocity
V60_EXTERN(sub_130CA8);  // height velocity toward its target
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_133797);  // drop the palette slot
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133A86);  // position from the saved one
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake
V60_EXTERN(sub_133DEC);  // simple animation step

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The rising prop's handler from the entry given: the handler itself or the
// code of one of its six state slots.
enum : uint32_t {
    RISING_START = 0x06AB0E,
    RISING_WAIT_1 = 0x06AB46,
    RISING_RISE = 0x06AB4B,
    RISING_WAIT_2 = 0x06AB51,
    RISING_WAIT_3 = 0x06AB54,
    RISING_FLY = 0x06AB5C,
};

void rising_prop(uint32_t entry) {
    switch (entry) {
    case RISING_WAIT_1: goto L06AB46;
    case RISING_RISE: goto L06AB4B;
    case RISING_WAIT_2: goto L06AB51;
    case RISING_WAIT_3: goto L06AB54;
    case RISING_FLY: goto L06AB5C;
    default: break;
    }
    V60_CALL(0x06AB0E, 0x06AB0F, sub_133A86);
    V60_I(0x06AB0F, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x06AB10, BNE, L06AB63);
    V60_I(0x06AB11, "CMP.H #-32, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(RISING_LEFT_BOUND)));
    V60_B(0x06AB12, BGE, L06AB15);
    V60_I(0x06AB13, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x06AB14, sub_133797);
L06AB15:
    V60_I(0x06AB15, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_JMP_AT(0x06AB16, v60_slot(0x06AB16, RISING_PROP_STATES, cpu.r[0], RISING_PROP_SLOTS));
L06AB46:
    // State 0: waiting for effect_index 1.
    V60_I(0x06AB46, "TEST.B effect_index", v60_test8(mox_read8(EFFECT_INDEX)));
    V60_B(0x06AB47, BE, L06AB63);
L06AB48:
    // A rise: four frames counted, three of them moving four pixels up.
    V60_I(0x06AB48, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x06AB49, "MOV.B #4, 57[r20]", mox_write8(own(RISING_PROP_COUNTDOWN), RISING_PROP_RISE_FRAMES));
    V60_I(0x06AB4A, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RISING_PROP_RISE_SPEED));
L06AB4B:
    // States 1 and 3: rising; the last count moves nothing and waits.
    V60_I(0x06AB4B, "SUB.B #1, 57[r20]", v60_sub8_m(own(RISING_PROP_COUNTDOWN), 1));
    V60_B(0x06AB4C, BNE, L06AB4F);
    V60_I(0x06AB4D, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_BR(0x06AB4E, L06AB63);
L06AB4F:
    V60_CALL(0x06AB4F, 0x06AB50, sub_130C50);
    V60_BR(0x06AB50, L06AB63);
L06AB51:
    // State 2: waiting for effect_index 2.
    V60_I(0x06AB51, "CMP.B #1, effect_index", v60_cmp8(mox_read8(EFFECT_INDEX), 1));
    V60_B(0x06AB52, BLE, L06AB63);
    V60_BR(0x06AB53, L06AB48);
L06AB54:
    // State 4: waiting for effect_index 3; then the flight with its sound.
    V60_I(0x06AB54, "CMP.B #2, effect_index", v60_cmp8(mox_read8(EFFECT_INDEX), 2));
    V60_B(0x06AB55, BLE, L06AB63);
    V60_I(0x06AB56, "MOV.B #5, 61[r20]", mox_write8(own(OBJ_STATE), 5));
    V60_I(0x06AB57, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x06AB58, "MOV.H #0xFFF0, 86[r20]", mox_write16(own(OBJ_ACCEL_HEIGHT), RISING_PROP_FLY_STEP));
    V60_I(0x06AB59, "MOV.H #4096, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), RISING_PROP_FLY_TARGET));
    V60_I(0x06AB5A, "MOV.B #184, r0", v60_set8(cpu.r[0], FLY_OFF_SOUND));
    V60_CALL(0x06AB5B, 0x06AB5C, sub_1318D7);
L06AB5C:
    // State 5: flying off; above height 3936 the event is over and the
    // prop ends.
    V60_CALL(0x06AB5C, 0x06AB5D, sub_130CA8);
    V60_CALL(0x06AB5D, 0x06AB5E, sub_130C6E);
    V60_I(0x06AB5E, "CMP.H #3936, 40[r20]", v60_cmp16(mox_read16(own(OBJ_HEIGHT_INT)), RISING_PROP_GONE_HEIGHT));
    V60_B(0x06AB5F, BGE, L06AB63);
    V60_I(0x06AB60, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));
    V60_I(0x06AB61, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x06AB62, sub_133797);
L06AB63:
    V60_CALL(0x06AB63, 0x06AB64, sub_133DEC);
    V60_I(0x06AB64, "ADD.H shake_offset, 40[r20]", v60_add16_mm(own(OBJ_HEIGHT_INT), SHAKE_OFFSET));
    V60_JMP(0x06AB65, sub_133065);
}

}  // namespace

// Rising prop r20 at x r18 (depth 4284, height 4096): script 0x06ABD0, out
// of the contact scans, palette id 314 and its slot, one script step with
// the ground shake, the body box.
V60_ENTRY(sub_06AAC1) {
    V60_I(0x06AAC1, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x06AAC2, "MOV.W #0x06AB0E, 2[r20]", mox_write32(own(OBJ_HANDLER), RISING_PROP_HANDLER));
    V60_I(0x06AAC3, "MOV.W #0x06ABD0, 52[r20]", mox_write32(own(OBJ_ANIM), RISING_PROP_SCRIPT));
    V60_I(0x06AAC4, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06AAC5, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x06AAC6, "MOV.H r18, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[18])));
    V60_I(0x06AAC7, "MOV.H #4284, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), RISING_PROP_DEPTH));
    V60_I(0x06AAC8, "MOV.H #4096, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), RISING_PROP_HEIGHT));
    V60_I(0x06AAC9, "MOV.H #314, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), RISING_PROP_PALETTE));
    V60_CALL(0x06AACA, 0x06AACB, sub_1336E5);
    V60_CALL(0x06AACB, 0x06AACC, sub_133DDA);
    V60_JMP(0x06AACC, sub_133A26);
}

// Rising prop's handler: the saved position back; unless a screen-wide
// attack holds it, below screen x -32 it ends, else its state through the
// six slots at 0x06AB34; then one script step, the shake and the display.
V60_ENTRY(sub_06AB0E) { rising_prop(RISING_START); }

// Rising prop, state 0: waiting for the first rise.
V60_ENTRY(sub_06AB34) { V60_I(0x06AB34, "BR 06AB46", rising_prop(RISING_WAIT_1)); }
// State 1: the first rise.
V60_ENTRY(sub_06AB37) { V60_I(0x06AB37, "BR 06AB4B", rising_prop(RISING_RISE)); }
// State 2: waiting for the second rise.
V60_ENTRY(sub_06AB3A) { V60_I(0x06AB3A, "BR 06AB51", rising_prop(RISING_WAIT_2)); }
// State 3: the second rise.
V60_ENTRY(sub_06AB3D) { V60_I(0x06AB3D, "BR 06AB4B", rising_prop(RISING_RISE)); }
// State 4: waiting for the flight.
V60_ENTRY(sub_06AB40) { V60_I(0x06AB40, "BR 06AB54", rising_prop(RISING_WAIT_3)); }
// State 5: flying off.
V60_ENTRY(sub_06AB43) { V60_I(0x06AB43, "BR 06AB5C", rising_prop(RISING_FLY)); }
