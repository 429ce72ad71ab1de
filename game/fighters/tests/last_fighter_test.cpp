// The last-fighter sequence: the countdown marker over the fighter's last
// place (kept on screen), the hook of the effect_object with the sound
// level saved and silenced, the marker's frames and palettes, and the
// hook's darken, hold and brighten steps with the mixer put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10714A);  // last_fighter_sequence
V60_EXTERN(sub_107242);  // countdown_marker_task
V60_EXTERN(sub_1072E2);  // last_fighter_hook
V60_EXTERN(sub_11CD36);  // brighten step

namespace {

using namespace fighters_test;

constexpr uint32_t MARKER = SMALL_OBJECT_POOL;
constexpr uint32_t COUNTS = 0x20F800;
constexpr uint32_t DARKEN = 0x11CDA2, BRIGHTEN = 0x11CD36, SCREEN_FIXED = 0x132EAC;
constexpr uint16_t TABLE_IDS[4] = {420, 417, 418, 419};  // as the synthetic set lays 0x1072C5
constexpr uint32_t NEIGHBOUR = MIXER_SHADOW + 2 * 4;  // inside the long at group 3's shadow
constexpr uint32_t SHADOWS[8] = {SHADOW_SPRITE_CONTROL, SHADOW_BLEND_24, SHADOW_BLEND_28, SHADOW_GROUP_2,
                                 SHADOW_GROUP_3, SHADOW_GROUP_5, SHADOW_GROUP_6, SHADOW_GROUP_7};

class LastFighterTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        mox_write8(SCREEN_ATTACK_OWNER, 0);
        mox_write8(SOUND_LEVEL, 0x37);
        mox_write8(SOUND_LEVEL_SEND, 0x80);
        mox_write8(MARKER_TIMER, 5);
        mox_write8(PLAYER + PLAYER_COUNTDOWN, 7);
    }
    guest_test::call_result sequence() {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER;
        watch();
        return call(sub_10714A);
    }
    static unsigned sounds_of(uint8_t code) {
        unsigned n = 0;
        for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) n += mox_read8(kernel::SOUND_RING_CODES + k) == code;
        return n;
    }
    static uint8_t slot_of(uint16_t id) { return mox_read8(PALETTE_ID_SLOTS + id); }
    guest_test::call_result marker_frame() {
        cpu.r[20] = MARKER;
        watch();
        return call(sub_107242);
    }
    guest_test::call_result hook_frame() {
        cpu.r[20] = EFFECT_OBJECT;
        watch();
        return call(sub_1072E2);
    }
};

// The marker over the fighter's screen place (depth + height carry the
// 0x1000 of world heights), 56 pixels up, kept within
// x 0x103E-0x1102 and y 0x1038-0x10D0 in 16 bits.
TEST_F(LastFighterTest, TheMarkerIsClampedToTheScreen) {
    struct row {
        uint16_t dx, dy, x, y;
    };
    const row rows[] = {{0x0080, 0x1080, 0x1080, 0x1048}, {0x003D, 0x106F, 0x103E, 0x1038},
                        {0x003E, 0x1070, 0x103E, 0x1038}, {0x0102, 0x1108, 0x1102, 0x10D0},
                        {0x0103, 0x1109, 0x1102, 0x10D0}, {0xFFFB, 0x0FF0, 0x103E, 0x1038},
                        {0xF000, 0x8000, 0x103E, 0x10D0}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dx << " " << c.dy);
        SetUp();
        mox_write16(FIGHTER + OBJ_X_INT, uint16_t(CAMERA_AT_X + c.dx));
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, 0x0400);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, uint16_t(CAMERA_AT_Y + c.dy - 0x0400));
        ASSERT_TRUE(sequence().returned());
        EXPECT_EQ(mox_read16(MARKER + OBJ_SAVED_X), c.x);
        EXPECT_EQ(mox_read16(MARKER + OBJ_SAVED_DEPTH), c.y);
        EXPECT_EQ(mox_read16(MARKER + OBJ_SAVED_HEIGHT), 0u);
    }
}

