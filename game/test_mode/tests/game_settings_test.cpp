// The game settings editor on the synthetic set's texts and tables: the
// screen against render_screens.py (damaged values too), each item's step,
// item 7's availability with the cursor skipping it, the screen flip, and
// the exit without a redraw.
#include <cstdint>
#include <vector>

#include "game/test_mode/tests/screens_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace test_mode_test;

// start(EDITOR) runs the opening code, which leaves EDITOR_FRAME in STATE; it stays there through
// every step until TEST on the exit line puts MENU_STATE in its place.
constexpr uint32_t EDITOR = 0x13938C, EDITOR_FRAME = 0x1393BC;
constexpr uint32_t DISPLAY_BITS = 0x20B30E, DEMO_SOUND = 0x20B315, EXTRA_INPUTS = 0x20B318, DIP_COPY = 0x20B319;
constexpr uint32_t ENERGY_INDEX = 0x20B31A, LIVES = 0x20B31B, PLAYER_ENERGY = 0x20B31C;
constexpr uint32_t VIDEO_CONTROL_SHADOW = 0x20B000, FRAME_REQUESTS = 0x20AC08;
// One energy byte per level, indexed 0 to 7; the step of item 0 copies the new level's byte into
// PLAYER_ENERGY.
constexpr uint32_t ENERGY_LEVELS = 0x13B050;

// The eight setting bytes in item order (0-7).
constexpr uint32_t settings[8] = {ENERGY_INDEX, LIVES,        PLAYER_ENERGY, DEMO_SOUND,
                                  DISPLAY_BITS, CABINET_TYPE, EXTRA_INPUTS,  DIP_COPY};

// Item k's marker cell (row 4 + 2 (k + 1), item 0 on row 4) and its text.
constexpr uint32_t item_marker(uint32_t k) { return 0x31F212 + 256 * (k ? k + 1 : 0); }

// The tests give all eight settings as one list in item order, so a single comparison shows both
// that the stepped byte is right and that no other byte moved.
class GameSettings : public ScreensTest {
  protected:
    // Needs at least eight values, since the index is not checked against the list's size.
    void lay(const std::vector<uint8_t> &values) {
        for (uint32_t k = 0; k < 8; k++) poke8(settings[k], values[k]);
    }
    std::vector<uint8_t> values() const {
        std::vector<uint8_t> v;
        for (uint32_t s : settings) v.push_back(peek8(s));
        return v;
    }
    // The cursor put on item k as the service switch leaves it.
    void cursor_on(uint32_t k) {
        // The editor opens on position 8 and the first SERVICE frame wraps to 0, so item k takes k
        // + 1 frames when no item is skipped: 1 for item 0, 8 for item 7. The limit of 10 ends the
        // walk when k can't be reached, as with item 7 while it is hidden.
        ASSERT_TRUE(start(EDITOR).returned());
        for (uint32_t n = 0; peek8(WORK_BYTE) != k; n++) {
            ASSERT_LT(n, 10u);
            ASSERT_TRUE(frame(SERVICE).returned());
        }
    }
    // Cells of the run from a with the given attribute byte.
    static uint32_t run_in(uint32_t a, uint8_t attribute) {
        // An empty cell is 0x0000, whose attribute byte is also 0, so the count must stop at a
        // zero character too; otherwise a run with attribute 0 would go on into the blank cells
        // after it.
        uint32_t n = 0;
        while (peek16(a + 2 * n) >> 8 == attribute && (peek16(a + 2 * n) & 0xFF)) n++;
        return n;
    }
};

TEST_F(GameSettings, OpensOnTheExitLineAsRendered) {
    struct open_case {
        const char *what;
        bool dip_on;
        std::vector<uint8_t> values;
    };
    const open_case cases[] = {
        {"item 7 shown", true, {2, 3, 30, 1, 0, 0, 1, 1}},
        {"DIP switch 1 off", false, {7, 1, 48, 0, 1, 0, 0, 0}},
        {"cabinet type 2", true, {0, 4, 16, 1, 1, 2, 1, 1}},
        {"a damaged block", true, {9, 7, 0x41, 2, 3, 5, 4, 2}},
        {"the largest energy level", true, {0xFF, 0, 0xFF, 0xFF, 0xFE, 0, 0xFF, 0x12}},
    };
    for (const open_case &c : cases) {
        SCOPED_TRACE(c.what);
        dip(c.dip_on, 0);
        // Laid after dip so that the case's own cabinet type, values[5], has the last word.
        lay(c.values);
        // A stray letter on the first text cell of item 7, which the cases that hide the item must
        // blank to match the rendering.
        poke16(cell(20, 11), 0x0441);  // left over
        const std::vector<uint8_t> before = values();
        const auto run = start(EDITOR);
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(peek32(STATE), EDITOR_FRAME);
        EXPECT_EQ(peek8(WORK_BYTE), 8);
        EXPECT_EQ(peek32(BLINK_TARGET), item_marker(8));
        EXPECT_EQ(halfwords(item_marker(8), 1), (halves{0x0A7F}));
        EXPECT_EQ(halfwords(item_marker(8) + 4, 4), text_cells("EXIT", 10));
        // The DIP copy is kept to bit 0 while item 7 shows.
        std::vector<uint8_t> after = before;
        // Opening changes no other byte, however damaged. The last case turns 0x12 into 0, while
        // the damaged block keeps its 2 because cabinet type 5 hides item 7.
        if (c.dip_on && c.values[5] == 0) after[7] &= 1;
        EXPECT_EQ(values(), after);
        lay(c.values);
        expect_text_layer(rendered(EDITOR));
    }
}

