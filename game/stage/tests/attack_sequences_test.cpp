// Characters 0 and 1's attack sequences run by the executor from the
// attack's start on the synthetic set's scripts and tables: the sweep and
// its loops, the trigger-bound backdrops and flash (and sequence 2's
// members of that family), the twelve strikes with their companions,
// bursts and full-screen flash, and the enemies' leaving burst.
#include <algorithm>
#include <vector>

#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11C9AD);
V60_EXTERN(sub_11CDF7);
V60_EXTERN(sub_11D3F0);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);

namespace {

using namespace stage_test;

constexpr uint32_t LIST = 0x150000;
constexpr uint16_t NOT_REGISTERED = 0x7777;  // screen x poked before each frame
constexpr uint32_t SWEEP = EFFECT_SLOT_1, BACKDROP_1 = EFFECT_SLOT_2, FLASH = EFFECT_SLOT_3;
constexpr uint32_t ENEMY = OBJECT_SLOTS + OBJECT_SLOT_SIZE * 8;  // the first actor_pool record

class Sequences : public AttackTest {
  protected:
    // The fighter in slot 0 kept still by the executor.
    void SetUp() override {
        AttackTest::SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, STAGE_ACTIVE);
        mox_write32(FIGHTER + OBJ_HANDLER, FILLER_HANDLER);
    }
    // The attack started for character c by the fighter in slot 0 (kept
    // still), with one spark.
    void start(unsigned c) {
        lay_spark_list(c, LIST, 1, 0, 0, {{0x41, 0, -0x81}});
        mox_write8(SECTION_STATE, objects::FLAT_SECTION);
        mox_write8(RECORD + PR_CHARACTER, uint8_t(c));
        before = counts();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        ASSERT_TRUE(call(sub_11C9AD).returned());
        sounds();
    }
    // One game frame: the executor (each slot's screen x poked first, so
    // that a registration shows), the depth lists read, then the sprite
    // list builder.
    void step() {
        for (unsigned n = 124; n < 255; n++) mox_write16(slot(n) + OBJ_SCREEN_X, NOT_REGISTERED);
        const auto executor = call(sub_132936);
        ASSERT_TRUE(executor.returned()) << std::hex << executor.target;
        depths.clear();
        for (unsigned d = 760; d < 766; d++) {
            uint32_t link = u16(display::DEPTH_BUCKET_HEADS + display::DEPTH_BUCKET_ZERO - 0xF000 + 2 * d);
            for (unsigned k = 0; k < 300 && link != 0; k++) {
                depths.push_back({0x200000u | link, d});
                link = u16((0x200000u | link) + OBJ_DEPTH_LINK);
            }
        }
        ASSERT_TRUE(call(sub_13295B).returned());
        mox_write16(FRAME_COUNTER, uint16_t(u16(FRAME_COUNTER) + 1));
    }
    static bool shown(uint32_t o) { return u16(o + OBJ_SCREEN_X) != NOT_REGISTERED; }
    // The fixed depth the object was put at this frame (0: none of 760-765).
    unsigned depth(uint32_t o) const {
        for (const auto &e : depths)
            if (e.first == o) return e.second;
        return 0;
    }
    static unsigned timer() { return u16(SCREEN_ATTACK_TIMER); }
    static bool held() { return (u16(EFFECT_OBJECT + OBJ_FLAGS) & 0x4000) != 0; }
    static void trigger() { mox_write16(EFFECT_OBJECT + OBJ_FLAGS, uint16_t(u16(EFFECT_OBJECT + OBJ_FLAGS) | 0x2000)); }
    static std::vector<uint32_t> pool_with(uint32_t handler) {
        std::vector<uint32_t> found;
        for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++)
            if ((u16(small_record(k)) & 0x8000) && u32(small_record(k) + OBJ_HANDLER) == handler)
                found.push_back(small_record(k));
        return found;
    }
    // Everything of the attack gone: slots 124-127 and the pool free, the
    // palette references as before the start.
    void all_free() {
        for (unsigned n = 124; n < 255; n++) EXPECT_EQ(u16(slot(n) + OBJ_FLAGS), 0u) << n;
        EXPECT_EQ(counts(), before);
    }
    palette_counts before{};
    std::vector<std::pair<uint32_t, unsigned>> depths;
};

