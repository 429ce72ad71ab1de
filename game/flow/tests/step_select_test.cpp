// The step-select screen: opened by free play and the four DIP switches,
// left and right through the 48 steps with wrap, button 1 to choose.
#include <gtest/gtest.h>

#include <array>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_101370);

namespace {

using namespace flow_test;

uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }

constexpr uint8_t LEFT = 0x80, RIGHT = 0x40, BUTTON1 = 0x01;  // player 1's port bits, active low
constexpr uint16_t DIGIT = 0x200;                            // the attribute word added to a digit's code

// Player 1's port byte from the frame given on, and what the screen shows
// after each frame: the word's high and low byte, the first and the last
// statistics number.
struct event {
    unsigned frame;
    uint8_t pressed;
};
const event timeline[] = {{3, LEFT}, {5, 0}, {9, RIGHT}, {11, 0}, {15, RIGHT}, {17, 0}, {21, BUTTON1}, {23, 0}};
using shown = std::array<uint16_t, 12>;
std::vector<shown> snapshots;

void on_frame() {
    const unsigned frame = unsigned(snapshots.size()) + 1;
    for (const event &e : timeline)
        if (e.frame == frame) mox_board.inputs[0] = uint8_t(~e.pressed);
    shown s{};
    for (unsigned k = 0; k < 2; k++) s[k] = mox_read16(0x31F0A0 + 2 * k), s[2 + k] = mox_read16(0x31F0A6 + 2 * k);
    for (unsigned k = 0; k < 4; k++) s[4 + k] = mox_read16(0x31F194 + 2 * k), s[8 + k] = mox_read16(0x31F8B2 + 2 * k);
    snapshots.push_back(s);
}

class StepSelectTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        live_board();
        snapshots.clear();
        for (uint8_t &b : mox_board.inputs) b = 0xFF;
        mox_write8(FREE_PLAY, 1);
        mox_write8(DIP_SWITCHES, 0x0F);
        mox_write8(IO_CONTROL, 0x84);
        mox_write8(SEQUENCE_STEP, 0x55);
    }
    void TearDown() override { program_frame_done = nullptr; }
};

// A word shown as two hexadecimal digits without a leading zero.
std::array<uint16_t, 2> byte_cells(unsigned value) {
    return {uint16_t(value >= 16 ? DIGIT + "0123456789ABCDEF"[value >> 4] : 0), uint16_t(DIGIT + "0123456789ABCDEF"[value & 15])};
}

TEST_F(StepSelectTest, LeftAndRightWrapAndButtonOneChoosesTheStep) {
    const uint8_t stage = rom8(STEP_STAGE_TABLE + 1);
    for (unsigned k = 0; k < 32; k++) mox_write16(STAGE_STATISTICS + 64 * stage + 2 * k, uint16_t(1000 + k));
    program_frame_done = on_frame;
    const uint64_t frames = cpu.frames;
    EXPECT_TRUE(call(sub_101370).returned());
    program_frame_done = nullptr;
    // Steps 47, 0 and 1 were shown, in that order.
    std::vector<std::array<uint16_t, 4>> words;
    for (const shown &s : snapshots) {
        const std::array<uint16_t, 4> w = {s[0], s[1], s[2], s[3]};
        if (words.empty() || words.back() != w) words.push_back(w);
    }
    const auto word_cells = [](uint16_t word) {
        const auto high = byte_cells(word >> 8), low = byte_cells(word & 0xFF);
        return std::array<uint16_t, 4>{high[0], high[1], low[0], low[1]};
    };
    EXPECT_EQ(words, (std::vector<std::array<uint16_t, 4>>{
                         {0, 0, 0, 0}, word_cells(0x0700), word_cells(0x0101), word_cells(0x0102)}));
    // Step 1's stage statistics: the first and the last of the 32 numbers.
    bool seen = false;
    for (const shown &s : snapshots)
        if (s[2] == word_cells(0x0102)[2] && s[3] == word_cells(0x0102)[3]) {
            EXPECT_EQ((std::array<uint16_t, 4>{s[4], s[5], s[6], s[7]}),
                      (std::array<uint16_t, 4>{DIGIT + '1', DIGIT + '0', DIGIT + '0', DIGIT + '0'}));
            EXPECT_EQ((std::array<uint16_t, 4>{s[8], s[9], s[10], s[11]}),
                      (std::array<uint16_t, 4>{DIGIT + '1', DIGIT + '0', DIGIT + '3', DIGIT + '1'}));
            seen = true;
        }
    EXPECT_TRUE(seen);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 1u);
    EXPECT_EQ(mox_read8(STAGE_NUMBER), stage);
    EXPECT_EQ(mox_read8(SCENE_INDEX), rom8(STEP_SCENE_TABLE + 1));
    EXPECT_EQ(mox_read16(STAGE_WORD), 0x0102u);
    // One frame after the choice, with the picture off and the text cleared.
    EXPECT_EQ(cpu.frames - frames, snapshots.size());
    EXPECT_GE(snapshots.size(), 22u);
    EXPECT_LE(snapshots.size(), 26u);
    EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW) & 2, 0u);
    EXPECT_EQ(cell(0x31F096), 0u);
    EXPECT_EQ(mox_read8(LAYER_CONTROL_SHADOW) & 0x2F, 0x2Fu);
}

TEST_F(StepSelectTest, TheTitleShowsUntilTheChoice) {
    mox_board.inputs[0] = uint8_t(~BUTTON1);
    const std::vector<uint16_t> title = text_cells(TEXT_STEP_SELECT);
    program_frame_done = [] {
        if (snapshots.empty()) snapshots.push_back({mox_read16(0x31F096)});
    };
    EXPECT_TRUE(call(sub_101370).returned());
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0][0], title[0]);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 0u);  // step 0 without a move
}

TEST_F(StepSelectTest, ClosedWithoutFreePlayOrAllFourSwitches) {
    for (const auto &[free_play, dips] : {std::pair<uint8_t, uint8_t>{0, 0x0F}, {1, 0x07}, {1, 0x0E}}) {
        SCOPED_TRACE(int(dips));
        mox_write8(FREE_PLAY, free_play);
        mox_write8(DIP_SWITCHES, dips);
        const uint64_t frames = cpu.frames;
        EXPECT_TRUE(call(sub_101370).returned());
        EXPECT_EQ(cpu.frames, frames);
        EXPECT_EQ(mox_read8(SEQUENCE_STEP), 0x55u);
        EXPECT_EQ(ram_changes(), (guest_test::changes{}));
    }
}

}  // namespace
