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

// MOVCUH: a halfword string move of count halfwords, ascending.
void move_halfwords(uint32_t source, uint32_t destination, uint32_t count) {
    v60_move_string(source, count, destination, count, 2, false, false);
}

// The vertical-blank handler: PUSHM at 0x1005A8, the commit from 0x1005AE.
void vertical_blank(uint32_t entry) {
    if (entry == 0x1005AE) goto L1005AE;
    v60_tick(0x1005A8);  // PUSHM r0-r28
    for (int n = 28; n >= 0; n--) v60_push(cpu.r[n]);
L1005AE:
    // Commit only a frame that the main program has finished.
    v60_tick(0x1005AE);  // CLR1 #0, frame_request_bits
    v60_clr1(FRAME_REQUEST_BITS, 0);
    v60_tick(0x1005AF);  // BE 1005E2
    if (cpu.z) goto L1005E2;

    v60_tick(0x1005B0);  // TEST1 #3, frame_request_bits
    v60_test1(FRAME_REQUEST_BITS, 3);
    v60_tick(0x1005B1);  // BE 1005B4
    if (cpu.z) goto L1005B4;
    V60_CALL(0x1005B2, v60_made_return(0x1005AE, 1), sub_130833);
    v60_tick(0x1005B3);  // MOVCUH 0x20B13E, 7, 0x61003E, 7
    move_halfwords(MIXER_SHADOW + 62, MIXER + 62, 7);
L1005B4:
    v60_tick(0x1005B4);  // CLR1 #9, frame_request_bits
    v60_clr1(FRAME_REQUEST_BITS, 9);
    v60_tick(0x1005B5);  // BE 1005B8
    if (cpu.z) goto L1005B8;
    v60_tick(0x1005B6);  // MOVCUH 0x20B100, 31, 0x610000, 31
    move_halfwords(MIXER_SHADOW, MIXER, 31);
    v60_tick(0x1005B7);  // MOVCUH 0x20B14C, 2, 0x61004C, 2
    move_halfwords(MIXER_SHADOW + 76, MIXER + 76, 2);
L1005B8:
    v60_tick(0x1005B8);  // CLR1 #10, frame_request_bits
    v60_clr1(FRAME_REQUEST_BITS, 10);
    v60_tick(0x1005B9);  // BE 1005BE
    if (cpu.z) goto L1005BE;
    v60_tick(0x1005BA);  // MOVCUH 0x20B180, 31, 0x20B100, 31
    move_halfwords(MIXER_ALTERNATE_SET, MIXER_SHADOW, 31);
    v60_tick(0x1005BB);  // MOVCUH 0x20B1CC, 2, 0x20B14C, 2
    move_halfwords(MIXER_ALTERNATE_SET + 76, MIXER_SHADOW + 76, 2);
    v60_tick(0x1005BC);  // MOVCUH 0x20B180, 31, 0x610000, 31
    move_halfwords(MIXER_ALTERNATE_SET, MIXER, 31);
    v60_tick(0x1005BD);  // MOVCUH 0x20B1CC, 2, 0x61004C, 2
    move_halfwords(MIXER_ALTERNATE_SET + 76, MIXER + 76, 2);
L1005BE:
    v60_tick(0x1005BE);  // CLR1 #2, frame_request_bits
    v60_clr1(FRAME_REQUEST_BITS, 2);
    v60_tick(0x1005BF);  // BE 1005C2
    if (cpu.z) goto L1005C2;
    v60_tick(0x1005C0);  // MOVCUH 0x20B000, 72, 0x31FF00, 72
    move_halfwords(VIDEO_REGISTER_SHADOW, VIDEO_REGISTERS, 72);
    v60_tick(0x1005C1);  // BR 1005C4
    goto L1005C4;
L1005C2:
    v60_tick(0x1005C2);  // MOVCUH 0x20B010, 16, 0x31FF10, 16
    move_halfwords(VIDEO_REGISTER_SHADOW + 0x10, VIDEO_REGISTERS + 0x10, 16);
    v60_tick(0x1005C3);  // MOVCUH 0x20B040, 8, 0x31FF40, 8
    move_halfwords(VIDEO_REGISTER_SHADOW + 0x40, VIDEO_REGISTERS + 0x40, 8);
L1005C4:
    // The palette list request: none, the single colour, or a list.
    v60_tick(0x1005C4);  // MOV.W palette_list_request, r19
    cpu.r[19] = mox_read32(PALETTE_LIST_REQUEST);
    v60_tick(0x1005C5);  // TEST.W r19
    v60_test32(cpu.r[19]);
    v60_tick(0x1005C6);  // BE 1005CE
    if (cpu.z) goto L1005CE;
    v60_tick(0x1005C7);  // CMP.W #-1, r19
    v60_cmp32(cpu.r[19], 0xFFFFFFFF);
    v60_tick(0x1005C8);  // BNE 1005CC
    if (!cpu.z) goto L1005CC;
    v60_tick(0x1005C9);  // MOVZ.BW effect_index, r0
    cpu.r[0] = mox_read8(EFFECT_INDEX);
    v60_tick(0x1005CA);  // MOV.H #0x722F, 0x608800[r0*2]
    mox_write16(PALETTE_ALTERNATE + 0x800 + 2 * cpu.r[0], 0x722F);
    v60_tick(0x1005CB);  // BR 1005CE
    goto L1005CE;
L1005CC:
    v60_tick(0x1005CC);  // MOV.W #0, palette_list_request
    mox_write32(PALETTE_LIST_REQUEST, 0);
    V60_CALL(0x1005CD, v60_made_return(0x1005AE, 2), sub_1307F9);
L1005CE:
    // The sprite-list jump entry for the list just built.
    v60_tick(0x1005CE);  // CLR1 #4, frame_request_bits
    v60_clr1(FRAME_REQUEST_BITS, 4);
    v60_tick(0x1005CF);  // BE 1005D4
    if (cpu.z) goto L1005D4;
    v60_tick(0x1005D0);  // MOV.W sprite_list_pointer, r0
    cpu.r[0] = mox_read32(SPRITE_LIST_POINTER);
    v60_tick(0x1005D1);  // SHL.W #-4, r0
    cpu.r[0] = v60_shl32(cpu.r[0], -4);
    v60_tick(0x1005D2);  // OR.H #0xA000, r0
    v60_set16(cpu.r[0], v60_or16(cpu.r[0], 0xA000));
    v60_tick(0x1005D3);  // MOV.H r0, 0x400010
    mox_write16(SPRITE_JUMP_ENTRY, uint16_t(cpu.r[0]));
L1005D4:
    v60_tick(0x1005D4);  // CMP.B #0, test_mode_flag
    v60_cmp8(mox_read8(TEST_MODE_FLAG), 0);
    v60_tick(0x1005D5);  // BNE 1005E2
    if (!cpu.z) goto L1005E2;
    V60_CALL(0x1005D6, v60_made_return(0x1005AE, 3), sub_10086E);
    V60_CALL(0x1005D7, v60_made_return(0x1005AE, 4), sub_1309AE);

    // The palette buffer: save entries 0-1023 or restore entries 1024-2047.
    v60_tick(0x1005D8);  // MOVZ.BW palette_buffer_mode, r0
    cpu.r[0] = mox_read8(PALETTE_BUFFER_MODE);
    v60_tick(0x1005D9);  // CMP.B #0, r0
    v60_cmp8(cpu.r[0], 0);
    v60_tick(0x1005DA);  // BE 1005E0
    if (cpu.z) goto L1005E0;
    v60_tick(0x1005DB);  // CMP.B #1, r0
    v60_cmp8(cpu.r[0], 1);
    v60_tick(0x1005DC);  // BNE 1005DF
    if (!cpu.z) goto L1005DF;
    v60_tick(0x1005DD);  // MOVCUH 0x600000, 1024, 0x20E000, 1024
    move_halfwords(PALETTE, PALETTE_BUFFER, 1024);
    v60_tick(0x1005DE);  // BR 1005E0
    goto L1005E0;
L1005DF:
    v60_tick(0x1005DF);  // MOVCUH 0x20E000, 1024, 0x600800, 1024
    move_halfwords(PALETTE_BUFFER, PALETTE + 0x800, 1024);
L1005E0:
    v60_tick(0x1005E0);  // MOV.B output_latch_shadow, 0xC0000E
    mox_write8(PORT_OUTPUT_LATCH, mox_read8(OUTPUT_LATCH_SHADOW));
    v60_tick(0x1005E1);  // MOV.B io_control_shadow, 0xC0001C
    mox_write8(IO_CONTROL, mox_read8(IO_CONTROL_SHADOW));

    // Every vertical blank: switches, coins, one sound code, the counter.
L1005E2:
    V60_CALL(0x1005E2, v60_made_return(0x1005AE, 5), sub_13321A);
    v60_tick(0x1005E3);  // CMP.B #0, test_mode_flag
    v60_cmp8(mox_read8(TEST_MODE_FLAG), 0);
    v60_tick(0x1005E4);  // BNE 1005E7
    if (!cpu.z) goto L1005E7;
    V60_CALL(0x1005E5, v60_made_return(0x1005AE, 6), sub_0600A7);
    v60_tick(0x1005E6);  // MOV.B player_output_bits, 0xC00006
    mox_write8(PORT_OUTPUTS, mox_read8(PLAYER_OUTPUT_BITS));
L1005E7:
    V60_CALL(0x1005E7, v60_made_return(0x1005AE, 7), sub_10083A);
    v60_tick(0x1005E8);  // ADD.H #1, vblank_counter
    mox_write16(VBLANK_COUNTER, v60_add16(mox_read16(VBLANK_COUNTER), 1));
    v60_tick(0x1005E9);  // POPM r0-r28
    for (int n = 0; n <= 28; n++) cpu.r[n] = v60_pop();
    v60_tick(0x1005EA);  // MOV.B #0xFE, irq_pending
    mox_write8(IRQ_PENDING, 0xFE);
    V60_RETIS(0x1005EB);
}

}  // namespace

