// The sprite list: sprite RAM set-up and the builder that turns the depth
// buckets into the frame's list of 16-byte entries, alternating between list
// area A (0x400020) and list area B (0x408020). The vertical-blank handler
// later points the header's jump entry at the list written last.
//
// While an entry is written, r10 is the list write position and r13 the read
// position in the sprite's definition (a sprite_frame_table row: attributes,
// source size, drawn height, drawn width, ROM address, palette); both move on
// as they are used. r19 is the object, r8 the entry's position long (y, x),
// r1 its palette slot and r0 the sprite id that chooses the pen table.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

V60_EXTERN(sub_132A86);
V60_EXTERN(sub_132D50);
V60_EXTERN(sub_132DC0);
V60_EXTERN(sub_132DCB);

namespace {

constexpr uint32_t LIST_AREA_A = 0x400020;
constexpr uint32_t PEN_TABLE_ENTRY = 0x408000;  // entries 0x800-0x801: the shadow pen table
constexpr uint32_t LIST_AREA_B = 0x408020;
constexpr uint32_t KIND_TABLE = 0x1329C0;       // branch slots of draw kinds -1 to 10
constexpr uint32_t KIND_COUNT = 12;
constexpr uint32_t PEN_TABLE_LOW = 0x132D80;    // sprite ids below 294
constexpr uint32_t PEN_TABLE_HIGH = 0x132DA0;   // sprite ids from 294 on

uint32_t object(uint32_t offset) { return cpu.r[19] + offset; }

// MOV.W [r13+], [r10+]
void copy_long(uint32_t pc) {
    v60_tick(pc);
    mox_write32(cpu.r[10], mox_read32(cpu.r[13]));
    cpu.r[13] += 4;
    cpu.r[10] += 4;
}

// MOV.W reg, [r10+]
void put_long(uint32_t pc, uint32_t value) {
    v60_tick(pc);
    mox_write32(cpu.r[10], value);
    cpu.r[10] += 4;
}

// MOVCUH: the 16 bytes at source copied to the write position, which moves on.
void copy_entry(uint32_t pc, uint32_t source) {
    v60_tick(pc);
    v60_move_string(source, 8, cpu.r[10], 8, 2, false, false);
    v60_tick(pc + 1);  // ADD.W #16, r10
    cpu.r[10] = v60_add32(cpu.r[10], 16);
}

// The attribute long: the definition's first long with the object's flag
// bits (low byte & mask) exclusive-or-ed in, or OR-ed for the kinds that set
// them; left in r2 and written. Five instructions.
void attributes(uint32_t pc, uint32_t mask, bool set_bits) {
    v60_tick(pc);  // MOVZ.BW 0[r19], r3
    cpu.r[3] = mox_read8(object(OBJ_FLAGS));
    v60_tick(pc + 1);  // AND.W #mask, r3
    cpu.r[3] = v60_and32(cpu.r[3], mask);
    v60_tick(pc + 2);  // MOV.W [r13+], r2
    cpu.r[2] = mox_read32(cpu.r[13]);
    cpu.r[13] += 4;
    v60_tick(pc + 3);  // XOR.W r3, r2 / OR.W r3, r2
    cpu.r[2] = set_bits ? v60_or32(cpu.r[2], cpu.r[3]) : v60_xor32(cpu.r[2], cpu.r[3]);
    put_long(pc + 4, cpu.r[2]);
}

// The definition's last long with the palette slot r1 shifted left by 20
// OR-ed in (slot x 16 in the palette halfword). Four instructions.
void slot_palette(uint32_t pc) {
    v60_tick(pc);  // MOV.W r1, r3
    cpu.r[3] = cpu.r[1];
    v60_tick(pc + 1);  // SHL.W #20, r3
    cpu.r[3] <<= 20;
    v60_tick(pc + 2);  // OR.W [r13+], r3
    cpu.r[3] = v60_or32(cpu.r[3], mox_read32(cpu.r[13]));
    cpu.r[13] += 4;
    put_long(pc + 3, cpu.r[3]);
}

// A plain entry of the definition at r13 at position r8 with slot r1. With
// pen set, attribute bit 12 selects the pen-table variant: the last long
// unchanged and the 16 pen halfwords of sprite id r0 after it.
void plain_entry(uint32_t pc, bool pen) {
    attributes(pc, 0xC3, false);
    copy_long(pc + 5);        // drawn height and width
    put_long(pc + 6, cpu.r[8]);
    if (pen) {
        v60_tick(pc + 7);  // MOV.W r2, r3
        cpu.r[3] = cpu.r[2];
        v60_tick(pc + 8);  // AND.W #0x1000, r3
        cpu.r[3] = v60_and32(cpu.r[3], 0x1000);
        v60_tick(pc + 9);  // BE pc + 16
        if (!cpu.z) {
            V60_CALL(pc + 10, pc + 15, sub_132D50);
            v60_tick(pc + 15);  // BR pc + 20
            return;
        }
    }
    slot_palette(pc + 16);
}

// Shadow-style entry of the definition at r13: attributes with bits 12 and
// 13 cleared and set_bit set; sizes scaled by bytes +28 and +29 (each only
// when non-zero, shift 6); this object's own screen position; the ROM address
// halfword with the given palette halfword.
void shadow_entry(uint32_t pc, uint32_t set_bit, uint32_t palette) {
    v60_tick(pc);  // MOVZ.BW 0[r19], r3
    cpu.r[3] = mox_read8(object(OBJ_FLAGS));
    v60_tick(pc + 1);  // AND.W #0xC3, r3
    cpu.r[3] = v60_and32(cpu.r[3], 0xC3);
    v60_tick(pc + 2);  // MOV.W [r13+], r2
    cpu.r[2] = mox_read32(cpu.r[13]);
    cpu.r[13] += 4;
    v60_tick(pc + 3);  // XOR.W r3, r2
    cpu.r[2] = v60_xor32(cpu.r[2], cpu.r[3]);
    v60_tick(pc + 4);  // AND.W #0xFFFFCFFF, r2
    cpu.r[2] = v60_and32(cpu.r[2], 0xFFFFCFFF);
    v60_tick(pc + 5);  // OR.W #set_bit, r2
    cpu.r[2] = v60_or32(cpu.r[2], set_bit);
    put_long(pc + 6, cpu.r[2]);
    v60_tick(pc + 7);  // MOVZ.BW 28[r19], r9
    cpu.r[9] = mox_read8(object(OBJ_ZOOM));
    V60_CALL(pc + 8, pc + 13, sub_132A86);
    v60_tick(pc + 13);  // MOVZ.BW 29[r19], r9
    cpu.r[9] = mox_read8(object(OBJ_ZOOM + 1));
    V60_CALL(pc + 14, pc + 19, sub_132A86);
    put_long(pc + 19, mox_read32(object(OBJ_SCREEN_Y)));
    v60_tick(pc + 20);  // MOVZ.HW [r13], r3
    cpu.r[3] = mox_read16(cpu.r[13]);
    v60_tick(pc + 21);  // OR.W #palette << 16, r3
    cpu.r[3] = v60_or32(cpu.r[3], palette << 16);
    put_long(pc + 22, cpu.r[3]);
}

// MOV.W 6[r19], r13; MOV.W 12[r19], r8; MOVZ.BW 24[r19], r1: the object's
// own sprite, position and slot.
void own_sprite(uint32_t pc) {
    v60_tick(pc);
    cpu.r[13] = mox_read32(object(OBJ_FRAME_ENTRY));
    v60_tick(pc + 1);
    cpu.r[8] = mox_read32(object(OBJ_SCREEN_Y));
    v60_tick(pc + 2);
    cpu.r[1] = mox_read8(object(OBJ_PALETTE_SLOT));
}

// A second or third part: when its sprite id is non-zero, an entry of that
// sprite at the screen position plus its signed byte offsets (multiplied by
// the zoom >> 14 when zoomed), with its own palette slot.
void part(uint32_t pc, uint32_t sprite, uint32_t dx, uint32_t dy, uint32_t slot, bool pen, bool zoomed) {
    v60_tick(pc);  // MOVZ.HW sprite[r19], r0
    cpu.r[0] = mox_read16(object(sprite));
    v60_tick(pc + 1);  // TEST.W r0
    v60_test32(cpu.r[0]);
    v60_tick(pc + 2);  // BE: no part
    if (cpu.z) return;
    v60_tick(pc + 3);  // MOV.W r0, r13
    cpu.r[13] = cpu.r[0];
    v60_tick(pc + 4);  // SHL.W #4, r13
    cpu.r[13] <<= 4;
    v60_tick(pc + 5);  // ADD.W #0x15EBAC, r13
    cpu.r[13] = v60_add32(cpu.r[13], SPRITE_FRAME_TABLE);
    v60_tick(pc + 6);  // MOVS.BW dy[r19], r8
    cpu.r[8] = v60_sx8(mox_read8(object(dy)));
    v60_tick(pc + 7);  // MOVS.BW dx[r19], r3
    cpu.r[3] = v60_sx8(mox_read8(object(dx)));
    if (zoomed) {
        v60_tick(pc + 8);  // MUL.W r9, r8
        cpu.r[8] *= cpu.r[9];
        v60_tick(pc + 9);  // SHA.W #-14, r8
        cpu.r[8] = uint32_t(int32_t(cpu.r[8]) >> 14);
        v60_tick(pc + 10);  // MUL.W r9, r3
        cpu.r[3] *= cpu.r[9];
        v60_tick(pc + 11);  // SHA.W #-14, r3
        cpu.r[3] = uint32_t(int32_t(cpu.r[3]) >> 14);
    }
    v60_tick(pc + 12);  // ADD.H 12[r19], r8
    v60_set16(cpu.r[8], v60_add16(cpu.r[8], mox_read16(object(OBJ_SCREEN_Y))));
    v60_tick(pc + 13);  // ADD.H 14[r19], r3
    v60_set16(cpu.r[3], v60_add16(cpu.r[3], mox_read16(object(OBJ_SCREEN_X))));
    v60_tick(pc + 14);  // SHL.W #16, r3
    cpu.r[3] <<= 16;
    v60_tick(pc + 15);  // AND.W #0xFFFF, r8
    cpu.r[8] = v60_and32(cpu.r[8], 0xFFFF);
    v60_tick(pc + 16);  // OR.W r3, r8
    cpu.r[8] = v60_or32(cpu.r[8], cpu.r[3]);
    v60_tick(pc + 17);  // MOVZ.BW slot[r19], r1
    cpu.r[1] = mox_read8(object(slot));
    if (zoomed) {
        attributes(pc + 18, 0xC3, false);
        V60_CALL(pc + 23, pc + 28, sub_132DC0);
        put_long(pc + 28, cpu.r[8]);
        slot_palette(pc + 29);
    } else {
        plain_entry(pc + 18, pen);
    }
}

// ---- the draw kinds, reached through the kind table; each ends with a
// branch back to the builder's link step.

void kind_plain(uint32_t pc) {
    own_sprite(pc);
    v60_tick(pc + 3);  // MOVZ.HW 16[r19], r0
    cpu.r[0] = mox_read16(object(OBJ_SPRITE_ID));
    plain_entry(pc + 4, true);
    part(pc + 24, OBJ_PART2_SPRITE, OBJ_PART2_DX, OBJ_PART2_DY, OBJ_PART2_PALETTE_SLOT, true, false);
    part(pc + 62, OBJ_PART3_SPRITE, OBJ_PART3_DX, OBJ_PART3_DY, OBJ_PART3_PALETTE_SLOT, false, false);
}

void kind_zoomed(uint32_t pc) {
    own_sprite(pc);
    attributes(pc + 3, 0xC3, false);
    V60_CALL(pc + 8, pc + 13, sub_132DC0);
    put_long(pc + 14, cpu.r[8]);
    slot_palette(pc + 15);
    // The size helper leaves the zoom in r9 for the parts.
    part(pc + 19, OBJ_PART2_SPRITE, OBJ_PART2_DX, OBJ_PART2_DY, OBJ_PART2_PALETTE_SLOT, false, true);
    part(pc + 52, OBJ_PART3_SPRITE, OBJ_PART3_DX, OBJ_PART3_DY, OBJ_PART3_PALETTE_SLOT, false, true);
}

// The owner's sprite (the long at r19 - 154: the frame entry of the slot
// 160 bytes before) through the shadow pen table.
void kind_shadow(uint32_t pc) {
    v60_tick(pc);  // MOV.W -154[r19], r13
    cpu.r[13] = mox_read32(cpu.r[19] - 154);
    shadow_entry(pc + 1, 0x2000, 0x8800);
}

void kind_owner_shadow_sprite(uint32_t pc) {
    v60_tick(pc);  // MOV.W -154[r19], r13
    cpu.r[13] = mox_read32(cpu.r[19] - 154);
    shadow_entry(pc + 1, 0x0800, 0x1000);
    v60_tick(pc + 24);  // MOV.B #2, 25[r19]
    mox_write8(object(OBJ_DRAW_KIND), 2);
}

void kind_bytes_zoomed(uint32_t pc) {
    own_sprite(pc);
    attributes(pc + 3, 0xC3, false);
    V60_CALL(pc + 8, pc + 13, sub_132DCB);
    put_long(pc + 13, cpu.r[8]);
    slot_palette(pc + 14);
}

// Sizes of kinds 7 and 8: the definition's top six bits with the object's
// home_depth (height) and home_x (width) OR-ed in.
void home_sizes(uint32_t pc) {
    const uint32_t fields[2] = {OBJ_HOME_DEPTH, OBJ_HOME_X};
    for (uint32_t k = 0; k < 2; k++) {
        v60_tick(pc + 4 * k);  // MOVZ.HW [r13+], r2
        cpu.r[2] = mox_read16(cpu.r[13]);
        cpu.r[13] += 2;
        v60_tick(pc + 4 * k + 1);  // AND.W #0xFC00, r2
        cpu.r[2] = v60_and32(cpu.r[2], 0xFC00);
        v60_tick(pc + 4 * k + 2);  // OR.H field[r19], r2
        v60_set16(cpu.r[2], v60_or16(cpu.r[2], mox_read16(object(fields[k]))));
        v60_tick(pc + 4 * k + 3);  // MOV.H r2, [r10+]
        mox_write16(cpu.r[10], uint16_t(cpu.r[2]));
        cpu.r[10] += 2;
    }
}

void kind_framed(uint32_t pc) {
    v60_tick(pc);  // MOV.W 52[r19], r14
    cpu.r[14] = mox_read32(object(OBJ_ANIM));
    copy_entry(pc + 1, cpu.r[14]);
    own_sprite(pc + 3);
    attributes(pc + 6, 0x0F, true);
    home_sizes(pc + 11);
    put_long(pc + 19, cpu.r[8]);
    slot_palette(pc + 20);
    copy_entry(pc + 24, SPRITE_LIST_HEADER);
}

void kind_home_sized(uint32_t pc) {
    own_sprite(pc);
    attributes(pc + 3, 0xC3, true);
    home_sizes(pc + 8);
    put_long(pc + 16, cpu.r[8]);
    slot_palette(pc + 17);
}

void kind_own_shadow_sprite(uint32_t pc) {
    v60_tick(pc);  // MOV.W 6[r19], r13
    cpu.r[13] = mox_read32(object(OBJ_FRAME_ENTRY));
    shadow_entry(pc + 1, 0x0800, 0x1000);
}

// Runs the object's draw kind (r0, -1 to 10); false for kind -1, which ends
// the build at once.
bool draw_object() {
    v60_tick(0x132997);  // JMP the kind's slot
    {
        const uint32_t slot = v60_slot(0x132997, KIND_TABLE, cpu.r[0] + 1, KIND_COUNT);
        v60_tick(slot);  // the slot's BR
    }
    switch (int32_t(cpu.r[0])) {
    case -1:
        return false;
    case 0:
        kind_plain(0x132AB0);
        break;
    case 1:
        kind_zoomed(0x132B40);
        break;
    case 2:
        kind_shadow(0x132BC0);
        break;
    case 3:
        kind_owner_shadow_sprite(0x132BE0);
        break;
    case 4:
        v60_tick(0x132C00);  // MOV.W 52[r19], r14
        cpu.r[14] = mox_read32(object(OBJ_ANIM));
        copy_entry(0x132C01, cpu.r[14]);
        v60_tick(0x132C03);  // BR kind 0
        kind_plain(0x132AB0);
        break;
    case 5:
        kind_bytes_zoomed(0x132C10);
        break;
    case 6:
        v60_tick(0x132C30);  // MOV.B #3, 25[r19]
        mox_write8(object(OBJ_DRAW_KIND), 3);
        v60_tick(0x132C31);  // BR kind 2
        kind_shadow(0x132BC0);
        break;
    case 7:
        kind_framed(0x132C40);
        break;
    case 8:
        kind_home_sized(0x132CA0);
        break;
    default:  // 9 and 10
        kind_own_shadow_sprite(0x132CD0);
        break;
    }
    v60_tick(0x132D4D);  // BR 13299C
    return true;
}

}  // namespace

