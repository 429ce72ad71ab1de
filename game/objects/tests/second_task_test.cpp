// The actor record's second task: its installation and the record's number
// in actor_pool, the record reset, the shadow that follows the first slot,
// and the player records' blinks of the status display.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Calls the guest routines that install, reset and run an actor record's second slot, and compares
// RAM, registers and bus accesses with expected values. A test writes its input to guest RAM, has
// r20 point at the record or its second slot, makes the call and reads the results back.
// ShadowTest and BlinkTest set up a first slot and an active second slot beside it. Their run()
// and frame() each make one pass of the task, so blink state carries over in RAM from one frame()
// to the next.
V60_EXTERN(sub_064A03);
V60_EXTERN(sub_064CE9);
V60_EXTERN(sub_064CFF);
V60_EXTERN(sub_064D1E);
V60_EXTERN(sub_064E51);

namespace {

using namespace objects_test;
using guest_test::bus_log;
using guest_test::registers;

constexpr uint32_t BUCKET_0 = 0x20F180, BUCKET_3 = 0x20F186;  // depth bucket heads
constexpr uint32_t DISPLAYED = 0x20AD08;

class SecondTaskTest : public ObjectsTest {};

TEST_F(SecondTaskTest, PoolIndexAndTheDefaultTask) {
    struct row {
        unsigned slot_number, index;
    };
    // The index is half the distance from slot 8, modulo 16: slot 38 gives (38 - 8) / 2 = 15, slot
    // 40 gives 16, which wraps to 0, and slot 102 gives 47, which wraps to 15.
    for (const row &c : {row{8, 0}, row{10, 1}, row{38, 15}, row{40, 0}, row{102, 15}}) {
        SCOPED_TRACE(c.slot_number);
        const uint32_t record = slot(c.slot_number);
        mox_write8(record + OBJ_SLOT_NUMBER, uint8_t(c.slot_number));
        fill_canaries();
        const uint32_t r0 = cpu.r[0];
        cpu.r[20] = record;
        EXPECT_TRUE(call(sub_064CE9).returned());
        EXPECT_EQ(mox_read8(record + OBJ_POOL_INDEX), c.index);
        EXPECT_EQ(mox_read16(record + ACTOR_TASK2_FLAGS), 0x8400u);
        EXPECT_EQ(mox_read32(record + ACTOR_TASK2_HANDLER), DEFAULT_TASK2);
        EXPECT_EQ(mox_read8(record + SLOT2 + OBJ_DRAW_KIND), 2u);
        EXPECT_EQ(mox_read16(record + OBJ_ZOOM), 16u);
        EXPECT_EQ(cpu.r[0] >> 8, r0 >> 8);
        EXPECT_EQ(changed_registers(), (registers{0}));
    }
    fill_canaries();
    cpu.r[20] = slot(50);
    EXPECT_TRUE(call(sub_064CFF).returned());
    EXPECT_TRUE(changed_registers().empty());
    EXPECT_EQ(mox_read8(slot(50) + OBJ_POOL_INDEX), 0u);
}

// The record starts out with a running byte pattern, so a byte the reset misses keeps its old
// value and shows. Of the vitality word just the low byte survives: 0x1234 becomes 0x0034.
TEST_F(SecondTaskTest, TheResetKeepsBothNumbersAndTheVitalitysLowByte) {
    // A record at a base two bytes off a long boundary: its long stores reach
    // the bus log as unaligned writes.
    constexpr uint32_t RECORD = 0x200002;
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) mox_write8(RECORD + k, uint8_t(0x11 + k));
    mox_write16(RECORD + OBJ_VITALITY, 0x1234);
    fill_canaries();
    cpu.r[20] = RECORD;
    EXPECT_TRUE(call(sub_064A03).returned());
    EXPECT_TRUE(changed_registers().empty());
    bus_log stores;
    // Eighty longs cover the 320 bytes of the record in ascending order. The whole log is
    // compared, so an extra logged access fails the test too.
    for (uint32_t k = 0; k < 80; k++) stores.push_back({'w', 32, RECORD + 4 * k, 0});
    EXPECT_EQ(bus_accesses(), stores);
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) {
        uint8_t expected = 0;
        if (k == OBJ_SLOT_NUMBER || k == ACTOR_SLOT2_NUMBER) expected = uint8_t(0x11 + k);
        if (k == OBJ_VITALITY) expected = 0x34;
        if (k == OBJ_ZOOM) expected = 16;
        if (k == ACTOR_TASK2_FLAGS + 1) expected = 0x84;
        if (k == SLOT2 + OBJ_DRAW_KIND) expected = 2;
        // Takes the handler address apart low byte first. A reset record gets PLAYER_TASK2, where
        // the installation above gives DEFAULT_TASK2.
        if (k >= ACTOR_TASK2_HANDLER && k < ACTOR_TASK2_HANDLER + 4) expected = uint8_t(PLAYER_TASK2 >> (8 * (k - ACTOR_TASK2_HANDLER)));
        ASSERT_EQ(mox_read8(RECORD + k), expected) << k;
    }
}

