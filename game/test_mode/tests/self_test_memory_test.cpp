// The self test's memory routines: the pattern tests' first passes, pass
// counts, error words (against self_test_cases.py's model) and registers,
// the progress text, and the ROM checksum (against the model's remainder).
#include <cstdint>
#include <vector>

#include "game/test_mode/tests/test_mode_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_138C9E);
V60_EXTERN(sub_138D39);
V60_EXTERN(sub_138DD0);
V60_EXTERN(sub_138EC1);
V60_EXTERN(sub_138F03);

namespace {

using namespace test_mode_test;

struct pattern_case {
    v60_code routine;
    const char *name;
    uint32_t start, size;
    uint16_t error;
};
struct checksum_case {
    uint32_t offset, count, step;
    uint16_t result;
};
#include "self_test_cases.inc"

constexpr uint32_t PROGRESS = 0x31FC9C;  // the progress text's first cell
const std::string BUSY = "TESTING";      // the synthetic set's progress text

class SelfTestMemory : public TestModeTest {
  protected:
    // The writes of the last call into [from, to), in order.
    guest_test::bus_log writes_in(uint32_t from, uint32_t to) const {
        guest_test::bus_log out;
        for (const mox_bus_access &a : writes())
            if (a.address >= from && a.address < to) out.push_back(a);
        return out;
    }
};

TEST_F(SelfTestMemory, PatternTestsFirstPassesPassesAndRegisters) {
    struct routine_case {
        v60_code routine;
        uint32_t start, size;
        unsigned width, passes;
        uint16_t start_pattern;
        std::vector<uint16_t> first_pass;  // from the start, element after element
        uint32_t last_count;               // the rotation count after the area's last element
    };
    const routine_case cases[] = {
        {sub_138C9E, 0x600000, 0x40, 16, 8, 0x0101,
         {0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, 0x8080, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020,
          0x4040, 0x8080, 0x0101, 0x0404},
         2},
        {sub_138DD0, 0x300000, 0x40, 16, 4, 0x1111,
         {0x1111, 0x2222, 0x4444, 0x8888, 0x2222, 0x4444, 0x8888, 0x1111, 0x4444, 0x8888, 0x1111, 0x2222, 0x8888,
          0x1111, 0x2222, 0x4444, 0x2222},
         3},
        {sub_138D39, 0x700000, 0x20, 8, 8, 0x01,
         {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x01, 0x04},
         2},
    };
    for (const routine_case &c : cases) {
        SCOPED_TRACE(c.start);
        // A text where the progress text comes, in its own attribute.
        for (uint32_t i = 0; i < 8; i++) poke16(PROGRESS + 2 * i, uint16_t(0x0641 + i));
        fill_canaries();
        cpu.r[10] = c.start;
        cpu.r[0] = c.size;
        const auto run = call(c.routine);
        // The return address popped at once and jumped through: back at the
        // sentinel with the stack balanced.
        EXPECT_TRUE(run.returned());
        const uint32_t step = c.width / 8, elements = c.size / step;
        const guest_test::bus_log area = writes_in(c.start, c.start + c.size);
        ASSERT_EQ(area.size(), size_t(c.passes * elements));
        for (size_t i = 0; i < c.first_pass.size(); i++) {
            EXPECT_EQ(area[i].address, c.start + step * i) << i;
            EXPECT_EQ(area[i].width, c.width) << i;
            EXPECT_EQ(area[i].value, c.first_pass[i]) << i;
        }
        // Each pass's first element: the start pattern rotated by one.
        for (unsigned pass = 0; pass < c.passes; pass++)
            EXPECT_EQ(area[pass * elements].value, v60_rot_value(c.start_pattern, pass, c.width)) << pass;
        // One progress toggle a pass; an even number leaves the text as it was.
        size_t toggles = 0;
        for (const mox_bus_access &a : writes()) toggles += a.address == PROGRESS;
        EXPECT_EQ(toggles, c.passes);
        for (uint32_t i = 0; i < 8; i++) EXPECT_EQ(peek16(PROGRESS + 2 * i), 0x0641 + i) << i;
        // RAM that reads back what was written: no error bits.
        EXPECT_EQ(cpu.r[0], 0u);
        EXPECT_EQ(cpu.r[1], elements);
        EXPECT_EQ(cpu.r[2] & (c.width == 8 ? 0xFF : 0xFFFF), c.start_pattern);
        EXPECT_EQ(cpu.r[4], 0u);
        EXPECT_EQ(cpu.r[6], c.last_count);
        EXPECT_EQ(cpu.r[10], c.start);
        EXPECT_EQ(cpu.r[11], guest_test::RETURN_SENTINEL);
        EXPECT_EQ(cpu.r[12], c.start + c.size);
        EXPECT_EQ(cpu.r[27], PROGRESS + 2 * BUSY.size());
        EXPECT_EQ(cpu.r[28], 0x13A6A9 + BUSY.size());
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 3, 4, 5, 6, 11, 12, 27, 28}));
    }
}

