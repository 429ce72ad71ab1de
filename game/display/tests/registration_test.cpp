// Display registration: screen positions, depths, the window tests, the
// insert into the depth buckets and the shadow's double insert.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

// Calls the registration entries on objects placed in guest RAM and checks where each object lands
// on screen and in which depth bucket. An entry takes the object in r20 and, for some, a depth in
// r1. It derives a screen position from the camera, from fixed screen coordinates or from the zoom
// projection, then most entries test it against a window. An object that passes goes to the head
// of its bucket: its link at +10 takes the older head, bit 10 of its flags is set and COUNT goes
// up by one.
V60_EXTERN(sub_132E19);
V60_EXTERN(sub_132E27);
V60_EXTERN(sub_132E30);
V60_EXTERN(sub_132E96);
V60_EXTERN(sub_132EAC);
V60_EXTERN(sub_132EB1);
V60_EXTERN(sub_132EDB);
V60_EXTERN(sub_132EE2);
V60_EXTERN(sub_132EE9);
V60_EXTERN(sub_132EF0);
V60_EXTERN(sub_132F0D);
V60_EXTERN(sub_132F18);
V60_EXTERN(sub_132F3E);
V60_EXTERN(sub_132FD4);
V60_EXTERN(sub_133008);
V60_EXTERN(sub_133017);
V60_EXTERN(sub_13304F);
V60_EXTERN(sub_133065);
V60_EXTERN(sub_13309B);
V60_EXTERN(sub_1330B7);

namespace {

using namespace display_test;

// World positions are made relative to these: the camera for the screen position, DEPTH_ORIGIN for
// the depth.
constexpr uint32_t CAMERA_X = 0x20AE02, CAMERA_Y = 0x20AE06, DEPTH_ORIGIN = 0x20AD18;
// The zoom projection scales an object's distance from the ZOOM_ORIGIN pair and adds the
// ZOOM_SCREEN pair, the screen point where that origin appears.
constexpr uint32_t ZOOM_SCREEN_Y = 0x20ADF8, ZOOM_SCREEN_X = 0x20ADFA;
constexpr uint32_t ZOOM_ORIGIN_HEIGHT = 0x20ADFC, ZOOM_ORIGIN_X = 0x20ADFE;
constexpr uint32_t COUNT = 0x20AD08, SHADOW_STYLE = 0x20AD4F;

// With this camera and depth origin, an object at y = 520 lies 20 below the camera line and has
// depth 2 * (520 - 400) = 240, which is why many tests look in bucket 240.
class Registration : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        poke16(CAMERA_X, 1000);
        poke16(CAMERA_Y, 500);
        poke16(DEPTH_ORIGIN, 400);
    }
    // An active object at world (x, y, height).
    static uint32_t place(unsigned slot, int x, int y, int height, uint16_t flags = 0x8000) {
        // World x, y and height are halfwords at +32, +36 and +40; negative values are stored as
        // their low 16 bits.
        const uint32_t o = slot_address(slot);
        poke16(o, flags);
        poke16(o + 32, uint16_t(x));
        poke16(o + 36, uint16_t(y));
        poke16(o + 40, uint16_t(height));
        return o;
    }
    // Screen positions are signed halfwords, y at +12 and x at +14, so the cast is needed to
    // compare positions left of or above the screen.
    static int16_t screen_x(uint32_t o) { return int16_t(peek16(o + 14)); }
    static int16_t screen_y(uint32_t o) { return int16_t(peek16(o + 12)); }
    static bool listed(uint32_t o) { return (peek16(o) & 0x400) != 0; }
    // Entries that work out their own depth ignore r1. Each call must leave the object's address
    // in r20.
    guest_test::call_result run(v60_code entry, uint32_t o, uint32_t r1 = 0) {
        cpu.r[20] = o;
        cpu.r[1] = r1;
        const auto result = call(entry);
        EXPECT_EQ(cpu.r[20], o);
        return result;
    }
};

