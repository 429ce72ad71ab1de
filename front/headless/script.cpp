// Reading and applying the headless input script.
#include "front/headless/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"

// Messages are cut to their buffers on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif

// Turns a text script into a list of events sorted by frame, then replays it against the board one
// frame at a time. Loading reads line by line: comments are cut off, the rest is split into
// tokens, and parse_line checks them and fills an event, while a running frame number carries over
// for relative frames. The first bad line ends the load with one message and frees everything.
// Applying walks forward through the sorted list with next_event, so frames must be passed in
// rising order. The table index of a control is what events store and what release_frame is
// indexed by.
const mox_script_control controls[MOX_SCRIPT_INPUTS] = {
    {"p1_up", 0, 0x20},     {"p1_down", 0, 0x10},    {"p1_left", 0, 0x80},    {"p1_right", 0, 0x40},
    {"p1_button1", 0, 0x01}, {"p1_button2", 0, 0x02}, {"p1_button3", 0, 0x04},
    {"p2_up", 1, 0x20},     {"p2_down", 1, 0x10},    {"p2_left", 1, 0x80},    {"p2_right", 1, 0x40},
    {"p2_button1", 1, 0x01}, {"p2_button2", 1, 0x02}, {"p2_button3", 1, 0x04},
    {"p3_up", 8, 0x20},     {"p3_down", 8, 0x10},    {"p3_left", 8, 0x80},    {"p3_right", 8, 0x40},
    {"p3_button1", 8, 0x01}, {"p3_button2", 8, 0x02}, {"p3_button3", 8, 0x04},
    {"p4_up", 9, 0x20},     {"p4_down", 9, 0x10},    {"p4_left", 9, 0x80},    {"p4_right", 9, 0x40},
    {"p4_button1", 9, 0x01}, {"p4_button2", 9, 0x02}, {"p4_button3", 9, 0x04},
    {"service", 4, 0x01},   {"test", 4, 0x02},       {"coin1", 4, 0x04},      {"coin2", 4, 0x08},
    {"start1", 4, 0x10},    {"start2", 4, 0x20},     {"start3", 10, 0x01},    {"start4", 10, 0x02},
};

// Rejects an empty string, signs and spaces. value is written only on success, so a caller's
// variable keeps its old content after a failure.
bool mox_parse_decimal(const char *s, uint64_t &value) {
    if (*s == 0) return false;
    uint64_t v = 0;
    for (; *s; s++) {
        if (*s < '0' || *s > '9') return false;
        const unsigned d = unsigned(*s - '0');
        // Tests before multiplying, since the product could already wrap. With v at
        // 1844674407370955161 a last digit 5 passes and gives exactly UINT64_MAX, while a 6 is
        // refused.
        if (v > (UINT64_MAX - d) / 10) return false;
        v = v * 10 + d;
    }
    value = v;
    return true;
}

