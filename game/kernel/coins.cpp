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

// One coin sound when some are pending. Five instructions. False when the
// request's CALL came back elsewhere, which ends the handler too.
bool coin_sound(uint32_t at, uint32_t pending, unsigned n) {
    v60_tick(at);  // CMP.B #0, pending
    v60_cmp8(mox_read8(pending), 0);
    v60_tick(at + 1);  // BE +3
    if (cpu.z) return true;
    v60_tick(at + 2);  // MOV.B #0xAD, r0
    v60_set8(cpu.r[0], COIN_SOUND);
    if (!v60_call_direct(at + 3, v60_made_return(0x0600A7, n), sub_131901)) return false;
    v60_tick(at + 4);  // SUB.B #1, pending
    mox_write8(pending, v60_sub8(mox_read8(pending), 1));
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
    COINS_BIT2 = 0x060197,
};

// A coin bit counted into the current block with meter 0 and chute 0. Five
// instructions. False when the count's CALL came back elsewhere.
bool coin_bit(uint32_t at, unsigned bit, uint32_t counter, unsigned n) {
    v60_tick(at);  // TEST1 #bit, r6
    v60_bit_flags(cpu.r[6], bit);
    v60_tick(at + 1);  // BE +3
    if (cpu.z) return true;
    v60_tick(at + 2);  // MOV.B #17, 0xC00074
    mox_write8(PORT_74, 17);
    v60_tick(at + 3);  // MOV.W #counter, r7
    cpu.r[7] = counter;
    return v60_call_direct(at + 4, v60_made_return(0x0600A7, n), sub_0602BD);
}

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
    v60_tick(0x0600A7);  // CMP.B #0, free_play
    v60_cmp8(mox_read8(FREE_PLAY), 0);
    v60_tick(0x0600A8);  // BE 0600AA
    if (cpu.z) goto L0600AA;
    V60_RET(0x0600A9);
L0600AA:
    if (!coin_sound(0x0600AA, COIN_SOUND_PENDING, 1)) return;
    if (!coin_sound(0x0600AF, SERVICE_SOUND_PENDING, 2)) return;
    v60_tick(0x0600B4);  // MOVZ.BW credit_limit, r11
    cpu.r[11] = mox_read8(CREDIT_LIMIT);
    v60_tick(0x0600B5);  // MOV.W #0, r8
    cpu.r[8] = 0;
    v60_tick(0x0600B6);  // MOVZ.BW system_switches_released, r6
    cpu.r[6] = mox_read8(SYSTEM_SWITCHES_RELEASED);
    v60_tick(0x0600B7);  // TEST1 #0, r6: service
    v60_bit_flags(cpu.r[6], 0);
    v60_tick(0x0600B8);  // BE 0600BB
    if (cpu.z) goto L0600BB;
    v60_tick(0x0600B9);  // MOVZ.BW coin_mode, r0
    cpu.r[0] = mox_read8(COIN_MODE);
    V60_JMP_AT(0x0600BA, v60_slot(0x0600BA, 0x0600F9, cpu.r[0], 7));  // JMP 0x0600F9[r0*3]

    // A service credit to each block of the mode, the highest first.
L06010E:
    v60_tick(0x06010E);  // MOV.W #0x20AC8C, r10
    cpu.r[10] = COIN_BLOCKS + 12;
    V60_CALL(0x06010F, v60_made_return(0x0600A7, 3), sub_060299);
L060110:
    v60_tick(0x060110);  // MOV.W #0x20AC88, r10
    cpu.r[10] = COIN_BLOCKS + 8;
    V60_CALL(0x060111, v60_made_return(0x0600A7, 4), sub_060299);
L060112:
    v60_tick(0x060112);  // MOV.W #0x20AC84, r10
    cpu.r[10] = COIN_BLOCKS + 4;
    V60_CALL(0x060113, v60_made_return(0x0600A7, 5), sub_060299);
L060114:
    v60_tick(0x060114);  // MOV.W #0x20AC80, r10
    cpu.r[10] = COIN_BLOCKS;
    V60_CALL(0x060115, v60_made_return(0x0600A7, 6), sub_060299);
    v60_tick(0x060116);  // ADD.H r8, 0x701F04
    mox_write16(BOOKKEEPING_SERVICE_CREDITS, v60_add16(mox_read16(BOOKKEEPING_SERVICE_CREDITS), cpu.r[8]));
    v60_tick(0x060117);  // BR 0600BB
