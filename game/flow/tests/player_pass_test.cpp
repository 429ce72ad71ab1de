// The player update pass and the supervisor: the pass's stage_word gate and
// its four runs, the counts, the output blink, the selection start on both
// stages, the fighter's creation paths and the re-placement.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_0639A4);
V60_EXTERN(sub_0639FD);

namespace {

using namespace flow_test;
using guest_test::call_result;
using guest_test::registers;
using guest_test::RETURN_SENTINEL;

constexpr uint32_t CAROUSEL_FREE = 0x063D8D, CAROUSEL_SETUP = 0x063DB5, INGAME_SELECTION = 0x064550;
constexpr uint32_t control_probe(unsigned n) { return 0x0C4000 + 0x10 * n; }
inline constexpr uint32_t object(unsigned slot) { return PLAYER_OBJECTS + ACTOR_RECORD_SIZE * slot; }

// Only the control routine probes and the followed carousel and selection
// routines, in call order.
std::vector<uint32_t> probes_called() {
    std::vector<uint32_t> v;
    for (uint32_t a : called())
        if (a == CAROUSEL_FREE || a == CAROUSEL_SETUP || a == INGAME_SELECTION || (a >= 0x0C4000 && a < 0x0C4040))
            v.push_back(a);
    return v;
}

class PlayerPassTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        mox_write8(STAGE_NUMBER, 3);
        mox_write16(STAGE_WORD, 0x0203);
        mox_write8(ACTIVE_PLAYER_COUNT, 0x55);
        mox_write8(IDLE_PLAYER_COUNT, 0x66);
    }
    // The supervisor for player `slot`, the canaries filled first.
    call_result supervise(unsigned slot) {
        fill_canaries();
        cpu.r[21] = record(slot);
        cpu.r[20] = object(slot);
        return call(sub_0639FD);
    }
};

TEST_F(PlayerPassTest, TheStageWordGatesThePassAndTheFourthRunReturnsToItsCaller) {
    struct gate {
        uint16_t word;
        bool runs;
    };
    for (const gate g : {gate{0x0300, false}, gate{0x020A, false}, gate{0x020F, false}, gate{0x0121, false},
                         gate{0x01FF, false}, gate{0x0101, true}, gate{0x0420, true}, gate{0x0209, true}}) {
        SCOPED_TRACE(g.word);
        SetUp();
        mox_write16(STAGE_WORD, g.word);
        // Every player starts an in-game selection: its first instruction
        // sees the supervisor's return address and the one above it.
        std::vector<std::pair<uint32_t, uint32_t>> returns;
        neighbour_actions[INGAME_SELECTION] = [&returns] {
            returns.push_back({mox_read32(cpu.r[31]), mox_read32(cpu.r[31] + 4)});
        };
        for (unsigned p = 0; p < 4; p++) mox_write8(PLAYER_ACTIVE + p, 0x20);
        const uint32_t sp = cpu.r[31];
        const call_result run = call(sub_0639A4);
        EXPECT_TRUE(run.returned()) << run.target << " " << run.stack_change;
        EXPECT_EQ(cpu.r[31], sp);
        if (!g.runs) {
            EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), 0x55u);
            EXPECT_EQ(mox_read8(IDLE_PLAYER_COUNT), 0x66u);
            EXPECT_TRUE(probes_called().empty());
            EXPECT_EQ(mox_read32(PLAYER_ACTIVE), 0x20202020u);
            continue;
        }
        EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), 4u);
        EXPECT_EQ(mox_read8(IDLE_PLAYER_COUNT), 0u);
        EXPECT_EQ(mox_read32(PLAYER_ACTIVE), 0x10101010u);
        std::vector<neighbour_call> starts;
        for (const neighbour_call &nc : neighbour_calls)
            if (nc.address == INGAME_SELECTION) starts.push_back(nc);
        ASSERT_EQ(starts.size(), 4u);
        for (unsigned p = 0; p < 4; p++) {
            EXPECT_EQ(starts[p].r21, record(p));
            EXPECT_EQ(starts[p].r20, object(p) + HUD_OBJECT_OFFSET);
        }
        // Players 1-3 return into the pass; player 4's supervisor returns
        // straight to the pass's caller (the sentinel above it).
        ASSERT_EQ(returns.size(), 4u);
        const uint32_t after[3] = {0x0639B2, 0x0639B5, 0x0639B8};
        for (unsigned p = 0; p < 3; p++) EXPECT_EQ(returns[p].second, after[p]) << p;
        EXPECT_EQ(returns[3].second, RETURN_SENTINEL);
        EXPECT_EQ(returns[0].first, returns[3].first);
    }
}

