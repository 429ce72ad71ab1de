// The V60's string, long-division, bit-field and rotation instructions. Every
// element goes through the bus one at a time, with its side effects; none of
// these ticks, so a whole instruction costs the one tick of its caller.
#include <cstdint>

#include "runtime/v60.h"

namespace {

// The mask is applied only at the bus access, so addresses left in r27 and r28 keep their upper
// eight bits: 0x1000010 reads guest address 0x10 but is stored whole.
constexpr uint32_t ADDRESS_MASK = 0xFFFFFF;

uint32_t read_element(uint32_t address, unsigned size) {
    return size == 1 ? mox_read8(address & ADDRESS_MASK) : mox_read16(address & ADDRESS_MASK);
}

void write_element(uint32_t address, unsigned size, uint32_t value) {
    if (size == 1)
        mox_write8(address & ADDRESS_MASK, uint8_t(value));
    else
        mox_write16(address & ADDRESS_MASK, uint16_t(value));
}

uint32_t element_mask(unsigned size) { return size == 1 ? 0xFF : 0xFFFF; }

// Leaves the stopping index in r27 and its address in r28. With stop_on_equal the first match ends
// the scan, without it the first mismatch does. A length of 0 reads nothing, leaves r27 at 0 and
// sets Z.
void search(uint32_t address, uint32_t length, uint32_t character, bool stop_on_equal, unsigned size) {
    // Elements are read zero-extended, so leftover upper register bits would spoil the test: 0x141
    // must become 0x41 to match a byte of 0x41.
    character &= element_mask(size);
    uint32_t i = 0;
    for (; i < length; i++)
        if ((read_element(address + i * size, size) == character) == stop_on_equal) break;
    cpu.r[27] = i;
    cpu.r[28] = address + i * size;
    // Z means that the scan ran off the end; a hit on the last element stops at length - 1 and
    // leaves it clear.
    cpu.z = i == length;
}

void compare(uint32_t address1, uint32_t length1, uint32_t address2, uint32_t length2, bool fill, bool stop,
             unsigned size) {
    const uint32_t character = cpu.r[26] & element_mask(size);
    if (fill) {
        // The shorter string is padded in memory up to the longer length.
        for (uint32_t i = length1; i < length2; i++) write_element(address1 + i * size, size, character);
        for (uint32_t i = length2; i < length1; i++) write_element(address2 + i * size, size, character);
    }
    cpu.z = 0;
    cpu.s = 0;
    if (stop) cpu.cy = 1;
    // Padding does not widen the comparison: lengths 3 and 5 with fill write two elements, yet
    // three pairs are compared and the lengths still decide the flags below.
    const uint32_t common = length1 < length2 ? length1 : length2;
    for (uint32_t i = 0; i < common; i++) {
        const uint32_t a = read_element(address1 + i * size, size);
        const uint32_t b = read_element(address2 + i * size, size);
        bool stopped = false;
        // The elements are zero-extended, so the order is unsigned: byte 0x80 counts as greater
        // than 0x7F.
        if (a > b) {
            cpu.s = 1;
            stopped = true;
        } else if (a < b) {
            stopped = true;
        } else if (stop && a == character) {
            // Reached only when a equals b, so both strings hold the stop character here. CY, set
            // before the loop, drops to 0, while Z stays 0 although the strings agree up to this
            // point.
            cpu.cy = 0;
            stopped = true;
        }
        if (stopped) {
            cpu.r[28] = address1 + i * size;
            cpu.r[27] = address2 + i * size;
            return;
        }
    }
    cpu.r[28] = address1 + common * size;
    cpu.r[27] = address2 + common * size;
    // The common part was equal, so length decides: a longer first string sets S, equal lengths
    // set Z, and a shorter first string leaves both clear.
    if (length1 > length2)
        cpu.s = 1;
    else if (length1 == length2)
        cpu.z = 1;
}

// The 64-bit dividend and where its quotient and remainder go: the register
// pair rn (low), rn+1 (high), or two guest words at address and address + 4.
struct dividend_place {
    // A negative value selects the memory form; otherwise address is ignored.
    int reg;
    uint32_t address;

