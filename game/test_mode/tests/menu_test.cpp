// Test mode's entry, dispatch, menu, auto-advance toggle and exit on the
// synthetic set's menu texts; the item screens are probes (probes.cpp) that
// end at once.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/test_mode/tests/test_mode_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1385E0);
V60_EXTERN(sub_138671);
V60_EXTERN(sub_138808);
V60_EXTERN(sub_13A40F);

extern std::vector<std::pair<uint32_t, uint8_t>> probe_runs;

namespace {

using namespace test_mode_test;
using guest_test::bus_log;

constexpr uint32_t MENU_STATE = 0x138675, MENU_FRAME_STATE = 0x1386E2;
constexpr uint32_t MENU_ITEMS = 0x1387DC;
constexpr uint8_t SERVICE = 1, TEST = 2;

// The synthetic set's item names, in menu order, and the states that the
// tests put into the item table: probes (probes.cpp) for the item screens,
// the toggle and the exit as they are.
const char *const names[11] = {"SELF TEST", "INPUT", "SWITCHES", "SOUND",       "SCREEN", "GAME SET",
                               "COIN SET",  "BOOKS", "AUTO",     "CLEAR BOOKS", "EXIT"};
const uint32_t items[11] = {0x0C1000, 0x0C1010, 0x0C1020, 0x0C1030, 0x0C1040, 0x0C1050,
                            0x0C1060, 0x0C1070, 0x138808, 0x0C1080, 0x13A40F};

class Menu : public TestModeTest {
  protected:
    void SetUp() override {
        TestModeTest::SetUp();
        probe_runs.clear();
        item9(true, 0);
        for (uint32_t i = 0; i < 11; i++) guest_test::put32(MENU_ITEMS + 4 * i, items[i]);
    }
    // DIP switch 1 on (bit 0 of the DIP port low) and the cabinet type.
    static void item9(bool dip_on, uint8_t cabinet) {
        mox_board.inputs[4] = uint8_t(dip_on ? 0xFE : 0xFF);
        poke8(CABINET_TYPE, cabinet);
    }
    // One dispatch with the switches as the vertical blank left them.
    guest_test::call_result frame(uint8_t pressed, uint8_t held = 0) {
        poke8(SYSTEM_SWITCHES, uint8_t(held | pressed));
        poke8(SWITCHES_PRESSED, pressed);
        return call(sub_138671);
    }
    // The menu as the entry leaves it, drawn by its first dispatch.
    void open_menu(uint8_t held = 0) {
        poke8(AUTO_ADVANCE, 0);
        poke8(CURSOR, 10);
        poke32(STATE, MENU_STATE);
        ASSERT_TRUE(frame(0, held).returned());
    }
    static uint8_t name_attribute(uint32_t item) { return uint8_t(peek16(name(item)) >> 8); }
    static std::string text_at(uint32_t at, size_t n) {
        std::string s;
        for (uint16_t c : halfwords(at, n)) s += char(c & 0xFF);
        return s;
    }
    void expect_highlight_on(uint32_t item) {
        SCOPED_TRACE(item);
        for (uint32_t i = 0; i < 11; i++) {
            if (i == 9 && peek16(name(9)) == 0) continue;  // hidden
            const uint8_t expected = i == item ? 10 : i == 0 ? 2 : 0;
            EXPECT_EQ(halfwords(name(i), strlen(names[i])), text_cells(names[i], expected)) << i;
            if (i != item) {
                EXPECT_EQ(peek16(marker(i)), 0) << i;
            }
        }
        EXPECT_EQ(peek32(BLINK_TARGET), marker(item));
    }
};

TEST_F(Menu, EntrySetsUpScreenStateAndOutputs) {
    mox_write8(0xC0001C, 0x86);
    mox_write8(0xC00006, 0xFF);
    poke32(0x20AC08, 0x0000000B);  // frame ready and a fade asked for
    poke16(0x20B002, 0x0010);      // the text layer hidden
    poke32(0x20B200, 0x0A0000);    // an unpack job
    poke8(0x20AC3E, 0x0C);
    poke8(AUTO_ADVANCE, 3);
    for (uint32_t i = 0; i < 6; i++) mox_write16(0x610040 + 2 * i, uint16_t(0x1111 * (i + 1)));
    cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
    // Interrupts stay off from the entry's first instruction to the one
    // that enables them again.
    static std::vector<std::pair<uint32_t, bool>> ticks;
    ticks.clear();
    mox_board.hooks.hook_time_passes = [](uint64_t) {
        ticks.push_back({mox_board.message_pc, (cpu.psw & V60_PSW_INTERRUPT_ENABLE) != 0});
    };
    const auto run = call(sub_1385E0);
    mox_board.hooks.hook_time_passes = nullptr;
    ASSERT_TRUE(run.returned());
    ASSERT_GT(ticks.size(), 16384u);
    EXPECT_EQ(ticks.front(), (std::pair<uint32_t, bool>{0x1385E0, true}));
    size_t on_again = 0;
    for (size_t i = 1; i < ticks.size(); i++)
        if (ticks[i].second) {
            on_again = i;
            break;
        }
    ASSERT_NE(on_again, 0u);
    EXPECT_EQ(ticks[on_again - 1].first, 0x1385F6u);  // the enabling instruction's own tick
    EXPECT_EQ(ticks[on_again].first, 0x1385F7u);      // then the branch into the sound queue reset
    for (size_t i = on_again; i < ticks.size(); i++) EXPECT_TRUE(ticks[i].second) << std::hex << ticks[i].first;
    EXPECT_TRUE(cpu.psw & V60_PSW_INTERRUPT_ENABLE);

    // The I/O ports and the mixer: picture off, outputs 2 and 3 off, the
    // colour offsets 0, picture on, then the sound CPU released.
    bus_log io;
    for (const mox_bus_access &a : bus_accesses())
        if ((a.address & 0xFF0000) == 0xC00000 || (a.address & 0xFF0000) == 0x610000) io.push_back(a);
    bus_log expected = {{'r', 8, 0xC0001C, 0x86}, {'w', 8, 0xC0001C, 0x84}, {'r', 8, 0xC00006, 0xFF},
                        {'w', 8, 0xC00006, 0xF3}};
    for (uint32_t i = 0; i < 6; i++) expected.push_back({'w', 16, 0x610040 + 2 * i, 0});
    for (const mox_bus_access a : {mox_bus_access{'r', 8, 0xC0001C, 0x84}, {'w', 8, 0xC0001C, 0x86},
                                   {'r', 8, 0xC0001C, 0x86}, {'w', 8, 0xC0001C, 0x86}})
        expected.push_back(a);
    EXPECT_EQ(io, expected);

    EXPECT_EQ(peek32(0x20AC08) & 0xE, 0x6u);  // whole video shadow asked for, no fade
    // The video set-up's layer control with tilemaps 0-3 and the bitmap hidden.
    EXPECT_EQ(peek16(0x20B002), uint16_t(peek16(0x130742) | 0x2F));
    EXPECT_EQ(peek32(0x20B200), 0u);
    EXPECT_EQ(peek8(0x20AC3E), 0);
    EXPECT_EQ(peek8(AUTO_ADVANCE), 0);
    EXPECT_EQ(peek8(CURSOR), 10);
    EXPECT_EQ(peek32(STATE), MENU_STATE);
    EXPECT_EQ(peek32(0x20B380), 0x100u);  // the sound queue reset
    EXPECT_EQ(peek8(0x20AC3F), 0x86);
    EXPECT_EQ(peek16(0x408020), 0xFFFF);  // an empty sprite list
    // No state ran: the text layer is clear.
    EXPECT_EQ(halfwords(cell(1, 12), 4), halves(4, 0));
    EXPECT_EQ(peek32(0x31C020), 0x11111111u);
}

TEST_F(Menu, DispatchJumpsToTheState) {
    poke32(STATE, 0x138808);
    poke8(AUTO_ADVANCE, 0);
    poke32(BLINK_TARGET, marker(8));
    const auto run = frame(0);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(peek8(AUTO_ADVANCE), 1);
    EXPECT_EQ(peek32(STATE), MENU_FRAME_STATE);
    // A state without translated code ends the run with the standard message.
    const auto fatal = guest_test::fatal_run([&] {
        poke32(STATE, 0x139000);
        frame(0);
    });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "No translated code starts at 139000 (frame 0)\n");
}