TEST_F(PlayerPassTest, ControlBytesCountActiveAndIdlePlayers) {
    struct count_case {
        uint8_t control, object_control;
        uint8_t active, idle;
        uint8_t after;
    };
    const count_case cases[] = {
        {0x00, 0x00, 0, 0, 0x00}, {0x08, 0x00, 0, 0, 0x08}, {0x04, 0x00, 0, 0, 0x04}, {0x4C, 0x00, 0, 1, 0x4C},
        {0x40, 0x00, 1, 1, 0x40}, {0x40, 0x90, 1, 1, 0x40}, {0x40, 0x03, 1, 0, 0x40}, {0x50, 0x00, 1, 0, 0x50},
        {0x02, 0x00, 1, 0, 0x02},
    };
    for (const count_case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.control) << " " << unsigned(c.object_control));
        SetUp();
        mox_write8(ACTIVE_PLAYER_COUNT, 0);
        mox_write8(IDLE_PLAYER_COUNT, 0);
        mox_write8(DIP_CABINET_FLAG, 0);
        mox_write8(PLAYER_ACTIVE + 1, c.control);
        mox_write8(object(1) + OBJ_CONTROL, c.object_control);
        const call_result run = supervise(1);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read8(ACTIVE_PLAYER_COUNT), c.active);
        EXPECT_EQ(mox_read8(IDLE_PLAYER_COUNT), c.idle);
        EXPECT_EQ(mox_read8(PLAYER_ACTIVE + 1), c.after);
        EXPECT_TRUE(probes_called().empty());
        EXPECT_EQ(changed_registers(), registers{0});
    }
}

TEST_F(PlayerPassTest, TheOutputBitBlinksByTimerAndMaskOnlyOnACabinetOutOfAttract) {
    struct blink_case {
        uint8_t dip, flags;
        uint16_t timer;
        uint8_t mask;
        uint32_t bits_before;
        uint32_t bits_after;
        uint16_t timer_after;
    };
    // Player 2's output bit is 5 here; the other bits stand for the rest of
    // the 32-bit word the bit operations touch.
    const blink_case cases[] = {
        {1, 0, 0, 0x00, 0x81000020, 0x81000000, 0},  // timer 0: cleared at once
        {1, 0, 5, 0x00, 0x81000000, 0x81000020, 4},  // mask 0: set while it runs
        {1, 0, 1, 0x00, 0x81000000, 0x81000020, 0},  // its last frame too
        {1, 0, 5, 0x02, 0x81000020, 0x81000000, 4},  // 4 AND 2 = 0: cleared
        {1, 0, 7, 0x02, 0x81000000, 0x81000020, 6},  // 6 AND 2: set
        {0, 0, 0, 0x00, 0x81000020, 0x81000020, 0},  // no cabinet flag: untouched
        {0, 0, 5, 0x02, 0x81000020, 0x81000020, 5},
        {1, 1, 0, 0x00, 0x81000020, 0x81000020, 0},  // attract: untouched
        {1, 1, 5, 0x00, 0x81000000, 0x81000000, 5},
    };
    for (const blink_case &c : cases) {
        SCOPED_TRACE(testing::Message() << unsigned(c.dip) << " " << unsigned(c.flags) << " " << c.timer << " "
                                        << unsigned(c.mask));
        SetUp();
        mox_write8(DIP_CABINET_FLAG, c.dip);
        mox_write8(GAME_FLAGS, c.flags);
        mox_write8(record(2) + PR_OUTPUT_BIT, 5);
        mox_write16(record(2) + PR_OUTPUT_BLINK_TIMER, c.timer);
        mox_write8(record(2) + PR_OUTPUT_BLINK_MASK, c.mask);
        mox_write32(PLAYER_OUTPUT_BITS, c.bits_before);
        mox_write8(PLAYER_ACTIVE + 2, 0x40);
        mox_write8(object(2) + OBJ_CONTROL, 0x01);
        const call_result run = supervise(2);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read32(PLAYER_OUTPUT_BITS), c.bits_after);
        EXPECT_EQ(mox_read16(record(2) + PR_OUTPUT_BLINK_TIMER), c.timer_after);
        const bool counted = c.dip != 0 && c.flags == 0;
        EXPECT_EQ(changed_registers(), (counted && c.timer != 0 ? registers{0, 1} : registers{0}));
    }
}

