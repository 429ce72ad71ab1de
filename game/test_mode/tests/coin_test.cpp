// The coin settings screens on the synthetic set's presets, texts and small
// digit font: the preset screen, the detail screen and the credit cells,
// their text layers and built glyphs against the Python model of the
// screens (render_coin.py), and the cases the model is checked by here.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/test_mode/tests/coin_model.h"
#include "game/test_mode/tests/test_mode_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_13965C);
V60_EXTERN(sub_139699);
V60_EXTERN(sub_1396E8);
V60_EXTERN(sub_139844);
V60_EXTERN(sub_13989B);
V60_EXTERN(sub_1398B2);
V60_EXTERN(sub_13991A);
V60_EXTERN(sub_13991D);
V60_EXTERN(sub_139C2B);
V60_EXTERN(sub_139D72);
V60_EXTERN(sub_139D89);
V60_EXTERN(sub_139DA0);
V60_EXTERN(sub_139DB7);
V60_EXTERN(sub_139DCE);
V60_EXTERN(sub_139E11);
V60_EXTERN(sub_139E5B);
V60_EXTERN(sub_139EB4);
V60_EXTERN(sub_139F57);
V60_EXTERN(sub_139FD9);

namespace {

using namespace test_mode_test;
using guest_test::registers;

constexpr uint32_t WORK_BYTE = 0x20B1D3;
constexpr uint32_t CHUTES = 0x20B310, COMMON = 0x20B311, CHUTE1 = 0x20B312, CHUTE2 = 0x20B313, BONUS = 0x20B314,
                   CREDITS = 0x20B316;
constexpr uint32_t PRESET_COUNT = 0x20B1F8, PRESET_VALUES = 0x20B1F9, PRESET_INDEX = 0x20B1FD;
constexpr uint32_t PRESET_FRAME = 0x139699, DETAIL_FRAME = 0x139C2B;
constexpr uint32_t VIDEO_CONTROL = 0x31FF00;
constexpr uint8_t SERVICE = 1, TEST = 2;

// The coin rules in preset order: units a credit, bonus, chute 1, chute 2.
struct rules {
    uint8_t common, bonus, chute1, chute2;
};
// The synthetic set's presets.
const rules presets[12] = {{1, 0, 1, 1}, {2, 0, 1, 1}, {2, 0, 1, 2}, {1, 0, 2, 2}, {3, 0, 1, 1}, {3, 0, 2, 3},
                           {1, 2, 1, 1}, {2, 3, 1, 1}, {1, 5, 2, 1}, {2, 4, 1, 3}, {3, 3, 2, 2}, {2, 1, 3, 4}};

class CoinScreens : public TestModeTest {
  protected:
    static void set_rules(const rules &r, uint8_t chutes = 0, uint8_t credits = 1) {
        poke8(CHUTES, chutes);
        poke8(COMMON, r.common);
        poke8(BONUS, r.bonus);
        poke8(CHUTE1, r.chute1);
        poke8(CHUTE2, r.chute2);
        poke8(CREDITS, credits);
    }
    static rules current() { return {peek8(COMMON), peek8(BONUS), peek8(CHUTE1), peek8(CHUTE2)}; }
    // The model's settings arguments, from guest memory.
    static std::string settings_args() {
        char s[160];
        std::snprintf(s, sizeof s, "chutes=%u common=%u chute1=%u chute2=%u bonus=%u credits=%u index=%u",
                      peek8(CHUTES), peek8(COMMON), peek8(CHUTE1), peek8(CHUTE2), peek8(BONUS), peek8(CREDITS),
                      peek8(PRESET_INDEX));
        return s;
    }
    static coin_model::picture model(const std::string &routine, const std::string &args = "") {
        return coin_model::run(guest_test::program_image(), 0x200000, "run", routine + " " + settings_args() + " " + args);
    }
    // The text layer and the built characters as the model has them.
    static void expect_model(const coin_model::picture &m) {
        ASSERT_TRUE(m.ok);
        EXPECT_EQ(coin_model::text_differences(halfwords(0x31F000, 1920), m), "");
        for (const auto &[c, bytes] : m.patterns) {
            std::string got;
            for (uint32_t b = 0; b < 32; b++) got += char(peek8(0x31C000 + 32 * c + b));
            EXPECT_EQ(got, bytes) << "character " << unsigned(c);
        }
    }
    static void clear_text() {
        for (uint32_t a = 0x31F000; a < 0x31FF00; a += 2) poke16(a, 0);
    }
    static std::string row_text(uint32_t row, uint32_t column, size_t n) {
        std::string s;
        for (uint16_t c : halfwords(cell(row, column), n)) s += char(c & 0xFF ? c & 0xFF : '.');
        return s;
    }
    // One step of the screen's frame state with the switches newly pressed.
    guest_test::call_result frame(uint8_t pressed) {
        poke8(SWITCHES_PRESSED, pressed);
        return call(peek32(STATE) == PRESET_FRAME ? sub_139699 : sub_139C2B);
    }
    // The accesses of the last call to the video control register.
    guest_test::bus_log video_control_accesses() const {
        guest_test::bus_log out;
        for (const mox_bus_access &a : bus_accesses())
            if (a.address >= VIDEO_CONTROL && a.address < VIDEO_CONTROL + 2) out.push_back(a);
        return out;
    }
};

// ---- the preset screen

TEST_F(CoinScreens, PresetScreenOpensOnItem4FromTheMenuAndOnItem3FromTheDetailScreen) {
    for (const bool from_menu : {true, false}) {
        SCOPED_TRACE(from_menu);
        clear_text();
        set_rules(presets[8]);
        poke16(VIDEO_CONTROL, 0x8A5A);
        poke16(0x20B000, 0x1234);  // the shadow is not used
        // Back from the detail screen the test press that came there is
        // not taken again (item 3 would open the detail screen).
        poke8(SWITCHES_PRESSED, from_menu ? 0 : TEST);
        poke8(WORK_BYTE, 4);
        const auto run = call(from_menu ? sub_13965C : sub_139DCE);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(peek8(WORK_BYTE), from_menu ? 4 : 3);
        const uint32_t marker = from_menu ? 0x31FB06 : 0x31FA06;
        EXPECT_EQ(peek32(BLINK_TARGET), marker);
        EXPECT_EQ(peek16(marker), 0x0A7F);  // the blink step ran once
        EXPECT_EQ(peek32(STATE), PRESET_FRAME);
        EXPECT_EQ(video_control_accesses(), (guest_test::bus_log{{'r', 16, VIDEO_CONTROL, 0x8A5A},
                                                                 {'w', 16, VIDEO_CONTROL, 0x0A5A}}));
        EXPECT_EQ(peek16(0x20B000), 0x1234);
        expect_model(model(from_menu ? "preset-entry" : "preset-return"));
        // Preset 9: its number, the headline 12 with its S, variant C.
        EXPECT_EQ(row_text(8, 28, 24), "   #.9.....12.......S(C)");
        EXPECT_EQ(peek16(cell(8, 50)), 0x0443);
    }
    // From the menu the entry's frame takes a test press: item 4, the menu.
    poke8(SWITCHES_PRESSED, TEST);
    ASSERT_TRUE(call(sub_13965C).returned());
    EXPECT_EQ(peek32(STATE), 0x138675u);
}

TEST_F(CoinScreens, PresetScreenCursorWalksRoundAndTestRunsTheItemUnderIt) {
    set_rules(presets[0]);
    ASSERT_TRUE(call(sub_13965C).returned());
    const uint32_t rows[5] = {4, 6, 8, 20, 22};
    for (const uint32_t n : {0u, 1u, 2u, 3u, 4u, 0u}) {
        ASSERT_TRUE(frame(SERVICE).returned());
        EXPECT_EQ(peek8(WORK_BYTE), n);
        EXPECT_EQ(peek32(BLINK_TARGET), cell(rows[n], 3));
        EXPECT_EQ(peek16(cell(rows[n], 3)), 0x0A7F);
    }
    // Service and test in one frame: the cursor moves, then its item runs.
    const auto run = frame(SERVICE | TEST);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(peek8(WORK_BYTE), 1);
    EXPECT_EQ(peek8(CREDITS), 2);
    EXPECT_EQ(peek32(STATE), PRESET_FRAME);
}

TEST_F(CoinScreens, PresetStepWrapsLeavesCustomForPreset0AndUsesTheStepMapWithSeparateChutes) {
    struct step_case {
        const char *what;
        rules before;
        uint8_t index, chutes, index_after;
    };
    const step_case cases[] = {
        {"from the last preset round to 0", presets[11], 11, 0, 0},
        {"from custom to 0", {4, 0, 5, 6}, 0xFF, 0, 0},
        {"to the next", presets[4], 4, 0, 5},
        {"the next through the step map", presets[1], 1, 1, 3},
        {"the step map after custom", {4, 0, 5, 6}, 0xFF, 1, 0},
        {"the step map round past the last", presets[11], 11, 1, 0},
        {"the step map from 7", presets[7], 7, 1, 10},
    };
    for (const step_case &c : cases) {
        SCOPED_TRACE(c.what);
        set_rules(c.before, c.chutes);
        poke8(PRESET_INDEX, c.index);
        poke8(PRESET_COUNT, 12);
        ASSERT_TRUE(call(sub_1398B2).returned());
        const rules &p = presets[c.index_after];
        EXPECT_EQ(peek8(PRESET_INDEX), c.index_after);
        EXPECT_EQ(peek32(PRESET_VALUES), uint32_t(p.common | p.bonus << 8 | p.chute1 << 16 | p.chute2 << 24));
        const rules now = current();
        EXPECT_EQ((std::vector<uint8_t>{now.common, now.bonus, now.chute1, now.chute2}),
                  (std::vector<uint8_t>{p.common, p.bonus, p.chute1, p.chute2}));
        EXPECT_EQ(peek8(CHUTES), c.chutes);
    }
}

TEST_F(CoinScreens, ChuteModeOnSwitchesAMatchingPresetAndErasesChute2OffChangesNoRule) {
    struct chute_case {
        const char *what;
        rules before;
        uint8_t chutes_before;
        rules after;
    };
    const chute_case cases[] = {
        {"on: index 2 through the switch map to 1", presets[2], 0, presets[1]},
        {"on: index 8 to 6", presets[8], 0, presets[6]},
        {"on: custom rules stay", {4, 0, 5, 6}, 0, {4, 0, 5, 6}},
        {"off", presets[1], 1, presets[1]},
        {"off with rules the switch map would change", presets[2], 1, presets[2]},
    };
    for (const chute_case &c : cases) {
        SCOPED_TRACE(c.what);
        clear_text();
        set_rules(c.before, c.chutes_before);
        ASSERT_TRUE(call(sub_1396E8).returned());  // the screen as it stood
        for (uint32_t row = 15; row <= 19; row++) poke16(cell(row, 29), 0x0458);  // last cells of chute 2's rows
        ASSERT_TRUE(call(sub_139844).returned());
        EXPECT_EQ(peek8(CHUTES), c.chutes_before ^ 1);
        const rules now = current();
        EXPECT_EQ((std::vector<uint8_t>{now.common, now.bonus, now.chute1, now.chute2}),
                  (std::vector<uint8_t>{c.after.common, c.after.bonus, c.after.chute1, c.after.chute2}));
        for (uint32_t row = 15; row <= 19; row++)
            EXPECT_EQ(peek16(cell(row, 29)), c.chutes_before ? 0x0458 : 0) << row;
        if (!c.chutes_before) {
            EXPECT_EQ(halfwords(cell(10, 15), 2), halves(2, 0));  // chute 1's heading loses its number
            for (uint32_t row = 15; row <= 19; row++) EXPECT_EQ(halfwords(cell(row, 4), 26), halves(26, 0)) << row;
        } else {
            EXPECT_EQ(row_text(15, 4, 13), "COIN CHUTE #2");
        }
    }
}

TEST_F(CoinScreens, CreditsToStartGoRoundAndShowAnSOnlyFor2) {
    const std::pair<uint8_t, uint8_t> steps[] = {{1, 2}, {2, 1}, {0, 1}, {0x7F, 0x80}, {0xFE, 0xFF}};
    for (const auto &[before, after] : steps) {
        SCOPED_TRACE(before);
        set_rules(presets[0], 0, before);
        ASSERT_TRUE(call(sub_13989B).returned());
        EXPECT_EQ(peek8(CREDITS), after);
        EXPECT_EQ(peek16(cell(6, 26)), uint16_t(0x0430 + after));
        EXPECT_EQ(peek16(cell(6, 34)), after == 1 ? 0x0A20 : 0x0A53);
    }
}

// Every preset of the set and custom rules drawn by the redraw, against the
// model; a few of its rows checked here by hand as well.
TEST_F(CoinScreens, PresetRowsLinesAndCustomRowsFollowTheModel) {
    std::vector<rules> all(std::begin(presets), std::end(presets));
    all.push_back({4, 0, 5, 6});  // custom
    all.push_back({2, 7, 9, 1});  // custom with a bonus
    all.push_back({9, 1, 0, 0});  // free play by its bonus alone
    // Separate chutes for a preset without bonus, one with and custom rules.
    for (const rules &r : {presets[3], presets[8], rules{4, 0, 5, 6}}) all.push_back(r);
    for (size_t n = 0; n < all.size(); n++) {
        const rules &r = all[n];
        const uint8_t chutes = n >= all.size() - 3;
        SCOPED_TRACE(testing::Message() << unsigned(r.common) << " " << unsigned(r.bonus) << " " << unsigned(r.chute1)
                                        << " " << unsigned(r.chute2) << " chutes " << unsigned(chutes));
        clear_text();
        set_rules(r, chutes);
        ASSERT_TRUE(call(sub_1396E8).returned());
        expect_model(model("redraw"));
    }
    // Without bonus one row a chute: the smallest count of whole credits.
    set_rules(presets[5]);  // 3 units a credit, chutes of 2 and 3 units
    clear_text();
    ASSERT_TRUE(call(sub_1396E8).returned());
    EXPECT_EQ(row_text(11, 11, 17), "3.COINS 2 CREDITS");
    EXPECT_EQ(peek16(cell(11, 19)), 0x0432);
    EXPECT_EQ(halfwords(cell(12, 11), 18), halves(18, 0));
    EXPECT_EQ(peek16(cell(16, 11)), 0x0431);
    EXPECT_EQ(peek16(cell(16, 19)), 0x0431);
    EXPECT_EQ(peek16(cell(16, 27)), 0);  // one credit, no S
    EXPECT_EQ(peek8(PRESET_INDEX), 5);
    EXPECT_EQ(row_text(8, 28, 24), "   #.6......1........(B)");
    // With a bonus: two whole rows, then the first count with a bonus unit
    // (chute 2 of preset 9: 1, 2 and 5 coins for 1, 2 and 6 credits).
    set_rules(presets[8]);
    ASSERT_TRUE(call(sub_1396E8).returned());
    const uint32_t counts[3] = {'1', '2', '5'}, credits[3] = {'1', '2', '6'};
    for (uint32_t k = 0; k < 3; k++) {
        EXPECT_EQ(peek16(cell(16 + k, 11)), 0x0400 | counts[k]) << k;
        EXPECT_EQ(peek16(cell(16 + k, 19)), 0x0400 | credits[k]) << k;
    }
    // Free play: the fixed line whatever the number of presets.
    guest_test::put8(0x13B295, 4 * 5);
    set_rules({3, 1, 7, 8});
    ASSERT_TRUE(call(sub_1396E8).returned());
    EXPECT_EQ(halfwords(cell(8, 28), 6), (halves{0x0820, 0x0820, 0x0820, 0x0823, 0x0832, 0x0836}));
    EXPECT_EQ(peek8(PRESET_INDEX), 4);
    EXPECT_EQ(row_text(11, 11, 25), "FREE PLAY - NO COINS USED");
    EXPECT_EQ(row_text(16, 11, 25), "FREE PLAY - NO COINS USED");
}

TEST_F(CoinScreens, HeadlineNumberAndVariantLetter) {
    // (bonus + 1) x chute 1 / units a credit, at least 1, with an S unless
    // 1; the letter when the preset's group has more than one.
    struct line_case {
        uint8_t index, headline;
        char letter;
    };
    const line_case cases[] = {{0, 1, 0},   {1, 1, 'A'},  {3, 2, 'C'},  {4, 1, 'A'}, {5, 1, 'B'},
                               {6, 3, 'A'}, {8, 12, 'C'}, {9, 2, 'A'}, {10, 2, 'B'}};
    for (const line_case &c : cases) {
        SCOPED_TRACE(unsigned(c.index));
        clear_text();
        set_rules(presets[c.index]);
        ASSERT_TRUE(call(sub_1396E8).returned());
        const uint8_t tens = c.headline / 10;
        EXPECT_EQ(halfwords(cell(8, 39), 2),
                  (halves{uint16_t(0x0400 | (tens ? 0x30 + tens : 0)), uint16_t(0x0430 + c.headline % 10)}));
        EXPECT_EQ(peek16(cell(8, 48)), c.headline == 1 ? 0 : 0x0A53);
        EXPECT_EQ(halfwords(cell(8, 49), 3),
                  c.letter ? (halves{0x0428, uint16_t(0x0400 | c.letter), 0x0429}) : halves(3, 0));
    }
}

// Units a credit of 0 (from a user's EEPROM): the custom rows' credit
// cells show the units over 0 and the screen goes on; a ROM preset equal
// to such rules would divide by 0 in its row search, which ends the run.
TEST_F(CoinScreens, UnitsACreditOf0ShowTheGuardedCellsOrEndTheRunInAPresetsRows) {
    clear_text();
    set_rules({0, 0, 1, 3});
    ASSERT_TRUE(call(sub_1396E8).returned());
    EXPECT_EQ(peek8(PRESET_INDEX), 0xFF);
    expect_model(model("redraw"));
    EXPECT_EQ(peek16(cell(11, 18)), 0x0431);  // 1 unit: "1", then the fraction 1/0
    EXPECT_EQ(halfwords(cell(11, 19), 3), (halves{0x04E6, 0x04E7, 0x0A43}));
    EXPECT_EQ(peek16(cell(16, 18)), 0x0433);

    guest_test::put32(0x13B296 + 4 * 4, 0x01010000);  // index 4 with no units a credit
    const auto fatal = guest_test::fatal_run([&] {
        set_rules({0, 0, 1, 1});
        call(sub_1396E8);
    });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "V60 division by zero (frame 0)\n");
}

