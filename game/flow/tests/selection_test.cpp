// The character selection on player 1's hud_objects entry: the title
// selection's wait, rolls and confirm with the carousel records, the
// in-game selection's rolls past taken characters and its time limit, the
// free-character search, the confirm and the portrait after it, and the
// name, label and stock cells of the second slot.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Plays the character selection frame by frame on player 1's entry. title_selection and
// game_selection build the two starting states, input sets the controls, and frame calls whatever
// handler the slot names, so a handler stored in one frame runs in the next. A roll moves the
// shown character to a candidate over a fixed number of frames; a confirm marks the character as
// taken and hands the entry to the portrait handler. The second slot reads the same player record
// to draw the name and stock. The free-character search, the taken test and the confirm are also
// called directly.
V60_EXTERN(sub_063DAC);
V60_EXTERN(sub_064550);
V60_EXTERN(sub_064693);
V60_EXTERN(sub_0646A3);
V60_EXTERN(sub_06483D);
V60_EXTERN(sub_132851);
V60_EXTERN(sub_133665);

namespace {

using namespace flow_test;
using guest_test::flags;
using guest_test::registers;
using romset_synth::SELECTION_PORTRAIT_SPRITE;

constexpr uint32_t OBJECT = HUD_OBJECTS, SECOND = HUD_OBJECTS + OBJECT_SLOT_SIZE;
constexpr uint32_t RECORD = PLAYER_RECORDS;
constexpr uint32_t TITLE_HANDLER = 0x063C2D, NAME_STOCK_HANDLER = 0x064764;
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;
// The byte here counts the queued sounds, and their codes start at the next byte.
constexpr uint32_t SOUND_WRITE = 0x20B381, SOUND_CODES = 0x20B382;
constexpr uint32_t SLOT_DROP = 0x13379B;
constexpr uint8_t UP = 0x01, DOWN = 0x02, BUTTON1 = 0x10, BUTTON3 = 0x40;
constexpr uint32_t TEXT_AREA = 0x31F084;  // player 1's with two players

uint32_t portrait(unsigned c) { return SELECTION_PORTRAIT_SPRITE + c; }
unsigned u8(uint32_t a) { return mox_read8(a); }
unsigned u16(uint32_t a) { return mox_read16(a); }
// special_stock_table's entry of character c: stock, cost above it.
uint16_t stock_entry(unsigned c) { return u16(SPECIAL_STOCK_TABLE + 2 * c); }
// Steps are signed bytes, so 0xFF reads as -1.
int8_t s8(uint32_t a) { return int8_t(mox_read8(a)); }

// The palette slots dropped, in order: r0 at each entry of the drop routine.
std::vector<unsigned> dropped_slots;
uint32_t last_pc;
// The hook can run more than once while the program counter stands at the drop routine, so only an
// arrival from another address is logged. It does not call the fixture's hook, which is replaced
// while this one is installed.
void note_drops(uint64_t) {
    const uint32_t pc = mox_board.message_pc;
    if (pc != last_pc && pc == SLOT_DROP) dropped_slots.push_back(cpu.r[0] & 0xFF);
    last_pc = pc;
}

class SelectionTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        EXPECT_TRUE(call(sub_133665).returned());
        mox_write8(GAME_FLAGS, 0x0C);
        mox_write8(STAGE_NUMBER, 0);
        mox_write8(RECORD + PR_CHARACTER, 1);
        // The control value while a selection runs; the confirm turns it into 0x80.
        mox_write8(PLAYER_ACTIVE, 0x10);
        dropped_slots.clear();
        // Otherwise a drop left in last_pc by an earlier case could hide the first drop of the
        // next.
        last_pc = 0;
    }
    // The entry as the supervisor leaves it at a title selection, with four
    // carousel records in the given states and ring positions.
    void title_selection(std::vector<std::pair<uint8_t, uint8_t>> carousel = {{1, 3}, {1, 0}, {1, 1}, {1, 2}}) {
        // Clears both slots of the player, so nothing from an earlier selection survives in fields
        // not written below.
        for (uint32_t k = 0; k < 2 * OBJECT_SLOT_SIZE; k++) mox_write8(OBJECT + k, 0);
        mox_write8(OBJECT + OBJ_SLOT_NUMBER, 116);
        mox_write8(SECOND + OBJ_SLOT_NUMBER, 117);
        mox_write16(OBJECT + OBJ_FLAGS, 0x8600);
        mox_write32(OBJECT + OBJ_HANDLER, TITLE_HANDLER);
        mox_write32(OBJECT + OBJ_OWNER, RECORD);
        mox_write8(OBJECT + OBJ_DRAW_KIND, 4);
        // Bits 1 to 6 of the text address give the column, and a column is 8 pixels wide. 0x31F084
        // & 0x7E is 4, column 2, and 4 << 2 gives 16 pixels.
        mox_write16(OBJECT + OBJ_X_INT, ((TEXT_AREA & 0x7E) << 2) + SELECTION_X_BASE);
        mox_write16(OBJECT + OBJ_DEPTH_INT, TITLE_SELECTION_DEPTH);
        mox_write8(OBJECT + OBJ_PART2_DY, 24);
        mox_write8(OBJECT + SEL_WAIT_FRAMES, 64);
        cpu.r[20] = OBJECT;
        EXPECT_TRUE(call(sub_132851).returned());
        // Up, the direction in which a taken character rolls away when the player has not yet
        // chosen one.
        mox_write8(OBJECT + SEL_LAST_DIRECTION, 1);
        for (uint32_t n = 0; n < carousel.size(); n++) {
            const uint32_t r = carousel_record(n);
            mox_write8(r + OBJ_STATE, carousel[n].first);
            mox_write8(r + CAROUSEL_RING, carousel[n].second);
            // The entry names its records by address, and the confirm works through these four
            // addresses; a record that is not named here is left alone.
            mox_write32(OBJECT + CAROUSEL_OWNER_RECORDS + 4 * n, r);
        }
        name_stock_slot();
    }
    // The entry as the supervisor leaves it at an in-game selection.
    void game_selection() {
        mox_write8(STAGE_NUMBER, 3);
        for (uint32_t k = 0; k < 2 * OBJECT_SLOT_SIZE; k++) mox_write8(OBJECT + k, 0);
        mox_write8(OBJECT + OBJ_SLOT_NUMBER, 116);
        mox_write8(SECOND + OBJ_SLOT_NUMBER, 117);
        // Set before the call because the set-up leaves the limit alone; the first frame then
        // counts it down to 1199.
        mox_write16(OBJECT + SEL_TIME_LIMIT, 1200);
        cpu.r[20] = OBJECT;
        cpu.r[21] = RECORD;
        cpu.r[19] = TEXT_AREA;
        EXPECT_TRUE(call(sub_064550).returned());
        name_stock_slot();
        // name_stock_slot marks only the low byte. Here the high byte is marked as well, so the
        // cost differs from what was drawn too.
        mox_write16(SECOND + NAME_STOCK_DRAWN, 0xFFFF);
    }
    static void name_stock_slot() {
        mox_write16(SECOND + OBJ_FLAGS, 0x8000);
        mox_write32(SECOND + OBJ_HANDLER, NAME_STOCK_HANDLER);
        mox_write32(SECOND + OBJ_OWNER, RECORD);
        // 0xFF is no character number, so the first frame sees a change and draws the name.
        mox_write8(SECOND + NAME_DRAWN, 0xFF);
        mox_write8(SECOND + NAME_STOCK_DRAWN, 0xFF);
    }
    static uint32_t carousel_record(unsigned n) { return ACTOR_POOL + ACTOR_RECORD_SIZE * (2 + n); }
    static void input(uint8_t now, uint8_t edge) {
        // The first byte holds the directions and buttons held down, the one at +4 those newly
        // pressed. Both stay as written until the next input call, so a test must release them
        // itself.
        mox_write8(CONTROLS_RECORD, now);
        mox_write8(CONTROLS_RECORD + 4, edge);
    }
    // One frame of the slot's handler, called through the table by the
    // handler field; it returns to the executor with r20 kept.
    void frame(uint32_t slot = OBJECT) {
        cpu.r[20] = slot;
        const auto run = call_at(mox_read32(slot + OBJ_HANDLER));
        // A failed ASSERT ends only this helper, so a test's own loop goes on to the next frame.
        ASSERT_TRUE(run.returned());
        ASSERT_EQ(cpu.r[20], slot);
    }
    static std::vector<unsigned> sounds() {
        std::vector<unsigned> v;
        // Reads the queue from its first code, so the list covers what was queued since the queue
        // was last empty.
        for (uint32_t k = 0; k < u8(SOUND_WRITE); k++) v.push_back(u8(SOUND_CODES + k));
        return v;
    }
    static unsigned character() { return u8(RECORD + PR_CHARACTER); }
    static uint32_t handler() { return mox_read32(OBJECT + OBJ_HANDLER); }
    static unsigned depth() { return u16(OBJECT + OBJ_DEPTH_INT); }
    // The byte of character c in the entry's list of palette slots.
    static unsigned packed(unsigned c) { return u8(OBJECT + SEL_PALETTE_SLOTS + c); }
    // The display step's result for the character and candidate shown.
    static void expect_shown(unsigned c, unsigned candidate) {
        EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), portrait(c));
        EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), packed(c));
        EXPECT_EQ(u16(OBJECT + OBJ_PART2_SPRITE), portrait(candidate));
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_PALETTE_SLOT), packed(candidate));
        EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * portrait(c));
        EXPECT_TRUE(u16(OBJECT + OBJ_FLAGS) & 0x0400);  // registered
    }
};