// The whole start: the marker with 416 in both parts, marker_timer 64,
// bit 7, the hook (hold flag 0, its step counter left), the level saved
// and silenced, sound 141; r20 and r21 back.
TEST_F(LastFighterTest, TheSequenceMakesTheMarkerAndInstallsTheHook) {
    mox_write16(SCREEN_ATTACK_TIMER, 0);
    mox_write8(EFFECT_HOLD, 9);
    const auto run = sequence();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(cpu.r[21], PLAYER);
    EXPECT_EQ(mox_read16(MARKER + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(MARKER + OBJ_HANDLER), COUNTDOWN_MARKER_TASK);
    EXPECT_EQ(mox_read32(MARKER + OBJ_OWNER), PLAYER);
    EXPECT_EQ(mox_read32(MARKER + OBJ_ANIM), ANIM_COUNTDOWN_MARKER);
    EXPECT_EQ(mox_read8(MARKER + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read8(MARKER + OBJ_COUNTER), 3u);
    EXPECT_EQ(mox_read16(MARKER + OBJ_PALETTE_ID), MARKER_PALETTE);
    EXPECT_EQ(mox_read16(MARKER + OBJ_PART2_PALETTE_ID), MARKER_PALETTE);
    const uint8_t s = mox_read8(MARKER + OBJ_PALETTE_SLOT);
    EXPECT_EQ(mox_read8(MARKER + OBJ_PART2_PALETTE_SLOT), s);
    EXPECT_EQ(slot_of(MARKER_PALETTE), s);
    EXPECT_EQ(mox_read8(COUNTS + s), 2u);
    EXPECT_EQ(mox_read8(MARKER_TIMER), 64u);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) >> 7 & 1, 1u);
    EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(EFFECT_OBJECT + OBJ_HANDLER), LAST_FIGHTER_HOOK);
    EXPECT_EQ(mox_read8(EFFECT_HOLD), 0u);
    EXPECT_EQ(mox_read8(SOUND_LEVEL_SAVED), 0x37u);
    EXPECT_EQ(mox_read8(SOUND_LEVEL), 0u);
    EXPECT_EQ(mox_read8(SOUND_LEVEL_SEND), 0x81u);
    EXPECT_EQ(sounds_of(LAST_FIGHTER_SOUND), 1u);
}

// A screen-wide attack: the marker alone. Bit 7 already set: the marker
// and marker_timer only. A full pool: no marker, the rest as ever.
TEST_F(LastFighterTest, AnAttackABitAlreadySetOrAFullPoolLeaveOutTheirParts) {
    struct row {
        uint8_t owner;
        bool bit7, full;
        bool marker, timer, hook;
    };
    for (const row &c : {row{2, false, false, true, false, false}, row{0, true, false, true, true, false},
                         row{0, false, true, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.owner) << c.bit7 << c.full);
        SetUp();
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        if (c.bit7) mox_write32(FRAME_REQUEST_BITS, 0x80);
        if (c.full)
            for (uint32_t r = SMALL_OBJECT_POOL; r < OBJECT_SLOTS_END; r += OBJECT_SLOT_SIZE)
                mox_write16(r + OBJ_FLAGS, 0x8001);
        const auto run = sequence();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(mox_read32(MARKER + OBJ_HANDLER) == COUNTDOWN_MARKER_TASK, c.marker);
        EXPECT_EQ(mox_read8(MARKER_TIMER), c.timer ? 64u : 5u);
        EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS) == 0x8000, c.hook);
        EXPECT_EQ(sounds_of(LAST_FIGHTER_SOUND), c.hook ? 1u : 0u);
        EXPECT_EQ(mox_read8(SOUND_LEVEL), c.hook ? 0u : 0x37u);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) >> 7 & 1, c.owner ? 0u : 1u);
    }
}

