// The sprite list builder: it turns the depth buckets into the frame's list
// of 16-byte entries, alternating between list area A (0x400020) and list
// area B (0x408020). The vertical-blank handler later points the header's
// jump entry at the list written last.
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

constexpr uint32_t BUILD = 0x13295B;       // the builder's entry, for its call sites' return addresses
constexpr uint32_t KIND_TABLE = 0x1329C0;  // branch slots of draw kinds -1 to 10
constexpr uint32_t KIND_COUNT = 12;
constexpr uint32_t PEN_TABLE_LOW = 0x132D80;   // sprite ids below 294
constexpr uint32_t PEN_TABLE_HIGH = 0x132DA0;  // sprite ids from 294 on

// The object's own sprite, position and slot.
void own_sprite(uint32_t pc) {
    V60_I(pc, "MOV.W 6[r19], r13", cpu.r[13] = mox_read32(cpu.r[19] + OBJ_FRAME_ENTRY));
    V60_I(pc + 1, "MOV.W 12[r19], r8", cpu.r[8] = mox_read32(cpu.r[19] + OBJ_SCREEN_Y));
    V60_I(pc + 2, "MOVZ.BW 24[r19], r1", cpu.r[1] = mox_read8(cpu.r[19] + OBJ_PALETTE_SLOT));
}

// The attribute long: the definition's first long with the object's flag
// bits (low byte & mask) exclusive-or-ed in, or OR-ed for the kinds that set
// them; left in r2 and written.
void attributes(uint32_t pc, uint32_t mask, bool set_bits) {
    V60_I(pc, "MOVZ.BW 0[r19], r3", cpu.r[3] = mox_read8(cpu.r[19] + OBJ_FLAGS));
    V60_I(pc + 1, "AND.W #mask, r3", v60_and32_r(cpu.r[3], mask));
    V60_I(pc + 2, "MOV.W [r13+], r2", cpu.r[2] = mox_read32(v60_post(13, 4)));
    if (set_bits)
        V60_I(pc + 3, "OR.W r3, r2", v60_or32_r(cpu.r[2], cpu.r[3]));
    else
        V60_I(pc + 3, "XOR.W r3, r2", v60_xor32_r(cpu.r[2], cpu.r[3]));
    V60_I(pc + 4, "MOV.W r2, [r10+]", mox_write32(v60_post(10, 4), cpu.r[2]));
}

// The definition's last long with the palette slot r1 shifted left by 20
// OR-ed in (slot x 16 in the palette halfword).
void slot_palette(uint32_t pc) {
    V60_I(pc, "MOV.W r1, r3", cpu.r[3] = cpu.r[1]);
    V60_I(pc + 1, "SHL.W #20, r3", v60_shl32_r(cpu.r[3], 20));
    V60_I(pc + 2, "OR.W [r13+], r3", v60_or32_r(cpu.r[3], mox_read32(v60_post(13, 4))));
    V60_I(pc + 3, "MOV.W r3, [r10+]", mox_write32(v60_post(10, 4), cpu.r[3]));
}

// A plain entry of the definition at r13 at position r8 with slot r1. Given
// the return address of its call (pen_return), attribute bit 12 selects the
// pen-table variant: the last long unchanged and the 16 pen halfwords of
// sprite id r0 after it.
[[nodiscard]] bool plain_entry(uint32_t pc, uint32_t pen_return) {
    attributes(pc, 0xC3, false);
    V60_I(pc + 5, "MOV.W [r13+], [r10+]", v60_move32(v60_post(10, 4), v60_post(13, 4)));  // drawn height and width
    V60_I(pc + 6, "MOV.W r8, [r10+]", mox_write32(v60_post(10, 4), cpu.r[8]));
    if (pen_return != 0) {
        V60_I(pc + 7, "MOV.W r2, r3", cpu.r[3] = cpu.r[2]);
        V60_I(pc + 8, "AND.W #0x1000, r3", v60_and32_r(cpu.r[3], 0x1000));
        V60_I(pc + 9, "BE pc + 16");
        if (v60_ne()) {
            V60_HCALL(pc + 10, pen_return, sub_132D50);
            V60_I(pc + 15, "BR pc + 20");
            return true;
        }
    }
    slot_palette(pc + 16);
    return true;
}