// ---- the title selection

struct wait_case {
    const char *name;
    uint8_t now, edge;
    bool confirms;
};

TEST_F(SelectionTest, TheTitleSelectionIgnoresInputForItsFirst64Frames) {
    // The button comes only as a new press and up only as held, so the case also shows which of
    // the two bytes the confirm and the roll read.
    const wait_case cases[] = {{"button", 0, BUTTON1, true}, {"up", UP, 0, false}};
    for (const wait_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        title_selection();
        input(c.now, c.edge);
        for (unsigned f = 1; f <= 64; f++) {
            frame();
            ASSERT_EQ(handler(), TITLE_HANDLER) << f;
            ASSERT_EQ(u8(OBJECT + SEL_ROLLING), 0u) << f;
            // The count falls from 64 to 0 over the 64 frames, and the input is first acted on in
            // frame 65.
            ASSERT_EQ(u8(OBJECT + SEL_WAIT_FRAMES), 64 - f);
        }
        EXPECT_TRUE(sounds().empty());
        expect_shown(1, 0);
        frame();
        if (c.confirms) {
            EXPECT_EQ(handler(), PORTRAIT_HANDLER);
            EXPECT_EQ(sounds(), (std::vector<unsigned>{CONFIRM_SOUND}));
        } else {
            EXPECT_EQ(u8(OBJECT + SEL_ROLLING), 0xFFu);
            EXPECT_EQ(sounds(), (std::vector<unsigned>{ROLL_SOUND}));
        }
    }
}

// step is added to the character modulo 4 and gives the candidate. part2_dy puts the candidate on
// the side it comes from: 0xE8 is -24 as a signed byte, for up, and 24 is for down.
struct roll_case {
    const char *name;
    uint8_t start, now;
    int step;
    uint8_t part2_dy;
    unsigned candidate;
};

const roll_case title_rolls[] = {
    {"up", 1, UP, 1, 0xE8, 2},
    {"down", 1, DOWN, -1, 24, 0},
    {"both: bit 0 wins", 2, UP | DOWN, 1, 0xE8, 3},
    {"up from 3 shows 0", 3, UP, 1, 0xE8, 0},
    {"down from 0 shows 3", 0, DOWN, -1, 24, 3},
};

