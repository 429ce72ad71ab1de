// tundra_headless on the synthetic set walked by input scripts into the
// input test, the bookkeeping pages and clear screen, and the game settings
// editor; the text layer of each dump against render_screens.py's
// rendering of the walk from the program image, the work RAM and shared
// RAM dumped before the walk's first edge and the walk's events. Leaving
// test mode after the editor saves the settings, which the rebooted game
// loads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/test_mode/tests/screens_walk.h"

namespace {

using namespace test_mode_walk;

std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(v));
    return text;
}

// The port and bit of each script input that a walk uses.
struct input_line {
    const char *name;
    uint32_t port;
    uint8_t mask;
};
const input_line input_lines[] = {
    {"service", 0xC00008, 0x01}, {"test", 0xC00008, 0x02},     {"coin1", 0xC00008, 0x04},
    {"p1_right", 0xC00000, 0x40}, {"p1_button3", 0xC00000, 0x04}, {"p2_up", 0xC00002, 0x20},
    {"p2_button1", 0xC00002, 0x01},
};
const input_line &line_of(const std::string &name) {
    for (const input_line &l : input_lines)
        if (name == l.name) return l;
    ADD_FAILURE() << name;
    return input_lines[0];
}

// A walk: the script, and the same events for the renderer (switch edges
// seen by the vertical blank, pokes, the bytes the ports read from each
// frame on). Test mode opens at f; the first edge comes at f + 30, and the
// renderer starts from the dumps of f + 29.
struct walk {
    uint64_t f = first_game_frame();
    uint64_t at = f + 30;  // the next press
    std::string script = "0 dip 1 on\n" + std::to_string(f) + " press test\n";
    std::vector<std::string> renderer;
    std::vector<std::tuple<uint64_t, uint32_t, uint8_t, bool>> changes;  // frame, port, mask, pressed

    void event(uint64_t frame, const std::string &action, const std::string &input) {
        script += std::to_string(frame) + " " + action + " " + input + "\n";
        const input_line &l = line_of(input);
        if (action == "press") {
            changes.push_back({frame, l.port, l.mask, true});
            changes.push_back({frame + 4, l.port, l.mask, false});
            if (input == "service" || input == "test") renderer.push_back("--edge " + std::to_string(frame) + ":" + input);
        } else {
            changes.push_back({frame, l.port, l.mask, action == "hold"});
        }
    }
    // Presses 8 frames apart; returns the frame of this one.
    uint64_t press(const std::string &input, int times = 1) {
        uint64_t frame = at;
        for (int n = 0; n < times; n++) {
            frame = at;
            event(at, "press", input);
            at += 8;
        }
        return frame;
    }
    void poke(uint64_t frame, uint32_t address, uint8_t value) {
        script += std::to_string(frame) + " poke " + hex(address) + " " + hex(value) + "\n";
        if (frame >= f + 30) renderer.push_back("--poke " + std::to_string(frame) + ":" + hex(address) + ":" + hex(value));
    }
    std::string path(const std::string &name) const { return write_script(name, script); }
    // The renderer's events for the ports, the byte after each change.
    std::vector<std::string> port_events() const {
        auto sorted = changes;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &b) { return std::get<0>(a) < std::get<0>(b); });
        std::map<uint32_t, uint8_t> bytes;
        std::vector<std::string> out;
        for (const auto &[frame, port, mask, pressed] : sorted) {
            uint8_t &b = bytes.try_emplace(port, 0xFF).first->second;
            b = uint8_t(pressed ? b & ~mask : b | mask);
            out.push_back("--port " + std::to_string(frame) + ":" + hex(port) + ":" + hex(b));
        }
        return out;
    }
};

// The text layer of a dump against the rendering of the walk up to frame.
void expect_rendered(const dumps &d, const walk &w, const dumps &start, uint64_t frame) {
    std::string command = std::string(PYTHON) + " " + RENDERER + " " + temp("program.bin") + " " + temp("render.bin") +
                          " --frame " + std::to_string(frame) + " --work-ram " + start.dir + "/work_ram.bin" +
                          " --shared-ram " + start.dir + "/shared_ram.bin";
    for (const std::string &e : w.renderer) command += " " + e;
    for (const std::string &e : w.port_events()) command += " " + e;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    expect_text_layer(d.video_ram, read_file(temp("render.bin")), frame);
}

constexpr uint32_t cell_offset(uint32_t row, uint32_t column) { return 0x1F000 + 128 * row + 2 * column; }

