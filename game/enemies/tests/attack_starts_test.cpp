// The attack starts: each start's sound, hit sound, hit stop (set or
// kept), state and script (a variant of 16 or more by its low four bits),
// the enter-state tail's clears and what it keeps, stepping the script to
// its frame 1; a start posted as a request runs the new state's handler in
// the same game frame; request 37 in states 10 and 11 goes on as the
// follow-up attack, in state 12 starts state 10 anew; the handler of states
// 10 and 11 chains into state 12 only on frame 0 with timer 2, so a script
// whose first frame lasts one game frame never chains.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/attack_fixture.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_0732D3);
V60_EXTERN(sub_0732F0);
V60_EXTERN(sub_07331F);
V60_EXTERN(sub_073340);
V60_EXTERN(sub_073363);
V60_EXTERN(sub_0733B6);

namespace {

using namespace enemies_test;

constexpr uint8_t VARIANT = 19;  // row 3
constexpr int KEPT = -1;

class AttackStartTest : public AttackTest {};

struct start_case {
    const char *name;
    v60_code code;
    uint8_t state_before;
    uint8_t sound, hit_sound;
    int hit_stop;
    uint8_t state;
    uint32_t table;  // 0: the fixed script
    std::vector<uint32_t> own;  // the start's own addresses before the tail
};

TEST_F(AttackStartTest, EachStartSetsItsSoundsHitStopStateAndTheVariantsScriptThroughTheTail) {
    const std::vector<uint32_t> at_07331F = join({span(0x07331F, 0x073320), span(0x073321, 0x073325)});
    const start_case cases[] = {
        {"37/43", sub_0732F0, STATE_STAND, ATTACK_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT, STATE_GROUND_ATTACK,
         ATTACK_ANIMS_10, span(0x0732F0, 0x0732FA)},
        {"37/43 in state 10", sub_0732F0, STATE_GROUND_ATTACK, FOLLOW_UP_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT,
         STATE_ATTACK_12, ATTACK_ANIMS_12, join({span(0x0732F0, 0x0732F3), at_07331F})},
        {"37/43 in state 11", sub_0732F0, STATE_GROUND_ATTACK_HIT, FOLLOW_UP_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT,
         STATE_ATTACK_12, ATTACK_ANIMS_12, join({span(0x0732F0, 0x0732F1), at_07331F})},
        {"37/43 in state 12", sub_0732F0, STATE_ATTACK_12, ATTACK_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT,
         STATE_GROUND_ATTACK, ATTACK_ANIMS_10, span(0x0732F0, 0x0732FA)},
        {"38", sub_07331F, STATE_STAND, FOLLOW_UP_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT, STATE_ATTACK_12,
         ATTACK_ANIMS_12, at_07331F},
        {"39", sub_0732D3, STATE_STAND, LEAP_SOUND, HIT_SOUND_SCAN, KEPT, STATE_ATTACK_14, 0, span(0x0732D3, 0x0732D8)},
        {"40/41/44", sub_073340, STATE_GROUND_ATTACK, ATTACK_SOUND, HIT_SOUND_HEAVY, HIT_STOP_HEAVY, STATE_ATTACK_16,
         ATTACK_ANIMS_16, span(0x073340, 0x073346)},
        {"42/45", sub_073363, STATE_THROW, ATTACK_SOUND, HIT_SOUND_HEAVY, HIT_STOP_HEAVY, STATE_ATTACK_17,
         ATTACK_ANIMS_17, span(0x073363, 0x073368)},
    };
    EXPECT_EQ(ATTACK_ANIMS_10, romset_synth::ENEMY_ATTACK_ANIMS[0]);
    EXPECT_EQ(ANIM_ATTACK_14, romset_synth::ENEMY_ANIM_ATTACK_14);
    for (const start_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(ENEMY + OBJ_STATE, c.state_before);
        mox_write8(ENEMY + ENEMY_VARIANT, VARIANT);
        const auto run = routine(c.code);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        const uint32_t script = c.table ? row(c.table, 3) : ANIM_ATTACK_14;
        EXPECT_NE(script, row(c.table ? c.table : ATTACK_ANIMS_10, 0));
        EXPECT_EQ(queued(), std::vector<uint8_t>{c.sound});
        EXPECT_EQ(stop8(OBJ_HIT_SOUND), c.hit_sound);
        EXPECT_EQ(stop8(ENEMY_KIND), c.hit_stop == KEPT ? KEPT_HIT_STOP : uint8_t(c.hit_stop));
        EXPECT_EQ(stop8(OBJ_STATE), c.state);
        EXPECT_EQ(stop32(OBJ_ANIM), script);
        // The tail: frame 0 with timer 1 and +57 cleared (one halfword), no
        // hit stop running, class 0, no x or depth speeds; vel_height,
        // accel_x and orient kept. r0 = 0, r1 the state, r10 the script.
        EXPECT_EQ(stop16(OBJ_FRAME_TIMER), 0x0001u);
        EXPECT_EQ(stop8(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(stop8(OBJ_CLASS), 0u);
        EXPECT_EQ(stop8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(stop32(OBJ_VEL_X), 0u);
        EXPECT_EQ(stop32(OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), KEPT_VEL_HEIGHT);
        EXPECT_EQ(stop16(OBJ_ACCEL_X), KEPT_ACCEL);
        EXPECT_EQ(stop8(OBJ_ORIENT), KEPT_ORIENT);
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0, 1, 10}));
        EXPECT_EQ(at_stop_registers()[0], 0u);
        EXPECT_EQ(at_stop_registers()[1] & 0xFF, c.state);
        EXPECT_EQ(at_stop_registers()[10], script);
        // The start's instructions, the table's (by variant), the tail's,
        // then the frame end.
        const std::vector<uint32_t> tail = c.table ? join({span(0x073384, 0x073386), span(0x07338F, 0x073398)})
                                                   : span(0x07338F, 0x073398);
        std::vector<uint32_t> expected = join({c.own, tail, {FRAME_END}});
        std::vector<uint32_t> seen = own_trace();
        seen.resize(std::min(seen.size(), expected.size()));
        EXPECT_EQ(seen, expected);
        // The frame end's step moved the new script on to its frame 1.
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), duration(script, 1));
    }
}

