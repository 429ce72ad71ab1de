// The five interrupt handlers (vertical blank with the frame commit, end of
// vertical blank, the spare source, timer 0, timer 1 with the bookkeeping
// clock), the sound send and the palette slot uploads of the commit.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_130833);  // colour-offset fade step
V60_EXTERN(sub_1307F9);  // palette list upload
V60_EXTERN(sub_1309AE);  // palette animation upload
V60_EXTERN(sub_13321A);  // system switches
V60_EXTERN(sub_0600A7);  // coin and credit handler
V60_EXTERN(sub_1334BC);  // bookkeeping commit
V60_EXTERN(sub_10083A);
V60_EXTERN(sub_10086E);

namespace {

// The vertical-blank handler: PUSHM at 0x1005A8, the commit from 0x1005AE.
void vertical_blank(uint32_t entry) {
    if (entry == 0x1005AE) goto L1005AE;
    V60_I(0x1005A8, "PUSHM r0-r28", for (int n = 28; n >= 0; n--) v60_push(cpu.r[n]));
L1005AE:
    // Commit only a frame that the main program has finished.
    V60_I(0x1005AE, "CLR1 #0, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 0));
    V60_B(0x1005AF, BE, L1005E2);

    V60_I(0x1005B0, "TEST1 #3, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_B(0x1005B1, BE, L1005B4);
    V60_CALL(0x1005B2, v60_made_return(0x1005AE, 1), sub_130833);
    V60_I(0x1005B3, "MOVCUH 0x20B13E, 7, 0x61003E, 7",
          v60_move_string(MIXER_SHADOW + 62, 7, MIXER + 62, 7, 2, false, false));
L1005B4:
    V60_I(0x1005B4, "CLR1 #9, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 9));
    V60_B(0x1005B5, BE, L1005B8);
    V60_I(0x1005B6, "MOVCUH 0x20B100, 31, 0x610000, 31",
          v60_move_string(MIXER_SHADOW, 31, MIXER, 31, 2, false, false));
    V60_I(0x1005B7, "MOVCUH 0x20B14C, 2, 0x61004C, 2",
          v60_move_string(MIXER_SHADOW + 76, 2, MIXER + 76, 2, 2, false, false));
L1005B8:
    V60_I(0x1005B8, "CLR1 #10, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 10));
    V60_B(0x1005B9, BE, L1005BE);
    V60_I(0x1005BA, "MOVCUH 0x20B180, 31, 0x20B100, 31",
          v60_move_string(MIXER_ALTERNATE_SET, 31, MIXER_SHADOW, 31, 2, false, false));
    V60_I(0x1005BB, "MOVCUH 0x20B1CC, 2, 0x20B14C, 2",
          v60_move_string(MIXER_ALTERNATE_SET + 76, 2, MIXER_SHADOW + 76, 2, 2, false, false));
    V60_I(0x1005BC, "MOVCUH 0x20B180, 31, 0x610000, 31",
          v60_move_string(MIXER_ALTERNATE_SET, 31, MIXER, 31, 2, false, false));
    V60_I(0x1005BD, "MOVCUH 0x20B1CC, 2, 0x61004C, 2",
          v60_move_string(MIXER_ALTERNATE_SET + 76, 2, MIXER + 76, 2, 2, false, false));
L1005BE:
    V60_I(0x1005BE, "CLR1 #2, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 2));
    V60_B(0x1005BF, BE, L1005C2);
    V60_I(0x1005C0, "MOVCUH 0x20B000, 72, 0x31FF00, 72",
          v60_move_string(VIDEO_REGISTER_SHADOW, 72, VIDEO_REGISTERS, 72, 2, false, false));
    V60_BR(0x1005C1, L1005C4);
L1005C2:
    V60_I(0x1005C2, "MOVCUH 0x20B010, 16, 0x31FF10, 16",
          v60_move_string(VIDEO_REGISTER_SHADOW + 0x10, 16, VIDEO_REGISTERS + 0x10, 16, 2, false, false));
    V60_I(0x1005C3, "MOVCUH 0x20B040, 8, 0x31FF40, 8",
          v60_move_string(VIDEO_REGISTER_SHADOW + 0x40, 8, VIDEO_REGISTERS + 0x40, 8, 2, false, false));
L1005C4:
    // The palette list request: none, the single colour, or a list.
    V60_I(0x1005C4, "MOV.W palette_list_request, r19", cpu.r[19] = mox_read32(PALETTE_LIST_REQUEST));
    V60_I(0x1005C5, "TEST.W r19", v60_test32(cpu.r[19]));
    V60_B(0x1005C6, BE, L1005CE);
    V60_I(0x1005C7, "CMP.W #-1, r19", v60_cmp32(cpu.r[19], 0xFFFFFFFF));
    V60_B(0x1005C8, BNE, L1005CC);
    V60_I(0x1005C9, "MOVZ.BW effect_index, r0", cpu.r[0] = mox_read8(EFFECT_INDEX));
    V60_I(0x1005CA, "MOV.H #0x722F, 0x608800[r0*2]", mox_write16(PALETTE_ALTERNATE + 0x800 + 2 * cpu.r[0], 0x722F));
    V60_BR(0x1005CB, L1005CE);
L1005CC:
    V60_I(0x1005CC, "MOV.W #0, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, 0));
    V60_CALL(0x1005CD, v60_made_return(0x1005AE, 2), sub_1307F9);
L1005CE:
    // The sprite-list jump entry for the list just built.
    V60_I(0x1005CE, "CLR1 #4, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 4));
    V60_B(0x1005CF, BE, L1005D4);
    V60_I(0x1005D0, "MOV.W sprite_list_pointer, r0", cpu.r[0] = mox_read32(SPRITE_LIST_POINTER));
    V60_I(0x1005D1, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_I(0x1005D2, "OR.H #0xA000, r0", v60_or16_r(cpu.r[0], 0xA000));
    V60_I(0x1005D3, "MOV.H r0, 0x400010", mox_write16(SPRITE_JUMP_ENTRY, uint16_t(cpu.r[0])));
L1005D4:
    V60_I(0x1005D4, "CMP.B #0, test_mode_flag", v60_cmp8_m(TEST_MODE_FLAG, 0));
    V60_B(0x1005D5, BNE, L1005E2);
    V60_CALL(0x1005D6, v60_made_return(0x1005AE, 3), sub_10086E);
    V60_CALL(0x1005D7, v60_made_return(0x1005AE, 4), sub_1309AE);

    // The palette buffer: save entries 0-1023 or restore entries 1024-2047.
    V60_I(0x1005D8, "MOVZ.BW palette_buffer_mode, r0", cpu.r[0] = mox_read8(PALETTE_BUFFER_MODE));
    V60_I(0x1005D9, "CMP.B #0, r0", v60_cmp8(cpu.r[0], 0));
    V60_B(0x1005DA, BE, L1005E0);
    V60_I(0x1005DB, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x1005DC, BNE, L1005DF);
    V60_I(0x1005DD, "MOVCUH 0x600000, 1024, 0x20E000, 1024",
          v60_move_string(PALETTE, 1024, PALETTE_BUFFER, 1024, 2, false, false));
    V60_BR(0x1005DE, L1005E0);
L1005DF:
    V60_I(0x1005DF, "MOVCUH 0x20E000, 1024, 0x600800, 1024",
          v60_move_string(PALETTE_BUFFER, 1024, PALETTE + 0x800, 1024, 2, false, false));
L1005E0:
    V60_I(0x1005E0, "MOV.B output_latch_shadow, 0xC0000E", v60_move8(PORT_OUTPUT_LATCH, OUTPUT_LATCH_SHADOW));
    V60_I(0x1005E1, "MOV.B io_control_shadow, 0xC0001C", v60_move8(IO_CONTROL, IO_CONTROL_SHADOW));

    // Every vertical blank: switches, coins, one sound code, the counter.
L1005E2:
    V60_CALL(0x1005E2, v60_made_return(0x1005AE, 5), sub_13321A);
    V60_I(0x1005E3, "CMP.B #0, test_mode_flag", v60_cmp8_m(TEST_MODE_FLAG, 0));
    V60_B(0x1005E4, BNE, L1005E7);
    V60_CALL(0x1005E5, v60_made_return(0x1005AE, 6), sub_0600A7);
    V60_I(0x1005E6, "MOV.B player_output_bits, 0xC00006", v60_move8(PORT_OUTPUTS, PLAYER_OUTPUT_BITS));
L1005E7:
    V60_CALL(0x1005E7, v60_made_return(0x1005AE, 7), sub_10083A);
    V60_I(0x1005E8, "ADD.H #1, vblank_counter", v60_add16_m(VBLANK_COUNTER, 1));
    V60_I(0x1005E9, "POPM r0-r28", for (int n = 0; n <= 28; n++) cpu.r[n] = v60_pop());
    V60_I(0x1005EA, "MOV.B #0xFE, irq_pending", mox_write8(IRQ_PENDING, 0xFE));
    V60_RETIS(0x1005EB);
}

}  // namespace

// Source 0, start of vertical blank.
V60_ENTRY(sub_1005A8) { vertical_blank(0x1005A8); }
V60_ENTRY(sub_1005AE) { vertical_blank(0x1005AE); }

// Source 1, end of vertical blank: acknowledge only.
V60_ENTRY(sub_100720) {
    V60_I(0x100720, "MOV.B #0xFD, irq_pending", mox_write8(IRQ_PENDING, 0xFD));
    V60_RETIS(0x100721);
}

// Source 2, which this board never raises: acknowledge only.
V60_ENTRY(sub_10072C) {
    V60_I(0x10072C, "MOV.B #0xFB, irq_pending", mox_write8(IRQ_PENDING, 0xFB));
    V60_RETIS(0x10072D);
}

// Source 3, timer 0: counts and restarts the timer with 50.
V60_ENTRY(sub_100738) {
    V60_I(0x100738, "ADD.W #1, tick_counter", v60_add32_m(TICK_COUNTER, 1));
    V60_I(0x100739, "MOV.H #50, timer0_count", mox_write16(TIMER0_COUNT, 50));
    V60_I(0x10073A, "MOV.B #0xF7, irq_pending", mox_write8(IRQ_PENDING, 0xF7));
    V60_RETIS(0x10073B);
}

// Source 4, timer 1: restarts the timer with 3046 and, every fourth time
// outside test mode, moves the bookkeeping block's uptime clock one second on.
V60_ENTRY(sub_100750) {
    V60_I(0x100750, "MOV.H #3046, timer1_count", mox_write16(TIMER1_COUNT, 3046));
    V60_I(0x100751, "CMP.B #0, test_mode_flag", v60_cmp8_m(TEST_MODE_FLAG, 0));
    V60_B(0x100752, BNE, L100767);
    V60_I(0x100753, "ADD.B #1, clock_tick_phase", v60_add8_m(CLOCK_TICK_PHASE, 1));
    V60_I(0x100754, "AND.B #3, clock_tick_phase", v60_and8_m(CLOCK_TICK_PHASE, 3));
    V60_B(0x100755, BNE, L100767);
    V60_I(0x100756, "PUSHM r0-r3", for (int n = 3; n >= 0; n--) v60_push(cpu.r[n]));
    V60_I(0x100757, "MOV.W #0x701F10, r0", cpu.r[0] = UPTIME_SECONDS);
    V60_I(0x100758, "ADD.B #1, [r0]", v60_add8_m(cpu.r[0], 1));
    V60_I(0x100759, "CMP.B #60, [r0]", v60_cmp8_m(cpu.r[0], 60));
    V60_B(0x10075A, BNE, L100765);
    V60_I(0x10075B, "MOV.B #0, [r0]", mox_write8(cpu.r[0], 0));
    V60_I(0x10075C, "ADD.B #1, 1[r0]", v60_add8_m(cpu.r[0] + 1, 1));
    V60_I(0x10075D, "CMP.B #60, 1[r0]", v60_cmp8_m(cpu.r[0] + 1, 60));
    V60_B(0x10075E, BNE, L100765);
    V60_I(0x10075F, "MOV.B #0, 1[r0]", mox_write8(cpu.r[0] + 1, 0));
    V60_I(0x100760, "ADD.B #1, 2[r0]", v60_add8_m(cpu.r[0] + 2, 1));
    V60_I(0x100761, "CMP.B #24, 2[r0]", v60_cmp8_m(cpu.r[0] + 2, 24));
    V60_B(0x100762, BNE, L100765);
    V60_I(0x100763, "MOV.B #0, 2[r0]", mox_write8(cpu.r[0] + 2, 0));
    // The days: a halfword at an odd address.
    V60_I(0x100764, "ADD.H #1, 3[r0]", v60_add16_m(cpu.r[0] + 3, 1));
L100765:
    V60_CALL(0x100765, v60_made_return(0x100750, 1), sub_1334BC);
    V60_I(0x100766, "POPM r0-r3", for (int n = 0; n <= 3; n++) cpu.r[n] = v60_pop());
L100767:
    V60_I(0x100767, "MOV.B #0xEF, irq_pending", mox_write8(IRQ_PENDING, 0xEF));
    V60_RETIS(0x100768);
}

// Sound send, once per vertical blank: at most one queued code to shared RAM
// 0x700000, and the sound level to 0x7000F0 when its send bit is set.
V60_ENTRY(sub_10083A) {
    V60_I(0x10083A, "MOVZ.BW sound_ring.read, r0", cpu.r[0] = mox_read8(SOUND_RING));
    V60_I(0x10083B, "CMP.B sound_ring.write, r0", v60_cmp8(cpu.r[0], mox_read8(SOUND_RING_WRITE)));
    V60_B(0x10083C, BE, L100841);
    V60_I(0x10083D, "MOV.B 0x20B382[r0], 0x700000", v60_move8(SOUND_CODE, SOUND_RING_CODES + cpu.r[0]));
    V60_I(0x10083E, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x10083F, "AND.B #0x1F, r0", v60_and8_r(cpu.r[0], 0x1F));
    V60_I(0x100840, "MOV.B r0, sound_ring.read", mox_write8(SOUND_RING, uint8_t(cpu.r[0])));
L100841:
    V60_I(0x100841, "CLR1 #0, sound_level_send", v60_clr1(SOUND_LEVEL_SEND, 0));
    V60_B(0x100842, BE, L100844);
    V60_I(0x100843, "MOV.B sound_level, 0x7000F0", v60_move8(SOUND_LEVEL_OUT, SOUND_LEVEL));
L100844:
    V60_RET(0x100844);
}

// Palette slot uploads: every queued entry of the upload ring, 32 bytes from
// the palette ROM into the alternate palette view.
V60_ENTRY(sub_10086E) {
    V60_I(0x10086E, "CMP.B #0, palette_upload_count", v60_cmp8_m(PALETTE_UPLOAD_COUNT, 0));
    V60_B(0x10086F, BE, L100882);
    V60_I(0x100870, "MOV.W palette_upload_read, r0", cpu.r[0] = mox_read32(PALETTE_UPLOAD_READ));
L100871:
    // Each entry: the destination offset, then the source offset.
    V60_I(0x100871, "MOVZ.HW [r0], r1", cpu.r[1] = mox_read16(cpu.r[0]));
    V60_I(0x100872, "MOVZ.HW 2[r0], r2", cpu.r[2] = mox_read16(cpu.r[0] + 2));
    V60_I(0x100873, "MOV.W 0x157B8C[r2], 0x608000[r1]",
          v60_move32(PALETTE_ALTERNATE + cpu.r[1], PALETTE_ROM + cpu.r[2]));
    V60_I(0x100874, "MOV.W 0x157B90[r2], 0x608004[r1]",
          v60_move32(PALETTE_ALTERNATE + 4 + cpu.r[1], PALETTE_ROM + 4 + cpu.r[2]));
    V60_I(0x100875, "MOV.W 0x157B94[r2], 0x608008[r1]",
          v60_move32(PALETTE_ALTERNATE + 8 + cpu.r[1], PALETTE_ROM + 8 + cpu.r[2]));
    V60_I(0x100876, "MOV.W 0x157B98[r2], 0x60800C[r1]",
          v60_move32(PALETTE_ALTERNATE + 12 + cpu.r[1], PALETTE_ROM + 12 + cpu.r[2]));
    V60_I(0x100877, "MOV.W 0x157B9C[r2], 0x608010[r1]",
          v60_move32(PALETTE_ALTERNATE + 16 + cpu.r[1], PALETTE_ROM + 16 + cpu.r[2]));
    V60_I(0x100878, "MOV.W 0x157BA0[r2], 0x608014[r1]",
          v60_move32(PALETTE_ALTERNATE + 20 + cpu.r[1], PALETTE_ROM + 20 + cpu.r[2]));
    V60_I(0x100879, "MOV.W 0x157BA4[r2], 0x608018[r1]",
          v60_move32(PALETTE_ALTERNATE + 24 + cpu.r[1], PALETTE_ROM + 24 + cpu.r[2]));
    V60_I(0x10087A, "MOV.W 0x157BA8[r2], 0x60801C[r1]",
          v60_move32(PALETTE_ALTERNATE + 28 + cpu.r[1], PALETTE_ROM + 28 + cpu.r[2]));
    V60_I(0x10087B, "ADD.W #4, r0", v60_add32_r(cpu.r[0], 4));
    V60_I(0x10087C, "CMP.W #0x20F9C0, r0", v60_cmp32(cpu.r[0], PALETTE_UPLOAD_RING + 0x100));
    V60_B(0x10087D, BL, L10087F);
    V60_I(0x10087E, "SUB.H #0x100, r0", v60_sub16_r(cpu.r[0], 0x100));
L10087F:
    V60_I(0x10087F, "SUB.B #1, palette_upload_count", v60_sub8_m(PALETTE_UPLOAD_COUNT, 1));
    V60_B(0x100880, BNE, L100871);
    V60_I(0x100881, "MOV.W r0, palette_upload_read", mox_write32(PALETTE_UPLOAD_READ, cpu.r[0]));
L100882:
    V60_RET(0x100882);
}
