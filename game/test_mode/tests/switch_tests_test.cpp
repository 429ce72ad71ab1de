// The input test and the switch and output test on the synthetic set's
// lists: the layouts, the indicators against the ports (bits 16-23 from the
// port two higher), the divider, the output drive and its conditions, and
// whole screens against render_screens.py.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/test_mode/tests/screens_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_138F8D);

namespace {

using namespace test_mode_test;
using guest_test::bus_log;

constexpr uint32_t INPUT_TEST = 0x138F1C, INPUT_FRAME = 0x138F75;
constexpr uint32_t SWITCH_TEST = 0x138FD8, SWITCH_FRAME = 0x138FF2;
constexpr uint32_t LAYOUT = 0x20B1DC, CHUTES = 0x20B310, EXTRA_INPUTS = 0x20B318, DIP_COPY = 0x20B319;
constexpr uint16_t RELEASED = 0x0013, PRESSED = 0x0411;

// The board's input bytes behind the ports the lists name.
struct inputs {
    uint8_t p1 = 0xFF, p2 = 0xFF, system = 0xFF, p3 = 0xFF, p4 = 0xFF;
    void apply() const {
        mox_board.inputs[0] = p1;
        mox_board.inputs[1] = p2;
        mox_board.inputs[3] = system;
        mox_board.inputs[5] = p3;
        mox_board.inputs[6] = p4;
    }
    std::vector<std::pair<uint32_t, uint8_t>> ports() const {
        return {{0xC00000, p1}, {0xC00002, p2}, {0xC00008, system}, {0xC00060, p3}, {0xC00062, p4}};
    }
};

class SwitchTests : public ScreensTest {
  protected:
    static halves indicator(uint16_t word) { return {word, uint16_t(word + 1)}; }
    static halves at(uint32_t row, uint32_t column) { return halfwords(cell(row, column), 2); }
};

TEST_F(SwitchTests, EachLayoutDrawsItsListAndCaptionAsRendered) {
    struct layout_case {
        uint8_t cabinet, chutes, extra;
        inputs in;
    };
    inputs mixed;
    mixed.p1 = 0xDE;      // up and button 1 held
    mixed.p2 = 0x7D;      // left (bit 23 of the first port) and button 2 held
    mixed.system = 0xF6;  // service and coin 2
    mixed.p3 = 0xFB;      // button 3
    mixed.p4 = 0xBF;      // right
    const layout_case cases[] = {{0, 0, 0, mixed}, {1, 0, 1, mixed}, {2, 0, 0, inputs{}},
                                 {0, 1, 1, mixed}, {1, 1, 0, mixed}, {2, 1, 1, mixed}};
    for (uint32_t n = 0; n < 6; n++) {
        SCOPED_TRACE(n);
        const layout_case &c = cases[n];
        poke8(CABINET_TYPE, c.cabinet);
        poke8(CHUTES, c.chutes);
        poke8(EXTRA_INPUTS, c.extra);
        c.in.apply();
        poke16(cell(2, 0), 0x0458);  // left by the menu
        const auto run = start(INPUT_TEST);
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(peek32(LAYOUT), peek32(0x13A7A4 + 4 * n));
        EXPECT_EQ(peek32(STATE), INPUT_FRAME);
        expect_text_layer(rendered(INPUT_TEST, c.in.ports()));
    }
    // Layout 5, cabinet type 2 with separate chutes: its own caption.
    EXPECT_EQ(halfwords(cell(25, 2), 8), text_cells("LAYOUT 5", 8));
}

TEST_F(SwitchTests, IndicatorsFollowTheirBitsEveryFrame) {
    inputs in;
    in.p1 = 0xDF;  // player 1 up held
    in.apply();
    ASSERT_TRUE(start(INPUT_TEST).returned());
    EXPECT_EQ(at(5, 10), indicator(PRESSED));
    EXPECT_EQ(at(5, 16), indicator(RELEASED));  // player 2 up: bit 21 of the first port
    EXPECT_EQ(at(9, 16), indicator(RELEASED));  // player 2 button 1: bit 0 of the second port
    in.p1 = 0xFF;
    in.p2 = 0xDE;  // player 2 up and button 1
    in.apply();
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(at(5, 10), indicator(RELEASED));
    EXPECT_EQ(at(5, 16), indicator(PRESSED));
    EXPECT_EQ(at(9, 16), indicator(PRESSED));
    EXPECT_EQ(peek32(STATE), INPUT_FRAME);
    // The prompt shows at the first frame and blinks from there.
    EXPECT_EQ(halfwords(cell(27, 5), 5), text_cells("PRESS", 0x0C));
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek32(STATE), MENU_STATE);
}

TEST_F(SwitchTests, TheDrawReadsThirtyTwoBitsAtTheEntrysPortAndChangesItsRegisters) {
    // Layout 0's first entries: player 1 up (port byte 0x00), then player 2's
    // buttons at the second port (0x02), whose 32-bit value ends at 0xC00004.
    poke8(CABINET_TYPE, 0);
    poke8(CHUTES, 0);
    ASSERT_TRUE(start(INPUT_TEST).returned());
    fill_canaries();
    const auto run = call(sub_138F8D);
    ASSERT_TRUE(run.returned());
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10, 11, 12}));
    bus_log io;
    for (const mox_bus_access &a : bus_accesses())
        if ((a.address & 0xFF0000) == 0xC00000) io.push_back(a);
    // One 32-bit read per entry, all before the first write.
    ASSERT_EQ(io.size(), 17u);
    for (const mox_bus_access &a : io) EXPECT_EQ(a.width, 32);
    EXPECT_EQ(io[0], (mox_bus_access{'r', 32, 0xC00000, 0xFFFFFFFF}));
    EXPECT_EQ(io[10], (mox_bus_access{'r', 32, 0xC00002, 0xFFFFFFFF}));  // player 2's button 1
    EXPECT_EQ(io[12], (mox_bus_access{'r', 32, 0xC00008, 0xFFFEFFFF}));  // the system port, DIP above
}

