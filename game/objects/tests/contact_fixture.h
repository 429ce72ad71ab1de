// Fixture of the contact, damage and hold tests: the objects fixture with
// the slots cleared and numbered and the palette slots reset, objects placed
// by position and body box, and attack scripts laid in the program image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/tests/objects_fixture.h"

namespace contact_test {

using namespace objects_test;

// A frame of a laid script: duration, dx, dz, sprite id.
struct frame {
    uint8_t duration;
    int8_t dx, dz;
    uint16_t sprite;
};

// An attack_header.
struct header {
    uint8_t hit_type, request, damage;
    int8_t left, right, top, bottom, frame;
};

// Test-local attack scripts and tables lie from here in the program image.
inline constexpr uint32_t LOCAL_DATA = 0x0D0000;

class ContactTest : public ObjectsTest {
  protected:
    void SetUp() override;

    // An active object at x, depth, height (integer, saved and previous the
    // same), on the ground at that height (contact bit 0 and ground), class
    // 0, with the body box left..right around x and top..bottom around the
    // height, without a pending request.
    static void place(uint32_t object, uint16_t x, uint16_t depth, uint16_t height = 0x1000, int left = -10,
                      int right = 10, int top = -40, int bottom = 0);
    // An attack script with its header at address (the script itself 8 bytes
    // on); gives the script's address.
    static uint32_t lay_attack(uint32_t address, const header &h, const std::vector<frame> &frames);
    // A table of scripts at address, entry -1 at address - 4.
    static void lay_table(uint32_t address, const std::vector<uint32_t> &from_minus_one);
    // The script of entry index of the synthetic enemy_attack_table.
    static uint32_t enemy_attack(int index);

    // r0-r30 canaries, then the attacker r20, the target r15 and the table r11.
    void inputs(uint32_t attacker, uint32_t target, uint32_t table);
};

}  // namespace contact_test