TEST(TestModeScreensHeadless, TheInputTestFollowsHeldInputsWithinTheFrame) {
    walk w;
    w.poke(w.f + 10, 0x20B318, 1);  // the extra inputs shown
    w.press("service", 2);          // item 10 round to item 1
    const uint64_t entry = w.press("test") + 1;
    const uint64_t f = entry;
    w.event(f + 3, "hold", "p1_right");
    w.event(f + 5, "hold", "coin1");
    w.event(f + 7, "hold", "p2_up");  // bit 21 of the first port
    w.event(f + 7, "hold", "p2_button1");
    w.event(f + 7, "hold", "p1_button3");  // behind the divider
    w.event(f + 9, "release", "p1_right");
    w.event(f + 11, "release", "coin1");
    const std::string script = w.path("input_walk");
    const dumps start(dump_in(script, w.f + 29, "input_start"));
    EXPECT_EQ(start.work_ram.u8(0xB1D0), 0xFFu);
    // The cells of each indicator (layout 0) and the frames to look at.
    struct look {
        uint64_t frame;
        uint32_t row, column;
        bool pressed;
    };
    const look looks[] = {{entry, 7, 10, false},  {f + 3, 8, 10, true},   {f + 5, 12, 18, true},
                          {f + 7, 5, 16, true},   {f + 7, 16, 10, true},  {f + 9, 8, 10, false},
                          {f + 11, 12, 18, false}, {f + 11, 9, 16, true}};
    for (const look &l : looks) {
        SCOPED_TRACE(l.frame);
        const dumps d(dump_in(script, l.frame, "input_" + std::to_string(l.frame)));
        EXPECT_EQ(d.work_ram.u32(0xB1D4), 0x138F75u);
        EXPECT_EQ(d.video_ram.u16(cell_offset(l.row, l.column)), l.pressed ? 0x0411u : 0x0013u);
        EXPECT_EQ(d.video_ram.u16(cell_offset(l.row, l.column) + 2), l.pressed ? 0x0412u : 0x0014u);
        expect_rendered(d, w, start, l.frame);
    }
}

