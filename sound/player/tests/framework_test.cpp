// The device framework: the error path, formatting, a CPU device's cycle
// counter and the address-space handles.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "sound/player/z80.h"

namespace {

// Exercises the framework directly, without running a guest program. Both formatters are pushed
// past their 512-byte buffer, a Z80 device is inspected before and after device_start, and one
// address space is read first without and then with a read callable.
TEST(DeviceFramework, FatalErrorThrowsTheTextCutTo511Characters) {
    std::string long_text(600, 'x');
    try {
        drav::fatalerror("%s!", long_text.c_str());
        FAIL() << "fatalerror returned";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()), std::string(511, 'x'));
    }
    try {
        drav::fatalerror("entry %d\n", 7);
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "entry 7\n");
    }
}

TEST(DeviceFramework, StringFormatFormatsIntoAText) {
    EXPECT_EQ(drav::string_format("%c%c%c%c%c%c%c%c", 'S', '.', 'Y', '.', '.', 'P', '.', 'C'), "S.Y..P.C");
    EXPECT_EQ(drav::string_format("%s", std::string(700, 'y').c_str()).size(), 511u);
}

TEST(DeviceFramework, CpuCounterPointsAtTheDummyUntilStart) {
    drav::z80_device cpu(drav::machine_config{}, "z80", nullptr, 8053975);
    EXPECT_EQ(cpu.total_cycles, 0u);
    EXPECT_EQ(cpu.icountptr, &cpu.dummy_icount);
    EXPECT_EQ(cpu.clock(), 8053975u);
    // Starting the device moves icountptr to cycles_left, so a budget stored through the pointer
    // earlier would have gone to the dummy.
    cpu.device_start();
    EXPECT_EQ(cpu.icountptr, &cpu.cycles_left);
    EXPECT_EQ(cpu.memory_space_config().size(), 2u);
}

TEST(DeviceFramework, AnEmptyHandlerIsAProgrammingError) {
    drav::address_space_handlers space;
    drav::memory_access<16, 0, 0, drav::endianness::little>::specific handle;
    handle.set(&space);
    EXPECT_THROW(handle.read_interruptible(0), std::bad_function_call);
    // The handle holds a pointer to the space, so a callable assigned now is seen without another
    // set. No direct page is mapped, so the read reaches it.
    space.read = [](drav::offs_t a) { return uint8_t(a + 1); };
    EXPECT_EQ(handle.read_interruptible(0x41), 0x42);
}

}  // namespace
