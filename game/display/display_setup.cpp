// Display set-up: the mixer registers and their shadows, the sprite control
// registers and sprite RAM, the video registers with their shadow, and the
// text layer's character patterns; with the 1-bit font unpacker that test
// mode also uses.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

V60_EXTERN(sub_1305AF);  // clears video RAM up to the video registers
V60_EXTERN(sub_130AA0);
V60_EXTERN(sub_130ABA);

namespace {

constexpr uint32_t MIXER_DEFAULTS = 0x1306AC;           // 40 halfwords
constexpr uint32_t SPRITE_CONTROL_DEFAULTS = 0x1306FC;  // 6 bytes: registers 0, 2, 3, 4, 5, 6
constexpr uint32_t VIDEO_REGISTER_DEFAULTS = 0x130740;  // 72 halfwords
constexpr uint32_t FONT_1BIT = 0x154800;
constexpr uint32_t TEXT_PATTERNS = 0x154C00;
constexpr uint32_t TEXT_PATTERN_BYTES = 12256;
constexpr uint32_t CHARACTER_PATTERNS = 0x31C000;
constexpr uint32_t MIXER_ALTERNATE_SET = 0x20B180;
constexpr uint32_t SETTING_DISPLAY_BITS = 0x20B30E;
constexpr uint32_t SPRITE_CONTROL = 0x500000;
constexpr uint32_t SHADOW_PEN_TABLE = 0x408000;  // sprite entries 0x800-0x801
constexpr uint32_t LIST_AREA_B = 0x408020;

}  // namespace

// Video set-up: video RAM cleared, the character patterns in place (the
// unpacked 1-bit font, then the 4-bit patterns over it), the video registers
// and their shadow from the defaults; the picture flipped when the display
// setting asks, always 320 wide with bits 12-15 of video_control clear.
V60_ENTRY(sub_130545) {
    V60_CALL(0x130545, v60_made_return(0x130545, 1), sub_1305AF);
    V60_CALL(0x13054A, v60_made_return(0x130545, 2), sub_130ABA);
    V60_CALL(0x13054F, v60_made_return(0x130545, 3), sub_130AA0);
    V60_I(0x130554, "MOVZ.HW video_register_defaults, r0", cpu.r[0] = mox_read16(VIDEO_REGISTER_DEFAULTS));
    V60_I(0x13055A, "CMP.B #0, setting_display_bits", v60_cmp8_m(SETTING_DISPLAY_BITS, 0));
    V60_B(0x130560, BE, L130565);
    V60_I(0x130562, "OR.W #0x200, r0", v60_or32_r(cpu.r[0], 0x200));  // screen flip
L130565:
    V60_I(0x130565, "AND.W #0x0FFF, r0", v60_and32_r(cpu.r[0], 0x0FFF));
    V60_I(0x13056B, "MOV.H r0, video_control", mox_write16(VIDEO_REGISTERS, uint16_t(cpu.r[0])));
    V60_I(0x130571, "MOV.H r0, video_register_shadow.video_control",
          mox_write16(VIDEO_REGISTER_SHADOW, uint16_t(cpu.r[0])));
    V60_I(0x130577, "MOVCUH video_register_defaults + 2, 71, 0x31FF02, 71",
          v60_move_string(VIDEO_REGISTER_DEFAULTS + 2, 71, VIDEO_REGISTERS + 2, 71, 2, false, false));
    V60_I(0x130587, "MOVCUH video_register_defaults + 2, 71, video_register_shadow + 2, 71",
          v60_move_string(VIDEO_REGISTER_DEFAULTS + 2, 71, VIDEO_REGISTER_SHADOW + 2, 71, 2, false, false));
    V60_RET(0x130597);
}

namespace {
// Sprite control registers 0, 2, 3, 4, 5 and 6 from the defaults (register
// 2 with its two flip bits inverted when the display setting is on), falling
// into the sprite RAM set-up: the list header at 0x400000, the shadow pen
// table at entry 0x800, and an empty list in area B, so that the first
// build writes area A.
void block_1305F0(uint32_t entry) {
    if (entry == 0x130624) goto L130624;
    V60_I(0x1305F0, "MOVZ.BW sprite_control_defaults, r0", cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS));
    V60_I(0x1305F3, "MOV.H r0, 0x500000", mox_write16(SPRITE_CONTROL, uint16_t(cpu.r[0])));
    V60_I(0x1305F4, "MOVZ.BW sprite_control_defaults + 1, r0", cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS + 1));
    V60_I(0x1305F5, "CMP.B #0, setting_display_bits", v60_cmp8_m(SETTING_DISPLAY_BITS, 0));
    V60_B(0x1305F6, BE, L1305F8);
    V60_I(0x1305F7, "XOR.W #3, r0", v60_xor32_r(cpu.r[0], 3));
