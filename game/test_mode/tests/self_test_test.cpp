// The ROM and RAM self test on the synthetic set: its result screen, its
// wait state, and one whole run over patterned memory watched tick by tick
// from the board's time hook.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/test_mode/tests/test_mode_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_13883C);
V60_EXTERN(sub_138C30);
V60_EXTERN(sub_138C45);

extern std::vector<uint32_t> interrupt_probe_returns;

namespace {

using namespace test_mode_test;

constexpr uint32_t RESULTS = 0x20B1E0;
constexpr uint32_t RESULT_CELLS = 0x13A73C, RESULT_WORDS = 0x13A762;
constexpr uint32_t HOLD_FLAG = 0x701FFF;
constexpr uint32_t PROMPT_TEXTS = 0x13B68B;

// The result screen as the synthetic set's page text, cell table and words
// make it, for the given codes.
halves result_screen(const std::vector<uint8_t> &codes) {
    halves t(30 * 64, 0);
    const auto put = [&t](uint32_t at, const halves &cells) {
        for (size_t i = 0; i < cells.size(); i++) t[(at - 0x31F000) / 2 + i] = cells[i];
    };
    put(cell(2, 12), text_cells("SELF", 0x0E));
    put(cell(2, 16), text_cells(" TEST", 0x0C));
    put(cell(5, 2), text_cells("ROM", 0x06));
    put(cell(11, 2), text_cells("RAM", 0x06));
    for (uint32_t item = 0; item < 19; item++) {
        const uint32_t word = RESULT_WORDS + 6 * codes[item];
        std::string characters;
        for (uint32_t k = 1; k <= 4; k++) characters += char(guest_test::program_image()[word + k]);
        put(0x310000 | peek16(RESULT_CELLS + 2 * item), text_cells(characters, guest_test::program_image()[word]));
    }
    return t;
}

halves text_layer() { return halfwords(0x31F000, 30 * 64); }

class SelfTest : public TestModeTest {};

TEST_F(SelfTest, ResultScreenPrintsThePageTextAndEveryItemsWord) {
    std::vector<uint8_t> codes;
    for (uint32_t item = 0; item < 19; item++) codes.push_back(uint8_t((item * 3 + 1) % 4));
    for (uint32_t item = 0; item < 19; item++) poke8(RESULTS + item, codes[item]);
    poke16(cell(5, 30), 0x0441);  // cells the screen does not write stay
    fill_canaries();
    cpu.cy = 1;
    const auto run = call(sub_138C45);
    EXPECT_TRUE(run.returned());
    halves expected = result_screen(codes);
    expected[64 * 5 + 30] = 0x0441;
    EXPECT_EQ(text_layer(), expected);
    EXPECT_EQ(guest_test::flags(), "Z");  // from the clear of r21's low byte, after the count's SUB cleared CY
    EXPECT_EQ(cpu.r[9], 0u);
    EXPECT_EQ(cpu.r[10], 0x20B1F3u);
    EXPECT_EQ(cpu.r[11], 0x13A762u);
    EXPECT_EQ(cpu.r[12], (0x310000 | peek16(RESULT_CELLS + 2 * 18)) + 8);
    EXPECT_EQ(cpu.r[21], 0xCA15A500u);
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 9, 10, 11, 12, 13, 21}));
    // The page text's print returned to 0x138C4F: its return address is
    // still on the stack below the sentinel.
    EXPECT_EQ(peek32(guest_test::MAIN_STACK_TOP - 8), 0x138C4Fu);
}

TEST_F(SelfTest, WaitStateLeavesOnTestOnlyAndBlinksThePrompt) {
    for (const uint8_t pressed : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(pressed));
        poke32(STATE, 0x138C30);
        for (uint32_t c = 0; c < 40; c++) poke16(cell(27, c), 0);
        poke32(BLINK_TARGET, mox_read32(PROMPT_TEXTS));
        poke8(BLINK_TIMER, 0);
        poke8(SWITCHES_PRESSED, pressed);
        ASSERT_TRUE(call(sub_138C30).returned());
        EXPECT_EQ(peek32(STATE), pressed & 2 ? 0x138675u : 0x138C30u);
        EXPECT_EQ(halfwords(cell(27, 5), 10), text_cells("PRESS TEST", 0x0C));
        EXPECT_EQ(peek8(BLINK_TIMER), 20);
    }
}

