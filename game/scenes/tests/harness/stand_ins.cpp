// The scenes build of tundra_headless: stand-ins for character 1's fighter,
// the edge-wave spawner, the enemies' initialiser and the stage objects that
// the scripted stages reach (harness.h). None is a translation.
#include <cstdio>

#include "game/scenes/framework.h"
#include "game/scenes/tests/harness/harness.h"
#include "runtime/kit.h"

using namespace scenes;
using namespace scenes_harness;

namespace {

void note(const char *event, uint32_t value) {
    std::fprintf(stderr, "[scenes] %s %X at frame %llu %llu\n", event, value, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
}

}  // namespace

// The enemies' initialiser: an enemy with the harness's handler, counted.
V60_STAND_IN(sub_0726CF) {
    mox_write32(cpu.r[20] + OBJ_HANDLER, ENEMY_HANDLER);
    mox_write8(ENEMY_COUNT, uint8_t(mox_read8(ENEMY_COUNT) + 1));
    note("enemy", mox_read16(SPAWN_COUNT));
    V60_RET(0x0726CF);
}

V60_STAND_IN(sub_0665D4) { V60_RET(0x0665D4); }  // edge-wave spawner

// ---- the scripted stages' stage objects

namespace {

uint16_t next_sprite(uint32_t object) { return uint16_t(HARNESS_SPRITES + (object - SMALL_OBJECT_POOL) / OBJECT_SLOT_SIZE % 16); }

// r20 shown at the fixed depth at (x, depth) with a sprite of its own.
void show(uint32_t object, uint16_t x, uint16_t depth) {
    const uint16_t sprite = next_sprite(object);
    mox_write16(object + OBJ_FLAGS, 0x8000);
    mox_write32(object + OBJ_HANDLER, SHOWN_HANDLER);
    mox_write16(object + OBJ_SPRITE_ID, sprite);
    mox_write32(object + OBJ_FRAME_ENTRY, SPRITE_FRAME_TABLE + 16u * sprite);
    mox_write16(object + OBJ_X_INT, x);
    mox_write16(object + OBJ_DEPTH_INT, depth);
    mox_write16(object + OBJ_HEIGHT_INT, 0x1000);
    mox_write16(object + OBJ_SCREEN_X, uint16_t(x & 0xFF));
    mox_write16(object + OBJ_SCREEN_Y, uint16_t(40 + (depth & 0x7F)));
}

// An initialiser given r20: the object shown, the call noted.
void shown(uint32_t routine) {
    show(cpu.r[20], uint16_t(mox_read16(CAMERA_X) + 40 + 24 * (cpu.r[20] / OBJECT_SLOT_SIZE % 8)), 0x1080);
    note("object", routine);
    V60_RET(routine);
}

// A routine without inputs: one small-pool object of its own, shown.
void one_object(uint32_t routine) {
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if (!(mox_read16(o + OBJ_FLAGS) & 0x8000)) {
            for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k += 2)
                if (k != OBJ_SLOT_NUMBER) mox_write16(o + k, 0);
            show(o, uint16_t(mox_read16(CAMERA_X) + 80), 0x10A0);
            break;
        }
    note("object", routine);
    V60_RET(routine);
}

}  // namespace

// Stage 21: a layer-bound object every 224 calls; the closing objects.
V60_STAND_IN(sub_069F5F) {
    const uint8_t left = uint8_t(mox_read8(EFFECT_INDEX) - 1);
    mox_write8(EFFECT_INDEX, left);
    if (left != 0) V60_RET(0x069F5F);
    else {
        mox_write8(EFFECT_INDEX, LAYER_OBJECT_CALLS);
        one_object(0x069F5F);
    }
}
V60_STAND_IN(sub_06A2C2) { one_object(0x06A2C2); }

// Stage 6: the sequence object (r20), which sets effect_index to 255 and
// asks for the span window.
V60_STAND_IN(sub_067FE8) {
    mox_write8(EFFECT_INDEX, 255);
    mox_write8(SPAN_WINDOW + SPAN_REQUEST, 1);
    shown(0x067FE8);
}

// Stage 10: the steps' object groups.
V60_STAND_IN(sub_069F0A) { one_object(0x069F0A); }
V60_STAND_IN(sub_06A06C) { one_object(0x06A06C); }
