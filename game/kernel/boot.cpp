// The reset routine with the main loop, the test-switch check and the boot
// completion (guest 0x100506-0x1009xx, entered from the reset address).
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_1330E0);  // system init
V60_EXTERN(sub_130171);  // settings save
V60_EXTERN(sub_1334E9);  // frame wait
V60_EXTERN(sub_1331F9);  // blink timer
V60_EXTERN(sub_100A30);  // game flow routine
V60_EXTERN(sub_1385E0);  // enter test mode
V60_EXTERN(sub_13328E);  // player inputs
V60_EXTERN(sub_138671);  // test-mode dispatch
V60_EXTERN(sub_13350E);  // attract reset
V60_EXTERN(sub_13352C);  // player record set-up
V60_EXTERN(sub_100823);
V60_EXTERN(sub_100966);

// Boots the game and runs the main loop for ever. Entered with the register
// file as the processor's reset leaves it (interrupt stack in use).
V60_ENTRY(sub_FFFFF0) {
    V60_BR(0xFFFFF0, L100506);
L100506:
    // The vector table is ROM 0x100100.
    V60_I(0x100506, "LDPR #0x100000, SBR", v60_load_privileged(5, 0x100000));
    V60_I(0x100507, "MOV.W #0x210000, r31", cpu.r[31] = 0x210000);
    V60_I(0x100508, "MOV.W #0x208000, r25", cpu.r[25] = GLOBALS);

    // 16 bytes of boot data to 0xE00000, two bytes a pass. Nothing is mapped there.
    V60_I(0x100509, "MOV.W #0x10058C, r0", cpu.r[0] = BOOT_DATA);
    V60_I(0x10050A, "MOV.W #0xE00000, r1", cpu.r[1] = 0xE00000);
    V60_I(0x10050B, "MOV.W #8, r2", cpu.r[2] = 8);
L10050C:
    V60_I(0x10050C, "MOV.B [r0+], [r1+]", v60_move8(v60_post(1, 1), v60_post(0, 1)));
    V60_I(0x10050D, "MOV.B [r0+], [r1+]", v60_move8(v60_post(1, 1), v60_post(0, 1)));
    V60_I(0x10050E, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x10050F, BNE, L10050C);

    // Interrupt controller registers 0-11 from the boot table.
    V60_I(0x100510, "MOV.W #0x10059C, r0", cpu.r[0] = BOOT_IRQ_SETUP);
    V60_I(0x100511, "MOV.W #0xD00000, r1", cpu.r[1] = IRQ_VECTORS);
    V60_I(0x100512, "MOV.W #12, r2", cpu.r[2] = 12);
L100513:
    V60_I(0x100513, "MOV.B [r0+], [r1+]", v60_move8(v60_post(1, 1), v60_post(0, 1)));
    V60_I(0x100514, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x100515, BNE, L100513);

    // Level 0, interrupts off, off the interrupt stack: RETIS to 0x10055B.
    V60_I(0x100516, "PUSH #0", v60_push(0));  // the PSW
    V60_I(0x100517, "PUSH #0x10055B", v60_push(0x10055B));
    V60_I(0x100518, "RETIS", v60_retis());
    if (cpu.target != 0x10055B) v60_unknown_jump(cpu.target, 0x100518);

    V60_I(0x10055B, "MOV.W #0x20FF00, r31", cpu.r[31] = 0x20FF00);
    V60_I(0x10055C, "LDPR #0x20FE00, L1SP", v60_load_privileged(2, 0x20FE00));
    V60_I(0x10055D, "LDPR #0x20FE00, L2SP", v60_load_privileged(3, 0x20FE00));
    V60_I(0x10055E, "LDPR #0x20FE00, L3SP", v60_load_privileged(4, 0x20FE00));
    V60_I(0x10055F, "MOV.W #0x10000, r0", cpu.r[0] = 0x10000);
    // The start-up delay: 65,536 passes of two instructions.
L100581:
    V60_I(0x100581, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x100582, BNE, L100581);
    V60_BR(0x100583, L1008CC);

L1008CC:
    V60_CALL(0x1008CC, v60_made_return(0xFFFFF0, 1), sub_1330E0);

    // Keep the settings' copy of DIP switch 1 equal to the switch.
    V60_I(0x1008CD, "TEST1 #0, dip_switches", v60_test1(DIP_SWITCHES, 0));
    V60_B(0x1008CE, BE, L1008D4);
    V60_I(0x1008CF, "CMP.B #1, setting_dip_copy", v60_cmp8_m(SETTING_DIP_COPY, 1));
    V60_B(0x1008D0, BE, L1008D8);
    V60_I(0x1008D1, "MOV.B #1, setting_dip_copy", mox_write8(SETTING_DIP_COPY, 1));
    V60_CALL(0x1008D2, v60_made_return(0xFFFFF0, 2), sub_130171);
    V60_BR(0x1008D3, L1008D8);
L1008D4:
    V60_I(0x1008D4, "CMP.B #0, setting_dip_copy", v60_cmp8_m(SETTING_DIP_COPY, 0));
    V60_B(0x1008D5, BE, L1008D8);
    V60_I(0x1008D6, "MOV.B #0, setting_dip_copy", mox_write8(SETTING_DIP_COPY, 0));
    V60_CALL(0x1008D7, v60_made_return(0xFFFFF0, 3), sub_130171);
L1008D8:
    V60_I(0x1008D8, "MOV.B #0, irq_pending", mox_write8(IRQ_PENDING, 0));
    V60_I(0x1008D9, "MOV.B #0, 0xD00005", mox_write8(IRQ_REGISTER5, 0));
    V60_CALL(0x1008DA, v60_made_return(0xFFFFF0, 4), sub_100966);

    // main_loop
L100915:
    V60_CALL(0x100915, v60_made_return(0xFFFFF0, 5), sub_1334E9);
    V60_CALL(0x100916, v60_made_return(0xFFFFF0, 6), sub_100823);
    V60_I(0x100917, "CMP.B #0, test_mode_flag", v60_cmp8_m(TEST_MODE_FLAG, 0));
    V60_B(0x100918, BNE, L10091C);
    V60_CALL(0x100919, v60_made_return(0xFFFFF0, 7), sub_1331F9);
    V60_CALL(0x10091A, v60_made_return(0xFFFFF0, 8), sub_100A30);
    V60_BR(0x10091B, L100915);

L10091C:
    V60_CALL(0x10091C, v60_made_return(0xFFFFF0, 9), sub_1385E0);
L10091D:
    V60_CALL(0x10091D, v60_made_return(0xFFFFF0, 10), sub_1334E9);
    V60_CALL(0x10091E, v60_made_return(0xFFFFF0, 11), sub_13328E);
    V60_CALL(0x10091F, v60_made_return(0xFFFFF0, 12), sub_138671);
    V60_I(0x100920, "CMP.B #0, test_mode_flag", v60_cmp8_m(TEST_MODE_FLAG, 0));
    V60_B(0x100921, BNE, L10091D);
    // Test mode has ended: boot the game again with interrupts off.
    V60_I(0x100922, "CLR1 #18, PSW", v60_write_psw(v60_read_psw() & ~V60_PSW_INTERRUPT_ENABLE));
    V60_CALL(0x100923, v60_made_return(0xFFFFF0, 13), sub_1330E0);
    V60_CALL(0x100924, v60_made_return(0xFFFFF0, 14), sub_100966);
    V60_BR(0x100925, L100915);
}