// The depth moves by one on even frames only, 2 to 46, which makes 23 moves. Frame 48 puts it back
// to the resting depth and makes the candidate the character.
TEST_F(SelectionTest, ATitleRollTakes48FramesAndMovesTheDepth23Times) {
    for (const roll_case &c : title_rolls) {
        SCOPED_TRACE(c.name);
        SetUp();
        title_selection();
        mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
        mox_write8(RECORD + PR_CHARACTER, c.start);
        input(c.now, c.now);
        frame();
        // The direction is released after one frame, so the roll has to finish by itself.
        input(0, 0);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{ROLL_SOUND}));
        EXPECT_EQ(u16(RECORD + PR_OUTPUT_BLINK_TIMER), 24u);
        EXPECT_EQ(u8(OBJECT + SEL_LAST_DIRECTION), unsigned(c.now & 3));
        EXPECT_EQ(s8(OBJECT + SEL_ROLL_STEP), c.step);
        EXPECT_EQ(s8(OBJECT + CAROUSEL_OWNER_STEP), c.step);
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_DY), c.part2_dy);
        EXPECT_EQ(u8(OBJECT + SEL_CANDIDATE), c.candidate);
        expect_shown(c.start, c.candidate);
        unsigned moves = 0, before = TITLE_SELECTION_DEPTH;
        for (unsigned f = 1; f < 48; f++) {
            // The frame that started the roll was the first, so the loop checks it without running
            // another.
            if (f > 1) frame();
            ASSERT_EQ(character(), c.start) << f;
            if (depth() != before) {
                ASSERT_EQ(int(depth()) - int(before), c.step) << f;
                ASSERT_EQ(f % 2, 0u) << f;
                moves++;
            }
            before = depth();
        }
        EXPECT_EQ(moves, 23u);
        frame();  // the 48th
        EXPECT_EQ(character(), c.candidate);
        EXPECT_EQ(depth(), TITLE_SELECTION_DEPTH);
        // The 32-bit read covers the step and the three bytes after it; the end of the roll leaves
        // all four at 0.
        EXPECT_EQ(mox_read32(OBJECT + SEL_ROLL_STEP), 0u);
        EXPECT_EQ(u8(OBJECT + CAROUSEL_OWNER_STEP), 0u);
        expect_shown(c.candidate, c.candidate);
        EXPECT_EQ(sounds().size(), 1u);
        EXPECT_EQ(handler(), TITLE_HANDLER);
    }
}

// The stock is taken from the table only on still frames, so it changes in the frame after the
// roll ends, not in the one that ends it.
TEST_F(SelectionTest, ATitleRollTakesTheStockOfTheStillCharacter) {
    title_selection();
    mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
    frame();
    EXPECT_EQ(u16(RECORD + PR_SPECIAL_STOCK), stock_entry(1));
    input(UP, UP);
    // The release after the first frame keeps up from starting a second roll; 48 frames complete
    // the first.
    for (unsigned f = 0; f < 48; f++) frame(), input(0, 0);
    EXPECT_EQ(u16(RECORD + PR_SPECIAL_STOCK), stock_entry(1));  // not during the roll
    frame();
    EXPECT_EQ(u16(RECORD + PR_SPECIAL_STOCK), stock_entry(2));
}

struct trigger_case {
    const char *name;
    uint8_t edge, kept, effect_timer;
    bool confirms;
};

TEST_F(SelectionTest, TheTitleSelectionConfirmsOnAButtonOrTheEffectTimer) {
    // A new press of a button or start confirms, and so does a button stored during a roll. The
    // effect timer does so only once bit 7 is set: 0x80 confirms, 0x7F does not.
    const trigger_case cases[] = {
        {"button 1", BUTTON1, 0, 0, true},
        {"start", 0x80, 0, 0, true},
        {"a button kept from a roll", 0, BUTTON3, 0, true},
        {"effect timer bit 7", 0, 0, 0x80, true},
        {"effect timer running", 0, 0, 0x7F, false},
        {"directions only", UP | DOWN | 0x0C, 0, 0, false},
    };
    for (const trigger_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        title_selection();
        mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
        mox_write8(OBJECT + SEL_TITLE_BUTTONS, c.kept);
        mox_write8(EFFECT_TIMER, c.effect_timer);
        input(0, c.edge);
        frame();
        EXPECT_EQ(handler(), c.confirms ? PORTRAIT_HANDLER : TITLE_HANDLER);
        EXPECT_EQ(u8(PLAYER_ACTIVE), c.confirms ? 0x80u : 0x10u);
    }
}

TEST_F(SelectionTest, AButtonDuringATitleRollActsAtItsEnd) {
    title_selection();
    mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
    input(DOWN, DOWN);
    frame();
    // Starts at 2 because the frame above was the first of the roll.
    for (unsigned f = 2; f <= 48; f++) {
        input(0, f == 10 ? BUTTON1 : 0);
        frame();
        ASSERT_EQ(handler(), TITLE_HANDLER) << f;
    }
    // The press from frame 10 is kept in the entry. The next still frame confirms with it although
    // the controls are empty by then, and it takes character 0, where the roll ended, not
    // character 1, where it began.
    EXPECT_EQ(u8(OBJECT + SEL_TITLE_BUTTONS), BUTTON1);
    EXPECT_EQ(character(), 0u);
    input(0, 0);
    frame();
    EXPECT_EQ(handler(), PORTRAIT_HANDLER);
    EXPECT_EQ(u8(CHARACTER_TAKEN + 0), 1u);
    EXPECT_EQ(u8(CHARACTER_TAKEN + 1), 0u);
}

// No direction is pressed, so the stored one decides: from character 1, down leads to 0 and up to
// 2.
TEST_F(SelectionTest, ATakenCharacterRollsAwayInTheLastDirection) {
    struct {
        uint8_t last;
        unsigned lands;
    } cases[] = {{DOWN, 0}, {UP, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.last);
        SetUp();
        title_selection();
        mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
        mox_write8(OBJECT + SEL_LAST_DIRECTION, c.last);
        mox_write8(CHARACTER_TAKEN + 1, 1);
        input(0, BUTTON1);  // a button does not confirm a taken character
        frame();
        EXPECT_EQ(handler(), TITLE_HANDLER);
        EXPECT_EQ(u8(OBJECT + SEL_ROLLING), 0xFFu);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{ROLL_SOUND}));
        EXPECT_EQ(u8(OBJECT + SEL_CANDIDATE), c.lands);
        input(0, 0);
        for (unsigned f = 2; f <= 48; f++) frame();
        EXPECT_EQ(character(), c.lands);
        frame();
        EXPECT_EQ(u8(OBJECT + SEL_ROLLING), 0u);  // a free character stays
    }
}