// The window runs from -64 to 383 across and from -96 to 319 down, both ends included. The
// position is written to the object even when it falls outside.
TEST_F(Registration, ScreenWindowBounds) {
    struct row {
        int sx, sy;
        bool inside;
    };
    const row cases[] = {
        {0, -96, true},   {0, -97, false}, {0, 319, true},  {0, 320, false},
        {-64, 0, true},   {-65, 0, false}, {383, 0, true},  {384, 0, false},
        {-64, -96, true}, {383, 319, true}, {-30000, 0, false}, {0, 30000, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
        // The rows reuse one slot, so the bucket and the count are cleared to show this row's
        // insert alone.
        poke16(bucket(240), 0);
        poke16(COUNT, 0);
        // screen y = (y - camera_y) + height - 4096 with y - camera_y = 20.
        const uint32_t o = place(20, 1000 + c.sx, 520, 4096 + c.sy - 20, 0x8400);
        const auto result = run(sub_133065, o);
        EXPECT_TRUE(result.returned());
        EXPECT_EQ(screen_x(o), c.sx);
        EXPECT_EQ(screen_y(o), c.sy);
        EXPECT_EQ(listed(o), c.inside);
        EXPECT_EQ(peek16(bucket(240)), c.inside ? uint16_t(o) : 0);
        EXPECT_EQ(peek16(COUNT), c.inside ? 1 : 0);
    }
}

// The zoom window is larger than the plain one: -96 to 415 across and -192 to 415 down.
TEST_F(Registration, ZoomWindowBounds) {
    struct row {
        int sx, sy;
        bool inside;
    };
    const row cases[] = {
        {0, -192, true}, {0, -193, false}, {0, 415, true}, {0, 416, false},
        {-96, 0, true},  {-97, 0, false},  {415, 0, true}, {416, 0, false},
    };
    poke16(ZOOM_ORIGIN_X, 2000);
    poke16(ZOOM_ORIGIN_HEIGHT, 4000);
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
        const uint32_t o = place(21, 2000 + c.sx, 0, 4000 + c.sy);
        // 16384 is a scale of 1, so with the zoom screen point left unset the distance from the
        // origin is the screen position itself.
        poke16(o + 28, 16384);
        run(sub_132E30, o, 5);
        EXPECT_EQ(screen_x(o), c.sx);
        EXPECT_EQ(screen_y(o), c.sy);
        EXPECT_EQ(listed(o), c.inside);
    }
}