TEST_F(Menu, DrawShowsTheListsTheHighlightAndWhileServiceIsHeldTheSaveCount) {
    for (const bool service : {true, false}) {
        SCOPED_TRACE(service);
        poke16(cell(26, 31), 0x0439);  // left over from another screen
        poke32(SAVE_COUNT, 1234567);
        open_menu(service ? SERVICE : 0);
        EXPECT_EQ(halfwords(cell(1, 12), 4), text_cells("TEST", 0x0E));
        EXPECT_EQ(halfwords(cell(1, 16), 5), text_cells(" MENU", 0x0C));
        expect_highlight_on(10);
        EXPECT_EQ(peek16(marker(10)), 0x0A7F);  // the first blink step shows it
        EXPECT_EQ(halfwords(cell(25, 12), 6), text_cells("MANUAL", 0x08));
        EXPECT_EQ(text_at(cell(27, 2), 24), std::string("SERVICE") + '\0' + "MOVE" + std::string(3, '\0') + "TEST GO" +
                                                std::string(2, '\0'));
        EXPECT_EQ(name_attribute(9), 0);
        if (service) {
            EXPECT_EQ(halfwords(cell(26, 20), 5), text_cells("SAVES", 0x04));
            EXPECT_EQ(halfwords(cell(26, 25), 7), text_cells("1234567", 0x04));
            EXPECT_EQ(peek16(cell(26, 19)), 0);
        } else {
            EXPECT_EQ(halfwords(cell(26, 20), 12), halves(12, 0));
        }
        EXPECT_EQ(peek32(STATE), MENU_FRAME_STATE);
        EXPECT_EQ(peek8(CURSOR), 10);
    }
}