TEST_F(SelectionTest, TheTitleConfirmChoosesTheFrontRecordAndSendsTheStandingOnesAway) {
    // (state, ring position) of four records; the third address is 0.
    title_selection({{1, 3}, {2, 0}, {1, 1}, {0, 2}});
    // An address of 0 is passed over: record 2 is in the standing state but, no longer named, must
    // keep it.
    mox_write32(OBJECT + CAROUSEL_OWNER_RECORDS + 8, 0);
    mox_write8(carousel_record(2) + OBJ_STATE, 1);
    const uint32_t fifth = carousel_record(4);
    // A fifth record takes the place of the fourth, in state 4 and at no ring position, to show
    // that the confirm leaves such a record as it is.
    mox_write8(fifth + OBJ_STATE, 4);
    mox_write8(fifth + CAROUSEL_RING, 0xFF);
    mox_write32(OBJECT + CAROUSEL_OWNER_RECORDS + 12, fifth);
    mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
    input(0, BUTTON1);
    frame();
    EXPECT_EQ(u8(carousel_record(0) + OBJ_STATE), 3u);
    // Ring position 0 is the front: its record, in state 2, goes to state 5, while the standing
    // record 0 goes from state 1 to 3.
    EXPECT_EQ(u8(carousel_record(1) + OBJ_STATE), 5u);
    EXPECT_EQ(u8(carousel_record(2) + OBJ_STATE), 1u);  // no longer named
    EXPECT_EQ(u8(fifth + OBJ_STATE), 4u);               // flying away already
    EXPECT_EQ(sounds(), (std::vector<unsigned>{CONFIRM_SOUND}));
    EXPECT_EQ(handler(), PORTRAIT_HANDLER);
    // A record still dropping in stays as it is.
    SetUp();
    title_selection({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    mox_write8(OBJECT + SEL_WAIT_FRAMES, 0);
    input(0, BUTTON1);
    frame();
    // State 0 holds even for the record at the front, so the confirm changes none of the four.
    for (unsigned n = 0; n < 4; n++) EXPECT_EQ(u8(carousel_record(n) + OBJ_STATE), 0u);
}

// ---- the in-game selection

TEST_F(SelectionTest, TheInGameSetUpTakesTheFourPalettesAtTheHudColumn) {
    // Fills the entry with a pattern, so that a field the set-up forgets cannot pass by already
    // being 0.
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(OBJECT + k, 0x5A);
    cpu.r[20] = OBJECT;
    cpu.r[21] = RECORD;
    cpu.r[19] = TEXT_AREA;
    const auto run = call(sub_064550);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0x8600u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), GAME_SELECTION_HANDLER);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_OWNER), RECORD);
    EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 4u);
    EXPECT_EQ(u8(OBJECT + SEL_PACKED_MARK), 0xFFu);
    EXPECT_EQ(u16(OBJECT + OBJ_X_INT), 0x1023u);
    EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), GAME_SELECTION_DEPTH);
    EXPECT_EQ(u8(OBJECT + OBJ_PART2_DY), 24u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), GAME_SELECTION_ANIM);
    EXPECT_EQ(u8(OBJECT + SEL_GAME_BUTTONS), 0u);
    // Character n's palette (the id at 0x132879 - 2n) has its slot at +70 + n.
    for (unsigned c = 0; c < 4; c++) {
        const unsigned slot = packed(c);
        EXPECT_NE(slot, 0u);
        // A count of 1 also shows that the four palettes have four different slots; two sharing a
        // slot would count 2.
        EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + slot), 1u);
        EXPECT_EQ(u8(PALETTE_ID_SLOTS + romset_synth::STAGE_SCENE_PALETTE_IDS[3 - c]), slot);
    }
}