L1305F8:
    V60_I(0x1305F8, "MOV.H r0, 0x500004", mox_write16(SPRITE_CONTROL + 4, uint16_t(cpu.r[0])));
    V60_I(0x1305F9, "MOVZ.BW sprite_control_defaults + 2, r0", cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS + 2));
    V60_I(0x1305FC, "MOV.H r0, 0x500006", mox_write16(SPRITE_CONTROL + 6, uint16_t(cpu.r[0])));
    V60_I(0x1305FD, "MOVZ.BW sprite_control_defaults + 3, r0", cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS + 3));
    V60_I(0x130600, "MOV.H r0, 0x500008", mox_write16(SPRITE_CONTROL + 8, uint16_t(cpu.r[0])));
    V60_I(0x130601, "MOVZ.BW sprite_control_defaults + 4, r0", cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS + 4));
    V60_I(0x130604, "MOV.H r0, 0x50000A", mox_write16(SPRITE_CONTROL + 10, uint16_t(cpu.r[0])));
    V60_I(0x130605, "MOVZ.BW sprite_control_defaults + 5, r0", cpu.r[0] = mox_read8(SPRITE_CONTROL_DEFAULTS + 5));
    V60_I(0x130608, "MOV.H r0, 0x50000C", mox_write16(SPRITE_CONTROL + 12, uint16_t(cpu.r[0])));
L130624:
    V60_I(0x130624, "MOVCUH sprite_list_header, 12, 0x400000, 12",
          v60_move_string(SPRITE_LIST_HEADER, 12, 0x400000, 12, 2, false, false));
    V60_I(0x130634, "MOVCUH sprite_list_header + 24, 16, 0x408000, 16",
          v60_move_string(SPRITE_LIST_HEADER + 24, 16, SHADOW_PEN_TABLE, 16, 2, false, false));
    V60_I(0x130644, "MOV.W #0x408020, sprite_list_pointer", mox_write32(SPRITE_LIST_POINTER, LIST_AREA_B));
    V60_I(0x13064D, "MOV.H #0xFFFF, 0x408020", mox_write16(LIST_AREA_B, 0xFFFF));  // an end entry
    V60_RET(0x130655);
}
}  // namespace

V60_ENTRY(sub_1305F0) { block_1305F0(0x1305F0); }
V60_ENTRY(sub_130624) { block_1305F0(0x130624); }

// Mixer registers 0-39 from the defaults (copied from the last halfword to
// the first), then the same defaults into mixer_shadow and mixer_alternate_set.
V60_ENTRY(sub_130658) {
    V60_I(0x130658, "MOVCDH mixer_defaults, 40, 0x610000, 40",
          v60_move_string(MIXER_DEFAULTS, 40, MIXER, 40, 2, false, true));
    V60_I(0x130668, "MOVCUH mixer_defaults, 40, mixer_shadow, 40",
          v60_move_string(MIXER_DEFAULTS, 40, MIXER_SHADOW, 40, 2, false, false));
    V60_I(0x130678, "MOVCUH mixer_defaults, 40, mixer_alternate_set, 40",
          v60_move_string(MIXER_DEFAULTS, 40, MIXER_ALTERNATE_SET, 40, 2, false, false));
    V60_RET(0x130688);
}

// The 12256 bytes of 4-bit character patterns, byte by byte.
V60_ENTRY(sub_130AA0) {
    V60_I(0x130AA0, "MOVCUB text_patterns, 12256, 0x31C000, 12256",
          v60_move_string(TEXT_PATTERNS, TEXT_PATTERN_BYTES, CHARACTER_PATTERNS, TEXT_PATTERN_BYTES, 1, false, false));
    V60_RET(0x130AB4);
}