namespace {

constexpr int MAX_TOKENS = 6;  // one more than a line may hold, to see "too many"
constexpr size_t TOKEN_SIZE = 32;
constexpr long MAX_SCRIPT_SIZE = 16 << 20;  // far beyond any script written by hand or tool

// Input byte of mox_board_state.inputs behind a port identifier.
uint8_t &input_byte(unsigned port) {
    // Only ports 0, 1, 4, 8, 9 and 10 occur in controls; the zeros at the other places are
    // fillers. Byte 4 is absent because the DIP switches live there and are written directly.
    static const uint8_t byte_of_port[11] = {0, 1, 0, 0, 3, 0, 0, 0, 5, 6, 7};
    return mox_board.inputs[byte_of_port[port]];
}

bool parse_range(const char *s, uint64_t low, uint64_t high, uint64_t &value) {
    return mox_parse_decimal(s, value) && value >= low && value <= high;
}

// A signed decimal number in [-limit, limit].
bool parse_signed(const char *s, int64_t limit, int32_t &value) {
    bool negative = false;
    // Takes one sign at most: in "+-5" the minus is left for mox_parse_decimal, which refuses it,
    // as it does the empty rest of a lone "-".
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    uint64_t magnitude;
    if (!mox_parse_decimal(s, magnitude) || magnitude > uint64_t(limit)) return false;
    value = int32_t(negative ? -int64_t(magnitude) : int64_t(magnitude));
    return true;
}

// Hexadecimal with an optional 0x or 0X prefix, at most max.
bool parse_hex(const char *s, uint64_t max, uint32_t &value) {
    // A bare "0x" leaves nothing after the prefix and fails the next test.
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s += 2;
    if (*s == 0) return false;
    uint64_t v = 0;
    for (; *s; s++) {
        unsigned d;
        if (*s >= '0' && *s <= '9') d = unsigned(*s - '0');
        else if (*s >= 'a' && *s <= 'f') d = unsigned(*s - 'a' + 10);
        else if (*s >= 'A' && *s <= 'F') d = unsigned(*s - 'A' + 10);
        else return false;
        v = v * 16 + d;
        // Checking after every digit also keeps v from overflowing: it is at most max before the
        // next multiplication, however many digits follow.
        if (v > max) return false;
    }
    value = uint32_t(v);
    return true;
}

int find_input(const char *name) {
    for (int i = 0; i < MOX_SCRIPT_INPUTS; i++)
        if (std::strcmp(controls[i].name, name) == 0) return i;
    return -1;
}

bool blank(const char *s) {
    for (; *s; s++)
        if (!std::strchr(" \t\r\n", *s)) return false;
    return true;
}

// Splits into tokens of at most 31 characters; returns how many (at most MAX_TOKENS).
int split(const char *s, char tokens[MAX_TOKENS][TOKEN_SIZE]) {
    static const char *space = " \t\n\r\v\f";
    int count = 0;
    while (*s) {
        if (std::strchr(space, *s)) {
            s++;
            continue;
        }
        // A longer word is not refused but continues as the next token: 40 characters become
        // tokens of 31 and 9.
        size_t n = 0;
        while (s[n] && !std::strchr(space, s[n]) && n < TOKEN_SIZE - 1) n++;
        // Reached only when a seventh token begins. The caller sees 6, which parse_line rejects as
        // more than 5.
        if (count == MAX_TOKENS) return count;
        std::memcpy(tokens[count], s, n);
        tokens[count][n] = 0;
        count++;
        s += n;
    }
    return count;
}

// Parses one line into an event; false with the line's message on an error.
// An "end" line leaves *is_event false.
bool parse_line(mox_script &script, char tokens[MAX_TOKENS][TOKEN_SIZE], int count, uint64_t &current,
                mox_script_event &e, bool &is_event, char *text, size_t text_size) {
    is_event = false;
    if (count < 2 || count > 5) {
        std::snprintf(text, text_size, "expected 'FRAME ACTION [ARGUMENTS]'");
        return false;
    }
    const char *frame = tokens[0];
    uint64_t n;
    if (frame[0] == '+') {
        // The second test keeps current + n from wrapping past the largest frame number.
        if (!mox_parse_decimal(frame + 1, n) || n > UINT64_MAX - current) {
            std::snprintf(text, text_size, "bad relative frame '%s'", frame);
            return false;
        }
        // Relative to the frame of the preceding script line, whatever its action: after "100 hold
        // test", a line starting with "+5" is due at 105. An absolute frame may also go backwards,
        // and later relative ones count from there.
        current += n;
    } else {
        if (!mox_parse_decimal(frame, n)) {
            std::snprintf(text, text_size, "bad frame '%s'", frame);
            return false;
        }
        current = n;
    }
    e.frame = current;

    const char *action = tokens[1];
    if (std::strcmp(action, "press") == 0 || std::strcmp(action, "hold") == 0 ||
        std::strcmp(action, "release") == 0) {
        // The first letter is enough, as only press, hold and release get here.
        const bool press = action[0] == 'p';
        if (press ? (count != 3 && count != 4) : count != 3) {
            std::snprintf(text, text_size, "expected '%s INPUT%s'", action, press ? " [FRAMES]" : "");
            return false;
        }
        const int input = find_input(tokens[2]);
        if (input < 0) {
            std::snprintf(text, text_size, "unknown input '%s'", tokens[2]);
            return false;
        }
        e.action = press ? MOX_SCRIPT_PRESS : action[0] == 'h' ? MOX_SCRIPT_HOLD : MOX_SCRIPT_RELEASE;
        e.input = uint32_t(input);
        // Default press length; only a press reads this field when applied.
        e.frames = 4;
        if (count == 4) {
            if (!parse_range(tokens[3], 1, 100000, n)) {
                std::snprintf(text, text_size, "bad frame count '%s'", tokens[3]);
                return false;
            }
            e.frames = uint32_t(n);
        }
    } else if (std::strcmp(action, "roll") == 0) {
        if (count != 5 || !parse_range(tokens[2], 1, 3, n) || !parse_signed(tokens[3], 2048, e.dx) ||
            !parse_signed(tokens[4], 2048, e.dy)) {
            std::snprintf(text, text_size, "expected 'roll PLAYER DX DY' with PLAYER 1-3 and DX, DY in -2048..2048");
            return false;
        }
        e.action = MOX_SCRIPT_ROLL;
        e.input = uint32_t(n - 1);
    } else if (std::strcmp(action, "dip") == 0) {
        // tokens[3] is looked at only when the line has four tokens, because otherwise it holds
        // leftovers of an earlier line or nothing set at all.
        const bool on = count == 4 && std::strcmp(tokens[3], "on") == 0;
        const bool off = count == 4 && std::strcmp(tokens[3], "off") == 0;
        if (count != 4 || !parse_range(tokens[2], 1, 4, n) || !(on || off)) {
            std::snprintf(text, text_size, "expected 'dip SWITCH on|off' with SWITCH 1-4");
            return false;
        }
        e.action = MOX_SCRIPT_DIP;
        e.input = uint32_t(n - 1);
        e.value = on ? 1 : 0;
    } else if (std::strcmp(action, "poke") == 0) {
        if (count != 4 || !parse_hex(tokens[2], 0xFFFFFF, e.address) || !parse_hex(tokens[3], 0xFF, e.value)) {
            std::snprintf(text, text_size, "expected 'poke ADDRESS VALUE' in hexadecimal, a 24-bit address and a byte");
            return false;
        }
        e.action = MOX_SCRIPT_POKE;
    } else if (std::strcmp(action, "end") == 0) {
        if (count != 2) {
            std::snprintf(text, text_size, "expected 'end' with no arguments");
            return false;
        }
        // Keeps the smallest length over several "end" lines: frames 99 and 50 give 51. Lines
        // after an "end" are still parsed and their events kept.
        if (script.end_frame == 0 || script.end_frame > current + 1) script.end_frame = current + 1;
        return true;
    } else {
        std::snprintf(text, text_size, "unknown action '%s'", action);
        return false;
    }
    is_event = true;
    return true;
}

// Opens the script at path: only a regular file (a FIFO would wait for a
// writer, a device such as /dev/zero never ends) of at most MAX_SCRIPT_SIZE
// bytes. On failure the message is in the buffer.
FILE *open_script(const char *path, char *message, size_t message_size) {
    struct stat info;
    const char *problem = nullptr;
    int fd = -1;
    // The type is tested before opening, so that a FIFO or device is not opened at all, and again
    // on the descriptor, because the path may name something else by then. O_NONBLOCK keeps the
    // open from waiting in that case.
    if (stat(path, &info) != 0) problem = "cannot be read";
    else if (!S_ISREG(info.st_mode)) problem = "not a regular file";
    else if ((fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) < 0) problem = "cannot be read";
    else if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) problem = "not a regular file";
    else if (info.st_size > MAX_SCRIPT_SIZE) problem = "too big for a script (over 16 MB)";
    FILE *f = problem ? nullptr : fdopen(fd, "r");
    if (!f) {
        // fdopen takes over the descriptor only if it succeeds; after a failure it must be closed
        // here.
        if (fd >= 0) close(fd);
        std::snprintf(message, message_size, "%s: %s", path, problem ? problem : "cannot be read");
    }
    return f;
}

