// The palette fade steps over palette_buffer against a model of the steps
// (fade_cases.py): brighten limited on the whole colour words by the saved
// copy, darken one unit per non-zero component; both drop bit 15 and change
// only r0-r11 and palette_buffer.
#include <array>
#include <cstdint>

#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11CD36);
V60_EXTERN(sub_11CDA2);

namespace {

struct fade_case {
    std::array<uint16_t, 1024> buffer, saved, brightened, darkened;
};
#include "fade_cases.inc"

using namespace stage_test;

class FadeSteps : public AttackTest {
  protected:
    void lay(const std::array<uint16_t, 1024> &buffer, const std::array<uint16_t, 1024> &saved) {
        for (uint32_t i = 0; i < 1024; i++) {
            mox_write16(PALETTE_BUFFER + 2 * i, buffer[i]);
            mox_write16(PALETTE_BUFFER_COPY + 2 * i, saved[i]);
        }
    }
    void expect_buffer(const std::array<uint16_t, 1024> &want) {
        for (uint32_t i = 0; i < 1024; i++) EXPECT_EQ(mox_read16(PALETTE_BUFFER + 2 * i), want[i]) << i;
    }
    // Only r0-r11 and the buffer changed.
    void expect_kept() {
        for (unsigned n : changed_registers()) EXPECT_LE(n, 11u) << n;
        for (const guest_test::change &ch : ram_changes())
            EXPECT_TRUE(ch.address >= PALETTE_BUFFER && ch.address < PALETTE_BUFFER + 2048) << std::hex << ch.address;
    }
    uint16_t colour(unsigned r, unsigned g, unsigned b) { return uint16_t(r | g << 5 | b << 10); }
};

TEST_F(FadeSteps, BrightenAndDarkenFollowTheModel) {
    for (const fade_case &c : FADE_CASES) {
        SetUp();
        lay(c.buffer, c.saved);
        fill_canaries();
        EXPECT_TRUE(call(sub_11CD36).returned());
        expect_buffer(c.brightened);
        expect_kept();
        lay(c.buffer, c.saved);
        fill_canaries();
        EXPECT_TRUE(call(sub_11CDA2).returned());
        expect_buffer(c.darkened);
        expect_kept();
    }
}

// (12, 0, 2) toward (20, 3, 10): green rises past 3 while blue is below
// its saved value, then snaps back.
TEST_F(FadeSteps, BrightenClimbsOnTheWholeWordsAsInTheWorkedExample) {
    mox_write16(PALETTE_BUFFER, colour(12, 0, 2));
    mox_write16(PALETTE_BUFFER_COPY, colour(20, 3, 10));
    mox_write16(PALETTE_BUFFER + 2, 0x0000);
    mox_write16(PALETTE_BUFFER_COPY + 2, 0x7FFF);
    for (unsigned step = 1; step <= 12; step++) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(call(sub_11CD36).returned());
        if (step == 8) {
            EXPECT_EQ(mox_read16(PALETTE_BUFFER), colour(20, 8, 10));
        }
        if (step >= 9) {
            EXPECT_EQ(mox_read16(PALETTE_BUFFER), colour(20, 3, 10));
        }
        EXPECT_EQ(mox_read16(PALETTE_BUFFER + 2), colour(step, step, step));
    }
}

TEST_F(FadeSteps, DarkenLeavesBlackAsItIs) {
    mox_write16(PALETTE_BUFFER + 6, 0x0000);
    mox_write16(PALETTE_BUFFER + 8, 0x8000);
    mox_write16(PALETTE_BUFFER + 10, colour(1, 0, 31));
    ASSERT_TRUE(call(sub_11CDA2).returned());
    EXPECT_EQ(mox_read16(PALETTE_BUFFER + 6), 0u);
    EXPECT_EQ(mox_read16(PALETTE_BUFFER + 8), 0u);
    EXPECT_EQ(mox_read16(PALETTE_BUFFER + 10), colour(0, 0, 30));
}

}  // namespace
