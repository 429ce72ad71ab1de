// System switches, player inputs with the cabinet mask and demo playback,
// the controls lanes and the double-tap detector.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_13321A);
V60_EXTERN(sub_13328E);
V60_EXTERN(sub_1333A7);

namespace {

using guest_test::put16;
using guest_test::put32;

// The kind, width and address of each access, in order: "r8 C00060".
std::vector<std::string> accesses(const guest_test::bus_log &log) {
    std::vector<std::string> lines;
    for (const mox_bus_access &a : log) {
        char text[24];
        std::snprintf(text, sizeof text, "%c%u %06X", a.kind, a.width, a.address);
        lines.push_back(text);
    }
    return lines;
}

class Inputs : public kernel_test::KernelTest {
  protected:
    void SetUp() override {
        KernelTest::SetUp();
        put32(0x135654, 0x0000FFFF);  // two-player cabinet
        put32(0x135658, 0xFFFFFFFF);
        mox_write8(0xC00066, 0x93);  // the second port chip as the game sets it up
    }
    void switches() { ASSERT_TRUE(call(sub_13321A).returned()); }
    void players() { ASSERT_TRUE(call(sub_13328E).returned()); }
    uint32_t lane(uint32_t offset) { return mox_read32(0x20AC44 + offset); }
};

TEST_F(Inputs, SystemSwitchesFromThreePortsWithEdges) {
    // Coin 1 held for three reads, then let go; the test switch of port 5,
    // the third chute's coin of port C.
    struct row {
        uint8_t system, dip, port_c;
        uint8_t now, pressed, released;
    };
    const row frames[] = {
        {0xFB, 0xFF, 0xFF, 0x04, 0x04, 0x00},
        {0xFB, 0xFF, 0xFF, 0x04, 0x00, 0x00},
        {0xFB, 0xDF, 0xFB, 0x46, 0x42, 0x00},
        {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x46},
        {0xCE, 0xEF, 0xF7, 0xB1, 0xB1, 0x00},
    };
    uint8_t previous = 0;
    for (const row &f : frames) {
        SCOPED_TRACE(int(f.now));
        mox_board.inputs[3] = f.system;
        mox_board.inputs[4] = f.dip;
        mox_board.inputs[7] = f.port_c;
        switches();
        EXPECT_EQ(mox_read8(0x20AC40), f.now);
        EXPECT_EQ(mox_read8(0x20AC41), previous);
        EXPECT_EQ(mox_read8(0x20AC42), f.pressed);
        EXPECT_EQ(mox_read8(0x20AC43), f.released);
        previous = f.now;
    }
}

TEST_F(Inputs, LanesOverFrames) {
    // Player 1's packed byte over four frames: right, right with button 1,
    // nothing, left. Player 2 holds up throughout.
    const uint8_t port1[] = {0xBF, 0xBE, 0xFF, 0x7F};
    const uint8_t packed[] = {0x04, 0x14, 0x00, 0x08};
    mox_board.inputs[1] = 0xDF;
    for (int f = 0; f < 4; f++) {
        SCOPED_TRACE(f);
        mox_board.inputs[0] = port1[f];
        players();
        const uint32_t now = packed[f] | 0x02 << 8;
        const uint32_t before = f > 0 ? packed[f - 1] | 0x02 << 8 : 0;
        const uint32_t before2 = f > 1 ? packed[f - 2] | 0x02 << 8 : 0;
        EXPECT_EQ(mox_read32(0x20AC14), now);
        EXPECT_EQ(lane(0), now);
        EXPECT_EQ(lane(4), now & ~before);
        EXPECT_EQ(lane(8), before);
        EXPECT_EQ(lane(12), before2);
        EXPECT_EQ(lane(16), before & ~before2);
        EXPECT_EQ(lane(20), before2 & ~before);
    }
}

TEST_F(Inputs, StartBitsAndTheCabinetMask) {
    mox_board.inputs[5] = 0xFE;   // player 3: button 1
    mox_board.inputs[6] = 0xEF;   // player 4: down
    mox_board.inputs[7] = 0xFE;   // start 3
    mox_board.inputs[3] = 0xDF;   // start 2
    players();
    EXPECT_EQ(mox_read32(0x20AC14), 0x01908000u);  // live bytes, all four players
    EXPECT_EQ(lane(0), 0x00008000u);               // a two-player cabinet keeps players 1-2
    mox_write8(0x20B30F, 1);
    players();
    EXPECT_EQ(lane(0), 0x01908000u);
}

TEST_F(Inputs, DemoPlaybackFromTheRecordedTable) {
    put16(0x1357D2 + 2 * 3, 0x0010);  // demo 3 starts at entry 16
    put32(0x178000 + 4 * 16, 0x8C8B8A89);
    put32(0x178000 + 4 * 17, 0x01020304);
    mox_write8(0x20AD54, 1);
    mox_write8(0x20AC2D, 0x13);  // demo number AND 0x0F
    mox_write8(0x20B30F, 1);
    mox_board.inputs[0] = 0x7F;   // live left: ignored
    mox_board.inputs[3] = 0xEF;   // live start 1: kept
    mox_write16(0x20AD00, 1);     // frame 1: the table's first entry
    players();
    EXPECT_EQ(lane(0), 0x0C0B0A89u);  // the table's bytes with the live start bit
    mox_board.inputs[3] = 0xFF;
    mox_write16(0x20AD00, 2);
    players();
    EXPECT_EQ(lane(0), 0x01020304u);
    EXPECT_EQ(mox_read32(0x20AC14), 0x00000008u);  // the live byte
}

// One player's double-tap detector over a sequence of held bytes.
std::vector<int> double_taps(const std::vector<uint8_t> &held, uint8_t object_class = 0) {
    std::vector<int> frames;
    mox_write8(0x2000A0 + 114, object_class);
    uint8_t before = 0;
    for (size_t f = 0; f < held.size(); f++) {
        mox_write8(0x20AC4C, held[f]);
        mox_write8(0x20AC50, before);
        cpu.r[10] = 0x20AC44;
        cpu.r[11] = 0x2000A0;
        v60_push(guest_test::RETURN_SENTINEL);
        sub_1333A7();
        EXPECT_EQ(cpu.target, guest_test::RETURN_SENTINEL);
        if (mox_read8(0x20AC68)) frames.push_back(int(f));
        before = held[f];
    }
    return frames;
}

std::vector<uint8_t> sequence(std::initializer_list<std::pair<uint8_t, int>> runs) {
    std::vector<uint8_t> held;
    for (const auto &[value, count] : runs) held.insert(held.end(), count, value);
    return held;
}

TEST_F(Inputs, DoubleTapTable) {
    struct row {
        const char *what;
        std::vector<uint8_t> held;
        std::vector<int> taps;
        uint8_t object_class = 0;
    };
    const row cases[] = {
        {"right, let go 3 frames, right", sequence({{0, 1}, {4, 3}, {0, 3}, {4, 2}}), {7}},
        {"left, the longest hold and pause", sequence({{0, 1}, {8, 15}, {0, 14}, {8, 1}}), {30}},
        {"held 15 frames more: no", sequence({{0, 1}, {8, 16}, {0, 2}, {8, 1}}), {}},
        {"let go 16 frames: no", sequence({{0, 1}, {4, 2}, {0, 16}, {4, 1}}), {}},
        {"left then right: no", sequence({{0, 1}, {8, 2}, {0, 2}, {4, 2}}), {}},
        {"both directions: no", sequence({{0, 1}, {12, 2}, {0, 2}, {12, 2}}), {}},
        {"from a held direction: no", sequence({{1, 1}, {5, 2}, {0, 2}, {4, 2}}), {}},
        {"buttons do not matter", sequence({{0x10, 1}, {0x14, 2}, {0x10, 2}, {0x34, 1}}), {5}},
        {"a player in an action: never", sequence({{0, 1}, {4, 3}, {0, 3}, {4, 2}}), {}, 5},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        EXPECT_EQ(double_taps(c.held, c.object_class), c.taps);
        EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP);
    }
}

TEST_F(Inputs, EachPortIsReadOnceAsAByteInTheDescribedOrder) {
    switches();
    EXPECT_EQ(accesses(bus_accesses()), (std::vector<std::string>{"r8 C00008", "r8 C0000A", "r8 C00064"}));
    // Players 3 and 4 with their start byte, then players 1 and 2 with
    // theirs; the records in work RAM take no other way to the bus. In demo
    // playback as well.
    for (const uint8_t demo : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(demo));
        mox_write8(0x20AD54, demo);
        mox_write16(0x20AD00, 1);
        players();
        EXPECT_EQ(accesses(bus_accesses()), (std::vector<std::string>{"r8 C00060", "r8 C00062", "r8 C00064",
                                                                      "r8 C00000", "r8 C00002", "r8 C00008"}));
    }
}

}  // namespace