bool append(mox_script &script, const mox_script_event &e) {
    if (script.event_count == script.event_capacity) {
        const size_t capacity = script.event_capacity ? script.event_capacity * 2 : 64;
        // The result goes to a separate pointer because a failed realloc leaves the old block
        // allocated; script.events must still point to it for mox_script_free.
        void *grown = std::realloc(script.events, capacity * sizeof(mox_script_event));
        if (!grown) return false;
        script.events = static_cast<mox_script_event *>(grown);
        script.event_capacity = capacity;
    }
    script.events[script.event_count++] = e;
    return true;
}

}  // namespace

// Order for qsort, which is not stable: the line number keeps events of one frame in script order.
// It compares instead of subtracting, as a 64-bit difference does not fit the int result.
int compare_events(const void *a, const void *b) {
    const auto *x = static_cast<const mox_script_event *>(a);
    const auto *y = static_cast<const mox_script_event *>(b);
    if (x->frame != y->frame) return x->frame < y->frame ? -1 : 1;
    if (x->line != y->line) return x->line < y->line ? -1 : 1;
    return 0;
}

mox_script *mox_script_load(const char *path, char *message, size_t message_size) {
    FILE *f = open_script(path, message, message_size);
    if (!f) return nullptr;
    // Zeroed memory is the valid empty script: no events, no end frame, no pending releases and no
    // rolling.
    auto *script = static_cast<mox_script *>(std::calloc(1, sizeof(mox_script)));
    if (!script) {
        std::fclose(f);
        std::snprintf(message, message_size, "%s: out of memory", path);
        return nullptr;
    }
    // Ends a failed load whose message is in the buffer.
    auto give_up = [&]() -> mox_script * {
        std::fclose(f);
        mox_script_free(script);
        return nullptr;
    };
    char line[256];
    char tokens[MAX_TOKENS][TOKEN_SIZE];
    int line_number = 0;
    uint64_t current = 0;
    while (std::fgets(line, sizeof line, f)) {
        line_number++;
        // The size test at opening covers only that moment. Checking every 256 lines limits the
        // overrun to 256 reads of at most 255 bytes.
        if (line_number % 256 == 0 && std::ftell(f) > MAX_SCRIPT_SIZE) {  // it grew while being read
            std::snprintf(message, message_size, "%s: too big for a script (over 16 MB)", path);
            return give_up();
        }
        // Done before the blank test, so that a line holding only a comment is skipped.
        if (char *hash = std::strchr(line, '#')) *hash = 0;
        if (blank(line)) continue;
        const int count = split(line, tokens);
        mox_script_event e{};
        e.line = uint32_t(line_number);
        bool is_event;
        char text[160];
        if (!parse_line(*script, tokens, count, current, e, is_event, text, sizeof text)) {
            std::snprintf(message, message_size, "%s:%d: %s", path, line_number, text);
            return give_up();
        }
        if (is_event && !append(*script, e)) {
            std::snprintf(message, message_size, "%s: out of memory", path);
            return give_up();
        }
    }
    std::fclose(f);
    // Script lines may come in any frame order, but mox_script_apply stops at the first event not
    // yet due. The guard avoids handing qsort a null array.
    if (script->event_count) std::qsort(script->events, script->event_count, sizeof(mox_script_event), compare_events);
    return script;
}

