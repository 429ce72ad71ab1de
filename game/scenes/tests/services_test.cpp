// The frame-script services: auto-scrolls, shake, bob, drift and wobble,
// the layer pages, the map ring patch, the players-below test and the
// stage set-up's fills, each over a table of cases.
#include <string>

#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

// Runs guest routines on prepared work RAM and compares the memory, registers, flags and ticks
// they leave with worked values and with entries read from ROM tables. ServiceTest lays down a
// common scene, and the tests write their own inputs over it. Most table loops run SetUp again so
// that one case cannot feed the next, while the scroll ramp, the shake and the page cycling keep
// their state between calls because the sequence itself is tested.
V60_EXTERN(sub_103AE8);
V60_EXTERN(sub_103C01);
V60_EXTERN(sub_103E65);
V60_EXTERN(sub_104037);
V60_EXTERN(sub_104079);
V60_EXTERN(sub_1042C8);
V60_EXTERN(sub_1042D9);
V60_EXTERN(sub_104328);
V60_EXTERN(sub_104461);
V60_EXTERN(sub_10446F);
V60_EXTERN(sub_1045FB);
V60_EXTERN(sub_10462F);
V60_EXTERN(sub_104773);
V60_EXTERN(sub_1047B2);
V60_EXTERN(sub_1048B3);
V60_EXTERN(sub_1049A1);
V60_EXTERN(sub_104A65);
V60_EXTERN(sub_104BC4);
V60_EXTERN(sub_104EB8);

namespace {

using namespace framework_test;

inline constexpr uint32_t SECTION = 0x20C300;

class ServiceTest : public FrameworkTest {
  protected:
    // The record's first halfword is the limit of the scroll tests in whole pixels, so 0x1400
    // stands for the fixed-point position 0x14000000. The 33 in byte 3 is what scene_ended looks
    // for in SEQUENCE_STEP, and the 20 written there makes the change visible.
    void SetUp() override {
        FrameworkTest::SetUp();
        mox_write16(SECTION, 0x1400);
        mox_write8(SECTION + 2, 0);
        mox_write8(SECTION + 3, 33);
        mox_write32(SECTION_LIST_POINTER, SECTION);
        mox_write8(SECTION_STATE, 6);
        mox_write8(SEQUENCE_STEP, 20);
        mox_write16(CAMERA_X, 0x1100);
        mox_write16(CAMERA_Y, 0x1050);
    }
    // The auto-scroll's scene end happened: state 6 into scene_index.
    static bool scene_ended() {
        return mox_read8(SEQUENCE_STEP) == 33 && mox_read8(SCENE_INDEX) == 6 && mox_read8(SECTION_STATE) == 0 &&
               mox_read8(GAME_FLAGS) == 0x10 && mox_read16(CAMERA_TARGET_Y) == mox_read16(CAMERA_Y);
    }
};

TEST_F(ServiceTest, MainAutoScrollSpeedsUpToSixteenPixelsAndEndsAfter180FramesAtTheLimit) {
    mox_write32(CAMERA_X_FIXED, 0x10000000);
    // The run carries the camera to 0x18180000, beyond the usual limit of 0x1400, which would
    // otherwise stop it.
    mox_write16(SECTION, 0x7000);  // far
    for (unsigned n = 1; n <= 257; n++) EXPECT_TRUE(call(sub_104A65).returned());
    EXPECT_EQ(mox_read16(AUTO_SCROLL_SPEED), 4096u);  // 256 frames of +16, then held
    // Sum of speeds 16, 32, ..., 4096, then 4096 once more, in 1/256 pixel.
    const uint64_t moved = uint64_t(16) * (256 * 257 / 2) + 4096;
    // Speed is in 1/256 pixel and position in 1/65536, hence the shift by 8. The sum is 526336 +
    // 4096 = 530432, or 0x81800, which adds 0x08180000.
    EXPECT_EQ(mox_read32(CAMERA_X_FIXED), uint32_t(0x10000000 + (moved << 8)));
    EXPECT_EQ(mox_read8(SCENE_COUNTER), 0u);
    // v exactly at the limit is stored and not counted; past it, counted.
    struct limit_case {
        uint32_t fixed;
        uint16_t speed;
        uint8_t counter_before;
        uint32_t fixed_after;
        uint8_t counter_after;
        bool ends;
    };
    // The speed rises by 16 before it is used, so a stored 0 moves the camera by 0x1000. From
    // 0x13FFF001 that gives 0x14000001, past the limit: the pixel half becomes 0x1400, and the
    // fraction stays the old 0xF001, not the sum's 0x0001. The end needs a count of at least 180,
    // so 201 ends it too. In the last row 0x8000 becomes 0x8010, or -32752, and the camera goes
    // back to 0x13801000.
    const limit_case cases[] = {
        {0x13FFF000, 0x0010 - 16, 0, 0x14000000, 0, false},  // speed 16 << 8 = 0x1000: lands on it
        {0x13FFF001, 0x0000, 0, 0x1400F001, 1, false},       // past: x = the limit, fraction kept
        {0x13FFF001, 0x0000, 178, 0x1400F001, 179, false},
        {0x13FFF001, 0x0000, 179, 0x1400F001, 180, true},
        {0x13FFF001, 0x0000, 200, 0x1400F001, 201, true},
        {0x14000000, 0x8000, 0, 0x13800000 + 0x10 * 256, 0, false},  // a negative speed moves left
    };
    for (const limit_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.fixed) + " " + std::to_string(c.counter_before));
        // Puts the limit back to 0x1400 after the long run, and the step and section state back
        // after a case that ended the scene.
        SetUp();
        mox_write32(CAMERA_X_FIXED, c.fixed);
        mox_write16(AUTO_SCROLL_SPEED, c.speed);
        mox_write8(SCENE_COUNTER, c.counter_before);
        mox_write8(SCREEN_ATTACK_OWNER, 1);  // no hold
        EXPECT_TRUE(call(sub_104A65).returned());
        EXPECT_EQ(mox_read32(CAMERA_X_FIXED), c.fixed_after);
        EXPECT_EQ(mox_read8(SCENE_COUNTER), c.counter_after);
        EXPECT_EQ(scene_ended(), c.ends);
    }
}