// ---- the sweep

// The sweep on its own (no trigger): hidden below 41; from 41 the phase,
// the outputs, the sound, the sweep line at 6 pixels a frame and the
// animation's loops; held for a few frames it is neither shown nor moved;
// then out at frame 0 with the outputs back to 0, before the attack ends.
TEST_F(Sequences, TheSweepLoopsItsAnimationMovesItsLineAndEndsAtFrameZero) {
    start(0);
    EXPECT_EQ(u32(SWEEP + OBJ_HANDLER), SWEEP_OBJECT);
    EXPECT_EQ(u32(BACKDROP_1 + OBJ_HANDLER), BACKDROP_WAITING_0);
    EXPECT_EQ(u32(FLASH + OBJ_HANDLER), FLASH_WAITING_0);
    std::vector<unsigned> visited;
    unsigned held_frames = 0, ended_at = 0;
    for (unsigned f = 1; f < 400 && active(EFFECT_OBJECT); f++) {
        SCOPED_TRACE(f);
        const bool hold = f >= 70 && f < 74;
        if (hold) mox_write16(EFFECT_OBJECT + OBJ_FLAGS, uint16_t(u16(EFFECT_OBJECT + OBJ_FLAGS) | 0x4000));
        if (f == 74) mox_write16(EFFECT_OBJECT + OBJ_FLAGS, uint16_t(u16(EFFECT_OBJECT + OBJ_FLAGS) & ~0x4000));
        const unsigned line = u16(SWEEP_X), index = u8(SWEEP + OBJ_FRAME_INDEX);
        step();
        const unsigned t = timer();
        const std::vector<unsigned> queued = sounds();
        if (!ended_at && !active(SWEEP)) {
            ended_at = t;
            EXPECT_EQ(visited.back(), 0u);
            EXPECT_EQ(u16(PLAYER1_BLINK_TIMER), 0u);
            EXPECT_EQ(u16(PLAYER2_BLINK_TIMER), 0u);
            EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 0u);
        }
        if (ended_at) continue;
        if (t < 41) {
            EXPECT_FALSE(shown(SWEEP));
            continue;
        }
        if (t == 41 && !hold) {
            EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 3u);
            EXPECT_EQ(u16(PLAYER1_BLINK_TIMER), 0xFFFFu);
            EXPECT_EQ(u16(PLAYER2_BLINK_TIMER), 0xFFFFu);
            EXPECT_NE(std::find(queued.begin(), queued.end(), SWEEP_SOUND), queued.end());
        }
        if (hold) {
            held_frames++;
            EXPECT_FALSE(shown(SWEEP));
            EXPECT_EQ(u16(SWEEP_X), line);
            EXPECT_EQ(u8(SWEEP + OBJ_FRAME_INDEX), index);
            continue;
        }
        ASSERT_TRUE(shown(SWEEP));
        EXPECT_EQ(depth(SWEEP), 762u);
        EXPECT_EQ(u16(SWEEP_X), uint16_t(CAMERA_AT + 352 - 6 * (int(t) - 41)));
        EXPECT_EQ(s16(SWEEP + OBJ_SCREEN_X), 160 + int8_t(u8(SWEEP_ANIM + 2 + 6 * u8(SWEEP + OBJ_FRAME_INDEX) + 2)));
        if (visited.empty() || visited.back() != u8(SWEEP + OBJ_FRAME_INDEX)) visited.push_back(u8(SWEEP + OBJ_FRAME_INDEX));
    }
    EXPECT_EQ(held_frames, 4u);
    // Frames 1-15, 4-15 five times, 16, 17, 0.
    std::vector<unsigned> expected;
    for (unsigned i = 1; i <= 15; i++) expected.push_back(i);
    for (unsigned loop = 0; loop < 5; loop++)
        for (unsigned i = 4; i <= 15; i++) expected.push_back(i);
    for (unsigned i : {16u, 17u, 0u}) expected.push_back(i);
    EXPECT_EQ(visited, expected);
    // Ended before the attack's end time; then the waiting family ended
    // with the owner, and the attack itself.
    EXPECT_GT(ended_at, 41u);
    EXPECT_LT(ended_at, 230u);
    all_free();
}

