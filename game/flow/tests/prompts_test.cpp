// What the players see of their credits: the credit prompt of a coin block,
// the prompts of all slots and the credit line of the attract screens.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

// Prints credit texts through the guest routines and compares the cells with texts taken from the
// program image. SetUp points the credit line at LINE and the shared prompt at SHARED_PROMPT; a
// test then fills coin blocks and settings and makes the call. A coin block holds the coins in its
// low byte, the credits in the next and a mark in its top byte, which a prompt clears when it is
// drawn. Cells are often filled with 0x0F0F first, so that clearing, untouched cells and printing
// too far can be told apart.
V60_EXTERN(sub_10180C);
V60_EXTERN(sub_101820);
V60_EXTERN(sub_10183D);
V60_EXTERN(sub_101925);

namespace {

using namespace flow_test;
using guest_test::registers;

constexpr uint32_t LINE = 0x31F816, SHARED_PROMPT = 0x31FD1E;
// The digit 5 is the cell 0x1076 + 0x35 = 0x10AB.
constexpr uint16_t DIGITS = 0x1076;  // the credits' attribute word, added to the digit's code

class PromptsTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        mox_write32(CREDIT_TEXT_POS, LINE);
        mox_write32(CREDIT_TEXT_POS_2, SHARED_PROMPT);
        mox_write8(COIN_SETTING_COMMON, 3);
        // An odd phase, in which the credit line shows text; an even one blanks it.
        mox_write8(BLINK_PHASE, 1);
    }
    // The ten cells of a prompt, marked cells first so that a clear shows.
    static void dirty(uint32_t area) {
        for (unsigned k = 0; k < 10; k++) mox_write16(area + 2 * k, 0x0F0F);
        // The row below is marked too, to show whether a second line was written or cleared.
        for (unsigned k = 0; k < 10; k++) mox_write16(area + TEXT_ROW + 2 * k, 0x0F0F);
    }
    void prompt(unsigned slot) {
        cpu.r[21] = record(slot);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(call(sub_10183D).returned());
    }
};

// The cells of the label printed at p and the credits after it.
std::vector<uint16_t> label_and_credits(std::vector<uint16_t> label, unsigned credits, bool shift) {
    // Below two credits the label's last cell is blank. The label is passed by value, so the
    // caller's copy stays whole for the next case.
    if (credits < 2) label.back() = 0;
    if (shift) label.push_back(0);
    // The tens cell is 0 below ten credits. Ten credits give 0x10A7 and 0x10A6, the digits 1 and
    // 0.
    label.push_back(credits >= 10 ? uint16_t(DIGITS + '0' + credits / 10) : 0);
    label.push_back(uint16_t(DIGITS + '0' + credits % 10));
    return label;
}