    uint32_t &low() const { return cpu.r[reg & 31]; }
    // The pair of r31 wraps to r0: r0-r31 are all the registers there are.
    uint32_t &high() const { return cpu.r[(reg + 1) & 31]; }

    uint64_t read() const {
        if (reg >= 0) return uint64_t(high()) << 32 | low();
        const uint32_t lo = mox_read32(address & ADDRESS_MASK);
        const uint32_t hi = mox_read32((address + 4) & ADDRESS_MASK);
        return uint64_t(hi) << 32 | lo;
    }

    void write(uint32_t quotient, uint32_t remainder) const {
        if (reg >= 0) {
            low() = quotient;
            high() = remainder;
        } else {
            mox_write32(address & ADDRESS_MASK, quotient);
            mox_write32((address + 4) & ADDRESS_MASK, remainder);
        }
        // Both flags come from the 32-bit quotient alone, whatever the remainder is.
        cpu.z = quotient == 0;
        cpu.s = quotient >> 31;
    }
};


// One bit position of a bit-field move: a byte address and a bit 0-7.
struct bit_cursor {
    uint32_t address;
    int bit;

    // Offset 13 from base 0x100 gives address 0x101, bit 5.
    static bit_cursor at(uint32_t base, uint32_t offset) { return {base + offset / 8, int(offset % 8)}; }
    // Moves one bit on; true when that leaves the current byte.
    bool step(int direction) {
        bit += direction;
        if (bit >= 0 && bit < 8) return false;
        // Wraps both ways: 8 becomes 0 going up, and -1 becomes 7 going down.
        bit &= 7;
        address += uint32_t(direction);
        return true;
    }
};

// Holds one source byte and one destination byte, so the bus sees one read per byte touched rather
// than one per bit. The destination is read before it is changed, which keeps the neighbouring
// bits outside the field.
void move_bits(bit_cursor from, bit_cursor to, uint32_t count, int direction) {
    uint8_t source = 0, destination = 0;
    bool source_loaded = false, destination_loaded = false;
    for (uint32_t k = 0; k < count; k++) {
        // Set before the cursors step, so at the end the registers name the bytes of the last bit
        // moved, not the position after it. A count of 0 leaves them unchanged.
        cpu.r[28] = from.address;
        cpu.r[27] = to.address;
        if (!source_loaded) {
            source = mox_read8(from.address & ADDRESS_MASK);
            source_loaded = true;
        }
        if (!destination_loaded) {
            destination = mox_read8(to.address & ADDRESS_MASK);
            destination_loaded = true;
        }
        const uint8_t bit = uint8_t(1u << to.bit);
        destination = uint8_t((source >> from.bit) & 1 ? destination | bit : destination & ~bit);
        if (from.step(direction)) source_loaded = false;
        // step() may change to.address, so the byte to be written back is remembered first.
        const uint32_t finished_byte = to.address;
        if (to.step(direction)) {
            mox_write8(finished_byte & ADDRESS_MASK, destination);
            destination_loaded = false;
        }
    }
    // Writes a last, partly filled byte. If the field ended on a byte boundary, the loop has
    // already written it and the flag is false.
    if (destination_loaded) mox_write8(to.address & ADDRESS_MASK, destination);
}

}  // namespace

void v60_search_bytes(uint32_t address, uint32_t length, uint32_t character, bool stop_on_equal) {
    search(address, length, character, stop_on_equal, 1);
}

void v60_search_words(uint32_t address, uint32_t length, uint32_t character, bool stop_on_equal) {
    search(address, length, character, stop_on_equal, 2);
}

void v60_compare_bytes(uint32_t address1, uint32_t length1, uint32_t address2, uint32_t length2, bool fill,
                       bool stop) {
    compare(address1, length1, address2, length2, fill, stop, 1);
}

void v60_compare_words(uint32_t address1, uint32_t length1, uint32_t address2, uint32_t length2, bool fill,
                       bool stop) {
    compare(address1, length1, address2, length2, fill, stop, 2);
}