namespace {
// The game's 1-bit font, 128 characters in pen 1, falling into the 1-bit
// font unpack: r1's low halfword characters (at least 1) of 8 bytes at r10,
// bit 7 the leftmost pixel, into 32-byte 4-bit patterns at r11 in pen r0 &
// 15. Every set pixel also leaves pen + 1 one pixel to the right on the row
// below where that row has no pixel of its own: a drop shadow. r10 and r11
// end after the data. Uses r2 (row mask), r3 (pixels), r4 (the row and the
// shadow carried down), r5 (rows left) and r6.
void block_130ABA(uint32_t entry) {
    if (entry == 0x130ACF) goto L130ACF;
    V60_I(0x130ABA, "MOV.W #0x154800, r10", cpu.r[10] = FONT_1BIT);
    V60_I(0x130AC0, "MOV.W #0x31C000, r11", cpu.r[11] = CHARACTER_PATTERNS);
    V60_I(0x130AC6, "MOV.H #128, r1", v60_set16(cpu.r[1], 128));
    V60_I(0x130ACA, "MOV.B #1, r0", v60_set8(cpu.r[0], 1));
L130ACF:
    V60_I(0x130ACF, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
L130AD2:
    V60_I(0x130AD2, "MOV.W #0, r4", cpu.r[4] = 0);
    V60_I(0x130AD4, "MOV.W #8, r5", cpu.r[5] = 8);
L130AD7:
    V60_I(0x130AD7, "MOVZ.BW [r10+], r3", cpu.r[3] = mox_read8(v60_post(10, 1)));
    V60_I(0x130ADA, "MOV.W #0, r2", cpu.r[2] = 0);
    // One nibble per pixel, the leftmost pixel (bit 7) ending in bits 28-31.
    for (uint32_t bit = 0; bit < 8; bit++) {
        V60_I(0x130ADC, "SHL.W #4, r2", v60_shl32_r(cpu.r[2], 4));
        V60_I(0x130ADF, "SHL.B #1, r3", v60_shl8_r(cpu.r[3], 1));  // the pixel into the carry
        V60_I(0x130AE1, "ADDC.W #0, r2", v60_addc32_r(cpu.r[2], 0));
    }
    V60_I(0x130AE9, "MOV.W r2, r3", cpu.r[3] = cpu.r[2]);
    V60_I(0x130AEB, "MUL.W r0, r3", v60_mul32_r(cpu.r[3], cpu.r[0]));  // the pixels in the pen
    V60_I(0x130AED, "MOV.W r2, r6", cpu.r[6] = cpu.r[2]);
    V60_I(0x130AEF, "MUL.W #15, r6", v60_mul32_r(cpu.r[6], 15));
    V60_I(0x130AF2, "NOT.W r6, r6", v60_not32_r(cpu.r[6], cpu.r[6]));  // where the row has no pixel of its own
    V60_I(0x130AF5, "AND.W r6, r4", v60_and32_r(cpu.r[4], cpu.r[6]));  // the shadow from the row above
    V60_I(0x130AF7, "OR.W r3, r4", v60_or32_r(cpu.r[4], cpu.r[3]));    // the row
    // Its four bytes, the top byte first.
    V60_I(0x130AF9, "ROT.W #8, r4", v60_rot32_r(cpu.r[4], 8));
    V60_I(0x130AFA, "MOV.B r4, [r11+]", mox_write8(v60_post(11, 1), uint8_t(cpu.r[4])));
    V60_I(0x130AFB, "ROT.W #8, r4", v60_rot32_r(cpu.r[4], 8));
    V60_I(0x130AFC, "MOV.B r4, [r11+]", mox_write8(v60_post(11, 1), uint8_t(cpu.r[4])));
    V60_I(0x130AFD, "ROT.W #8, r4", v60_rot32_r(cpu.r[4], 8));
    V60_I(0x130AFE, "MOV.B r4, [r11+]", mox_write8(v60_post(11, 1), uint8_t(cpu.r[4])));
    V60_I(0x130AFF, "ROT.W #8, r4", v60_rot32_r(cpu.r[4], 8));
    V60_I(0x130B00, "MOV.B r4, [r11+]", mox_write8(v60_post(11, 1), uint8_t(cpu.r[4])));
    V60_I(0x130B01, "ADD.W r3, r2", v60_add32_r(cpu.r[2], cpu.r[3]));  // the pixels in pen + 1
    V60_I(0x130B03, "SHL.W #-4, r2", v60_shl32_r(cpu.r[2], -4));      // one pixel to the right
    V60_I(0x130B05, "MOV.W r2, r4", cpu.r[4] = cpu.r[2]);              // carried to the row below
    V60_I(0x130B07, "SUB.W #1, r5", v60_sub32_r(cpu.r[5], 1));
    V60_B(0x130B0A, BNE, L130AD7);
    V60_I(0x130B0C, "SUB.H #1, r1", v60_sub16_r(cpu.r[1], 1));
    V60_B(0x130B0F, BNE, L130AD2);
    V60_RET(0x130B11);
}
}  // namespace

V60_ENTRY(sub_130ABA) { block_130ABA(0x130ABA); }
V60_ENTRY(sub_130ACF) { block_130ABA(0x130ACF); }