TEST_F(CoinScreens, ItemFourGoesBackToTheMenuWithThePicture320Wide) {
    poke16(VIDEO_CONTROL, 0x8000);
    const auto run = call(sub_139E11);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(peek32(STATE), 0x138675u);
    EXPECT_EQ(video_control_accesses(),
              (guest_test::bus_log{{'r', 16, VIDEO_CONTROL, 0x8000}, {'w', 16, VIDEO_CONTROL, 0x0000}}));
}

// ---- the detail screen

TEST_F(CoinScreens, DetailScreenOpensWideOnItem4AndItsFrameStateRunsFromTheNextFrame) {
    for (const uint8_t chutes : {0, 1}) {
        SCOPED_TRACE(chutes);
        clear_text();
        set_rules({2, 2, 3, 1}, chutes);
        poke16(VIDEO_CONTROL, 0x0A5A);
        poke8(WORK_BYTE, 3);
        const auto run = call(sub_13991A);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(video_control_accesses(), (guest_test::bus_log{{'r', 16, VIDEO_CONTROL, 0x0A5A},
                                                                 {'w', 16, VIDEO_CONTROL, 0x8A5A}}));
        EXPECT_EQ(peek8(WORK_BYTE), 4);
        EXPECT_EQ(peek32(BLINK_TARGET), 0x31FB08u);
        EXPECT_EQ(peek16(0x31FB08), 0);  // no blink step of its own
        EXPECT_EQ(peek32(STATE), DETAIL_FRAME);
        expect_model(model("detail-entry"));
        EXPECT_EQ(row_text(12, 7, 41), "COINS...1...2...3...4...5...6...7...8...9");
        if (chutes) {
            for (uint32_t row = 15; row <= 20; row++) EXPECT_EQ(halfwords(cell(row, 6), 44), halves(44, 0)) << row;
            EXPECT_EQ(row_text(9, 6, 11), "EACH PLAYER");
        } else {
            EXPECT_EQ(row_text(19, 7, 41), "COINS...1...2...3...4...5...6...7...8...9");
        }
    }
}

