// The player slots: joins, lives, the continue countdown and continues, the
// slot loop around them, the portrait and the record clears.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

// Runs the guest's player-slot routines against emulated memory and checks what they leave there.
// A test seeds control bytes, records, coin blocks and inputs with mox_write, enters a routine
// through call() or the manage() helper, then compares memory, port codes and recorded neighbour
// calls. SlotsTest prepares the records, the stage word and the time, and CountdownTest adds a
// slot whose continue count is about to begin. Tests that loop over cases call SetUp() again for
// each one, so that a case does not start from what the previous one left.
V60_EXTERN(sub_1014FC);
V60_EXTERN(sub_10153B);
V60_EXTERN(sub_10154B);
V60_EXTERN(sub_101590);
V60_EXTERN(sub_1017AD);
V60_EXTERN(sub_1017F9);

namespace {

using namespace flow_test;
using guest_test::flags;
using guest_test::registers;

// Bit masks for an input byte. They go into PLAYER_INPUTS, and BUTTON1 also goes into
// CONTROLS_PRESSED, which the countdown test sets on its own.
constexpr uint8_t BUTTON1 = 0x10, BUTTON3 = 0x40, START = 0x80;
// The one address expected in called() after a life is lost with lives left.
constexpr uint32_t LIVES_ICONS = 0x134210;

class SlotsTest : public FlowTest {
  protected:
    void SetUp() override {
        // The base fixture must come first, since the writes below add to the state it prepares.
        FlowTest::SetUp();
        boot_records();
        mox_write16(STAGE_WORD, 0x0103);
        // Together with the halfword at 0x701F14 this makes a six-byte time. The join tests look
        // for 0x0302011E and then 4 in the player's start time and in the game's.
        put_time(0x701F10, 0x0302011E);
        mox_write16(0x701F14, 0x0004);
        // Points 454 bytes into the statistics (64 * 7 + 6). The lost-life test reads its counter
        // at the same expression, so the two must change together.
        mox_write32(STAGE_STATS_POINTER, STAGE_STATISTICS + 64 * 7 + 6);
    }
    static void put_time(uint32_t at, uint32_t value) { mox_write32(at, value); }
    // The slot manager of slot 0 with its input byte.
    void manage(uint8_t input = 0) {
        // Input for slot 0 is the first byte of PLAYER_INPUTS. The routine takes the byte's
        // address in r17 and the player's record in r21, so both are set again before each call.
        mox_write8(PLAYER_INPUTS, input);
        cpu.r[21] = record(0);
        cpu.r[17] = PLAYER_INPUTS;
        // A failed ASSERT here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(call(sub_101590).returned());
    }
    // The control byte of slot 0. The other slots' bytes follow it, one per slot, so PLAYER_ACTIVE
    // + 1 belongs to slot 1.
    static uint8_t control() { return mox_read8(PLAYER_ACTIVE); }
    static uint32_t status_field(uint32_t offset) { return mox_read8(status_object(0) + offset); }
};

// ---- joins

struct join_case {
    const char *name;
    uint8_t game_flags, free_play, credits_to_start, join_with_start;
    // Low byte coin units, high byte credits: 0x0102 is one credit and two units.
    uint16_t block;  // coin units, credits
    uint8_t input;
    bool joins;
    // A join drops the leftover units along with the credits it takes, so 0x0201 with two to start
    // ends at 0x0000. A refused join leaves the whole block alone.
    uint16_t block_after;
};

// Game flags 0x01 stand for attract and 0x0C for a game; bit 7 on top of that (0x8C) refuses the
// join even with a credit and a button. Free play keeps the credits but still clears the units:
// 0x0305 becomes 0x0300.
const join_case join_cases[] = {
    {"one credit and a button", 0x01, 0, 1, 0, 0x0102, BUTTON1, true, 0x0000},
    {"button 3 joins too", 0x01, 0, 1, 0, 0x0300, BUTTON3, true, 0x0200},
    {"no input", 0x01, 0, 1, 0, 0x0100, 0, false, 0x0100},
    {"two to start with one credit", 0x01, 0, 2, 0, 0x0100, BUTTON1, false, 0x0100},
    {"two to start with two credits", 0x01, 0, 2, 0, 0x0201, BUTTON1, true, 0x0000},
    {"free play takes nothing", 0x01, 1, 2, 0, 0x0305, BUTTON1, true, 0x0300},
    {"the start button when asked for", 0x01, 0, 1, 1, 0x0100, START, true, 0x0000},
    {"a button when the start is asked for", 0x01, 0, 1, 1, 0x0100, BUTTON1, false, 0x0100},
    {"in a game", 0x0C, 0, 1, 0, 0x0100, BUTTON1, true, 0x0000},
    {"not while the game drives the players", 0x8C, 0, 1, 0, 0x0100, BUTTON1, false, 0x0100},
};

TEST_F(SlotsTest, JoinsTakeTheCreditsToStartAndTheJoinInput) {
    for (const join_case &c : join_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(FREE_PLAY, c.free_play);
        mox_write8(SETTING_CREDITS_TO_START, c.credits_to_start);
        mox_write8(SETTING_JOIN_WITH_START, c.join_with_start);
        mox_write16(coin_block(0), c.block);
        // A nonzero neighbour shows whether the join freed the other slot (attract) or left it as
        // it was (in a game).
        mox_write8(PLAYER_ACTIVE + 1, 0x40);
        // Byte 100 lies inside the range a join clears, so the marker must be gone afterwards.
        mox_write8(record(0) + 100, 0x77);
        manage(c.input);
        EXPECT_EQ(mox_read16(coin_block(0)), c.block_after);
        EXPECT_EQ(control(), c.joins ? 0x20u : 0u);
        // The code is 0x20 for slot 0; the slot loop test expects 0x21 when slot 1 joins.
        EXPECT_EQ(port_codes(), c.joins ? std::vector<uint32_t>{0x20} : std::vector<uint32_t>{});
        // The checks below describe a slot that was taken, so refused rows stop here.
        if (!c.joins) continue;
        EXPECT_EQ(mox_read8(record(0) + PR_LIVES), 3u);
        EXPECT_EQ(mox_read32(record(0) + PR_START_TIME), 0x0302011Eu);
        EXPECT_EQ(mox_read8(record(0) + 100), 0u);  // +62..+253 cleared
        EXPECT_EQ(mox_read8(coin_block(0) + COIN_BLOCK_MARK), 1u);
        // From attract the game starts: the flags cleared, the other slot
        // freed, the game's start time taken.
        const bool starts = c.game_flags & 1;
        EXPECT_EQ(mox_read8(GAME_FLAGS), starts ? 0u : c.game_flags);
        EXPECT_EQ(mox_read8(PLAYER_ACTIVE + 1), starts ? 0u : 0x40u);
        EXPECT_EQ(mox_read32(GAME_START_TIME), starts ? 0x0302011Eu : 0u);
        EXPECT_EQ(mox_read16(GAME_START_TIME + 4), starts ? 4u : 0u);
    }
}

TEST_F(SlotsTest, AJoiningPlayersBonusUnitsAreClearedInItsBlockOrBothSharedOnes) {
    for (const uint8_t chutes : {0, 1}) {
        SCOPED_TRACE(int(chutes));
        SetUp();
        mox_write8(SETTING_COIN_CHUTES, chutes);
        // Stored little-endian, this puts 0x33 in byte 2 of each block and leaves the units and
        // credits in bytes 0 and 1 at zero.
        for (unsigned b = 0; b < 4; b++) mox_write32(coin_block(b), 0x00330000);
        cpu.r[21] = record(2);
        mox_write32(record(2) + PR_COIN_BLOCK, coin_block(2));
        EXPECT_TRUE(call(sub_1014FC).returned());
        for (unsigned b = 0; b < 4; b++) {
            // With the setting at 1 only slot 2's own block is cleared. With 0 blocks 0 and 1 are
            // cleared instead, although the record points at block 2, which still receives the
            // mark.
            const bool cleared = chutes ? b == 2 : b < 2;
            EXPECT_EQ(mox_read8(coin_block(b) + 2), cleared ? 0u : 0x33u) << b;
        }
        EXPECT_EQ(mox_read8(coin_block(2) + COIN_BLOCK_MARK), 1u);
        EXPECT_EQ(mox_read16(record(2) + PR_START_TIME + 4), 4u);
        // The blocks' credits are kept in the bookkeeping block.
        EXPECT_EQ(mox_read16(0x701F74 + 4), 0x0000u);
    }
}

// ---- lives

TEST_F(SlotsTest, ALifeLostWithLivesLeftBringsTheFighterBack) {
    // 0x0C is a game and 0x05 is attract, because bit 0 is set. The slot behaves alike in both
    // except for the stage statistics.
    for (const uint8_t game_flags : {0x0C, 0x05}) {
        SCOPED_TRACE(int(game_flags));
        SetUp();
        mox_write8(GAME_FLAGS, game_flags);
        mox_write8(PLAYER_ACTIVE, 0x42);
        mox_write8(record(0) + PR_LIVES, 3);
        mox_write16(record(0) + PR_LIVES_LOST, 4);
        manage();
        // From 0x42, bit 1 is consumed, bit 6 stays and bit 7 is set: 0xC0.
        EXPECT_EQ(control(), 0xC0u);
        EXPECT_EQ(mox_read8(record(0) + PR_LIVES), 2u);
        EXPECT_EQ(mox_read16(record(0) + PR_LIVES_LOST), 5u);
        EXPECT_EQ(called(), (std::vector<uint32_t>{LIVES_ICONS}));
        // Counted in the stage's statistics in a game only.
        EXPECT_EQ(mox_read16(STAGE_STATISTICS + 64 * 7 + 6), game_flags & 1 ? 0u : 1u);
        EXPECT_EQ(port_codes(), (std::vector<uint32_t>{}));
    }
}

TEST_F(SlotsTest, TheLastLifeBooksThePlayTimeAndStartsTheCountdown) {
    mox_write8(GAME_FLAGS, 0x0C);
    mox_write8(DIP_CABINET_FLAG, 1);
    mox_write8(PLAYER_OUTPUT_BITS, 0xFF);
    mox_write16(record(0) + PR_OUTPUT_BLINK_TIMER, 0x1234);
    mox_write8(record(0) + PR_OUTPUT_BLINK_MASK, 0x56);
    mox_write8(PLAYER_ACTIVE, 0x42);
    mox_write8(record(0) + PR_LIVES, 1);
    mox_write8(record(0) + PR_CHARACTER, 2);
    mox_write8(record(0) + PR_SPECIAL_STOCK, 0x17);
    // One byte per character. Character 2 owns byte 2, so releasing it turns 0x01010101 into
    // 0x01000101.
    mox_write32(CHARACTER_TAKEN, 0x01010101);
    mox_write16(BOOKED_GAMES, 0);
    const uint32_t area = mox_read32(record(0) + PR_TEXT_AREA);
    // A nonzero pattern in all 23 rows tells cells that were cleared from cells that were never
    // touched.
    for (uint32_t a = area; a < area + 23 * TEXT_ROW; a += 2) mox_write16(a, 0x0F0F);
    manage();
    // Bit 3 gave way to bit 2 in the same call; the first frame of the count.
    EXPECT_EQ(control(), 0x44u);
    EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_DIGIT), 9u);
    // The count is loaded with 100 and the same call already runs its first frame, hence 99.
    EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_FRAMES), 99u);
    EXPECT_EQ(port_codes(), (std::vector<uint32_t>{0x28}));
    EXPECT_EQ(mox_read16(BOOKED_GAMES), 1u);
    EXPECT_EQ(mox_read8(PLAYER_OUTPUT_BITS), 0xFBu);  // the player's output bit 2
    EXPECT_EQ(mox_read16(record(0) + PR_OUTPUT_BLINK_TIMER), 0u);
    EXPECT_EQ(mox_read8(record(0) + PR_OUTPUT_BLINK_MASK), 0u);
    EXPECT_EQ(status_field(OBJ_ACTION_REQUEST), 4u);
    EXPECT_EQ(status_field(OBJ_CLASS), 0xFFu);
    EXPECT_EQ(mox_read8(record(0) + PR_KEPT_STOCK), 0x17u);
    EXPECT_EQ(mox_read32(CHARACTER_TAKEN), 0x01000101u);
    // The HUD column: row 0 and rows 3-21 cleared, rows 1-2 the portrait,
    // row 22 left alone.
    for (unsigned row = 0; row < 23; row++) {
        SCOPED_TRACE(row);
        std::vector<uint16_t> expected(10, row == 0 || (row >= 3 && row <= 21) ? 0 : 0x0F0F);
        if (row == 1 || row == 2)
            for (unsigned k = 0; k < 10; k++) expected[k] = uint16_t(0x3000 + 0x100 * 2 + 10 * (row - 1) + k);
        EXPECT_EQ(cells(area + TEXT_ROW * row, 10), expected);
        // The column is ten two-byte cells wide, so the cell at byte 20 is the first one outside
        // it and must keep the pattern.
        EXPECT_EQ(cell(area + TEXT_ROW * row + 20), 0x0F0Fu);
    }
}