// A selection start during the game: music back after a pause, the HUD text
// cleared, the in-game selection on the hud_objects entry and its second
// slot, for a join and for a continue.
TEST_F(PlayerPassTest, AJoinOrAContinueInTheGameStartsTheInGameSelection) {
    for (const uint8_t c : {uint8_t(0x20), uint8_t(0x60)}) {
        for (const bool paused : {false, true}) {
            SCOPED_TRACE(testing::Message() << unsigned(c) << " " << paused);
            SetUp();
            const uint32_t hud = object(1) + HUD_OBJECT_OFFSET, text = mox_read32(record(1) + PR_TEXT_AREA);
            for (unsigned k = 0; k < 6 * 64; k++) mox_write16(text + 2 * k, uint16_t(0x1100 + k));
            for (unsigned k = 0; k < 2 * OBJECT_SLOT_SIZE; k++) mox_write8(hud + k, uint8_t(0x30 + k));
            mox_write8(hud + OBJ_PALETTE_SLOT, 0);
            mox_write8(hud + OBJ_PART2_PALETTE_SLOT, 0);
            mox_write32(FRAME_REQUEST_BITS, paused ? 0x81 : 0x01);
            mox_write8(SOUND_LEVEL_SAVED, 0x42);
            mox_write8(SOUND_LEVEL, 0x10);
            mox_write8(SOUND_LEVEL_SEND, 0);
            mox_write8(PLAYER_ACTIVE + 1, c);
            const call_result run = supervise(1);
            EXPECT_TRUE(run.returned());
            EXPECT_EQ(mox_read8(PLAYER_ACTIVE + 1), uint8_t((c & 0x40) | 0x10));
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x01u);
            EXPECT_EQ(mox_read8(SOUND_LEVEL), paused ? 0x42u : 0x10u);
            EXPECT_EQ(mox_read8(SOUND_LEVEL_SEND), paused ? 1u : 0u);
            EXPECT_EQ(probes_called(), (std::vector<uint32_t>{INGAME_SELECTION}));
            for (unsigned row = 0; row < 6; row++)
                for (unsigned k = 0; k < 64; k++) {
                    const bool cleared = row >= 1 && row <= 4 && k < 10;
                    ASSERT_EQ(mox_read16(text + 128 * row + 2 * k), cleared ? 0 : 0x1100 + 64 * row + k) << row << " " << k;
                }
            // The first slot cleared but its slot number, the time limit;
            // the in-game selection's start then takes it.
            EXPECT_EQ(mox_read16(hud + OBJ_FLAGS), 0x8600u);
            EXPECT_EQ(mox_read8(hud + OBJ_SLOT_NUMBER), uint8_t(0x30 + OBJ_SLOT_NUMBER));
            EXPECT_EQ(mox_read16(hud + SEL_TIME_LIMIT), 1200u);
            EXPECT_EQ(mox_read32(hud + OBJ_HANDLER), GAME_SELECTION_HANDLER);
            const uint32_t second = hud + OBJECT_SLOT_SIZE;
            EXPECT_EQ(mox_read16(second + OBJ_FLAGS), 0x8400u);
            EXPECT_EQ(mox_read32(second + OBJ_HANDLER), 0x064764u);
            EXPECT_EQ(mox_read32(second + OBJ_OWNER), record(1));
            EXPECT_EQ(mox_read8(second + OBJ_STATE), 0xFFu);
            EXPECT_EQ(mox_read16(second + OBJ_FRAME_TIMER), 0xFFFFu);
        }
    }
}