// Source 0, start of vertical blank.
V60_ENTRY(sub_1005A8) { vertical_blank(0x1005A8); }
V60_ENTRY(sub_1005AE) { vertical_blank(0x1005AE); }

// Source 1, end of vertical blank: acknowledge only.
V60_ENTRY(sub_100720) {
    v60_tick(0x100720);  // MOV.B #0xFD, irq_pending
    mox_write8(IRQ_PENDING, 0xFD);
    V60_RETIS(0x100721);
}

// Source 2, which this board never raises: acknowledge only.
V60_ENTRY(sub_10072C) {
    v60_tick(0x10072C);  // MOV.B #0xFB, irq_pending
    mox_write8(IRQ_PENDING, 0xFB);
    V60_RETIS(0x10072D);
}

// Source 3, timer 0: counts and restarts the timer with 50.
V60_ENTRY(sub_100738) {
    v60_tick(0x100738);  // ADD.W #1, tick_counter
    mox_write32(TICK_COUNTER, v60_add32(mox_read32(TICK_COUNTER), 1));
    v60_tick(0x100739);  // MOV.H #50, timer0_count
    mox_write16(TIMER0_COUNT, 50);
    v60_tick(0x10073A);  // MOV.B #0xF7, irq_pending
    mox_write8(IRQ_PENDING, 0xF7);
    V60_RETIS(0x10073B);
}