// With no input, a still frame moves a taken character on to the next free one at once, without a
// roll or a sound, and then sets the stock for the character it ends on.
TEST_F(SelectionTest, AStillInGameSelectionMovesOnToAFreeCharacterWithItsStock) {
    // kept: the kept stock, relative to the shown character's stock in the
    // table when relative is set.
    struct {
        const char *name;
        uint8_t character, taken[4];
        bool relative;
        int kept;
        unsigned shown;
        bool kept_wins;
    } cases[] = {
        {"free", 2, {0, 0, 0, 0}, false, 0, 2, false},
        {"taken: the next", 1, {0, 1, 0, 0}, false, 0, 2, false},
        {"taken up to 3: back to 0", 2, {0, 0, 1, 1}, false, 0, 0, false},
        {"kept stock above the table's", 2, {0, 0, 0, 0}, true, 13, 2, true},
        {"kept stock below the table's", 2, {0, 0, 0, 0}, true, -1, 2, false},
        {"kept stock equal", 1, {0, 0, 0, 0}, true, 0, 1, false},
        {"kept stock compared unsigned", 0, {0, 0, 0, 0}, false, 0x90, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_selection();
        for (unsigned k = 0; k < 4; k++) mox_write8(CHARACTER_TAKEN + k, c.taken[k]);
        const uint16_t entry = stock_entry(c.shown);
        // The relative cases are 13 above and 1 below the table's stock, which must therefore lie
        // between 1 and 242 for character 2; outside that range the byte would wrap and turn the
        // comparison round. 0x90 counts as 144, whereas as a signed byte it would be negative and
        // lose.
        const uint8_t kept = uint8_t(c.relative ? (entry & 0xFF) + c.kept : c.kept);
        mox_write8(RECORD + PR_CHARACTER, c.character);
        mox_write8(RECORD + PR_KEPT_STOCK, kept);
        frame();
        EXPECT_EQ(character(), c.shown);
        // A higher kept stock replaces only the low byte; the cost in the high byte always comes
        // from the table.
        EXPECT_EQ(u16(RECORD + PR_SPECIAL_STOCK), c.kept_wins ? (entry & 0xFF00) | kept : entry);
        EXPECT_EQ(u16(OBJECT + SEL_TIME_LIMIT), 1199u);
        expect_shown(c.shown, 0);
        EXPECT_TRUE(sounds().empty());
    }
}

// taken lists characters 0 to 3. The candidate is the first free one in the direction of the roll:
// up from 0 with 1 and 2 taken gives 3, and up from 3 with 0 taken gives 1.
const struct game_roll_case {
    const char *name;
    uint8_t start, now, taken[4];
    int step;
    uint8_t part2_dy;
    unsigned candidate;
} game_rolls[] = {
    {"up", 0, UP, {0, 0, 0, 0}, 1, 0xE8, 1},
    {"up past 1 and 2", 0, UP, {0, 1, 1, 0}, 1, 0xE8, 3},
    {"down past 3", 0, DOWN, {0, 0, 0, 1}, -1, 24, 2},
    {"up from 3 past 0", 3, UP, {1, 0, 0, 0}, 1, 0xE8, 1},
    {"up from 3 shows 0", 3, UP, {0, 0, 0, 0}, 1, 0xE8, 0},
};

// Unlike the title roll, this one makes no sound, leaves the carousel step at 0, sets the blink
// timer to 16 and moves the depth on each frame, the first included. After frame f the depth is f
// steps off, until frame 24 sets it back and commits the candidate.
TEST_F(SelectionTest, AnInGameRollTakes24FramesAndSkipsTakenCharacters) {
    for (const game_roll_case &c : game_rolls) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_selection();
        for (unsigned k = 0; k < 4; k++) mox_write8(CHARACTER_TAKEN + k, c.taken[k]);
        mox_write8(RECORD + PR_CHARACTER, c.start);
        input(c.now, c.now);
        frame();
        input(0, 0);
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(u16(RECORD + PR_OUTPUT_BLINK_TIMER), 16u);
        EXPECT_EQ(s8(OBJECT + SEL_ROLL_STEP), c.step);
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_DY), c.part2_dy);
        EXPECT_EQ(u8(OBJECT + SEL_CANDIDATE), c.candidate);
        EXPECT_EQ(u8(OBJECT + CAROUSEL_OWNER_STEP), 0u);
        EXPECT_EQ(depth(), GAME_SELECTION_DEPTH + c.step);
        expect_shown(c.start, c.candidate);
        for (unsigned f = 2; f < 24; f++) {
            frame();
            ASSERT_EQ(character(), c.start) << f;
            ASSERT_EQ(int(depth()), int(GAME_SELECTION_DEPTH) + int(f) * c.step) << f;
        }
        frame();  // the 24th
        EXPECT_EQ(character(), c.candidate);
        EXPECT_EQ(depth(), GAME_SELECTION_DEPTH);
        EXPECT_EQ(mox_read32(OBJECT + SEL_ROLL_STEP), 0u);
        expect_shown(c.candidate, c.candidate);
    }
}

TEST_F(SelectionTest, AnInGameSelectionConfirmsByItselfOnFrame1201OrAfterTheRunningRoll) {
    struct {
        const char *name;
        unsigned roll_from;  // 0: no roll
        unsigned confirm_frame;
        unsigned character;
    } cases[] = {{"still", 0, 1201, 1}, {"a roll from frame 1190", 1190, 1214, 2}, {"a roll ending at 1200", 1177, 1201, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_selection();
        // Frames count from 1, so a roll_from of 0 never matches and no input is given.
        for (unsigned f = 1;; f++) {
            input(f == c.roll_from ? UP : 0, f == c.roll_from ? UP : 0);
            frame();
            if (handler() != GAME_SELECTION_HANDLER) {
                EXPECT_EQ(f, c.confirm_frame);
                break;
            }
            // Ends the loop if the confirm never comes.
            ASSERT_LT(f, 1300u);
        }
        EXPECT_EQ(handler(), PORTRAIT_HANDLER);
        EXPECT_EQ(character(), c.character);
        EXPECT_EQ(u8(CHARACTER_TAKEN + c.character), 1u);
        EXPECT_EQ(u8(PLAYER_ACTIVE), 0x80u);
    }
}

TEST_F(SelectionTest, AButtonDuringAnInGameRollActsAtItsEnd) {
    game_selection();
    input(DOWN, DOWN);
    frame();
    for (unsigned f = 2; f <= 24; f++) {
        input(0, f == 5 ? BUTTON3 : 0);
        frame();
        ASSERT_EQ(handler(), GAME_SELECTION_HANDLER) << f;
    }
    // The press from frame 5 waits here until the roll is over; frame 25 then confirms character
    // 0.
    EXPECT_EQ(u8(OBJECT + SEL_GAME_BUTTONS), BUTTON3);
    input(0, 0);
    frame();
    EXPECT_EQ(handler(), PORTRAIT_HANDLER);
    EXPECT_EQ(character(), 0u);
}

// ---- the free-character search

struct search_case {
    // start may lie outside 0 to 3, as the search takes it modulo 4. A step of 0xFF moves down by
    // one.
    const char *name;
    uint32_t start, step;
    uint8_t taken[4];
    uint32_t found;
};

// With all four taken the search gives up after four tries and r1 ends at the start modulo 4: from
// 6 going up it tries 2, 3, 0 and 1 and stops at 2. The result then names a taken character, so r1
// alone does not tell a caller that none was free.
TEST_F(SelectionTest, TheSearchFindsTheFirstFreeCharacterAndStopsAfterFourTries) {
    const search_case cases[] = {
        {"free at once", 2, 1, {0, 0, 0, 0}, 2},
        {"start taken, up", 1, 1, {0, 1, 0, 0}, 2},
        {"down wraps to 3", 0, 0xFF, {1, 0, 0, 0}, 3},
        {"up wraps to 0", 3, 1, {0, 0, 1, 1}, 0},
        {"start taken modulo 4", 6, 1, {0, 0, 1, 0}, 3},
        {"three taken, up", 3, 1, {1, 1, 0, 1}, 2},
        {"three taken, down", 0, 0xFF, {1, 0, 1, 1}, 1},
        {"all taken, up", 6, 1, {1, 1, 1, 1}, 2},
        {"all taken, down", 1, 0xFF, {1, 1, 1, 1}, 1},
    };
    for (const search_case &c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned k = 0; k < 4; k++) mox_write8(CHARACTER_TAKEN + k, c.taken[k]);
        fill_canaries();
        cpu.r[1] = c.start;
        cpu.r[2] = c.step;
        const auto run = call(sub_064693);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[1], c.found);
        EXPECT_EQ(cpu.r[2], c.step);
        // r1 counts as changed only if the result differs from the start as passed; 6 becomes 2
        // even though both mean the same character.
        EXPECT_EQ(changed_registers(), c.found == c.start ? registers{} : registers{1});
        if (c.taken[0] && c.taken[1] && c.taken[2] && c.taken[3]) {
            // Eight tries would end at the same r1, so the tick count is what shows that there
            // were four.
            EXPECT_EQ(run.ticks, 29u);  // four tries
        }
    }
}