// Every entry of the family on one object with bit 9 set, at world (4196,
// 130, 4090), the camera at (4000, 50) and the depth origin 100: the camera
// body gives (196, 74), the screen-fixed body (100, 124) and the zoom
// projection at 0.5 around (4000, 4000) onto (160, 112) gives (258, 157).
TEST_F(Registration, EntriesComputePositionAndDepth) {
    poke16(CAMERA_X, 4000);
    poke16(CAMERA_Y, 50);
    poke16(DEPTH_ORIGIN, 100);
    poke16(ZOOM_ORIGIN_X, 4000);
    poke16(ZOOM_ORIGIN_HEIGHT, 4000);
    poke16(ZOOM_SCREEN_X, 160);
    poke16(ZOOM_SCREEN_Y, 112);
    struct row {
        const char *name;
        v60_code entry;
        uint32_t r1;
        int sx, sy, depth;
        bool refreshes_frame_entry;
    };
    // Depths taken from y are doubled, and bit 9 adds one in some entries: 2 * (130 - 100) + 1 =
    // 61 for 133065, 2 * (150 - 100) + 1 = 101 from the landing level, and 40 + 1 for 132EB1. The
    // entries 132F18 and 132E30 use r1 as given, and 132E19 gives a plain 60.
    const row cases[] = {
        {"133065", sub_133065, 0, 196, 74, 61, false},
        {"13304F", sub_13304F, 0, 196, 74, 61, true},
        {"133008 landing level", sub_133008, 0, 196, 74, 101, false},
        {"133017", sub_133017, 0, 196, 74, 61, false},
        {"132F18 r1", sub_132F18, 77, 196, 74, 77, false},
        {"132EDB", sub_132EDB, 0, 196, 74, 764, false},
        {"132EE2", sub_132EE2, 0, 196, 74, 763, false},
        {"132EE9", sub_132EE9, 0, 196, 74, 762, false},
        {"132EF0", sub_132EF0, 0, 196, 74, 761, false},
        {"132F0D", sub_132F0D, 0, 196, 74, 2, false},
        {"132F3E", sub_132F3E, 0, 196, 74, 1, false},
        {"132EB1 r1", sub_132EB1, 40, 100, 124, 41, false},
        {"132EAC", sub_132EAC, 0, 100, 124, 766, false},
        {"132E96", sub_132E96, 0, 100, 124, 766, true},
        {"132E30 r1", sub_132E30, 9, 258, 157, 9, false},
        {"132E19", sub_132E19, 0, 258, 157, 60, false},
        {"132E27", sub_132E27, 0, 258, 157, 0x20 - 192, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t o = place(30, 4196, 130, 4090, 0x8200);
        poke16(o + 16, 7);             // sprite id
        poke32(o + 6, 0);              // frame entry
        poke16(o + 158, 150);          // landing level
        poke16(o + 28, 8192);          // zoom 0.5 (byte +29 = 0x20)
        // A made-up older head and a count of 5 let the checks below tell a proper insert, which
        // links and adds one, from a plain overwrite.
        poke16(bucket(c.depth), 0x1234);
        poke16(COUNT, 5);
        const auto result = run(c.entry, o, c.r1);
        EXPECT_TRUE(result.returned());
        EXPECT_EQ(screen_x(o), c.sx);
        EXPECT_EQ(screen_y(o), c.sy);
        EXPECT_TRUE(listed(o));
        EXPECT_EQ(peek16(bucket(c.depth)), uint16_t(o));
        EXPECT_EQ(peek16(o + 10), 0x1234);  // linked to the bucket's older object
        EXPECT_EQ(peek16(COUNT), 6);
        // The entries that refresh it store the address of a 16-byte table entry: sprite id 7
        // gives 0x15EBAC + 112. The others must leave the 0 in place.
        EXPECT_EQ(peek32(o + 6), c.refreshes_frame_entry ? 0x15EBAC + 16 * 7 : 0u);
        poke16(bucket(c.depth), 0);
    }
}

// Every entry changes r0, r1, r2 and r11 at the most, and r3 in the zoom
// projection; none touches another register.
TEST_F(Registration, EntriesChangeOnlyTheirRegisters) {
    // These are upper limits, since an entry may leave some of them unchanged. The rows hold
    // references, so both vectors must outlive the table.
    const std::vector<unsigned> camera{0, 1, 2, 11}, zoom{0, 1, 2, 3, 11};
    struct row {
        const char *name;
        v60_code entry;
        bool takes_r1;
        const std::vector<unsigned> &allowed;
    };
    const row cases[] = {
        {"133065", sub_133065, false, camera}, {"13304F", sub_13304F, false, camera},
        {"133008", sub_133008, false, camera}, {"133017", sub_133017, false, camera},
        {"132F18", sub_132F18, true, camera},  {"132EDB", sub_132EDB, false, camera},
        {"132F0D", sub_132F0D, false, camera}, {"132F3E", sub_132F3E, false, camera},
        {"132EB1", sub_132EB1, true, camera},  {"132EAC", sub_132EAC, false, camera},
        {"132E96", sub_132E96, false, camera}, {"132FD4", sub_132FD4, false, camera},
        {"13309B", sub_13309B, true, camera},  {"1330B7", sub_1330B7, true, camera},
        {"132E30", sub_132E30, true, zoom},    {"132E19", sub_132E19, false, zoom},
        {"132E27", sub_132E27, false, zoom},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t o = place(31, 1010, 520, 4096, 0x8200);
        poke16(o + 28, 16384);
        fill_canaries();
        // Inputs are set after the canaries, which would otherwise overwrite them.
        cpu.r[20] = o;
        if (c.takes_r1) cpu.r[1] = 20;
        // This entry computes no position: it expects screen y in r0 and screen x in r2, here a
        // point inside the window.
        if (c.entry == sub_13309B) cpu.r[0] = cpu.r[2] = 10;
        EXPECT_TRUE(call(c.entry).returned());
        for (unsigned r : changed_registers())
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), r), c.allowed.end()) << "r" << r;
        poke16(o, 0);
    }
}