// Sprite RAM set-up: the list header at 0x400000, the shadow pen table at
// entry 0x800, and an empty list in area B, so the first build writes area A.
V60_ENTRY(sub_130624) {
    v60_tick(0x130624);  // MOVCUH 12 halfwords of the header to 0x400000
    v60_move_string(SPRITE_LIST_HEADER, 12, 0x400000, 12, 2, false, false);
    v60_tick(0x130634);  // MOVCUH the 16 halfwords after it to 0x408000
    v60_move_string(SPRITE_LIST_HEADER + 24, 16, PEN_TABLE_ENTRY, 16, 2, false, false);
    v60_tick(0x130644);  // MOV.W #0x408020, sprite_list_pointer
    mox_write32(SPRITE_LIST_POINTER, LIST_AREA_B);
    v60_tick(0x13064D);  // MOV.H #0xFFFF, 0x408020: end entry
    mox_write16(LIST_AREA_B, 0xFFFF);
    V60_RET(0x130655);
}

// Builds the frame's sprite list in the area not written last: every listed
// object from the lowest depth up, newest first within a bucket, each bucket
// emptied as it is visited; then the end marker and frame request bit 4.
V60_ENTRY(sub_13295B) {
    v60_tick(0x13295B);  // XOR.W #0x8000, sprite_list_pointer
    mox_write32(SPRITE_LIST_POINTER, v60_xor32(mox_read32(SPRITE_LIST_POINTER), 0x8000));
    v60_tick(0x132963);  // MOV.W sprite_list_pointer, r10
    cpu.r[10] = mox_read32(SPRITE_LIST_POINTER);
    v60_tick(0x132968);  // CMP.H #0, displayed_object_count
    v60_cmp16(mox_read16(DISPLAYED_OBJECT_COUNT), 0);
    v60_tick(0x13296D);  // BE 1329B0
    if (cpu.z) goto L1329B0;
    v60_tick(0x13296F);  // MOV.W #0x20F000, r12
    cpu.r[12] = DEPTH_BUCKET_HEADS;
    v60_tick(0x132975);  // MOV.W #960, r18
    cpu.r[18] = DEPTH_BUCKET_COUNT;
L13297B:
    v60_tick(0x13297B);  // SCHCUH: skip empty heads
    v60_search_words(cpu.r[12], cpu.r[18], 0, false);
    v60_tick(0x132981);  // BE 1329AA: none left
    if (cpu.z) goto L1329AA;
    v60_tick(0x132983);  // MOV.W r28, r12
    cpu.r[12] = cpu.r[28];
    v60_tick(0x132985);  // SUB.W r27, r18
    cpu.r[18] = v60_sub32(cpu.r[18], cpu.r[27]);
    v60_tick(0x132987);  // MOVZ.HW [r12], r19
    cpu.r[19] = mox_read16(cpu.r[12]);
    v60_tick(0x13298A);  // MOV.H #0, [r12]: the bucket is empty now
    mox_write16(cpu.r[12], 0);
    v60_tick(0x13298D);  // OR.W #0x200000, r19
    cpu.r[19] = v60_or32(cpu.r[19], 0x200000);
    for (;;) {
        v60_tick(0x132993);  // MOVS.BW 25[r19], r0
        cpu.r[0] = v60_sx8(mox_read8(object(OBJ_DRAW_KIND)));
        if (!draw_object()) {
            V60_RET(0x132AA0);  // kind -1: the build ends here
        }
        v60_tick(0x13299C);  // MOVZ.HW 10[r19], r19
        cpu.r[19] = mox_read16(object(OBJ_DEPTH_LINK));
        v60_tick(0x1329A0);  // TEST.W r19
        v60_test32(cpu.r[19]);
        v60_tick(0x1329A2);  // BE 13297B
        if (cpu.z) goto L13297B;
        v60_tick(0x1329A4);  // OR.W #0x200000, r19
        cpu.r[19] = v60_or32(cpu.r[19], 0x200000);
        v60_tick(0x1329A8);  // BR 132993
    }
L1329AA:
    v60_tick(0x1329AA);  // MOV.H #0, displayed_object_count
    mox_write16(DISPLAYED_OBJECT_COUNT, 0);
L1329B0:
    v60_tick(0x1329B0);  // MOV.H #0xFFFF, [r10]
    mox_write16(cpu.r[10], 0xFFFF);
    v60_tick(0x1329B5);  // OR.W #0x10, frame_request_bits
    mox_write32(FRAME_REQUEST_BITS, v60_or32(mox_read32(FRAME_REQUEST_BITS), 0x10));
    V60_RET(0x1329BB);
}

