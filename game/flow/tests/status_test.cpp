// The per-player status objects: creation, the messages of each coin
// situation, the requests of the slot manager, the fixed sprite while the
// game drives the players, and the walk of a message list.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Runs the guest routines that create a player's status object, update it once a frame and walk
// its message list, then checks the fields they leave in guest memory. The fixture creates the
// objects first; a test then writes a coin block, a flag or a request, calls frame() for one
// update and reads the object back. A request that the object raises itself is served only by the
// next update, so several checks come in pairs of frames. Expected animations and palettes are
// computed from the program image.
V60_EXTERN(sub_101DC1);
V60_EXTERN(sub_101E19);
V60_EXTERN(sub_102070);
V60_EXTERN(sub_133665);

namespace {

using namespace flow_test;
using romset_synth::FLOW_ANIM_SCRIPTS;
using romset_synth::FLOW_MESSAGE_LISTS;

constexpr uint32_t OBJECT = HUD_OBJECTS;  // player 1's status object
// One byte per palette slot, counting its holders: the fixed sprite's slot must go to 1 and back
// to 0.
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
// Animation a's script (after its palette id) and its palette id.
constexpr uint32_t script(unsigned a) { return FLOW_ANIM_SCRIPTS + 0x100 * a + 2; }
// The id is stored low byte first in the two bytes just before the script.
uint16_t palette_of(unsigned a) { return uint16_t(rom8(script(a) - 2) | rom8(script(a) - 1) << 8); }
// The animations of message m's list, in order.
std::vector<unsigned> animations_of(unsigned m) {
    std::vector<unsigned> v;
    // Each list has 8 bytes, and a byte with bit 7 set ends it, so message 2's list starts at +16.
    // The end mark itself is not returned.
    for (uint32_t a = FLOW_MESSAGE_LISTS + 8 * m; !(rom8(a) & 0x80); a++) v.push_back(rom8(a));
    return v;
}

class StatusTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        EXPECT_TRUE(call(sub_133665).returned());
        // 0x0C is the ordinary state of play here. Tests add 0x40 for a pending game over (0x4C)
        // or 0x80 while the game drives the players (0x8C).
        mox_write8(GAME_FLAGS, 0x0C);
        mox_write8(STAGE_NUMBER, 1);
        EXPECT_TRUE(call(sub_101DC1).returned());
    }
    // Updates player 1's object alone; the routine takes it in r20 and must leave r20 unchanged. A
    // failed ASSERT leaves only this helper, so the calling test goes on.
    void frame() {
        cpu.r[20] = OBJECT;
        ASSERT_TRUE(call(sub_101E19).returned());
        ASSERT_EQ(cpu.r[20], OBJECT);
    }
    static unsigned u8(uint32_t offset) { return mox_read8(OBJECT + offset); }
    static unsigned u16(uint32_t offset) { return mox_read16(OBJECT + offset); }
    static unsigned message() { return u8(STATUS_MESSAGE); }
};

TEST_F(StatusTest, CreatedForEachPlayerSlotAtItsHudColumn) {
    // SetUp has already created objects, so the whole pool is overwritten first. A slot that still
    // holds 0x5A5A was not touched by the second creation.
    for (uint32_t a = HUD_OBJECTS; a < EFFECT_OBJECT; a += 2) mox_write16(a, 0x5A5A);
    mox_write8(PLAYER_SLOT_COUNT, 2);
    EXPECT_TRUE(call(sub_101DC1).returned());
    for (unsigned i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const uint32_t o = status_object(i);
        if (i >= 2) {
            EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x5A5Au);
            continue;
        }
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0xA000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), STATUS_HANDLER);
        EXPECT_EQ(mox_read32(o + OBJ_OWNER), record(i));
        EXPECT_EQ(mox_read8(o + OBJ_ACTION_REQUEST), 1u);
        EXPECT_EQ(mox_read8(o + STATUS_MESSAGE), 0xFFu);
        const uint32_t area = mox_read32(record(i) + PR_TEXT_AREA);
        // The low seven bits of the text address are the byte offset in a row of 2-byte cells, so
        // each column adds 8. Column 5 has offset 10, giving 40 + 4136 = 4176.
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_X), ((area & 0x7E) << 2) + 4136);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_DEPTH), 4111u);
    }
}