// What the time hook saw of the whole run.
struct watch {
    uint64_t ticks = 0;
    std::vector<std::pair<uint32_t, bool>> enable_changes;      // pc at which PSW bit 18 changed, the new state
    uint64_t disabled_at = 0, enabled_at = 0;                   // ticks of the first two changes
    std::vector<std::pair<uint64_t, uint8_t>> hold_changes;     // tick, the hold flag's new value
    uint64_t first_tester_tick = 0, last_tester_tick = 0;
    bool enabled = false;
    uint8_t hold = 0;
    uint32_t checksum[2] = {};  // checks 0 and 1 at their compare
    bool vblank_pending_at_enable = false;
};
watch seen;

void watch_tick(uint64_t) {
    watch &w = seen;
    const uint32_t pc = mox_board.message_pc;
    w.ticks++;
    const bool enabled = cpu.psw & V60_PSW_INTERRUPT_ENABLE;
    if (enabled != w.enabled) {
        w.enable_changes.push_back({pc, enabled});
        uint64_t &at = enabled ? w.enabled_at : w.disabled_at;
        if (at == 0) at = w.ticks;
    }
    w.enabled = enabled;
    const uint8_t hold = mox_board.shared_ram[0x1FFF];
    if (hold != w.hold) w.hold_changes.push_back({w.ticks, hold});
    w.hold = hold;
    if (pc >= 0x138C9E && pc < 0x138EC1) {  // the pattern tests
        if (w.first_tester_tick == 0) w.first_tester_tick = w.ticks;
        w.last_tester_tick = w.ticks;
    }
    if (pc == 0x1388DB) w.checksum[0] = cpu.r[0];
    if (pc == 0x1388EE) w.checksum[1] = cpu.r[0];
    if (pc == 0x1388E9) mox_board.inputs[0] |= 0x04;  // button 3 let go before check 1
    if (pc == 0x138925) w.vblank_pending_at_enable = mox_board.int_control[7] & 1;
}