// One size halfword from [r13+] to [r10+]: with r9 (a byte scale) non-zero,
// its low ten bits become (size x r9) >> 6 under its top six bits.
V60_ENTRY(sub_132A86) {
    v60_tick(0x132A86);  // MOVZ.HW [r13+], r2
    cpu.r[2] = mox_read16(cpu.r[13]);
    cpu.r[13] += 2;
    v60_tick(0x132A89);  // TEST.B r9
    v60_test8(cpu.r[9]);
    v60_tick(0x132A8B);  // BE 132A9C
    if (cpu.z) goto L132A9C;
    v60_tick(0x132A8D);  // MOV.W r2, r3
    cpu.r[3] = cpu.r[2];
    v60_tick(0x132A8F);  // AND.W #0x3FF, r3
    cpu.r[3] = v60_and32(cpu.r[3], 0x3FF);
    v60_tick(0x132A93);  // MUL.W r9 (byte), r3
    cpu.r[3] *= cpu.r[9] & 0xFF;
    v60_tick(0x132A96);  // SHR.W #6, r3
    cpu.r[3] >>= 6;
    v60_tick(0x132A98);  // AND.W #0xFC00, r2
    cpu.r[2] = v60_and32(cpu.r[2], 0xFC00);
    v60_tick(0x132A9A);  // OR.W r3, r2
    cpu.r[2] = v60_or32(cpu.r[2], cpu.r[3]);
L132A9C:
    v60_tick(0x132A9C);  // MOV.H r2, [r10+]
    mox_write16(cpu.r[10], uint16_t(cpu.r[2]));
    cpu.r[10] += 2;
    V60_RET(0x132A9F);
}