// ---- the shadow

class ShadowTest : public SecondTaskTest {
  protected:
    // The two slots have to be neighbours: the call gets just the second slot in r20, and the
    // shadow takes its values from the slot right below it.
    static constexpr uint32_t FIRST = slot(20), SECOND = slot(21);
    void SetUp() override {
        SecondTaskTest::SetUp();
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(CAMERA_Y, 0x1000);
        mox_write16(FIRST + OBJ_FLAGS, 0xFFFF & ~0x0800);
        mox_write16(FIRST + OBJ_SPRITE_ID, 5);
        mox_write16(FIRST + OBJ_ZOOM, 0x1234);
        mox_write16(FIRST + OBJ_X_INT, 0x1150);
        mox_write16(FIRST + OBJ_GROUND, 0x1000);
        mox_write16(FIRST + OBJ_SAVED_DEPTH, 0x1100);
        mox_write16(SECOND + OBJ_FLAGS, 0x8400);
    }
    void run() {
        fill_canaries();
        cpu.r[20] = SECOND;
        EXPECT_TRUE(call(sub_064E51).returned());
    }
};

// With the ground at 0x1000 and the saved depth at 0x1100, the expected depth is 0x1100 - 6 -
// (ground - height) / 4. Heights shrink upward: 0x0FF8 is 8 above the ground and gives 0x10FA - 2
// = 0x10F8, 0x0FD8 is 40 above it and gives 0x10FA - 10 = 0x10F0.
TEST_F(ShadowTest, TheShadowLiesAQuarterOfTheHeightAboveTheGroundLine) {
    struct row {
        uint16_t height, depth;
    };
    for (const row &c : {row{0x1000, 0x10FA}, row{0x0FF8, 0x10F8}, row{0x0FD8, 0x10F0}}) {
        SCOPED_TRACE(c.height);
        mox_write16(FIRST + OBJ_HEIGHT_INT, c.height);
        mox_write16(DISPLAYED, 0);
        run();
        EXPECT_EQ(mox_read16(SECOND + OBJ_DEPTH_INT), c.depth);
        EXPECT_EQ(mox_read16(SECOND + OBJ_FLAGS), 0x84C0u);  // the first's & 0x84C0, listed
        EXPECT_EQ(mox_read16(SECOND + OBJ_ZOOM), 0x1234u);
        EXPECT_EQ(mox_read16(SECOND + OBJ_X_INT), 0x1150u);
        EXPECT_EQ(mox_read16(SECOND + OBJ_SCREEN_X), 0x150u);
        EXPECT_EQ(mox_read16(SECOND + OBJ_SCREEN_Y), c.depth - 0x1000u);  // no height
        EXPECT_EQ(mox_read8(SECOND + OBJ_DRAW_KIND), 2u);
        EXPECT_EQ(mox_read16(BUCKET_0), uint16_t(SECOND));
        EXPECT_EQ(mox_read16(DISPLAYED), 1u);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 11}));
    }
}

