// The sprite list builder: sprite RAM set-up, the alternating list areas,
// bucket order, and the entries of every draw kind, byte for byte.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130624);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_132FD4);
V60_EXTERN(sub_1330B7);

namespace {

using namespace display_test;
using guest_test::put16;
using halves = std::vector<uint16_t>;

constexpr uint32_t AREA_A = 0x400020, AREA_B = 0x408020;
constexpr uint32_t POINTER = 0x20AC10, REQUESTS = 0x20AC08, COUNT = 0x20AD08;
constexpr uint32_t HEADER = 0x130704;

// Definitions: 3 plain, 300 with attribute bit 12 (the high pen table),
// 6 with bit 12 (the low one), 4 and 5 the parts (5 with bit 12).
const definition PLAIN{0x0115, 0x1004, 0x0410, 0x8820, 0x1234, 0x0007};
const definition PEN_HIGH{0x1115, 0x1004, 0x0410, 0x8820, 0x2345, 0x0008};
const definition PEN_LOW{0x1000, 0x1004, 0x0410, 0x8820, 0x5678, 0x000B};
const definition PART2{0x0001, 0x0802, 0x0008, 0x0010, 0x3456, 0x0009};
const definition PART3{0x1002, 0x0802, 0x0008, 0x0010, 0x4567, 0x000A};

// The plain entry of definition 3 for the standard object (flags low byte
// 0x7F toggles attribute bits 0, 1 and 6; palette slot 5).
const halves PLAIN_ENTRY{0x0156, 0x1004, 0x0410, 0x8820, 0x0123, 0x0456, 0x1234, 0x0057};
const halves ANIM_ENTRY{0xA001, 0xA002, 0xA003, 0xA004, 0xA005, 0xA006, 0xA007, 0xA008};

halves pen_table(uint16_t base, uint16_t slot) {
    halves out;
    for (uint16_t k = 0; k < 16; k++) out.push_back(uint16_t(base + k) | uint16_t(slot << 4));
    return out;
}
halves operator+(halves a, const halves &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SpriteList : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (uint32_t i = 0; i < 12; i++) put16(HEADER + 2 * i, uint16_t(0x9000 + i));
        for (uint32_t i = 0; i < 16; i++) put16(HEADER + 24 + 2 * i, uint16_t(0x7000 + i));
        for (uint32_t i = 0; i < 16; i++) put16(0x132D80 + 2 * i, uint16_t(0x0100 + i));
        for (uint32_t i = 0; i < 16; i++) put16(0x132DA0 + 2 * i, uint16_t(0x0200 + i));
        put_definition(3, PLAIN);
        put_definition(300, PEN_HIGH);
        put_definition(6, PEN_LOW);
        put_definition(4, PART2);
        put_definition(5, PART3);
        for (uint32_t i = 0; i < 8; i++) poke16(0x20C000 + 2 * i, ANIM_ENTRY[i]);
        EXPECT_TRUE(call(sub_130624).returned());
    }
    // The standard object in a slot: flags 0x807F, sprite 3, screen (y 0x123,
    // x 0x456), palette slot 5, draw kind as given; listed at depth.
    uint32_t object(unsigned slot, int8_t kind, int depth, uint16_t sprite = 3) {
        const uint32_t o = slot_address(slot);
        poke16(o, 0x807F);
        poke32(o + 6, SPRITE_FRAME_TABLE + 16u * sprite);
        poke16(o + 12, 0x0123);
        poke16(o + 14, 0x0456);
        poke16(o + 16, sprite);
        poke8(o + 24, 5);
        poke8(o + 25, uint8_t(kind));
        poke32(o + 52, 0x20C000);
        cpu.r[1] = uint32_t(depth);
        cpu.r[20] = o;
        EXPECT_TRUE(call(sub_1330B7).returned());
        return o;
    }
    // Builds and returns the list written, up to and with its end marker.
    halves build() {
        EXPECT_TRUE(call(sub_13295B).returned());
        const uint32_t start = peek32(POINTER);
        halves out;
        for (uint32_t a = start; a < start + 0x800; a += 2) {
            out.push_back(peek16(a));
            if ((a - start) % 16 == 0 && out.back() == 0xFFFF) break;
        }
        return out;
    }
};

TEST_F(SpriteList, SetUpCopiesTheHeaderAndThePenTable) {
    EXPECT_EQ(halfwords(0x400000, 12), (halves{0x9000, 0x9001, 0x9002, 0x9003, 0x9004, 0x9005, 0x9006,
                                               0x9007, 0x9008, 0x9009, 0x900A, 0x900B}));
    EXPECT_EQ(peek16(0x400018), 0);
    EXPECT_EQ(halfwords(0x408000, 16), pen_table(0x7000, 0));
    EXPECT_EQ(peek16(AREA_B), 0xFFFF);
    EXPECT_EQ(peek32(POINTER), AREA_B);
}