// Pen-table variant: the definition's last long unchanged, then the 16 pen
// halfwords (ROM 0x132D80 for sprite id r0 below 294, else 0x132DA0), each
// with the palette slot r1 rotated left by 4 within the halfword OR-ed in.
V60_ENTRY(sub_132D50) {
    copy_long(0x132D50);
    v60_tick(0x132D53);  // MOV.W #0x132D80, r14
    cpu.r[14] = PEN_TABLE_LOW;
    v60_tick(0x132D59);  // CMP.H #294, r0
    v60_cmp16(cpu.r[0], 294);
    v60_tick(0x132D5D);  // BL 132D65
    if (cpu.cy) goto L132D65;
    v60_tick(0x132D5F);  // MOV.W #0x132DA0, r14
    cpu.r[14] = PEN_TABLE_HIGH;
L132D65:
    v60_tick(0x132D65);  // MOV.W r1, r3
    cpu.r[3] = cpu.r[1];
    v60_tick(0x132D67);  // ROT.H #4, r3
    v60_set16(cpu.r[3], v60_rot_value(cpu.r[3], 4, 16));
    v60_tick(0x132D6A);  // MOV.W #16, r15
    cpu.r[15] = 16;
    do {
        v60_tick(0x132D6D);  // MOV.H [r14+], r2
        v60_set16(cpu.r[2], mox_read16(cpu.r[14]));
        cpu.r[14] += 2;
        v60_tick(0x132D70);  // OR.H r3, r2
        v60_set16(cpu.r[2], v60_or16(cpu.r[2], cpu.r[3]));
        v60_tick(0x132D72);  // MOV.H r2, [r10+]
        mox_write16(cpu.r[10], uint16_t(cpu.r[2]));
        cpu.r[10] += 2;
        v60_tick(0x132D75);  // SUB.W #1, r15
        cpu.r[15] = v60_sub32(cpu.r[15], 1);
        v60_tick(0x132D77);  // BNE 132D6D
    } while (!cpu.z);
    V60_RET(0x132D79);
}