TEST_F(ShadowTest, TheShadowStyleAddsADepth3Insert) {
    mox_write16(FIRST + OBJ_HEIGHT_INT, 0x1000);
    mox_write8(SHADOW_STYLE, 1);
    run();
    EXPECT_EQ(mox_read8(SECOND + OBJ_DRAW_KIND), 6u);
    EXPECT_EQ(mox_read16(BUCKET_0), uint16_t(SECOND));
    EXPECT_EQ(mox_read16(BUCKET_3), uint16_t(SECOND));
    EXPECT_EQ(mox_read16(DISPLAYED), 2u);
    // Off the screen: bit 10 cleared, no insert at all.
    mox_write16(BUCKET_0, 0);
    mox_write16(BUCKET_3, 0);
    // Screen x becomes 384, which counts as off the screen. The heads were zeroed first so that
    // those of the first run can't pass for new inserts; the display count stays at 2.
    mox_write16(FIRST + OBJ_X_INT, 0x1000 + 384);
    run();
    EXPECT_EQ(mox_read8(SECOND + OBJ_DRAW_KIND), 6u);
    EXPECT_EQ(mox_read16(SECOND + OBJ_FLAGS), 0x80C0u);
    EXPECT_EQ(mox_read16(BUCKET_0), 0u);
    EXPECT_EQ(mox_read16(BUCKET_3), 0u);
    EXPECT_EQ(mox_read16(DISPLAYED), 2u);
}

TEST_F(ShadowTest, NoSpriteChangesNothingAndAnInactiveFirstSlotEndsTheTask) {
    mox_write16(FIRST + OBJ_SPRITE_ID, 0);
    run();
    EXPECT_TRUE(ram_changes().empty());
    EXPECT_TRUE(changed_registers().empty());
    // With the sprite back at 5, the missing bit 15 alone decides this run. Clearing the second
    // slot's flags shows as one changed byte, since the low byte of 0x8400 was 0 already.
    mox_write16(FIRST + OBJ_SPRITE_ID, 5);
    mox_write16(FIRST + OBJ_FLAGS, 0x7FFF);
    run();
    EXPECT_EQ(ram_changes(), (guest_test::changes{{SECOND + 1, 0x84, 0}}));
}

// ---- the player records' blinks