// The marker's frames: the countdown as the frame (0 while negative), its
// palettes every third frame from 416 through entries 1, 2, 3, 0, 1; the
// screen-fixed display every frame.
TEST_F(LastFighterTest, TheMarkerShowsTheCountdownInChangingPalettes) {
    ASSERT_TRUE(sequence().returned());
    const uint8_t countdowns[] = {7, 7, 6, 0, 0x80, 0xFF, 3, 2, 1, 9, 8, 5, 4};
    uint16_t id = MARKER_PALETTE;
    unsigned entry = 0;
    for (unsigned n = 0; n < sizeof countdowns; n++) {
        SCOPED_TRACE(n);
        mox_write8(PLAYER + PLAYER_COUNTDOWN, countdowns[n]);
        const auto run = marker_frame();
        EXPECT_TRUE(run.returned());
        EXPECT_TRUE(ticked(SCREEN_FIXED));
        EXPECT_EQ(mox_read8(MARKER + OBJ_FRAME_INDEX), countdowns[n] & 0x80 ? 0u : countdowns[n]);
        EXPECT_EQ(mox_read8(MARKER + OBJ_FRAME_TIMER), 1u);
        if (n % 3 == 2) {
            entry = (entry + 1) & 3;
            id = TABLE_IDS[entry];
            // The id read as one halfword at its odd address, through the bus.
            const mox_bus_access read{'r', 16, MARKER_PALETTES + 2 * entry, id};
            EXPECT_EQ(std::count(bus_accesses().begin(), bus_accesses().end(), read), 1);
        }
        EXPECT_EQ(mox_read16(MARKER + OBJ_PALETTE_ID), id);
        EXPECT_EQ(mox_read16(MARKER + OBJ_PART2_PALETTE_ID), id);
        EXPECT_EQ(mox_read8(MARKER + STATE_PARAM), entry);
        EXPECT_EQ(mox_read8(MARKER + OBJ_PALETTE_SLOT), slot_of(id));
        EXPECT_EQ(mox_read8(MARKER + OBJ_PART2_PALETTE_SLOT), slot_of(id));
        EXPECT_EQ(mox_read8(COUNTS + slot_of(id)), 2u);
    }
}

// Bit 7 cleared or a game over pending: the marker frees itself without a
// display, both its palette references released.
TEST_F(LastFighterTest, TheMarkerFreesItselfUndisplayed) {
    for (int way = 0; way < 2; way++) {
        SCOPED_TRACE(way);
        SetUp();
        ASSERT_TRUE(sequence().returned());
        const uint8_t s = mox_read8(MARKER + OBJ_PALETTE_SLOT);
        if (way == 0)
            mox_write32(FRAME_REQUEST_BITS, mox_read32(FRAME_REQUEST_BITS) & ~0x80u);
        else
            mox_write8(GAME_FLAGS, 0x40);
        const auto run = marker_frame();
        EXPECT_TRUE(run.returned());
        EXPECT_FALSE(ticked(SCREEN_FIXED));
        EXPECT_EQ(mox_read16(MARKER + OBJ_FLAGS), 0u);
        EXPECT_EQ(mox_read8(COUNTS + s), 0u);
    }
}