// ---- the countdown

class CountdownTest : public SlotsTest {
  protected:
    void SetUp() override {
        SlotsTest::SetUp();
        mox_write8(GAME_FLAGS, 0x0C);
        mox_write8(PLAYER_ACTIVE, 0x44);
        // Written as one halfword: the low byte 0x64 is 100 frames and the high byte is digit 9.
        mox_write16(record(0) + PR_CONTINUE_FRAMES, 0x0964);
        // Two credits to start, so that the continue test can tell the price of a continue from
        // the price of a start.
        mox_write8(SETTING_CREDITS_TO_START, 2);
    }
};

TEST_F(CountdownTest, ExpiresAfter1010FramesFreeingTheSlot) {
    mox_write16(ENDED_GAMES, 6);
    unsigned frames = 0;
    do {
        manage();
        frames++;
    } while (control() != 0 && frames < 2000);
    // Each digit lasts 101 calls: 100 take the frames from 100 to 0 and one more moves to the next
    // digit and reloads 100. Ten digits, 9 down to 0, give 1010. The limit of 2000 only keeps a
    // count that never ends from hanging the test.
    EXPECT_EQ(frames, 1010u);
    EXPECT_EQ(mox_read16(status_object(0) + OBJ_FLAGS) & 0x2000, 0x2000u);
    EXPECT_EQ(status_field(OBJ_ACTION_REQUEST), 2u);
    EXPECT_EQ(status_field(OBJ_CLASS), 0xFFu);
    EXPECT_EQ(mox_read16(ENDED_GAMES), 7u);
    EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_FRAMES), 100u);
    // Stepping down from digit 0 wraps the byte to 0xFF, with the frames already reloaded to 100.
    EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_DIGIT), 0xFFu);
}