// The title selection (stage 0): four carousel records asked for; none free
// (r19 = 0) stores 0 and skips the set-up; found records are set up with r9
// = 4, 3, 2, 1, and one the set-up declines (its character taken) is stored
// as 0 and found again by the next ask.
TEST_F(PlayerPassTest, TheTitleSelectionAsksForFourCarouselRecords) {
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free);
        SetUp();
        mox_write8(STAGE_NUMBER, 0);
        const uint32_t hud = object(0) + HUD_OBJECT_OFFSET;
        for (unsigned k = 0; k < 2 * OBJECT_SLOT_SIZE; k++) mox_write8(hud + k, uint8_t(0x30 + k));
        mox_write8(hud + OBJ_PALETTE_SLOT, 0);
        mox_write8(PLAYER_ACTIVE, 0x20);
        // Records 0-2 in use, or all 48; r9 = 2 (ring position 1) would show
        // the character three after the player's own, taken by another.
        for (unsigned k = 0; k < (free ? 3u : 48u); k++) mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k, 0x8000);
        const unsigned own = mox_read8(record(0) + PR_CHARACTER);
        mox_write8(CHARACTER_TAKEN + ((own + 3) & 3), 1);
        std::vector<uint32_t> r9s;
        neighbour_actions[CAROUSEL_SETUP] = [&] { r9s.push_back(cpu.r[9]); };
        const call_result run = supervise(0);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read8(PLAYER_ACTIVE), 0x10u);
        EXPECT_EQ(mox_read16(hud + OBJ_FLAGS), 0x8600u);
        EXPECT_EQ(mox_read32(hud + OBJ_HANDLER), 0x063C2Du);
        EXPECT_EQ(mox_read8(hud + SEL_WAIT_FRAMES), 64u);
        EXPECT_EQ(mox_read32(hud + OBJ_ANIM), 0x066838u);
        EXPECT_EQ(mox_read8(EFFECT_INDEX), 1u);
        EXPECT_EQ(mox_read8(EFFECT_TIMER), 10u);
        const uint32_t text = mox_read32(record(0) + PR_TEXT_AREA);
        EXPECT_EQ(mox_read16(hud + OBJ_X_INT), uint16_t(((text & 0x7E) << 2) + 0x1013));
        EXPECT_EQ(mox_read16(hud + OBJ_DEPTH_INT), 0x10CFu);
        if (!free) {
            EXPECT_EQ(probes_called(), (std::vector<uint32_t>(4, CAROUSEL_FREE)));
            for (unsigned j = 0; j < 4; j++) EXPECT_EQ(mox_read32(hud + CAROUSEL_OWNER_RECORDS + 4 * j), 0u) << j;
        } else {
            EXPECT_EQ(r9s, (std::vector<uint32_t>{4, 3, 2, 1}));
            const uint32_t stored[4] = {3, 4, 0, 5};
            for (unsigned j = 0; j < 4; j++)
                EXPECT_EQ(mox_read32(hud + CAROUSEL_OWNER_RECORDS + 4 * j), j == 2 ? 0 : ACTOR_POOL + ACTOR_RECORD_SIZE * stored[j]) << j;
            for (const neighbour_call &nc : neighbour_calls)
                if (nc.address == CAROUSEL_SETUP) {
                    EXPECT_EQ(nc.r19, hud);
                }
        }
        const uint32_t second = hud + OBJECT_SLOT_SIZE;
        EXPECT_EQ(mox_read16(second + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(second + OBJ_HANDLER), 0x064764u);
        EXPECT_EQ(mox_read8(second + OBJ_FRAME_TIMER), 0xFFu);
        EXPECT_EQ(mox_read8(second + OBJ_FRAME_TIMER + 1), uint8_t(0x30 + OBJECT_SLOT_SIZE + OBJ_FRAME_TIMER + 1));
    }
}