TEST_F(ServiceTest, SecondCameraAutoScrollCountsAtTheLimitAndEndsAfter90) {
    struct up_case {
        uint32_t fixed;
        uint16_t speed;
        uint8_t attack, counter_before;
        uint32_t fixed_after;
        uint8_t counter_after;
        bool ends;
    };
    // Here the speed is used as it stands: 0xFF00 is -256, one pixel up. The limit is a lower
    // bound, and unlike in the main scroll, landing on it already counts. Below it, 0x13FF8000
    // gets 0x1400 as its pixel half and keeps its fraction. An attack holds both the movement and
    // the count.
    const up_case cases[] = {
        {0x14020000, 0xFF00, 0, 0, 0x14010000, 0, false},  // up one pixel
        {0x14010000, 0xFF00, 0, 0, 0x14000000, 1, false},  // exactly at the limit: counts
        {0x14010000, 0xFF00, 1, 0, 0x14010000, 0, false},  // a screen-wide attack holds it
        {0x13FF8000, 0x0000, 0, 88, 0x14008000, 89, false},
        {0x13FF8000, 0x0000, 0, 89, 0x14008000, 90, true},
    };
    for (const up_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.fixed) + " " + std::to_string(c.counter_before));
        SetUp();
        mox_write32(SECOND_CAMERA_Y_FIXED, c.fixed);
        mox_write16(AUTO_SCROLL_SPEED, c.speed);
        mox_write8(SCREEN_ATTACK_OWNER, c.attack);
        mox_write8(SCENE_COUNTER, c.counter_before);
        EXPECT_TRUE(call(sub_104BC4).returned());
        EXPECT_EQ(mox_read32(SECOND_CAMERA_Y_FIXED), c.fixed_after);
        EXPECT_EQ(mox_read16(AUTO_SCROLL_SPEED), c.speed);
        EXPECT_EQ(mox_read8(SCENE_COUNTER), c.counter_after);
        EXPECT_EQ(scene_ended(), c.ends);
    }
    // The second camera's drift: +8 up to 1024, no limit; held by an attack.
    for (const auto &[speed, attack, after] : {std::tuple{uint16_t(1016), uint8_t(0), uint16_t(1024)},
                                               std::tuple{uint16_t(1024), uint8_t(0), uint16_t(1024)},
                                               std::tuple{uint16_t(0xFF00), uint8_t(0), uint16_t(0xFF08)},
                                               std::tuple{uint16_t(8), uint8_t(1), uint16_t(8)}}) {
        SetUp();
        mox_write32(SECOND_CAMERA_X_FIXED, 0x01000000);
        mox_write16(AUTO_SCROLL_SPEED, speed);
        mox_write8(SCREEN_ATTACK_OWNER, attack);
        EXPECT_TRUE(call(sub_1047B2).returned());
        EXPECT_EQ(mox_read16(AUTO_SCROLL_SPEED), after);
        EXPECT_EQ(mox_read32(SECOND_CAMERA_X_FIXED), attack ? 0x01000000u : uint32_t(0x01000000 + (int32_t(int16_t(after)) << 8)));
    }
}