// Without loose coins the label starts at the second cell; with coins it starts at the first, to
// leave the last two cells for the coins and the coin setting.
TEST_F(PromptsTest, APromptShowsTheCreditsAndTheCoinsTowardTheNext) {
    struct prompt_case {
        const char *name;
        uint16_t block;
    };
    const std::vector<uint16_t> label = FlowTest::text_cells(TEXT_CREDIT_LABEL);
    for (const prompt_case c : {prompt_case{"no credit", 0x0000}, prompt_case{"one credit", 0x0100},
                                prompt_case{"five credits", 0x0500}, prompt_case{"ten credits", 0x0A00},
                                prompt_case{"coins of a credit to come", 0x0302}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        dirty(SHARED_PROMPT);
        // The top byte sets the mark that asks for the prompt. 0x0302 stands for 2 coins and 3
        // credits.
        mox_write32(coin_block(0), 0x01000000u | c.block);
        prompt(0);
        const unsigned coins = c.block & 0xFF, credits = c.block >> 8;
        std::vector<uint16_t> expected(10, 0);
        if (coins == 0) {
            const std::vector<uint16_t> shown = label_and_credits(label, credits, credits >= 10);
            // The label may have at most 6 cells: with ten credits the copy takes 1 + 6 + 3 cells,
            // which is the whole vector.
            std::copy(shown.begin(), shown.end(), expected.begin() + 1);
        } else {
            const std::vector<uint16_t> shown = label_and_credits(label, credits, false);
            std::copy(shown.begin(), shown.end(), expected.begin());
            // Two coins give 0x1081; the next cell holds the 3 that SetUp stored as the coin
            // setting, as 0x1089.
            expected[8] = uint16_t(0x107F + coins);
            expected[9] = uint16_t(0x1000 | ((3 + 0x86) & 0xFF));
        }
        EXPECT_EQ(cells(SHARED_PROMPT, 10), expected);
        EXPECT_EQ(cell(SHARED_PROMPT + TEXT_ROW), 0x0F0Fu);
        EXPECT_EQ(mox_read8(coin_block(0) + COIN_BLOCK_MARK), 0u);
        EXPECT_EQ(mox_read8(record(0) + PR_PROMPT_TIMER), 60u);
    }
}

TEST_F(PromptsTest, FreePlayShowsTwoLines) {
    mox_write8(FREE_PLAY, 1);
    dirty(SHARED_PROMPT);
    mox_write8(coin_block(0) + COIN_BLOCK_MARK, 1);
    prompt(0);
    const std::vector<uint16_t> first = text_cells(TEXT_FREE_PLAY);
    // The second text starts 12 bytes on, where the printer leaves r10 after the first.
    const std::vector<uint16_t> second = text_cells(TEXT_FREE_PLAY + 12);
    EXPECT_EQ(cells(SHARED_PROMPT, 10), first);
    EXPECT_EQ(cells(SHARED_PROMPT + TEXT_ROW, 10), second);
}

TEST_F(PromptsTest, APromptClearsASecondAfterItsMarkInAGame) {
    struct clear_case {
        const char *name;
        uint8_t game_flags, in_progress, free_play;
        bool cleared;
    };
    const clear_case cases[] = {
        {"in a game", 0x0C, 1, 0, true},
        {"in a game under free play: both lines", 0x0C, 1, 1, true},
        {"on the attract screens", 0x05, 0, 0, false},
        {"attract play of a game in progress", 0x05, 1, 0, true},
    };
    for (const clear_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(GAME_IN_PROGRESS, c.in_progress);
        mox_write8(FREE_PLAY, c.free_play);
        // Two calls from the end: the first leaves 1 and the prompt standing, the second reaches 0
        // and clears it if a game is in progress.
        mox_write8(record(0) + PR_PROMPT_TIMER, 2);
        dirty(SHARED_PROMPT);
        prompt(0);
        EXPECT_EQ(mox_read8(record(0) + PR_PROMPT_TIMER), 1u);
        EXPECT_EQ(cell(SHARED_PROMPT), 0x0F0Fu);
        prompt(0);
        EXPECT_EQ(cells(SHARED_PROMPT, 10), std::vector<uint16_t>(10, c.cleared ? 0 : 0x0F0F));
        // The second row is cleared only under free play, whose prompt has two lines.
        EXPECT_EQ(cell(SHARED_PROMPT + TEXT_ROW), c.cleared && c.free_play ? 0u : 0x0F0Fu);
        prompt(0);  // the timer stays at 0
        EXPECT_EQ(mox_read8(record(0) + PR_PROMPT_TIMER), 0u);
    }
}

TEST_F(PromptsTest, OneChutePerPlayerGivesEachSlotItsPromptInItsColumn) {
    boot_records(1);  // three slots, a block each
    mox_write8(SETTING_COIN_CHUTES, 1);
    for (unsigned i = 0; i < 4; i++) mox_write32(record(i) + PR_COIN_BLOCK, coin_block(i));
    // Blocks 0 to 3 get 2 to 5 credits, so a prompt drawn from the wrong block shows, and the
    // label keeps its last cell throughout.
    for (unsigned b = 0; b < 4; b++) mox_write32(coin_block(b), 0x01000000u | (b + 2) << 8);
    EXPECT_TRUE(call(sub_101820).returned());
    const std::vector<uint16_t> label = text_cells(TEXT_CREDIT_LABEL);
    for (unsigned i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const uint32_t area = mox_read32(record(i) + PR_TEXT_AREA) + 3328;
        if (i < 3) {
            EXPECT_EQ(cells(area + 2, label.size() + 2), label_and_credits(label, i + 2, false));
            EXPECT_EQ(mox_read8(coin_block(i) + COIN_BLOCK_MARK), 0u);
        } else {
            // The fourth slot does not exist on this cabinet, so its mark is still waiting.
            EXPECT_EQ(mox_read8(coin_block(i) + COIN_BLOCK_MARK), 1u);
        }
    }
    EXPECT_EQ(cell(SHARED_PROMPT + 2), 0u);
}

// ---- the credit line

struct line_case {
    // One coin situation and the text it should show. In blocks the low byte counts coins and the
    // high byte credits; blocks not listed are 0.
    const char *name;
    uint8_t blink, free_play, credits_to_start, chutes, cabinet;
    uint16_t blocks[4];
    uint32_t text;  // 0: 20 cells cleared
};

// A shared chute looks at block 0 alone. With a chute per player the cabinet sets how many blocks
// count: 2 for type 0, 3 for type 1 and 4 for type 2. When two credits are needed, phase 1 shows
// the notice and phase 3 the coin situation.
const line_case line_cases[] = {
    {"even blink phase", 2, 0, 1, 0, 0, {0x0100}, 0},
    {"free play", 1, 1, 1, 0, 0, {0}, TEXT_START_REQUEST},
    {"a credit", 1, 0, 1, 0, 0, {0x0100}, TEXT_START_REQUEST},
    {"coins only", 1, 0, 1, 0, 0, {0x0002}, TEXT_COINS_SHORT},
    {"nothing", 1, 0, 1, 0, 0, {0}, TEXT_COIN_REQUEST},
    {"two to start: the notice", 1, 0, 2, 0, 0, {0x0200}, TEXT_CREDITS_NOTICE},
    {"two to start with one credit", 3, 0, 2, 0, 0, {0x0100}, TEXT_COINS_SHORT},
    {"two to start with two", 3, 0, 2, 0, 0, {0x0200}, TEXT_START_REQUEST},
    {"a shared chute counts block 0 only", 1, 0, 1, 0, 0, {0, 0x0900}, TEXT_COIN_REQUEST},
    {"per player: block 1", 1, 0, 1, 1, 0, {0, 0x0100}, TEXT_START_REQUEST},
    {"per player: block 3 beyond the cabinet", 1, 0, 1, 1, 0, {0, 0, 0, 0x0500}, TEXT_COIN_REQUEST},
    {"per player: block 3 of a four-player cabinet", 1, 0, 1, 1, 2, {0, 0, 0, 0x0500}, TEXT_START_REQUEST},
    {"per player: coins in block 2", 1, 0, 1, 1, 1, {0, 0, 0x0003, 0}, TEXT_COINS_SHORT},
    {"per player: coins beyond the cabinet", 1, 0, 1, 1, 0, {0, 0, 0x0003, 0}, TEXT_COIN_REQUEST},
};

TEST_F(PromptsTest, TheCreditLineBlinksTheCoinSituation) {
    for (const line_case &c : line_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        boot_records(c.cabinet);
        mox_write8(BLINK_PHASE, c.blink);
        mox_write8(FREE_PLAY, c.free_play);
        mox_write8(SETTING_CREDITS_TO_START, c.credits_to_start);
        mox_write8(SETTING_COIN_CHUTES, c.chutes);
        for (unsigned b = 0; b < 4; b++) mox_write16(coin_block(b), c.blocks[b]);
        // One cell more than the 20 a blank line clears, so the last shows whether the routine
        // stops in time.
        for (unsigned k = 0; k < 21; k++) mox_write16(LINE + 2 * k, 0x0F0F);
        EXPECT_TRUE(call(sub_101925).returned());
        if (c.text) {
            const std::vector<uint16_t> text = text_cells(c.text);
            EXPECT_EQ(cells(LINE, text.size()), text);
            EXPECT_EQ(cell(LINE + 2 * text.size()), 0x0F0Fu);
        } else {
            EXPECT_EQ(cells(LINE, 20), std::vector<uint16_t>(20, 0));
            EXPECT_EQ(cell(LINE + 40), 0x0F0Fu);
        }
    }
}

TEST_F(PromptsTest, NoCreditLineInAGameOrADemo) {
    for (const bool demo : {false, true}) {
        // Both flags are written on each pass, because there is no SetUp between them and the
        // first pass's flag would otherwise hide the second's.
        mox_write8(GAME_IN_PROGRESS, demo ? 0 : 1);
        mox_write8(DEMO_FLAGS, demo ? 1 : 0);
        EXPECT_TRUE(call(sub_101925).returned());
        EXPECT_EQ(ram_changes(), (guest_test::changes{}));
        EXPECT_EQ(cell(LINE), 0u);
    }
}

// Callers can print texts that follow each other without reloading r10. Here it moves on by 12
// bytes, while r11 moves by 20, ten cells of two bytes.
TEST_F(PromptsTest, TheTextPrinterLeavesR10PastTheTextAndR11PastItsCells) {
    fill_canaries();
    cpu.r[10] = TEXT_FREE_PLAY;
    cpu.r[11] = 0x31F200;
    EXPECT_TRUE(call(sub_10180C).returned());
    EXPECT_EQ(cells(0x31F200, 10), text_cells(TEXT_FREE_PLAY));
    EXPECT_EQ(cpu.r[10], TEXT_FREE_PLAY + 12);
    EXPECT_EQ(cpu.r[11], 0x31F200u + 20);
    EXPECT_EQ(changed_registers(), (registers{0, 10, 11}));
}

}  // namespace