TEST_F(Registration, ZoomProjectionScalesAroundTheOrigin) {
    poke16(ZOOM_ORIGIN_X, 500);
    poke16(ZOOM_ORIGIN_HEIGHT, 4000);
    poke16(ZOOM_SCREEN_X, 10);
    poke16(ZOOM_SCREEN_Y, 20);
    struct row {
        uint16_t zoom;
        int dx, dh;
        int sx, sy;
    };
    // The scale is zoom / 16384. In the third row, -61 * 0.5 floors to -31 and gives 10 - 31 =
    // -21, while 30.5 floors to 30 and gives 50. The last row needs the zoom read as unsigned, as
    // 32768 would be negative in a signed halfword.
    const row cases[] = {
        {16384, 100, -60, 110, -40},   // 1:1
        {8192, 100, -60, 60, -10},     // half the distance
        {8192, -61, 61, -21, 50},      // arithmetic shift: -30.5 floors to -31
        {32768, 150, 100, 310, 220},   // double
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.zoom);
        const uint32_t o = place(22, 500 + c.dx, 0, 4000 + c.dh);
        poke16(o + 28, c.zoom);
        run(sub_132E30, o, 3);
        EXPECT_EQ(screen_x(o), c.sx);
        EXPECT_EQ(screen_y(o), c.sy);
    }
}

// The object lies 5000 pixels left of the camera, far outside both windows, yet each of these
// entries must list it.
TEST_F(Registration, EntriesWithoutATestListAnywhere) {
    for (v60_code entry : {sub_133017, sub_132F3E, sub_1330B7}) {
        const uint32_t o = place(23, 1000 - 5000, 500, 4096);
        run(entry, o, 1);
        EXPECT_TRUE(listed(o));
    }
}

// Equal y gives equal depth, so the three share a bucket. Each insert becomes the head, and the
// chain reads c, b, a and ends with link 0.
TEST_F(Registration, SameDepthListsNewestFirst) {
    const uint32_t a = place(40, 1010, 520, 4096);
    const uint32_t b = place(41, 1020, 520, 4096);
    const uint32_t c = place(42, 1030, 520, 4096);
    for (uint32_t o : {a, b, c}) run(sub_133065, o);
    EXPECT_EQ(peek16(bucket(240)), uint16_t(c));
    EXPECT_EQ(peek16(c + 10), uint16_t(b));
    EXPECT_EQ(peek16(b + 10), uint16_t(a));
    EXPECT_EQ(peek16(a + 10), 0);
    EXPECT_EQ(peek16(COUNT), 3);
}

// Bit 10 therefore does not prove that an object with bit 11 is in a bucket: here it stays set
// with the bucket empty and the count at 0.
TEST_F(Registration, Bit11IsNeverInserted) {
    // Visible, bit 10 already set: left set, nothing written.
    uint32_t o = place(50, 1010, 520, 4096, 0x8C00);
    run(sub_133065, o);
    EXPECT_EQ(peek16(o), 0x8C00);
    EXPECT_EQ(peek16(bucket(240)), 0);
    EXPECT_EQ(peek16(COUNT), 0);
    // Without a window test and bit 10 clear: still not listed.
    o = place(51, 1010, 520, 4096, 0x8800);
    run(sub_133017, o);
    EXPECT_EQ(peek16(o), 0x8800);
    EXPECT_EQ(peek16(bucket(240)), 0);
}