TEST_F(CountdownTest, AButtonFromDigit6OnEndsTheDigitInTheFrameOfThePress) {
    for (const uint8_t digit : {6, 7}) {
        SCOPED_TRACE(int(digit));
        SetUp();
        mox_write8(record(0) + PR_CONTINUE_DIGIT, digit);
        mox_write8(record(0) + PR_CONTINUE_FRAMES, 50);
        // The press goes into CONTROLS_PRESSED while manage() passes no input, so this exercises
        // the skipping of a digit and not a continue.
        mox_write8(CONTROLS_PRESSED, BUTTON1);
        manage();
        if (digit == 6) {
            EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_DIGIT), 5u);
            EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_FRAMES), 100u);
            EXPECT_EQ(status_field(OBJ_ACTION_REQUEST), 5u);
            // 21 - 2 * 6 is 9, worked out from the digit that just ended, not from the 5 now in
            // the record.
            EXPECT_EQ(status_field(OBJ_FRAME_INDEX), 21u - 2 * 6);
        } else {
            // At digit 7 the press has no effect: the frame count takes its ordinary step from 50
            // to 49.
            EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_DIGIT), 7u);
            EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_FRAMES), 49u);
            EXPECT_EQ(status_field(OBJ_ACTION_REQUEST), 0u);
        }
        EXPECT_EQ(control(), 0x44u);
    }
}

