// The pillars: one per player in play at its offset on the ground, a full
// pool skipping them; the run from the attack's start by the executor with
// 1 and 4 players: hidden before 41, sound 165 at 41, three actors raised
// during the 3 game frames of frame 13, each pushing the players during its
// frame 7 and becoming the projectile hit object after its cycle, the hold
// ignored; the pillar out after its cycle, phase 0; a full actor_pool tried
// again in the next frame.
#include <vector>

#include "game/objects/tests/stage_map.h"
#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11C9AD);
V60_EXTERN(sub_11DB6E);
V60_EXTERN(sub_13462A);

namespace {

using namespace stage_test;

constexpr uint32_t LIST = 0x150000;
constexpr uint16_t OFFSETS[4] = {44, 124, 196, 276};  // the synthetic set's pillar_offsets
constexpr uint32_t SCRATCH = 0x20F000;                 // a record for the ground reference

uint32_t actor(unsigned k) { return ACTOR_POOL + ACTOR_RECORD_SIZE * k; }

class Pillars : public AttackTest {
  protected:
    void SetUp() override {
        AttackTest::SetUp();
        mox_write8(SECTION_STATE, objects::FLAT_SECTION);
        fill_ring(FLOOR_CELL);
        mox_write8(RECORD + PR_CHARACTER, 3);
        mox_write32(FIGHTER + OBJ_HANDLER, FILLER_HANDLER);  // the fighter only stands by
        lay_spark_list(3, LIST, 1, 8, -30, {{0x0120, -0x0040, -0x0200}});
    }
    // Where sub_13462A stands a record at x: its depth and height.
    std::pair<uint16_t, uint16_t> ground_at(uint16_t x) {
        hand_over(SCRATCH);
        mox_write16(SCRATCH + OBJ_X_INT, x);
        cpu.r[20] = SCRATCH;
        EXPECT_TRUE(call(sub_13462A).returned());
        return {uint16_t(u16(SCRATCH + OBJ_DEPTH_INT)), uint16_t(u16(SCRATCH + OBJ_HEIGHT_INT))};
    }
    static void fill_actor_pool() {
        for (unsigned k = 0; k < objects::ACTOR_POOL_RECORDS; k++) lay(actor(k), FILLER_HANDLER);
    }
};

TEST_F(Pillars, OnePillarPerPlayerInPlayAtItsOffsetOnTheGround) {
    struct case_ {
        uint8_t players;
        unsigned free;  // records free in the pool
    } cases[] = {{1, 127}, {4, 127}, {4, 2}, {3, 0}, {0, 127}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(int(c.players));
        SCOPED_TRACE(c.free);
        SetUp();
        std::pair<uint16_t, uint16_t> ground[4];
        for (unsigned i = 0; i < 4; i++) ground[i] = ground_at(uint16_t(CAMERA_AT + OFFSETS[i]));
        if (c.free < 127) {
            fill_pool();
            for (unsigned k = 0; k < c.free; k++) free_record(3 * k + 1);
        }
        guard_statistics();
        mox_write8(ACTIVE_PLAYER_COUNT, c.players);
        mox_write8(SCREEN_ATTACK_PHASE, 0);
        run(sub_11DB6E, EFFECT_SLOT_1, [] {
            cpu.r[19] = FIGHTER;
            cpu.r[21] = RECORD;
        });
        EXPECT_EQ(cpu.r[19], FIGHTER);
        EXPECT_EQ(cpu.r[21], RECORD);
        EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 1u);
        EXPECT_TRUE(statistics_untouched());
        const unsigned made = std::min<unsigned>(c.players, c.free);
        unsigned found = 0;
        for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) {
            const uint32_t p = small_record(k);
            if (u32(p + OBJ_HANDLER) != PILLAR_HANDLER) continue;
            SCOPED_TRACE(found);
            ASSERT_LT(found, 4u);
            EXPECT_EQ(k, c.free < 127 ? 3 * found + 1 : found);
            EXPECT_EQ(u16(p + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(u16(p + OBJ_X_INT), CAMERA_AT + OFFSETS[found]);
            EXPECT_EQ(u16(p + OBJ_DEPTH_INT), ground[found].first);
            EXPECT_EQ(u16(p + OBJ_SAVED_DEPTH), ground[found].first);
            EXPECT_EQ(u16(p + OBJ_HEIGHT_INT), ground[found].second);
            EXPECT_EQ(u16(p + OBJ_HEIGHT_INT), STAGE_GROUND);
            EXPECT_EQ(u32(p + OBJ_ANIM), PILLAR_ANIM);
            EXPECT_EQ(u8(p + OBJ_FRAME_TIMER), 1u);
            EXPECT_EQ(u8(p + OBJ_FRAME_INDEX), 0u);
            EXPECT_EQ(u16(p + OBJ_PALETTE_ID), PILLAR_PALETTE);
            found++;
        }
        EXPECT_EQ(found, made);
        EXPECT_EQ(references(PILLAR_PALETTE), made);
        EXPECT_EQ(cpu.r[15], PILLAR_OFFSETS + 2 * made);
    }
}

// What a run from the attack's start shows, frame by frame.
struct pillar_run {
    unsigned frames_before_41 = 0;
    std::vector<unsigned> sounds_at_41;
    unsigned raised = 0, pushes = 0, hit_objects = 0;
    bool shown_before_41 = false;
    uint16_t end_timer = 0;
};

TEST_F(Pillars, RunFromTheStartRaisesThreeActorsPerPillar) {
    for (uint8_t players : {uint8_t(1), uint8_t(4)}) {
        SCOPED_TRACE(int(players));
        SetUp();
        lay_timing(3, 200, 260);
        mox_write8(ACTIVE_PLAYER_COUNT, players);
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        ASSERT_TRUE(call(sub_11C9AD).returned());
        sounds();
        std::vector<bool> seen(objects::ACTOR_POOL_RECORDS, false);
        pillar_run r;
        unsigned last_frame_13 = 0;
        for (unsigned k = 1; k <= 200; k++) {
            SCOPED_TRACE(k);
            const unsigned t_before = u16(SCREEN_ATTACK_TIMER);
            // Held frames: the pillars and the actors go on.
            const bool held = k >= 60 && k < 70;
            const uint16_t f = uint16_t(u16(EFFECT_OBJECT + OBJ_FLAGS));
            if (f & 0x8000) mox_write16(EFFECT_OBJECT + OBJ_FLAGS, held ? f | 0x4000 : f & ~0x4000);
            const unsigned index_before = u8(small_record(0) + OBJ_FRAME_INDEX);
            frame();
            const unsigned t = u16(SCREEN_ATTACK_TIMER);
            if (held) {
                EXPECT_EQ(t, t_before);
            }
            std::vector<unsigned> s = sounds();
            unsigned pushes = 0, pillar_sounds = 0;
            for (unsigned code : s) {
                pushes += code == RAISED_PUSH_SOUND;
                pillar_sounds += code == PILLAR_SOUND;
            }
            if (t < 41) {
                EXPECT_EQ(u8(small_record(0) + OBJ_FRAME_INDEX), 0u);
                r.shown_before_41 = r.shown_before_41 || on_screen(small_record(0));
            }
            EXPECT_EQ(pillar_sounds, t == 41 ? players : 0u);
            if (pushes) {
                EXPECT_EQ(u16(PLAYER1_OUTPUT_COUNT), RAISED_PUSH);
                EXPECT_EQ(u16(PLAYER2_OUTPUT_COUNT), RAISED_PUSH);
            }
            r.pushes += pushes;
            // Actors raised in this frame: fields as the pillar was.
            for (unsigned a = 0; a < objects::ACTOR_POOL_RECORDS; a++) {
                const uint32_t o = actor(a);
                if (seen[a] || u16(o + OBJ_FLAGS) == 0) continue;
                seen[a] = true;
                r.raised++;
                SCOPED_TRACE(a);
                EXPECT_EQ(index_before, 13u);
                const uint32_t p = small_record((r.raised - 1) % players);
                EXPECT_EQ(u16(o + OBJ_FLAGS), RAISED_ACTOR_FLAGS);
                EXPECT_EQ(u32(o + OBJ_HANDLER), RAISED_ACTOR_HANDLER);
                for (uint32_t at : {OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X}) EXPECT_EQ(u16(o + at), u16(p + OBJ_SAVED_X));
                for (uint32_t at : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH})
                    EXPECT_EQ(u16(o + at), u16(p + OBJ_SAVED_DEPTH));
                for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) EXPECT_EQ(u16(o + at), STAGE_GROUND);
                EXPECT_EQ(u8(o + OBJ_CLASS), 0xFFu);
                EXPECT_EQ(u8(o + RAISED_ACTOR_KIND), 3u);
                EXPECT_EQ(u8(o + OBJ_HIT_SOUND), RAISED_HIT_SOUND);
                EXPECT_EQ(u32(o + OBJ_ANIM), RAISED_ACTOR_ANIM);
                EXPECT_EQ(u8(o + OBJ_FRAME_TIMER), 1u);
                EXPECT_EQ(u16(o + OBJ_PALETTE_ID), PILLAR_PALETTE);
                EXPECT_NE(u8(o + OBJ_CONTACT) & 1, 0u);  // on the walkable ground
            }
            if (index_before == 13) last_frame_13 = k;
            if (!active(small_record(0)) && r.end_timer == 0) {
                r.end_timer = uint16_t(t);
                EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 0u);
            }
            if (::testing::Test::HasFailure()) break;
        }
        EXPECT_FALSE(r.shown_before_41);
        EXPECT_NE(last_frame_13, 0u);
        EXPECT_EQ(r.raised, 3u * players);
        EXPECT_EQ(r.pushes, 3u * 3u * players);  // frame 7 of the raised actors lasts 3 game frames
        EXPECT_NE(r.end_timer, 0u);
        EXPECT_LT(r.end_timer, 200u);  // before the fade-back
        // Every raised actor became the projectile hit object.
        for (unsigned a = 0; a < objects::ACTOR_POOL_RECORDS; a++) {
            if (!seen[a]) continue;
            const uint32_t o = actor(a);
            if (u16(o + OBJ_FLAGS) == 0) continue;  // it may have left since
            EXPECT_EQ(u32(o + OBJ_HANDLER), PROJECTILE_HIT_HANDLER) << a;
            EXPECT_EQ(u8(o + OBJ_CLASS), 0u) << a;
            EXPECT_EQ(u8(o + OBJ_CONTACT_MOVE), 0xFFu) << a;
        }
        for (unsigned i = 0; i < players; i++) EXPECT_FALSE(active(small_record(i))) << i;
        // The pillars' references are dropped; the hit objects hold theirs.
        unsigned holding = 0;
        for (unsigned a = 0; a < objects::ACTOR_POOL_RECORDS; a++) holding += seen[a] && u16(actor(a) + OBJ_FLAGS) != 0;
        EXPECT_EQ(references(PILLAR_PALETTE), holding);
    }
}