TEST_F(SpriteList, EmptyBuildsAlternateBetweenTheAreas) {
    for (uint32_t area : {AREA_A, AREA_B, AREA_A}) {
        poke32(REQUESTS, 0x101);
        EXPECT_EQ(build(), halves{0xFFFF});
        EXPECT_EQ(peek32(POINTER), area);
        EXPECT_EQ(peek32(REQUESTS), 0x111u);
    }
}

// The end markers are one halfword: the bytes after them stay as they were.
TEST_F(SpriteList, EndMarkersAreOneHalfword) {
    poke16(AREA_B + 2, 0x5A5A);
    EXPECT_TRUE(call(sub_130624).returned());
    EXPECT_EQ(peek16(AREA_B), 0xFFFF);
    EXPECT_EQ(peek16(AREA_B + 2), 0x5A5A);
    poke16(AREA_A + 2, 0xA5A5);
    EXPECT_EQ(build(), halves{0xFFFF});
    EXPECT_EQ(peek16(AREA_A + 2), 0xA5A5);
    EXPECT_EQ(bus_accesses(), (guest_test::bus_log{{'w', 16, AREA_A, 0xFFFF}}));
    object(130, 0, 10);
    poke16(AREA_B + 16 + 2, 0x5A5A);
    EXPECT_EQ(build(), PLAIN_ENTRY + halves{0xFFFF});
    EXPECT_EQ(peek16(AREA_B + 16 + 2), 0x5A5A);
}

TEST_F(SpriteList, LowerDepthsFirstNewestFirstAndBucketsEmptied) {
    const uint32_t a = object(130, 0, 10);
    const uint32_t b = object(131, 0, -5);
    const uint32_t c = object(132, 0, 10);
    poke16(a + 12, 0x000A);
    poke16(b + 12, 0x000B);
    poke16(c + 12, 0x000C);
    const halves list = build();
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(list[4], 0x000B);
    EXPECT_EQ(list[12], 0x000C);
    EXPECT_EQ(list[20], 0x000A);
    EXPECT_EQ(peek16(bucket(10)), 0);
    EXPECT_EQ(peek16(bucket(-5)), 0);
    EXPECT_EQ(peek16(COUNT), 0);
    EXPECT_EQ(peek32(REQUESTS) & 0x10, 0x10u);
}