TEST_F(CoinScreens, DetailCursorStartsOn4AndSkipsItem3WithSeparateChutes) {
    const uint32_t markers[5] = {cell(4, 4), cell(6, 4), cell(10, 4), cell(17, 4), cell(22, 4)};
    for (const uint8_t chutes : {0, 1}) {
        SCOPED_TRACE(chutes);
        set_rules(presets[0], chutes);
        ASSERT_TRUE(call(sub_13991A).returned());
        std::vector<uint32_t> walk;
        for (int n = 0; n < 6; n++) {
            ASSERT_TRUE(frame(SERVICE).returned());
            walk.push_back(peek8(WORK_BYTE));
            EXPECT_EQ(peek32(BLINK_TARGET), markers[walk.back()]);
            EXPECT_EQ(peek16(markers[walk.back()]), 0x0A7F);
        }
        EXPECT_EQ(walk, chutes ? (std::vector<uint32_t>{0, 1, 2, 4, 0, 1}) : (std::vector<uint32_t>{0, 1, 2, 3, 4, 0}));
    }
    // Test on item 4: the preset screen, whose test press is not taken again.
    set_rules(presets[3]);
    ASSERT_TRUE(call(sub_13991A).returned());
    const auto run = frame(TEST);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(peek32(STATE), PRESET_FRAME);
    EXPECT_EQ(peek8(WORK_BYTE), 3);
    EXPECT_EQ(peek16(VIDEO_CONTROL) & 0x8000, 0);
    EXPECT_EQ(peek16(0x31FA06), 0x0A7F);  // shown by the first blink step, kept by the second
}

