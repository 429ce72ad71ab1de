// System init with the display and input init as its tail, the game globals
// init, the blink timer of the main loop and the frame wait.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_130518);  // work RAM clears
V60_EXTERN(sub_13067A);  // I/O chip set-up
V60_EXTERN(sub_1318B4);  // sound queue reset
V60_EXTERN(sub_13342E);  // bookkeeping check
V60_EXTERN(sub_130070);  // settings load
V60_EXTERN(sub_133152);
V60_EXTERN(sub_130658);  // mixer set-up
V60_EXTERN(sub_1307D0);  // fixed palette blocks
V60_EXTERN(sub_133665);  // palette slot manager reset
V60_EXTERN(sub_1305F0);  // sprite control set-up
V60_EXTERN(sub_130545);  // video set-up
V60_EXTERN(sub_13328E);  // player inputs
V60_EXTERN(sub_13321A);  // system switches
V60_EXTERN(sub_130370);  // background unpacker step

namespace {

// The system init's last CALL sits just before 0x133121, so the game globals
// init returns into the display and input init, whose RET ends both.
void system_init(uint32_t entry) {
    if (entry == 0x133121) goto L133121;
    V60_CALL(0x1330E0, v60_made_return(0x1330E0, 1), sub_130518);
    V60_CALL(0x1330E1, v60_made_return(0x1330E0, 2), sub_13067A);
    // dip_switches: DIP switches 1-4, 1 = on.
    V60_I(0x1330E2, "MOV.B 0xC0000A, r0", v60_set8(cpu.r[0], mox_read8(PORT_DIP)));
    V60_I(0x1330E3, "NOT.B r0", v60_not8_r(cpu.r[0], cpu.r[0]));
    V60_I(0x1330E4, "AND.B #0x0F, r0", v60_and8_r(cpu.r[0], 0x0F));
    V60_I(0x1330E5, "MOV.B r0, dip_switches", mox_write8(DIP_SWITCHES, uint8_t(cpu.r[0])));
    V60_CALL(0x1330E6, v60_made_return(0x1330E0, 3), sub_1318B4);
    V60_CALL(0x1330E7, v60_made_return(0x1330E0, 4), sub_13342E);
    V60_CALL(0x1330E8, v60_made_return(0x1330E0, 5), sub_130070);
    V60_I(0x1330E9, "MOVZ.BW setting_cabinet_type, r0", cpu.r[0] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x1330EA, "ADD.B #2, r0", v60_add8_r(cpu.r[0], 2));
    V60_I(0x1330EB, "MOV.B r0, player_slot_count", mox_write8(PLAYER_SLOT_COUNT, uint8_t(cpu.r[0])));
    V60_CALL(0x13311C, 0x133121, sub_133152);
L133121:
    V60_CALL(0x133121, v60_made_return(0x133121, 1), sub_130658);
    V60_CALL(0x133122, v60_made_return(0x133121, 2), sub_1307D0);
    V60_CALL(0x133123, v60_made_return(0x133121, 3), sub_133665);
    V60_CALL(0x133124, v60_made_return(0x133121, 4), sub_1305F0);
    V60_CALL(0x133125, v60_made_return(0x133121, 5), sub_130545);
    // Three reads each, so that no input edge is seen at start.
    V60_CALL(0x133126, v60_made_return(0x133121, 6), sub_13328E);
    V60_CALL(0x133127, v60_made_return(0x133121, 7), sub_13328E);
    V60_CALL(0x133128, v60_made_return(0x133121, 8), sub_13328E);
    V60_CALL(0x133129, v60_made_return(0x133121, 9), sub_13321A);
    V60_CALL(0x13312A, v60_made_return(0x133121, 10), sub_13321A);
    V60_CALL(0x13312B, v60_made_return(0x133121, 11), sub_13321A);
    V60_RET(0x13312C);
}

}  // namespace

V60_ENTRY(sub_1330E0) { system_init(0x1330E0); }
V60_ENTRY(sub_133121) { system_init(0x133121); }