TEST_F(ServiceTest, ShakeTakesEntriesEightDownToZeroAndItsCopyACallLater) {
    std::vector<int> offsets, copies;
    // Bit 0x40 requests the shake and 0x04 has to survive. The 0x77 below is the old offset that
    // the first call passes on to LAYER0_Y_OFFSET.
    mox_write8(STAGE_EVENT_FLAGS, 0x44);
    mox_write16(SHAKE_OFFSET, 0x0077);
    for (unsigned n = 0; n < 19; n++) {
        EXPECT_TRUE(call(sub_104EB8).returned());
        offsets.push_back(int16_t(mox_read16(SHAKE_OFFSET)));
        copies.push_back(int16_t(mox_read16(LAYER0_Y_OFFSET)));
    }
    EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x04u);  // the request taken
    std::vector<int> expected;
    // The request loads 17, and half the count before it is lowered is the table index. Counts 17
    // and 16 give entry 8, 15 and 14 entry 7; entry 0 comes from count 1 alone, which makes 17
    // values.
    for (int n = 17; n >= 1; n--) expected.push_back(int8_t(rom8(SHAKE_TABLE + n / 2)));
    expected.push_back(expected.back());  // the counter at 0: nothing changes
    expected.push_back(expected.back());
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(expected[0], int8_t(rom8(SHAKE_TABLE + 8)));
    EXPECT_EQ(expected[16], int8_t(rom8(SHAKE_TABLE)));
    // The copy is taken before the new offset is stored, so it trails by one call. It is taken
    // with the counter at 0 too: the 18th call carries the last offset over.
    std::vector<int> later{0x77};
    later.insert(later.end(), expected.begin(), expected.end() - 1);
    EXPECT_EQ(copies, later);
    // A new request restarts the run at 17.
    mox_write8(SHAKE_COUNTER, 5);
    mox_write8(STAGE_EVENT_FLAGS, 0x40);
    EXPECT_TRUE(call(sub_104EB8).returned());
    EXPECT_EQ(mox_read8(SHAKE_COUNTER), 16u);
}

TEST_F(ServiceTest, BobDriftAndWobbleByTheFrameCounter) {
    struct bob_case {
        uint16_t frame;
        uint8_t flags, attack;
        bool steps;
    };
    // Bits 3 to 6 of the frame counter choose the entry: 0x0107 gives entry 0, while 0x0078 and
    // 0x00F9 both give 15. Bit 7 of the game flags or an attack holds the bob.
    for (const bob_case &b : {bob_case{0x0000, 0, 0, true}, bob_case{0x0107, 0, 0, true}, bob_case{0x0078, 0, 0, true},
                              bob_case{0x00F9, 0, 0, true}, bob_case{0x0010, 0x80, 0, false}, bob_case{0x0010, 0, 1, false}}) {
        SCOPED_TRACE(b.frame);
        SetUp();
        mox_write16(FRAME_COUNTER, b.frame);
        mox_write8(GAME_FLAGS, b.flags);
        mox_write8(SCREEN_ATTACK_OWNER, b.attack);
        mox_write8(BOB_OFFSET, 0x55);
        EXPECT_TRUE(call(sub_104773).returned());
        EXPECT_EQ(mox_read8(BOB_OFFSET), b.steps ? rom8(BOB_TABLE + ((b.frame & 0x78) >> 3)) : 0x55u);
        EXPECT_EQ(mox_read8(BOB_OFFSET_PREVIOUS), b.steps ? 0x55u : 0u);
    }
    // The low three bits pick the wobble entry, here 0, 3 and 7. Only 0 pushes, and only the first
    // two players: their speed becomes -2 and their frame count 8. The 5 written first shows which
    // records were left alone.
    for (const uint16_t frame : {0x0100, 0x0003, 0x000F}) {
        SCOPED_TRACE(frame);
        SetUp();
        mox_write16(FRAME_COUNTER, frame);
        for (unsigned p = 0; p < 4; p++) mox_write16(PLAYER_RECORDS + PLAYER_RECORD_SIZE * p + DRIFT_SPEED, 5);
        EXPECT_TRUE(call(sub_1042D9).returned());
        const int w = int8_t(rom8(WOBBLE_TABLE + (frame & 7)));
        EXPECT_EQ(mox_read16(LAYER0_Y_NOW), uint16_t(224 + w));
        EXPECT_EQ(mox_read16(CAMERA_Y), uint16_t(4320 + w));
        const bool push = (frame & 7) == 0;
        for (unsigned p = 0; p < 4; p++) {
            const uint32_t r = PLAYER_RECORDS + PLAYER_RECORD_SIZE * p;
            EXPECT_EQ(mox_read16(r + DRIFT_SPEED), push && p < 2 ? 0xFFFEu : 5u) << p;
            EXPECT_EQ(mox_read8(r + DRIFT_FRAMES), push && p < 2 ? 8u : 0u) << p;
        }
    }
    // The attack stays on for both calls below. It stops the wobble, so 0x1234 stays, but not
    // sub_104328, which restores the resting values 224 and 0x10E0, or 4320.
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    mox_write16(CAMERA_Y, 0x1234);
    EXPECT_TRUE(call(sub_1042D9).returned());
    EXPECT_EQ(mox_read16(CAMERA_Y), 0x1234u);
    EXPECT_TRUE(call(sub_104328).returned());
    EXPECT_EQ(mox_read16(LAYER0_Y_NOW), 224u);
    EXPECT_EQ(mox_read16(CAMERA_Y), 0x10E0u);
}

