// Display set-up: the mixer registers and their shadows, the sprite control
// registers, the video registers with their shadow, and the text layer's
// character patterns; with the 1-bit font unpacker that test mode also uses.
#include "runtime/kit.h"

V60_EXTERN(sub_1305AF);  // clears video RAM up to the video registers
V60_EXTERN(sub_130624);
V60_EXTERN(sub_130AA0);
V60_EXTERN(sub_130ABA);
V60_EXTERN(sub_130ACF);

namespace {

constexpr uint32_t MIXER_DEFAULTS = 0x1306AC;           // 40 halfwords
constexpr uint32_t SPRITE_CONTROL_DEFAULTS = 0x1306FC;  // 6 bytes: registers 0, 2, 3, 4, 5, 6
constexpr uint32_t VIDEO_REGISTER_DEFAULTS = 0x130740;  // 72 halfwords
constexpr uint32_t FONT_1BIT = 0x154800;
constexpr uint32_t TEXT_PATTERNS = 0x154C00;
constexpr uint32_t TEXT_PATTERN_BYTES = 12256;
constexpr uint32_t CHARACTER_PATTERNS = 0x31C000;
constexpr uint32_t VIDEO_REGISTERS = 0x31FF00;
constexpr uint32_t MIXER_REGISTERS = 0x610000;
constexpr uint32_t VIDEO_REGISTER_SHADOW = 0x20B000;
constexpr uint32_t MIXER_SHADOW = 0x20B100;
constexpr uint32_t MIXER_ALTERNATE_SET = 0x20B180;
constexpr uint32_t SETTING_DISPLAY_BITS = 0x20B30E;
constexpr uint32_t SPRITE_CONTROL = 0x500000;

}  // namespace

// Video set-up: video RAM cleared, the character patterns in place (the
// unpacked 1-bit font, then the 4-bit patterns over it), the video registers
// and their shadow from the defaults; the picture flipped when the display
// setting asks, always 320 wide with bits 12-15 of video_control clear.
V60_ENTRY(sub_130545) {
    V60_CALL(0x130545, 0x13054A, sub_1305AF);
    V60_CALL(0x13054A, 0x13054F, sub_130ABA);
    V60_CALL(0x13054F, 0x130554, sub_130AA0);
    v60_tick(0x130554);  // MOVZ.HW video_register_defaults, r0
    cpu.r[0] = mox_read16(VIDEO_REGISTER_DEFAULTS);
    v60_tick(0x13055A);  // CMP.B #0, setting_display_bits
    v60_cmp8(mox_read8(SETTING_DISPLAY_BITS), 0);
    v60_tick(0x130560);  // BE 130565
    if (!cpu.z) {
        v60_tick(0x130562);  // OR.W #0x200, r0: screen flip
        cpu.r[0] = v60_or32(cpu.r[0], 0x200);
    }
    v60_tick(0x130565);  // AND.W #0x0FFF, r0
    cpu.r[0] = v60_and32(cpu.r[0], 0x0FFF);
    v60_tick(0x13056B);  // MOV.H r0, video_control
    mox_write16(VIDEO_REGISTERS, uint16_t(cpu.r[0]));
    v60_tick(0x130571);  // MOV.H r0, video_register_shadow.video_control
    mox_write16(VIDEO_REGISTER_SHADOW, uint16_t(cpu.r[0]));
    v60_tick(0x130577);  // MOVCUH the other 71 halfwords to the registers
    v60_move_string(VIDEO_REGISTER_DEFAULTS + 2, 71, VIDEO_REGISTERS + 2, 71, 2, false, false);
    v60_tick(0x130587);  // MOVCUH and to the shadow
    v60_move_string(VIDEO_REGISTER_DEFAULTS + 2, 71, VIDEO_REGISTER_SHADOW + 2, 71, 2, false, false);
    V60_RET(0x130597);
}

// Sprite control registers 0, 2, 3, 4, 5 and 6 from the defaults (register
// 2 with its two flip bits inverted when the display setting is on), then
// the sprite RAM set-up.
V60_ENTRY(sub_1305F0) {
    const uint32_t registers[6] = {0, 2, 3, 4, 5, 6};
    for (uint32_t k = 0; k < 6; k++) {
        const uint32_t pc = 0x1305F0 + 4 * k;
        v60_tick(pc);  // MOVZ.BW sprite_control_defaults + k, r0
        cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS + k);
        if (registers[k] == 2) {
            v60_tick(pc + 1);  // CMP.B #0, setting_display_bits
            v60_cmp8(mox_read8(SETTING_DISPLAY_BITS), 0);
            v60_tick(pc + 2);  // BE: not flipped
            if (!cpu.z) {
                v60_tick(pc + 3);  // XOR.W #3, r0
                cpu.r[0] = v60_xor32(cpu.r[0], 3);
            }
        }
        v60_tick(pc + 3 + (registers[k] == 2 ? 1 : 0));  // MOV.H r0, sprite control register
        mox_write16(SPRITE_CONTROL + 2 * registers[k], uint16_t(cpu.r[0]));
    }
    sub_130624();
}

// Mixer registers 0-39 from the defaults (copied from the last halfword to
// the first), then the same defaults into mixer_shadow and mixer_alternate_set.
V60_ENTRY(sub_130658) {
    v60_tick(0x130658);  // MOVCDH: downward
    v60_move_string(MIXER_DEFAULTS, 40, MIXER_REGISTERS, 40, 2, false, true);
    v60_tick(0x130668);  // MOVCUH
    v60_move_string(MIXER_DEFAULTS, 40, MIXER_SHADOW, 40, 2, false, false);
    v60_tick(0x130678);  // MOVCUH
    v60_move_string(MIXER_DEFAULTS, 40, MIXER_ALTERNATE_SET, 40, 2, false, false);
    V60_RET(0x130688);
}