TEST_F(CoinScreens, DetailItemsStepTheirSettingRoundAndRedraw) {
    struct item_case {
        v60_code item;
        uint32_t setting;
        uint8_t before, after;
    };
    const item_case cases[] = {
        {sub_139D72, COMMON, 9, 1},  {sub_139D72, COMMON, 1, 2},  {sub_139D72, COMMON, 0x90, 0x91},
        {sub_139D89, BONUS, 9, 0},   {sub_139D89, BONUS, 0, 1},   {sub_139D89, BONUS, 0x90, 0},
        {sub_139DA0, CHUTE1, 9, 1},  {sub_139DA0, CHUTE1, 4, 5},  {sub_139DB7, CHUTE2, 9, 1},
        {sub_139DB7, CHUTE2, 0, 1},
    };
    for (const item_case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.setting << " " << unsigned(c.before));
        clear_text();
        set_rules({2, 3, 1, 1});
        poke8(c.setting, c.before);
        const auto run = call(c.item);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(peek8(c.setting), c.after);
        expect_model(model("detail-values"));
    }
    // Bonus 1 is free play: both tables show the text.
    set_rules({2, 0, 1, 1});
    ASSERT_TRUE(call(sub_139D89).returned());
    EXPECT_EQ(row_text(6, 21, 25), "FREE PLAY - NO COINS USED");
    EXPECT_EQ(row_text(13, 14, 25), "FREE PLAY - NO COINS USED");
    EXPECT_EQ(row_text(20, 14, 25), "FREE PLAY - NO COINS USED");
    EXPECT_EQ(halfwords(cell(13, 39), 10), halves(10, 0));
}