TEST_F(SpriteList, PlainKindsByteForByte) {
    struct row {
        const char *name;
        int8_t kind;
        uint16_t sprite;
        halves entries;
    };
    const halves PEN_LOW_ENTRY{0x1043, 0x1004, 0x0410, 0x8820, 0x0123, 0x0456, 0x5678, 0x000B};
    const halves PEN_HIGH_ENTRY{0x1156, 0x1004, 0x0410, 0x8820, 0x0123, 0x0456, 0x2345, 0x0008};
    const std::vector<row> cases = {
        {"kind 0", 0, 3, PLAIN_ENTRY},
        {"kind 0, pen table below 294", 0, 6, PEN_LOW_ENTRY + pen_table(0x0100, 5)},
        {"kind 0, pen table from 294", 0, 300, PEN_HIGH_ENTRY + pen_table(0x0200, 5)},
        {"kind 4", 4, 3, ANIM_ENTRY + PLAIN_ENTRY},
        {"kind 5", 5, 3, {0x0156, 0x1004, 0x0420, 0x8800, 0x0123, 0x0456, 0x1234, 0x0057}},
        {"kind 7", 7, 3,
         ANIM_ENTRY + halves{0x011F, 0x1004, 0x0433, 0x8844, 0x0123, 0x0456, 0x1234, 0x0057} +
             halves{0x9000, 0x9001, 0x9002, 0x9003, 0x9004, 0x9005, 0x9006, 0x9007}},
        {"kind 8", 8, 3, {0x0157, 0x1004, 0x0433, 0x8844, 0x0123, 0x0456, 0x1234, 0x0057}},
        {"kind 9", 9, 3, {0x0956, 0x1004, 0x0420, 0x8820, 0x0123, 0x0456, 0x1234, 0x1000}},
        {"kind 10", 10, 3, {0x0956, 0x1004, 0x0420, 0x8820, 0x0123, 0x0456, 0x1234, 0x1000}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t o = object(140, c.kind, 20, c.sprite);
        poke8(o + 28, 0x80);  // height x 2 at shift 6
        poke8(o + 29, 0);     // width: kept by kinds 9 and 10, 0 for kind 5
        poke16(o + 152, 0x0044);
        poke16(o + 154, 0x0033);
        EXPECT_EQ(build(), c.entries + halves{0xFFFF});
        EXPECT_EQ(int8_t(peek8(o + 25)), c.kind);
    }
}

TEST_F(SpriteList, PartsFollowTheMainSprite) {
    const uint32_t o = object(141, 0, 20);
    poke16(o + 18, 300);    // second part: pen table chosen by its own id
    poke16(o + 20, 5);      // third part: bit 12 set, never the pen variant
    poke8(o + 136, 0xFD);   // dx -3
    poke8(o + 137, 5);      // dy 5
    poke8(o + 138, 0x10);   // dx 16
    poke8(o + 139, 0x80);   // dy -128
    poke8(o + 144, 7);
    poke8(o + 145, 9);
    const halves part2{0x1156, 0x1004, 0x0410, 0x8820, 0x0128, 0x0453, 0x2345, 0x0008};
    const halves part3{0x1041, 0x0802, 0x0008, 0x0010, 0x00A3, 0x0466, 0x4567, 0x009A};
    EXPECT_EQ(build(), PLAIN_ENTRY + part2 + pen_table(0x0200, 7) + part3 + halves{0xFFFF});
}

TEST_F(SpriteList, ZoomedKindScalesSizesAndPartOffsets) {
    const uint32_t o = object(142, 1, 20);
    poke16(o + 28, 8192);  // 0.5
    poke16(o + 18, 4);
    poke16(o + 20, 5);
    poke8(o + 136, 0xFD);  // -3 x 0.5 = -1.5: -2
    poke8(o + 137, 5);     // 2.5: 2
    poke8(o + 138, 0x10);  // 8
    poke8(o + 139, 0x80);  // -64
    poke8(o + 144, 7);
    poke8(o + 145, 9);
    const halves main{0x0156, 0x1004, 0x0408, 0x8810, 0x0123, 0x0456, 0x1234, 0x0057};
    const halves part2{0x0042, 0x0802, 0x0004, 0x0008, 0x0125, 0x0454, 0x3456, 0x0079};
    const halves part3{0x1041, 0x0802, 0x0004, 0x0008, 0x00E3, 0x045E, 0x4567, 0x009A};
    EXPECT_EQ(build(), main + part2 + part3 + halves{0xFFFF});
}

// In the zoomed kind the position is the instruction right after the size
// call: with the list written up to the end of shared RAM, the position is
// the first write that leaves the memory map, and the board's line names it.
TEST_F(SpriteList, ZoomedKindWritesThePositionAfterTheSizeCall) {
    static std::vector<std::string> lines;
    lines.clear();
    mox_board.hooks.hook_log = [](const char *text) { lines.emplace_back(text); };
    object(144, 1, 20);
    poke32(POINTER, 0x7F7FF8);  // flipped to 0x7FFFF8: the position lands at 0x800000
    call(sub_13295B);
    mox_board.hooks.hook_log = nullptr;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "unmapped write 800000 = 0123 & FFFF at PC 132B4D");
}

TEST_F(SpriteList, SizeScalingSpillsAboveTenBits) {
    const uint32_t o = object(143, 1, 20);
    put_definition(7, {0, 0x1004, 0x0300, 0xFC10, 0, 0});
    poke32(o + 6, SPRITE_FRAME_TABLE + 16 * 7);
    poke16(o + 28, 0xC000);  // 3.0: 768 x 3 = 2304 spills into the top bits
    const halves list = build();
    EXPECT_EQ(list[2], uint16_t(0x0000 | 2304));
    EXPECT_EQ(list[3], uint16_t(0xFC00 | 48));
}

// A build changes r0-r3, r7-r10, r12-r15, r18, r19, r27 and r28 at the
// most, whatever the kinds it draws.
TEST_F(SpriteList, BuildChangesOnlyItsRegisters) {
    const std::vector<unsigned> allowed{0, 1, 2, 3, 7, 8, 9, 10, 12, 13, 14, 15, 18, 19, 27, 28};
    for (int8_t kind : {0, 1, 4, 5, 7, 8, 9}) {
        const uint32_t o = object(150 + unsigned(kind), kind, 20 + kind, 300);
        poke16(o + 18, 4);  // both parts
        poke16(o + 20, 5);
        poke16(o + 28, 0x4040);
    }
    poke32(slot_address(170) + 6, SPRITE_FRAME_TABLE + 16 * 3);  // the owner of a shadow
    object(171, 2, 1);
    fill_canaries();
    const halves list = build();
    EXPECT_GT(list.size(), 8u * 8);
    for (unsigned r : changed_registers())
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), r), allowed.end()) << "r" << r;
}