TEST_F(GameSettings, EachItemStepsItsSettingAndTheScreenFollows) {
    struct step_case {
        const char *what;
        uint32_t item;
        std::vector<uint8_t> before, after;
    };
    // Lives count up by one and restart at 1 above 4, but 255 overflows to 0, which passes that
    // limit and stays. Energy goes up by 2 and restarts at 16 above 48; the level drops by one
    // with it, stays at 0 once there, and becomes 7 on the restart. Item 4 has no row here because
    // its step also touches the video shadow, which the flip test covers.
    const step_case cases[] = {
        {"level 7 wraps to 0 with the first table byte", 0, {7, 3, 20, 1, 0, 0, 0, 1}, {0, 3, 44, 1, 0, 0, 0, 1}},
        {"level 2 to 3", 0, {2, 3, 20, 1, 0, 0, 0, 1}, {3, 3, 32, 1, 0, 0, 0, 1}},
        {"a damaged level comes back by AND 7", 0, {0x0E, 3, 20, 1, 0, 0, 0, 1}, {7, 3, 16, 1, 0, 0, 0, 1}},
        {"lives 4 to 1", 1, {2, 4, 20, 1, 0, 0, 0, 1}, {2, 1, 20, 1, 0, 0, 0, 1}},
        {"lives 1 to 2", 1, {2, 1, 20, 1, 0, 0, 0, 1}, {2, 2, 20, 1, 0, 0, 0, 1}},
        {"lives of 9 restart at 1", 1, {2, 9, 20, 1, 0, 0, 0, 1}, {2, 1, 20, 1, 0, 0, 0, 1}},
        {"lives of 255 wrap to 0", 1, {2, 255, 20, 1, 0, 0, 0, 1}, {2, 0, 20, 1, 0, 0, 0, 1}},
        {"energy 48 to 16, level 0 to 7", 2, {0, 3, 48, 1, 0, 0, 0, 1}, {7, 3, 16, 1, 0, 0, 0, 1}},
        {"energy 30 to 32, level 0", 2, {0, 3, 30, 1, 0, 0, 0, 1}, {0, 3, 32, 1, 0, 0, 0, 1}},
        {"energy 32 to 34, level 0", 2, {0, 3, 32, 1, 0, 0, 0, 1}, {0, 3, 34, 1, 0, 0, 0, 1}},
        {"energy 16 to 18, level 7 to 6", 2, {7, 3, 16, 1, 0, 0, 0, 1}, {6, 3, 18, 1, 0, 0, 0, 1}},
        {"an odd energy stays odd", 2, {5, 3, 21, 1, 0, 0, 0, 1}, {4, 3, 23, 1, 0, 0, 0, 1}},
        {"energy 255 wraps to 1", 2, {5, 3, 255, 1, 0, 0, 0, 1}, {4, 3, 1, 1, 0, 0, 0, 1}},
        {"demo sound on to off", 3, {2, 3, 20, 1, 0, 0, 0, 1}, {2, 3, 20, 0, 0, 0, 0, 1}},
        {"demo sound toggles the whole byte", 3, {2, 3, 20, 2, 0, 0, 0, 1}, {2, 3, 20, 3, 0, 0, 0, 1}},
        {"cabinet type 2 to 0", 5, {2, 3, 20, 1, 0, 2, 0, 1}, {2, 3, 20, 1, 0, 0, 0, 1}},
        {"cabinet type 0 to 1", 5, {2, 3, 20, 1, 0, 0, 0, 1}, {2, 3, 20, 1, 0, 1, 0, 1}},
        {"cabinet type 7 restarts at 0", 5, {2, 3, 20, 1, 0, 7, 0, 1}, {2, 3, 20, 1, 0, 0, 0, 1}},
        {"extra inputs 0 to 1", 6, {2, 3, 20, 1, 0, 0, 0, 1}, {2, 3, 20, 1, 0, 0, 1, 1}},
        {"extra inputs 6 to 1", 6, {2, 3, 20, 1, 0, 0, 6, 1}, {2, 3, 20, 1, 0, 0, 1, 1}},
        {"DIP copy 1 to 0", 7, {2, 3, 20, 1, 0, 0, 0, 1}, {2, 3, 20, 1, 0, 0, 0, 0}},
        {"DIP copy 0 to 1", 7, {2, 3, 20, 1, 0, 0, 0, 0}, {2, 3, 20, 1, 0, 0, 0, 1}},
    };
    for (const step_case &c : cases) {
        SCOPED_TRACE(c.what);
        lay(c.before);
        cursor_on(c.item);
        // Laid again so that the step starts from exactly these bytes, whatever the opening and
        // the walk to the item did to them.
        lay(c.before);
        ASSERT_TRUE(frame(TEST).returned());
        EXPECT_EQ(values(), c.after);
        EXPECT_EQ(peek32(STATE), EDITOR_FRAME);
        EXPECT_EQ(peek8(WORK_BYTE), c.item);
        // Redrawn: the level number and its bar, lives, energy and players.
        const uint8_t level = c.after[0];
        if (level < 9) {
            // The level is shown counting from 1, so level 3 reads "4". Its bar is 18 cells long
            // from column 15: 2 * (3 + 1) = 8 cells with attribute 4, then the other 10 with
            // attribute 0.
            EXPECT_EQ(peek16(cell(4, 30)), 0x0431 + level);
            EXPECT_EQ(run_in(cell(6, 15), 4), 2u * (level + 1));
            EXPECT_EQ(run_in(cell(6, 15 + 2 * (level + 1)), 0), 18u - 2 * (level + 1));
        }
        EXPECT_EQ(peek16(cell(8, 30)), 0x0430 + c.after[1] % 10);
        EXPECT_EQ(peek16(cell(10, 30)), 0x0430 + c.after[2] % 10);
        // Reached by the row where 255 + 2 overflows to 1: three digits shrink to one, so the tens
        // cell must be blanked.
        if (c.after[2] < 10) {
            EXPECT_EQ(peek16(cell(10, 29)), 0);  // the old digits cleared
        }
        // The player count is the cabinet type plus 2: type 0 shows "2" and type 1 shows "3".
        EXPECT_EQ(peek16(cell(16, 29)), 0x0432 + c.after[5]);
    }
    // The energy table: each level's byte.
    lay({0, 3, 20, 1, 0, 0, 0, 1});
    cursor_on(0);
    // Eight steps from level 0 visit 1 to 7 and then wrap, so the last round reads table entry 8 %
    // 8 = 0.
    for (uint32_t level = 1; level < 9; level++) {
        ASSERT_TRUE(frame(TEST).returned());
        EXPECT_EQ(peek8(PLAYER_ENERGY), peek8(ENERGY_LEVELS + level % 8));
    }
}