TEST_F(CoinScreens, AValueOf1ClearsTheSCellAndOthersWriteIt) {
    for (const uint8_t value : {1, 2, 9}) {
        SCOPED_TRACE(unsigned(value));
        poke16(cell(4, 34), 0x0458);
        cpu.r[0] = value;
        cpu.r[1] = 0x0400;
        cpu.r[11] = cell(4, 27);
        ASSERT_TRUE(call(sub_139E5B).returned());
        EXPECT_EQ(peek16(cell(4, 34)), value == 1 ? 0 : 0x0A53);
        EXPECT_EQ(halfwords(cell(4, 27), 2), (halves{0, uint16_t(0x0430 + value)}));
    }
}

TEST_F(CoinScreens, CommonTwoWithOneUnitACoinReadsHalves) {
    set_rules({2, 0, 1, 1});
    ASSERT_TRUE(call(sub_13991A).returned());
    // Groups of four cells from row 13, column 14, for 1 to 9 coins; glyphs
    // of chute 1 counting down from 0xFC.
    uint16_t glyph = 0x04FC;
    for (uint32_t coins = 1; coins <= 9; coins++) {
        SCOPED_TRACE(coins);
        const halves group = halfwords(cell(13, 14 + 4 * (coins - 1)), 4);
        const uint16_t digit = uint16_t(0x0430 + coins / 2);
        if (coins % 2) {
            glyph -= 2;
            EXPECT_EQ(group, (halves{digit, glyph, uint16_t(glyph + 1), 0}));
        } else {
            EXPECT_EQ(group, (halves{0, digit, 0, 0}));
        }
    }
    expect_model(model("detail-entry"));
}