L0600BB:
    v60_tick(0x0600BB);  // MOV.W #0, r9
    cpu.r[9] = 0;
    v60_tick(0x0600BC);  // AND.B #0xCC, r6: the coin bits
    v60_set8(cpu.r[6], v60_and8(cpu.r[6], 0xCC));
    v60_tick(0x0600BD);  // BE 06019C
    if (cpu.z) goto L06019C;
    v60_tick(0x0600BE);  // MOV.W #0x20AC80, r10
    cpu.r[10] = COIN_BLOCKS;
    v60_tick(0x0600BF);  // MOV.W #0x2C72, r5
    cpu.r[5] = METER_0_PENDING;
    v60_tick(0x0600C0);  // MOV.W #0, r4
    cpu.r[4] = 0;
    v60_tick(0x0600C1);  // MOVZ.BW coin_mode, r0
    cpu.r[0] = mox_read8(COIN_MODE);
    V60_JMP_AT(0x0600C2, v60_slot(0x0600C2, 0x06015A, cpu.r[0], 7));  // JMP 0x06015A[r0*3]

    // One block for all players: coin 2 on its own chute's units and meter
    // when the chutes differ, then coin 1.
L06016F:
    v60_tick(0x06016F);  // TEST1 #3, r6
    v60_bit_flags(cpu.r[6], 3);
    v60_tick(0x060170);  // BE 06017C
    if (cpu.z) goto L06017C;
    v60_tick(0x060171);  // CMP.B #0, chute_settings_equal
    v60_cmp8(mox_read8(CHUTE_SETTINGS_EQUAL), 0);
    v60_tick(0x060172);  // BNE 060177
    if (!cpu.z) goto L060177;
    v60_tick(0x060173);  // MOV.B #16, 0xC00074
    mox_write8(PORT_74, 16);
    v60_tick(0x060174);  // MOV.W #0x2C75, r5
    cpu.r[5] = METER_1_PENDING;
    v60_tick(0x060175);  // MOV.W #1, r4
    cpu.r[4] = 1;
    v60_tick(0x060176);  // BR 060178
    goto L060178;
L060177:
    v60_tick(0x060177);  // MOV.B #17, 0xC00074
    mox_write8(PORT_74, 17);
L060178:
    v60_tick(0x060178);  // MOV.W #0x701F08, r7
    cpu.r[7] = BOOKKEEPING_COIN2;
    V60_CALL(0x060179, v60_made_return(0x0600A7, 7), sub_0602BD);
    v60_tick(0x06017A);  // MOV.W #0x2C72, r5
    cpu.r[5] = METER_0_PENDING;
    v60_tick(0x06017B);  // MOV.W #0, r4
    cpu.r[4] = 0;
L06017C:
    if (!coin_bit(0x06017C, 2, BOOKKEEPING_COIN1, 8)) return;
    v60_tick(0x060181);  // BR 06019C
    goto L06019C;

    // One block per player: coin 4, 3, 2 and 1, from the highest block used.
L060185:
    if (!coin_bit(0x060185, 7, BOOKKEEPING_COIN4, 9)) return;
    v60_tick(0x06018A);  // ADD.W #4, r10
    cpu.r[10] = v60_add32(cpu.r[10], 4);
L06018B:
    if (!coin_bit(0x06018B, 6, BOOKKEEPING_COIN3, 10)) return;
    v60_tick(0x060190);  // ADD.W #4, r10
    cpu.r[10] = v60_add32(cpu.r[10], 4);
L060191:
    if (!coin_bit(0x060191, 3, BOOKKEEPING_COIN2, 11)) return;
    v60_tick(0x060196);  // ADD.W #4, r10
    cpu.r[10] = v60_add32(cpu.r[10], 4);
    if (!coin_bit(0x060197, 2, BOOKKEEPING_COIN1, 12)) return;

