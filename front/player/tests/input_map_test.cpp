/*
 * Keys and controllers are turned into eight input bytes in which a cleared bit means pressed, and
 * these tests check that mapping bit by bit. player_map_inputs rebuilds six of the bytes from
 * released (0xFF) and leaves bytes 2 and 4 alone. Players 1 to 4 have bytes 0, 1, 5 and 6; coins
 * and the starts of players 1 and 2 share byte 3, and starts 3 and 4 are in byte 7.
 * player_autoplay comes after the mapping and only clears further bits, by frame number.
 */
#include "front/player/input_map.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// One frame's input with nothing pressed. The bytes start with eight different values, none of
// them 0xFF, so a byte that was not rebuilt and one that was wrongly written both show.
struct frame_inputs {
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    player_pad pads[4] = {};
    uint8_t bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

    void map() { player_map_inputs(keys, SDL_NUM_SCANCODES, pads, bytes); }
};

// Which byte and bits one key clears.
struct key_row {
    SDL_Scancode key;
    int byte;
    // Bits that go to 0 while the key is down: W has 0x20 here, which turns byte 0 from 0xFF into
    // 0xDF.
    uint8_t cleared;
};

TEST(PlayerInputMap, EveryKey) {
    const key_row rows[] = {
        {SDL_SCANCODE_W, 0, 0x20}, {SDL_SCANCODE_S, 0, 0x10}, {SDL_SCANCODE_A, 0, 0x80},
        {SDL_SCANCODE_D, 0, 0x40}, {SDL_SCANCODE_J, 0, 0x01}, {SDL_SCANCODE_K, 0, 0x02},
        {SDL_SCANCODE_L, 0, 0x04},
        {SDL_SCANCODE_UP, 1, 0x20}, {SDL_SCANCODE_DOWN, 1, 0x10}, {SDL_SCANCODE_LEFT, 1, 0x80},
        {SDL_SCANCODE_RIGHT, 1, 0x40}, {SDL_SCANCODE_KP_1, 1, 0x01}, {SDL_SCANCODE_KP_2, 1, 0x02},
        {SDL_SCANCODE_T, 5, 0x20}, {SDL_SCANCODE_G, 5, 0x10}, {SDL_SCANCODE_F, 5, 0x80},
        {SDL_SCANCODE_H, 5, 0x40}, {SDL_SCANCODE_U, 5, 0x01}, {SDL_SCANCODE_I, 5, 0x02},
        {SDL_SCANCODE_O, 5, 0x04},
        {SDL_SCANCODE_KP_8, 6, 0x20}, {SDL_SCANCODE_KP_5, 6, 0x10}, {SDL_SCANCODE_KP_4, 6, 0x80},
        {SDL_SCANCODE_KP_6, 6, 0x40}, {SDL_SCANCODE_KP_7, 6, 0x01}, {SDL_SCANCODE_KP_9, 6, 0x02},
        {SDL_SCANCODE_9, 3, 0x01}, {SDL_SCANCODE_F2, 3, 0x02}, {SDL_SCANCODE_5, 3, 0x04},
        {SDL_SCANCODE_7, 3, 0x04}, {SDL_SCANCODE_6, 3, 0x08}, {SDL_SCANCODE_8, 3, 0x08},
        {SDL_SCANCODE_1, 3, 0x10}, {SDL_SCANCODE_2, 3, 0x20},
        {SDL_SCANCODE_3, 7, 0x01}, {SDL_SCANCODE_4, 7, 0x02},
    };
    // Each key gets a fresh record, so exactly one key is down and every other rebuilt byte must
    // read 0xFF. A key that also acted for another player would fail here.
    for (const key_row &r : rows) {
        frame_inputs f;
        f.keys[r.key] = 1;
        f.map();
        for (int b : {0, 1, 3, 5, 6, 7}) {
            uint8_t want = b == r.byte ? static_cast<uint8_t>(0xFF & ~r.cleared) : 0xFF;
            EXPECT_EQ(f.bytes[b], want) << "scancode " << r.key << " byte " << b;
        }
        EXPECT_EQ(f.bytes[2], 0x33) << "the spare byte is never written";
        EXPECT_EQ(f.bytes[4], 0x55) << "the DIP byte is never written";
    }
    // Keypad 3 is button 3 of players 2 and 4 at once; keypad digits are no starts.
    frame_inputs f;
    // This key is missing from the table because a row can name only one byte. Bit 0x04 cleared
    // gives 0xFB in both.
    f.keys[SDL_SCANCODE_KP_3] = 1;
    f.map();
    EXPECT_EQ(f.bytes[1], 0xFB);
    EXPECT_EQ(f.bytes[6], 0xFB);
    EXPECT_EQ(f.bytes[3], 0xFF);
    EXPECT_EQ(f.bytes[7], 0xFF);
}

TEST(PlayerInputMap, ControllerThresholds) {
    struct row {
        int16_t x, y, lt, rt;
        uint8_t want;
    };
    // The limits are exclusive: the stick counts beyond 12000 either way, a trigger above 8000.
    // Positive y is down, as in SDL. The right trigger is button 1 and the left one button 2. The
    // last row takes all ends of the range together: left, down and both buttons give 0x6C.
    const row rows[] = {
        {0, 0, 0, 0, 0xFF},
        {-12000, 12000, 8000, 8000, 0xFF},  // exactly at the limits: centred and released
        {-12001, 0, 0, 0, 0x7F},
        {12001, 0, 0, 0, 0xBF},
        {0, -12001, 0, 0, 0xDF},
        {0, 12001, 0, 0, 0xEF},
        {0, 0, 8001, 0, 0xFD},
        {0, 0, 0, 8001, 0xFE},
        {-32768, 32767, 32767, 32767, 0x7F & 0xEF & 0xFD & 0xFE},
    };
    for (const row &r : rows) {
        frame_inputs f;
        // Slot 2 is player 3, hence byte 5 below. Without this flag the values would be ignored.
        f.pads[2].present = true;
        f.pads[2].stick_x = r.x;
        f.pads[2].stick_y = r.y;
        f.pads[2].trigger_left = r.lt;
        f.pads[2].trigger_right = r.rt;
        f.map();
        EXPECT_EQ(f.bytes[5], r.want) << r.x << " " << r.y << " " << r.lt << " " << r.rt;
    }
}