// Gathered: the sweep and the waiting family end at once; the outputs stay.
TEST_F(Sequences, GatheredEndsTheSweepAndTheWaitingFamilyLeavingTheOutputs) {
    start(0);
    while (timer() < 50) step();
    ASSERT_TRUE(active(SWEEP));
    const palette_counts during = counts();
    mox_write8(SCREEN_ATTACK_GATHERED, 2);
    step();
    for (uint32_t o : {SWEEP, BACKDROP_1, FLASH}) EXPECT_EQ(u16(o + OBJ_FLAGS), 0u);
    EXPECT_TRUE(pool_with(BACKDROP_WAITING_0).empty());
    EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 0u);
    EXPECT_EQ(u16(PLAYER1_BLINK_TIMER), 0xFFFFu);
    EXPECT_EQ(u16(PLAYER2_BLINK_TIMER), 0xFFFFu);
    // The sweep's and the backdrops' references of 419 and 7 dropped; the
    // flash held none.
    EXPECT_EQ(during[palette_slot_of(SWEEP_PALETTE_ID)], 3u);
    EXPECT_EQ(references(SWEEP_PALETTE_ID), 0u);
    EXPECT_EQ(references(BACKDROP_3_PALETTE), 0u);
}

// ---- the family: backdrops and flash

// Triggered at timer 50: the flash's sound, the hold from the next frame
// on, palette 435 then a table id at each frame change, the jitter 3 then
// 2 alternating with frame_counter, the depths by frame_counter & 3, x
// eased from frame 6; the backdrops shown 90 frames from the trigger at
// depth 763; the hold cleared with the flash's end at 91.
TEST_F(Sequences, ATriggerRunsTheBackdropsAndTheFlashWhichHoldsTheTimer) {
    guest_test::put16(FLASH_PALETTE_TABLE_0 + 12, 446);  // frame 6's id, past the table's six
    start(0);
    while (timer() < 50) step();
    const std::vector<uint32_t> pool_backdrops = pool_with(BACKDROP_WAITING_0);
    ASSERT_EQ(pool_backdrops.size(), 2u);
    trigger();
    step();
    const unsigned frozen = timer();
    EXPECT_EQ(frozen, 51u);  // counted in the trigger's frame
    EXPECT_TRUE(held());
    std::vector<unsigned> queued = sounds();
    EXPECT_NE(std::find(queued.begin(), queued.end(), FLASH_SOUND_0), queued.end());
    EXPECT_EQ(u32(FLASH + OBJ_ANIM), FLASH_ANIM_0);
    EXPECT_EQ(u16(FLASH + OBJ_PALETTE_ID), FAMILY_FLASH_PALETTE);
    EXPECT_EQ(u32(FLASH + OBJ_HANDLER), FLASH_RUNNING_0);
    uint16_t palette = FAMILY_FLASH_PALETTE;
    uint8_t jitter = FLASH_JITTER;
    bool moving = false;
    for (unsigned n = 1; n <= 91; n++) {
        SCOPED_TRACE(n);
        if (n > 1) {
            const uint8_t timer_before = uint8_t(u8(FLASH + OBJ_FRAME_TIMER)), index_before = uint8_t(u8(FLASH + OBJ_FRAME_INDEX));
            const uint16_t fc = u16(FRAME_COUNTER);
            step();
            if (n == 91) break;
            if (timer_before == 1) {
                jitter = FLASH_JITTER_RUNNING;
                palette = u16(FLASH_PALETTE_TABLE_0 + 2 * index_before);
            }
            EXPECT_EQ(timer(), frozen);  // held
            EXPECT_EQ(u16(FLASH + OBJ_PALETTE_ID), palette);
            EXPECT_EQ(references(palette), 1u);
            EXPECT_EQ(u8(FLASH + OBJ_JITTER), jitter);
            static const unsigned by_counter[4] = {763, 762, 763, 764};
            EXPECT_EQ(depth(FLASH), by_counter[fc & 3]);
            // x: the saved x (eased by the motion) + the frame's
            // displacement + the jitter, away on odd frames.
            const int frame_dx = int8_t(u8(FLASH_ANIM_0 + 2 + 6 * u8(FLASH + OBJ_FRAME_INDEX) + 2));
            const int j = (fc & 1) ? -jitter : jitter;
            EXPECT_EQ(s16(FLASH + OBJ_X_INT), int16_t(s16(FLASH + OBJ_SAVED_X) + frame_dx + j));
            // The motion from frame 6 on, for good once it has started.
            moving |= index_before >= FLASH_MOTION_FRAME;
            if (!moving) {
                EXPECT_EQ(u16(FLASH + OBJ_VEL_X), FLASH_VEL_X);
            }
        }
        for (uint32_t b : {BACKDROP_1, pool_backdrops[0], pool_backdrops[1]}) {
            EXPECT_EQ(u16(b + OBJ_TRIGGER_FRAMES), n);
            EXPECT_TRUE(shown(b));
            EXPECT_EQ(depth(b), 763u);
        }
    }
    // Frame 91: all four out, the hold cleared, the timer runs on.
    for (uint32_t b : {BACKDROP_1, pool_backdrops[0], pool_backdrops[1], FLASH}) EXPECT_EQ(u16(b + OBJ_FLAGS), 0u);
    EXPECT_FALSE(held());
    EXPECT_EQ(references(palette), 0u);
    EXPECT_EQ(references(BACKDROP_3_PALETTE), 0u);
    // The motion from frame 6: eased toward -4096 by 192 a frame.
    EXPECT_TRUE(moving);
    EXPECT_NE(u16(FLASH + OBJ_VEL_X), FLASH_VEL_X);
    step();
    EXPECT_EQ(timer(), frozen + 1);
}