// Units a credit of 0: the tables show each count's units over 0 (the
// units as credits, whole at 9), and the screen goes on.
TEST_F(CoinScreens, DetailTablesWithUnitsACreditOf0) {
    clear_text();
    set_rules({0, 0, 1, 2});
    ASSERT_TRUE(call(sub_13991A).returned());
    expect_model(model("detail-entry"));
    EXPECT_EQ(peek16(cell(13, 14)), 0x0431);
    EXPECT_EQ(halfwords(cell(13, 15), 2), (halves{0x04FA, 0x04FB}));
    EXPECT_EQ(halfwords(cell(20, 14 + 4 * 4), 4), (halves{0, 0x0439, 0, 0}));  // 5 coins, 10 units: 9
    EXPECT_EQ(peek16(cell(4, 28)), 0x0430);
}

// ---- the credit cells

struct cells_case {
    const char *what;
    uint32_t r9, r15, r14, r19, r13, r17, r12;
    std::vector<uint16_t> cells;  // from row 5, column 4; 0xFFFF: any glyph cell
};

class CreditCells : public CoinScreens {
  protected:
    static std::string stack_hex(uint32_t from, uint32_t n) {
        std::string hex;
        for (uint32_t b = from; b < from + n; b++) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", peek8(b));
            hex += two;
        }
        return hex;
    }
    // The 1-bit rows of the first glyph the model built.
    static std::string rows_of(const coin_model::picture &m) {
        const size_t at = m.out.find("rows ");
        if (at == std::string::npos) return "";
        std::istringstream line(m.out.substr(at));
        std::string word, first, rows;
        line >> word >> first >> rows;
        return rows;
    }
    coin_model::picture run_case(const cells_case &c) {
        clear_text();
        fill_canaries();
        cpu.r[9] = c.r9;
        cpu.r[15] = c.r15;
        cpu.r[14] = c.r14;
        cpu.r[19] = c.r19;
        cpu.r[13] = c.r13;
        cpu.r[16] = cell(5, 4);
        cpu.r[17] = c.r17;
        cpu.r[12] = c.r12;
        cpu.r[8] = 0;
        const uint32_t stack = cpu.r[31];
        const auto run = call(sub_139EB4);
        EXPECT_TRUE(run.returned());
        char args[200];
        std::snprintf(args, sizeof args, "r9=%u r15=%u r14=%u r19=%u r13=%u r16=%u r17=%u r12=%u r8=0", c.r9, c.r15,
                      c.r14, c.r19, c.r13, cell(5, 4), c.r17, c.r12);
        const coin_model::picture m = coin_model::run(guest_test::program_image(), 0x200000, "run",
                                                      std::string("credit-cells ") + args);
        expect_model(m);
        // The registers it leaves: r8, r9, r16, r17 and r19 as the model has them.
        std::istringstream line(m.out);
        std::string word;
        while (line >> word && word.rfind("r", 0) == 0 && word.find('=') != std::string::npos) {
            const unsigned n = std::stoul(word.substr(1, word.find('=') - 1));
            const uint32_t v = uint32_t(std::stoul(word.substr(word.find('=') + 1), nullptr, 16));
            if (n == 8 || n == 9 || n == 16 || n == 17) {
                EXPECT_EQ(cpu.r[n], v) << "r" << n;
            }
            if (n == 19) {
                EXPECT_EQ(cpu.r[19] & 0xFF, v & 0xFF) << "r19";
            }
        }
        EXPECT_EQ(cpu.r[31], stack);
        const halves got = halfwords(cell(5, 4), c.cells.size());
        for (size_t i = 0; i < c.cells.size(); i++)
            if (c.cells[i] != 0xFFFF) {
                EXPECT_EQ(got[i], c.cells[i]) << "cell " << i;
            }
        return m;
    }
};

