// The sparks of the screen-wide attack: hidden for 11 frames, then 25 frames
// of flight with their speeds easing to their targets; then the spark
// animation to the end of its cycle, or, once the attack asks for the
// gathering, waiting by its x distance from the gathering point, homing in by
// a sixteenth of the distance a frame, and ending when all have arrived.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_130C50);  // motion on the three axes
V60_EXTERN(sub_130C7A);  // the three speeds toward their targets
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_133A86);  // position restore
V60_EXTERN(sub_133DEC);  // simple animation step

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// One axis of the homing: r0 = the gathering point's coordinate - the
// spark's, r1 counted down when that is 0 to 3 (unsigned); for x and depth
// the caller sets the speed (five instructions from pc).
void homing_axis(uint32_t pc, uint32_t point, uint32_t position) {
    V60_I(pc, "MOV.H point, r0", v60_set16(cpu.r[0], mox_read16(point)));
    V60_I(pc + 1, "SUB.H position, r0", v60_sub16_r(cpu.r[0], mox_read16(own(position))));
    V60_I(pc + 2, "CMP.H #4, r0", v60_cmp16(cpu.r[0], 4));
    V60_I(pc + 3, "BNL far", if (v60_nl()) return);
    V60_I(pc + 4, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
}

// The spark's four entries: the first stage 11CACB, the last stage 11CB23
// (the position restored first) and 11CB29, the gathering stage 11CB74.
void block_11CACB(uint32_t entry) {
    switch (entry) {
    case 0x11CB23: goto L11CB23;
    case 0x11CB29: goto L11CB29;
    case 0x11CB74: goto L11CB74;
    default: break;
    }
    V60_I(0x11CACB, "ADD.H #1, 58[r20]", v60_add16_m(own(OBJ_COUNTDOWN), 1));
    V60_I(0x11CACC, "CMP.H #12, 58[r20]", v60_cmp16_m(own(OBJ_COUNTDOWN), SPARK_HIDDEN_FRAMES));
    V60_B(0x11CACD, BNL, L11CACF);
    V60_RET(0x11CACE);
L11CACF:
    V60_I(0x11CACF, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11CAD0, "CMP.B #26, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), SPARK_FLIGHT_END));
    V60_B(0x11CAD1, BNL, L11CAD5);
    V60_CALL(0x11CAD2, 0x11CAD3, sub_130C7A);
    V60_CALL(0x11CAD3, 0x11CAD4, sub_130C50);
    V60_JMP(0x11CAD4, sub_133065);
L11CAD5:
    V60_I(0x11CAD5, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_B(0x11CAD6, BNE, L11CB6B);
    V60_I(0x11CAD7, "CMP.B #1, 110[r20]", v60_cmp8_m(own(OBJ_VARIANT), 1));
    V60_B(0x11CAD8, BNE, L11CADB);
    V60_I(0x11CAD9, "MOV.B #228, r0", v60_set8(cpu.r[0], SPARK_SOUND));
    V60_CALL(0x11CADA, 0x11CADB, sub_1318D7);
L11CADB:
    V60_I(0x11CADB, "MOV.W #0x11CB23, 2[r20]", mox_write32(own(OBJ_HANDLER), SPARK_LAST_STAGE));
    V60_I(0x11CADC, "MOV.W #0x11DDD4, 52[r20]", mox_write32(own(OBJ_ANIM), SPARK_ANIMATION));
    V60_I(0x11CADD, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x11CADE, L11CB29);

    // The last stage: ends at the start of the cycle's second frame count.
L11CB23:
    V60_CALL(0x11CB23, 0x11CB29, sub_133A86);
L11CB29:
    V60_I(0x11CB29, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x11CB2A, BNE, L11CB2F);
    V60_I(0x11CB2B, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x11CB2C, BNE, L11CB2F);
    V60_I(0x11CB2D, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x11CB2E, sub_133797);
L11CB2F:
    V60_CALL(0x11CB2F, 0x11CB30, sub_133DEC);
    V60_JMP(0x11CB30, sub_133065);

    // The first stage's end with the gathering asked for: all speeds and
    // targets 0, then on into the gathering stage.
L11CB6B:
    V60_I(0x11CB6B, "MOV.W #0x11CB74, 2[r20]", mox_write32(own(OBJ_HANDLER), SPARK_GATHERING));
    V60_I(0x11CB6C, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x11CB6D, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x11CB6E, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x11CB6F, "CMP.B #1, 110[r20]", v60_cmp8_m(own(OBJ_VARIANT), 1));
    V60_B(0x11CB70, BNE, L11CB74);
    V60_I(0x11CB71, "MOV.B #188, r0", v60_set8(cpu.r[0], SPARK_GATHER_SOUND));
    V60_CALL(0x11CB72, 0x11CB74, sub_1318D7);

    // The gathering stage.
L11CB74:
    V60_I(0x11CB74, "ADD.H #1, 58[r20]", v60_add16_m(own(OBJ_COUNTDOWN), 1));
    V60_I(0x11CB75, "CMP.H #30, 58[r20]", v60_cmp16_m(own(OBJ_COUNTDOWN), SPARK_JITTER_FRAMES));
    V60_B(0x11CB76, BNL, L11CB7C);
L11CB77:
    V60_CALL(0x11CB77, 0x11CB78, sub_133065);
    V60_I(0x11CB78, "TEST1 #1, frame_counter", v60_test1(FRAME_COUNTER, 1));
    V60_B(0x11CB79, BNE, L11CB7B);
    V60_I(0x11CB7A, "ADD.H #2, 14[r20]", v60_add16_m(own(OBJ_SCREEN_X), 2));
L11CB7B:
    V60_RET(0x11CB7B);
L11CB7C:
    V60_I(0x11CB7C, "CMP.B #1, 110[r20]", v60_cmp8_m(own(OBJ_VARIANT), 1));
    V60_B(0x11CB7D, BNE, L11CB7F);
    V60_I(0x11CB7E, "ADD.H #1, 0x204E66", v60_add16_m(EFFECT_OBJECT + EFFECT_GATHER_COUNTER, 1));
L11CB7F:
    V60_I(0x11CB7F, "TEST.B 57[r20]", v60_test8(mox_read8(own(OBJ_COUNTER))));
    V60_B(0x11CB80, BNE, L11CB89);
    // Waiting: the sparks nearest the point in x start first.
    V60_I(0x11CB81, "MOV.H 0x204EB8, r0", v60_set16(cpu.r[0], mox_read16(EFFECT_OBJECT + EFFECT_GATHER_X)));
    V60_I(0x11CB82, "SUB.H 32[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_B(0x11CB83, BP, L11CB85);
    V60_I(0x11CB84, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L11CB85:
    V60_I(0x11CB85, "CMP.H 0x204E66, r0", v60_cmp16(cpu.r[0], mox_read16(EFFECT_OBJECT + EFFECT_GATHER_COUNTER)));
    V60_B(0x11CB86, BNL, L11CB77);
    V60_I(0x11CB87, "MOV.B #1, 57[r20]", mox_write8(own(OBJ_COUNTER), 1));
    V60_BR(0x11CB88, L11CB8C);
L11CB89:
    V60_I(0x11CB89, "CMP.B #1, 57[r20]", v60_cmp8_m(own(OBJ_COUNTER), 1));
    V60_B(0x11CB8A, BNE, L11CBB2);
    // Homing: a sixteenth of the distance a frame.
L11CB8C:
    V60_I(0x11CB8C, "MOV.W #3, r1", cpu.r[1] = 3);
    homing_axis(0x11CB8D, EFFECT_OBJECT + EFFECT_GATHER_X, OBJ_X_INT);
    V60_I(0x11CB92, "SHL.H #4, r0", v60_shl16_r(cpu.r[0], 4));
    V60_I(0x11CB93, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    homing_axis(0x11CB94, EFFECT_OBJECT + EFFECT_GATHER_DEPTH, OBJ_DEPTH_INT);
    V60_I(0x11CB99, "SHL.H #4, r0", v60_shl16_r(cpu.r[0], 4));
    V60_I(0x11CB9A, "MOV.H r0, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x11CB9B, "MOV.H 0x204EBC, r0", v60_set16(cpu.r[0], mox_read16(EFFECT_OBJECT + EFFECT_GATHER_HEIGHT)));
    V60_I(0x11CB9C, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x11CB9D, "CMP.H #4, r0", v60_cmp16(cpu.r[0], 4));
    V60_B(0x11CB9E, BNL, L11CBA1);
    V60_I(0x11CB9F, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x11CBA0, BE, L11CBA6);
L11CBA1:
    V60_I(0x11CBA1, "SHL.H #4, r0", v60_shl16_r(cpu.r[0], 4));
    V60_I(0x11CBA2, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_CALL(0x11CBA3, 0x11CBA4, sub_130C50);
    V60_JMP(0x11CBA4, sub_133065);
    // Arrived: counted, and the gathering done with the last one.
L11CBA6:
    V60_I(0x11CBA6, "MOV.B #2, 57[r20]", mox_write8(own(OBJ_COUNTER), 2));
    V60_I(0x11CBA7, "MOV.B #235, r0", v60_set8(cpu.r[0], SPARK_ARRIVAL_SOUND));
    V60_CALL(0x11CBA8, 0x11CBA9, sub_1318D7);
    V60_I(0x11CBA9, "ADD.B #1, 0x204E8D", v60_add8_m(EFFECT_OBJECT + EFFECT_SPARK_ARRIVALS, 1));
    V60_I(0x11CBAA, "CMP.B 0x204E8C, 0x204E8D",
          v60_cmp8_mm(EFFECT_OBJECT + EFFECT_SPARK_ARRIVALS, EFFECT_OBJECT + EFFECT_SPARK_COUNT));
    V60_B(0x11CBAB, BL, L11CBAE);
    V60_I(0x11CBAC, "MOV.B #2, screen_attack_gathered", mox_write8(SCREEN_ATTACK_GATHERED, 2));
L11CBAE:
    V60_RET(0x11CBAE);
    // Arrived before: it ends once the gathering is done.
L11CBB2:
    V60_I(0x11CBB2, "CMP.B #2, screen_attack_gathered", v60_cmp8_m(SCREEN_ATTACK_GATHERED, 2));
    V60_B(0x11CBB3, BNL, L11CBB5);
    V60_RET(0x11CBB4);
L11CBB5:
    V60_I(0x11CBB5, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x11CBB6, sub_133797);
}

}  // namespace

// spark_first_stage (r20 the spark): hidden 11 frames, 25 frames of flight, then the last stage, or the gathering stage once screen_attack_gathered is set.
V60_ENTRY(sub_11CACB) { block_11CACB(0x11CACB); }
// spark_last_stage_restored: the position restored from the saved one, then on as sub_11CB29.
V60_ENTRY(sub_11CB23) { block_11CACB(0x11CB23); }
// spark_last_stage: ends at frame 0 with the frame timer at 2, else one animation step and the display.
V60_ENTRY(sub_11CB29) { block_11CACB(0x11CB29); }
// spark_gathering: waiting by the x distance against effect_object's counter, homing to the gathering point, arrived; ends once the gathering is done.
V60_ENTRY(sub_11CB74) { block_11CACB(0x11CB74); }
