// The sequence object over screen_attack_timer, traced frame by frame for
// timing pairs of the tables' kinds: the capture, the saved copy, the mixer
// and the darkening from 32, the fade back, the restore step and the end;
// then the hold bit at each of those places.
#include <algorithm>
#include <cstdint>

#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11CC45);

namespace {

using namespace stage_test;

constexpr uint16_t WHITE = 0x7FFF;
constexpr uint32_t MIXER_HALFWORDS[] = {SHADOW_SPRITE_CONTROL, SHADOW_BLEND_24, SHADOW_BLEND_28, SHADOW_GROUP_7,
                                        SHADOW_GROUP_6, SHADOW_GROUP_3, SHADOW_GROUP_2};
// The mixer as an attack leaves it and as the darkening sets it.
constexpr uint16_t MIXER_NORMAL[] = {0x8123, 0x4321, 0x4765, 0x0A0A, 0x0B0B, 0x0C0C, 0x0D0D};
constexpr uint16_t MIXER_DARK[] = {0x0123, 0x0321, 0x0765, 0x0A1A, 0x0B1B, 0x0C1C, 0x0D1D};

class Sequence : public AttackTest {
  protected:
    // effect_object as the start leaves it, the timer at 0, an owner, the
    // palette buffer white, the mixer as normal.
    void start(uint16_t fade_back, uint16_t end) {
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x8000);
        mox_write32(EFFECT_OBJECT + OBJ_HANDLER, SEQUENCE_OBJECT);
        mox_write16(EFFECT_OBJECT + EFFECT_FADE_BACK_TIME, fade_back);
        mox_write16(EFFECT_OBJECT + EFFECT_END_TIME, end);
        mox_write32(SCREEN_ATTACK_OWNER, 3);
        mox_write8(SCREEN_ATTACK_GATHERED, 2);
        for (uint32_t i = 0; i < 1024; i++) mox_write16(PALETTE_BUFFER + 2 * i, WHITE);
        for (size_t k = 0; k < 7; k++) mox_write16(MIXER_HALFWORDS[k], MIXER_NORMAL[k]);
        mox_write32(FRAME_REQUEST_BITS, 0x00010001);
        mox_write8(FADE_COMMAND, 0xEE);
    }
    void mixer_is(const uint16_t (&want)[7]) {
        for (size_t k = 0; k < 7; k++) EXPECT_EQ(mox_read16(MIXER_HALFWORDS[k]), want[k]) << k;
    }
    guest_test::call_result frame() {
        cpu.r[20] = EFFECT_OBJECT;
        return call(sub_11CC45);
    }
    uint16_t timer() { return mox_read16(SCREEN_ATTACK_TIMER); }
    uint16_t first_colour() { return mox_read16(PALETTE_BUFFER); }
    bool hold(bool on) {
        if (on) return v60_set1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_HOLD_BIT);
        return v60_clr1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_HOLD_BIT);
    }
};

// One grey level per component: 31 - k of each.
constexpr uint16_t grey(unsigned level) { return uint16_t(level | level << 5 | level << 10); }

TEST_F(Sequence, TracesEachTimingPairFromStartToEnd) {
    struct pair {
        uint16_t fade_back, end;
    } pairs[] = {{60, 100}, {45, 70}, {41, 42}};
    for (const pair &p : pairs) {
        SCOPED_TRACE(p.fade_back);
        SetUp();
        start(p.fade_back, p.end);
        unsigned darkened = 0, brightened = 0;
        for (uint32_t t = 0; t <= uint32_t(p.end) + 1; t++) {
            SCOPED_TRACE(t);
            const uint32_t requests = mox_read32(FRAME_REQUEST_BITS);
            ASSERT_EQ(timer(), t);
            const auto run = frame();
            ASSERT_TRUE(run.returned());
            const uint8_t mode = mox_read8(PALETTE_BUFFER_MODE);
            if (t == p.end + 1u) {
                // The end: freed, globals cleared, nothing counted.
                EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
                EXPECT_EQ(mox_read8(SCREEN_ATTACK_GATHERED), 0u);
                EXPECT_EQ(mox_read32(SCREEN_ATTACK_OWNER), 0u);  // owner, mode, timer
                continue;
            }
            EXPECT_EQ(timer(), t + 1);
            EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(mox_read8(SCREEN_ATTACK_OWNER), t == p.end ? 0u : 3u);
            if (t >= 32 && t < 40) darkened++;
            if (t >= p.fade_back && t < p.end) brightened++;
            EXPECT_EQ(mode, t == 0 ? 1 : (t >= 32 && t < 40) || (t >= p.fade_back && t < p.end) ? 2 : 0);
            if (t == 2) {
                for (uint32_t i = 0; i < 1024; i += 97) {
                    EXPECT_EQ(mox_read16(PALETTE_BUFFER_COPY + 2 * i), WHITE);
                }
            }
            if (t < 32 || t >= p.end) {
                EXPECT_EQ(first_colour(), t < 32 ? WHITE : grey(std::min(31u, 31 - 8 + brightened)));
            }
            if (t >= 32 && t < 40) {
                EXPECT_EQ(first_colour(), grey(31 - darkened));
            }
            if (t >= p.fade_back && t < p.end) {
                EXPECT_EQ(first_colour(), grey(std::min(31u, 31 - 8 + brightened)));
            }
            // The requests and the mixer.
            const uint32_t added = t == 32 ? 0x208 : t == p.fade_back ? 0x008 : t == p.end ? 0x200 : 0;
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), requests | added);
            EXPECT_EQ(mox_read8(FADE_COMMAND), t < 32 ? 0xEE : t < p.fade_back ? 4 : 5);
            if (t < 32 || t >= p.end)
                mixer_is(MIXER_NORMAL);
            else
                mixer_is(MIXER_DARK);
        }
        EXPECT_EQ(darkened, 8u);
    }
}

