// The leave-play object: made where a fighter leaves play on the ground, it
// reports the screen edge while its owner is out, and when the owner is back
// it jumps to it, lands, bursts into four shards and ends.
#include <gtest/gtest.h>

#include "game/objects/tests/paired_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_0662A4);
V60_EXTERN(sub_06634D);
V60_EXTERN(sub_0664B1);
V60_EXTERN(sub_066544);

namespace {

using namespace paired_test;

// Slot 2 is the second player's object, so RECORD below is the second player record; the two have
// to agree.
constexpr uint32_t FIGHTER = slot(2);
constexpr uint32_t RECORD = PLAYER_RECORDS + PLAYER_RECORD_SIZE;
// The first slot of the range the routine searches for a free one, and so the place where the
// object appears while this slot is free.
constexpr uint32_t OBJECT = slot(128);
constexpr uint16_t X = 0x1100, DEPTH = 0x10D0, GROUND = 0x1000;

// Holds a fighter ready to leave play with one object slot to watch. leave() calls the routine,
// out() also takes the fighter out of play, and the tests then run frames or call the object's
// handler directly.
class LeavePlayTest : public PairedTest {
  protected:
    void SetUp() override {
        PairedTest::SetUp();
        place(FIGHTER, X, DEPTH, GROUND);
        // Current and saved position differ by 4 in x and 2 in depth, so a test can tell that the
        // object is placed by the current one.
        mox_write16(FIGHTER + OBJ_X_INT, X + 4);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, DEPTH + 2);
        // The fighter's ground field is 16 off the stage map's height. The object is expected to
        // have 0x1000, so a plain copy of this field would be noticed.
        mox_write16(FIGHTER + OBJ_GROUND, GROUND - 16);
        // The stage map: ground at 0x1000 everywhere (cell value 64).
        for (uint32_t at = STAGE_MAP_RING; at < STAGE_MAP_RING_END; at += 4) mox_write32(at, 0x40404040);
        mox_write32(FIGHTER + OBJ_HANDLER, PROBE);
        // 0x8428 is bits 15, 10, 5 and 3: in play, registered, and two bits whose clearing the
        // tests follow.
        mox_write16(FIGHTER, 0x8428);  // registered, bits 3 and 5
        // Any value but 0 would do, as leaving play must clear the counter.
        mox_write8(FIGHTER + OBJ_COUNTER, 9);
        mox_write8(RECORD + PR_CHARACTER, 2);
    }
    // The fighter leaves play; checks the return and the registers.
    void leave() {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        EXPECT_TRUE(call(sub_0662A4).returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 3 || r == 10 || r == 11 || r == 19) << r;
    }
    // The object made and the fighter out of play (flags bit 15 cleared).
    void out() {
        leave();
        // A fatal failure here leaves out() but not the test that called it, which would go on
        // with no object made.
        ASSERT_EQ(mox_read32(OBJECT + OBJ_HANDLER), LEAVE_PLAY_HANDLER);
        mox_write16(FIGHTER, u16(FIGHTER) & 0x7FFF);
    }
    // Frames until the object ends (at most limit).
    unsigned frames_to_end(unsigned limit) {
        unsigned n = 0;
        while (u16(OBJECT) != 0 && n < limit) {
            frame();
            n++;
        }
        return n;
    }
};

// Each row has one reason for making no object. Bit 5 and the counter are cleared in all three.
// Bit 10 is lost in the air but kept when the pool is full: 0x8428 becomes 0x8008 in one case and
// 0x8408 in the other.
TEST_F(LeavePlayTest, NoObjectInTheAirUnregisteredOrWithAFullPool) {
    struct row {
        uint16_t flags;
        uint8_t contact;
        bool pool_full;
        uint16_t flags_after;
    };
    const row rows[] = {{0x8028, 1, false, 0x8008}, {0x8428, 0, false, 0x8008}, {0x8428, 1, true, 0x8408}};
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.flags << " " << int(r.contact) << " " << r.pool_full);
        // Slots 128 to 254 are marked active for a full pool and freed for the other rows, so no
        // row depends on the one before it.
        for (unsigned n = 128; n < 255; n++) mox_write16(slot(n), r.pool_full ? 0x8000 : 0);
        mox_write16(FIGHTER, r.flags);
        mox_write8(FIGHTER + OBJ_CONTACT, r.contact);
        mox_write8(FIGHTER + OBJ_COUNTER, 9);
        leave();
        EXPECT_EQ(u16(FIGHTER), r.flags_after);
        EXPECT_EQ(u8(FIGHTER + OBJ_COUNTER), 0u);
        // With a full pool the slot still holds the bare 0x8000 written above, which shows that
        // the routine did not reuse an active one.
        EXPECT_EQ(u16(OBJECT), r.pool_full ? 0x8000u : 0u);
    }
}