// The hook over 30 frames with bit 7 cleared at a chosen step: buffer mode
// 1 at step 0, 2 after each palette step; the reference copy at step 2;
// step 3's mixer bits and request bits; eight darken and eight brighten
// steps with the hold at 11; the end puts the shadows back as they were
// and commits them.
TEST_F(LastFighterTest, TheHookDarkensHoldsBrightensAndPutsTheMixerBack) {
    for (unsigned release : {11u, 15u}) {
        SCOPED_TRACE(release);
        SetUp();
        std::map<uint32_t, uint16_t> before;
        for (unsigned k = 0; k < 8; k++) {
            const uint16_t v = uint16_t(0x5A5A ^ (k * 0x1111)) | 0xC000;  // the bits the hook changes: set
            const uint16_t w = uint16_t(v & ~0x0010);                       // bank bit 4 clear
            mox_write16(SHADOWS[k], k < 3 ? v : w);
            before[SHADOWS[k]] = mox_read16(SHADOWS[k]);
        }
        mox_write16(NEIGHBOUR, 0x1234);  // a neighbour the long RMWs keep
        for (uint32_t k = 0; k < 1024; k++) mox_write16(PALETTE_BUFFER + 2 * k, uint16_t(0x7FFF - 3 * k));
        mox_write32(FRAME_REQUEST_BITS, 0x00010000);
        ASSERT_TRUE(sequence().returned());
        ASSERT_EQ(mox_read16(SCREEN_ATTACK_TIMER), 0u);
        unsigned darkens = 0, brightens = 0;
        for (unsigned frame = 0; frame < 30; frame++) {
            SCOPED_TRACE(frame);
            const uint16_t t = mox_read16(SCREEN_ATTACK_TIMER);
            if (frame == release) mox_write32(FRAME_REQUEST_BITS, mox_read32(FRAME_REQUEST_BITS) & ~0x80u);
            if (mox_read16(EFFECT_OBJECT + OBJ_FLAGS) == 0) break;
            EXPECT_TRUE(hook_frame().returned());
            const std::vector<uint32_t> steps = entered({DARKEN, BRIGHTEN});
            darkens += unsigned(std::count(steps.begin(), steps.end(), DARKEN));
            brightens += unsigned(std::count(steps.begin(), steps.end(), BRIGHTEN));
            const uint8_t mode = mox_read8(PALETTE_BUFFER_MODE);
            if (t >= 20) {
                EXPECT_EQ(mox_read32(SCREEN_ATTACK_OWNER), 0u);
                EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
                for (const auto &[at, v] : before) EXPECT_EQ(mox_read16(at), v) << std::hex << at;
                EXPECT_EQ(mox_read16(NEIGHBOUR), 0x1234u);
                EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) >> 9 & 1, 1u);
                continue;
            }
            EXPECT_EQ(mode, t == 0 ? 1u : (t >= 3 && t != 11) ? 2u : 0u);
            EXPECT_EQ(steps.size(), (t >= 3 && t <= 10) || (t >= 12 && t <= 19) ? 1u : 0u);
            if (t == 2) {
                for (uint32_t k : {0u, 1u, 511u, 1023u})
                    EXPECT_EQ(mox_read16(PALETTE_BUFFER_COPY + 2 * k), uint16_t(0x7FFF - 3 * k));
            }
            if (t == 3) {
                EXPECT_EQ(mox_read16(SHADOW_SPRITE_CONTROL) >> 15, 0u);
                EXPECT_EQ(mox_read16(SHADOW_BLEND_24) >> 14 & 1, 0u);
                EXPECT_EQ(mox_read16(SHADOW_BLEND_28) >> 14 & 1, 0u);
                for (unsigned k = 3; k < 8; k++) EXPECT_EQ(mox_read16(SHADOWS[k]) >> 4 & 1, 1u);
                EXPECT_EQ(mox_read8(FADE_COMMAND), 4u);
                EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 0x0208u, 0x0208u);
                EXPECT_EQ(mox_read16(NEIGHBOUR), 0x1234u);
            }
            if (t == 12) {
                EXPECT_EQ(mox_read8(FADE_COMMAND), 5u);
            }
            const bool hold = t == 11 && frame < release;
            EXPECT_EQ(mox_read16(SCREEN_ATTACK_TIMER), hold ? t : t + 1);
        }
        EXPECT_EQ(darkens, 8u);
        EXPECT_EQ(brightens, 8u);
        EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
        // Darkened eight times and brightened eight times: back to the copy,
        // except colours with a component that the darkening took to 0 (red
        // 2 and green 0 in entries 511 and 1023): the brighten step limits
        // whole colour words, so that component overshoots while the higher
        // ones climb and falls back one step later.
        for (uint32_t k : {0u, 1u}) EXPECT_EQ(mox_read16(PALETTE_BUFFER + 2 * k), uint16_t(0x7FFF - 3 * k));
        for (uint32_t k : {511u, 1023u}) EXPECT_NE(mox_read16(PALETTE_BUFFER + 2 * k), uint16_t(0x7FFF - 3 * k));
        EXPECT_TRUE(call(sub_11CD36).returned());
        for (uint32_t k : {0u, 1u, 511u, 1023u})
            EXPECT_EQ(mox_read16(PALETTE_BUFFER + 2 * k), uint16_t(0x7FFF - 3 * k));
    }
}

// Installed while the step counter is not 0: the hook goes on from there.
TEST_F(LastFighterTest, AHookInstalledMidwayGoesOnFromItsStep) {
    mox_write16(SCREEN_ATTACK_TIMER, 15);
    ASSERT_TRUE(sequence().returned());
    unsigned frames = 0;
    while (mox_read16(EFFECT_OBJECT + OBJ_FLAGS) != 0 && frames < 10) {
        EXPECT_TRUE(hook_frame().returned());
        frames++;
    }
    EXPECT_EQ(frames, 6u);  // steps 15-19 brighten, 20 ends
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) >> 7 & 1, 1u);
}

}  // namespace