// Shadows: the second slot of an actor record draws its owner's sprite.
class Shadows : public SpriteList {
  protected:
    uint32_t shadow(int8_t kind, int depth) {
        const uint32_t owner = slot_address(10);
        poke32(owner + 6, SPRITE_FRAME_TABLE + 16 * 300);  // attribute bits 12 and 13 to clear
        const uint32_t s = object(11, kind, depth);
        poke8(s + 28, 0x80);
        poke8(s + 29, 0);
        return s;
    }
};

const halves SHADOW_ENTRY{0x2156, 0x1004, 0x0420, 0x8820, 0x0123, 0x0456, 0x2345, 0x8800};
const halves SHADOW_SPRITE_ENTRY{0x0956, 0x1004, 0x0420, 0x8820, 0x0123, 0x0456, 0x2345, 0x1000};

TEST_F(Shadows, KindTwoUsesTheShadowPenTable) {
    shadow(2, 0);
    EXPECT_EQ(build(), SHADOW_ENTRY + halves{0xFFFF});
}

TEST_F(Shadows, KindThreeTurnsIntoKindTwo) {
    const uint32_t s = shadow(3, 0);
    EXPECT_EQ(build(), SHADOW_SPRITE_ENTRY + halves{0xFFFF});
    EXPECT_EQ(peek8(s + 25), 2);
}

TEST_F(Shadows, KindSixInBucketsZeroAndThreeIsDrawnTwice) {
    const uint32_t s = shadow(6, 0);
    poke16(bucket(0), 0);
    poke16(s + 32, 0x0056);  // camera at 0: on screen at (0x56, 0x123)
    poke16(s + 36, 0x0123);
    poke8(0x20AD4F, 1);      // shadow_style
    cpu.r[20] = s;
    EXPECT_TRUE(call(sub_132FD4).returned());
    halves first = SHADOW_ENTRY, second = SHADOW_SPRITE_ENTRY;
    first[5] = second[5] = 0x0056;
    EXPECT_EQ(build(), first + second + halves{0xFFFF});
    EXPECT_EQ(peek8(s + 25), 2);
}

// A call inside a draw kind that comes back elsewhere ends the build there.
// Here the list is written over the guest stack: the shadow's first size
// halfword lands on the return address of the call that writes it, so the
// call returns to (its high half, that size) and the builder goes no further.
TEST_F(Shadows, ACallThatComesBackElsewhereEndsTheBuild) {
    shadow(2, 0);
    poke32(POINTER, 0x207EF4);  // flipped to 0x20FEF4, the long below that return address
    poke32(REQUESTS, 0);
    const auto run = call(sub_13295B);
    EXPECT_NE(run.target, guest_test::RETURN_SENTINEL);
    EXPECT_EQ(run.target & 0xFFFF, 0x0420u);  // the scaled height
    EXPECT_EQ(peek32(REQUESTS), 0u);          // no end marker, no switch request
    EXPECT_EQ(peek16(COUNT), 1);
}

TEST_F(SpriteList, KindMinusOneEndsTheBuildAtOnce) {
    object(150, 0, 1);
    object(151, -1, 2);
    const uint32_t z = object(152, 0, 3);
    poke32(REQUESTS, 0);
    EXPECT_TRUE(call(sub_13295B).returned());
    EXPECT_EQ(halfwords(AREA_A, 8), PLAIN_ENTRY);
    EXPECT_EQ(peek16(AREA_A + 16), 0);  // no end marker
    EXPECT_EQ(peek32(REQUESTS), 0u);
    EXPECT_EQ(peek16(COUNT), 3);
    EXPECT_EQ(peek16(bucket(2)), 0);
    EXPECT_EQ(peek16(bucket(3)), uint16_t(z));
}

TEST_F(SpriteList, KindsOutsideTheTableEndTheRun) {
    struct row {
        int8_t kind;
        const char *message;
    };
    const row cases[] = {
        {11, "Jump from 132997 to 1329E4 has no translated target (frame 0)\n"},
        {-2, "Jump from 132997 to 1329BD has no translated target (frame 0)\n"},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const uint32_t o = object(153, c.kind, 4);
        const auto result = guest_test::fatal_run([&] { call(sub_13295B); });
        EXPECT_EQ(result.exit_status, 3);
        EXPECT_EQ(result.error_output, c.message);
        poke16(bucket(4), 0);
        poke16(o + 10, 0);
    }
}

}  // namespace