// Source 4, timer 1: restarts the timer with 3046 and, every fourth time
// outside test mode, moves the bookkeeping block's uptime clock one second on.
V60_ENTRY(sub_100750) {
    v60_tick(0x100750);  // MOV.H #3046, timer1_count
    mox_write16(TIMER1_COUNT, 3046);
    v60_tick(0x100751);  // CMP.B #0, test_mode_flag
    v60_cmp8(mox_read8(TEST_MODE_FLAG), 0);
    v60_tick(0x100752);  // BNE 100767
    if (!cpu.z) goto L100767;
    v60_tick(0x100753);  // ADD.B #1, clock_tick_phase
    mox_write8(CLOCK_TICK_PHASE, v60_add8(mox_read8(CLOCK_TICK_PHASE), 1));
    v60_tick(0x100754);  // AND.B #3, clock_tick_phase
    mox_write8(CLOCK_TICK_PHASE, v60_and8(mox_read8(CLOCK_TICK_PHASE), 3));
    v60_tick(0x100755);  // BNE 100767
    if (!cpu.z) goto L100767;
    v60_tick(0x100756);  // PUSHM r0-r3
    for (int n = 3; n >= 0; n--) v60_push(cpu.r[n]);
    v60_tick(0x100757);  // MOV.W #0x701F10, r0
    cpu.r[0] = UPTIME_SECONDS;
    v60_tick(0x100758);  // ADD.B #1, [r0]
    mox_write8(cpu.r[0], v60_add8(mox_read8(cpu.r[0]), 1));
    v60_tick(0x100759);  // CMP.B #60, [r0]
    v60_cmp8(mox_read8(cpu.r[0]), 60);
    v60_tick(0x10075A);  // BNE 100765
    if (!cpu.z) goto L100765;
    v60_tick(0x10075B);  // MOV.B #0, [r0]
    mox_write8(cpu.r[0], 0);
    v60_tick(0x10075C);  // ADD.B #1, 1[r0]
    mox_write8(cpu.r[0] + 1, v60_add8(mox_read8(cpu.r[0] + 1), 1));
    v60_tick(0x10075D);  // CMP.B #60, 1[r0]
    v60_cmp8(mox_read8(cpu.r[0] + 1), 60);
    v60_tick(0x10075E);  // BNE 100765
    if (!cpu.z) goto L100765;
    v60_tick(0x10075F);  // MOV.B #0, 1[r0]
    mox_write8(cpu.r[0] + 1, 0);
    v60_tick(0x100760);  // ADD.B #1, 2[r0]
    mox_write8(cpu.r[0] + 2, v60_add8(mox_read8(cpu.r[0] + 2), 1));
    v60_tick(0x100761);  // CMP.B #24, 2[r0]
    v60_cmp8(mox_read8(cpu.r[0] + 2), 24);
    v60_tick(0x100762);  // BNE 100765
    if (!cpu.z) goto L100765;
    v60_tick(0x100763);  // MOV.B #0, 2[r0]
    mox_write8(cpu.r[0] + 2, 0);
    v60_tick(0x100764);  // ADD.H #1, 3[r0]: the days, a halfword at an odd address
    mox_write16(cpu.r[0] + 3, v60_add16(mox_read16(cpu.r[0] + 3), 1));
L100765:
    V60_CALL(0x100765, v60_made_return(0x100750, 1), sub_1334BC);
    v60_tick(0x100766);  // POPM r0-r3
    for (int n = 0; n <= 3; n++) cpu.r[n] = v60_pop();
L100767:
    v60_tick(0x100767);  // MOV.B #0xEF, irq_pending
    mox_write8(IRQ_PENDING, 0xEF);
    V60_RETIS(0x100768);
}