TEST_F(LeavePlayTest, TheObjectLiesWhereTheFighterStood) {
    for (uint8_t character = 0; character < 4; character++) {
        SCOPED_TRACE(int(character));
        // Freeing the slot makes the next object land in it again; the fighter's flags are
        // restored because the last call changed them.
        mox_write16(OBJECT, 0);
        mox_write16(FIGHTER, 0x8428);
        mox_write8(RECORD + PR_CHARACTER, character);
        leave();
        EXPECT_EQ(u16(FIGHTER), 0x8408u);  // bit 5 cleared, bit 10 kept
        EXPECT_EQ(u8(FIGHTER + OBJ_COUNTER), 0u);
        EXPECT_EQ(u16(OBJECT), 0x8410u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_OWNER), FIGHTER);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HOME_X), ORBE_MARKER);
        for (uint32_t at : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(u16(OBJECT + at), X + 4u) << at;
        for (uint32_t at : {OBJ_DEPTH_INT, OBJ_PREV_DEPTH, OBJ_SAVED_DEPTH}) EXPECT_EQ(u16(OBJECT + at), DEPTH + 2u) << at;
        for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT, OBJ_GROUND, OBJ_PREV_GROUND})
            EXPECT_EQ(u16(OBJECT + at), GROUND) << at;
        // Two signed bytes in one halfword: 8 in the low byte and -8 (0xF8) in the high one.
        EXPECT_EQ(u16(OBJECT + OBJ_PROBE_RIGHT), 0xF808u);
        // The four characters' scripts lie 8 bytes apart, so character 2 has its script at offset
        // 16.
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), LEAVE_PLAY_SCRIPTS + 8u * character);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u8(OBJECT + OBJ_COUNTER), 0u);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), 0u);
        EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), 207u);
        EXPECT_NE(u8(OBJECT + OBJ_PALETTE_SLOT), 0u);
    }
}

TEST_F(LeavePlayTest, WhileTheOwnerIsOutItReportsTheEdge) {
    out();
    struct row {
        uint8_t section;
        uint16_t camera_x, camera_y;
        bool near;
    };
    // Screen x = 0x1104 - camera_x; depth 0x10D2.
    const row rows[] = {
        {0, 0x10A0, 0x1000, false},       {0, 0x1104 - 24, 0x1000, false}, {0, 0x1104 - 23, 0x1000, true},
        {0, 0x1104 - 296, 0x1000, false}, {0, 0x1104 - 297, 0x1000, true},
        {5, 0x10A0, 0x10D2 - 247, false}, {5, 0x10A0, 0x10D2 - 248, true}, {0, 0x10A0, 0x10D2 - 248, false},
    };
    // The rows share one object, so the report must be withdrawn as well as made. Screen x from 24
    // to 296 is clear of the edges, with 23 and 297 near. Depth matters in section 5, where 247 is
    // clear and 248 near; the last row has the same camera in section 0 and reports nothing.
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.section) << " " << std::hex << r.camera_x << " " << r.camera_y);
        mox_write8(SECTION_STATE, r.section);
        mox_write16(CAMERA_X, r.camera_x);
        mox_write16(CAMERA_Y, r.camera_y);
        frame();
        ASSERT_NE(u16(OBJECT), 0u);
        // The report is written twice, in bit 3 of the owner and bit 14 of the object. The
        // object's own bit is what it goes by once the owner is back.
        EXPECT_EQ((u16(FIGHTER) & 0x0008) != 0, r.near);
        EXPECT_EQ((u16(OBJECT) & 0x4000) != 0, r.near);
        EXPECT_EQ(u16(FIGHTER) & 0x0020, 0x0020u);  // it moved
        EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), GROUND);
        EXPECT_EQ(u16(OBJECT + OBJ_X_INT), X + 4u);
    }
}

TEST_F(LeavePlayTest, OffScreenWhileTheOwnerIsOutItEnds) {
    out();
    // Bit 15 is clear, so the owner counts as out; bits 10, 5 and 3 are set so that their clearing
    // can be seen.
    mox_write16(FIGHTER, 0x0428);
    // Counted while the object still exists, since its palette slot is what leads to the count.
    const unsigned held = references(OBJECT);
    // Bit 10 is the on-screen mark. The handler is then called by itself, so it meets the flags
    // exactly as written here.
    mox_write16(OBJECT, u16(OBJECT) & ~0x0400);
    run(sub_06634D, OBJECT);
    EXPECT_EQ(u16(OBJECT), 0u);
    EXPECT_EQ(u16(FIGHTER), 0x0000u);  // bits 3, 5 and 10 cleared
    EXPECT_EQ(references(OBJECT), held - 1);
}