TEST_F(Registration, NegativeDepthsUseTheBucketsBelowZero) {
    // y - depth_origin = -1: the halfword 0xFFFF doubled lands two below zero.
    const uint32_t o = place(52, 1010, 399, 4096 + 50);
    run(sub_133065, o);
    // Bucket 0 is at 0x20F180 and a bucket takes two bytes, so depth -2 is four bytes below it.
    EXPECT_EQ(peek16(0x20F17C), uint16_t(o));
    // The lowest bucket through the zoom entry: byte +29 = 0 gives depth -192.
    const uint32_t z = place(53, 0, 0, 0);
    poke16(z + 28, 0x0040);
    run(sub_132E27, z);
    // 192 buckets of two bytes below 0x20F180 give 0x20F000.
    EXPECT_EQ(peek16(0x20F000), uint16_t(z));
}

TEST_F(Registration, WindowTestAloneTakesTheCallersValues) {
    const uint32_t o = place(54, 0, 0, 0, 0x8400);
    cpu.r[0] = 200;  // screen y
    cpu.r[2] = 384;  // screen x: outside
    // The failed test clears bit 10, so the second call has to set it again by inserting.
    run(sub_13309B, o, 12);
    EXPECT_FALSE(listed(o));
    // Screen y is passed sign-extended to 32 bits. Both -96 and 383 are the last values inside the
    // window.
    cpu.r[0] = 0xFFFF0000 | uint16_t(-96);
    cpu.r[2] = 383;
    run(sub_13309B, o, 12);
    EXPECT_TRUE(listed(o));
    EXPECT_EQ(peek16(bucket(12)), uint16_t(o));
}

// ---- the shadow registration

class Shadow : public Registration {
  protected:
    // Screen y is y - camera_y alone, so the odd height of 3000 would shift the result if it were
    // used.
    uint32_t shadow(unsigned slot, int sx, int sy) {
        // The height is ignored: the shadow lies on the ground line.
        return place(slot, 1000 + sx, 500 + sy, 3000);
    }
};

TEST_F(Shadow, WithoutShadowStyleOnlyDepthZero) {
    const uint32_t s = shadow(60, 30, 40);
    const auto result = run(sub_132FD4, s);
    EXPECT_TRUE(result.returned());
    EXPECT_EQ(screen_x(s), 30);
    EXPECT_EQ(screen_y(s), 40);
    EXPECT_EQ(peek16(bucket(0)), uint16_t(s));
    EXPECT_EQ(peek16(bucket(3)), 0);
    EXPECT_EQ(peek8(s + 25), 0);  // the draw kind is not written
}

// The shadow is inserted at depth 0 first and at depth 3 second. An object has one link halfword,
// so the second insert replaces the link to q with the link to p, and both buckets then continue
// from the shadow to p.
TEST_F(Shadow, ShadowStyleJoinsBucketsZeroAndThree) {
    poke8(SHADOW_STYLE, 1);
    // Older objects in buckets 0 and 3.
    const uint32_t q = place(61, 1000, 500, 4096);
    const uint32_t p = place(62, 1000, 500, 4096);
    run(sub_1330B7, q, 0);
    run(sub_1330B7, p, 3);
    const uint32_t s = shadow(63, 10, 10);
    run(sub_132FD4, s);
    EXPECT_EQ(peek16(bucket(0)), uint16_t(s));
    EXPECT_EQ(peek16(bucket(3)), uint16_t(s));
    EXPECT_EQ(peek16(s + 10), uint16_t(p));  // q is no longer reached from bucket 0
    // The count follows inserts, not objects: q and p once each and the shadow twice.
    EXPECT_EQ(peek16(COUNT), 4);
}

// Screen x 400 lies beyond 383, so the window test fails and clears the preset bit 10. The insert
// at depth 3 depends on that outcome, and neither bucket may receive the shadow.
TEST_F(Shadow, AShadowOutsideTheWindowIsNotInsertedTwice) {
    poke8(SHADOW_STYLE, 1);
    const uint32_t s = shadow(64, 400, 10);
    poke16(s, 0x8400);
    run(sub_132FD4, s);
    EXPECT_FALSE(listed(s));
    EXPECT_EQ(peek16(bucket(0)), 0);
    EXPECT_EQ(peek16(bucket(3)), 0);
    EXPECT_EQ(peek16(COUNT), 0);
}

}  // namespace