TEST_F(CountdownTest, HeldWhileTheGameDrivesThePlayersWithThePortraitShown) {
    mox_write8(GAME_FLAGS, 0x8C);
    mox_write8(record(0) + PR_CHARACTER, 3);
    // Nine credits and a held button would buy a continue at once if bit 7 of the game flags did
    // not hold the slot.
    mox_write16(coin_block(0), 0x0900);
    for (int n = 0; n < 300; n++) manage(BUTTON1);
    EXPECT_EQ(mox_read16(record(0) + PR_CONTINUE_FRAMES), 0x0964u);
    EXPECT_EQ(control(), 0x44u);
    EXPECT_EQ(mox_read16(coin_block(0)), 0x0900u);
    const uint32_t area = mox_read32(record(0) + PR_TEXT_AREA);
    EXPECT_EQ(cell(area + TEXT_ROW), 0x3000u + 0x300);
    // The last portrait cell: byte 18 is the tenth cell of row 2, so its tile is 19 past the
    // character's first.
    EXPECT_EQ(cell(area + 2 * TEXT_ROW + 18), 0x3000u + 0x300 + 19);
}

TEST_F(CountdownTest, AContinueCostsOneCreditWhateverAStartCosts) {
    struct continue_case {
        const char *name;
        uint8_t free_play;
        uint16_t block;
        bool continues;
        uint16_t block_after;
    };
    const continue_case cases[] = {
        {"one credit with two to start", 0, 0x0103, true, 0x0000},
        {"three credits", 0, 0x0301, true, 0x0200},
        {"no credit", 0, 0x0002, false, 0x0002},
        {"free play", 1, 0x0000, true, 0x0000},
    };
    for (const continue_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(FREE_PLAY, c.free_play);
        mox_write16(coin_block(0), c.block);
        mox_write16(record(0) + PR_CONTINUES, 4);
        manage(BUTTON1);
        EXPECT_EQ(mox_read16(coin_block(0)), c.block_after);
        // A continue turns 0x44 into 0x60: bit 2, the countdown, goes, bit 5 is set as after a
        // join, and bit 6 stays.
        EXPECT_EQ(control(), c.continues ? 0x60u : 0x44u);
        EXPECT_EQ(mox_read16(record(0) + PR_CONTINUES), c.continues ? 5u : 4u);
        // A continue sends the slot's code twice, where a join sends it once.
        const std::vector<uint32_t> codes = c.continues ? std::vector<uint32_t>{0x20, 0x20} : std::vector<uint32_t>{};
        EXPECT_EQ(port_codes(), codes);
        EXPECT_EQ(mox_read8(record(0) + PR_LIVES), c.continues ? 3u : 0u);
        // The call that accepts the continue leaves the frames at 100; a refused one counts its
        // frame and leaves 99.
        EXPECT_EQ(mox_read8(record(0) + PR_CONTINUE_FRAMES), c.continues ? 100u : 99u);
    }
}