TEST_F(LeavePlayTest, BackNearAnEdgeItIsGone) {
    out();
    // Screen x is 10, below the limit of 24, so the frame sets the edge bit that decides what
    // happens on the return.
    mox_write16(CAMERA_X, 0x1104 - 10);
    frame();
    ASSERT_EQ(u16(OBJECT) & 0x4000, 0x4000u);
    mox_write16(FIGHTER, u16(FIGHTER) | 0x8000);
    // Ending must give back exactly one palette reference; one too few would keep the palette slot
    // in use for good.
    const unsigned held = references(OBJECT);
    frame();
    EXPECT_EQ(u16(OBJECT), 0u);
    EXPECT_EQ(references(OBJECT), held - 1);
    // Unlike the end off screen with the owner out, this one leaves the owner's flags alone, as
    // the owner is in play again.
    EXPECT_EQ(u16(FIGHTER) & 0x0008, 0x0008u);  // the owner's bits stay
}

TEST_F(LeavePlayTest, BackItJumpsInFromAboveTheScreen) {
    struct row {
        uint8_t owner_state;
        uint16_t camera_y;
        uint16_t height;
    };
    // Owner entering at saved depth 0x1080 and saved height 0x1000.
    const row rows[] = {{ENTRY_STATE, 0x1000, 0x0F70}, {ENTRY_STATE, 0x10A0, 0x1000 - 64}, {0, 0x1000, 0x1000}};
    // For an entering owner the height is its saved height plus camera y less 16, less its saved
    // depth: 0x1000 + 0x0FF0 - 0x1080 = 0x0F70. With camera y 0x10A0 that would be 0x1010, below
    // the owner's height, so the start is 64 above it, at 0x0FC0. An owner in another state gets
    // its own height.
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.owner_state) << " " << std::hex << r.camera_y);
        mox_write16(OBJECT, 0);
        mox_write16(FIGHTER, 0x8428);
        out();
        frame();
        mox_write16(FIGHTER, u16(FIGHTER) | 0x8000);
        mox_write8(FIGHTER + OBJ_STATE, r.owner_state);
        mox_write16(FIGHTER + OBJ_SAVED_X, 0x1120);
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, 0x1080);
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, 0x1000);
        mox_write16(CAMERA_Y, r.camera_y);
        // Two contact bits are set beforehand, so the check on the previous contact can tell a
        // cleared contact from a kept one.
        mox_write8(OBJECT + OBJ_CONTACT, 0x41);
        run(sub_06634D, OBJECT);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), 1u);
        EXPECT_EQ(u16(OBJECT + OBJ_X_INT), 0x1120u);
        EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), r.height);  // a quarter pixel of gravity
        // The contact cleared for the jump (the terrain step keeps it as the
        // previous contact); the object standing there keeps its ground.
        EXPECT_EQ(u8(OBJECT + OBJ_PREV_CONTACT), r.owner_state == ENTRY_STATE ? 0u : 0x41u);
    }
}