// Sound send, once per vertical blank: at most one queued code to shared RAM
// 0x700000, and the sound level to 0x7000F0 when its send bit is set.
V60_ENTRY(sub_10083A) {
    v60_tick(0x10083A);  // MOVZ.BW sound_ring.read, r0
    cpu.r[0] = mox_read8(SOUND_RING);
    v60_tick(0x10083B);  // CMP.B sound_ring.write, r0
    v60_cmp8(cpu.r[0], mox_read8(SOUND_RING_WRITE));
    v60_tick(0x10083C);  // BE 100841
    if (cpu.z) goto L100841;
    v60_tick(0x10083D);  // MOV.B 0x20B382[r0], 0x700000
    mox_write8(SOUND_CODE, mox_read8(SOUND_RING_CODES + cpu.r[0]));
    v60_tick(0x10083E);  // ADD.B #1, r0
    v60_set8(cpu.r[0], v60_add8(cpu.r[0], 1));
    v60_tick(0x10083F);  // AND.B #0x1F, r0
    v60_set8(cpu.r[0], v60_and8(cpu.r[0], 0x1F));
    v60_tick(0x100840);  // MOV.B r0, sound_ring.read
    mox_write8(SOUND_RING, uint8_t(cpu.r[0]));
L100841:
    v60_tick(0x100841);  // CLR1 #0, sound_level_send
    v60_clr1(SOUND_LEVEL_SEND, 0);
    v60_tick(0x100842);  // BE 100844
    if (cpu.z) goto L100844;
    v60_tick(0x100843);  // MOV.B sound_level, 0x7000F0
    mox_write8(SOUND_LEVEL_OUT, mox_read8(SOUND_LEVEL));
L100844:
    V60_RET(0x100844);
}