// Shadow-style entry of the definition at r13: attributes with bits 12 and
// 13 cleared and set_bit set; sizes scaled by bytes +28 and +29 (each only
// when non-zero, shift 6) through two calls returning to ret and ret2; this
// object's own screen position; the ROM address halfword with the given
// palette halfword.
[[nodiscard]] bool shadow_entry(uint32_t pc, uint32_t set_bit, uint32_t palette, uint32_t ret, uint32_t ret2) {
    V60_I(pc, "MOVZ.BW 0[r19], r3", cpu.r[3] = mox_read8(cpu.r[19] + OBJ_FLAGS));
    V60_I(pc + 1, "AND.W #0xC3, r3", v60_and32_r(cpu.r[3], 0xC3));
    V60_I(pc + 2, "MOV.W [r13+], r2", cpu.r[2] = mox_read32(v60_post(13, 4)));
    V60_I(pc + 3, "XOR.W r3, r2", v60_xor32_r(cpu.r[2], cpu.r[3]));
    V60_I(pc + 4, "AND.W #0xFFFFCFFF, r2", v60_and32_r(cpu.r[2], 0xFFFFCFFF));
    V60_I(pc + 5, "OR.W #set_bit, r2", v60_or32_r(cpu.r[2], set_bit));
    V60_I(pc + 6, "MOV.W r2, [r10+]", mox_write32(v60_post(10, 4), cpu.r[2]));
    V60_I(pc + 7, "MOVZ.BW 28[r19], r9", cpu.r[9] = mox_read8(cpu.r[19] + OBJ_ZOOM));
    V60_HCALL(pc + 8, ret, sub_132A86);
    V60_I(pc + 13, "MOVZ.BW 29[r19], r9", cpu.r[9] = mox_read8(cpu.r[19] + OBJ_ZOOM + 1));
    V60_HCALL(pc + 14, ret2, sub_132A86);
    V60_I(pc + 19, "MOV.W 12[r19], [r10+]", v60_move32(v60_post(10, 4), cpu.r[19] + OBJ_SCREEN_Y));
    V60_I(pc + 20, "MOVZ.HW [r13], r3", cpu.r[3] = mox_read16(cpu.r[13]));
    V60_I(pc + 21, "OR.W #palette << 16, r3", v60_or32_r(cpu.r[3], palette << 16));
    V60_I(pc + 22, "MOV.W r3, [r10+]", mox_write32(v60_post(10, 4), cpu.r[3]));
    return true;
}

// The fields of the second and third sprite parts.
struct part_fields {
    uint32_t sprite, dx, dy, slot;
};
constexpr part_fields PART2{OBJ_PART2_SPRITE, OBJ_PART2_DX, OBJ_PART2_DY, OBJ_PART2_PALETTE_SLOT};
constexpr part_fields PART3{OBJ_PART3_SPRITE, OBJ_PART3_DX, OBJ_PART3_DY, OBJ_PART3_PALETTE_SLOT};

enum class part_shape { plain, pen, zoomed };