// ---- the slot loop

TEST_F(SlotsTest, TheAttractLoopPutsTheDemoPlayersAsideUnlessAJoinStartsTheGame) {
    for (const bool join : {false, true}) {
        SCOPED_TRACE(join);
        SetUp();
        mox_write8(GAME_FLAGS, 0x05);
        mox_write32(PLAYER_ACTIVE, 0x80808080);
        // The credit lies in block 0 although the button belongs to slot 1, so the join also
        // depends on slot 1 paying from that block.
        mox_write16(coin_block(0), 0x0100);
        mox_write8(PLAYER_INPUTS + 1, join ? BUTTON1 : 0);
        EXPECT_TRUE(call(sub_10154B).returned());
        // With a join only byte 1, slot 1, holds 0x20 and the demo players are gone. Without one,
        // all four bytes are back at 0x80 when the loop returns.
        EXPECT_EQ(mox_read32(PLAYER_ACTIVE), join ? 0x00002000u : 0x80808080u);
        EXPECT_EQ(mox_read8(GAME_FLAGS), join ? 0u : 0x05u);
        EXPECT_EQ(port_codes(), join ? std::vector<uint32_t>{0x21} : std::vector<uint32_t>{});
    }
}

TEST_F(SlotsTest, InAGameEverySlotIsManaged) {
    mox_write8(GAME_FLAGS, 0x0C);
    boot_records(2);  // four slots
    // Read little-endian, slots 1 and 3 hold 0x42 and slots 0 and 2 hold 0x40, so only the odd
    // slots lose a life and turn to 0xC0.
    mox_write32(PLAYER_ACTIVE, 0x42404240);
    for (unsigned i = 0; i < 4; i++) mox_write8(record(i) + PR_LIVES, 5);
    EXPECT_TRUE(call(sub_10154B).returned());
    EXPECT_EQ(mox_read32(PLAYER_ACTIVE), 0xC040C040u);
    // An ASSERT, because the next two lines index the list. The entries also show that the slots
    // are handled in ascending order.
    ASSERT_EQ(neighbour_calls.size(), 2u);
    EXPECT_EQ(neighbour_calls[0].r21, record(1));
    EXPECT_EQ(neighbour_calls[1].r21, record(3));
}

