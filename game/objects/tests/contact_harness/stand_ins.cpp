// The contact build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out. In its first call it clears and numbers
// the slots and lays out a fighter, two targets (one with a vitality gauge) and
// an enemy (contact_harness.h), animated by the object engine's stepper. Every
// call it runs the executor (the sparks' and the gauge's handlers among it),
// the fighter's area check on its attack frame and the enemy's attack check,
// then consumes the posted hits as the objects' own routines would (damage, the
// gauge bar and the player's vitality cells redrawn, the request cleared),
// builds the sprite list and counts frame_counter. It is no translation.
#include "game/objects/objects.h"
#include "game/objects/tests/contact_harness/contact_harness.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

using namespace objects;
using namespace contact_harness;

V60_EXTERN(sub_065FA7);
V60_EXTERN(sub_06602B);
V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_133FD1);
V60_EXTERN(sub_134210);
V60_EXTERN(sub_134254);
V60_EXTERN(sub_1341A0);
V60_EXTERN(sub_1341EA);
V60_EXTERN(sub_1341FB);

namespace {

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }
constexpr uint32_t CAMERA_X_AT = 0x20AE02, CAMERA_Y_AT = 0x20AE06;

// Each helper is one instruction at pc, which moves on past it.
void move16(uint32_t &pc, uint32_t offset, uint16_t value) {
    V60_I(pc++, "MOV.H #value, offset[r20]", mox_write16(cpu.r[20] + offset, value));
}
void move32(uint32_t &pc, uint32_t offset, uint32_t value) {
    V60_I(pc++, "MOV.W #value, offset[r20]", mox_write32(cpu.r[20] + offset, value));
}
void move8(uint32_t &pc, uint32_t offset, uint8_t value) {
    V60_I(pc++, "MOV.B #value, offset[r20]", mox_write8(cpu.r[20] + offset, value));
}
void object(uint32_t &pc, unsigned number) {
    V60_I(pc++, "MOV.W #object, r20", cpu.r[20] = slot(number));
}
[[nodiscard]] bool call(uint32_t &pc, v60_code routine) {
    pc++;
    V60_HCALL(pc - 1, pc, routine);
    return true;
}

// An active object stepping its anim_script (sub_133B2B) at x, depth, the
// harness's height, with a vitality.
void animated(uint32_t &pc, unsigned number, uint32_t script, uint16_t x, uint16_t depth, uint8_t orient) {
    object(pc, number);
    move16(pc, OBJ_FLAGS, 0x8000);
    move32(pc, OBJ_HANDLER, 0x133B2B);
    move32(pc, OBJ_ANIM, script);
    move8(pc, OBJ_FRAME_TIMER, 1);
    move8(pc, OBJ_ORIENT, orient);
    move16(pc, OBJ_X_INT, x);
    move16(pc, OBJ_DEPTH_INT, depth);
    move16(pc, OBJ_HEIGHT_INT, HEIGHT);
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    V60_HGO(call(pc, sub_132550));
    V60_I(pc++, "MOV.B #0, game_flags", mox_write8(GAME_FLAGS, 0));
    V60_I(pc++, "MOV.B #players, active_player_count", mox_write8(ACTIVE_PLAYER_COUNT, PLAYERS_IN_PLAY));
    V60_I(pc++, "MOV.H #camera_x, camera_x", mox_write16(CAMERA_X_AT, contact_harness::CAMERA_X));
    V60_I(pc++, "MOV.H #camera_y, camera_y", mox_write16(CAMERA_Y_AT, contact_harness::CAMERA_Y));
    animated(pc, FIGHTER_SLOT, romset_synth::OBJECT_CONTACT_HARNESS_FIGHTER, FIGHTER_X, FIGHTER_DEPTH, 0);
    move32(pc, OBJ_OWNER, PLAYER_RECORDS);
    move8(pc, OBJ_VITALITY, FIGHTER_VITALITY);
    V60_I(pc++, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
    V60_I(pc++, "MOV.B #lives, 48[r21]", mox_write8(cpu.r[21] + PLAYER_LIVES, FIGHTER_LIVES));
    V60_HGO(call(pc, sub_134254));
    V60_HGO(call(pc, sub_134210));
    animated(pc, TARGET_SLOT, romset_synth::OBJECT_CONTACT_HARNESS_BODY, TARGET_X, TARGET_DEPTH, 0);
    move8(pc, OBJ_VITALITY, TARGET_VITALITY);
    animated(pc, FOE_SLOT, romset_synth::OBJECT_CONTACT_HARNESS_ENEMY, ENEMY_X, ENEMY_DEPTH, 8);
    move8(pc, OBJ_VITALITY, ENEMY_VITALITY);
    animated(pc, GAUGE_RECORD_SLOT, romset_synth::OBJECT_CONTACT_HARNESS_BODY, GAUGE_RECORD_X, GAUGE_RECORD_DEPTH, 0);
    move16(pc, OBJ_VITALITY, GAUGE_RECORD_VITALITY);
    move16(pc, ACTOR_MAX_VITALITY, GAUGE_RECORD_VITALITY);
    move8(pc, ACTOR_GAUGE_KIND, GAUGE_KIND);
    move8(pc, OBJ_HIT_FLAGS, 0xC0);
    V60_HGO(call(pc, sub_133FD1));
    return true;
}

// The object's own routine taking a posted hit: damage (and its redraw),
// then the request cleared.
[[nodiscard]] bool take_hit(uint32_t pc, unsigned number, v60_code damage, v60_code redraw) {
    object(pc, number);
    V60_I(pc++, "TEST.B 113[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_ACTION_REQUEST)));
    V60_I(pc++, "BE taken", if (v60_e()) return true);
    V60_I(pc++, "MOV.W #0, r8", cpu.r[8] = 0);
    V60_HGO(call(pc, damage));
    if (redraw) V60_HGO(call(pc, redraw));
    move8(pc, OBJ_ACTION_REQUEST, 0);
    return true;
}

[[nodiscard]] bool frame(uint32_t pc) {
    V60_HGO(call(pc, sub_132936));
    object(pc, FIGHTER_SLOT);
    V60_HGO(call(pc, sub_065FA7));
    object(pc, FOE_SLOT);
    V60_HGO(call(pc, sub_06602B));
    V60_I(pc++, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
    V60_HGO(take_hit(pc, FIGHTER_SLOT, sub_1341EA, sub_134254));
    V60_HGO(take_hit(pc + 0x10, TARGET_SLOT, sub_1341FB, nullptr));
    V60_HGO(take_hit(pc + 0x20, GAUGE_RECORD_SLOT, sub_1341A0, nullptr));
    V60_HGO(take_hit(pc + 0x30, FOE_SLOT, sub_1341FB, nullptr));
    pc += 0x40;
    V60_HGO(call(pc, sub_13295B));
    return true;
}

}  // namespace

// Game flow stand-in: the contact harness's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100C00);
    V60_GO(lay_out(0x100B00));
L100C00:
    V60_GO(frame(0x100C00));
    V60_I(0x100A32, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A33);
}