TEST_F(Menu, CursorWalksDownOnServiceOnlyAndRoundFromTenToZero) {
    open_menu();
    ASSERT_TRUE(frame(0).returned());
    ASSERT_TRUE(frame(0, SERVICE).returned());  // held, not newly pressed
    EXPECT_EQ(peek8(CURSOR), 10);
    for (const uint32_t next : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 0u}) {
        ASSERT_TRUE(frame(SERVICE).returned());
        EXPECT_EQ(peek8(CURSOR), next);
        expect_highlight_on(next);
        EXPECT_EQ(peek16(marker(next)), 0x0A7F);  // shown at once
        EXPECT_EQ(peek32(STATE), MENU_FRAME_STATE);
    }
}

TEST_F(Menu, HiddenItem9IsSkippedAndItsNameErasedEveryFrame) {
    const std::pair<bool, uint8_t> hidden[] = {{false, 0}, {true, 1}, {true, 2}};
    for (const auto &[dip_on, cabinet] : hidden) {
        SCOPED_TRACE(cabinet);
        item9(dip_on, cabinet);
        open_menu();
        EXPECT_EQ(halfwords(name(9), 12), halves(12, 0));
        for (int n = 0; n < 9; n++) ASSERT_TRUE(frame(SERVICE).returned());
        EXPECT_EQ(peek8(CURSOR), 8);
        poke16(name(9) + 4, 0x0441);
        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(halfwords(name(9), 12), halves(12, 0));
        ASSERT_TRUE(frame(SERVICE).returned());
        EXPECT_EQ(peek8(CURSOR), 10);
        expect_highlight_on(10);
    }
    // Shown, its name is printed again every frame, highlighted when the
    // cursor is on it.
    item9(true, 0);
    open_menu();
    for (int n = 0; n < 10; n++) ASSERT_TRUE(frame(SERVICE).returned());
    EXPECT_EQ(peek8(CURSOR), 9);
    poke16(name(9), 0x0E58);
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(halfwords(name(9), 11), text_cells("CLEAR BOOKS", 10));
    // Hidden while the cursor is on it: the cursor moves on unasked.
    item9(false, 0);
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(peek8(CURSOR), 10);
    expect_highlight_on(10);
    EXPECT_EQ(halfwords(name(9), 12), halves(12, 0));
}

TEST_F(Menu, ServiceAndTestInOneFrameMoveFirstThenStartTheNewItem) {
    open_menu();
    for (int n = 0; n < 4; n++) ASSERT_TRUE(frame(SERVICE).returned());
    ASSERT_EQ(peek8(CURSOR), 3);
    ASSERT_TRUE(frame(SERVICE | TEST).returned());
    EXPECT_EQ(peek8(CURSOR), 4);
    EXPECT_EQ(peek32(STATE), items[4]);
    // The item starts at the next dispatch.
    EXPECT_TRUE(probe_runs.empty());
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(probe_runs, (std::vector<std::pair<uint32_t, uint8_t>>{{items[4], 4}}));
    // Finished, it returns to the menu, drawn again with the cursor on it.
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(peek32(STATE), MENU_FRAME_STATE);
    expect_highlight_on(4);
}

TEST_F(Menu, AutoAdvanceStartsTheNextItemUntilTheMenuAtTen) {
    // Probes at items 0-9, so that every item returns to the menu.
    const uint32_t probes[9] = {0x0C1000, 0x0C1010, 0x0C1020, 0x0C1030, 0x0C1040,
                                0x0C1050, 0x0C1060, 0x0C1070, 0x0C1080};
    for (uint32_t i = 0; i < 10; i++) guest_test::put32(MENU_ITEMS + 4 * i, probes[i % 9]);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        item9(shown, 0);
        probe_runs.clear();
        poke8(AUTO_ADVANCE, 1);
        poke8(CURSOR, 0);
        poke32(STATE, probes[0]);
        poke16(cell(1, 12), 0x0458);  // what the last item left on the screen
        std::vector<std::pair<uint32_t, uint8_t>> expected;
        for (uint8_t i = 0; i < 10; i++)
            if (i != 9 || shown) expected.push_back({probes[i % 9], i});
        for (size_t n = 0; n < expected.size(); n++) {
            ASSERT_TRUE(frame(0).returned());  // the item
            ASSERT_EQ(peek32(STATE), MENU_STATE);
            EXPECT_EQ(peek16(cell(1, 12)), 0x0458);  // no menu drawn
            ASSERT_TRUE(frame(0).returned());  // the menu state starts the next
        }
        EXPECT_EQ(probe_runs, expected);
        // At item 10 the menu is drawn instead.
        EXPECT_EQ(peek8(CURSOR), 10);
        EXPECT_EQ(peek32(STATE), MENU_FRAME_STATE);
        EXPECT_EQ(peek16(cell(1, 12)), 0x0E54);
        expect_highlight_on(10);
    }
}