TEST_F(ServiceTest, PageCyclingWaitsForItsDividerThenRunsEveryFrame) {
    // effect_index 0: the first change comes on the 256th call.
    mox_write16(CAMERA_X, 0x1000);
    mox_write8(EFFECT_TIMER, 6);
    unsigned calls = 0;
    // A page set here has bit 3 on, so it cannot be mistaken for the initial 0. The bound of 300
    // ends the loop if no change comes.
    while (mox_read32(LAYER3_PAGES) == 0 && calls < 300) {
        EXPECT_TRUE(call(sub_104079).returned());
        calls++;
    }
    EXPECT_EQ(calls, 256u);
    EXPECT_EQ(mox_read32(LAYER3_PAGES), 0x0F00u);  // (6 + 1) & 7 | 8 in the upper byte below 4608
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
    struct page_case {
        uint16_t camera_x;
        uint8_t timer;
        uint32_t pages;
    };
    // The timer goes up by one, wraps at 8 and gets bit 3: 7 gives page 8 and 0 gives page 9.
    // Below 0x1200 the page goes in the second byte, up to 0x13FF in the lowest, and from 0x1400
    // the pages are 0. The divider is left at 1, so each case steps on its first call without a
    // SetUp.
    for (const page_case &p : {page_case{0x1000, 7, 0x0800}, page_case{0x11FF, 0, 0x0900}, page_case{0x1200, 3, 0x0C},
                               page_case{0x13FF, 15, 0x08}, page_case{0x1400, 3, 0}}) {
        SCOPED_TRACE(p.camera_x);
        mox_write16(CAMERA_X, p.camera_x);
        mox_write8(EFFECT_TIMER, p.timer);
        mox_write32(LAYER3_PAGES, 0x55555555);
        mox_write32(FRAME_REQUEST_BITS, 0);
        EXPECT_TRUE(call(sub_104079).returned());
        EXPECT_EQ(mox_read32(LAYER3_PAGES), p.pages);
        EXPECT_EQ(mox_read8(EFFECT_INDEX), 1u);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
    }
    // A screen-wide attack holds the cycling (below 5120 only).
    mox_write16(CAMERA_X, 0x1000);
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    mox_write32(LAYER3_PAGES, 0x55555555);
    EXPECT_TRUE(call(sub_104079).returned());
    EXPECT_EQ(mox_read32(LAYER3_PAGES), 0x55555555u);
}

