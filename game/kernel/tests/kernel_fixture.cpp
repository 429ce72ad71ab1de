#include "game/kernel/tests/kernel_fixture.h"

#include <csetjmp>
#include <cstring>

#include "game/kernel/tests/stand_ins.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

namespace kernel_test {

std::vector<neighbour_call> neighbour_calls;
std::function<void()> frame_end_action;
uint64_t stop_frame;

void neighbour_entered(uint32_t address) { neighbour_calls.push_back({address, mox_board.clock}); }

namespace {
void frame_ended() {
    if (frame_end_action) frame_end_action();
    // The action runs first, so it sees the last frame too and may set stop_frame to end the run
    // there. Zero stops nothing, as the first frame counts as 1.
    if (cpu.frames == stop_frame) std::longjmp(finished, 1);
}
}  // namespace

std::vector<uint32_t> called() {
    std::vector<uint32_t> addresses;
    for (const neighbour_call &c : neighbour_calls) addresses.push_back(c.address);
    return addresses;
}

void put_animation_colours() {
    // The values run from 0x1111 to 0x4F00, distinct and nonzero, so a zeroed palette cannot pass
    // for an uploaded one.
    for (uint32_t k = 0; k < 16; k++) guest_test::put16(ANIMATION_COLOURS + 2 * k, uint16_t(0x1111 + 0x0421 * k));
}

void run_palette_animation(uint8_t timer) {
    mox_write8(0x20BC01, 1);       // running
    mox_write16(0x20BC02, 1);      // one block
    mox_write8(ANIMATION_TIMER, timer);
    mox_write8(0x20BC07, 0);       // not uploaded
    mox_write32(0x20BC08, ANIMATION_COLOURS);
    // An offset, 0x200 here, since the full address does not fit a halfword.
    mox_write16(0x20BC0C, uint16_t(ANIMATION_UPLOAD - 0x60A000));
    mox_write16(0x20BC0E, 1);      // one 32-byte block
}

bool animation_uploaded() {
    for (uint32_t k = 0; k < 16; k++)
        if (mox_read16(ANIMATION_UPLOAD + 2 * k) != mox_read16(ANIMATION_COLOURS + 2 * k)) return false;
    return mox_read8(0x20BC07) == 1;
}

// The settings checksum as the game defines it, over the 58 bytes from p.
uint16_t settings_checksum(const uint8_t *p) {
    uint32_t r = 0xDEBDEB00;
    const auto step = [&r] { r = (r & 0x80000000) ? (r << 1) ^ 0x10210000 : r << 1; };
    for (int n = 0; n < 58; n++) {
        r = (r & ~0xFFu) | p[n];
        for (int k = 0; k < 8; k++) step();
    }
    // The last byte has only reached bits 8-15; without these eight steps it would not affect the
    // upper half returned.
    for (int k = 0; k < 8; k++) step();
    return uint16_t(r >> 16);
}

void good_eeprom(uint8_t dip_copy) {
    uint8_t block[128] = {};
    for (uint32_t i = 0; i < 68; i++) block[i] = mox_read8(0x1302F0 + i);
    block[10] = 7;
    block[11] = block[12] = block[13] = 0;
    block[25] = dip_copy;
    // Must follow the edits above, which lie in the summed bytes 10-67, and precede the mirror
    // copy, which includes the sum.
    const uint16_t sum = settings_checksum(block + 10);
    block[8] = uint8_t(sum);
    block[9] = uint8_t(sum >> 8);
    for (uint32_t i = 0; i < 60; i++) block[68 + i] = block[8 + i];
    for (uint32_t k = 0; k < 64; k++) mox_board.eeprom[k] = uint16_t(block[2 * k] | block[2 * k + 1] << 8);
}

void KernelTest::SetUp() {
    GuestTest::SetUp();
    neighbour_calls.clear();
    kernel_stand_ins::entered = neighbour_entered;
    frame_end_action = nullptr;
    stop_frame = 0;
    program_frame_done = frame_ended;
}

void KernelTest::use_game_data() {
    // Built once per process, but copied on each call, which overwrites earlier patches to the
    // image.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
}

void KernelTest::open_interrupts() {
    static const uint32_t handlers[5] = {0x1005A8, 0x100720, 0x10072C, 0x100738, 0x100750};
    for (uint32_t source = 0; source < 5; source++) {
        mox_write8(0xD00000 + source, uint8_t(FIRST_VECTOR + source));
        guest_test::put32(0x100100 + 4 * (FIRST_VECTOR + source), handlers[source]);
    }
    mox_write8(0xD00007, 0x00);
    mox_write8(0xD00006, 0x00);
}

interrupt_result KernelTest::interrupt(unsigned source) {
    const uint32_t sp = cpu.r[31];
    const uint32_t isp = cpu.privileged[0];
    const uint64_t clock = mox_board.clock;
    cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
    mox_signal_irq(source);
    v60_take_interrupts(INTERRUPTED_PC);
    // Eight board clocks make one tick, so 16 clocks give 2.
    return {cpu.target, int64_t(cpu.r[31]) - int64_t(sp), int64_t(cpu.privileged[0]) - int64_t(isp),
            (mox_board.clock - clock) / 8};
}

void KernelTest::boot() {
    program_reset();
    // The long jump returns here with 1, so the program is not started again.
    if (setjmp(finished) == 0) program_run();
}

}  // namespace kernel_test
