/*
 * Puts emulated memory into a known state for each test, then runs single routines or whole frames
 * on it and checks how they return. SetUp has to run first, since hand_over keeps the slot numbers
 * it writes and sounds starts from the ring index it saves. The record helpers build on one
 * another: fill_pool uses lay, which uses hand_over.
 */
#include "game/stage/tests/stage_fixture.h"

#include <cstring>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_132936);  // the executor
V60_EXTERN(sub_13295B);  // the sprite list builder
V60_EXTERN(sub_133665);  // palette slot reset

namespace stage_test {

namespace {
constexpr uint32_t GUARD_SIZE = OBJECT_SLOT_SIZE;
// The factor 37 is odd, so the bytes differ across the whole guarded area: n = 0 gives 0xA5, n = 1
// gives 0x80.
uint8_t guard_byte(uint32_t n) { return uint8_t(0xA5 ^ (n * 37)); }
}  // namespace

void StageTest::SetUp() {
    GuestTest::SetUp();
    // Built once per process, but copied again for each test, so changes to the image do not carry
    // over.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    for (unsigned n = 0; n < 255; n++) mox_write8(slot(n) + OBJ_SLOT_NUMBER, uint8_t(n));
    EXPECT_TRUE(call(sub_133665).returned());
    mox_write16(CAMERA_X, CAMERA_AT);
    mox_write16(CAMERA_Y, CAMERA_AT);
    mox_write16(DEPTH_ORIGIN, CAMERA_AT);
    sound_read_ = u8(SOUND_RING_WRITE);
}

void StageTest::hand_over(uint32_t object) {
    // Read before the loop, which zeroes this byte too.
    const uint8_t number = uint8_t(u8(object + OBJ_SLOT_NUMBER));
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k += 4) mox_write32(object + k, 0);
    mox_write8(object + OBJ_SLOT_NUMBER, number);
}

void StageTest::lay(uint32_t object, uint32_t handler, uint16_t flags) {
    hand_over(object);
    mox_write16(object + OBJ_FLAGS, flags);
    mox_write32(object + OBJ_HANDLER, handler);
}

void StageTest::fill_pool() {
    for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) lay(small_record(k), FILLER_HANDLER);
}

guest_test::call_result StageTest::run(v60_code code, uint32_t object, const std::function<void()> &inputs) {
    fill_canaries();
    // Set after the canaries, which would overwrite it; inputs runs last and may replace either.
    cpu.r[20] = object;
    if (inputs) inputs();
    const auto result = call(code);
    EXPECT_EQ(result.target, guest_test::RETURN_SENTINEL) << std::hex << result.target;
    EXPECT_EQ(result.stack_change, 0);
    return result;
}

guest_test::call_result StageTest::run_to(v60_code code, uint32_t object, uint32_t target, int64_t stack_change,
                                          const std::function<void()> &inputs) {
    fill_canaries();
    cpu.r[20] = object;
    if (inputs) inputs();
    const auto result = call(code);
    EXPECT_EQ(result.target, target) << std::hex << result.target;
    EXPECT_EQ(result.stack_change, stack_change);
    return result;
}

void StageTest::frame() {
    const auto executor = call(sub_132936);
    EXPECT_TRUE(executor.returned()) << std::hex << executor.target << " " << std::dec << executor.stack_change;
    const auto builder = call(sub_13295B);
    EXPECT_TRUE(builder.returned()) << std::hex << builder.target;
    mox_write16(FRAME_COUNTER, uint16_t(u16(FRAME_COUNTER) + 1));
}

void StageTest::frames(unsigned n, const std::function<void(unsigned)> &each) {
    for (unsigned k = 1; k <= n; k++) {
        frame();
        // Runs after the counter has moved on, so what it changes is first seen by frame k + 1.
        if (each) each(k);
    }
}

std::vector<unsigned> StageTest::sounds() {
    std::vector<unsigned> out;
    const unsigned write = u8(SOUND_RING_WRITE);
    // The ring has 32 entries: reading from 30 with the write index at 1 returns entries 30, 31
    // and 0. Equal indices mean nothing new.
    for (; sound_read_ != write; sound_read_ = (sound_read_ + 1) & 0x1F) out.push_back(u8(SOUND_RING_CODES + sound_read_));
    return out;
}

unsigned StageTest::references(uint16_t id) {
    const unsigned s = palette_slot_of(id);
    // The "none" answer 0xFF fails this bound, so no count past the 64 is read.
    return s < 64 ? slot_references(s) : 0;
}

palette_counts StageTest::counts() {
    palette_counts c{};
    for (unsigned s = 0; s < c.size(); s++) c[s] = uint8_t(slot_references(s));
    return c;
}

void StageTest::guard_statistics() {
    for (uint32_t n = 0; n < GUARD_SIZE; n++) mox_write8(STATISTICS_AREA + n, guard_byte(n));
}

bool StageTest::statistics_untouched() {
    for (uint32_t n = 0; n < GUARD_SIZE; n++)
        if (u8(STATISTICS_AREA + n) != guard_byte(n)) return false;
    return true;
}

}  // namespace stage_test