struct message_case {
    const char *name;
    uint8_t free_play, credits_to_start;
    // The high byte counts credits and the low byte coins short of one: 0x0201 is two credits and
    // one coin.
    uint16_t block;
    unsigned message;
};

const message_case join_messages[] = {
    {"enough credits", 0, 1, 0x0100, 0},
    {"no coins", 0, 1, 0x0000, 1},
    {"coins short of a credit", 0, 1, 0x0002, 2},
    {"two to start: enough", 0, 2, 0x0201, 3},
    {"two to start: no coins", 0, 2, 0x0000, 4},
    {"two to start: one credit", 0, 2, 0x0100, 5},
    {"free play whatever the block", 1, 2, 0x0000, 0},
};

TEST_F(StatusTest, TheJoinPromptFollowsTheCoinSituation) {
    for (const message_case &c : join_messages) {
        SCOPED_TRACE(c.name);
        // Every case needs a new object, since it is the request 1 left by creation that makes the
        // next frame choose a message.
        SetUp();
        mox_write8(FREE_PLAY, c.free_play);
        mox_write8(SETTING_CREDITS_TO_START, c.credits_to_start);
        mox_write16(coin_block(0), c.block);
        frame();
        EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 0u);
        EXPECT_EQ(u8(OBJ_STATE), 0u);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(mox_read32(OBJECT + STATUS_MESSAGE_LIST), FLOW_MESSAGE_LISTS + 8 * c.message);
        // The list's first animation is running, with its palette.
        const unsigned first = animations_of(c.message).front();
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), script(first));
        EXPECT_EQ(u16(OBJ_PALETTE_ID), palette_of(first));
        EXPECT_NE(u8(OBJ_PALETTE_SLOT), 0u);
        // The index names the next entry to take, so it is already past the first animation.
        EXPECT_EQ(u8(STATUS_LIST_INDEX), 1u);
        if (!c.free_play) {
            EXPECT_EQ(u16(STATUS_COINS), c.block);
        }
        EXPECT_EQ(u16(OBJ_DEPTH_INT), STATUS_DEPTH);
    }
}

TEST_F(StatusTest, ACoinAsksForTheMessageOfTheNewSituation) {
    mox_write16(coin_block(0), 0x0000);
    frame();
    EXPECT_EQ(message(), 1u);
    mox_write16(coin_block(0), 0x0100);
    frame();  // the watch sees the change: request 1
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 1u);
    // The old message stays for the frame that notices the coin; only the following frame replaces
    // it.
    EXPECT_EQ(message(), 1u);
    frame();
    EXPECT_EQ(message(), 0u);
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 0u);
    // Under free play the watch is off.
    mox_write8(FREE_PLAY, 1);
    mox_write16(coin_block(0), 0x0000);
    frame();
    // The block went from 0x0100 to 0, a change that would have raised request 1 without free
    // play.
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 0u);
}

TEST_F(StatusTest, TheGameOverMessageReturnsToTheJoinPromptClearingThePortraitRows) {
    frame();
    mox_write8(OBJECT + OBJ_ACTION_REQUEST, 2);
    frame();
    EXPECT_EQ(u8(OBJ_STATE), 1u);
    EXPECT_EQ(message(), 6u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), script(animations_of(6).front()));
    const uint32_t area = mox_read32(record(0) + PR_TEXT_AREA);
    // Ten cells in each of the area's rows 1 and 2 get a non-zero value, so that the clearing can
    // be seen.
    for (unsigned k = 0; k < 10; k++) mox_write16(area + TEXT_ROW + 2 * k, 0x0F0F), mox_write16(area + 2 * TEXT_ROW + 2 * k, 0x0F0F);
    // During a pending game over only this message goes on.
    mox_write8(GAME_FLAGS, 0x4C);
    unsigned frames = 0;
    // The limit of 500 ends the loop if the message never asks for the join prompt.
    while (u8(OBJ_ACTION_REQUEST) == 0 && frames < 500) {
        frame();
        frames++;
    }
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 1u);
    EXPECT_EQ(cells(area + TEXT_ROW, 10), std::vector<uint16_t>(10, 0));
    EXPECT_EQ(cells(area + 2 * TEXT_ROW, 10), std::vector<uint16_t>(10, 0));
    // Three frames of 30 in the synthetic script, from its first frame.
    EXPECT_GT(frames, 60u);
    // The nominal length is 90 frames. More than 60 means the third animation frame was reached,
    // and fewer than 95 that the list was not played twice.
    EXPECT_LT(frames, 95u);
    // The flags still hold 0x4C, so request 1 must be served even while the game over is pending.
    frame();
    EXPECT_EQ(u8(OBJ_STATE), 0u);
    EXPECT_EQ(message(), 1u);  // the block is empty
}

