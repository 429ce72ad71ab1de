// Fixture of the stage objects' tests: the guest fixture with the synthetic
// set's program image, every slot numbered, the palette slots reset, the
// camera, the depth origin and the zoom projection at fixed places; records
// laid out as the allocator hands them over; the executor (with the sprite
// list builder after it, as the game step runs them) for a number of frames;
// and the checks every stage object's test makes: the stack balance and the
// transfer target of each run, the palette slots' reference counts over an
// object's life, and that nothing is written past the pool (0x20A000, the
// statistics area) when the allocator finds no free record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/stage/stage.h"
#include "runtime/tests/guest_fixture.h"

namespace stage_test {

using namespace stage;

inline constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

inline unsigned u8(uint32_t a) { return mox_read8(a); }
inline unsigned u16(uint32_t a) { return mox_read16(a); }
inline int s16(uint32_t a) { return int16_t(mox_read16(a)); }
inline uint32_t u32(uint32_t a) { return mox_read32(a); }

// Where SetUp leaves the camera (x and y) and the depth origin.
inline constexpr uint16_t CAMERA_AT = 0x1000;
// Handler of the records that fill_pool makes active: a registration at
// depth 1 (sub_132F0D), which keeps them still and off screen.
inline constexpr uint32_t FILLER_HANDLER = 0x132F0D;

// The 64 palette slots' reference counts.
using palette_counts = std::array<uint8_t, 64>;

class StageTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;

    // A record as sub_06980C hands it over: 160 bytes of 0 but its slot number.
    static void hand_over(uint32_t object);
    // A record laid out for the executor: handed over, then flags and handler.
    static void lay(uint32_t object, uint32_t handler, uint16_t flags = STAGE_ACTIVE);
    // Every small-pool record active (flags 0x8000, FILLER_HANDLER), so that
    // the allocator finds none free; then free_record(k) frees one.
    static void fill_pool();
    static void free_record(unsigned k) { mox_write16(small_record(k) + OBJ_FLAGS, 0); }

    // Runs code with r20 = object and the other registers canaries (inputs
    // set after them, before the call) and expects it back at its caller
    // with the stack balanced.
    guest_test::call_result run(v60_code code, uint32_t object, const std::function<void()> &inputs = {});
    // As run, for code that ends in a transfer elsewhere: expects the
    // transfer target and the stack change of that transfer.
    guest_test::call_result run_to(v60_code code, uint32_t object, uint32_t target, int64_t stack_change,
                                   const std::function<void()> &inputs = {});

    // One game frame of the objects: the executor, then the sprite list
    // builder; frame_counter + 1 after them. Each must come back balanced.
    void frame();
    // n frames; after frame k (1..n) runs each(k).
    void frames(unsigned n, const std::function<void(unsigned)> &each = {});

    // The sound codes queued since SetUp or the last call of sounds().
    std::vector<unsigned> sounds();

    // Palette slots: the slot holding palette id (0xFF: none) and the
    // references of the slot that holds it (0 when none holds it); the
    // references of a slot; all 64 counts, to compare before and after.
    static unsigned palette_slot_of(uint16_t id) { return u8(PALETTE_ID_SLOTS + id); }
    static unsigned references(uint16_t id);
    static unsigned slot_references(unsigned palette_slot) { return u8(PALETTE_SLOT_COUNTS + palette_slot); }
    static palette_counts counts();

    // The 160 bytes at 0x20A000, where the allocator points r19 when no
    // record is free, filled with a pattern; untouched() tells that the
    // pattern is still all there.
    static void guard_statistics();
    static bool statistics_untouched();

    // The object was put in a depth bucket at its last registration.
    static bool on_screen(uint32_t object) { return (u16(object + OBJ_FLAGS) & FLAG_ON_SCREEN) != 0; }
    static bool active(uint32_t object) { return (u16(object + OBJ_FLAGS) & STAGE_ACTIVE) != 0; }

  private:
    unsigned sound_read_ = 0;
};

}  // namespace stage_test