TEST_F(Pillars, AFullActorPoolIsTriedAgainInTheNextFrame) {
    lay_timing(3, 200, 260);
    mox_write8(ACTIVE_PLAYER_COUNT, 1);
    cpu.r[20] = FIGHTER;
    cpu.r[21] = RECORD;
    ASSERT_TRUE(call(sub_11C9AD).returned());
    fill_actor_pool();
    unsigned frames_at_13 = 0, raised_at = 0;
    for (unsigned k = 1; k <= 200 && active(small_record(0)); k++) {
        const bool at_13 = u8(small_record(0) + OBJ_FRAME_INDEX) == 13;
        if (at_13 && ++frames_at_13 == 2) mox_write16(actor(5) + OBJ_FLAGS, 0);  // one free for the second try
        frame();
        if (raised_at == 0 && u32(actor(5) + OBJ_HANDLER) == RAISED_ACTOR_HANDLER) raised_at = frames_at_13;
    }
    EXPECT_EQ(frames_at_13, 3u);
    EXPECT_EQ(raised_at, 2u);
    for (unsigned a = 0; a < objects::ACTOR_POOL_RECORDS; a++)
        if (a != 5) {
            EXPECT_EQ(u32(actor(a) + OBJ_HANDLER), FILLER_HANDLER) << a;
        }
}

}  // namespace