void v60_move_string(uint32_t source, uint32_t source_length, uint32_t destination, uint32_t destination_length,
                     unsigned element_size, bool fill, bool backward) {
    const unsigned size = element_size == 1 ? 1 : 2;
    const uint32_t character = cpu.r[26] & element_mask(size);
    const uint32_t n = source_length < destination_length ? source_length : destination_length;
    const bool filling = fill && destination_length > source_length;
    if (!backward) {
        for (uint32_t i = 0; i < n; i++)
            write_element(destination + i * size, size, read_element(source + i * size, size));
        cpu.r[28] = source + n * size;
        cpu.r[27] = destination + n * size;
        if (filling) {
            for (uint32_t i = n; i < destination_length; i++) write_element(destination + i * size, size, character);
            cpu.r[27] = destination + destination_length * size;
        }
        return;
    }
    // The test comes before the decrement, so i runs from n - 1 down to 0 and n = 0 copies
    // nothing, with no unsigned wrap inside the body.
    for (uint32_t i = n; i-- > 0;)
        write_element(destination + i * size, size, read_element(source + i * size, size));
    // With source_length equal to n the factor wraps to -1, giving the element just below source;
    // with lengths 5 and 3 it gives source + 1 * size.
    cpu.r[28] = source + (source_length - 1 - n) * size;
    cpu.r[27] = destination + (destination_length - 1 - n) * size;
    if (filling) {
        // The elements past the copied ones, from the last one down.
        for (uint32_t i = destination_length; i-- > n;) write_element(destination + i * size, size, character);
        cpu.r[27] = destination - size;
    }
}

void v60_divux(uint32_t divisor, int reg, uint32_t address) {
    const dividend_place place{reg, address};
    const uint64_t dividend = place.read();
    // The dividend has already been read, so a memory operand's two bus reads happen even when the
    // divisor is 0.
    if (divisor == 0) v60_division_by_zero();
    place.write(uint32_t(dividend / divisor), uint32_t(dividend % divisor));
}

void v60_divx(int32_t divisor, int reg, uint32_t address) {
    const dividend_place place{reg, address};
    const int64_t dividend = int64_t(place.read());
    if (divisor == 0) v60_division_by_zero();
    // Caught before dividing, because this one quotient overflows int64_t, which is undefined in
    // C++.
    if (dividend == INT64_MIN && divisor == -1) {
        // The quotient 2^63 does not fit: it wraps to -2^63, remainder 0.
        place.write(uint32_t(uint64_t(dividend)), 0);
        return;
    }
    // Division truncates toward zero and the remainder takes the dividend's sign: -7 by 2 stores
    // -3 and -1. Only the low 32 bits of each are kept.
    place.write(uint32_t(uint64_t(dividend / divisor)), uint32_t(uint64_t(dividend % divisor)));
}

void v60_move_bits_up(uint32_t source, uint32_t source_bit, uint32_t destination, uint32_t destination_bit,
                      uint32_t count) {
    move_bits(bit_cursor::at(source, source_bit), bit_cursor::at(destination, destination_bit), count, 1);
}

void v60_move_bits_down(uint32_t source, uint32_t source_bit, uint32_t destination, uint32_t destination_bit,
                        uint32_t count) {
    if (count == 0) return;
    // Starts at the field's last bit and walks down: bit offset 6 with count 5 begins at offset
    // 10, which is byte 1, bit 2.
    move_bits(bit_cursor::at(source, source_bit + count - 1), bit_cursor::at(destination, destination_bit + count - 1),
              count, -1);
}

uint32_t v60_rot_value(uint32_t value, uint32_t count, unsigned width) {
    const uint64_t mask = width >= 32 ? 0xFFFFFFFFull : (1ull << width) - 1;
    // The highest bit inside the width: for width 8 the mask is 0xFF and this is 0x80.
    const uint64_t top = (mask + 1) >> 1;
    uint64_t v = value;
    // Each pass carries the top bit round to bit 0: 0x81 at width 8 becomes 0x03. The first pass
    // also drops bits above the width, so a count of 0 returns value uncut. No flags are touched.
    for (uint32_t i = 0; i < count; i++) v = ((v << 1) | ((v & top) ? 1 : 0)) & mask;
    return uint32_t(v);
}

void v60_division_by_zero() {
    v60_fatal("V60 division by zero (frame %llu)\n", static_cast<unsigned long long>(cpu.frames));
}
