// Stage 6's palette sequence: the first level step 44 frames after the
// creation, twelve steps up and twelve down one every 4 frames, the mixer
// level byte over bits 8-10 with the commit asked for at each step, the sets
// 9 and 10 at the turns, effect_index 0xFF from the creation and from each
// restart until the next state-0 frame; the end at the bottom of a fade
// from camera_x 0x1200 (signed). The palette animation loader against a
// model of the block format (palette_animation_model.py).
#include "game/stage/tests/stage_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/kit.h"

V60_EXTERN(sub_067FE8);
V60_EXTERN(sub_0680C6);
V60_EXTERN(sub_06984F);

namespace {

using namespace stage_test;

struct chain_case {
    uint8_t set;
    uint32_t first;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> rom;
    std::vector<uint8_t> image;
};

const chain_case CHAIN_CASES[] = {
#include "palette_animation_cases.inc"
};

unsigned rom8(uint32_t a) { return guest_test::program_image()[a]; }
unsigned rom16(uint32_t a) { return rom8(a) | rom8(a + 1) << 8; }

constexpr uint32_t SEQUENCE = small_record(0);
constexpr uint16_t MIXER_BEFORE = 0xA5A5;
// The requests this object makes: the mixer commit (bit 9), the whole
// video register shadow (bit 2); the frame's other code asks for others.
constexpr uint32_t REQUEST_BITS = 0x204;

class PaletteSequenceTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        mox_write16(MIXER_CONTROL_SHADOW, MIXER_BEFORE);
        mox_write16(LAYER_CONTROL_SHADOW, 0x0021);
        mox_write32(FRAME_REQUEST_BITS, 0);
        hand_over(SEQUENCE);
    }
    void create() {
        const auto r = run(sub_067FE8, SEQUENCE);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10, 11}));
        EXPECT_EQ(r.target, guest_test::RETURN_SENTINEL);
    }
    static unsigned set() { return u8(PALETTE_ANIMATION); }
    static unsigned level_byte(unsigned level) { return rom8(SEQUENCE_LEVELS + level); }
};

// The set's image as the loader makes it from a chain in ROM.
void expect_set_image(unsigned set_number, uint32_t first) {
    EXPECT_EQ(u8(PALETTE_ANIMATION), set_number);
    EXPECT_EQ(u8(PALETTE_ANIMATION + 1), 0xFFu);
    const unsigned count = rom16(first - 2);
    EXPECT_EQ(u16(PALETTE_ANIMATION + 2), count);
    uint32_t r = first;
    for (unsigned i = 0; i < count; i++) {
        const uint32_t b = PALETTE_ANIMATION + 4 + 12 * i;
        EXPECT_EQ(u8(b), rom8(r + 8)) << i;
        EXPECT_EQ(u8(b + 1), rom8(r + 3)) << i;
        EXPECT_EQ(u32(b + 4), r + 10) << i;
        EXPECT_EQ(u16(b + 8), rom16(r)) << i;
        EXPECT_EQ(u16(b + 10), rom8(r + 2)) << i;
        r = (rom16(r + 4) | rom16(r + 6) << 16) - 8;
    }
}

TEST_F(PaletteSequenceTest, TheLoaderMatchesTheModelOfTheBlockFormat) {
    for (const chain_case &c : CHAIN_CASES) {
        SCOPED_TRACE(std::to_string(c.set) + " " + std::to_string(c.first));
        for (const auto &[address, bytes] : c.rom)
            for (size_t k = 0; k < bytes.size(); k++) guest_test::put8(uint32_t(address + k), bytes[k]);
        for (uint32_t k = 0; k < 0x100; k++) mox_write8(PALETTE_ANIMATION + k, uint8_t(0x5A ^ k));
        fill_canaries();
        cpu.r[0] = 0x12345600 | c.set;
        cpu.r[11] = c.first;
        EXPECT_TRUE(call(sub_06984F).returned());
        const guest_test::registers changed = c.image.size() > 4 ? guest_test::registers{1, 10, 11} : guest_test::registers{1, 10};
        EXPECT_EQ(changed_registers(), changed);
        std::vector<uint8_t> image;
        for (uint32_t k = 0; k < c.image.size(); k++) image.push_back(uint8_t(u8(PALETTE_ANIMATION + k)));
        EXPECT_EQ(image, c.image);
        // Nothing behind the last block (with a count of 0, no block at all).
        for (uint32_t k = uint32_t(c.image.size()); k < 0x100; k++)
            ASSERT_EQ(u8(PALETTE_ANIMATION + k), unsigned(0x5A ^ k)) << k;
    }
}

TEST_F(PaletteSequenceTest, TheLevelStepPutsItsByteOverBitsEightToTen) {
    for (unsigned level = 0; level <= 12; level++) {
        for (const uint16_t before : {uint16_t(0xFFFF), uint16_t(0x0000), uint16_t(0x5A5A)}) {
            mox_write16(MIXER_CONTROL_SHADOW, before);
            mox_write32(FRAME_REQUEST_BITS, 0x00000004);
            fill_canaries();
            cpu.r[0] = level;
            EXPECT_TRUE(call(sub_0680C6).returned());
            const guest_test::registers changed = level_byte(level) << 8 != level ? guest_test::registers{0} : guest_test::registers{};
            EXPECT_EQ(changed_registers(), changed);
            EXPECT_EQ(u16(MIXER_CONTROL_SHADOW), unsigned(((before & 0xF8FF) | level_byte(level) << 8) & 0xFFFF))
                << level << " " << before;
            EXPECT_EQ(u32(FRAME_REQUEST_BITS), 0x00000204u);
        }
    }
}