TEST_F(StatusTest, OnlyTheGameOverMessageRunsWhileAGameOverIsPending) {
    frame();
    mox_write8(GAME_FLAGS, 0x4C);
    const unsigned timer = u8(OBJ_FRAME_TIMER), index = u8(OBJ_FRAME_INDEX);
    // Cleared after the first frame has run, so a zero at the end shows that none of the ten later
    // frames wrote it.
    mox_write16(0x20F180 + 2 * 765, 0);
    for (int n = 0; n < 10; n++) frame();
    EXPECT_EQ(u8(OBJ_FRAME_TIMER), timer);
    EXPECT_EQ(u8(OBJ_FRAME_INDEX), index);
    EXPECT_EQ(mox_read16(0x20F180 + 2 * 765), 0u);  // not displayed
}

TEST_F(StatusTest, TheCountdownRequestsPickTheContinueMessageAndRestart) {
    struct countdown_case {
        uint16_t block;
        unsigned message;
    };
    // The choice follows the join prompt for one credit to start, with numbers 7 higher: 0x0003
    // has coins but no credit, so 2 becomes 9.
    for (const countdown_case c : {countdown_case{0x0100, 7}, countdown_case{0x0000, 8}, countdown_case{0x0003, 9}}) {
        SCOPED_TRACE(c.message);
        SetUp();
        mox_write16(coin_block(0), c.block);
        // Serves the request left by creation, so that the 4 written below is the only one
        // waiting.
        frame();
        // Request 4: the countdown starts.
        mox_write8(OBJECT + OBJ_FRAME_INDEX, 7);
        mox_write8(OBJECT + OBJ_ACTION_REQUEST, 4);
        frame();
        EXPECT_EQ(u8(OBJ_STATE), 2u);
        EXPECT_EQ(message(), c.message);
        // Its first frame shows the kept frame zoomed and takes the list's
        // first animation, which turns the alternation back.
        EXPECT_EQ(u8(OBJ_DRAW_KIND), 5u);
        EXPECT_EQ(u8(STATUS_ALTERNATE), 0u);
        EXPECT_EQ(u8(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), script(animations_of(c.message).front()));
        // Request 5 with the digit's frame: the next animation of the list.
        for (int n = 0; n < 5; n++) frame();
        // The frame index falls by two for each higher digit: digit 4 gives 21 - 8 = 13, digit 9
        // gives 3.
        mox_write8(OBJECT + OBJ_FRAME_INDEX, 21 - 2 * 4);
        mox_write8(OBJECT + OBJ_ACTION_REQUEST, 5);
        frame();
        EXPECT_EQ(u8(OBJ_STATE), 2u);
        EXPECT_EQ(u8(STATUS_ALTERNATE), 0u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), script(animations_of(c.message).front()));
        EXPECT_EQ(u8(STATUS_LIST_INDEX), 1u);
        EXPECT_EQ(message(), c.message);
    }
}

TEST_F(StatusTest, CoinsDuringTheCountdownStartItAgainAt9) {
    mox_write16(coin_block(0), 0x0000);
    frame();
    mox_write8(OBJECT + OBJ_ACTION_REQUEST, 4);
    frame();
    EXPECT_EQ(message(), 8u);
    // The low byte holds the frames left and the high byte the digit, here 5 frames of digit 3.
    // The restart value 2425 is 9 * 256 + 121, so both are replaced together.
    mox_write16(record(0) + PR_CONTINUE_FRAMES, 0x0305);
    mox_write16(coin_block(0), 0x0100);
    frame();
    // During the countdown the coin watch raises 4, not the join prompt's request 1.
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 4u);
    EXPECT_EQ(mox_read16(record(0) + PR_CONTINUE_FRAMES), 2425u);  // 121 frames of digit 9
    frame();
    EXPECT_EQ(message(), 7u);
    // Credits spent (a continue): request 3, the new message's entry again.
    mox_write16(coin_block(0), 0x0000);
    frame();
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 3u);
    frame();
    EXPECT_EQ(message(), 8u);
    EXPECT_EQ(u8(OBJ_STATE), 2u);
}