// Test-switch check: a newly pressed test switch outside test mode enters it.
V60_ENTRY(sub_100823) {
    V60_I(0x100823, "CMP.B #0, test_mode_flag", v60_cmp8_m(TEST_MODE_FLAG, 0));
    V60_B(0x100824, BNE, L100828);
    V60_I(0x100825, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x100826, BE, L100828);
    V60_I(0x100827, "MOV.B #0xFF, test_mode_flag", mox_write8(TEST_MODE_FLAG, 0xFF));
L100828:
    V60_RET(0x100828);
}

// Boot completion: timer 1, port 0xC00074, the cabinet flag, attract reset,
// player records, then interrupts on.
V60_ENTRY(sub_100966) {
    V60_I(0x100966, "MOV.H #57, timer1_count", mox_write16(TIMER1_COUNT, 57));
    V60_I(0x100967, "MOV.B #0x1F, 0xC00074", mox_write8(PORT_74, 0x1F));
    V60_I(0x100968, "MOV.B #0x13, 0xC00074", mox_write8(PORT_74, 0x13));
    V60_I(0x100969, "MOVZ.BW dip_switches, r0", cpu.r[0] = mox_read8(DIP_SWITCHES));
    V60_I(0x10096A, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_I(0x10096B, "MOV.B r0, 0xC00074", mox_write8(PORT_74, uint8_t(cpu.r[0])));
    V60_I(0x10096C, "MOVZ.BW dip_switches, r0", cpu.r[0] = mox_read8(DIP_SWITCHES));
    V60_I(0x10096D, "AND.B #0x0F, r0", v60_and8_r(cpu.r[0], 0x0F));
    V60_I(0x10096E, "MOV.B r0, 0xC00074", mox_write8(PORT_74, uint8_t(cpu.r[0])));

    // dip_cabinet_flag: DIP switch 1 on, its settings copy set, cabinet type 0.
    V60_I(0x10096F, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x100970, "TEST1 #0, dip_switches", v60_test1(DIP_SWITCHES, 0));
    V60_B(0x100971, BE, L100977);
    V60_I(0x100972, "CMP.B #0, setting_dip_copy", v60_cmp8_m(SETTING_DIP_COPY, 0));
    V60_B(0x100973, BE, L100977);
    V60_I(0x100974, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x100975, BNE, L100977);
    V60_I(0x100976, "MOV.B #1, r1", v60_set8(cpu.r[1], 1));
L100977:
    V60_I(0x100977, "MOV.B r1, dip_cabinet_flag", mox_write8(DIP_CABINET_FLAG, uint8_t(cpu.r[1])));
    V60_CALL(0x100978, v60_made_return(0x100966, 1), sub_13350E);
    V60_CALL(0x100979, v60_made_return(0x100966, 2), sub_13352C);
    V60_I(0x10097A, "SET1 #18, PSW", v60_write_psw(v60_read_psw() | V60_PSW_INTERRUPT_ENABLE));
    V60_RET(0x10097B);
}