// A block with a value in every field that the pages show.
std::vector<uint8_t> poked_block() {
    std::vector<uint8_t> b(0x54, 0);
    const auto half = [&b](uint32_t at, uint16_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    half(0x02, 321);
    half(0x04, 1);
    for (uint32_t k = 0; k < 4; k++) half(0x06 + 2 * k, uint16_t(1000 + 111 * k));
    half(0x0E, 25);
    const uint8_t times[] = {10, 20, 5, 3, 0, 0, 40, 30, 2, 1, 0, 0, 0, 15, 4, 0, 0, 0};
    for (uint32_t k = 0; k < 18; k++) b[0x10 + k] = times[k];  // uptime, play time, plays' time
    const uint8_t plays[] = {12, 34, 0, 0, 0, 0, 45, 3, 0};    // longest, a gap, shortest
    for (uint32_t k = 0; k < 9; k++) b[0x22 + k] = plays[k];
    half(0x2C, 7);
    half(0x2E, 0x4321);
    half(0x30, 0x8765);
    half(0x32, 0x0003);
    half(0x34, 777);
    half(0x38, 0x8000);
    const uint16_t classes[12] = {1, 4, 9, 16, 12, 8, 2, 0, 0, 1, 0, 3};
    for (uint32_t j = 0; j < 12; j++) half(0x3C + 2 * j, classes[j]);
    return b;
}

TEST(TestModeScreensHeadless, TheBookkeepingPagesAndTheClearScreenRestoringTheDefaults) {
    walk w;
    const std::vector<uint8_t> block = poked_block();
    for (uint32_t i = 0; i < block.size(); i++) w.poke(w.f + 10, 0x701F00 + i, block[i]);
    w.poke(w.f + 10, 0x20B30F, 1);  // cabinet type 1 with separate chutes: chute 3 shown
    w.poke(w.f + 10, 0x20B310, 1);
    w.press("service", 8);  // item 7
    const uint64_t page1 = w.press("test") + 1;
    const uint64_t page2 = w.press("test") + 1;
    const uint64_t menu = w.press("test") + 1;
    w.poke(menu + 1, 0x20B30F, 0);  // cabinet type 0 again, so that item 9 shows
    w.press("service", 2);          // item 9
    const uint64_t clear = w.press("test") + 1;
    w.press("service");
    const uint64_t cleared = w.press("test");
    w.press("test");
    const std::string script = w.path("book_walk");
    const dumps start(dump_in(script, w.f + 29, "book_start"));
    for (uint32_t i = 0; i < block.size(); i++) ASSERT_EQ(start.shared_ram.u8(0x1F00 + i), block[i]) << i;

    const std::pair<uint64_t, uint32_t> frames[] = {
        {page1 + 1, 0x13A032}, {page2 + 2, 0x13A070}, {clear + 1, 0x13A34F}, {cleared + 1, 0x13A3BE}};
    for (const auto &[frame, state] : frames) {
        SCOPED_TRACE(frame);
        const dumps d(dump_in(script, frame, "book_" + std::to_string(frame)));
        EXPECT_EQ(d.work_ram.u32(0xB1D4), state);
        expect_rendered(d, w, start, frame);
        if (state != 0x13A3BE) {
            for (uint32_t i = 0; i < block.size(); i++) EXPECT_EQ(d.shared_ram.u8(0x1F00 + i), block[i]) << i;
            continue;
        }
        // Cleared: the ROM defaults, their checksum and the mirror copy.
        const std::vector<uint8_t> &program = romset_synth::game_images().program;
        uint16_t sum = 1;
        for (uint32_t i = 0; i < 124; i++) EXPECT_EQ(d.shared_ram.u8(0x1F02 + i), program[0x13591C + i]) << i;
        for (uint32_t i = 0; i < 124; i += 2) {
            sum ^= uint16_t(d.shared_ram.u16(0x1F02 + i));
            sum = uint16_t((sum >> 1) ^ ((sum & 1) ? 0x8810 : 0));
        }
        EXPECT_EQ(d.shared_ram.u16(0x1F00), sum);
        EXPECT_EQ(d.shared_ram.bytes.substr(0x1F7E, 124), d.shared_ram.bytes.substr(0x1F02, 124));
    }
}

TEST(TestModeScreensHeadless, TheSettingsEditorStepsFlipsAndItsChangesAreSavedAndLoaded) {
    walk w;
    w.press("service", 6);  // item 5
    const uint64_t editor = w.press("test") + 1;
    uint64_t flip = 0;
    for (int item = 0; item < 7; item++) {  // items 0-6: one step each, the flip two
        w.press("service");
        const uint64_t step = w.press("test", item == 4 ? 2 : 1);
        if (item == 4) flip = step;
    }
    w.press("service");  // past the unavailable item 7 to the exit line
    const uint64_t last_edit = w.at - 4;
    const uint64_t back = w.press("test") + 1;
    w.press("service", 4);  // item 5 round to item 10, past the hidden item 9
    const uint64_t exit_press = w.at + 4;
    w.script += std::to_string(exit_press) + " hold test\n";
    const std::string script = w.path("settings_walk");
    const dumps start(dump_in(script, w.f + 29, "settings_start"));
    EXPECT_EQ(start.work_ram.u8(0xB319), 1u);  // the DIP copy of DIP switch 1 on
    EXPECT_EQ(start.work_ram.u8(0xB30F), 0u);

    for (const uint64_t frame : {editor, flip, last_edit}) {
        SCOPED_TRACE(frame);
        const dumps d(dump_in(script, frame, "settings_" + std::to_string(frame)));
        EXPECT_EQ(d.work_ram.u32(0xB1D4), 0x1393BCu);
        expect_rendered(d, w, start, frame);
    }
    // The flip, stepped on and off again (the video set-up's value has bit
    // 9 clear): each time in the shadow at once, in the video register after
    // the next blank.
    for (const uint64_t step : {flip - 8, flip}) {
        SCOPED_TRACE(step);
        const unsigned bit = step == flip ? 0 : 0x200;
        const unsigned before = 0x200 - bit;
        const dumps at(dump_in(script, step, "flip")), next(dump_in(script, step + 1, "flip_next"));
        EXPECT_EQ(at.work_ram.u8(0xB30E), bit >> 9);
        EXPECT_EQ(at.work_ram.u16(0xB000) & 0x200, bit);
        EXPECT_EQ(at.work_ram.u32(0xAC08) & 4, 4u);  // the whole shadow asked for
        EXPECT_EQ(at.video_ram.u16(0x1FF00) & 0x200, before);  // the register still as before the step
        EXPECT_EQ(next.video_ram.u16(0x1FF00) & 0x200, bit);
    }
    const dumps edited(dump_in(script, back, "settings_back"));
    EXPECT_EQ(edited.work_ram.u32(0xB1D4), 0x1386E2u);  // the menu again
    EXPECT_EQ(edited.work_ram.u8(0xB30F), 1u);          // cabinet type 1

    // Left with test held: the settings saved once, loaded by the new boot,
    // which goes on into the game's attract mode.
    const full_run through = run_through(script, "settings_through");
    test_mode_boot::attract_runs_on(through);
    ASSERT_GT(through.last_frame, exit_press + 1);
    const dumps after(dump_at(script, through.last_frame, "settings_after"));
    EXPECT_EQ(after.work_ram.u8(0xB1D0), 0u);
    EXPECT_EQ(after.eeprom.u32(10), start.eeprom.u32(10) + 1);
    EXPECT_EQ(after.eeprom.u16(8), settings_checksum(after.eeprom));
    EXPECT_EQ(after.eeprom.bytes.substr(14, 15), edited.work_ram.bytes.substr(0xB30E, 15));
    EXPECT_EQ(after.work_ram.u8(0xAC0F), 3u);  // player_slot_count: cabinet type 1 + 2
    EXPECT_EQ(after.work_ram.u8(0xB30F), 1u);
}

}  // namespace