TEST_F(StatusTest, TheFixedSpriteWhileTheGameDrivesThePlayers) {
    frame();
    // Noted before the switch, because the object must keep this pair aside while the fixed sprite
    // uses the normal palette fields.
    const unsigned palette = u16(OBJ_PALETTE_ID), slot = u8(OBJ_PALETTE_SLOT);
    mox_write8(GAME_FLAGS, 0x8C);
    mox_write8(STAGE_NUMBER, 0);
    mox_write8(OBJECT + OBJ_ACTION_REQUEST, 2);
    // Three frames, not one, show that the fixed palette is taken once: a slot taken again every
    // frame would have a count of 3 below.
    for (int n = 0; n < 3; n++) frame();
    EXPECT_EQ(u16(OBJ_FLAGS) & 0x1000, 0x1000u);
    EXPECT_EQ(u16(OBJ_SPRITE_ID), STATUS_FIXED_SPRITE);
    EXPECT_EQ(u16(OBJ_PALETTE_ID), STATUS_FIXED_PALETTE);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * STATUS_FIXED_SPRITE);
    EXPECT_EQ(u16(STATUS_KEPT_PALETTE_ID), palette);
    EXPECT_EQ(u8(STATUS_KEPT_PALETTE_SLOT), slot);
    EXPECT_EQ(u16(OBJ_DEPTH_INT), STATUS_DEPTH_STAGE0);
    EXPECT_EQ(u8(OBJ_ACTION_REQUEST), 2u);  // served later
    const unsigned fixed_slot = u8(OBJ_PALETTE_SLOT);
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + fixed_slot), 1u);
    // Back in play: the palette comes back, the request is served.
    mox_write8(GAME_FLAGS, 0x0C);
    // This single frame must do both: restore the kept palette, releasing the fixed one, and serve
    // the request 2 that has waited since the switch.
    frame();
    EXPECT_EQ(u16(OBJ_FLAGS) & 0x1000, 0u);
    EXPECT_EQ(u8(STATUS_KEPT_PALETTE_SLOT), 0u);
    EXPECT_EQ(u16(STATUS_KEPT_PALETTE_ID), 0u);
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + fixed_slot), 0u);
    EXPECT_EQ(u8(OBJ_STATE), 1u);
    EXPECT_EQ(message(), 6u);
}

TEST_F(StatusTest, TheListWalkStartsAgainOnceAtItsEndMark) {
    struct walk_case {
        std::vector<uint8_t> list;
        uint8_t index;
        int animation;  // -1: none taken
        uint8_t index_after;
    };
    // At index 2 the first list gives 0x80, so the walk goes back to 0, takes 3 and leaves index
    // 1. In the last list 0x82 sends it back to 0x81, a second mark, so it gives up with the index
    // still 1. Without that limit a list of marks alone would never end.
    const walk_case cases[] = {
        {{3, 5, 0x80}, 1, 5, 2},
        {{3, 5, 0x80}, 2, 3, 1},
        {{0x80}, 0, -1, 0},
        {{0x81, 0x82}, 1, -1, 1},
    };
    for (const walk_case &c : cases) {
        SCOPED_TRACE(int(c.index));
        SetUp();
        for (unsigned k = 0; k < c.list.size(); k++) mox_write8(0x20C200 + k, c.list[k]);
        mox_write32(OBJECT + STATUS_MESSAGE_LIST, 0x20C200);
        mox_write8(OBJECT + STATUS_LIST_INDEX, c.index);
        // Marker values: when no animation is taken, both the script pointer and the palette id
        // must keep them.
        mox_write32(OBJECT + OBJ_ANIM, 0x12345678);
        mox_write16(OBJECT + OBJ_PALETTE_ID, 0x4321);
        cpu.r[20] = OBJECT;
        // Calls the walk directly, without an update, so no request or frame timer can move the
        // index.
        EXPECT_TRUE(call(sub_102070).returned());
        EXPECT_EQ(u8(STATUS_LIST_INDEX), c.index_after);
        if (c.animation < 0) {
            EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), 0x12345678u);
            EXPECT_EQ(u16(OBJ_PALETTE_ID), 0x4321u);
        } else {
            EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), script(c.animation));
            EXPECT_EQ(u16(OBJ_PALETTE_ID), palette_of(c.animation));
        }
    }
}

}  // namespace