uint64_t mox_script_frames(const mox_script *script) { return script ? script->end_frame : 0; }

void mox_script_free(mox_script *script) {
    if (!script) return;
    std::free(script->events);
    std::free(script);
}

// Call it once per frame: the counters move on every call, even when no event is due.
void mox_script_apply(mox_script *script, uint64_t frame) {
    if (!script) return;
    for (int i = 0; i < MOX_SCRIPT_INPUTS; i++) {
        // Timed releases come before the events, so a control released and pressed again on the
        // same frame ends up pressed.
        if (script->release_frame[i] != 0 && script->release_frame[i] <= frame) {
            input_byte(controls[i].port) |= controls[i].mask;
            script->release_frame[i] = 0;
        }
    }
    // Events of frames that were passed over are caught up here, in order.
    while (script->next_event < script->event_count && script->events[script->next_event].frame <= frame) {
        const mox_script_event &e = script->events[script->next_event++];
        switch (e.action) {
        case MOX_SCRIPT_PRESS:
            // Inputs are active low: a cleared bit means pressed.
            input_byte(controls[e.input].port) &= uint8_t(~controls[e.input].mask);
            // Counts from the frame being applied. A press of 4 at frame 10 is released at 14, and
            // a second press before then replaces that release.
            script->release_frame[e.input] = frame + e.frames;
            break;
        case MOX_SCRIPT_HOLD:
            input_byte(controls[e.input].port) &= uint8_t(~controls[e.input].mask);
            // Cancels the release left by an earlier press, which would otherwise end the hold.
            script->release_frame[e.input] = 0;
            break;
        case MOX_SCRIPT_RELEASE:
            input_byte(controls[e.input].port) |= controls[e.input].mask;
            script->release_frame[e.input] = 0;
            break;
        case MOX_SCRIPT_ROLL:
            // Stays in force until the player's next roll; a roll of 0 0 stops the movement.
            script->roll_dx[e.input] = e.dx;
            script->roll_dy[e.input] = e.dy;
            break;
        case MOX_SCRIPT_DIP:
            // Also active low: switch 3 is stored as 2, so turning it on clears 0x04.
            if (e.value) mox_board.inputs[4] &= uint8_t(~(1u << e.input));
            else mox_board.inputs[4] |= uint8_t(1u << e.input);
            break;
        case MOX_SCRIPT_POKE: mox_write8(e.address, uint8_t(e.value)); break;
        }
    }
    for (int p = 0; p < 3; p++) {
        // The cast wraps modulo 65536 in both directions: 0 moved by -1 becomes 0xFFFF. Counters
        // 0-2 take dx and 3-5 take dy.
        mox_board.counters[p] = uint16_t(mox_board.counters[p] + script->roll_dx[p]);
        mox_board.counters[3 + p] = uint16_t(mox_board.counters[3 + p] + script->roll_dy[p]);
    }
}
