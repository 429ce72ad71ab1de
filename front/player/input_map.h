// The board's input bytes built from the keyboard and four controllers.
#pragma once

#include <cstdint>

// One controller as read this frame.
struct player_pad {
    bool present;
    bool dpad_up, dpad_down, dpad_left, dpad_right;
    bool a, b, x, start, back;
    int16_t stick_x, stick_y;            // left stick
    int16_t trigger_left, trigger_right;
};

// Rebuilds input bytes 0, 1, 3, 5, 6 and 7 from 0xFF (active low): pad n
// and the keyboard keys of player n + 1, the coins, starts, service and
// test. keys is indexed by SDL scancode (key_count entries). Bytes 2 and 4
// are left alone.
void player_map_inputs(const uint8_t *keys, int key_count, const player_pad pads[4], uint8_t inputs[8]);

// The demonstration timetable of DHM_AUTOPLAY: presses that fall on board
// frame `frame`, cleared on top of what the bytes already hold.
void player_autoplay(uint64_t frame, uint8_t inputs[8]);
