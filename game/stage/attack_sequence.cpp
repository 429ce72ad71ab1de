// The screen-wide attack's sequence object, the handler of effect_object:
// screen_attack_timer counted once a frame (held while the flags' bit 14 is
// set), the palette captured at 0 and saved at 2, sprite groups 2, 3, 6 and
// 7 moved to the darkened bank at 32 and darkened to 39, brightened back
// from the fade-back time, the mixer restored at the end time and the
// attack ended the frame after. Then its two fade steps over palette_buffer,
// which the last-fighter hook uses too.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_11CD36);  // brighten step, below
V60_EXTERN(sub_11CDA2);  // darken step, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The four sprite groups' bank bit in the order 7, 6, 3, 2, one 32-bit
// read-modify-write each (four instructions from pc).
void sprite_group_bits(uint32_t pc, bool set) {
    const uint32_t shadows[4] = {SHADOW_GROUP_7, SHADOW_GROUP_6, SHADOW_GROUP_3, SHADOW_GROUP_2};
    for (unsigned k = 0; k < 4; k++) {
        if (set)
            V60_I(pc + k, "SET1 #4, shadow", v60_set1(shadows[k], 4));
        else
            V60_I(pc + k, "CLR1 #4, shadow", v60_clr1(shadows[k], 4));
    }
}

// One component of the brighten step: r(n) = col + unit, limited to the
// saved colour r1 (unsigned, on the whole words), then masked (six
// instructions from pc).
void brighten_component(uint32_t pc, unsigned n, uint16_t unit, uint16_t mask) {
    V60_I(pc, "MOV.W r0, rn", cpu.r[n] = cpu.r[0]);
    V60_I(pc + 1, "ADD.H #unit, rn", v60_add16_r(cpu.r[n], unit));
    V60_I(pc + 2, "CMP.H r1, rn", v60_cmp16(cpu.r[n], cpu.r[1]));
    V60_I(pc + 3, "BNH masked", if (v60_nh()) goto masked);
    V60_I(pc + 4, "MOV.H r1, rn", v60_set16(cpu.r[n], cpu.r[1]));
masked:
    V60_I(pc + 5, "AND.W #mask, rn", v60_and32_r(cpu.r[n], mask));
}

// One component of the darken step: r(n) = col's component, one unit lower
// unless 0 (four instructions from pc).
void darken_component(uint32_t pc, unsigned n, uint16_t unit, uint16_t mask) {
    V60_I(pc, "MOV.W r0, rn", cpu.r[n] = cpu.r[0]);
    V60_I(pc + 1, "AND.W #mask, rn", v60_and32_r(cpu.r[n], mask));
    V60_I(pc + 2, "BE kept", if (v60_e()) return);
    V60_I(pc + 3, "SUB.W #unit, rn", v60_sub32_r(cpu.r[n], unit));
}

}  // namespace