TEST_F(SelfTestMemory, ErrorWordsOverMemoryThatIgnoresWritesEqualTheModel) {
    for (uint32_t i = 0; i < sizeof rom_block; i++) guest_test::put8(ROM_BLOCK + i, rom_block[i]);
    for (const pattern_case &c : pattern_cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.size);
        cpu.r[10] = c.start;
        cpu.r[0] = c.size;
        ASSERT_TRUE(call(c.routine).returned());
        // The size's bits above the error word stay.
        const uint32_t kept = c.routine == sub_138D39 ? 0xFFFFFF00 : 0xFFFF0000;
        EXPECT_EQ(cpu.r[0], (c.size & kept) | c.error);
    }
}

TEST_F(SelfTestMemory, MismatchesGatherByXorAndEqualOnesCancel) {
    // RAM that, in the first pass, reads back some elements with bits
    // flipped, as a failing memory would.
    struct flip {
        uint32_t address;
        uint16_t bits;
    };
    static std::vector<flip> flips;
    const std::vector<std::pair<std::vector<flip>, uint16_t>> cases = {
        {{{0x300006, 0x0100}}, 0x0100},
        {{{0x300006, 0x0100}, {0x300030, 0x0100}}, 0x0000},
        {{{0x300006, 0x0100}, {0x300030, 0x0001}}, 0x0101},
        {{{0x300002, 0x8000}, {0x300004, 0x8000}, {0x30003E, 0x8000}}, 0x8000},
    };
    mox_board.hooks.hook_time_passes = [](uint64_t) {
        // Just before the verify's compare of an element in the first pass.
        if (mox_board.message_pc != 0x138DE6 || (cpu.r[2] & 0xFFFF) != 0x1111) return;
        for (const flip &f : flips)
            if (cpu.r[12] == f.address) {
                mox_board.video_ram[(f.address & 0x1FFFF)] ^= uint8_t(f.bits);
                mox_board.video_ram[(f.address & 0x1FFFF) + 1] ^= uint8_t(f.bits >> 8);
            }
    };
    for (const auto &[f, error] : cases) {
        SCOPED_TRACE(f.size());
        flips = f;
        cpu.r[10] = 0x300000;
        cpu.r[0] = 0x40;
        ASSERT_TRUE(call(sub_138DD0).returned());
        EXPECT_EQ(cpu.r[0], error);
    }
    mox_board.hooks.hook_time_passes = nullptr;
}

TEST_F(SelfTestMemory, ProgressTextToggles) {
    for (uint32_t i = 0; i < 9; i++) poke16(PROGRESS + 2 * i, 0x0E00);  // blank, attribute 14
    fill_canaries();
    ASSERT_TRUE(call(sub_138F03).returned());
    EXPECT_EQ(halfwords(PROGRESS, BUSY.size()), text_cells(BUSY, 6));
    EXPECT_EQ(peek16(PROGRESS + 2 * BUSY.size()), 0x0E00);  // behind the text: untouched
    EXPECT_EQ(cpu.r[27], PROGRESS + 2 * BUSY.size());
    EXPECT_EQ(cpu.r[28], 0x13A6A9 + BUSY.size());  // on the ending zero
    EXPECT_EQ(changed_registers(), (guest_test::registers{27, 28}));
    // Byte writes, character then attribute, cell after cell.
    const guest_test::bus_log w = writes();
    ASSERT_EQ(w.size(), 2 * BUSY.size());
    for (uint32_t i = 0; i < BUSY.size(); i++) {
        EXPECT_EQ(w[2 * i], (mox_bus_access{'w', 8, PROGRESS + 2 * i, uint8_t(BUSY[i])}));
        EXPECT_EQ(w[2 * i + 1], (mox_bus_access{'w', 8, PROGRESS + 2 * i + 1, 6}));
    }
    ASSERT_TRUE(call(sub_138F03).returned());
    EXPECT_EQ(halfwords(PROGRESS, BUSY.size()), halves(BUSY.size(), 0x0600));
}

TEST_F(SelfTestMemory, ChecksumIsTheRemainderOfTheModel) {
    // "abc" after 0xDEBD 0xEB.
    guest_test::put8(0x1E7FF1, 'a');
    guest_test::put8(0x1E7FF2, 'b');
    guest_test::put8(0x1E7FF3, 'c');
    fill_canaries();
    cpu.r[4] = 0x1E7FF0;
    cpu.r[3] = 6;
    cpu.r[6] = 0;
    ASSERT_TRUE(call(sub_138EC1).returned());
    EXPECT_EQ(cpu.r[0], 0x645Bu);
    EXPECT_EQ(cpu.r[1], 0u);
    EXPECT_EQ(cpu.r[2], 0x10210000u);
    EXPECT_EQ(cpu.r[3], 0u);
    EXPECT_EQ(cpu.r[4], 0x1E7FF3u);  // the last byte read
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 3, 4}));  // r6 as it came

    for (uint32_t i = 0; i < sizeof checksum_block; i++) guest_test::put8(CHECKSUM_BLOCK + i, checksum_block[i]);
    for (const checksum_case &c : checksum_cases) {
        SCOPED_TRACE(c.offset);
        cpu.r[4] = CHECKSUM_BLOCK + c.offset - c.step;
        cpu.r[3] = c.count + 3;
        cpu.r[6] = c.step - 1;
        ASSERT_TRUE(call(sub_138EC1).returned());
        EXPECT_EQ(cpu.r[0], c.result);
        EXPECT_EQ(cpu.r[4], CHECKSUM_BLOCK + c.offset + c.step * (c.count - 1));
        EXPECT_EQ(cpu.r[6], c.step - 1);
    }
}

}  // namespace