TEST_F(GameSettings, TheFlipStepSetsBit9OfTheVideoShadowAndAsksForItsCommit) {
    // Bit 9 starts clear among other set bits, and the request word already holds an unrelated
    // bit; the step has to keep all of these.
    poke16(VIDEO_CONTROL_SHADOW, 0x8123);
    poke32(FRAME_REQUESTS, 0x00010000);
    lay({2, 3, 20, 1, 0, 0, 0, 1});
    cursor_on(4);
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek8(DISPLAY_BITS), 1);
    EXPECT_EQ(peek16(VIDEO_CONTROL_SHADOW), 0x8323);
    EXPECT_EQ(peek32(FRAME_REQUESTS), 0x00010004u);
    // "FLIP" is padded to six cells so that it covers every letter of "NORMAL".
    EXPECT_EQ(halfwords(cell(14, 24), 6), text_cells("FLIP  ", 10));
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek8(DISPLAY_BITS), 0);
    EXPECT_EQ(peek16(VIDEO_CONTROL_SHADOW), 0x8123);
    EXPECT_EQ(halfwords(cell(14, 24), 6), text_cells("NORMAL", 4));
    // A damaged byte goes into the shadow whole: bits 9 and 10.
    poke8(DISPLAY_BITS, 2);
    ASSERT_TRUE(frame(TEST).returned());
    // The toggle makes 2 into 3, and 3 << 9 is 0x600, so 0x8123 becomes 0x8723.
    EXPECT_EQ(peek16(VIDEO_CONTROL_SHADOW), 0x8723);
}