// The attack over (owner 0) or gathered while the family waits: they end,
// the flash without touching the palette; a trigger with the owner already
// 0 starts nothing.
TEST_F(Sequences, WaitingMembersEndWithTheAttackAndATriggerAfterItStartsNothing) {
    for (bool gathered : {false, true}) {
        SCOPED_TRACE(gathered);
        SetUp();
        start(0);
        while (timer() < 45) step();
        mox_write8(SWEEP + OBJ_FLAGS + 1, 0);  // the sweep out of the way
        const palette_counts during = counts();
        const unsigned during_slot_7 = palette_slot_of(BACKDROP_3_PALETTE);
        if (gathered)
            mox_write8(SCREEN_ATTACK_GATHERED, 2);
        else
            mox_write8(SCREEN_ATTACK_OWNER, 0);
        trigger();
        sounds();
        step();
        EXPECT_TRUE(sounds().empty());
        for (uint32_t o : {BACKDROP_1, FLASH}) EXPECT_EQ(u16(o + OBJ_FLAGS), 0u);
        EXPECT_TRUE(pool_with(BACKDROP_WAITING_0).empty());
        EXPECT_FALSE(held());
        EXPECT_EQ(u16(FLASH + OBJ_PALETTE_ID), 0u);
        // Only the backdrops' references were dropped (419 twice: backdrops
        // 1 and 2; 7 once); the sweep, set aside, keeps its own.
        palette_counts want = during;
        want[palette_slot_of(SWEEP_PALETTE_ID)] = uint8_t(want[palette_slot_of(SWEEP_PALETTE_ID)] - 2);
        want[during_slot_7] = uint8_t(want[during_slot_7] - 1);
        EXPECT_EQ(counts(), want);
    }
}