TEST_F(LeavePlayTest, ItLandsWaitsBurstsAndSignalsTheOwner) {
    out();
    frame();
    mox_write16(FIGHTER, u16(FIGHTER) | 0x8000);
    mox_write8(FIGHTER + OBJ_STATE, ENTRY_STATE);
    mox_write16(FIGHTER + OBJ_SAVED_X, 0x1120);
    mox_write16(FIGHTER + OBJ_SAVED_DEPTH, 0x10D0);
    mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, 0x1000);
    mox_write16(CAMERA_Y, 0x1000);
    // Takes out the sounds made so far, so the list read after the burst holds the burst's sound
    // alone.
    sounds();
    // It falls from 0x1000 + 0x0FF0 - 0x10D0 = 0x0F20 and lands.
    unsigned n = 0;
    // Bit 0 of the object's counter tells that it has landed. The limit of 100 keeps the test from
    // hanging if it never does.
    while (!(u8(OBJECT + OBJ_COUNTER) & 1) && n < 100) {
        frame();
        n++;
    }
    // The fall covers 0x1000 - 0x0F20 = 224 pixels, so a landing within a few frames would mean
    // that it did not start from above.
    EXPECT_GT(n, 10u);
    EXPECT_EQ(u8(OBJECT + OBJ_SHAKE_TIMER), 16u);
    EXPECT_EQ(u8(OBJECT + OBJ_COUNTDOWN), 1u);
    // 30 frames on the ground.
    mox_write8(OBJECT + OBJ_SHAKE_TIMER, 5);
    // The landing frame counted as 1, so these frames bring the count to 29 and the one after the
    // loop is the thirtieth, which starts the burst.
    for (unsigned k = 2; k < 30; k++) {
        frame();
        EXPECT_EQ(u8(OBJECT + OBJ_COUNTDOWN), k);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), 1u);
    }
    EXPECT_EQ(u8(OBJECT + OBJ_SHAKE_TIMER), 5u);  // the first landing only
    const unsigned held = references(OBJECT);
    mox_write8(FIGHTER + OBJ_COUNTER, 0);
    frame();
    EXPECT_EQ(u8(OBJECT + OBJ_STATE), 2u);
    EXPECT_EQ(u8(FIGHTER + OBJ_COUNTER), 1u);
    EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), 208u);
    // The object has changed to palette 208 and is its one user.
    EXPECT_EQ(references(OBJECT), 1u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), LEAVE_PLAY_BURST);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{220}));
    for (unsigned k = 0; k < SHARD_COUNT; k++) EXPECT_EQ(mox_read32(slot(129 + k) + OBJ_HANDLER), SHARD_HANDLER) << k;
    EXPECT_EQ(u16(FIGHTER) & 0x0020, 0x0020u);  // the owner's bit 5, not the object's
    EXPECT_EQ(u16(OBJECT) & 0x0020, 0x0000u);
    (void)held;
    // The burst: on each frame's last timer tick the owner's counter is 1 on
    // frame 7, 0 on the others; it ends back at frame 0.
    std::vector<unsigned> signals;
    for (unsigned k = 0; k < 40 && u16(OBJECT) != 0; k++) {
        // Filler that the handler does not write itself, so each frame shows whether the counter
        // was written and with what.
        mox_write8(FIGHTER + OBJ_COUNTER, 0x55);
        // Read before the frame runs, because the frame may move on to the next index and reload
        // the timer. A timer of 1 means this frame is the last tick of that index.
        const unsigned index = u8(OBJECT + OBJ_FRAME_INDEX), timer = u8(OBJECT + OBJ_FRAME_TIMER);
        frame();
        const unsigned counter = u8(FIGHTER + OBJ_COUNTER);
        if (timer == 1) {
            // Index 0 leaves the counter alone, index 7 writes 1 and the others write 0, so the
            // owner is signalled once near the end of the burst.
            EXPECT_EQ(counter, index == 0 ? 0x55u : index == 7 ? 1u : 0u) << index;
            if (index) signals.push_back(counter);
        } else {
            EXPECT_EQ(counter, 0x55u);
        }
    }
    EXPECT_EQ(u16(OBJECT), 0u);
    EXPECT_EQ(signals, (std::vector<unsigned>{0, 0, 0, 0, 0, 0, 1, 0}));  // frames 1-8
    // When the burst ends, the owner loses bits 10, 5 and 3 but stays in play, as bit 15 shows.
    EXPECT_EQ(u16(FIGHTER) & 0x0428, 0u);
    EXPECT_EQ(u16(FIGHTER) & 0x8000, 0x8000u);
}

TEST_F(LeavePlayTest, TheBurstHoldsDuringAScreenAttack) {
    out();
    mox_write16(FIGHTER, u16(FIGHTER) | 0x8000);
    // The burst is set up by hand in the middle of a frame, with no need to play the fall and the
    // landing first.
    mox_write8(OBJECT + OBJ_STATE, 2);
    mox_write32(OBJECT + OBJ_ANIM, LEAVE_PLAY_BURST);
    mox_write8(OBJECT + OBJ_FRAME_INDEX, 3);
    mox_write8(OBJECT + OBJ_FRAME_TIMER, 2);
    mox_write8(FIGHTER + OBJ_COUNTER, 0x55);
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    // The timer stands at 2, so five runs without the hold would have moved the script on to
    // another frame.
    for (int k = 0; k < 5; k++) {
        run(sub_06634D, OBJECT);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_INDEX), 3u);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 2u);
    }
    EXPECT_EQ(u8(FIGHTER + OBJ_COUNTER), 0x55u);
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    // The script goes on from the tick where it stopped: the first run after the attack takes the
    // timer from 2 to 1.
    run(sub_06634D, OBJECT);
    EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 1u);
}