TEST_F(AttackStartTest, TheTablesRowIsTheVariantsLowFourBits) {
    for (const uint8_t variant : {0, 1, 2, 3, 15, 16, 19, 31, 0xF2}) {
        SCOPED_TRACE(int(variant));
        SetUp();
        mox_write8(ENEMY + ENEMY_VARIANT, variant);
        routine(sub_073340);
        EXPECT_EQ(stop32(OBJ_ANIM), row(ATTACK_ANIMS_16, variant));
    }
    // Rows 0-3 and 15 are scripts of their own.
    std::vector<uint32_t> rows;
    for (const uint8_t r : {0, 1, 2, 3, 15}) rows.push_back(row(ATTACK_ANIMS_16, r));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::unique(rows.begin(), rows.end()), rows.end());
}

struct request_case {
    uint8_t request, state_before;
    uint32_t start, handler;
    uint8_t state;
};

TEST_F(AttackStartTest, PostedAsARequestTheNewStatesHandlerRunsInTheSameFrame) {
    const request_case cases[] = {
        {37, STATE_STAND, 0x0732F0, 0x0733B6, STATE_GROUND_ATTACK},
        {43, STATE_ATTACK_12, 0x0732F0, 0x0733B6, STATE_GROUND_ATTACK},
        {37, STATE_GROUND_ATTACK_HIT, 0x0732F0, 0x0733CD, STATE_ATTACK_12},
        {38, STATE_STAND, 0x07331F, 0x0733CD, STATE_ATTACK_12},
        {39, STATE_APPROACH, 0x0732D3, 0x0733E9, STATE_ATTACK_14},
        {40, STATE_STAND, 0x073340, 0x0733E3, STATE_ATTACK_16},
        {41, STATE_STAND, 0x073340, 0x0733E3, STATE_ATTACK_16},
        {44, STATE_BACK_OFF, 0x073340, 0x0733E3, STATE_ATTACK_16},
        {42, STATE_STAND, 0x073363, 0x0733E3, STATE_ATTACK_17},
        {45, STATE_STAND, 0x073363, 0x0733E3, STATE_ATTACK_17},
    };
    for (const request_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.request) << " in state " << int(c.state_before));
        SetUp();
        mox_write8(ENEMY + OBJ_STATE, c.state_before);
        post_enemy(c.request);
        EXPECT_TRUE(frame().returned());
        EXPECT_TRUE(ticked(REQUEST_TABLE + 3 * c.request));
        EXPECT_EQ(entered({c.start, c.handler}), (std::vector<uint32_t>{c.start, c.handler}));
        EXPECT_EQ(times(FRAME_END), 2u);  // the start's frame end, then the handler's
        EXPECT_EQ(byte(OBJ_STATE), c.state);
        // Two steps: frame 1 with one game frame of it gone.
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), duration(word(OBJ_ANIM), 1) - 1);
    }
}