// The fighter's creation by the control byte, stage, game_flags, frame and
// the object's flags bits 5 and 3: waiting, the set-up by a jump (entry
// request from the table), the full path (request 34) or the short one
// (request 35).
TEST_F(PlayerPassTest, ACreatedFighterTakesTheFullOrTheShortPath) {
    enum path { WAITS, SETUP, FULL, SHORT };
    struct creation_case {
        uint8_t control, stage, game_flags;
        uint16_t frame;
        uint16_t object_flags;
        path taken;
    };
    const creation_case cases[] = {
        {0x80, 0, 0x00, 0, 0x8400, WAITS},   {0x80, 3, 0x80, 0, 0x8400, WAITS},  {0xC0, 0, 0x00, 5, 0x8420, WAITS},
        {0x80, 3, 0x00, 0, 0x8420, SETUP},   {0x80, 3, 0x01, 7, 0x8420, SETUP},  {0x80, 3, 0x00, 7, 0x8400, FULL},
        {0xC0, 3, 0x00, 0, 0x8400, FULL},    {0xC0, 3, 0x00, 5, 0x8428, FULL},   {0xC0, 3, 0x00, 5, 0x8420, SHORT},
        {0x80, 3, 0x00, 7, 0x8420, SHORT},   {0xC0, 3, 0x01, 0, 0x8420, SHORT},
    };
    for (const creation_case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.control) << " " << unsigned(c.stage) << " "
                                        << unsigned(c.game_flags) << " " << c.frame << " " << c.object_flags);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write16(FRAME_COUNTER, c.frame);
        mox_write8(PLAYER_ACTIVE + 1, c.control);
        mox_write8(record(1) + PR_CHARACTER, 1);
        mox_write16(record(1) + PR_SPECIAL_STOCK, 0x0907);
        mox_write16(record(1) + PR_CONTINUES, 0);
        mox_write8(SETTING_PLAYER_ENERGY, 0x30);
        mox_write8(SETTING_CREDITS_TO_START, 2);
        mox_write8(PLAYER_ENTRY_KIND, 0);
        mox_write16(object(1) + OBJ_FLAGS, c.object_flags);
        mox_write8(object(1) + OBJ_VITALITY, 0x11);
        mox_write8(object(1) + OBJ_ACTION_REQUEST, 0x77);
        mox_write8(object(1) + OBJ_DAMAGE, 0x22);
        mox_write8(object(1) + OBJ_SLOT_NUMBER, 2);
        mox_write32(object(1) + OBJ_HANDLER, 0x0C2100);
        const call_result run = supervise(1);
        EXPECT_TRUE(run.returned()) << std::hex << run.target << " " << run.stack_change;
        if (c.taken == WAITS) {
            EXPECT_EQ(mox_read8(PLAYER_ACTIVE + 1), c.control);
            EXPECT_EQ(mox_read8(object(1) + OBJ_VITALITY), 0x11u);
            EXPECT_EQ(mox_read8(object(1) + OBJ_ACTION_REQUEST), 0x77u);
            EXPECT_EQ(mox_read32(object(1) + OBJ_HANDLER), 0x0C2100u);
            EXPECT_EQ(changed_registers(), registers{0});
            continue;
        }
        EXPECT_EQ(mox_read8(PLAYER_ACTIVE + 1), 0x40u);
        EXPECT_EQ(mox_read8(object(1) + OBJ_VITALITY), c.game_flags & 1 ? 96u : 0x38u);
        // Stock 0 in attract is below character 1's 5: stock and cost from the table.
        EXPECT_EQ(mox_read16(record(1) + PR_SPECIAL_STOCK), c.game_flags & 1 ? 0x1205u : 0x0907u);
        EXPECT_EQ(mox_read8(object(1) + OBJ_DAMAGE), 0u);
        EXPECT_EQ(mox_read32(object(1) + OBJ_HANDLER), 0x108791u);
        const uint8_t request = mox_read8(object(1) + OBJ_ACTION_REQUEST);
        if (c.taken == SETUP) {
            EXPECT_EQ(request, mox_read8(ENTRY_ACTION_TABLE));
        } else if (c.taken == FULL) {
            EXPECT_EQ(request, 34u);
        } else {
            EXPECT_EQ(request, 35u);
            EXPECT_EQ(mox_read16(object(1) + OBJ_FLAGS), 0x8400u);
            EXPECT_EQ(mox_read32(object(1) + ACTOR_TASK2_HANDLER), PLAYER_TASK2);
            EXPECT_EQ(mox_read16(object(1) + OBJ_PART2_PALETTE_ID), mox_read16(PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + 6));
        }
    }
}