TEST_F(LeavePlayTest, FourShardsLastAtMost16Frames) {
    // The object is 30 above the ground, so the heights below show that the shards start from its
    // own height.
    place(OBJECT, X, DEPTH, GROUND - 30);
    mox_write16(OBJECT, 0x8410);
    fill_canaries();
    cpu.r[20] = OBJECT;
    EXPECT_TRUE(call(sub_0664B1).returned());
    EXPECT_EQ(cpu.r[20], OBJECT);
    for (unsigned r : changed_registers())
        EXPECT_TRUE(r <= 3 || r == 6 || r == 7 || r == 10 || r == 11 || r == 19) << r;
    EXPECT_EQ(sounds(), (std::vector<unsigned>{220}));
    for (unsigned k = 0; k < SHARD_COUNT; k++) {
        SCOPED_TRACE(k);
        // A table entry is 8 bytes: the sprite, two signed bytes for the offset in x and height,
        // and two halfwords for the velocities. Depth velocity is not in it and is 128, half a
        // pixel per frame, for all four.
        const uint32_t shard = slot(129 + k), entry = SHARD_TABLE + 8 * k;
        EXPECT_EQ(u16(shard), 0x8400u);
        EXPECT_EQ(mox_read32(shard + OBJ_HANDLER), SHARD_HANDLER);
        EXPECT_EQ(u16(shard + OBJ_SPRITE_ID), u16(entry));
        EXPECT_EQ(mox_read32(shard + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * u16(entry));
        EXPECT_EQ(s16(shard + OBJ_X_INT), X + int8_t(u8(entry + 2)));
        EXPECT_EQ(s16(shard + OBJ_HEIGHT_INT), GROUND - 30 + int8_t(u8(entry + 3)));
        EXPECT_EQ(u16(shard + OBJ_DEPTH_INT), DEPTH);
        EXPECT_EQ(u16(shard + OBJ_VEL_X), u16(entry + 4));
        EXPECT_EQ(u16(shard + OBJ_VEL_HEIGHT), u16(entry + 6));
        EXPECT_EQ(u16(shard + OBJ_VEL_DEPTH), 128u);
        EXPECT_EQ(u8(shard + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u16(shard + OBJ_ZOOM), 0x4000u);
        EXPECT_EQ(u16(shard + OBJ_PALETTE_ID), 207u);
        EXPECT_NE(u8(shard + OBJ_PALETTE_SLOT), 0u);
    }
    // Each frame zoom + 1024, gravity and motion; freed at 0x8000.
    const uint32_t first = slot(129);
    const unsigned held = references(first);
    unsigned shown = 0;
    for (unsigned k = 1; k <= 20 && u16(first) != 0; k++) {
        // Taken before the run, since gravity adds 64, a quarter of a pixel per frame, to the
        // velocity on each one.
        const int vel = s16(first + OBJ_VEL_HEIGHT);
        run(sub_066544, first);
        // The run that frees the shard is not counted and its fields are not looked at.
        if (u16(first) == 0) break;
        shown++;
        EXPECT_EQ(u16(first + OBJ_ZOOM), 0x4000u + 1024 * k);
        EXPECT_EQ(s16(first + OBJ_VEL_HEIGHT), vel + 64);
    }
    // Zoom starts at 0x4000 and grows by 0x400, so the 16th run brings it to 0x8000 and still
    // shows the shard. The 17th finds the limit reached and frees it.
    EXPECT_EQ(shown, 16u);
    EXPECT_EQ(references(first), held - 1);
    // Off screen a shard is freed at once.
    const uint32_t second = slot(130);
    // With bit 10 cleared the shard ends on its next run, well before its zoom reaches the limit.
    mox_write16(second, u16(second) & ~0x0400);
    run(sub_066544, second);
    EXPECT_EQ(u16(second), 0u);
}

TEST_F(LeavePlayTest, AFullPoolMakesFewerShards) {
    place(OBJECT, X, DEPTH, GROUND);
    mox_write16(OBJECT, 0x8410);
    // Slots 129 to 252 are taken, which leaves 253 and 254 for the four shards.
    for (unsigned n = 129; n < 253; n++) mox_write16(slot(n), 0x8000);
    cpu.r[20] = OBJECT;
    EXPECT_TRUE(call(sub_0664B1).returned());
    // r20 must be the object again even though the search for a slot failed part of the way
    // through, because the caller goes on using it.
    EXPECT_EQ(cpu.r[20], OBJECT);
    EXPECT_EQ(mox_read32(slot(253) + OBJ_HANDLER), SHARD_HANDLER);
    EXPECT_EQ(mox_read32(slot(254) + OBJ_HANDLER), SHARD_HANDLER);
    // The last free slot holds table entry 1, so shards are made in table order and the later ones
    // are dropped.
    EXPECT_EQ(u16(slot(254) + OBJ_SPRITE_ID), u16(SHARD_TABLE + 8));
}

}  // namespace