class BlinkTest : public SecondTaskTest {
  protected:
    static constexpr uint32_t FIRST = PLAYER_OBJECTS, SECOND = PLAYER_OBJECTS + SLOT2;
    static constexpr uint32_t RECORD = PLAYER_RECORDS, CONTROL = PLAYER_ACTIVE, TEXT = 0x31F084;
    // Bits 0-3 of this long are the requests: bit 2 the label, bit 1 the lives row, bit 3 the bar
    // in colour 37 and bit 0 the bar in colour 35.
    static constexpr uint32_t REQUESTS = FIRST + ACTOR_GAUGE_KIND;
    void SetUp() override {
        SecondTaskTest::SetUp();
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(CAMERA_Y, 0x1000);
        mox_write16(FIRST + OBJ_FLAGS, 0x8000);
        mox_write16(FIRST + OBJ_SPRITE_ID, 5);
        mox_write16(FIRST + OBJ_X_INT, 0x1150);
        mox_write16(FIRST + OBJ_HEIGHT_INT, 0x1000);
        mox_write16(FIRST + OBJ_GROUND, 0x1000);
        mox_write16(FIRST + OBJ_SAVED_DEPTH, 0x1100);
        // The task reaches the player's data through pointers: the first slot's owner is the
        // player record, which in turn holds the addresses of the control byte and the text area.
        mox_write32(FIRST + OBJ_OWNER, RECORD);
        mox_write16(SECOND + OBJ_FLAGS, 0x8400);
        mox_write32(RECORD + PLAYER_CONTROL_WORD, CONTROL);
        mox_write32(RECORD + PLAYER_TEXT_AREA, TEXT);
        mox_write8(CONTROL, 0x40);
        mox_write32(REQUESTS, 0xA5A5A5A0);  // bits 4-31 belong to others
    }
    // Adds to the requests still pending; a plain store would drop them and the neighbouring bits
    // of the byte.
    void request(uint8_t bits) { mox_write8(REQUESTS, uint8_t(mox_read8(REQUESTS) | bits)); }
    void frame() {
        fill_canaries();
        cpu.r[20] = SECOND;
        EXPECT_TRUE(call(sub_064D1E).returned());
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 2 || r == 9 || r == 11 || r == 18) << r;
    }
    static unsigned text8(uint32_t offset) { return mox_read8(TEXT + offset); }
    static unsigned text16(uint32_t offset) { return mox_read16(TEXT + offset); }
    // The label cells' attribute, or 0 when the ten bytes are clear.
    static unsigned label() {
        // A text cell is two bytes, character then attribute, so odd offsets read attributes.
        // 0xBAD reports a wrong or mixed label and can't be taken for an attribute, which is at
        // most 0xFF.
        const unsigned attribute = text8(521);
        for (uint32_t k = 0; k < 5; k++)
            if (text16(520 + 2 * k) != (attribute == 0 ? 0 : (attribute << 8 | "MAGIC"[k]))) return 0xBAD;
        return attribute;
    }
    static unsigned bar() {
        const unsigned colour = text8(137);
        for (uint32_t row = 0; row < 2; row++)
            for (uint32_t k = 0; k < 5; k++)
                if (text8(137 + 128 * row + 2 * k) != colour) return 0xBAD;
        return colour;
    }
    static unsigned lives() {
        // The first cell has the colour reported and the next five that colour minus one: 33
        // stands for 33 followed by five times 32.
        const unsigned colour = text8(393);
        for (uint32_t k = 1; k <= 5; k++)
            if (text8(393 + 2 * k) != colour - 1) return 0xBAD;
        return colour;
    }
};

TEST_F(BlinkTest, SixteenFramesOfLabelLivesAndBarFromTheirRequests) {
    for (uint32_t k = 0; k < 10; k++) mox_write8(TEXT + 520 + k, 0x77);
    request(0x0E);  // label, lives row, bar in colour 37
    std::vector<unsigned> got_label, got_lives, got_bar, want_label, want_lives, want_bar;
    for (int n = 1; n <= 18; n++) {
        if (n == 5) request(0x04);  // a label request while the label blinks: not restarted
        frame();
        got_label.push_back(label());
        got_lives.push_back(lives());
        got_bar.push_back(bar());
        // Frame 1 leaves 15, with bit 2 set: label 0x20, lives 33. Frame 5 leaves 11, with bit 2
        // clear: 0x1C and 29. The bar follows bit 1 and so switches every two frames instead of
        // four. From frame 17 on the label is clear, while lives and bar rest at 29 and 31.
        const int v = 16 - n;  // each time after its frame's decrement
        const int last = v >= 0 ? v : 0;
        want_label.push_back(v >= 0 ? ((v & 4) ? 0x20 : 0x1C) : 0);
        want_lives.push_back((last & 4) ? 33 : 29);
        want_bar.push_back((last & 2) ? 37 : 31);
    }
    EXPECT_EQ(got_label, want_label);
    EXPECT_EQ(got_lives, want_lives);
    EXPECT_EQ(got_bar, want_bar);
    EXPECT_EQ(mox_read32(REQUESTS), 0xA5A5A5A0u);  // every request taken, nothing else changed
}