TEST_F(SlotsTest, TheControlBytesMaskedInR1AndItsFlags) {
    struct mask_case {
        uint32_t active;
        bool carry;
        uint32_t r1;
        const char *flags;
    };
    // Bits 1 to 3 of every byte are dropped, a mask of 0xF1: 0x0F40FF01 gives 0x0140F101. Z and S
    // follow the result, the incoming carry passes through, and the overflow set beforehand must
    // be cleared.
    const mask_case cases[] = {
        {0x0E0E0E0E, false, 0, "Z"},
        {0x0E0E0E0E, true, 0, "Z CY"},
        {0x80000000, false, 0x80000000, "S"},
        {0x0F40FF01, true, 0x0140F101, "CY"},
    };
    for (const mask_case &c : cases) {
        SCOPED_TRACE(c.active);
        mox_write32(PLAYER_ACTIVE, c.active);
        fill_canaries();
        cpu.cy = c.carry;
        cpu.ov = true;
        EXPECT_TRUE(call(sub_10153B).returned());
        EXPECT_EQ(cpu.r[1], c.r1);
        EXPECT_EQ(flags(), c.flags);
        // Callers may rely on every other register and on memory staying as they were.
        EXPECT_EQ(changed_registers(), (registers{1}));
        EXPECT_EQ(ram_changes(), (guest_test::changes{}));
    }
}

// ---- the portrait and the record clear

TEST_F(SlotsTest, ThePortraitShowsInThePlayPhasesOnly) {
    struct phase_case {
        uint16_t word;
        bool shown;
    };
    // The cases differ mainly in the low byte of the stage word: 0x01 and 0x20 show the portrait,
    // while 0x00, 0x0A, 0x0F and 0x21 do not.
    for (const phase_case c : {phase_case{0x0100, false}, phase_case{0x0201, true}, phase_case{0x050A, false},
                               phase_case{0x030F, false}, phase_case{0x0120, true}, phase_case{0x0121, false}}) {
        SCOPED_TRACE(c.word);
        SetUp();
        mox_write16(STAGE_WORD, c.word);
        mox_write8(record(1) + PR_CHARACTER, 1);
        cpu.r[21] = record(1);
        EXPECT_TRUE(call(sub_1017AD).returned());
        const uint32_t area = mox_read32(record(1) + PR_TEXT_AREA);
        for (unsigned row = 0; row < 2; row++) {
            // When the portrait is not shown the cells must stay zero; when it is, character 1
            // fills them from 0x3100 on.
            std::vector<uint16_t> expected(10, 0);
            if (c.shown)
                for (unsigned k = 0; k < 10; k++) expected[k] = uint16_t(0x3100 + 10 * row + k);
            EXPECT_EQ(cells(area + TEXT_ROW * (row + 1), 10), expected) << row;
        }
        EXPECT_EQ(cell(area), 0u);
    }
}

TEST_F(SlotsTest, TheRecordClearTakesBytes62To253) {
    for (uint32_t k = 0; k < 256; k++) mox_write8(record(3) + k, 0xEE);
    cpu.r[21] = record(3);
    EXPECT_TRUE(call(sub_1017F9).returned());
    // Both edges are pinned: bytes 0 to 61 and 254 to 255 keep 0xEE, and the 192 between become
    // zero. ASSERT stops at the first wrong byte.
    for (uint32_t k = 0; k < 256; k++) ASSERT_EQ(mox_read8(record(3) + k), k >= 62 && k <= 253 ? 0u : 0xEEu) << k;
}

}  // namespace