TEST_F(ServiceTest, LayerThreePagesFromLayerZerosScroll) {
    struct pages_case {
        v60_code routine;
        uint32_t first, second;  // the two tables, 0 for the one-table routine
        uint16_t x, y;
        uint8_t shape;
        uint32_t table;
        unsigned index;
        bool swapped;
    };
    const uint32_t t = LAYER3_PAGE_TABLES;
    // Shape 7 selects the second table, and bit 8 of y exchanges the entry's halfwords, so 0x0300
    // swaps and 0x00FF does not. The tables start 16 bytes apart but are indexed up to 7: index 7
    // from t is byte 28, the same long as index 3 from t + 0x10.
    const pages_case cases[] = {
        {sub_1042C8, t, t + 0x10, 0x0000, 0x0000, 0, t, 0, false},
        {sub_1042C8, t, t + 0x10, 0x0E00, 0x00FF, 6, t, 7, false},   // span index 7
        {sub_1042C8, t, t + 0x10, 0x0E00, 0x0100, 7, t + 0x10, 7, true},  // shape 7: the second table; bit 8
        {sub_104461, t + 0x20, t + 0x30, 0x13FF, 0x0000, 0, t + 0x20, 1, false},  // x / 512 modulo 8
        {sub_104461, t + 0x20, t + 0x30, 0x0400, 0x0300, 7, t + 0x30, 2, true},
        {sub_1045FB, 0, 0, 0x0600, 0x0100, 7, t + 0x40, 3, true},   // one table, the shape ignored
    };
    for (const pages_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.shape));
        SetUp();
        mox_write16(LAYER0_X_APPLIED, c.x);
        mox_write16(LAYER0_Y_APPLIED, c.y);
        mox_write8(SPAN_WINDOW + SPAN_SHAPE, c.shape);
        fill_canaries();
        EXPECT_TRUE(call(c.routine).returned());
        const uint32_t p = rom32(c.table + 4 * c.index);
        EXPECT_EQ(mox_read32(LAYER3_PAGES), c.swapped ? (p >> 16 | p << 16) : p);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
        // The one-table routine leaves r10 and r11 alone. The other two leave both table addresses
        // there, whichever table was used.
        if (c.routine == sub_1045FB) {
            EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2}));
        } else {
            EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 10, 11}));
            EXPECT_EQ(cpu.r[10], c.first);
            EXPECT_EQ(cpu.r[11], c.second);
        }
    }
    // Layer 2's fixed pages and scroll.
    EXPECT_TRUE(call(sub_1049A1).returned());
    EXPECT_EQ(mox_read32(LAYER2_PAGES), 0x12121212u);
    EXPECT_EQ(mox_read16(LAYER2_SCROLL_X), 96u);
    EXPECT_EQ(mox_read16(LAYER2_SCROLL_Y), 0u);
}

TEST_F(ServiceTest, MapRingPatchWrapsIntoTheRing) {
    struct patch_case {
        uint32_t position, columns, first;
    };
    // The ring is the 0x2000 bytes from 0x20C000, and the patch starts 2842 bytes after the stream
    // position. From 0x20DF00 the sum is 0x20EA1A, and the mask clears bit 13 to give 0x20CA1A.
    // The third row writes the same wrap as a subtraction: 0x20E11A becomes 0x20C11A.
    const patch_case cases[] = {
        {0x20C000, 3, 0x20C000 + 2842},
        {0x20DF00, 2, (0x20DF00 + 2842) & 0x20DFFF},  // near the end: the first cell at the ring's start
        {0x20D600, 1, 0x20D600 + 2842 - 0x2000 + 0x0000},
    };
    for (const patch_case &c : cases) {
        SCOPED_TRACE(c.position);
        SetUp();
        mox_write32(MAP_STREAM_POSITION, c.position);
        cpu.r[2] = c.columns;
        EXPECT_TRUE(call(sub_10462F).returned());
        ASSERT_LT(c.first, 0x20E000u);
        ASSERT_GE(c.first, 0x20C000u);
        guest_test::changes expected;
        // The wrap applies after each 64-byte step, not just to the first address.
        for (uint32_t k = 0, a = c.first; k < c.columns; k++, a = ((a + 64) & 0x20DFFF)) expected.push_back({a, 0, 64});
        std::sort(expected.begin(), expected.end(), [](const auto &l, const auto &r) { return l.address < r.address; });
        EXPECT_EQ(ram_changes(), expected);
    }
}