TEST_F(SwitchTests, TheDividerEndsTheListWithoutTheExtraInputs) {
    inputs in;
    in.p1 = 0xFB;  // button 3, behind the divider
    in.apply();
    for (const uint8_t extra : {0, 1}) {
        SCOPED_TRACE(int(extra));
        poke8(EXTRA_INPUTS, extra);
        ASSERT_TRUE(start(INPUT_TEST).returned());
        if (extra) {
            EXPECT_EQ(halfwords(cell(15, 10), 10), text_cells("3RD BUTTON", 4));
            EXPECT_EQ(at(16, 10), indicator(PRESSED));
            EXPECT_EQ(at(16, 16), indicator(RELEASED));
        } else {
            EXPECT_EQ(halfwords(cell(15, 8), 14), halves(14, 0));
            EXPECT_EQ(halfwords(cell(16, 8), 14), halves(14, 0));
        }
        // Drawn every frame: turned on behind the screen's back, they come.
        poke8(EXTRA_INPUTS, 1);
        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(at(16, 10), indicator(PRESSED));
        EXPECT_EQ(at(13, 14), indicator(RELEASED));  // start 2, the last before the divider
    }
}

TEST_F(SwitchTests, OutputsAreDrivenOnlyWithDipSwitch1OnCabinet0AndTheDipCopySet) {
    mox_write8(0xC0001E, 0xC8);  // ports 3, 6 and 7 outputs, as the I/O set-up leaves them
    struct drive_case {
        bool dip_on;
        uint8_t cabinet, dip_copy;
    };
    const drive_case cases[] = {{true, 0, 1}, {false, 0, 1}, {true, 1, 1}, {true, 0, 0}};
    for (const drive_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dip_on << int(c.cabinet) << int(c.dip_copy));
        const bool driven = c.dip_on && c.cabinet == 0 && c.dip_copy;
        dip(c.dip_on, c.cabinet);
        poke8(DIP_COPY, c.dip_copy);
        mox_write8(0xC00006, 0x03);
        inputs in;
        in.p1 = 0xFE;  // button 1: output bit 2 of port 3
        in.apply();
        ASSERT_TRUE(start(SWITCH_TEST).returned());
        EXPECT_EQ(peek32(STATE), SWITCH_FRAME);
        expect_text_layer(rendered(SWITCH_TEST, in.ports()));
        bus_log io;
        for (const mox_bus_access &a : bus_accesses())
            if ((a.address & 0xFF0000) == 0xC00000 && a.address != 0xC0000A && a.address != 0xC0000C) io.push_back(a);
        if (!driven) {
            EXPECT_TRUE(io.empty());
            EXPECT_EQ(mox_board.io_latches[3], 0x03);
            for (uint32_t col = 4; col < 36; col++) poke16(cell(23, col), 0x0441);
            ASSERT_TRUE(frame(0).returned());
            EXPECT_EQ(halfwords(cell(23, 4), 32), halves(32, 0));
            EXPECT_EQ(halfwords(cell(24, 4), 6), text_cells("IDLE  ", 8));
            continue;
        }
        // Entry 1: bit 0 of the first port held, so bit 2 of port 3 set by
        // a 32-bit read-modify-write at 0xC00006 (over port 4 too); entry 2:
        // bit 17 of the first port released, so bit 19 at 0xC00004 (bit 3 of
        // port 3) cleared, the write covering port 2 and port 3.
        const bus_log expected = {{'r', 32, 0xC00000, 0xFFFFFFFE}, {'r', 32, 0xC00006, 0xFFFFFF03},
                                  {'w', 32, 0xC00006, 0xFFFFFF07}, {'r', 32, 0xC00000, 0xFFFFFFFE},
                                  {'r', 32, 0xC00004, 0xFF07FFFF}, {'w', 32, 0xC00004, 0xFF07FFFF}};
        EXPECT_EQ(io, expected);
        EXPECT_EQ(halfwords(cell(23, 6), 2), indicator(PRESSED));
        EXPECT_EQ(halfwords(cell(23, 12), 2), indicator(RELEASED));
        // Both held, then button 1 let go: bits 3 and 2 follow.
        in.p2 = 0xFD;
        in.apply();
        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(mox_board.io_latches[3], 0x0F);
        in.p1 = 0xFF;
        in.apply();
        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(mox_board.io_latches[3], 0x0B);
        EXPECT_EQ(halfwords(cell(23, 6), 2), indicator(RELEASED));
        EXPECT_EQ(halfwords(cell(23, 12), 2), indicator(PRESSED));
        // Leaving with button 2 held keeps its bit set; the menu does not
        // touch the port.
        ASSERT_TRUE(frame(TEST).returned());
        EXPECT_EQ(peek32(STATE), MENU_STATE);
        EXPECT_EQ(mox_board.io_latches[3], 0x0B);
        in.p2 = 0xFF;
        in.apply();
        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(mox_board.io_latches[3], 0x0B);
    }
}

}  // namespace