// Re-placement (bit 0): a fighter not in play is re-anchored; one in play is
// set up again: the full set-up with control nibble 0 (or on stage 16, which
// clears the control byte), the second half with the third palette's slot,
// and in the alternate stage mode the full set-up with the control routine
// run on the previous palettes.
TEST_F(PlayerPassTest, RePlacementByBit6TheControlByteStage16AndTheAlternateMode) {
    enum path { ANCHOR, FULL, SECOND_HALF, ROUTINE };
    struct replace_case {
        uint8_t control, object_control, stage, alternate;
        path taken;
    };
    const replace_case cases[] = {
        {0x01, 0x02, 3, 0, ANCHOR},  {0x41, 0x00, 3, 0, FULL},        {0x41, 0x80, 3, 1, FULL},
        {0x41, 0x83, 16, 1, FULL},   {0x41, 0x02, 16, 1, FULL},       {0x41, 0x02, 3, 0, SECOND_HALF},
        {0x41, 0x02, 3, 1, ROUTINE}, {0x41, 0x93, 3, 1, ROUTINE},
    };
    for (const replace_case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.control) << " " << unsigned(c.object_control) << " "
                                        << unsigned(c.stage) << " " << unsigned(c.alternate));
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(ALTERNATE_STAGE_MODE, c.alternate);
        mox_write16(FRAME_COUNTER, 9);
        mox_write8(PLAYER_ACTIVE + 1, c.control);
        mox_write8(record(1) + PR_CHARACTER, 1);
        mox_write16(object(1) + OBJ_FLAGS, 0x8420);  // bit 5: the set-up keeps the place
        mox_write32(object(1) + OBJ_HANDLER, 0x0C2100);
        mox_write8(object(1) + OBJ_CONTROL, c.object_control);
        mox_write8(object(1) + OBJ_SLOT_NUMBER, 2);
        mox_write16(object(1) + OBJ_PALETTE_ID, 0x0444);
        mox_write16(object(1) + OBJ_PART3_PALETTE_ID, 0x0555);
        mox_write16(object(1) + OBJ_PART2_PALETTE_ID, 0x0666);
        mox_write32(object(1) + OBJ_VEL_X, 0x12345678);
        mox_write32(object(1) + OBJ_ACTION, 0x0A0B0C0D);
        mox_write8(object(1) + OBJ_UNTOUCHABLE, 0);
        mox_write8(object(1) + OBJ_PART3_PALETTE_SLOT, 0xEE);
        uint16_t palette_in_routine = 0;
        neighbour_actions[control_probe(c.object_control & 15)] = [&] {
            palette_in_routine = mox_read16(cpu.r[20] + OBJ_PALETTE_ID);
        };
        const call_result run = supervise(1);
        EXPECT_TRUE(run.returned()) << std::hex << run.target << " " << run.stack_change;
        EXPECT_EQ(mox_read8(PLAYER_ACTIVE + 1), 0x40u);
        const uint32_t setup_handler = mox_read32(PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE);
        if (c.taken == ANCHOR) {
            EXPECT_EQ(mox_read8(object(1) + OBJ_UNTOUCHABLE), 120u);
            EXPECT_EQ(mox_read32(object(1) + OBJ_VEL_X), 0x12345678u);
            EXPECT_EQ(mox_read32(object(1) + OBJ_HANDLER), 0x0C2100u);
            EXPECT_EQ(cpu.r[20], object(1));
            EXPECT_TRUE(probes_called().empty());
            continue;
        }
        EXPECT_EQ(mox_read32(object(1) + OBJ_VEL_X), 0u);
        const bool full = c.taken != SECOND_HALF;
        // The full set-up's flags 0x8400 let its second half post the entry
        // request (kind 0 after frame 0: index 0); the second half alone
        // keeps the action of an object with flags bit 5.
        EXPECT_EQ(mox_read32(object(1) + OBJ_ACTION), full ? uint32_t(mox_read8(ENTRY_ACTION_TABLE)) << 8 : 0u);
        EXPECT_EQ(mox_read8(object(1) + OBJ_UNTOUCHABLE), 0u);
        EXPECT_EQ(cpu.r[20], object(1));
        EXPECT_EQ(mox_read32(object(1) + OBJ_HANDLER), full ? setup_handler : 0x0C2100u);
        EXPECT_EQ(mox_read16(object(1) + OBJ_PALETTE_ID),
                  full ? mox_read16(PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + 4) : 0x0444u);
        if (c.taken == ROUTINE) {
            EXPECT_EQ(probes_called(), (std::vector<uint32_t>{control_probe(c.object_control & 15)}));
            EXPECT_EQ(neighbour_calls.back().r19, object(1));
            EXPECT_EQ(palette_in_routine, 0x0444u);
            EXPECT_EQ(mox_read8(object(1) + OBJ_CONTROL), 0u);
        } else {
            EXPECT_TRUE(probes_called().empty());
            // The companion's start, at the set-up's end, keeps the low nibble.
            EXPECT_EQ(mox_read8(object(1) + OBJ_CONTROL),
                      c.stage == 16 ? 0 : full ? c.object_control & 0x0F : c.object_control);
        }
        if (c.taken == SECOND_HALF) {
            EXPECT_NE(mox_read8(object(1) + OBJ_PART3_PALETTE_SLOT), 0xEEu);  // the slot of part3_palette_id
        }
    }
}

}  // namespace