// A second or third part: when its sprite id is non-zero, an entry of that
// sprite at the screen position plus its signed byte offsets (multiplied by
// the zoom in r9 >> 14 when zoomed), with its own palette slot. The pen and
// zoomed shapes make one call, returning to call_return.
[[nodiscard]] bool part(uint32_t pc, const part_fields &f, part_shape shape, uint32_t call_return) {
    V60_I(pc, "MOVZ.HW sprite[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + f.sprite));
    V60_I(pc + 1, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 2, "BE past the part");
    if (v60_e()) return true;
    V60_I(pc + 3, "MOV.W r0, r13", cpu.r[13] = cpu.r[0]);
    V60_I(pc + 4, "SHL.W #4, r13", v60_shl32_r(cpu.r[13], 4));
    V60_I(pc + 5, "ADD.W #0x15EBAC, r13", v60_add32_r(cpu.r[13], SPRITE_FRAME_TABLE));
    V60_I(pc + 6, "MOVS.BW dy[r19], r8", cpu.r[8] = v60_sx8(mox_read8(cpu.r[19] + f.dy)));
    V60_I(pc + 7, "MOVS.BW dx[r19], r3", cpu.r[3] = v60_sx8(mox_read8(cpu.r[19] + f.dx)));
    if (shape == part_shape::zoomed) {
        V60_I(pc + 8, "MUL.W r9, r8", v60_mul32_r(cpu.r[8], cpu.r[9]));
        V60_I(pc + 9, "SHA.W #-14, r8", v60_sha32_r(cpu.r[8], -14));
        V60_I(pc + 10, "MUL.W r9, r3", v60_mul32_r(cpu.r[3], cpu.r[9]));
        V60_I(pc + 11, "SHA.W #-14, r3", v60_sha32_r(cpu.r[3], -14));
    }
    V60_I(pc + 12, "ADD.H 12[r19], r8", v60_add16_r(cpu.r[8], mox_read16(cpu.r[19] + OBJ_SCREEN_Y)));
    V60_I(pc + 13, "ADD.H 14[r19], r3", v60_add16_r(cpu.r[3], mox_read16(cpu.r[19] + OBJ_SCREEN_X)));
    V60_I(pc + 14, "SHL.W #16, r3", v60_shl32_r(cpu.r[3], 16));
    V60_I(pc + 15, "AND.W #0xFFFF, r8", v60_and32_r(cpu.r[8], 0xFFFF));
    V60_I(pc + 16, "OR.W r3, r8", v60_or32_r(cpu.r[8], cpu.r[3]));
    V60_I(pc + 17, "MOVZ.BW slot[r19], r1", cpu.r[1] = mox_read8(cpu.r[19] + f.slot));
    if (shape != part_shape::zoomed) return plain_entry(pc + 18, shape == part_shape::pen ? call_return : 0);
    attributes(pc + 18, 0xC3, false);
    V60_HCALL(pc + 23, call_return, sub_132DC0);
    V60_I(pc + 28, "MOV.W r8, [r10+]", mox_write32(v60_post(10, 4), cpu.r[8]));
    slot_palette(pc + 29);
    return true;
}

// The object's own sprite with both sizes written by a size routine, called
// with the return address ret.
[[nodiscard]] bool scaled_sprite(uint32_t pc, uint32_t ret, v60_code sizes) {
    own_sprite(pc);
    attributes(pc + 3, 0xC3, false);
    V60_HCALL(pc + 8, ret, sizes);
    V60_I(pc + 13, "MOV.W r8, [r10+]", mox_write32(v60_post(10, 4), cpu.r[8]));
    slot_palette(pc + 14);
    return true;
}

// Sizes of kinds 7 and 8: the definition's top six bits with the object's
// home_depth (height) and home_x (width) OR-ed in.
void home_sizes(uint32_t pc) {
    V60_I(pc, "MOVZ.HW [r13+], r2", cpu.r[2] = mox_read16(v60_post(13, 2)));
    V60_I(pc + 1, "AND.W #0xFC00, r2", v60_and32_r(cpu.r[2], 0xFC00));
    V60_I(pc + 2, "OR.H 154[r19], r2", v60_or16_r(cpu.r[2], mox_read16(cpu.r[19] + OBJ_HOME_DEPTH)));
    V60_I(pc + 3, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
    V60_I(pc + 4, "MOVZ.HW [r13+], r2", cpu.r[2] = mox_read16(v60_post(13, 2)));
    V60_I(pc + 5, "AND.W #0xFC00, r2", v60_and32_r(cpu.r[2], 0xFC00));
    V60_I(pc + 6, "OR.H 152[r19], r2", v60_or16_r(cpu.r[2], mox_read16(cpu.r[19] + OBJ_HOME_X)));
    V60_I(pc + 7, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
}

// ---- the draw kinds, reached through the kind table

[[nodiscard]] bool kind_plain() {
    own_sprite(0x132AB0);
    V60_I(0x132AB3, "MOVZ.HW 16[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + OBJ_SPRITE_ID));
    V60_HGO(plain_entry(0x132AB4, v60_made_return(BUILD, 1)));
    V60_HGO(part(0x132AC8, PART2, part_shape::pen, v60_made_return(BUILD, 2)));
    V60_HGO(part(0x132AEE, PART3, part_shape::plain, 0));
    return true;
}

// The size routine leaves the zoom in r9 for the parts.
[[nodiscard]] bool kind_zoomed() {
    V60_HGO(scaled_sprite(0x132B40, v60_made_return(BUILD, 3), sub_132DC0));
    V60_HGO(part(0x132B53, PART2, part_shape::zoomed, v60_made_return(BUILD, 4)));
    V60_HGO(part(0x132B74, PART3, part_shape::zoomed, v60_made_return(BUILD, 5)));
    return true;
}

// The owner's sprite (the long at r19 - 154: the frame entry of the slot
// 160 bytes before) through the shadow pen table.
[[nodiscard]] bool kind_shadow() {
    V60_I(0x132BC0, "MOV.W -154[r19], r13", cpu.r[13] = mox_read32(cpu.r[19] - 154));
    V60_HGO(shadow_entry(0x132BC1, 0x2000, 0x8800, v60_made_return(BUILD, 6), v60_made_return(BUILD, 7)));
    return true;
}

[[nodiscard]] bool kind_owner_shadow_sprite() {
    V60_I(0x132BE0, "MOV.W -154[r19], r13", cpu.r[13] = mox_read32(cpu.r[19] - 154));
    V60_HGO(shadow_entry(0x132BE1, 0x0800, 0x1000, v60_made_return(BUILD, 8), v60_made_return(BUILD, 9)));
    V60_I(0x132BF8, "MOV.B #2, 25[r19]", mox_write8(cpu.r[19] + OBJ_DRAW_KIND, 2));
    return true;
}

// The 16 bytes at object_slot.anim, then kind 0.
[[nodiscard]] bool kind_anim_plain() {
    V60_I(0x132C00, "MOV.W 52[r19], r14", cpu.r[14] = mox_read32(cpu.r[19] + OBJ_ANIM));
    V60_I(0x132C01, "MOVCUH [r14], 8, [r10], 8", v60_move_string(cpu.r[14], 8, cpu.r[10], 8, 2, false, false));
    V60_I(0x132C02, "ADD.W #16, r10", v60_add32_r(cpu.r[10], 16));
    V60_I(0x132C03, "BR 132AB0", V60_HGO(kind_plain()));
    return true;
}

[[nodiscard]] bool kind_bytes_zoomed() {
    V60_HGO(scaled_sprite(0x132C10, v60_made_return(BUILD, 10), sub_132DCB));
    return true;
}

// Turns into kind 3, then draws as kind 2.
[[nodiscard]] bool kind_shadow_twice() {
    V60_I(0x132C30, "MOV.B #3, 25[r19]", mox_write8(cpu.r[19] + OBJ_DRAW_KIND, 3));
    V60_I(0x132C31, "BR 132BC0", V60_HGO(kind_shadow()));
    return true;
}

void kind_framed() {
    V60_I(0x132C40, "MOV.W 52[r19], r14", cpu.r[14] = mox_read32(cpu.r[19] + OBJ_ANIM));
    V60_I(0x132C41, "MOVCUH [r14], 8, [r10], 8", v60_move_string(cpu.r[14], 8, cpu.r[10], 8, 2, false, false));
    V60_I(0x132C42, "ADD.W #16, r10", v60_add32_r(cpu.r[10], 16));
    own_sprite(0x132C43);
    attributes(0x132C46, 0x0F, true);
    home_sizes(0x132C4B);
    V60_I(0x132C53, "MOV.W r8, [r10+]", mox_write32(v60_post(10, 4), cpu.r[8]));
    slot_palette(0x132C54);
    V60_I(0x132C58, "MOVCUH 0x130704, 8, [r10], 8",
          v60_move_string(SPRITE_LIST_HEADER, 8, cpu.r[10], 8, 2, false, false));
    V60_I(0x132C59, "ADD.W #16, r10", v60_add32_r(cpu.r[10], 16));
}

void kind_home_sized() {
    own_sprite(0x132CA0);
    attributes(0x132CA3, 0xC3, true);
    home_sizes(0x132CA8);
    V60_I(0x132CB0, "MOV.W r8, [r10+]", mox_write32(v60_post(10, 4), cpu.r[8]));
    slot_palette(0x132CB1);
}

[[nodiscard]] bool kind_own_shadow_sprite() {
    V60_I(0x132CD0, "MOV.W 6[r19], r13", cpu.r[13] = mox_read32(cpu.r[19] + OBJ_FRAME_ENTRY));
    V60_HGO(shadow_entry(0x132CD1, 0x0800, 0x1000, v60_made_return(BUILD, 11), v60_made_return(BUILD, 12)));
    return true;
}

// Runs the code of the object's draw kind (r0, -1 to 10) through its slot
// of the kind table. Kind -1 ends the build at once.
[[nodiscard]] bool draw_object() {
    V60_I(0x132997, "JMP kind_table[r0 + 1]", (void)v60_slot(0x132997, KIND_TABLE, cpu.r[0] + 1, KIND_COUNT));
    switch (int32_t(cpu.r[0])) {
    case -1:
        V60_I(0x1329C0, "BR 132AA0");
        V60_HRET(0x132AA0);
    case 0:
        V60_I(0x1329C3, "BR 132AB0", V60_HGO(kind_plain()));
        break;
    case 1:
        V60_I(0x1329C6, "BR 132B40", V60_HGO(kind_zoomed()));
        break;
    case 2:
        V60_I(0x1329C9, "BR 132BC0", V60_HGO(kind_shadow()));
        break;
    case 3:
        V60_I(0x1329CC, "BR 132BE0", V60_HGO(kind_owner_shadow_sprite()));
        break;
    case 4:
        V60_I(0x1329CF, "BR 132C00", V60_HGO(kind_anim_plain()));
        break;
    case 5:
        V60_I(0x1329D2, "BR 132C10", V60_HGO(kind_bytes_zoomed()));
        break;
    case 6:
        V60_I(0x1329D5, "BR 132C30", V60_HGO(kind_shadow_twice()));
        break;
    case 7:
        V60_I(0x1329D8, "BR 132C40", kind_framed());
        break;
    case 8:
        V60_I(0x1329DB, "BR 132CA0", kind_home_sized());
        break;
    case 9:
        V60_I(0x1329DE, "BR 132CD0", V60_HGO(kind_own_shadow_sprite()));
        break;
    default:  // 10
        V60_I(0x1329E1, "BR 132CD0", V60_HGO(kind_own_shadow_sprite()));
        break;
    }
    return true;
}

}  // namespace

// Builds the frame's sprite list in the area not written last: every listed
// object from the lowest depth up, newest first within a bucket, each bucket
// emptied as it is visited; then the end marker and frame request bit 4.
V60_ENTRY(sub_13295B) {
    V60_I(0x13295B, "XOR.W #0x8000, sprite_list_pointer", v60_xor32_m(SPRITE_LIST_POINTER, 0x8000));
    V60_I(0x132963, "MOV.W sprite_list_pointer, r10", cpu.r[10] = mox_read32(SPRITE_LIST_POINTER));
    V60_I(0x132968, "CMP.H #0, displayed_object_count", v60_cmp16_m(DISPLAYED_OBJECT_COUNT, 0));
    V60_B(0x13296D, BE, L1329B0);
    V60_I(0x13296F, "MOV.W #0x20F000, r12", cpu.r[12] = DEPTH_BUCKET_HEADS);
    V60_I(0x132975, "MOV.W #960, r18", cpu.r[18] = DEPTH_BUCKET_COUNT);
L13297B:
    V60_I(0x13297B, "SCHCUH [r12], r18, #0", v60_search_words(cpu.r[12], cpu.r[18], 0, false));  // skip empty heads
    V60_B(0x132981, BE, L1329AA);  // none left
    V60_I(0x132983, "MOV.W r28, r12", cpu.r[12] = cpu.r[28]);
    V60_I(0x132985, "SUB.W r27, r18", v60_sub32_r(cpu.r[18], cpu.r[27]));
    V60_I(0x132987, "MOVZ.HW [r12], r19", cpu.r[19] = mox_read16(cpu.r[12]));
    V60_I(0x13298A, "MOV.H #0, [r12]", mox_write16(cpu.r[12], 0));  // the bucket is empty now
    V60_I(0x13298D, "OR.W #0x200000, r19", v60_or32_r(cpu.r[19], 0x200000));
L132993:
    V60_I(0x132993, "MOVS.BW 25[r19], r0", cpu.r[0] = v60_sx8(mox_read8(cpu.r[19] + OBJ_DRAW_KIND)));
    V60_GO(draw_object());
    V60_BR(0x132D4D, L13299C);
L13299C:
    V60_I(0x13299C, "MOVZ.HW 10[r19], r19", cpu.r[19] = mox_read16(cpu.r[19] + OBJ_DEPTH_LINK));
    V60_I(0x1329A0, "TEST.W r19", v60_test32(cpu.r[19]));
    V60_B(0x1329A2, BE, L13297B);
    V60_I(0x1329A4, "OR.W #0x200000, r19", v60_or32_r(cpu.r[19], 0x200000));
    V60_BR(0x1329A8, L132993);
L1329AA:
    V60_I(0x1329AA, "MOV.H #0, displayed_object_count", mox_write16(DISPLAYED_OBJECT_COUNT, 0));
L1329B0:
    V60_I(0x1329B0, "MOV.H #0xFFFF, [r10]", mox_write16(cpu.r[10], 0xFFFF));
    V60_I(0x1329B5, "OR.W #0x10, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 0x10));
    V60_RET(0x1329BB);
}

// One size halfword from [r13+] to [r10+]: with r9 (a byte scale) non-zero,
// its low ten bits become (size x r9) >> 6 under its top six bits.
V60_ENTRY(sub_132A86) {
    V60_I(0x132A86, "MOVZ.HW [r13+], r2", cpu.r[2] = mox_read16(v60_post(13, 2)));
    V60_I(0x132A89, "TEST.B r9", v60_test8(cpu.r[9]));
    V60_B(0x132A8B, BE, L132A9C);
    V60_I(0x132A8D, "MOV.W r2, r3", cpu.r[3] = cpu.r[2]);
    V60_I(0x132A8F, "AND.W #0x3FF, r3", v60_and32_r(cpu.r[3], 0x3FF));
    V60_I(0x132A93, "MUL.W r9, r3", v60_mul32_r(cpu.r[3], cpu.r[9]));
    V60_I(0x132A96, "SHL.W #-6, r3", v60_shl32_r(cpu.r[3], -6));
    V60_I(0x132A98, "AND.W #0xFC00, r2", v60_and32_r(cpu.r[2], 0xFC00));
    V60_I(0x132A9A, "OR.W r3, r2", v60_or32_r(cpu.r[2], cpu.r[3]));
L132A9C:
    V60_I(0x132A9C, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
    V60_RET(0x132A9F);
}

// Pen-table variant: the definition's last long unchanged, then the 16 pen
// halfwords (ROM 0x132D80 for sprite id r0 below 294, else 0x132DA0), each
// with the palette slot r1 rotated left by 4 within the halfword OR-ed in.
V60_ENTRY(sub_132D50) {
    V60_I(0x132D50, "MOV.W [r13+], [r10+]", v60_move32(v60_post(10, 4), v60_post(13, 4)));
    V60_I(0x132D53, "MOV.W #0x132D80, r14", cpu.r[14] = PEN_TABLE_LOW);
    V60_I(0x132D59, "CMP.H #294, r0", v60_cmp16(cpu.r[0], 294));
    V60_B(0x132D5D, BL, L132D65);
    V60_I(0x132D5F, "MOV.W #0x132DA0, r14", cpu.r[14] = PEN_TABLE_HIGH);
L132D65:
    V60_I(0x132D65, "MOV.W r1, r3", cpu.r[3] = cpu.r[1]);
    V60_I(0x132D67, "ROT.H #4, r3", v60_rot16_r(cpu.r[3], 4));
    V60_I(0x132D6A, "MOV.W #16, r15", cpu.r[15] = 16);
L132D6D:
    V60_I(0x132D6D, "MOV.H [r14+], r2", v60_set16(cpu.r[2], mox_read16(v60_post(14, 2))));
    V60_I(0x132D70, "OR.H r3, r2", v60_or16_r(cpu.r[2], cpu.r[3]));
    V60_I(0x132D72, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
    V60_I(0x132D75, "SUB.W #1, r15", v60_sub32_r(cpu.r[15], 1));
    V60_B(0x132D77, BNE, L132D6D);
    V60_RET(0x132D79);
}

namespace {
// Both size halfwords from [r13+] to [r10+]: the low ten bits of the height
// times r9 and of the width times r15, each shifted by r7 (negative: right).
// sub_132DC0 scales both by object_slot.zoom (16384 = 1.0, shift 14);
// sub_132DCB the height by byte +28 and the width by byte +29 (shift 6), a
// zero byte giving size 0 under the kept top bits.
void block_132DC0(uint32_t entry) {
    if (entry == 0x132DCB) goto L132DCB;
    V60_I(0x132DC0, "MOVZ.HW 28[r19], r9", cpu.r[9] = mox_read16(cpu.r[19] + OBJ_ZOOM));
    V60_I(0x132DC4, "MOV.W r9, r15", cpu.r[15] = cpu.r[9]);
    V60_I(0x132DC6, "MOV.W #-14, r7", cpu.r[7] = uint32_t(-14));
    V60_BR(0x132DC9, L132DD6);
L132DCB:
    V60_I(0x132DCB, "MOVZ.BW 28[r19], r9", cpu.r[9] = mox_read8(cpu.r[19] + OBJ_ZOOM));
    V60_I(0x132DCF, "MOVZ.BW 29[r19], r15", cpu.r[15] = mox_read8(cpu.r[19] + OBJ_ZOOM + 1));
    V60_I(0x132DD3, "MOV.W #-6, r7", cpu.r[7] = uint32_t(-6));
L132DD6:
    V60_I(0x132DD6, "MOVZ.HW [r13+], r2", cpu.r[2] = mox_read16(v60_post(13, 2)));
    V60_I(0x132DD7, "MOV.W r2, r3", cpu.r[3] = cpu.r[2]);
    V60_I(0x132DD8, "AND.W #0x3FF, r3", v60_and32_r(cpu.r[3], 0x3FF));
    V60_I(0x132DD9, "MUL.W r9, r3", v60_mul32_r(cpu.r[3], cpu.r[9]));
    V60_I(0x132DDA, "SHL.W r7, r3", v60_shl32_r(cpu.r[3], int8_t(cpu.r[7])));
    V60_I(0x132DDB, "AND.W #0xFC00, r2", v60_and32_r(cpu.r[2], 0xFC00));
    V60_I(0x132DDC, "OR.W r3, r2", v60_or32_r(cpu.r[2], cpu.r[3]));
    V60_I(0x132DDD, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
    V60_I(0x132DDE, "MOVZ.HW [r13+], r2", cpu.r[2] = mox_read16(v60_post(13, 2)));
    V60_I(0x132DDF, "MOV.W r2, r3", cpu.r[3] = cpu.r[2]);
    V60_I(0x132DE0, "AND.W #0x3FF, r3", v60_and32_r(cpu.r[3], 0x3FF));
    V60_I(0x132DE1, "MUL.W r15, r3", v60_mul32_r(cpu.r[3], cpu.r[15]));
    V60_I(0x132DE2, "SHL.W r7, r3", v60_shl32_r(cpu.r[3], int8_t(cpu.r[7])));
    V60_I(0x132DE3, "AND.W #0xFC00, r2", v60_and32_r(cpu.r[2], 0xFC00));
    V60_I(0x132DE4, "OR.W r3, r2", v60_or32_r(cpu.r[2], cpu.r[3]));
    V60_I(0x132DE5, "MOV.H r2, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[2])));
    V60_RET(0x132DE6);
}
}  // namespace

V60_ENTRY(sub_132DC0) { block_132DC0(0x132DC0); }
V60_ENTRY(sub_132DCB) { block_132DC0(0x132DCB); }