struct chain_case {
    uint8_t state, frame, timer;
    bool chains;
};

TEST_F(AttackStartTest, States10And11ChainToState12OnlyOnFrame0WithTimer2) {
    const chain_case cases[] = {
        {STATE_GROUND_ATTACK, 0, 2, true},  {STATE_GROUND_ATTACK_HIT, 0, 2, true}, {STATE_GROUND_ATTACK, 0, 1, false},
        {STATE_GROUND_ATTACK, 0, 3, false}, {STATE_GROUND_ATTACK, 1, 2, false},    {STATE_GROUND_ATTACK_HIT, 3, 2, false},
    };
    for (const chain_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " frame " << int(c.frame) << " timer " << int(c.timer));
        SetUp();
        mox_write8(ENEMY + OBJ_STATE, c.state);
        mox_write32(ENEMY + OBJ_ANIM, row(ATTACK_ANIMS_10, 0));
        mox_write8(ENEMY + OBJ_FRAME_INDEX, c.frame);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, c.timer);
        mox_write8(ENEMY + ENEMY_VARIANT, 2);
        EXPECT_TRUE(routine(sub_0733B6).returned());
        // Flags bit 9 cleared, bit 8 kept, whichever way.
        EXPECT_EQ(stop16(OBJ_FLAGS) & RUN_FLAGS, 1u << FLAG_HOLD_STOP);
        EXPECT_EQ(ticked(0x07331F), c.chains);
        EXPECT_EQ(byte(OBJ_STATE), c.chains ? STATE_ATTACK_12 : c.state);
        EXPECT_EQ(queued(), c.chains ? std::vector<uint8_t>{FOLLOW_UP_SOUND} : std::vector<uint8_t>{});
        if (c.chains) {
            EXPECT_EQ(word(OBJ_ANIM), row(ATTACK_ANIMS_12, 2));
            EXPECT_EQ(byte(ENEMY_KIND), HIT_STOP_LIGHT);
        }
    }
}

TEST_F(AttackStartTest, PlayedThroughState10ChainsOnceButNotWhenItsFirstFrameLastsOneGameFrame) {
    // Row 0's first frame lasts 3 game frames: the chain comes in the frame
    // that finds the replayed frame 0 with timer 2; row 2's lasts 1: never.
    for (const uint8_t variant : {0, 2}) {
        SCOPED_TRACE(int(variant));
        SetUp();
        mox_write8(ENEMY + ENEMY_VARIANT, variant);
        post_enemy(43);
        frame();
        ASSERT_EQ(byte(OBJ_STATE), STATE_GROUND_ATTACK);
        const uint32_t script = row(ATTACK_ANIMS_10, variant);
        const uint32_t frames = mox_read16(script + 4);
        uint32_t play_through = 0;
        for (uint32_t i = 0; i < frames; i++) play_through += duration(script, i);
        ASSERT_EQ(duration(script, 0), variant == 0 ? 3 : 1);
        int chained_at = -1;
        for (int n = 1; n < int(3 * play_through) && chained_at < 0; n++) {
            const uint8_t index = byte(OBJ_FRAME_INDEX), timer = byte(OBJ_FRAME_TIMER);
            frame();
            if (byte(OBJ_STATE) != STATE_GROUND_ATTACK) {
                EXPECT_EQ(index, 0);
                EXPECT_EQ(timer, END_TIMER);
                EXPECT_EQ(byte(OBJ_STATE), STATE_ATTACK_12);
                chained_at = n;
            }
        }
        if (variant == 0) {
            // The request's frame stepped twice from frame 0's last game
            // frame; one step a frame after it: frame 0 again with two game
            // frames left after play_through - 1 steps in all.
            EXPECT_EQ(chained_at, int(play_through) - 2);
        } else {
            EXPECT_EQ(chained_at, -1);
        }
    }
}

}  // namespace