// A full pool stops the set-up after the flash, one free record after
// backdrop 2; the sweep and the slots are set up all the same.
TEST_F(Sequences, AFullPoolStopsTheSetUpAfterTheFlashOrBackdropTwo) {
    for (unsigned free_records : {0u, 1u}) {
        SCOPED_TRACE(free_records);
        SetUp();
        fill_pool();
        for (unsigned k = 0; k < free_records; k++) free_record(k);
        guard_statistics();
        cpu.r[20] = SWEEP;
        cpu.r[19] = FIGHTER;
        ASSERT_TRUE(call(sub_11CDF7).returned());
        EXPECT_EQ(cpu.r[20], 0x20A000u);  // the allocator's last answer
        EXPECT_TRUE(statistics_untouched());
        EXPECT_EQ(u32(FLASH + OBJ_HANDLER), FLASH_WAITING_0);
        EXPECT_EQ(u8(FLASH + OBJ_FRAME_TIMER), FLASH_FIRST_FRAME);
        EXPECT_EQ(u8(FLASH + OBJ_JITTER), FLASH_JITTER);
        EXPECT_EQ(u16(FLASH + OBJ_SAVED_DEPTH), CAMERA_AT + 223u);
        EXPECT_EQ(u16(BACKDROP_1 + OBJ_SAVED_DEPTH), CAMERA_AT + 280u);
        EXPECT_EQ(u16(BACKDROP_1 + OBJ_ZOOM), BACKDROP_ZOOM_1);
        EXPECT_EQ(u16(SWEEP + OBJ_SAVED_X), CAMERA_AT + 160u);
        EXPECT_EQ(u8(SWEEP + OBJ_COUNTER), SWEEP_LOOPS);
        EXPECT_EQ(references(SWEEP_PALETTE_ID), 2u + free_records);
        EXPECT_EQ(references(BACKDROP_3_PALETTE), 0u);
        if (free_records) {
            EXPECT_EQ(u32(small_record(0) + OBJ_HANDLER), BACKDROP_WAITING_0);
            EXPECT_EQ(u8(small_record(0) + OBJ_FRAME_INDEX), BACKDROP_2_FRAME);
            EXPECT_EQ(u16(small_record(0) + OBJ_ZOOM), BACKDROP_ZOOM_2);
        }
    }
}

// Sequence 2's members over records laid as its set-up leaves them:
// sound 161, its animation and palette table, jitter 0 at frame 7, no
// motion; its backdrops as sequence 0's.
TEST_F(Sequences, SequenceTwosMembersShareTheFamilysCode) {
    mox_write32(SCREEN_ATTACK_OWNER, 4);
    mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x8000);
    mox_write32(EFFECT_OBJECT + OBJ_HANDLER, FILLER_HANDLER);
    lay(FLASH, FLASH_WAITING_2);
    mox_write8(FLASH + OBJ_FRAME_TIMER, 1);
    mox_write8(FLASH + OBJ_JITTER, FLASH_JITTER);
    mox_write16(FLASH + OBJ_SAVED_X, CAMERA_AT + 160);
    mox_write16(FLASH + OBJ_VEL_X, 0x0500);
    lay(BACKDROP_1, BACKDROP_WAITING_2);
    mox_write32(BACKDROP_1 + OBJ_ANIM, BACKDROP_ANIM);
    mox_write8(BACKDROP_1 + OBJ_FRAME_TIMER, 1);
    mox_write16(BACKDROP_1 + OBJ_PALETTE_ID, 7);
    step();
    EXPECT_FALSE(shown(FLASH));
    EXPECT_FALSE(shown(BACKDROP_1));
    trigger();
    step();
    const std::vector<unsigned> queued = sounds();
    EXPECT_NE(std::find(queued.begin(), queued.end(), FLASH_SOUND_2), queued.end());
    EXPECT_EQ(u32(FLASH + OBJ_ANIM), FLASH_ANIM_2);
    EXPECT_EQ(u32(FLASH + OBJ_HANDLER), FLASH_RUNNING_2);
    EXPECT_EQ(u32(BACKDROP_1 + OBJ_HANDLER), BACKDROP_RUNNING_2);
    bool saw_still = false;
    for (unsigned n = 2; n <= 90; n++) {
        SCOPED_TRACE(n);
        const uint8_t timer_before = uint8_t(u8(FLASH + OBJ_FRAME_TIMER)), index_before = uint8_t(u8(FLASH + OBJ_FRAME_INDEX));
        step();
        if (timer_before == 1) {
            EXPECT_EQ(u16(FLASH + OBJ_PALETTE_ID), u16(FLASH_PALETTE_TABLE_2 + 2 * index_before));
            EXPECT_EQ(u8(FLASH + OBJ_JITTER), index_before == 7 ? 0u : 2u);
            saw_still |= index_before == 7;
        }
        EXPECT_EQ(u16(FLASH + OBJ_VEL_X), 0x0500u);  // no motion
        EXPECT_EQ(u16(BACKDROP_1 + OBJ_TRIGGER_FRAMES), n);
    }
    EXPECT_TRUE(saw_still);
    step();
    EXPECT_EQ(u16(FLASH + OBJ_FLAGS), 0u);
    EXPECT_EQ(u16(BACKDROP_1 + OBJ_FLAGS), 0u);
    EXPECT_FALSE(held());
}

