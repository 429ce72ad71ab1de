// The scenes build of tundra_headless: stand-ins for character 1's fighter,
// the edge-wave spawner, the enemies' initialiser and the stage objects that
// the scripted stages reach (harness.h). None is a translation.
#include <cstdio>

#include "game/scenes/framework.h"
#include "game/scenes/tests/harness/harness.h"
#include "runtime/kit.h"

using namespace scenes;
using namespace scenes_harness;

V60_EXTERN(sub_132EF0);  // display at the fixed depth
V60_EXTERN(sub_135A79);  // span writer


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

// Stage 32: a flyer every 32 frames; the span object counting its timer
// down from 3 and then its index, drawing the span of each index through
// the span writer, gone at 0; the prop shown.
V60_STAND_IN(sub_06AE5A) {
    if ((mox_read16(FRAME_COUNTER) & 31) == 0) one_object(0x06AE5A);
    else V60_RET(0x06AE5A);
}
V60_STAND_IN(sub_06AD7B) {
    const uint32_t o = cpu.r[20];
    uint8_t timer = mox_read8(o + OBJ_FRAME_TIMER);
    if (--timer == 0) {
        timer = 3;
        mox_write8(o + OBJ_FRAME_INDEX, uint8_t(mox_read8(o + OBJ_FRAME_INDEX) - 1));
    }
    mox_write8(o + OBJ_FRAME_TIMER, timer);
    if (mox_read8(o + OBJ_FRAME_INDEX) == 0) {
        mox_write16(o + OBJ_FLAGS, 0);
        note("span_gone", mox_read16(FRAME_COUNTER));
        V60_RET(0x06AD7B);
    } else {
        cpu.r[6] = 160;  // centre column and line
        cpu.r[7] = 160;
        V60_JMP(0x06AD7B, sub_135A79);
    }
}
V60_STAND_IN(sub_06AE2B) { V60_JMP(0x06AE2B, sub_132EF0); }

// Stage 9: the layer-scroll drivers, which let the event go
// (stage_event_flags bit 7).
V60_STAND_IN(sub_070CF8) {
    mox_write8(STAGE_EVENT_FLAGS, uint8_t(mox_read8(STAGE_EVENT_FLAGS) & 0x7F));
    one_object(0x070CF8);
}

