// The player's sound devices and the small framework they are built on.
//
// A device has a clock and life-cycle operations; a memory interface gives it
// up to four address spaces, each a pair of callables that the owner assigns;
// an execute interface carries a CPU's cycle counter, its interrupt
// acknowledge callback and its instruction hook. There is no scheduler, no
// configuration tree and no registry: the owner builds each device, wires its
// callables, calls device_start and device_reset, and runs a CPU by storing a
// budget through its cycle counter and calling execute_run.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace drav {

using offs_t = uint32_t;

// Formats into a 512-byte buffer (longer texts are cut to 511 characters)
// and throws std::runtime_error with the text. Only operations that the
// system never calls (state entries a CPU does not have) end up here.
[[noreturn]] void fatalerror(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Formats into a 512-byte buffer the same way and returns the text.
template <typename... Args>
std::string string_format(const char *format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Types that only pass through the interfaces.
struct machine_config {};
struct validity_checker {};
struct address_map {};
struct address_space_config {};

class device_state_entry {
public:
    explicit device_state_entry(int index) : m_index(index) {}
    int index() const { return m_index; }

private:
    int m_index;
};

// Names of the device types.
inline constexpr const char *Z80 = "z80";
inline constexpr const char *RF5C68 = "rf5c68";
inline constexpr const char *RF5C164 = "rf5c164";

// The root of every device: its clock and its life-cycle operations, all
// empty unless a device overrides them.
class device_t {
public:
    virtual ~device_t() = default;
    virtual void device_start() {}
    virtual void device_reset() {}
    virtual void device_clock_changed() {}
    virtual void device_validity_check(validity_checker &valid) const {}
    virtual void device_pre_save() {}
    virtual void device_post_load() {}

    uint32_t clock() const { return m_clock; }

protected:
    uint32_t m_clock = 0;
};

// One address space: what the owner assigned for reads and writes.
struct address_space_handlers {
    std::function<uint8_t(offs_t)> read;
    std::function<void(offs_t, uint8_t)> write;
    // Pages of 256 bytes of the first 64 KB that the owner lets its devices
    // read or write directly, without calling read or write; null pages go
    // through the callables. The owner keeps them current.
    const uint8_t *read_pages[256] = {};
    uint8_t *write_pages[256] = {};
};

using space_config_vector = std::vector<std::pair<int, const address_space_config *>>;

enum address_space_number { AS_PROGRAM = 0, AS_DATA = 1, AS_IO = 2, AS_OPCODES = 3 };

class device_memory_interface {
public:
    virtual ~device_memory_interface() = default;
    // The spaces the device uses; nothing in the system reads the list.
    virtual space_config_vector memory_space_config() const = 0;

    address_space_handlers &space(int number) { return m_spaces[number & 3]; }

protected:
    address_space_handlers m_spaces[4];
};

enum class endianness { little, big };

// A handle on one address space. Calling through an empty callable throws
// std::bad_function_call: the owner must fill every space a device uses.
template <int HighBits, int Width, int AddrShift, endianness Endian>
struct memory_access {
    class specific {
    public:
        void set(address_space_handlers *space) { m_space = space; }
        address_space_handlers *space() const { return m_space; }
        // The direct page the owner mapped at this address, or null.
        const uint8_t *read_page(offs_t address) const {
            return address < 0x10000 ? m_space->read_pages[address >> 8] : nullptr;
        }
        uint8_t *write_page(offs_t address) const {
            return address < 0x10000 ? m_space->write_pages[address >> 8] : nullptr;
        }
        uint8_t read_interruptible(offs_t address) const {
            if (const uint8_t *page = read_page(address)) return page[address & 0xFF];
            return m_space->read(address);
        }
        void write_interruptible(offs_t address, uint8_t value) const {
            if (uint8_t *page = write_page(address)) {
                page[address & 0xFF] = value;
                return;
            }
            m_space->write(address, value);
        }

    private:
        address_space_handlers *m_space = nullptr;
    };
};

// What a CPU device carries for whoever runs it.
class device_execute_interface {
public:
    std::function<int()> irq_acknowledge;            // value put on the bus, empty = 0xFF
    std::function<void(offs_t)> instruction_hook;    // called with the PC of each instruction
    int dummy_icount = 0;
    int *icountptr = &dummy_icount;                  // where the budget is stored and read
    uint64_t total_cycles = 0;                       // advanced by the owner only
};

namespace util {
class disasm_interface {
public:
    // A byte array read at (address & mask).
    struct data_buffer {
        const uint8_t *data = nullptr;
        uint32_t mask = 0;
        uint8_t r8(uint32_t address) const { return data[address & mask]; }
    };
    static constexpr uint32_t SUPPORTED = 0x80000000;
    static constexpr uint32_t STEP_OUT = 0x40000000;
    static constexpr uint32_t STEP_OVER = 0x20000000;
    static constexpr uint32_t STEP_COND = 0x10000000;

    virtual ~disasm_interface() = default;
    virtual uint32_t opcode_alignment() const = 0;
    virtual uint32_t disassemble(std::ostream &out, uint32_t pc, const data_buffer &opcodes,
                                 const data_buffer &params) = 0;
};
}  // namespace util

class cpu_device : public device_t, public device_memory_interface, public device_execute_interface {
public:
    virtual bool cpu_is_interruptible() const { return false; }
    virtual uint32_t execute_min_cycles() const { return 1; }
    virtual uint32_t execute_max_cycles() const { return 1; }
    virtual uint32_t execute_default_irq_vector(int line) const { return 0; }
    virtual bool execute_input_edge_triggered(int line) const { return false; }
    virtual void execute_run() = 0;
    virtual void execute_set_input(int line, int state) {}
    virtual void state_import(const device_state_entry &entry) {}
    virtual void state_export(const device_state_entry &entry) {}
    virtual void state_string_export(const device_state_entry &entry, std::string &str) const {}
    virtual std::unique_ptr<util::disasm_interface> create_disassembler() { return nullptr; }
};

// The stream a sound device fills. Its owner sets the sample count, sizes and
// clears the two outputs and calls the device's sound_stream_update.
struct sound_stream {
    std::function<void()> update;      // brings the stream up to date before a change
    int32_t samples = 0;               // sample count of the current update
    std::vector<int32_t> output[2];    // 0 left, 1 right
    uint32_t sample_rate = 0;
};

class device_sound_interface {
public:
    virtual ~device_sound_interface() = default;
    virtual void sound_stream_update(sound_stream &stream) = 0;
    sound_stream &stream() { return m_stream; }

protected:
    sound_stream m_stream;
};

// The Ricoh RF5C68: eight channels of 8-bit sign-magnitude samples from a
// 64 KB wave memory outside the device, reached through address space 0.
class rf5c68_device : public device_t, public device_sound_interface, public device_memory_interface {
public:
    struct channel {
        uint8_t on = 0;
        uint8_t envelope = 0;
        uint8_t pan = 0;
        uint8_t start = 0;
        uint32_t address = 0;      // play position in 1/2048 bytes
        uint16_t step = 0;         // increment per sample
        uint16_t loop_start = 0;   // address to continue at after the 0xFF marker
    };

    rf5c68_device(const machine_config &config, const char *name, const char *tag, device_t *owner,
                  uint32_t clock, int output_bits);
    rf5c68_device(const machine_config &config, const char *tag, device_t *owner, uint32_t clock);

    void device_start() override;
    void device_clock_changed() override;
    void sound_stream_update(sound_stream &stream) override;
    space_config_vector memory_space_config() const override;

    void rf5c68_w(offs_t offset, uint8_t data);
    uint8_t rf5c68_r(offs_t offset);
    uint8_t rf5c68_mem_r(offs_t offset);
    void rf5c68_mem_w(offs_t offset, uint8_t data);

private:
    void update_stream();

    address_space_config m_data_config;
    address_space_handlers *m_memory = nullptr;   // the wave memory, bound by device_start
    sound_stream *m_stream_ptr = nullptr;         // bound by device_start

public:
    // The chip's state, open to the sound board and to tests.
    channel channels[8];
    uint8_t channel_select = 0;
    uint16_t bank = 0;
    uint8_t enabled = 0;
    int32_t output_bits = 10;

private:
    std::vector<int32_t> mix_left;
    std::vector<int32_t> mix_right;
};

// The 16-bit output variant; the system never builds one.
class rf5c164_device : public rf5c68_device {
public:
    rf5c164_device(const machine_config &config, const char *tag, device_t *owner, uint32_t clock);
    void rf5c164_map(address_map &map) {}
};

}  // namespace drav