// ---- the strikes

// Character 1's whole sequence: the first strike at 41 with entry 0, one a
// cycle, the state wrapping, the thirteenth moment ending all three
// objects; each strike's place, companions, sound, outputs, shake, three
// bursts and the one-frame flash; companion 2 blinking and scaled; a hold
// does not stop them; the bursts end on their own.
TEST_F(Sequences, TwelveStrikesThenTheSequenceEnds) {
    start(1);
    constexpr uint32_t STRIKE = EFFECT_SLOT_1, COMPANION_1 = EFFECT_SLOT_2, COMPANION_2 = EFFECT_SLOT_3;
    EXPECT_EQ(references(STRIKE_PALETTE), 1u);
    EXPECT_EQ(u8(COMPANION_1 + OBJ_PALETTE_SLOT), palette_slot_of(STRIKE_PALETTE));
    EXPECT_EQ(u8(COMPANION_2 + OBJ_PALETTE_SLOT), palette_slot_of(STRIKE_PALETTE));
    std::vector<unsigned> strike_times, strike_frames;
    std::vector<uint32_t> flashes;
    unsigned ended_at = 0;
    for (unsigned f = 1; f < 300 && active(EFFECT_OBJECT); f++) {
        SCOPED_TRACE(f);
        const bool hold = f >= 60 && f < 64;
        uint16_t flags = u16(EFFECT_OBJECT + OBJ_FLAGS);
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, uint16_t(hold ? flags | 0x4000 : flags & ~0x4000));
        mox_write8(STAGE_EVENT_FLAGS, 0);
        for (uint32_t o : {PLAYER1_BLINK_TIMER, PLAYER2_BLINK_TIMER}) mox_write16(o, 0);
        const unsigned state = u8(STRIKE + OBJ_STATE);
        const std::vector<uint32_t> bursts_before = pool_with(STRIKE_BURST);
        step();
        for (uint32_t fl : flashes) EXPECT_EQ(u16(fl + OBJ_FLAGS), 0u);  // shown one frame only
        flashes.clear();
        const std::vector<unsigned> queued = sounds();
        const bool struck = std::find(queued.begin(), queued.end(), STRIKE_LAND_SOUND) != queued.end();
        if (!ended_at && !active(STRIKE)) {
            ended_at = timer();
            EXPECT_FALSE(struck);
            EXPECT_EQ(strike_times.size(), 12u);
            EXPECT_EQ(u16(COMPANION_1 + OBJ_FLAGS), 0u);
            EXPECT_EQ(u16(COMPANION_2 + OBJ_FLAGS), 0u);
            EXPECT_EQ(references(STRIKE_PALETTE), 0u);
            EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 0u);
        }
        if (ended_at) continue;
        if (timer() < 41) {
            EXPECT_FALSE(struck);
            EXPECT_FALSE(shown(STRIKE));
            continue;
        }
        EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 1u);
        EXPECT_TRUE(shown(STRIKE));
        // The companions show while the strike object is past frame 0;
        // companion 2 not on odd frame timers, scaled by the timer's bit 1.
        const bool past = u8(STRIKE + OBJ_FRAME_INDEX) != 0;
        EXPECT_EQ(shown(COMPANION_1), past);
        const uint8_t t2 = uint8_t(u8(COMPANION_2 + OBJ_FRAME_TIMER));
        EXPECT_EQ(shown(COMPANION_2), past && !(t2 & 1));
        if (shown(COMPANION_2)) {
            EXPECT_EQ(u16(COMPANION_2 + OBJ_ZOOM), (t2 & 2) ? STRIKE_ZOOM_WIDE : STRIKE_ZOOM);
        }
        EXPECT_EQ(struck, u8(STRIKE + OBJ_STATE) != state);
        if (!struck) {
            EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0u);
            continue;
        }
        // A strike of entry `state`.
        const unsigned s = state;
        strike_times.push_back(timer());
        strike_frames.push_back(f);
        EXPECT_EQ(u8(STRIKE + OBJ_STATE), (s + 1) % 12);
        const uint32_t e = STRIKE_TABLE + STRIKE_ENTRY_SIZE * s;
        EXPECT_EQ(u32(STRIKE + OBJ_ANIM), u32(e));
        EXPECT_EQ(u32(COMPANION_1 + OBJ_ANIM), u32(e + 4));
        EXPECT_EQ(u16(COMPANION_2 + OBJ_SAVED_X), uint16_t(CAMERA_AT + u16(e + 8)));
        EXPECT_EQ(u16(COMPANION_1 + OBJ_SAVED_X), uint16_t(u16(COMPANION_2 + OBJ_SAVED_X) + u16(e + 12)));
        EXPECT_EQ(u16(COMPANION_1 + OBJ_SAVED_HEIGHT), uint16_t(u16(COMPANION_2 + OBJ_SAVED_HEIGHT) + u16(e + 10)));
        EXPECT_EQ(u16(COMPANION_1 + OBJ_SAVED_DEPTH), u16(STRIKE + OBJ_SAVED_DEPTH));
        EXPECT_EQ(u16(COMPANION_2 + OBJ_SAVED_DEPTH), u16(STRIKE + OBJ_SAVED_DEPTH));
        EXPECT_EQ(u16(PLAYER1_BLINK_TIMER), STRIKE_PUSH);
        EXPECT_EQ(u16(PLAYER2_BLINK_TIMER), STRIKE_PUSH);
        EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0x40u);
        // Three new bursts at the strike object's place, palette 440; the
        // full-screen flash shown this frame.
        std::vector<uint32_t> bursts = pool_with(STRIKE_BURST);
        std::vector<uint32_t> fresh;
        for (uint32_t b : bursts)
            if (std::find(bursts_before.begin(), bursts_before.end(), b) == bursts_before.end()) fresh.push_back(b);
        ASSERT_EQ(fresh.size(), 3u);
        for (unsigned k = 0; k < 3; k++) {
            const uint32_t row = STRIKE_BURST_TABLE + ATTACK_BURST_ENTRY_SIZE * k;
            EXPECT_EQ(u32(fresh[k] + OBJ_FRAME_ENTRY), frame_entry(u16(row)));
            EXPECT_EQ(u16(fresh[k] + OBJ_ZOOM), u16(row + 2));
            EXPECT_EQ(u16(fresh[k] + OBJ_PALETTE_ID), ATTACK_BURST_PALETTE);
            EXPECT_EQ(u8(fresh[k] + BURST_RUNS), 1u);
        }
        flashes = pool_with(STRIKE_FLASH);
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_TRUE(shown(flashes[0]));
        EXPECT_EQ(u16(flashes[0] + OBJ_HOME_X), 320u);
        EXPECT_EQ(u16(flashes[0] + OBJ_HOME_DEPTH), 224u);
        EXPECT_EQ(u16(flashes[0] + OBJ_SPRITE_ID), STRIKE_FLASH_SPRITE);
        EXPECT_EQ(u8(flashes[0] + OBJ_DRAW_KIND), 8u);
    }
    ASSERT_EQ(strike_times.size(), 12u);
    EXPECT_EQ(strike_times[0], 41u);
    // One a cycle of the entry's animation (its two frames' durations),
    // game frames held or not.
    for (unsigned k = 1; k < 12; k++) {
        const uint32_t anim = u32(STRIKE_TABLE + STRIKE_ENTRY_SIZE * (k - 1));
        EXPECT_EQ(strike_frames[k] - strike_frames[k - 1], u8(anim + 6) + u8(anim + 12)) << k;
    }
    EXPECT_TRUE(strike_frames[0] < 60 && strike_frames[11] > 64);
    EXPECT_LT(ended_at, 140u);
    all_free();
}