constexpr uint16_t G = 0xFFFF;  // a glyph cell

TEST_F(CreditCells, GroupsFollowTheCoinRules) {
    const cells_case cases[] = {
        {"one unit a credit: whole, 9 and more as 9", 0, 2, 0, 0, 1, 0x04FC, 6,
         {0, 0x0432, 0, 0, 0, 0x0434, 0, 0, 0, 0x0436, 0, 0, 0, 0x0438, 0, 0, 0, 0x0439, 0, 0, 0, 0x0439, 0, 0}},
        {"three units a credit, one a coin: 0 1/3, 0 2/3, 1", 0, 1, 0, 0, 3, 0x04FC, 3,
         {0x0430, 0x04FA, 0x04FB, 0, 0x0430, 0x04F8, 0x04F9, 0, 0, 0x0431, 0, 0}},
        {"bonus 2: units 1, 3, 4, 6", 0, 1, 2, 0, 1, 0x04FC, 4,
         {0, 0x0431, 0, 0, 0, 0x0433, 0, 0, 0, 0x0434, 0, 0, 0, 0x0436, 0, 0}},
        {"nine fractions below the start", 0, 1, 0, 0, 10, 0x04E1, 9,
         {0x0430, 0x04DF, 0x04E0, 0, 0x0430, 0x04DD, 0x04DE, 0, 0x0430, 0x04DB, 0x04DC, 0}},
        {"units carried over from the caller", 5, 3, 4, 3, 2, 0x04E8, 2, {0x0434, G, G, 0, 0x0436, G, G, 0}},
        {"137 credits: the two-digit glyph", 136, 1, 0, 0, 1, 0x04FC, 1, {0, 0x04FB, 0, 0}},
        {"136 credits: 9", 135, 1, 0, 0, 1, 0x04FC, 1, {0, 0x0439, 0, 0}},
        {"138 credits: past 9 by the sign, the digit cell runs on", 137, 1, 0, 0, 1, 0x04FC, 1, {0, 0x04BA, 0, 0}},
        {"137 and a remainder: the glyph and a fraction", 274, 1, 0, 0, 2, 0x04FC, 1, {0x04FB, 0x04F9, 0x04FA, 0}},
        {"units a credit of 0: the units as credits", 0, 3, 0, 0, 0, 0x04FC, 3,
         {0x0433, 0x04FA, 0x04FB, 0, 0x0436, 0x04F8, 0x04F9, 0, 0, 0x0439, 0, 0}},
    };
    for (const cells_case &c : cases) {
        SCOPED_TRACE(c.what);
        run_case(c);
    }
}

