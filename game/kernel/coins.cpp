// The coin and credit handler of the vertical blank: coin sounds, service
// credits, coins into the coin blocks by coin mode, the bookkeeping
// counters and the two coin meters.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_131901);  // unfiltered sound request
V60_EXTERN(sub_1334A0);  // credits kept, then the bookkeeping commit
V60_EXTERN(sub_060237);
V60_EXTERN(sub_060278);
V60_EXTERN(sub_060299);
V60_EXTERN(sub_0602BD);

namespace {

constexpr uint32_t COIN_SOUND = 0xAD;
constexpr uint32_t METER_0_PENDING = 0x2C72;  // from r25
constexpr uint32_t METER_1_PENDING = 0x2C75;

// One coin sound out of those pending (the caller has found some): three
// instructions. False when the request's CALL came back elsewhere, which
// ends the handler too.
[[nodiscard]] bool coin_sound(uint32_t pc, uint32_t pending, unsigned n) {
    V60_I(pc, "MOV.B #0xAD, r0", v60_set8(cpu.r[0], COIN_SOUND));
    V60_HCALL(pc + 1, v60_made_return(0x0600A7, n), sub_131901);
    V60_I(pc + 2, "SUB.B #1, pending", v60_sub8_m(pending, 1));
    return true;
}

// A coin bit that is set, counted into the current block with meter 0 and
// chute 0: three instructions. False when the count's CALL came back
// elsewhere.
[[nodiscard]] bool count_coin(uint32_t pc, uint32_t counter, unsigned n) {
    V60_I(pc, "MOV.B #17, 0xC00074", mox_write8(PORT_74, 17));
    V60_I(pc + 1, "MOV.W #counter, r7", cpu.r[7] = counter);
    V60_HCALL(pc + 2, v60_made_return(0x0600A7, n), sub_0602BD);
    return true;
}

// Entries of the handler's block: its start, and the code that the slots of
// its two branch tables (service at 0x0600F9, coins at 0x06015A) run.
enum : uint32_t {
    START = 0x0600A7,
    SERVICE_BLOCK3 = 0x06010E,
    SERVICE_BLOCK2 = 0x060110,
    SERVICE_BLOCK1 = 0x060112,
    SERVICE_BLOCK0 = 0x060114,
    COINS_ONE_BLOCK = 0x06016F,
    COINS_FROM_BIT7 = 0x060185,
    COINS_FROM_BIT6 = 0x06018B,
    COINS_FROM_BIT3 = 0x060191,
};

void coin_handler(uint32_t entry) {
    switch (entry) {
    case SERVICE_BLOCK3: goto L06010E;
    case SERVICE_BLOCK2: goto L060110;
    case SERVICE_BLOCK1: goto L060112;
    case SERVICE_BLOCK0: goto L060114;
    case COINS_ONE_BLOCK: goto L06016F;
    case COINS_FROM_BIT7: goto L060185;
    case COINS_FROM_BIT6: goto L06018B;
    case COINS_FROM_BIT3: goto L060191;
    default: break;
    }
    V60_I(0x0600A7, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x0600A8, BE, L0600AA);
    V60_RET(0x0600A9);
L0600AA:
    V60_I(0x0600AA, "CMP.B #0, coin_sound_pending", v60_cmp8_m(COIN_SOUND_PENDING, 0));
    V60_B(0x0600AB, BE, L0600AF);
    V60_GO(coin_sound(0x0600AC, COIN_SOUND_PENDING, 1));
L0600AF:
    V60_I(0x0600AF, "CMP.B #0, service_sound_pending", v60_cmp8_m(SERVICE_SOUND_PENDING, 0));
    V60_B(0x0600B0, BE, L0600B4);
    V60_GO(coin_sound(0x0600B1, SERVICE_SOUND_PENDING, 2));
L0600B4:
    V60_I(0x0600B4, "MOVZ.BW credit_limit, r11", cpu.r[11] = mox_read8(CREDIT_LIMIT));
    V60_I(0x0600B5, "MOV.W #0, r8", cpu.r[8] = 0);
    V60_I(0x0600B6, "MOVZ.BW system_switches_released, r6", cpu.r[6] = mox_read8(SYSTEM_SWITCHES_RELEASED));
    V60_I(0x0600B7, "TEST1 #0, r6", v60_test1_r(cpu.r[6], 0));  // service
    V60_B(0x0600B8, BE, L0600BB);
    V60_I(0x0600B9, "MOVZ.BW coin_mode, r0", cpu.r[0] = mox_read8(COIN_MODE));
    V60_JMP_AT(0x0600BA, v60_slot(0x0600BA, 0x0600F9, cpu.r[0], 7));  // JMP 0x0600F9[r0*3]
L0600BB:
    V60_I(0x0600BB, "MOV.W #0, r9", cpu.r[9] = 0);
    V60_I(0x0600BC, "AND.B #0xCC, r6", v60_and8_r(cpu.r[6], 0xCC));  // the coin bits
    V60_B(0x0600BD, BE, L06019C);
    V60_I(0x0600BE, "MOV.W #0x20AC80, r10", cpu.r[10] = COIN_BLOCKS);
    V60_I(0x0600BF, "MOV.W #0x2C72, r5", cpu.r[5] = METER_0_PENDING);
    V60_I(0x0600C0, "MOV.W #0, r4", cpu.r[4] = 0);
    V60_I(0x0600C1, "MOVZ.BW coin_mode, r0", cpu.r[0] = mox_read8(COIN_MODE));
    V60_JMP_AT(0x0600C2, v60_slot(0x0600C2, 0x06015A, cpu.r[0], 7));  // JMP 0x06015A[r0*3]

    // A service credit to each block of the mode, the highest first.
L06010E:
    V60_I(0x06010E, "MOV.W #0x20AC8C, r10", cpu.r[10] = COIN_BLOCKS + 12);
    V60_CALL(0x06010F, v60_made_return(0x0600A7, 3), sub_060299);
L060110:
    V60_I(0x060110, "MOV.W #0x20AC88, r10", cpu.r[10] = COIN_BLOCKS + 8);
    V60_CALL(0x060111, v60_made_return(0x0600A7, 4), sub_060299);
L060112:
    V60_I(0x060112, "MOV.W #0x20AC84, r10", cpu.r[10] = COIN_BLOCKS + 4);
    V60_CALL(0x060113, v60_made_return(0x0600A7, 5), sub_060299);
L060114:
    V60_I(0x060114, "MOV.W #0x20AC80, r10", cpu.r[10] = COIN_BLOCKS);
    V60_CALL(0x060115, v60_made_return(0x0600A7, 6), sub_060299);
    V60_I(0x060116, "ADD.H r8, 0x701F04", v60_add16_m(BOOKKEEPING_SERVICE_CREDITS, cpu.r[8]));
    V60_BR(0x060117, L0600BB);

    // One block for all players: coin 2 on its own chute's units and meter
    // when the chutes differ, then coin 1.
L06016F:
    V60_I(0x06016F, "TEST1 #3, r6", v60_test1_r(cpu.r[6], 3));
    V60_B(0x060170, BE, L06017C);
    V60_I(0x060171, "CMP.B #0, chute_settings_equal", v60_cmp8_m(CHUTE_SETTINGS_EQUAL, 0));
    V60_B(0x060172, BNE, L060177);
    V60_I(0x060173, "MOV.B #16, 0xC00074", mox_write8(PORT_74, 16));
    V60_I(0x060174, "MOV.W #0x2C75, r5", cpu.r[5] = METER_1_PENDING);
    V60_I(0x060175, "MOV.W #1, r4", cpu.r[4] = 1);
    V60_BR(0x060176, L060178);
L060177:
    V60_I(0x060177, "MOV.B #17, 0xC00074", mox_write8(PORT_74, 17));
L060178:
    V60_I(0x060178, "MOV.W #0x701F08, r7", cpu.r[7] = BOOKKEEPING_COIN2);
    V60_CALL(0x060179, v60_made_return(0x0600A7, 7), sub_0602BD);
    V60_I(0x06017A, "MOV.W #0x2C72, r5", cpu.r[5] = METER_0_PENDING);
    V60_I(0x06017B, "MOV.W #0, r4", cpu.r[4] = 0);
L06017C:
    V60_I(0x06017C, "TEST1 #2, r6", v60_test1_r(cpu.r[6], 2));
    V60_B(0x06017D, BE, L060181);
    V60_GO(count_coin(0x06017E, BOOKKEEPING_COIN1, 8));
L060181:
    V60_BR(0x060181, L06019C);

    // One block per player: coin 4, 3, 2 and 1, from the highest block used.
L060185:
    V60_I(0x060185, "TEST1 #7, r6", v60_test1_r(cpu.r[6], 7));
    V60_B(0x060186, BE, L06018A);
    V60_GO(count_coin(0x060187, BOOKKEEPING_COIN4, 9));
L06018A:
    V60_I(0x06018A, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
L06018B:
    V60_I(0x06018B, "TEST1 #6, r6", v60_test1_r(cpu.r[6], 6));
    V60_B(0x06018C, BE, L060190);
    V60_GO(count_coin(0x06018D, BOOKKEEPING_COIN3, 10));
L060190:
    V60_I(0x060190, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
L060191:
    V60_I(0x060191, "TEST1 #3, r6", v60_test1_r(cpu.r[6], 3));
    V60_B(0x060192, BE, L060196);
    V60_GO(count_coin(0x060193, BOOKKEEPING_COIN2, 11));
L060196:
    V60_I(0x060196, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_I(0x060197, "TEST1 #2, r6", v60_test1_r(cpu.r[6], 2));
    V60_B(0x060198, BE, L06019C);
    V60_GO(count_coin(0x060199, BOOKKEEPING_COIN1, 12));

L06019C:
    V60_I(0x06019C, "ADD.H r9, 0x701F02", v60_add16_m(BOOKKEEPING_CREDITS_BOUGHT, cpu.r[9]));
    // The meters: meter 1 only when the chutes differ; meter 0's end is ours.
    V60_I(0x06019D, "CMP.B #0, chute_settings_equal", v60_cmp8_m(CHUTE_SETTINGS_EQUAL, 0));
    V60_B(0x06019E, BNE, L0601A2);
    V60_I(0x06019F, "MOV.W #0x20AC73, r7", cpu.r[7] = COIN_METER_1);
    V60_I(0x0601A0, "MOV.W #1, r1", cpu.r[1] = 1);
    V60_CALL(0x0601A1, v60_made_return(0x0600A7, 13), sub_060237);
L0601A2:
    V60_I(0x0601A2, "MOV.W #0x20AC70, r7", cpu.r[7] = COIN_METER_0);
    V60_I(0x0601A3, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_JMP(0x0601A4, sub_060237);
}

}  // namespace

// Coin and credit handler of the vertical blank.
V60_ENTRY(sub_0600A7) { coin_handler(START); }

// Service credits by coin mode: modes 0-2 block 0, 3 blocks 1-0, 4 blocks
// 2-0, 5 and 6 blocks 3-0.
V60_ENTRY(sub_0600F9) { V60_I(0x0600F9, "BR 060114", coin_handler(SERVICE_BLOCK0)); }
V60_ENTRY(sub_0600FC) { V60_I(0x0600FC, "BR 060114", coin_handler(SERVICE_BLOCK0)); }
V60_ENTRY(sub_0600FF) { V60_I(0x0600FF, "BR 060114", coin_handler(SERVICE_BLOCK0)); }
V60_ENTRY(sub_060102) { V60_I(0x060102, "BR 060112", coin_handler(SERVICE_BLOCK1)); }
V60_ENTRY(sub_060105) { V60_I(0x060105, "BR 060110", coin_handler(SERVICE_BLOCK2)); }
V60_ENTRY(sub_060108) { V60_I(0x060108, "BR 06010E", coin_handler(SERVICE_BLOCK3)); }
V60_ENTRY(sub_06010B) { V60_I(0x06010B, "BR 06010E", coin_handler(SERVICE_BLOCK3)); }

// Coins by coin mode: one block in modes 0-2 and 6; one block per player in
// modes 3-5, starting with coin 2, 3 or 4.
V60_ENTRY(sub_06015A) { V60_I(0x06015A, "BR 06016F", coin_handler(COINS_ONE_BLOCK)); }
V60_ENTRY(sub_06015D) { V60_I(0x06015D, "BR 06016F", coin_handler(COINS_ONE_BLOCK)); }
V60_ENTRY(sub_060160) { V60_I(0x060160, "BR 06016F", coin_handler(COINS_ONE_BLOCK)); }
V60_ENTRY(sub_060163) { V60_I(0x060163, "BR 060191", coin_handler(COINS_FROM_BIT3)); }
V60_ENTRY(sub_060166) { V60_I(0x060166, "BR 06018B", coin_handler(COINS_FROM_BIT6)); }
V60_ENTRY(sub_060169) { V60_I(0x060169, "BR 060185", coin_handler(COINS_FROM_BIT7)); }
V60_ENTRY(sub_06016C) { V60_I(0x06016C, "BR 06016F", coin_handler(COINS_ONE_BLOCK)); }

// One coin meter a frame: a pending pulse lights the output for 6 frames,
// then keeps it off for 6 more; ends in the credits' commit when credits
// were bought (r9) or given (r8) this frame.
V60_ENTRY(sub_060237) {
    V60_I(0x060237, "CMP.H #0, [r7]", v60_cmp16_m(cpu.r[7], 0));
    V60_B(0x060238, BNE, L06023F);
    V60_I(0x060239, "CMP.B #0, 2[r7]", v60_cmp8_m(cpu.r[7] + 2, 0));
    V60_B(0x06023A, BE, L060247);
    V60_I(0x06023B, "SUB.B #1, 2[r7]", v60_sub8_m(cpu.r[7] + 2, 1));
    V60_I(0x06023C, "SET1 r1, player_output_bits", v60_set1(PLAYER_OUTPUT_BITS, cpu.r[1]));
    V60_I(0x06023D, "MOV.H #0x0606, [r7]", mox_write16(cpu.r[7], 0x0606));
    V60_BR(0x06023E, L060247);
L06023F:
    V60_I(0x06023F, "CMP.B #0, [r7]", v60_cmp8_m(cpu.r[7], 0));
    V60_B(0x060240, BE, L060245);
    V60_I(0x060241, "SUB.B #1, [r7]", v60_sub8_m(cpu.r[7], 1));
    V60_B(0x060242, BNE, L060247);
    V60_I(0x060243, "CLR1 r1, player_output_bits", v60_clr1(PLAYER_OUTPUT_BITS, cpu.r[1]));
    V60_BR(0x060244, L060247);
L060245:
    V60_I(0x060245, "SUB.B #1, 1[r7]", v60_sub8_m(cpu.r[7] + 1, 1));
L060247:
    V60_I(0x060247, "MOV.W r8, r0", cpu.r[0] = cpu.r[8]);
    V60_I(0x060248, "OR.W r9, r0", v60_or32_r(cpu.r[0], cpu.r[9]));
    V60_B(0x060249, BE, L06024B);
    V60_JMP(0x06024A, sub_1334A0);
L06024B:
    V60_RET(0x06024B);
}

// Marks the block r10 for the credit prompt.
V60_ENTRY(sub_060278) {
    V60_I(0x060278, "MOV.B #1, 3[r10]", mox_write8(cpu.r[10] + 3, 1));
    V60_RET(0x060279);
}

// One service credit into the block r10 below the limit r11.b; r8 counts it.
V60_ENTRY(sub_060299) {
    V60_I(0x060299, "CMP.B r11, 1[r10]", v60_cmp8_m(cpu.r[10] + 1, cpu.r[11]));
    V60_B(0x06029A, BNL, L0602A3);
    V60_CALL(0x06029B, v60_made_return(0x060299, 1), sub_060278);
    V60_I(0x06029C, "ADD.H #1, r8", v60_add16_r(cpu.r[8], 1));
    V60_I(0x06029D, "ADD.B #1, 1[r10]", v60_add8_m(cpu.r[10] + 1, 1));
    V60_I(0x06029E, "ADD.B #1, service_sound_pending", v60_add8_m(SERVICE_SOUND_PENDING, 1));
    V60_I(0x06029F, "CMP.B r11, 1[r10]", v60_cmp8_m(cpu.r[10] + 1, cpu.r[11]));
    V60_B(0x0602A0, BNE, L0602A3);
    V60_I(0x0602A1, "MOV.B #0, 2[r10]", mox_write8(cpu.r[10] + 2, 0));
    V60_I(0x0602A2, "MOV.B #0, [r10]", mox_write8(cpu.r[10], 0));
L0602A3:
    V60_RET(0x0602A3);
}

// Counts one coin: the bookkeeping counter [r7] and the meter's pending byte
// (r5 from r25) always; below the credit limit r11.b the chute's units (r4)
// go into the block r10, with the bonus units, and whole credits are taken
// out of them (r9 counts them).
V60_ENTRY(sub_0602BD) {
    V60_I(0x0602BD, "ADD.H #1, [r7]", v60_add16_m(cpu.r[7], 1));
    V60_I(0x0602BE, "ADD.B #1, [r25](r5)", v60_add8_m(cpu.r[25] + cpu.r[5], 1));
    V60_I(0x0602BF, "CMP.B r11, 1[r10]", v60_cmp8_m(cpu.r[10] + 1, cpu.r[11]));
    V60_B(0x0602C0, BNL, L0602DE);
    V60_CALL(0x0602C1, v60_made_return(0x0602BD, 1), sub_060278);
    V60_I(0x0602C2, "ADD.B #1, coin_sound_pending", v60_add8_m(COIN_SOUND_PENDING, 1));
    V60_I(0x0602C3, "MOVZ.BW chute_settings[r4], r0", cpu.r[0] = mox_read8(CHUTE_SETTINGS + cpu.r[4]));  // units
    V60_I(0x0602C4, "MOVZ.BW coin_bonus_setting, r1", cpu.r[1] = mox_read8(COIN_BONUS_SETTING));
    V60_I(0x0602C5, "CMP.B #0, r1", v60_cmp8(cpu.r[1], 0));
    V60_B(0x0602C6, BE, L0602D0);
    V60_I(0x0602C7, "MOVZ.BW 2[r10], r2", cpu.r[2] = mox_read8(cpu.r[10] + 2));
    V60_I(0x0602C8, "ADD.B r0, r2", v60_add8_r(cpu.r[2], cpu.r[0]));
L0602C9:
    V60_I(0x0602C9, "CMP.B r1, r2", v60_cmp8(cpu.r[2], cpu.r[1]));
    V60_B(0x0602CA, BL, L0602CF);
    V60_I(0x0602CB, "ADD.B #1, [r10]", v60_add8_m(cpu.r[10], 1));  // a bonus unit
    V60_I(0x0602CC, "SUB.B r1, r2", v60_sub8_r(cpu.r[2], cpu.r[1]));
    V60_BR(0x0602CD, L0602C9);
L0602CF:
    V60_I(0x0602CF, "MOV.B r2, 2[r10]", mox_write8(cpu.r[10] + 2, uint8_t(cpu.r[2])));
L0602D0:
    V60_I(0x0602D0, "MOVZ.BW [r10], r2", cpu.r[2] = mox_read8(cpu.r[10]));
    V60_I(0x0602D1, "ADD.B r0, r2", v60_add8_r(cpu.r[2], cpu.r[0]));
L0602D2:
    V60_I(0x0602D2, "CMP.B coin_setting_common, r2", v60_cmp8(cpu.r[2], mox_read8(COIN_SETTING_COMMON)));
    V60_B(0x0602D3, BL, L0602DD);
    V60_I(0x0602D4, "SUB.B coin_setting_common, r2", v60_sub8_r(cpu.r[2], mox_read8(COIN_SETTING_COMMON)));
    V60_I(0x0602D5, "ADD.W #1, r9", v60_add32_r(cpu.r[9], 1));
    V60_I(0x0602D6, "ADD.B #1, 1[r10]", v60_add8_m(cpu.r[10] + 1, 1));
    V60_I(0x0602D7, "CMP.B r11, 1[r10]", v60_cmp8_m(cpu.r[10] + 1, cpu.r[11]));
    V60_B(0x0602D8, BL, L0602D2);
    // At the limit: no more units are kept.
    V60_I(0x0602D9, "MOV.B r11, 1[r10]", mox_write8(cpu.r[10] + 1, uint8_t(cpu.r[11])));
    V60_I(0x0602DA, "MOV.B #0, 2[r10]", mox_write8(cpu.r[10] + 2, 0));
    V60_I(0x0602DB, "MOV.B #0, [r10]", mox_write8(cpu.r[10], 0));
    V60_RET(0x0602DC);
L0602DD:
    V60_I(0x0602DD, "MOV.B r2, [r10]", mox_write8(cpu.r[10], uint8_t(cpu.r[2])));
L0602DE:
    V60_RET(0x0602DE);
}