// Game globals init: credit text positions, the credit limit and the coin
// rules from the settings block, and the credits kept in the bookkeeping block.
V60_ENTRY(sub_133152) {
    V60_I(0x133152, "MOV.W #0x31F816, credit_text_pos", mox_write32(CREDIT_TEXT_POS, 0x31F816));
    V60_I(0x133153, "MOV.W #0x31FD1E, credit_text_pos_2", mox_write32(CREDIT_TEXT_POS_2, 0x31FD1E));
    V60_I(0x133154, "MOV.B #9, credit_limit", mox_write8(CREDIT_LIMIT, 9));
    V60_I(0x133155, "MOV.B setting_energy_index, coin_setting_copy",
          v60_move8(COIN_SETTING_COPY, SETTING_ENERGY_INDEX));
    V60_I(0x133156, "MOVZ.BW setting_cabinet_type, r0", cpu.r[0] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x133157, "MOV.B 0x135917[r0], coin_param", v60_move8(COIN_PARAM, COIN_PARAM_TABLE + cpu.r[0]));

    // The coin rules.
    V60_I(0x133158, "MOV.B setting_coin_common, coin_setting_common",
          v60_move8(COIN_SETTING_COMMON, SETTING_COIN_COMMON));
    V60_I(0x133159, "MOV.H setting_chute_units, chute_settings", v60_move16(CHUTE_SETTINGS, SETTING_CHUTE_UNITS));
    V60_I(0x13315A, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x13315B, "MOV.B setting_chute_units, r2", v60_set8(cpu.r[2], mox_read8(SETTING_CHUTE_UNITS)));
    V60_I(0x13315C, "CMP.B setting_chute_units+1, r2", v60_cmp8(cpu.r[2], mox_read8(SETTING_CHUTE_UNITS + 1)));
    V60_B(0x13315D, BNE, L13315F);
    V60_I(0x13315E, "MOV.B #1, r1", v60_set8(cpu.r[1], 1));
L13315F:
    V60_I(0x13315F, "MOV.B r1, chute_settings_equal", mox_write8(CHUTE_SETTINGS_EQUAL, uint8_t(cpu.r[1])));
    V60_I(0x133160, "MOV.B setting_coin_bonus, coin_bonus_setting",
          v60_move8(COIN_BONUS_SETTING, SETTING_COIN_BONUS));
    V60_I(0x133161, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x133162, "CMP.B #1, coin_bonus_setting", v60_cmp8_m(COIN_BONUS_SETTING, 1));
    V60_B(0x133163, BNE, L133165);
    V60_I(0x133164, "MOV.B #1, r1", v60_set8(cpu.r[1], 1));
L133165:
    V60_I(0x133165, "MOV.B r1, free_play", mox_write8(FREE_PLAY, uint8_t(cpu.r[1])));
    V60_I(0x133166, "MOVZ.BW setting_cabinet_type, r1", cpu.r[1] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x133167, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x133168, BE, L13316A);
    V60_I(0x133169, "ADD.B #3, r1", v60_add8_r(cpu.r[1], 3));
L13316A:
    V60_I(0x13316A, "MOV.B r1, coin_mode", mox_write8(COIN_MODE, uint8_t(cpu.r[1])));

    // The credits of the four coin blocks, at most 9 each, from the bookkeeping block.
    V60_I(0x13316B, "MOV.W #0, r2", cpu.r[2] = 0);
L13316C:
    V60_I(0x13316C, "MOVZ.HW 0x701F74[r2*2], r0",
          cpu.r[0] = mox_read16(BOOKKEEPING_CREDITS_KEPT + 2 * cpu.r[2]));
    V60_I(0x13316D, "AND.W #0xFF00, r0", v60_and32_r(cpu.r[0], 0xFF00));
    V60_I(0x13316E, "CMP.W #0x900, r0", v60_cmp32(cpu.r[0], 0x900));
    V60_B(0x13316F, BNH, L133171);
    V60_I(0x133170, "MOV.W #0x900, r0", cpu.r[0] = 0x900);
L133171:
    V60_I(0x133171, "MOV.W r0, 0x20AC80[r2*4]", mox_write32(COIN_BLOCKS + 4 * cpu.r[2], cpu.r[0]));
    V60_I(0x133172, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x133173, "CMP.W #4, r2", v60_cmp32(cpu.r[2], 4));
    V60_B(0x133174, BL, L13316C);
    V60_RET(0x133175);
}

// Blink timer: even phases last 30 calls, odd phases 60.
V60_ENTRY(sub_1331F9) {
    V60_I(0x1331F9, "SUB.B #1, blink_phase_timer", v60_sub8_m(BLINK_PHASE_TIMER, 1));
    V60_B(0x1331FA, BNC, L133200);
    V60_I(0x1331FB, "ADD.B #1, blink_phase", v60_add8_m(BLINK_PHASE, 1));
    V60_I(0x1331FC, "MOV.B #29, blink_phase_timer", mox_write8(BLINK_PHASE_TIMER, 29));
    V60_I(0x1331FD, "TEST1 #0, blink_phase", v60_test1(BLINK_PHASE, 0));
    V60_B(0x1331FE, BE, L133200);
    V60_I(0x1331FF, "MOV.B #59, blink_phase_timer", mox_write8(BLINK_PHASE_TIMER, 59));
L133200:
    V60_RET(0x133200);
}

// Frame wait: marks the frame ready and waits until the vertical-blank
// handler has taken it, running the background unpacker meanwhile.
V60_ENTRY(sub_1334E9) {
    V60_I(0x1334E9, "SET1 #0, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 0));
L1334EA:
    V60_I(0x1334EA, "TEST.W unpack_job_list", v60_test32(mox_read32(UNPACK_JOB_LIST)));
    V60_B(0x1334EB, BE, L133505);
    V60_I(0x1334EC, "TEST1 #0, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 0));
    V60_B(0x1334ED, BE, L13350D);
    V60_CALL(0x1334EE, v60_made_return(0x1334E9, 1), sub_130370);
    V60_BR(0x1334EF, L1334EA);
L133505:
    V60_I(0x133505, "TEST1 #0, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 0));
    V60_B(0x13350B, BNE, L133505);
L13350D:
    v60_frame_end();
    V60_RET(0x13350D);
}