// screen_attack_sequence (r20 = effect_object), once a game frame over screen_attack_timer: capture, saved copy, darkening at 32-39, brightening from the fade-back time, the restore step at the end time and the attack's end after it.
V60_ENTRY(sub_11CC45) {
    V60_I(0x11CC45, "MOV.H screen_attack_timer, r12", v60_set16(cpu.r[12], mox_read16(SCREEN_ATTACK_TIMER)));
    V60_I(0x11CC46, "TEST.H r12", v60_test16(cpu.r[12]));
    V60_B(0x11CC47, BNE, L11CC4A);
    V60_I(0x11CC48, "MOV.B #1, palette_buffer_mode", mox_write8(PALETTE_BUFFER_MODE, 1));
    V60_BR(0x11CC49, L11CC4B);
L11CC4A:
    V60_I(0x11CC4A, "MOV.B #0, palette_buffer_mode", mox_write8(PALETTE_BUFFER_MODE, 0));
L11CC4B:
    V60_I(0x11CC4B, "TEST.H r12", v60_test16(cpu.r[12]));
    V60_B(0x11CC4C, BE, L11CC7C);
    V60_I(0x11CC4D, "CMP.H #2, r12", v60_cmp16(cpu.r[12], 2));
    V60_B(0x11CC4E, BNE, L11CC52);
    // The saved copy, the brighten step's limit.
    V60_I(0x11CC4F, "MOV.W #1024, r26", cpu.r[26] = PALETTE_COLOURS);
    V60_I(0x11CC50, "MOVCUH [0x20E000], r26, [0x20E800], r26",
          v60_move_string(PALETTE_BUFFER, cpu.r[26], PALETTE_BUFFER_COPY, cpu.r[26], 2, false, false));
    V60_BR(0x11CC51, L11CC7C);
L11CC52:
    V60_I(0x11CC52, "CMP.H 58[r20], r12", v60_cmp16(cpu.r[12], mox_read16(own(EFFECT_END_TIME))));
    V60_B(0x11CC53, BL, L11CC63);
    V60_B(0x11CC54, BNE, L11CC5F);
    // The restore step: the owner cleared, the groups back in bank 0.
    V60_I(0x11CC55, "MOV.B #0, screen_attack_owner", mox_write8(SCREEN_ATTACK_OWNER, 0));
    V60_I(0x11CC56, "SET1 #15, 0x20B14C", v60_set1(SHADOW_SPRITE_CONTROL, 15));
    V60_I(0x11CC57, "SET1 #14, 0x20B130", v60_set1(SHADOW_BLEND_24, 14));
    V60_I(0x11CC58, "SET1 #14, 0x20B138", v60_set1(SHADOW_BLEND_28, 14));
    sprite_group_bits(0x11CC59, false);
    V60_I(0x11CC5D, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_BR(0x11CC5E, L11CC7F);
L11CC5F:
    // Past the end time: the attack over.
    V60_I(0x11CC5F, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(0x11CC60, "MOV.B #0, screen_attack_gathered", mox_write8(SCREEN_ATTACK_GATHERED, 0));
    V60_I(0x11CC61, "MOV.W #0, 0x20AD1A", mox_write32(SCREEN_ATTACK_OWNER, 0));
    V60_RET(0x11CC62);
L11CC63:
    V60_I(0x11CC63, "CMP.H 56[r20], r12", v60_cmp16(cpu.r[12], mox_read16(own(EFFECT_FADE_BACK_TIME))));
    V60_B(0x11CC64, BL, L11CC6B);
    V60_B(0x11CC65, BNE, L11CC68);
    V60_I(0x11CC66, "MOV.B #5, fade_command", mox_write8(FADE_COMMAND, 5));
    V60_I(0x11CC67, "SET1 #3, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 3));
L11CC68:
    V60_CALL(0x11CC68, 0x11CC69, sub_11CD36);
    V60_I(0x11CC69, "MOV.B #2, palette_buffer_mode", mox_write8(PALETTE_BUFFER_MODE, 2));
    V60_BR(0x11CC6A, L11CC7C);
L11CC6B:
    V60_I(0x11CC6B, "CMP.H #32, r12", v60_cmp16(cpu.r[12], 32));
    V60_B(0x11CC6C, BL, L11CC7C);
    V60_B(0x11CC6D, BNE, L11CC78);
    // At 32: the groups to the darkened bank, the fade out started.
    V60_I(0x11CC6E, "CLR1 #15, 0x20B14C", v60_clr1(SHADOW_SPRITE_CONTROL, 15));
    V60_I(0x11CC6F, "CLR1 #14, 0x20B130", v60_clr1(SHADOW_BLEND_24, 14));
    V60_I(0x11CC70, "CLR1 #14, 0x20B138", v60_clr1(SHADOW_BLEND_28, 14));
    sprite_group_bits(0x11CC71, true);
    V60_I(0x11CC75, "MOV.B #4, fade_command", mox_write8(FADE_COMMAND, 4));
    V60_I(0x11CC76, "OR.H #0x0208, frame_request_bits", v60_or16_m(FRAME_REQUEST_BITS, 0x0208));
    V60_BR(0x11CC77, L11CC7A);
L11CC78:
    V60_I(0x11CC78, "CMP.H #40, r12", v60_cmp16(cpu.r[12], 40));
    V60_B(0x11CC79, BNL, L11CC7C);
L11CC7A:
    V60_CALL(0x11CC7A, 0x11CC7B, sub_11CDA2);
    V60_I(0x11CC7B, "MOV.B #2, palette_buffer_mode", mox_write8(PALETTE_BUFFER_MODE, 2));
L11CC7C:
    V60_I(0x11CC7C, "TEST1 #14, 0[r20]", v60_test1(own(OBJ_FLAGS), EFFECT_HOLD_BIT));
    V60_B(0x11CC7D, BE, L11CC7F);
    V60_RET(0x11CC7E);
L11CC7F:
    V60_I(0x11CC7F, "ADD.H #1, r12", v60_add16_r(cpu.r[12], 1));
    V60_I(0x11CC80, "MOV.H r12, screen_attack_timer", mox_write16(SCREEN_ATTACK_TIMER, uint16_t(cpu.r[12])));
    V60_RET(0x11CC81);
}

// Brighten step over the 1024 colours of palette_buffer: each component one unit up while the colour word plus that unit is not above the saved colour's word (unsigned), else the saved colour's component. Changes r0-r11.
V60_ENTRY(sub_11CD36) {
    V60_I(0x11CD36, "MOV.W #0x20E000, r10", cpu.r[10] = PALETTE_BUFFER);
    V60_I(0x11CD37, "MOV.W #1024, r11", cpu.r[11] = PALETTE_COLOURS);
L11CD38:
    V60_I(0x11CD38, "MOVZ.HW [r10], r0", cpu.r[0] = mox_read16(cpu.r[10]));
    V60_I(0x11CD39, "MOVZ.HW 2048[r10], r1", cpu.r[1] = mox_read16(cpu.r[10] + (PALETTE_BUFFER_COPY - PALETTE_BUFFER)));
    brighten_component(0x11CD3A, 2, 0x0001, 0x001F);
    brighten_component(0x11CD40, 3, 0x0020, 0x03E0);
    brighten_component(0x11CD46, 4, 0x0400, 0x7C00);
    V60_I(0x11CD4C, "OR.W r3, r2", v60_or32_r(cpu.r[2], cpu.r[3]));
    V60_I(0x11CD4D, "OR.W r4, r2", v60_or32_r(cpu.r[2], cpu.r[4]));
    V60_I(0x11CD4E, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
    V60_I(0x11CD4F, "SUB.W #1, r11", v60_sub32_r(cpu.r[11], 1));
    V60_B(0x11CD50, BNE, L11CD38);
    V60_RET(0x11CD51);
}

// Darken step over the 1024 colours of palette_buffer: each component not 0 one unit down. Changes r0-r11.
V60_ENTRY(sub_11CDA2) {
    V60_I(0x11CDA2, "MOV.W #0x20E000, r10", cpu.r[10] = PALETTE_BUFFER);
    V60_I(0x11CDA3, "MOV.W #1024, r11", cpu.r[11] = PALETTE_COLOURS);
L11CDA4:
    V60_I(0x11CDA4, "MOVZ.HW [r10], r0", cpu.r[0] = mox_read16(cpu.r[10]));
    darken_component(0x11CDA5, 1, 0x0001, 0x001F);
    darken_component(0x11CDA9, 2, 0x0020, 0x03E0);
    darken_component(0x11CDAD, 3, 0x0400, 0x7C00);
    V60_I(0x11CDB1, "OR.W r2, r1", v60_or32_r(cpu.r[1], cpu.r[2]));
    V60_I(0x11CDB2, "OR.W r3, r1", v60_or32_r(cpu.r[1], cpu.r[3]));
    V60_I(0x11CDB3, "MOV.H r1, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[1])));
    V60_I(0x11CDB4, "SUB.W #1, r11", v60_sub32_r(cpu.r[11], 1));
    V60_B(0x11CDB5, BNE, L11CDA4);
    V60_RET(0x11CDB6);
}