// Reduces r1 to its low two bits, 0x105 to 1 and 0xFFFFFFFF to 3, and leaves the flags of that
// character's taken byte: Z for 0, S for a value with bit 7 set.
TEST_F(SelectionTest, TheTakenTestGivesZForAFreeCharacter) {
    const struct {
        uint32_t r1;
        uint8_t taken;
        uint32_t index;
        const char *flags;
    } cases[] = {{0x105, 0, 1, "Z"}, {0x105, 1, 1, ""}, {2, 0x80, 2, "S"}, {0xFFFFFFFF, 0, 3, "Z"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.r1);
        // The other three bytes get a value that would give different flags, so a read at the
        // wrong index shows up.
        for (unsigned k = 0; k < 4; k++) mox_write8(CHARACTER_TAKEN + k, k == c.index ? c.taken : 1 - c.taken % 2);
        fill_canaries();
        cpu.r[1] = c.r1;
        EXPECT_TRUE(call(sub_063DAC).returned());
        EXPECT_EQ(cpu.r[1], c.index);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(changed_registers(), c.index == c.r1 ? registers{} : registers{1});
    }
}

// ---- the confirm and the portrait

TEST_F(SelectionTest, TheConfirmAsksForTheFighterAndDropsThePackedSlotsHighestFirst) {
    const struct {
        uint8_t control, after;
    } cases[] = {{0x10, 0x80}, {0x50, 0xC0}, {0x7F, 0xC0}, {0x9F, 0x80}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        SetUp();
        game_selection();
        mox_write8(RECORD + PR_CHARACTER, 2);
        mox_write8(PLAYER_ACTIVE, c.control);
        // The next player's control byte, which a write wider than a byte would change.
        mox_write8(PLAYER_ACTIVE + 1, 0x33);
        // Read before the call, as the confirm gives these slots up and the checks below still
        // need their numbers.
        const unsigned slots[4] = {packed(0), packed(1), packed(2), packed(3)};
        // Installed after the set-up, so that only drops made by the confirm are logged.
        mox_board.hooks.hook_time_passes = note_drops;
        cpu.r[20] = OBJECT;
        cpu.r[21] = RECORD;
        const auto run = call(sub_0646A3);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(u8(PLAYER_ACTIVE), c.after);
        EXPECT_EQ(u8(PLAYER_ACTIVE + 1), 0x33u);
        EXPECT_EQ(dropped_slots, (std::vector<unsigned>{slots[3], slots[2], slots[1], slots[0]}));
        EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 0u);
        EXPECT_EQ(u16(OBJECT + OBJ_PART2_SPRITE), 0u);
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_PALETTE_SLOT), 0u);
        EXPECT_EQ(u16(OBJECT + OBJ_VARIANT), 0u);
        EXPECT_EQ(handler(), PORTRAIT_HANDLER);
        EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), portrait(2));
        EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * portrait(2));
        EXPECT_EQ(u8(CHARACTER_TAKEN + 2), 1u);
        EXPECT_EQ(u8(CHARACTER_TAKEN + 1) + u8(CHARACTER_TAKEN + 3) + u8(CHARACTER_TAKEN), 0u);
        // Its own palette, the id at 0x132879 - 4, keeps the one reference
        // left: the counts are balanced after the whole selection.
        EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), romset_synth::STAGE_SCENE_PALETTE_IDS[1]);
        EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), slots[2]);
        // The chosen character's slot ends with one reference and the other three with none,
        // although all four were dropped.
        for (unsigned k = 0; k < 4; k++) EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + slots[k]), k == 2 ? 1u : 0u) << k;
        EXPECT_TRUE(u16(OBJECT + OBJ_FLAGS) & 0x0400);
    }
}

TEST_F(SelectionTest, TheConfirmDrawsTheLivesIcons) {
    game_selection();
    mox_write8(RECORD + PR_LIVES, 3);
    // Marks three cells, so that the third can be seen to be cleared and not just left empty.
    for (unsigned k = 0; k < 3; k++) mox_write16(TEXT_AREA + 386 + 2 * k, 0x7777);
    cpu.r[20] = OBJECT;
    cpu.r[21] = RECORD;
    EXPECT_TRUE(call(sub_0646A3).returned());
    EXPECT_EQ(calls_of(0x134210), 1u);
    EXPECT_NE(u16(TEXT_AREA + 386), 0x7777u);
    EXPECT_EQ(u16(TEXT_AREA + 390), 0u);  // two icons for three lives
}