TEST_F(CreditCells, NineFractionsTakeEighteenCharacters) {
    const cells_case c = {"", 0, 1, 0, 0, 10, 0x04FC, 9, {}};
    const coin_model::picture m = run_case(c);
    EXPECT_EQ(cpu.r[17], 0x04FCu - 18);
    ASSERT_EQ(m.patterns.size(), 18u);
    EXPECT_EQ(m.patterns.begin()->first, 0xFC - 18);
    EXPECT_EQ(m.patterns.rbegin()->first, 0xFB);
    EXPECT_EQ(halfwords(cell(5, 4 + 4 * 8), 4), (halves{0x0430, 0x04EA, 0x04EB, 0}));
}

// The patterns are built on the guest stack: 16 bytes for a fraction (the
// numerator's rows first), 8 for two digits, the stack pointer restored.
TEST_F(CreditCells, GlyphRowsAreBuiltOnTheStack) {
    const cells_case fraction = {"", 0, 1, 0, 0, 3, 0x04FC, 1, {}};
    const coin_model::picture m = run_case(fraction);
    const uint32_t top = guest_test::MAIN_STACK_TOP - 4;  // below the sentinel
    EXPECT_EQ(stack_hex(top - 16, 16), rows_of(m));

    // Two digits: r0 kept, the stack back where it was, the 8 rows below it.
    fill_canaries();
    cpu.r[8] = 0x1234FF89;  // a low byte of 137
    cpu.r[16] = cell(7, 4);
    cpu.r[17] = 0x04C0;
    const uint32_t r0 = cpu.r[0];
    const auto run = call(sub_139F57);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[0], r0);
    EXPECT_EQ(changed_registers(), (registers{1, 2, 3, 4, 5, 6, 7, 10, 11, 16, 17}));
    EXPECT_EQ(cpu.r[17], 0x04BFu);
    EXPECT_EQ(cpu.r[16], cell(7, 5));
    EXPECT_EQ(peek16(cell(7, 4)), 0x04BF);
    const coin_model::picture two = model("credit-cells", "r9=136 r15=1 r14=0 r19=0 r13=1 r16=0x31F388 r17=0x04C0 r12=1 r8=0");
    ASSERT_TRUE(two.ok);
    ASSERT_EQ(two.patterns.count(0xBF), 1u);
    EXPECT_EQ(stack_hex(top - 12, 8), rows_of(two));  // below the pushed r0
    std::string got;
    for (uint32_t b = 0; b < 32; b++) got += char(peek8(0x31C000 + 32 * 0xBF + b));
    EXPECT_EQ(got, two.patterns.at(0xBF));
}

TEST_F(CreditCells, RegistersTheRoutinesChange) {
    // A fraction with a bonus: everything the routine uses, r13-r15 and r18 kept.
    fill_canaries();
    cpu.r[9] = 0;
    cpu.r[15] = 1;
    cpu.r[14] = 3;
    cpu.r[19] = 0;
    cpu.r[13] = 2;
    cpu.r[16] = cell(5, 4);
    cpu.r[17] = 0x04FC;
    cpu.r[12] = 1;
    ASSERT_TRUE(call(sub_139EB4).returned());
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 19}));
    // The fraction patterns: r4-r7 only.
    fill_canaries();
    cpu.r[0] = 7;
    cpu.r[1] = 9;
    ASSERT_TRUE(call(sub_139FD9).returned());
    EXPECT_EQ(changed_registers(), (registers{4, 5, 6, 7}));
    const auto rom32 = [](uint32_t a) { return peek32(a); };
    EXPECT_EQ(cpu.r[4], rom32(0x13B332 + 8 * 7 + 3));
    EXPECT_EQ(cpu.r[5], rom32(0x13B332 + 8 * 7 + 7));
    EXPECT_EQ(cpu.r[6], rom32(0x13B332 + 8 * 9) | rom32(0x13B386));
    EXPECT_EQ(cpu.r[7], rom32(0x13B332 + 8 * 9 + 4) | rom32(0x13B38A));
}

}  // namespace
