/*
 * Turns held keys and controller states into active-low input bytes: a byte starts at 0xFF and a
 * press clears its bit. player_map_inputs gathers the pads and then the keyboard into local bytes,
 * so either can press and neither can release what the other holds, and stores them at the end.
 * player_autoplay only clears further bits in the finished bytes, so it has to follow the mapping.
 */
#include "front/player/input_map.h"

#include <SDL2/SDL_scancode.h>

namespace {

// Player byte bits.
constexpr uint8_t BUTTON1 = 1 << 0, BUTTON2 = 1 << 1, BUTTON3 = 1 << 2;
constexpr uint8_t DOWN = 1 << 4, UP = 1 << 5, RIGHT = 1 << 6, LEFT = 1 << 7;
// System byte bits.
constexpr uint8_t SERVICE = 1 << 0, TEST = 1 << 1, COIN1 = 1 << 2, COIN2 = 1 << 3, START1 = 1 << 4,
                  START2 = 1 << 5;
// Starts byte bits.
constexpr uint8_t START3 = 1 << 0, START4 = 1 << 1;

// The axes are 16-bit and reach about 32767, so a stick counts past roughly 37 percent of its
// travel and a trigger past a quarter; a value equal to the limit is still at rest.
constexpr int STICK_DEAD = 12000;
constexpr int TRIGGER_DEAD = 8000;

struct player_keys {
    SDL_Scancode up, down, left, right, button1, button2, button3;
};

// Per player 1-4.
constexpr player_keys KEYS[4] = {
    {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_J, SDL_SCANCODE_K,
     SDL_SCANCODE_L},
    {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_1,
     SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3},
    {SDL_SCANCODE_T, SDL_SCANCODE_G, SDL_SCANCODE_F, SDL_SCANCODE_H, SDL_SCANCODE_U, SDL_SCANCODE_I,
     SDL_SCANCODE_O},
    {SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7,
     SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_3},
};

// Input byte of players 1-4.
constexpr int PLAYER_BYTE[4] = {0, 1, 5, 6};

struct key_reader {
    const uint8_t *keys;
    int count;
    // The count is tested before the array is read; with null keys it is 0, so no key is held.
    bool operator()(SDL_Scancode code) const { return code < count && keys[code] != 0; }
};

}  // namespace

void player_map_inputs(const uint8_t *keys, int key_count, const player_pad pads[4], uint8_t inputs[8]) {
    key_reader held{keys, keys ? key_count : 0};
    uint8_t player[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    bool start[4] = {false, false, false, false};
    bool coin1 = false, coin2 = false;

    for (int n = 0; n < 4; n++) {
        const player_pad &pad = pads[n];
        if (!pad.present) continue;
        // Clearing UP (0x20) turns 0xFF into 0xDF. SDL's stick y is negative upwards.
        if (pad.dpad_up || pad.stick_y < -STICK_DEAD) player[n] &= ~UP;
        if (pad.dpad_down || pad.stick_y > STICK_DEAD) player[n] &= ~DOWN;
        if (pad.dpad_left || pad.stick_x < -STICK_DEAD) player[n] &= ~LEFT;
        if (pad.dpad_right || pad.stick_x > STICK_DEAD) player[n] &= ~RIGHT;
        if (pad.a || pad.trigger_right > TRIGGER_DEAD) player[n] &= ~BUTTON1;
        if (pad.b || pad.trigger_left > TRIGGER_DEAD) player[n] &= ~BUTTON2;
        if (pad.x) player[n] &= ~BUTTON3;
        if (pad.start) start[n] = true;
        if (pad.back) (n < 2 ? coin1 : coin2) = true;
    }

    for (int n = 0; n < 4; n++) {
        const player_keys &k = KEYS[n];
        if (held(k.up)) player[n] &= ~UP;
        if (held(k.down)) player[n] &= ~DOWN;
        if (held(k.left)) player[n] &= ~LEFT;
        if (held(k.right)) player[n] &= ~RIGHT;
        if (held(k.button1)) player[n] &= ~BUTTON1;
        if (held(k.button2)) player[n] &= ~BUTTON2;
        if (held(k.button3)) player[n] &= ~BUTTON3;
    }

    uint8_t system = 0xFF, starts = 0xFF;
    if (held(SDL_SCANCODE_9)) system &= ~SERVICE;
    if (held(SDL_SCANCODE_F2)) system &= ~TEST;
    if (coin1 || held(SDL_SCANCODE_5) || held(SDL_SCANCODE_7)) system &= ~COIN1;
    if (coin2 || held(SDL_SCANCODE_6) || held(SDL_SCANCODE_8)) system &= ~COIN2;
    if (start[0] || held(SDL_SCANCODE_1)) system &= ~START1;
    if (start[1] || held(SDL_SCANCODE_2)) system &= ~START2;
    if (start[2] || held(SDL_SCANCODE_3)) starts &= ~START3;
    if (start[3] || held(SDL_SCANCODE_4)) starts &= ~START4;

    // Whole bytes are stored, so a press of the last frame ends here unless it is still held.
    inputs[PLAYER_BYTE[2]] = player[2];
    inputs[PLAYER_BYTE[3]] = player[3];
    inputs[PLAYER_BYTE[0]] = player[0];
    inputs[PLAYER_BYTE[1]] = player[1];
    inputs[3] = system;
    inputs[7] = starts;
}

void player_autoplay(uint64_t frame, uint8_t inputs[8]) {
    if (frame == 60) inputs[3] &= ~COIN1;
    if (frame == 90) inputs[3] &= ~START1;
    if (frame >= 150 && frame <= 157) inputs[0] &= ~BUTTON1;
    // Integer division picks the even blocks of 120 frames: RIGHT is held in frames 300 to 359,
    // 480 to 599 and 720 to 839.
    if (frame >= 300 && frame <= 899 && (frame / 120) % 2 == 0) inputs[0] &= ~RIGHT;
    // The multiples of 90 in this range are 450, 540, 630 and 720, each a press of one frame.
    if (frame >= 400 && frame <= 799 && frame % 90 == 0) inputs[0] &= ~BUTTON1;
}