TEST_F(SelectionTest, ThePortraitStaysOrGoesBackToTheHud) {
    const struct {
        const char *name;
        uint8_t lives, stage;
        uint32_t handler;
        unsigned depth;
    } cases[] = {
        {"lives, title", 2, 0, PORTRAIT_HANDLER, TITLE_SELECTION_DEPTH},
        {"lives, in play", 1, 3, PORTRAIT_HANDLER, GAME_SELECTION_DEPTH},
        {"no lives", 0, 3, STATUS_HANDLER, STATUS_DEPTH},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_selection();
        // Set after game_selection, which writes stage 3 itself.
        mox_write8(STAGE_NUMBER, c.stage);
        cpu.r[20] = OBJECT;
        cpu.r[21] = RECORD;
        ASSERT_TRUE(call(sub_0646A3).returned());
        // Clears bit 0x0400, so finding it set after the frame shows that the frame displayed the
        // entry.
        mox_write16(OBJECT + OBJ_FLAGS, 0x8000);
        mox_write32(OBJECT + OBJ_ANIM, romset_synth::FLOW_ANIM_SCRIPTS + 2);
        mox_write8(OBJECT + OBJ_FRAME_TIMER, 5);
        mox_write8(RECORD + PR_LIVES, c.lives);
        // A wrong depth that the frame has to replace: the title depth on stage 0 and the in-game
        // depth on stage 3, or the status depth once no lives are left.
        mox_write16(OBJECT + OBJ_DEPTH_INT, 0x1234);
        frame();
        EXPECT_EQ(handler(), c.handler);
        EXPECT_EQ(depth(), c.depth);
        EXPECT_TRUE(u16(OBJECT + OBJ_FLAGS) & 0x0400);
        if (c.lives == 0) {
            // The status handler ran from the HUD position.
            EXPECT_EQ(u16(OBJECT + OBJ_SAVED_X), ((TEXT_AREA & 0x7E) << 2) + PORTRAIT_HUD_X_BASE);
            EXPECT_EQ(u16(OBJECT + OBJ_SAVED_DEPTH), STATUS_DEPTH);
            EXPECT_EQ(u16(OBJECT + OBJ_X_INT), ((TEXT_AREA & 0x7E) << 2) + PORTRAIT_HUD_X_BASE);
        }
    }
}

// ---- the name and the stock

std::vector<uint16_t> name_cells(unsigned c) {
    std::vector<uint16_t> v;
    // A name cell is the bare character code with no attribute bits; the cast to uint8_t keeps
    // codes above 0x7F from being sign-extended.
    for (const char *p = romset_synth::SELECTION_NAMES[c]; *p; p++) v.push_back(uint16_t(uint8_t(*p)));
    return v;
}
// base is the code of the digit 0, and tens and units have different ones. The digit is added
// before the attribute bits are joined on.
uint16_t digit(uint8_t base, unsigned d) { return uint16_t(DIGIT_ATTRIBUTE | (base + d)); }

// Runs the second slot through first drawing, an unchanged frame, a new character and the end of
// the selection. On stage 0 the name has one offset downwards, and the label and stock share
// another.
TEST_F(SelectionTest, TheNameLabelAndStockAreDrawnWhileTheSelectionRuns) {
    const struct {
        uint8_t stage;
        uint32_t name_drop, other_drop;
    } cases[] = {{3, 0, 0}, {0, NAME_STAGE0_DROP, STOCK_STAGE0_DROP}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.stage));
        SetUp();
        title_selection();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(FRAME_COUNTER, 0);
        mox_write8(RECORD + PR_CHARACTER, 2);
        mox_write16(RECORD + PR_SPECIAL_STOCK, 0x0425);  // stock 37, cost 4
        const uint32_t name = TEXT_AREA + NAME_CELL + c.name_drop, label = TEXT_AREA + LABEL_CELL + c.other_drop;
        frame(SECOND);
        EXPECT_EQ(cells(name, 5), name_cells(2));
        EXPECT_EQ(cell(name + 10), 0u);
        EXPECT_EQ(cells(label, 2), (std::vector<uint16_t>{0x1D00, 0x1C3D}));
        EXPECT_EQ(mox_read32(label + 8), romset_synth::SELECTION_LABEL_CELLS[2]);
        EXPECT_EQ(cells(TEXT_AREA + STOCK_CELL + c.other_drop, 2),
                  (std::vector<uint16_t>{digit(romset_synth::SELECTION_TENS_CODE, 3), digit(romset_synth::SELECTION_UNITS_CODE, 7)}));
        EXPECT_EQ(u8(SECOND + NAME_DRAWN), 2u);
        EXPECT_EQ(u16(SECOND + NAME_STOCK_DRAWN), 0x0425u);
        EXPECT_EQ(mox_read32(SECOND + OBJ_HANDLER), NAME_STOCK_HANDLER);
        EXPECT_FALSE(u16(SECOND + OBJ_FLAGS) & 0x0400);  // never displayed
        // Nothing changed: nothing drawn.
        mox_write16(FRAME_COUNTER, 1);
        frame(SECOND);
        EXPECT_EQ(ram_changes(), guest_test::changes{});
        // Another character: its name only.
        mox_write8(RECORD + PR_CHARACTER, 1);
        frame(SECOND);
        EXPECT_EQ(cells(name, 3), name_cells(1));
        EXPECT_EQ(cells(name + 6, 3), (std::vector<uint16_t>{'N', 'E', 0}));  // the longer name's end stays
        EXPECT_EQ(mox_read32(label + 8), romset_synth::SELECTION_LABEL_CELLS[1]);
        // The selection is over: the handler after it from the next frame.
        mox_write8(PLAYER_ACTIVE, 0x80);
        frame(SECOND);
        EXPECT_EQ(mox_read32(SECOND + OBJ_HANDLER), NAME_STOCK_AFTER_HANDLER);
    }
}