// The 12256 bytes of 4-bit character patterns, byte by byte.
V60_ENTRY(sub_130AA0) {
    v60_tick(0x130AA0);  // MOVCUB
    v60_move_string(TEXT_PATTERNS, TEXT_PATTERN_BYTES, CHARACTER_PATTERNS, TEXT_PATTERN_BYTES, 1, false, false);
    V60_RET(0x130AB4);
}

// The game's 1-bit font, 128 characters in pen 1, to the character patterns.
V60_ENTRY(sub_130ABA) {
    v60_tick(0x130ABA);  // MOV.W #0x154800, r10
    cpu.r[10] = FONT_1BIT;
    v60_tick(0x130AC0);  // MOV.W #0x31C000, r11
    cpu.r[11] = CHARACTER_PATTERNS;
    v60_tick(0x130AC6);  // MOV.H #128, r1
    v60_set16(cpu.r[1], 128);
    v60_tick(0x130ACA);  // MOV.B #1, r0
    v60_set8(cpu.r[0], 1);
    sub_130ACF();
}

// 1-bit font unpack: r1's low halfword characters (at least 1) of 8 bytes at
// r10, bit 7 the leftmost pixel, into 32-byte 4-bit patterns at r11 in pen
// r0 & 15. Every set pixel also leaves pen + 1 one pixel to the right on the
// row below where that row has no pixel of its own: a drop shadow. r10 and
// r11 end after the data. Uses r2 (row mask), r3 (pixels), r4 (the row and
// the shadow carried down), r5 (rows left) and r6.
V60_ENTRY(sub_130ACF) {
    v60_tick(0x130ACF);  // AND.W #15, r0
    cpu.r[0] = v60_and32(cpu.r[0], 15);
    do {
        v60_tick(0x130AD2);  // MOV.W #0, r4
        cpu.r[4] = 0;
        v60_tick(0x130AD4);  // MOV.W #8, r5
        cpu.r[5] = 8;
        do {
            v60_tick(0x130AD7);  // MOVZ.BW [r10+], r3
            cpu.r[3] = mox_read8(cpu.r[10]);
            cpu.r[10] += 1;
            v60_tick(0x130ADA);  // MOV.W #0, r2
            cpu.r[2] = 0;
            // One nibble per pixel, leftmost pixel (bit 7) ending in bits 28-31.
            for (uint32_t bit = 0; bit < 8; bit++) {
                v60_tick(0x130ADC);  // SHL.W #4, r2
                cpu.r[2] <<= 4;
                v60_tick(0x130ADF);  // SHL.B #1, r3: the pixel into the carry
                cpu.cy = (cpu.r[3] & 0x80) != 0;
                v60_set8(cpu.r[3], cpu.r[3] << 1);
                v60_tick(0x130AE1);  // ADDC.W #0, r2
                cpu.r[2] += cpu.cy;
            }
            v60_tick(0x130AE9);  // MOV.W r2, r3
            cpu.r[3] = cpu.r[2];
            v60_tick(0x130AEB);  // MUL.W r0, r3: the pixels in the pen
            cpu.r[3] *= cpu.r[0];
            v60_tick(0x130AED);  // MOV.W r2, r6
            cpu.r[6] = cpu.r[2];
            v60_tick(0x130AEF);  // MUL.W #15, r6
            cpu.r[6] *= 15;
            v60_tick(0x130AF2);  // NOT.W r6, r6: where the row has no pixel of its own
            cpu.r[6] = ~cpu.r[6];
            v60_tick(0x130AF5);  // AND.W r6, r4: the shadow from the row above
            cpu.r[4] = v60_and32(cpu.r[4], cpu.r[6]);
            v60_tick(0x130AF7);  // OR.W r3, r4: the row
            cpu.r[4] = v60_or32(cpu.r[4], cpu.r[3]);
            for (uint32_t k = 0; k < 4; k++) {
                v60_tick(0x130AF9 + 2 * k);  // ROT.W #8, r4; MOV.B r4, [r11+]: top byte first
                cpu.r[4] = v60_rot_value(cpu.r[4], 8, 32);
                mox_write8(cpu.r[11], uint8_t(cpu.r[4]));
                cpu.r[11] += 1;
            }
            v60_tick(0x130B01);  // ADD.W r3, r2: the pixels in pen + 1
            cpu.r[2] = v60_add32(cpu.r[2], cpu.r[3]);
            v60_tick(0x130B03);  // SHR.W #4, r2: one pixel to the right
            cpu.r[2] >>= 4;
            v60_tick(0x130B05);  // MOV.W r2, r4: carried to the row below
            cpu.r[4] = cpu.r[2];
            v60_tick(0x130B07);  // SUB.W #1, r5
            cpu.r[5] = v60_sub32(cpu.r[5], 1);
            v60_tick(0x130B0A);  // BNE 130AD7
        } while (!cpu.z);
        v60_tick(0x130B0C);  // SUB.H #1, r1
        v60_set16(cpu.r[1], v60_sub16(cpu.r[1], 1));
        v60_tick(0x130B0F);  // BNE 130AD2
    } while (!cpu.z);
    V60_RET(0x130B11);
}