namespace {
// Both size halfwords from [r13+] to [r10+]: the low ten bits of the height
// times r9 and of the width times r15, each shifted right by r7.
void scale_sizes() {
    const uint32_t scale_registers[2] = {9, 15};
    for (uint32_t k = 0; k < 2; k++) {
        const uint32_t pc = 0x132DD6 + 8 * k;
        v60_tick(pc);  // MOVZ.HW [r13+], r2
        cpu.r[2] = mox_read16(cpu.r[13]);
        cpu.r[13] += 2;
        v60_tick(pc + 1);  // MOV.W r2, r3
        cpu.r[3] = cpu.r[2];
        v60_tick(pc + 2);  // AND.W #0x3FF, r3
        cpu.r[3] = v60_and32(cpu.r[3], 0x3FF);
        v60_tick(pc + 3);  // MUL.W scale, r3
        cpu.r[3] *= cpu.r[scale_registers[k]];
        v60_tick(pc + 4);  // SHR.W r7, r3
        cpu.r[3] >>= (cpu.r[7] & 31);
        v60_tick(pc + 5);  // AND.W #0xFC00, r2
        cpu.r[2] = v60_and32(cpu.r[2], 0xFC00);
        v60_tick(pc + 6);  // OR.W r3, r2
        cpu.r[2] = v60_or32(cpu.r[2], cpu.r[3]);
        v60_tick(pc + 7);  // MOV.H r2, [r10+]
        mox_write16(cpu.r[10], uint16_t(cpu.r[2]));
        cpu.r[10] += 2;
    }
    V60_RET(0x132DE6);
}
}  // namespace

// Both sizes scaled by object_slot.zoom (16384 = 1.0), shift 14.
V60_ENTRY(sub_132DC0) {
    v60_tick(0x132DC0);  // MOVZ.HW 28[r19], r9
    cpu.r[9] = mox_read16(object(OBJ_ZOOM));
    v60_tick(0x132DC4);  // MOV.W r9, r15
    cpu.r[15] = cpu.r[9];
    v60_tick(0x132DC6);  // MOV.W #14, r7
    cpu.r[7] = 14;
    v60_tick(0x132DC9);  // BR 132DD6
    scale_sizes();
}

// Height scaled by byte +28 and width by byte +29, shift 6; a zero byte
// gives size 0 under the kept top bits.
V60_ENTRY(sub_132DCB) {
    v60_tick(0x132DCB);  // MOVZ.BW 28[r19], r9
    cpu.r[9] = mox_read8(object(OBJ_ZOOM));
    v60_tick(0x132DCF);  // MOVZ.BW 29[r19], r15
    cpu.r[15] = mox_read8(object(OBJ_ZOOM + 1));
    v60_tick(0x132DD3);  // MOV.W #6, r7
    cpu.r[7] = 6;
    scale_sizes();
}