TEST_F(ServiceTest, PlayerBelowTheLineTestsOnlyPlayersInPlay) {
    struct below_case {
        uint8_t active[4];
        uint16_t depths[4];
        bool found;
    };
    // The line is at 0x10D0 in these cases, and a player exactly on it is not below it. In the
    // third row players 0 and 1 are deep enough but lack bit 6, while player 2 has the bit and
    // stands on the line.
    const below_case cases[] = {
        {{0x40, 0, 0, 0}, {0x10D1, 0, 0, 0}, true},
        {{0x40, 0, 0, 0}, {0x10D0, 0, 0, 0}, false},
        {{0x80, 0x3F, 0x41, 0}, {0x2000, 0x2000, 0x10D0, 0}, false},  // no bit 6: ignored
        {{0, 0, 0, 0x40}, {0, 0, 0, 0x10D1}, true},
        {{0x40, 0, 0, 0}, {0x8000, 0, 0, 0}, false},  // signed
    };
    for (const below_case &c : cases) {
        SetUp();
        for (unsigned k = 0; k < 4; k++) {
            mox_write8(PLAYER_ACTIVE + k, c.active[k]);
            mox_write16(player_object(k) + OBJ_DEPTH_INT, c.depths[k]);
        }
        cpu.r[0] = 0x12345678;
        EXPECT_TRUE(call(sub_1048B3).returned());
        // Only the low byte of r0 carries the answer; the upper 24 bits must come back unchanged.
        EXPECT_EQ(cpu.r[0], c.found ? 0x123456FFu : 0x12345600u);
        if (c.found) {
            EXPECT_EQ(guest_test::flags(), "S CY");
        }
    }
}

TEST_F(ServiceTest, StageSetUpFills) {
    // The upload queue rebuilt from the slots in use.
    for (unsigned s = 0; s < 64; s++) {
        // A count above 0 marks a slot in use: 1, 4 and so on to 61, which makes 21.
        mox_write8(PALETTE_SLOT_COUNTS + s, s % 3 == 1 ? uint8_t(s) : 0);
        mox_write16(PALETTE_SLOT_IDS + 2 * s, uint16_t(100 + s));
    }
    mox_write32(PALETTE_UPLOAD_READ, 0x20F900);
    mox_write8(PALETTE_UPLOAD_COUNT, 9);
    EXPECT_TRUE(call(sub_103AE8).returned());
    EXPECT_EQ(mox_read32(PALETTE_UPLOAD_READ), PALETTE_UPLOAD_RING);
    EXPECT_EQ(mox_read8(PALETTE_UPLOAD_COUNT), 21u);
    // The queue has no gaps for unused slots. Slot 1 gives the pair 32 and 3232, and slot 61, the
    // last, 1952 and 5152.
    for (unsigned n = 0, s = 1; n < 21; n++, s += 3) {
        EXPECT_EQ(mox_read16(PALETTE_UPLOAD_RING + 4 * n), 32 * s) << n;
        EXPECT_EQ(mox_read16(PALETTE_UPLOAD_RING + 4 * n + 2), 32 * (100 + s)) << n;
    }
    // Tile page 32: every halfword 1, a long a pass of three instructions.
    const auto run = call(sub_103E65);
    EXPECT_TRUE(run.returned());
    // 1024 bytes are 256 longs, so 771 ticks in all. The zero checked after the page catches a
    // pass too many.
    EXPECT_EQ(run.ticks, 2u + 3 * 256 + 1);
    for (uint32_t a = TILE_PAGE_32; a < TILE_PAGE_32 + 1024; a += 2) ASSERT_EQ(mox_read16(a), 1u) << a;
    EXPECT_EQ(mox_read16(TILE_PAGE_32 + 1024), 0u);
    // The handler that does nothing.
    fill_canaries();
    const auto nothing = call(sub_103C01);
    EXPECT_TRUE(nothing.returned());
    EXPECT_EQ(nothing.ticks, 1u);
    EXPECT_TRUE(changed_registers().empty());
    // A player's control bit 4.
    for (const uint8_t control : {0x10, 0xEF}) {
        mox_write8(PLAYER_ACTIVE + 2, control);
        mox_write32(PLAYER_RECORDS + PR_CONTROL_WORD, PLAYER_ACTIVE + 2);
        cpu.r[21] = PLAYER_RECORDS;
        cpu.r[0] = 0x5500;
        EXPECT_TRUE(call(sub_104037).returned());
        EXPECT_EQ(cpu.r[0], control & 0x10 ? 0x5501u : 0x5500u);
    }
}

}  // namespace