L06019C:
    v60_tick(0x06019C);  // ADD.H r9, 0x701F02
    mox_write16(BOOKKEEPING_CREDITS_BOUGHT, v60_add16(mox_read16(BOOKKEEPING_CREDITS_BOUGHT), cpu.r[9]));
    // The meters: meter 1 only when the chutes differ; meter 0's end is ours.
    v60_tick(0x06019D);  // CMP.B #0, chute_settings_equal
    v60_cmp8(mox_read8(CHUTE_SETTINGS_EQUAL), 0);
    v60_tick(0x06019E);  // BNE 0601A2
    if (!cpu.z) goto L0601A2;
    v60_tick(0x06019F);  // MOV.W #0x20AC73, r7
    cpu.r[7] = COIN_METER_1;
    v60_tick(0x0601A0);  // MOV.W #1, r1
    cpu.r[1] = 1;
    V60_CALL(0x0601A1, v60_made_return(0x0600A7, 13), sub_060237);
L0601A2:
    v60_tick(0x0601A2);  // MOV.W #0x20AC70, r7
    cpu.r[7] = COIN_METER_0;
    v60_tick(0x0601A3);  // MOV.W #0, r1
    cpu.r[1] = 0;
    V60_JMP(0x0601A4, sub_060237);
}

// A slot of the handler's branch tables: its BR, then the code in place.
void slot(uint32_t site, uint32_t target) {
    v60_tick(site);  // BR target
    coin_handler(target);
}

}  // namespace

V60_ENTRY(sub_0600A7) { coin_handler(START); }

// Service credits by coin mode: modes 0-2 block 0, 3 blocks 1-0, 4 blocks
// 2-0, 5 and 6 blocks 3-0.
V60_ENTRY(sub_0600F9) { slot(0x0600F9, SERVICE_BLOCK0); }
V60_ENTRY(sub_0600FC) { slot(0x0600FC, SERVICE_BLOCK0); }
V60_ENTRY(sub_0600FF) { slot(0x0600FF, SERVICE_BLOCK0); }
V60_ENTRY(sub_060102) { slot(0x060102, SERVICE_BLOCK1); }
V60_ENTRY(sub_060105) { slot(0x060105, SERVICE_BLOCK2); }
V60_ENTRY(sub_060108) { slot(0x060108, SERVICE_BLOCK3); }
V60_ENTRY(sub_06010B) { slot(0x06010B, SERVICE_BLOCK3); }

// Coins by coin mode: one block in modes 0-2 and 6; one block per player in
// modes 3-5, starting with coin 2, 3 or 4.
V60_ENTRY(sub_06015A) { slot(0x06015A, COINS_ONE_BLOCK); }
V60_ENTRY(sub_06015D) { slot(0x06015D, COINS_ONE_BLOCK); }
V60_ENTRY(sub_060160) { slot(0x060160, COINS_ONE_BLOCK); }
V60_ENTRY(sub_060163) { slot(0x060163, COINS_FROM_BIT3); }
V60_ENTRY(sub_060166) { slot(0x060166, COINS_FROM_BIT6); }
V60_ENTRY(sub_060169) { slot(0x060169, COINS_FROM_BIT7); }
V60_ENTRY(sub_06016C) { slot(0x06016C, COINS_ONE_BLOCK); }