TEST_F(BlinkTest, LivesAndBarRequestsRestartTheirSixteenFrames) {
    request(0x03);  // lives row, bar in colour 35
    std::vector<unsigned> got_lives, got_bar, want_lives, want_bar;
    for (int n = 1; n <= 24; n++) {
        if (n == 6) request(0x03);
        frame();
        got_lives.push_back(lives());
        got_bar.push_back(bar());
        // The request before frame 6 puts v back to 15, where an unbroken count would give 10; for
        // the lives row that means 33 instead of 29. The count reaches 0 in frame 21, and three
        // more frames check the resting colours.
        int v = n < 6 ? 16 - n : 16 - (n - 5);
        if (v < 0) v = 0;
        want_lives.push_back((v & 4) ? 33 : 29);
        want_bar.push_back((v & 2) ? 35 : 31);
    }
    EXPECT_EQ(got_lives, want_lives);
    EXPECT_EQ(got_bar, want_bar);
    EXPECT_EQ(mox_read8(FIRST + ACTOR_LIVES_BLINK_TIME), 0u);
    EXPECT_EQ(mox_read8(FIRST + ACTOR_BAR_BLINK_TIME), 0u);
}

// The expected log also fixes the order in which requests are taken: bit 2, bit 1, bit 3, bit 0.
// The low byte goes from AF through AB, A9 and A1 to A0, and bits 4-31 are written back unchanged.
TEST_F(BlinkTest, TheRequestsLongIsReadAndWrittenWhole) {
    request(0x0F);
    frame();
    bus_log requests;
    for (const mox_bus_access &a : bus_accesses())
        if (a.address == REQUESTS) requests.push_back(a);
    // A long two bytes off its boundary: each bit operation reads and writes it whole.
    EXPECT_EQ(requests, (bus_log{{'r', 32, REQUESTS, 0xA5A5A5AF}, {'w', 32, REQUESTS, 0xA5A5A5AB},
                                 {'r', 32, REQUESTS, 0xA5A5A5AB}, {'w', 32, REQUESTS, 0xA5A5A5A9},
                                 {'r', 32, REQUESTS, 0xA5A5A5A9}, {'w', 32, REQUESTS, 0xA5A5A5A1},
                                 {'r', 32, REQUESTS, 0xA5A5A5A1}, {'w', 32, REQUESTS, 0xA5A5A5A0}}));
}

TEST_F(BlinkTest, AttractPlayAndIdlePlayersShowTheShadowOnly) {
    struct row {
        const char *what;
        uint8_t game_flags, control;
    };
    // Each row breaks one condition for blinking: bit 0 of the game flags clear, bit 6 of the
    // control byte set, its bit 2 clear, its bit 3 clear.
    const row cases[] = {
        {"attract play", 0x01, 0x40}, {"no player", 0x00, 0x00},
        {"continue countdown", 0x00, 0x44}, {"lives gone", 0x00, 0x48},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(CONTROL, c.control);
        request(0x0F);
        // Zeroed so that the depth checked below must come from this row's pass and not from an
        // earlier one.
        mox_write16(SECOND + OBJ_DEPTH_INT, 0);
        frame();
        EXPECT_EQ(mox_read32(REQUESTS), 0xA5A5A5AFu);
        EXPECT_EQ(text8(521), 0u);
        EXPECT_EQ(text8(393), 0u);
        EXPECT_EQ(text8(137), 0u);
        EXPECT_EQ(mox_read16(SECOND + OBJ_DEPTH_INT), 0x10FAu);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 2 || r == 11 || r == 18) << r;
    }
}

TEST_F(BlinkTest, TheAlternateStageModeClearsTheLabelEveryFrame) {
    mox_write8(ALTERNATE_STAGE_MODE, 1);
    for (uint32_t k = 0; k < 10; k++) mox_write8(TEXT + 520 + k, 0x77);
    request(0x06);
    frame();
    EXPECT_EQ(label(), 0u);
    EXPECT_EQ(mox_read32(REQUESTS), 0xA5A5A5A4u);  // the label's request stays, the lives row's is taken
    EXPECT_EQ(lives(), 33u);
}

}  // namespace