TEST_F(PaletteSequenceTest, ItStepsUpAndDownAndAlternatesTheSetsBelowTheThreshold) {
    mox_write16(CAMERA_X, SEQUENCE_END_X - 1);
    create();
    EXPECT_EQ(u16(SEQUENCE + OBJ_FLAGS), STAGE_ACTIVE);
    EXPECT_EQ(u32(SEQUENCE + OBJ_HANDLER), SEQUENCE_HANDLER);
    EXPECT_EQ(u8(SEQUENCE + OBJ_FRAME_TIMER), 44u);
    EXPECT_EQ(u8(SEQUENCE + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(u8(SEQUENCE + OBJ_STATE), 0u);
    EXPECT_EQ(u8(EFFECT_INDEX), 0xFFu);
    EXPECT_EQ(u16(MIXER_CONTROL_SHADOW), MIXER_BEFORE);
    expect_set_image(9, SEQUENCE_CHAIN_9);
    ASSERT_EQ(u16(PALETTE_ANIMATION + 2), 3u);  // the synthetic set's chain of three
    const palette_counts before = counts();

    // The levels expected at each step: up 1..12 from frame 44, down 11..0
    // from frame 92, then again from frame 180 after the restart at 136.
    std::vector<std::pair<unsigned, unsigned>> steps;
    for (unsigned round = 0; round < 2; round++) {
        const unsigned start = 136 * round;
        for (unsigned k = 0; k < 12; k++) steps.push_back({start + 44 + 4 * k, k + 1});
        for (unsigned k = 0; k < 12; k++) steps.push_back({start + 92 + 4 * k, 11 - k});
    }
    uint16_t mixer = MIXER_BEFORE;
    size_t next = 0;
    std::vector<unsigned> levels;
    for (unsigned f = 1; f <= 272; f++) {
        mox_write32(FRAME_REQUEST_BITS, 0);
        frame();
        const bool step = next < steps.size() && steps[next].first == f;
        if (step) {
            mixer = uint16_t((mixer & 0xF8FF) | level_byte(steps[next].second) << 8);
            levels.push_back(u8(SEQUENCE + OBJ_FRAME_INDEX));
            next++;
        }
        ASSERT_EQ(u16(MIXER_CONTROL_SHADOW), mixer) << f;
        ASSERT_EQ(u32(FRAME_REQUEST_BITS) & REQUEST_BITS, step ? 0x200u : 0u) << f;
        ASSERT_EQ(u8(EFFECT_INDEX), f == 136 || f == 272 ? 0xFFu : 0u) << f;
        ASSERT_EQ(set(), (f >= 88 && f < 136) || (f >= 224 && f < 272) ? 10u : 9u) << f;
        ASSERT_EQ(u16(SEQUENCE + OBJ_FLAGS), STAGE_ACTIVE) << f;
        if (f == 88) expect_set_image(10, SEQUENCE_CHAIN_10);
        if (f == 136) {
            expect_set_image(9, SEQUENCE_CHAIN_9);
            EXPECT_EQ(u8(SEQUENCE + OBJ_FRAME_TIMER), 44u);
            EXPECT_EQ(u8(SEQUENCE + OBJ_STATE), 0u);
        }
    }
    EXPECT_EQ(next, steps.size());
    std::vector<unsigned> expected;
    for (const auto &s : steps) expected.push_back(s.second);
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(counts(), before);  // no palette slot, never displayed
    EXPECT_FALSE(on_screen(SEQUENCE));
}

TEST_F(PaletteSequenceTest, AtTheBottomFromTheThresholdItStartsSetSevenAndEnds) {
    const struct {
        uint16_t camera_x;
        bool ends;
    } cases[] = {{0x1200, true}, {0x7FFF, true}, {0x11FF, false}, {0x8000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.camera_x);
        SetUp();
        create();
        mox_write16(CAMERA_X, c.camera_x);
        frames(135, [](unsigned) { mox_write32(FRAME_REQUEST_BITS, 0); });
        EXPECT_EQ(u8(SEQUENCE + OBJ_FRAME_INDEX), 1u);
        const uint16_t mixer = u16(MIXER_CONTROL_SHADOW);
        frame();
        EXPECT_EQ(u8(SEQUENCE + OBJ_FRAME_INDEX), 0u);
        const uint16_t bottom = uint16_t((mixer & 0xF8FF) | level_byte(0) << 8);
        if (c.ends) {
            EXPECT_EQ(u16(SEQUENCE + OBJ_FLAGS), 0u);
            expect_set_image(7, SEQUENCE_CHAIN_7);
            EXPECT_EQ(u16(PALETTE_ANIMATION + 2), 1u);
            EXPECT_EQ(u16(MIXER_CONTROL_SHADOW), bottom & 0xF0FF);
            EXPECT_EQ(u32(FRAME_REQUEST_BITS) & REQUEST_BITS, 0x204u);
            EXPECT_EQ(u16(LAYER_CONTROL_SHADOW), 0x0029u);
            EXPECT_EQ(u8(EFFECT_INDEX), 0u);
            frames(50);
            EXPECT_EQ(u16(MIXER_CONTROL_SHADOW), bottom & 0xF0FF);  // never run again
        } else {
            EXPECT_EQ(u16(SEQUENCE + OBJ_FLAGS), STAGE_ACTIVE);
            expect_set_image(9, SEQUENCE_CHAIN_9);
            EXPECT_EQ(u16(MIXER_CONTROL_SHADOW), bottom);
            EXPECT_EQ(u32(FRAME_REQUEST_BITS) & REQUEST_BITS, 0x200u);
            EXPECT_EQ(u16(LAYER_CONTROL_SHADOW), 0x0021u);
            EXPECT_EQ(u8(EFFECT_INDEX), 0xFFu);
        }
    }
}

}  // namespace