// One coin meter a frame: a pending pulse lights the output for 6 frames,
// then keeps it off for 6 more; ends in the credits' commit when credits
// were bought (r9) or given (r8) this frame.
V60_ENTRY(sub_060237) {
    v60_tick(0x060237);  // CMP.H #0, [r7]
    v60_cmp16(mox_read16(cpu.r[7]), 0);
    v60_tick(0x060238);  // BNE 06023F
    if (!cpu.z) goto L06023F;
    v60_tick(0x060239);  // CMP.B #0, 2[r7]
    v60_cmp8(mox_read8(cpu.r[7] + 2), 0);
    v60_tick(0x06023A);  // BE 060247
    if (cpu.z) goto L060247;
    v60_tick(0x06023B);  // SUB.B #1, 2[r7]
    mox_write8(cpu.r[7] + 2, v60_sub8(mox_read8(cpu.r[7] + 2), 1));
    v60_tick(0x06023C);  // SET1 r1, player_output_bits
    v60_set1(PLAYER_OUTPUT_BITS, cpu.r[1]);
    v60_tick(0x06023D);  // MOV.H #0x0606, [r7]
    mox_write16(cpu.r[7], 0x0606);
    v60_tick(0x06023E);  // BR 060247
    goto L060247;
L06023F:
    v60_tick(0x06023F);  // CMP.B #0, [r7]
    v60_cmp8(mox_read8(cpu.r[7]), 0);
    v60_tick(0x060240);  // BE 060245
    if (cpu.z) goto L060245;
    v60_tick(0x060241);  // SUB.B #1, [r7]
    mox_write8(cpu.r[7], v60_sub8(mox_read8(cpu.r[7]), 1));
    v60_tick(0x060242);  // BNE 060247
    if (!cpu.z) goto L060247;
    v60_tick(0x060243);  // CLR1 r1, player_output_bits
    v60_clr1(PLAYER_OUTPUT_BITS, cpu.r[1]);
    v60_tick(0x060244);  // BR 060247
    goto L060247;
L060245:
    v60_tick(0x060245);  // SUB.B #1, 1[r7]
    mox_write8(cpu.r[7] + 1, v60_sub8(mox_read8(cpu.r[7] + 1), 1));
L060247:
    v60_tick(0x060247);  // MOV.W r8, r0
    cpu.r[0] = cpu.r[8];
    v60_tick(0x060248);  // OR.W r9, r0
    cpu.r[0] = v60_or32(cpu.r[0], cpu.r[9]);
    v60_tick(0x060249);  // BE 06024B
    if (cpu.z) goto L06024B;
    V60_JMP(0x06024A, sub_1334A0);
L06024B:
    V60_RET(0x06024B);
}

// Marks the block r10 for the credit prompt.
V60_ENTRY(sub_060278) {
    v60_tick(0x060278);  // MOV.B #1, 3[r10]
    mox_write8(cpu.r[10] + 3, 1);
    V60_RET(0x060279);
}

// One service credit into the block r10 below the limit r11.b; r8 counts it.
V60_ENTRY(sub_060299) {
    v60_tick(0x060299);  // CMP.B r11, 1[r10]
    v60_cmp8(mox_read8(cpu.r[10] + 1), cpu.r[11]);
    v60_tick(0x06029A);  // BNL 0602A3
    if (!cpu.cy) goto L0602A3;
    V60_CALL(0x06029B, v60_made_return(0x060299, 1), sub_060278);
    v60_tick(0x06029C);  // ADD.H #1, r8
    v60_set16(cpu.r[8], v60_add16(cpu.r[8], 1));
    v60_tick(0x06029D);  // ADD.B #1, 1[r10]
    mox_write8(cpu.r[10] + 1, v60_add8(mox_read8(cpu.r[10] + 1), 1));
    v60_tick(0x06029E);  // ADD.B #1, service_sound_pending
    mox_write8(SERVICE_SOUND_PENDING, v60_add8(mox_read8(SERVICE_SOUND_PENDING), 1));
    v60_tick(0x06029F);  // CMP.B r11, 1[r10]
    v60_cmp8(mox_read8(cpu.r[10] + 1), cpu.r[11]);
    v60_tick(0x0602A0);  // BNE 0602A3
    if (!cpu.z) goto L0602A3;
    v60_tick(0x0602A1);  // MOV.B #0, 2[r10]
    mox_write8(cpu.r[10] + 2, 0);
    v60_tick(0x0602A2);  // MOV.B #0, [r10]
    mox_write8(cpu.r[10], 0);
L0602A3:
    V60_RET(0x0602A3);
}