TEST_F(SelfTest, WholeRunOverPatternedMemory) {
    // Patterned RAM, with the globals the run reads or rebuilds as test
    // mode leaves them: the video shadow as the video set-up writes it
    // (without the layer bits the test sets), the sprite list pointer, the
    // prompt of auto-advance off with its timer at 20, no switch pressed.
    for (uint32_t i = 0; i < 0x10000; i++) mox_board.work_ram[i] = uint8_t(i * 7 + 0x35 + (i >> 9));
    for (uint32_t i = 0; i < 0x1FFF; i++) mox_board.shared_ram[i] = uint8_t(i * 13 + 0x5B + (i >> 8));
    mox_board.shared_ram[0x1FFF] = 0;
    for (uint32_t i = 0; i < 0x20000; i++) mox_board.video_ram[i] = mox_board.sprite_ram[i] = uint8_t(i ^ (i >> 7));
    poke8(0x20B30E, 0);  // setting_display_bits: no flip
    for (uint32_t i = 0; i < 72; i++) poke16(0x20B000 + 2 * i, peek16(0x130740 + 2 * i));
    poke16(0x20B000, peek16(0x130740) & 0x0FFF);
    poke32(0x20AC08, 0x00000001);
    poke32(0x20AC10, 0x408020);
    poke32(STATE, 0x13883C);
    poke8(AUTO_ADVANCE, 0);
    poke32(BLINK_TARGET, mox_read32(PROMPT_TEXTS));
    poke8(BLINK_TIMER, 20);
    poke32(SWITCHES_PRESSED, 0);
    std::vector<uint8_t> shared_before(mox_board.shared_ram, mox_board.shared_ram + 0x2000);
    // Player 1 holds buttons 1-3 and up (active low).
    mox_board.inputs[0] = 0xD8;
    // The vertical blank's interrupt unmasked, to the probe handler through
    // a vector table outside the stretches of the ROM checks; interrupts on
    // as the dispatch runs the states.
    cpu.privileged[5] = 0x1F0000;
    guest_test::put32(0x1F0100 + 4 * 0x20, 0x0C1100);
    mox_write8(0xD00000, 0x20);
    mox_write8(0xD00007, 0x00);
    mox_write8(0xD00006, 0xFE);
    cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
    interrupt_probe_returns.clear();
    seen = watch{};
    seen.enabled = true;
    mox_board.hooks.hook_time_passes = watch_tick;
    const auto run = call(sub_13883C);
    mox_board.hooks.hook_time_passes = nullptr;
    EXPECT_TRUE(run.returned());

    // ROM checks 0 and 1 fail on the synthetic set, checks 2 and 3 and every
    // RAM item pass.
    std::vector<uint8_t> codes = {3, 3, 2, 2};
    codes.resize(19, 2);
    for (uint32_t item = 0; item < 19; item++) EXPECT_EQ(peek8(RESULTS + item), codes[item]) << item;

    // Work RAM as before but the results, frame_request_bits' bit 2, the
    // layer bits of the shadow and test_state (the interrupt frame at the
    // top of work RAM left out).
    const uint8_t layer_before = uint8_t(peek16(0x130742));
    guest_test::changes expected;
    for (uint32_t item = 0; item < 19; item++) {
        const uint8_t before = uint8_t((0xB1E0 + item) * 7 + 0x35 + ((0xB1E0 + item) >> 9));
        if (before != codes[item]) expected.push_back({RESULTS + item, before, codes[item]});
    }
    expected.push_back({0x20AC08, 0x01, 0x05});
    const uint8_t layer_after = uint8_t(layer_before | 0x2F);
    if (layer_after != layer_before) expected.push_back({0x20B002, layer_before, layer_after});
    expected.push_back({0x20B1D4, 0x3C, 0x30});
    expected.push_back({0x20B1D5, 0x88, 0x8C});
    std::sort(expected.begin(), expected.end(), [](auto &a, auto &b) { return a.address < b.address; });
    guest_test::changes changed = ram_changes();
    std::erase_if(changed, [](const guest_test::change &c) { return c.address >= 0x20FFF8; });
    EXPECT_EQ(changed, expected);
    // Shared RAM as before; the hold flag 0xFF from before the first RAM
    // test to after the last, 0 after.
    EXPECT_TRUE(std::equal(shared_before.begin(), shared_before.end(), mox_board.shared_ram));
    ASSERT_EQ(seen.hold_changes.size(), 2u);
    EXPECT_EQ(seen.hold_changes[0].second, 0xFF);
    EXPECT_EQ(seen.hold_changes[1].second, 0);
    EXPECT_LT(seen.hold_changes[0].first, seen.first_tester_tick);
    EXPECT_GT(seen.hold_changes[1].first, seen.last_tester_tick);

    // Interrupts off from the tick after step 4's instruction to step 14's
    // own tick; the vertical blank, pending long before, taken at once
    // after (its handler runs with them off).
    EXPECT_EQ(seen.enable_changes, (std::vector<std::pair<uint32_t, bool>>{
                                       {0x138845, false}, {0x138926, true}, {0x0C1100, false}, {0x138927, true}}));
    EXPECT_LT(seen.disabled_at, seen.first_tester_tick);
    EXPECT_GT(seen.enabled_at, seen.last_tester_tick);
    EXPECT_TRUE(seen.vblank_pending_at_enable);
    EXPECT_EQ(interrupt_probe_returns, (std::vector<uint32_t>{0x138926}));

    // The screen: the results, check 0's checksum (all four inputs held),
    // not check 1's (button 3 let go), and the prompt's first blink.
    halves screen = result_screen(codes);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", seen.checksum[0] & 0xFFFF);
    const halves value = text_cells(digits, 4);
    std::copy(value.begin(), value.end(), screen.begin() + 64 * 6 + 14);
    const halves press = text_cells("PRESS TEST", 0x0C), end = text_cells("TO END", 0x0C);
    std::copy(press.begin(), press.end(), screen.begin() + 64 * 27 + 5);
    std::copy(end.begin(), end.end(), screen.begin() + 64 * 27 + 24);
    EXPECT_EQ(text_layer(), screen);
    EXPECT_NE(seen.checksum[0] & 0xFFFF, peek16(0x9FFF6));
    EXPECT_NE(seen.checksum[1] & 0xFFFF, peek16(0x9FFF8));
    // The inputs are read only for the failed checks: four reads for check
    // 0, three for check 1 (button 3, the third, read as let go).
    size_t input_reads = 0;
    for (const mox_bus_access &a : bus_accesses()) input_reads += a.kind == 'r' && a.address == 0xC00000;
    EXPECT_EQ(input_reads, 7u);
    EXPECT_EQ(peek32(STATE), 0x138C30u);
}

}  // namespace
