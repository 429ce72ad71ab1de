// Fixture of the kernel's tests: the guest fixture plus the synthetic set's
// program data, the log of the game-flow stand-in (in the programs that have
// it), interrupts raised through the board's controller, and whole boots.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/tests/guest_fixture.h"

namespace kernel_test {

// One call of a stand-in (stand_ins.cpp): its guest address and the board
// clock when it was entered.
struct neighbour_call {
    uint32_t address;
    uint64_t clock;
};
extern std::vector<neighbour_call> neighbour_calls;
void neighbour_entered(uint32_t address);

// The addresses of the stand-ins called so far, in order.
std::vector<uint32_t> called();

// Run at the end of every guest frame (the frame wait's end), after
// cpu.frames has counted it; the end of frame stop_frame (1 = the first)
// ends the run, a long jump to finished.
extern std::function<void()> frame_end_action;
extern uint64_t stop_frame;

// Interrupt sources 0-4 use these vectors in the synthetic set.
inline constexpr uint8_t FIRST_VECTOR = 0x20;
// Address at which the tests' interrupts are taken.
inline constexpr uint32_t INTERRUPTED_PC = 0x0ABC00;

struct interrupt_result {
    uint32_t target;              // where control went after the handler: INTERRUPTED_PC
    int64_t stack_change;         // main stack pointer after minus before
    int64_t interrupt_stack_change;
    uint64_t ticks;
    bool balanced() const { return target == INTERRUPTED_PC && stack_change == 0 && interrupt_stack_change == 0; }
};

// A palette animation set running with one block, in work RAM: its 16
// colours at ANIMATION_COLOURS (put_animation_colours puts distinct ones
// into the program image), not uploaded yet, to ANIMATION_UPLOAD once, and
// its timer, which every upload counts down.
inline constexpr uint32_t ANIMATION_COLOURS = 0x1F0000;
inline constexpr uint32_t ANIMATION_UPLOAD = 0x60A200;
inline constexpr uint32_t ANIMATION_TIMER = 0x20BC04;
void put_animation_colours();
void run_palette_animation(uint8_t timer);
// The block's colours are in the palette and its uploaded mark is set.
bool animation_uploaded();

// The settings checksum as the game defines it, over the 58 bytes from p.
uint16_t settings_checksum(const uint8_t *p);
// Puts a good settings block into the board's EEPROM: the program image's
// defaults with save count 7 and the DIP copy byte given.
void good_eeprom(uint8_t dip_copy);

class KernelTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;

    // The synthetic set's program image (pattern fill, the game's tables).
    void use_game_data();
    // Interrupt controller as the boot leaves it: vectors 0x20-0x24 for
    // sources 0-4, all unmasked, nothing pending; the vector table in place.
    void open_interrupts();
    // Raises source (0-4) and takes it at INTERRUPTED_PC with interrupts on.
    interrupt_result interrupt(unsigned source);

    // Resets the register file and runs the program from the reset address
    // until the end of a frame (stop_frame) or a bus watch stops it.
    void boot();
};

}  // namespace kernel_test
