/*
 * Builds the guest state that contact tests start from. SetUp clears and numbers the slots, place
 * then fills in single objects, and the lay functions write attack scripts and tables into the
 * program image. inputs comes last, just before the routine under test is called, because it
 * overwrites the registers.
 */
#include "game/objects/tests/contact_fixture.h"

#include "runtime/kit.h"

V60_EXTERN(sub_132550);  // all slots cleared and numbered
V60_EXTERN(sub_133665);  // palette slot manager reset

namespace contact_test {

using guest_test::put16;
using guest_test::put32;
using guest_test::put8;

void ContactTest::SetUp() {
    ObjectsTest::SetUp();
    EXPECT_TRUE(call(sub_132550).returned());
    EXPECT_TRUE(call(sub_133665).returned());
}

// Writes no slot number and leaves other fields alone, so it relies on the clearing and numbering
// done in SetUp.
void ContactTest::place(uint32_t object, uint16_t x, uint16_t depth, uint16_t height, int left, int right, int top,
                        int bottom) {
    mox_write16(object + OBJ_FLAGS, 0x8000);
    const uint32_t axes[3][3] = {{OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X},
                                 {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH},
                                 {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}};
    const uint16_t values[3] = {x, depth, height};
    for (unsigned a = 0; a < 3; a++)
        for (uint32_t offset : axes[a]) mox_write16(object + offset, values[a]);
    mox_write16(object + OBJ_GROUND, height);
    mox_write8(object + OBJ_CONTACT, 1);
    mox_write8(object + OBJ_CLASS, 0);
    mox_write8(object + OBJ_ACTION_REQUEST, 0);
    // Box edges are absolute and wrap to 16 bits: x 0x1000 with left -10 gives 0x0FF6.
    mox_write16(object + OBJ_BOX_LEFT, uint16_t(x + left));
    mox_write16(object + OBJ_BOX_RIGHT, uint16_t(x + right));
    mox_write16(object + OBJ_BOX_TOP, uint16_t(height + top));
    mox_write16(object + OBJ_BOX_BOTTOM, uint16_t(height + bottom));
}

uint32_t ContactTest::lay_attack(uint32_t address, const header &h, const std::vector<frame> &frames) {
    const uint8_t bytes[8] = {h.hit_type, h.request, h.damage, uint8_t(h.left), uint8_t(h.right),
                              uint8_t(h.top), uint8_t(h.bottom), uint8_t(h.frame)};
    // The header lies just below the script, so it is reached by negative offsets from the
    // script's address: damage at -6, the attack frame at -1.
    for (unsigned k = 0; k < 8; k++) put8(address + k, bytes[k]);
    const uint32_t script = address + 8;
    put16(script, 0);
    put16(script + 2, 0);
    // The frame count, followed from offset 6 by 6 bytes for each frame; two frames end 18 bytes
    // after the script's start.
    put16(script + 4, uint16_t(frames.size()));
    uint32_t at = script + 6;
    for (const frame &f : frames) {
        put8(at, f.duration);
        put8(at + 1, 0);
        put8(at + 2, uint8_t(f.dx));
        put8(at + 3, uint8_t(f.dz));
        put16(at + 4, f.sprite);
        at += 6;
    }
    return script;
}

void ContactTest::lay_table(uint32_t address, const std::vector<uint32_t> &from_minus_one) {
    // The first script lands below address as entry -1, so those 4 bytes must be free; three
    // scripts fill address - 4, address and address + 4.
    uint32_t at = address - 4;
    for (uint32_t script : from_minus_one) {
        put32(at, script);
        at += 4;
    }
}

uint32_t ContactTest::enemy_attack(int index) { return mox_read32(ENEMY_ATTACK_TABLE + 4 * index); }

void ContactTest::inputs(uint32_t attacker, uint32_t target, uint32_t table) {
    // Has to come first, since the canaries would overwrite the three registers set below.
    fill_canaries();
    cpu.r[20] = attacker;
    cpu.r[15] = target;
    cpu.r[11] = table;
}

}  // namespace contact_test