TEST(PlayerInputMap, ControllerButtonsAndSlots) {
    frame_inputs f;
    for (player_pad &p : f.pads) p.present = true;
    // Up (0x20) and A (0x01) leave 0xDE in byte 0. Back is a coin and goes to the shared byte 3,
    // not to the player's own.
    f.pads[0].dpad_up = f.pads[0].a = f.pads[0].back = true;
    f.pads[1].dpad_left = f.pads[1].b = f.pads[1].start = true;
    f.pads[2].dpad_down = f.pads[2].x = f.pads[2].start = true;
    // Back on the fourth controller is coin 2 (0x08), while its start goes to byte 7 with that of
    // the third.
    f.pads[3].dpad_right = f.pads[3].start = f.pads[3].back = true;
    f.map();
    EXPECT_EQ(f.bytes[0], 0xDE);
    EXPECT_EQ(f.bytes[1], 0x7D);
    EXPECT_EQ(f.bytes[5], 0xEB);
    EXPECT_EQ(f.bytes[6], 0xBF);
    EXPECT_EQ(f.bytes[3], 0xFF & ~0x04 & ~0x08 & ~0x20);  // coins 1 and 2, start 2
    EXPECT_EQ(f.bytes[7], 0xFC);                          // starts 3 and 4

    // A slot without a controller asks for nothing, whatever its record holds.
    frame_inputs g;
    g.pads[1].dpad_up = g.pads[1].start = g.pads[1].back = true;
    g.map();
    EXPECT_EQ(g.bytes[1], 0xFF);
    EXPECT_EQ(g.bytes[3], 0xFF);

    // Keyboard and controller together: a bit is clear when either asks.
    frame_inputs h;
    h.pads[0].present = true;
    h.pads[0].a = true;
    // J and the controller's A are the same bit 0x01, which stays cleared when both ask; D adds
    // 0x40, so the byte is 0xBE.
    h.keys[SDL_SCANCODE_J] = 1;
    h.keys[SDL_SCANCODE_D] = 1;
    h.map();
    EXPECT_EQ(h.bytes[0], 0xBE);
}

TEST(PlayerInputMap, ShortKeyboardArrayIsReadOnlyAsFarAsItGoes) {
    frame_inputs f;
    f.keys[SDL_SCANCODE_KP_8] = 1;  // beyond the count given below
    f.keys[SDL_SCANCODE_A] = 1;
    // The count is one past A, so A is the last key that may be read. The array really goes on, so
    // reading too far would show as bit 0x20 cleared in byte 6 instead of as a crash.
    player_map_inputs(f.keys, SDL_SCANCODE_A + 1, f.pads, f.bytes);
    EXPECT_EQ(f.bytes[0], 0x7F);
    EXPECT_EQ(f.bytes[6], 0xFF);
}

TEST(PlayerInputMap, AutoplayTimetable) {
    // Frame, then player 1 and system bytes after the timetable on a released pad.
    struct row {
        uint64_t frame;
        uint8_t player1, system;
    };
    // The rows sit on the edges of the presses. Button 1 is down from frame 150 to 157 and up at
    // 158; right is down from 300 to 359. At 540 both overlap: 0xBF & 0xFE = 0xBE. The coin at 60
    // lasts a single frame, and start 1 is pressed at 90.
    const row rows[] = {
        {0, 0xFF, 0xFF},   {59, 0xFF, 0xFF},  {60, 0xFF, 0xFB},  {61, 0xFF, 0xFF},  {90, 0xFF, 0xEF},
        {149, 0xFF, 0xFF}, {150, 0xFE, 0xFF}, {157, 0xFE, 0xFF}, {158, 0xFF, 0xFF}, {299, 0xFF, 0xFF},
        {300, 0xBF, 0xFF}, {359, 0xBF, 0xFF}, {360, 0xFF, 0xFF}, {450, 0xFF & ~0x01, 0xFF},
        {480, 0xBF, 0xFF}, {540, 0xBE, 0xFF}, {599, 0xBF, 0xFF}, {600, 0xFF, 0xFF}, {630, 0xFE, 0xFF},
        {720, 0xBE, 0xFF}, {810, 0xBF, 0xFF}, {839, 0xBF, 0xFF}, {840, 0xFF, 0xFF}, {900, 0xFF, 0xFF},
        {960, 0xFF, 0xFF},
    };
    for (const row &r : rows) {
        uint8_t bytes[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        player_autoplay(r.frame, bytes);
        EXPECT_EQ(bytes[0], r.player1) << r.frame;
        EXPECT_EQ(bytes[3], r.system) << r.frame;
        for (int b : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(bytes[b], 0xFF) << r.frame;
    }
    // On top of what is held: it never releases a key.
    uint8_t held[8] = {0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    // The timetable asks for nothing at frame 61, so bytes with every bit already cleared must
    // come back as they were.
    player_autoplay(61, held);
    EXPECT_EQ(held[0], 0x00);
    EXPECT_EQ(held[3], 0x00);
}

}  // namespace