// Palette slot uploads: every queued entry of the upload ring, 32 bytes from
// the palette ROM into the alternate palette view.
V60_ENTRY(sub_10086E) {
    v60_tick(0x10086E);  // CMP.B #0, palette_upload_count
    v60_cmp8(mox_read8(PALETTE_UPLOAD_COUNT), 0);
    v60_tick(0x10086F);  // BE 100882
    if (cpu.z) goto L100882;
    v60_tick(0x100870);  // MOV.W palette_upload_read, r0
    cpu.r[0] = mox_read32(PALETTE_UPLOAD_READ);
L100871:
    v60_tick(0x100871);  // MOVZ.HW [r0], r1: destination offset
    cpu.r[1] = mox_read16(cpu.r[0]);
    v60_tick(0x100872);  // MOVZ.HW 2[r0], r2: source offset
    cpu.r[2] = mox_read16(cpu.r[0] + 2);
    for (uint32_t i = 0; i < 8; i++) {
        v60_tick(0x100873 + i);  // MOV.W 0x157B8C+4i[r2], 0x608000+4i[r1]
        mox_write32(PALETTE_ALTERNATE + cpu.r[1] + 4 * i, mox_read32(PALETTE_ROM + cpu.r[2] + 4 * i));
    }
    v60_tick(0x10087B);  // ADD.W #4, r0
    cpu.r[0] = v60_add32(cpu.r[0], 4);
    v60_tick(0x10087C);  // CMP.W #0x20F9C0, r0
    v60_cmp32(cpu.r[0], PALETTE_UPLOAD_RING + 0x100);
    v60_tick(0x10087D);  // BL 10087F
    if (cpu.cy) goto L10087F;
    v60_tick(0x10087E);  // SUB.H #0x100, r0
    v60_set16(cpu.r[0], v60_sub16(cpu.r[0], 0x100));
L10087F:
    v60_tick(0x10087F);  // SUB.B #1, palette_upload_count
    mox_write8(PALETTE_UPLOAD_COUNT, v60_sub8(mox_read8(PALETTE_UPLOAD_COUNT), 1));
    v60_tick(0x100880);  // BNE 100871
    if (!cpu.z) goto L100871;
    v60_tick(0x100881);  // MOV.W r0, palette_upload_read
    mox_write32(PALETTE_UPLOAD_READ, cpu.r[0]);
L100882:
    V60_RET(0x100882);
}