// Counts one coin: the bookkeeping counter [r7] and the meter's pending byte
// (r5 from r25) always; below the credit limit r11.b the chute's units (r4)
// go into the block r10, with the bonus units, and whole credits are taken
// out of them (r9 counts them).
V60_ENTRY(sub_0602BD) {
    v60_tick(0x0602BD);  // ADD.H #1, [r7]
    mox_write16(cpu.r[7], v60_add16(mox_read16(cpu.r[7]), 1));
    v60_tick(0x0602BE);  // ADD.B #1, [r25](r5)
    mox_write8(cpu.r[25] + cpu.r[5], v60_add8(mox_read8(cpu.r[25] + cpu.r[5]), 1));
    v60_tick(0x0602BF);  // CMP.B r11, 1[r10]
    v60_cmp8(mox_read8(cpu.r[10] + 1), cpu.r[11]);
    v60_tick(0x0602C0);  // BNL 0602DE
    if (!cpu.cy) goto L0602DE;
    V60_CALL(0x0602C1, v60_made_return(0x0602BD, 1), sub_060278);
    v60_tick(0x0602C2);  // ADD.B #1, coin_sound_pending
    mox_write8(COIN_SOUND_PENDING, v60_add8(mox_read8(COIN_SOUND_PENDING), 1));
    v60_tick(0x0602C3);  // MOVZ.BW chute_settings[r4], r0: units
    cpu.r[0] = mox_read8(CHUTE_SETTINGS + cpu.r[4]);
    v60_tick(0x0602C4);  // MOVZ.BW coin_bonus_setting, r1
    cpu.r[1] = mox_read8(COIN_BONUS_SETTING);
    v60_tick(0x0602C5);  // CMP.B #0, r1
    v60_cmp8(cpu.r[1], 0);
    v60_tick(0x0602C6);  // BE 0602D0
    if (cpu.z) goto L0602D0;
    v60_tick(0x0602C7);  // MOVZ.BW 2[r10], r2
    cpu.r[2] = mox_read8(cpu.r[10] + 2);
    v60_tick(0x0602C8);  // ADD.B r0, r2
    v60_set8(cpu.r[2], v60_add8(cpu.r[2], cpu.r[0]));
L0602C9:
    v60_tick(0x0602C9);  // CMP.B r1, r2
    v60_cmp8(cpu.r[2], cpu.r[1]);
    v60_tick(0x0602CA);  // BL 0602CF
    if (cpu.cy) goto L0602CF;
    v60_tick(0x0602CB);  // ADD.B #1, [r10]: a bonus unit
    mox_write8(cpu.r[10], v60_add8(mox_read8(cpu.r[10]), 1));
    v60_tick(0x0602CC);  // SUB.B r1, r2
    v60_set8(cpu.r[2], v60_sub8(cpu.r[2], cpu.r[1]));
    v60_tick(0x0602CD);  // BR 0602C9
    goto L0602C9;
L0602CF:
    v60_tick(0x0602CF);  // MOV.B r2, 2[r10]
    mox_write8(cpu.r[10] + 2, uint8_t(cpu.r[2]));
L0602D0:
    v60_tick(0x0602D0);  // MOVZ.BW [r10], r2
    cpu.r[2] = mox_read8(cpu.r[10]);
    v60_tick(0x0602D1);  // ADD.B r0, r2
    v60_set8(cpu.r[2], v60_add8(cpu.r[2], cpu.r[0]));
L0602D2:
    v60_tick(0x0602D2);  // CMP.B coin_setting_common, r2
    v60_cmp8(cpu.r[2], mox_read8(COIN_SETTING_COMMON));
    v60_tick(0x0602D3);  // BL 0602DD
    if (cpu.cy) goto L0602DD;
    v60_tick(0x0602D4);  // SUB.B coin_setting_common, r2
    v60_set8(cpu.r[2], v60_sub8(cpu.r[2], mox_read8(COIN_SETTING_COMMON)));
    v60_tick(0x0602D5);  // ADD.W #1, r9
    cpu.r[9] = v60_add32(cpu.r[9], 1);
    v60_tick(0x0602D6);  // ADD.B #1, 1[r10]
    mox_write8(cpu.r[10] + 1, v60_add8(mox_read8(cpu.r[10] + 1), 1));
    v60_tick(0x0602D7);  // CMP.B r11, 1[r10]
    v60_cmp8(mox_read8(cpu.r[10] + 1), cpu.r[11]);
    v60_tick(0x0602D8);  // BL 0602D2
    if (cpu.cy) goto L0602D2;
    // At the limit: no more units are kept.
    v60_tick(0x0602D9);  // MOV.B r11, 1[r10]
    mox_write8(cpu.r[10] + 1, uint8_t(cpu.r[11]));
    v60_tick(0x0602DA);  // MOV.B #0, 2[r10]
    mox_write8(cpu.r[10] + 2, 0);
    v60_tick(0x0602DB);  // MOV.B #0, [r10]
    mox_write8(cpu.r[10], 0);
    V60_RET(0x0602DC);
L0602DD:
    v60_tick(0x0602DD);  // MOV.B r2, [r10]
    mox_write8(cpu.r[10], uint8_t(cpu.r[2]));
L0602DE:
    V60_RET(0x0602DE);
}