TEST_F(GameSettings, Item7ShowsOnlyWithDipSwitch1OnAndCabinet0AndTheCursorSkipsIt) {
    struct skip_case {
        bool dip_on;
        uint8_t cabinet;
    };
    for (const skip_case c : {skip_case{false, 0}, skip_case{true, 1}, skip_case{true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.dip_on << int(c.cabinet));
        dip(c.dip_on, c.cabinet);
        // 0x12 has bit 0 clear but isn't zero, so masking it to bit 0 would give 0 and show up in
        // the check after the walk.
        poke8(DIP_COPY, 0x12);
        std::vector<uint8_t> walked;
        ASSERT_TRUE(start(EDITOR).returned());
        // Nine presses make a full round from the exit line and one step more: 8 to 0, up to 6,
        // straight to 8, then 0 again.
        for (int n = 0; n < 9; n++) {
            ASSERT_TRUE(frame(SERVICE).returned());
            walked.push_back(peek8(WORK_BYTE));
            // A fresh stray letter each round shows that a frame with no button pressed also
            // blanks the line, not just the opening or a cursor move.
            poke16(cell(20, 20), 0x0441);
            ASSERT_TRUE(frame(0).returned());
            EXPECT_EQ(halfwords(cell(20, 11), 20), halves(20, 0));  // blank every frame
        }
        EXPECT_EQ(walked, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 8, 0}));
        EXPECT_EQ(peek8(DIP_COPY), 0x12);  // untouched while unavailable
    }
    // Available: the cursor stops on it, the copy is kept to bit 0 every frame.
    dip(true, 0);
    poke8(DIP_COPY, 0x12);
    cursor_on(7);
    EXPECT_EQ(peek8(DIP_COPY), 0);
    EXPECT_EQ(halfwords(cell(20, 11), 8), text_cells("DIP COPY", 10));
    EXPECT_EQ(halfwords(cell(20, 24), 3), text_cells("OFF", 12));
    poke8(DIP_COPY, 3);
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(peek8(DIP_COPY), 1);
    EXPECT_EQ(halfwords(cell(20, 24), 3), text_cells("ON ", 6));
    // DIP switch 1 turned off under the cursor: on to the exit line unasked.
    dip(false, 0);
    // No button is pressed, so the frame itself has to notice that item 7 is gone, move the cursor
    // and the blink target, and clear the old marker.
    ASSERT_TRUE(frame(0).returned());
    EXPECT_EQ(peek8(WORK_BYTE), 8);
    EXPECT_EQ(peek32(BLINK_TARGET), item_marker(8));
    EXPECT_EQ(halfwords(cell(20, 11), 20), halves(20, 0));
    EXPECT_EQ(peek16(item_marker(7)), 0);
}

TEST_F(GameSettings, ServiceAndTestInOneFrameStepTheItemUnderTheNewPosition) {
    lay({2, 3, 20, 1, 0, 0, 0, 1});
    cursor_on(0);
    // SERVICE is handled first: the cursor moves from 0 to 1 and TEST then takes lives from 3 to
    // 4. In the other order the level would become 3 and the energy 32.
    ASSERT_TRUE(frame(SERVICE | TEST).returned());
    EXPECT_EQ(peek8(WORK_BYTE), 1);
    EXPECT_EQ(values(), (std::vector<uint8_t>{2, 4, 20, 1, 0, 0, 0, 1}));
    EXPECT_EQ(halfwords(item_marker(1) + 4, 5), text_cells("LIVES", 10));
    EXPECT_EQ(halfwords(item_marker(0) + 4, 5), text_cells("LEVEL", 0));
}

TEST_F(GameSettings, TheExitLineGoesBackToTheMenuWithoutARedraw) {
    lay({2, 3, 20, 1, 0, 0, 0, 1});
    ASSERT_TRUE(start(EDITOR).returned());
    // Values changed behind the editor's back stay undrawn.
    lay({5, 1, 40, 0, 1, 2, 1, 0});
    // 0xF00 bytes are 1920 cells, or 30 rows of 64. The copy is taken after the bytes change but
    // before the frame, so a redraw of any changed value would show as a difference.
    std::vector<uint16_t> screen = halfwords(0x31F000, 0xF00 / 2);
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek32(STATE), MENU_STATE);
    // Leaving writes no setting: the bytes stay as they were last laid, not as they were when the
    // editor opened.
    EXPECT_EQ(values(), (std::vector<uint8_t>{5, 1, 40, 0, 1, 2, 1, 0}));
    // Only item 7's line (now unavailable) and the marker's blink changed.
    std::vector<uint16_t> now = halfwords(0x31F000, 0xF00 / 2);
    for (uint32_t i = 0; i < now.size(); i++) {
        const uint32_t a = 0x31F000 + 2 * i;
        // The skipped cells of row 20 are columns 11 to 30, the item's text and value; its marker
        // cell in column 9 is still compared.
        if (a == item_marker(8) || (a >= cell(20, 11) && a < cell(20, 31))) continue;
        EXPECT_EQ(now[i], screen[i]) << "row " << i / 64 << ", column " << i % 64;
    }
}

}  // namespace