// With a fade-back time of 36 the brightening starts inside the darkening's
// frames, which it takes over; with an end below the fade-back time the
// colours never come back before the restore step.
TEST_F(Sequence, TheTablesTimesDecideWhichStepsHappen) {
    start(36, 80);
    for (uint32_t t = 0; t < 40; t++) ASSERT_TRUE(frame().returned());
    EXPECT_EQ(first_colour(), grey(31 - 4 + 4));  // four darkened (32-35), four brightened
    EXPECT_EQ(mox_read8(FADE_COMMAND), 5u);
    SetUp();
    start(60, 38);
    for (uint32_t t = 0; t <= 38; t++) ASSERT_TRUE(frame().returned());
    EXPECT_EQ(first_colour(), grey(31 - 6));  // 32-37 darkened, then the restore step
    mixer_is(MIXER_NORMAL);
    EXPECT_EQ(mox_read8(SCREEN_ATTACK_OWNER), 0u);
    EXPECT_EQ(mox_read8(FADE_COMMAND), 4u);
    ASSERT_TRUE(frame().returned());
    EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
}

TEST_F(Sequence, TheHoldBitRepeatsTheStepOfItsTimerValue) {
    // At 2 the copy is taken again every frame.
    start(60, 100);
    for (uint32_t t = 0; t < 2; t++) ASSERT_TRUE(frame().returned());
    hold(true);
    for (uint16_t k = 0; k < 3; k++) {
        mox_write16(PALETTE_BUFFER + 8, uint16_t(0x1111 * (k + 1)));
        ASSERT_TRUE(frame().returned());
        EXPECT_EQ(timer(), 2u);
        EXPECT_EQ(mox_read16(PALETTE_BUFFER_COPY + 8), 0x1111 * (k + 1));
    }
    // Between 32 and 39 the colours go on down to black.
    hold(false);
    while (timer() < 35) ASSERT_TRUE(frame().returned());
    hold(true);
    for (unsigned k = 0; k < 40; k++) ASSERT_TRUE(frame().returned());
    EXPECT_EQ(timer(), 35u);
    EXPECT_EQ(first_colour(), 0u);
    EXPECT_EQ(mox_read8(PALETTE_BUFFER_MODE), 2u);
    // After the fade-back time they climb all the way back to the copy.
    hold(false);
    while (timer() < 61) ASSERT_TRUE(frame().returned());
    hold(true);
    for (unsigned k = 0; k < 40; k++) ASSERT_TRUE(frame().returned());
    EXPECT_EQ(timer(), 61u);
    EXPECT_EQ(first_colour(), WHITE);
    // The end time counts anyway, and the frame after it ends the attack.
    mox_write16(SCREEN_ATTACK_TIMER, 100);
    ASSERT_TRUE(frame().returned());
    EXPECT_EQ(timer(), 101u);
    EXPECT_EQ(mox_read8(SCREEN_ATTACK_OWNER), 0u);
    mixer_is(MIXER_NORMAL);
    ASSERT_TRUE(frame().returned());
    EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read32(SCREEN_ATTACK_OWNER), 0u);
}

}  // namespace