TEST_F(SelectionTest, StockDigitsAreDrawnWhenTheStockOrTheCostChanges) {
    const struct {
        const char *name;
        // stock_cost is compared with drawn as a whole word, so a new cost alone brings a redraw
        // even though only the stock's digits are shown. A stock of 9 is drawn as 09.
        uint16_t stock_cost, drawn;
        uint8_t stage;
        bool draws;
        unsigned tens, units;
    } cases[] = {
        {"37", 0x0425, 0xFFFF, 3, true, 3, 7},
        {"37 on stage 0", 0x0425, 0x00FF, 0, true, 3, 7},
        {"the cost alone", 0x0525, 0x0425, 3, true, 3, 7},
        {"9", 0x0109, 0x0425, 3, true, 0, 9},
        {"99", 0x0063, 0x0425, 3, true, 9, 9},
        {"unchanged", 0x0425, 0x0425, 3, false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(RECORD + PR_SPECIAL_STOCK, c.stock_cost);
        mox_write16(SECOND + NAME_STOCK_DRAWN, c.drawn);
        const uint32_t at = TEXT_AREA + STOCK_CELL + (c.stage == 0 ? STOCK_STAGE0_DROP : 0);
        fill_canaries();
        // Here r19 is the player record and r13 the text area, unlike the in-game set-up, which
        // takes the text area in r19.
        cpu.r[19] = RECORD;
        cpu.r[20] = SECOND;
        cpu.r[13] = TEXT_AREA;
        EXPECT_TRUE(call(sub_06483D).returned());
        if (!c.draws) {
            EXPECT_EQ(ram_changes(), guest_test::changes{});
            // With nothing to draw the routine returns after touching r0 alone; a redraw also uses
            // r1 and r11.
            EXPECT_EQ(changed_registers(), (registers{0}));
            continue;
        }
        EXPECT_EQ(cells(at, 2), (std::vector<uint16_t>{digit(romset_synth::SELECTION_TENS_CODE, c.tens),
                                                      digit(romset_synth::SELECTION_UNITS_CODE, c.units)}));
        EXPECT_EQ(u16(SECOND + NAME_STOCK_DRAWN), c.stock_cost);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 11}));
    }
}

TEST_F(SelectionTest, AfterTheSelectionTheSlotMarksTheSpecialReadyTargetUntilThePlayerIsOut) {
    const struct {
        const char *name;
        unsigned player;
        uint8_t control;
        uint16_t stock_cost;
        // ready needs a stock of at least the cost: 0x0303 is 3 against 3, 0x0209 is 9 against 2,
        // and 0x0504 is 4 against 5. The control values 0x40 and 0xC0 keep the slot; with bit 2 or
        // 3 set, or with 0, the slot frees itself and marks nothing.
        bool frees, ready;
    } cases[] = {
        {"in play, stock covers the cost", 0, 0x40, 0x0303, false, true},
        {"player 2, stock above", 1, 0xC0, 0x0209, false, true},
        {"stock below the cost", 0, 0x40, 0x0504, false, false},
        {"no player", 0, 0x00, 0x0303, true, false},
        {"lives gone", 0, 0x48, 0x0303, true, false},
        {"continue countdown", 1, 0x44, 0x0303, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(STAGE_NUMBER, 3);
        // A player's pair of slots repeats every ACTOR_RECORD_SIZE, and the name and stock slot is
        // the second of the pair, with number 117 for player 1 and 119 for player 2.
        const uint32_t slot = HUD_OBJECTS + ACTOR_RECORD_SIZE * c.player + OBJECT_SLOT_SIZE;
        const uint32_t record = PLAYER_RECORDS + PLAYER_RECORD_SIZE * c.player;
        const uint32_t target = PLAYER_OBJECTS + ACTOR_RECORD_SIZE * c.player;
        mox_write16(slot + OBJ_FLAGS, 0x8000);
        mox_write8(slot + OBJ_SLOT_NUMBER, uint8_t(117 + 2 * c.player));
        mox_write32(slot + OBJ_HANDLER, NAME_STOCK_AFTER_HANDLER);
        mox_write32(slot + OBJ_OWNER, record);
        mox_write8(PLAYER_ACTIVE + c.player, c.control);
        mox_write16(record + PR_SPECIAL_STOCK, c.stock_cost);
        // The stock counts as drawn already and the frame is not 0, so no digits are drawn and the
        // ready mark is the only change left to count.
        mox_write16(slot + NAME_STOCK_DRAWN, c.stock_cost);
        mox_write16(FRAME_COUNTER, 7);
        mox_write32(target + ACTOR_GAUGE_KIND, 0x11000001);
        frame(slot);
        EXPECT_EQ(u16(slot + OBJ_FLAGS), c.frees ? 0u : 0x8000u);
        // Ready sets bit 2 of the target's word and leaves the other bits as they were.
        EXPECT_EQ(mox_read32(target + ACTOR_GAUGE_KIND), c.ready ? 0x11000005u : 0x11000001u);
        if (!c.frees) {
            EXPECT_EQ(ram_changes().size(), c.ready ? 1u : 0u);  // the digits stay as drawn
        }
    }
}

TEST_F(SelectionTest, OnFrame0TheSlotAfterTheSelectionDrawsNameAndStockAnew) {
    mox_write8(STAGE_NUMBER, 5);
    mox_write16(SECOND + OBJ_FLAGS, 0x8000);
    mox_write8(SECOND + OBJ_SLOT_NUMBER, 117);
    mox_write32(SECOND + OBJ_HANDLER, NAME_STOCK_AFTER_HANDLER);
    mox_write32(SECOND + OBJ_OWNER, RECORD);
    mox_write8(PLAYER_ACTIVE, 0x40);
    mox_write8(RECORD + PR_CHARACTER, 3);
    mox_write16(RECORD + PR_SPECIAL_STOCK, 0x0912);  // stock 18, cost 9
    // Equal to the stock, so the digits can only appear because the frame counter is 0.
    mox_write16(SECOND + NAME_STOCK_DRAWN, 0x0912);
    mox_write16(FRAME_COUNTER, 0);
    frame(SECOND);
    EXPECT_EQ(cells(TEXT_AREA + NAME_CELL, 4), name_cells(3));
    EXPECT_EQ(mox_read32(TEXT_AREA + LABEL_CELL + 8), romset_synth::SELECTION_LABEL_CELLS[3]);
    EXPECT_EQ(cells(TEXT_AREA + STOCK_CELL, 2), (std::vector<uint16_t>{digit(romset_synth::SELECTION_TENS_CODE, 1),
                                                                      digit(romset_synth::SELECTION_UNITS_CODE, 8)}));
    EXPECT_EQ(u16(SECOND + NAME_STOCK_DRAWN), 0x0912u);
    // A stock of 18 covers the cost of 9, so the ready bit is set in the same frame as the redraw.
    EXPECT_EQ(mox_read32(PLAYER_OBJECTS + ACTOR_GAUGE_KIND) & 4, 4u);
}

}  // namespace