// The enemies' leaving burst: sound 221, three objects of leave_burst_table
// lifted by 40, back with r20 = r19 = the enemy; the bursts end within 32
// runs, their palette references with them.
TEST_F(Sequences, TheLeavingBurstThrowsThreeObjectsThatEndWithin32Runs) {
    lay(ENEMY, FILLER_HANDLER);
    mox_write16(ENEMY + OBJ_X_INT, CAMERA_AT + 100);
    mox_write16(ENEMY + OBJ_DEPTH_INT, CAMERA_AT + 120);
    mox_write16(ENEMY + OBJ_HEIGHT_INT, 0x1000);
    const palette_counts start_counts = counts();
    StageTest::run(sub_11D3F0, ENEMY);
    EXPECT_EQ(cpu.r[20], ENEMY);
    EXPECT_EQ(cpu.r[19], ENEMY);
    EXPECT_EQ(cpu.r[7], 0u);
    EXPECT_EQ(cpu.r[17], LEAVE_BURST_TABLE + 3 * ATTACK_BURST_ENTRY_SIZE);
    EXPECT_EQ(sounds(), std::vector<unsigned>{LEAVE_BURST_SOUND});
    const std::vector<uint32_t> bursts = pool_with(LEAVE_BURST);
    ASSERT_EQ(bursts.size(), 3u);
    for (unsigned k = 0; k < 3; k++) {
        const uint32_t row = LEAVE_BURST_TABLE + ATTACK_BURST_ENTRY_SIZE * k, b = bursts[k];
        EXPECT_EQ(u16(b + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(u8(b + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u16(b + OBJ_X_INT), CAMERA_AT + 100u);
        EXPECT_EQ(u16(b + OBJ_DEPTH_INT), CAMERA_AT + 120u);
        EXPECT_EQ(u16(b + OBJ_HEIGHT_INT), 0x1000u - 40);
        EXPECT_EQ(u32(b + OBJ_FRAME_ENTRY), frame_entry(u16(row)));
        EXPECT_EQ(u16(b + OBJ_SPRITE_ID), 0u);
        const uint32_t fields[8] = {OBJ_ZOOM, OBJ_HOME_X, OBJ_HOME_DEPTH, OBJ_VEL_X, OBJ_VEL_DEPTH, OBJ_VEL_HEIGHT,
                                    OBJ_ACCEL_HEIGHT, OBJ_TARGET_VEL_HEIGHT};
        for (unsigned i = 0; i < 8; i++) EXPECT_EQ(u16(b + fields[i]), u16(row + 2 + 2 * i)) << i;
        EXPECT_EQ(u16(b + OBJ_PALETTE_ID), ATTACK_BURST_PALETTE);
    }
    EXPECT_EQ(references(ATTACK_BURST_PALETTE), 3u);
    unsigned runs = 0;
    while (!pool_with(LEAVE_BURST).empty() && runs < 40) {
        step();
        runs++;
    }
    EXPECT_LE(runs, 32u);
    EXPECT_EQ(counts(), start_counts);
}

// A full pool: no burst, nothing written at 0x20A000, r20 back.
TEST_F(Sequences, TheBurstSpawnerStopsAtAFullPool) {
    lay(ENEMY, FILLER_HANDLER);
    fill_pool();
    free_record(5);
    guard_statistics();
    StageTest::run(sub_11D3F0, ENEMY);
    EXPECT_EQ(cpu.r[20], ENEMY);
    EXPECT_EQ(cpu.r[7], 2u);
    EXPECT_EQ(pool_with(LEAVE_BURST).size(), 1u);
    EXPECT_TRUE(statistics_untouched());
}

}  // namespace