TEST_F(Menu, ToggleSwapsTheModeLineWithoutARedraw) {
    open_menu();
    for (int n = 0; n < 9; n++) ASSERT_TRUE(frame(SERVICE).returned());
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek32(STATE), 0x138808u);
    poke16(name(8), 0x0441);  // the highlight to repair
    poke16(cell(2, 0), 0x0458);
    const uint16_t marker_before = peek16(marker(8));
    poke8(AUTO_ADVANCE, 2);  // bit 1 stays
    fill_canaries();
    ASSERT_TRUE(call(sub_138808).returned());
    EXPECT_EQ(peek8(AUTO_ADVANCE), 3);
    EXPECT_EQ(halfwords(cell(25, 12), 6), text_cells("AUTO  ", 0x0A));
    EXPECT_EQ(peek16(name(8)), 0x0A41);
    EXPECT_EQ(peek16(cell(2, 0)), 0x0458);  // nothing cleared
    EXPECT_EQ(peek16(marker(8)), marker_before);  // no blink step
    EXPECT_EQ(peek32(STATE), MENU_FRAME_STATE);
    poke8(AUTO_ADVANCE, 1);
    ASSERT_TRUE(call(sub_138808).returned());
    EXPECT_EQ(peek8(AUTO_ADVANCE), 0);
    EXPECT_EQ(halfwords(cell(25, 12), 6), text_cells("MANUAL", 0x08));
}

TEST_F(Menu, ExitSavesOnlyChangedSettingsAndLeavesInterruptsOff) {
    mox_board.eeprom_fast_write = 1;
    mox_write8(0xC0001E, 0xC8);  // ports 3, 6 and 7 outputs, as the I/O set-up leaves them
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        // A block whose backup equals its live part, as a load leaves it.
        for (uint32_t i = 0; i < 60; i++) poke8(0x20B308 + i, uint8_t(0x40 + i));
        poke32(SAVE_COUNT, 41);
        for (uint32_t i = 0; i < 60; i++) poke8(0x20B344 + i, peek8(0x20B308 + i));
        if (changed) poke8(0x20B315, 0x99);  // setting_demo_sound
        for (uint16_t &w : mox_board.eeprom) w = 0x5A5A;
        poke8(TEST_MODE_FLAG, 0xFF);
        mox_write8(0xC0001C, 0x86);
        mox_board.inputs[3] = 0xFD;  // test still held
        poke8(SYSTEM_SWITCHES, TEST);
        poke8(SWITCHES_PRESSED, TEST);
        cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
        ASSERT_TRUE(call(sub_13A40F).returned());
        EXPECT_FALSE(cpu.psw & V60_PSW_INTERRUPT_ENABLE);
        EXPECT_EQ(peek8(TEST_MODE_FLAG), 0);
        EXPECT_EQ(peek8(SWITCHES_PRESSED), 0);  // the held test switch is no new press
        EXPECT_EQ(peek8(SYSTEM_SWITCHES), TEST);
        EXPECT_EQ(mox_board.io_control, 0x84);  // picture off
        EXPECT_EQ(peek32(SAVE_COUNT), changed ? 42u : 41u);
        for (uint32_t i = 0; i < 60; i++) EXPECT_EQ(peek8(0x20B344 + i), peek8(0x20B308 + i)) << i;
        bool written = false;
        for (const mox_bus_access &a : bus_accesses()) written |= a.kind == 'w' && a.address == 0xC00006;
        EXPECT_EQ(written, changed);
        if (changed) {
            for (uint32_t k = 0; k < 64; k++) EXPECT_EQ(mox_board.eeprom[k], peek16(0x20B300 + 2 * k)) << k;
            EXPECT_NE(peek16(0x20B308), 0x4140);  // a new checksum
        } else {
            for (uint16_t w : mox_board.eeprom) EXPECT_EQ(w, 0x5A5A);
        }
    }
}

}  // namespace
