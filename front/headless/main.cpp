// tundra_headless: runs the game without window, sound device or clock for a
// number of board frames, optionally under an input script, and writes state,
// picture and sound hash lines, memory dumps, a BMP picture and statistics.
#include <cinttypes>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "board/board.h"
#include "front/headless/script.h"
#include "romset/rom_set.h"
#include "runtime/v60.h"
#include "sound/headless/sound_chips.h"
#include "sound/headless/sound_cpu.h"
#include "video/video.h"

namespace {

const char USAGE[] =
    "Usage: tundra_headless [--rom FILE_OR_FOLDER] [--frames N] [--script FILE] [--hashes FILE] "
    "[--video-hashes FILE] [--dump-frame N --dump-dir DIR]\n";

// A hash file and its path, for the message when it cannot be written.
struct hash_file {
    FILE *file;
    const char *path;
};

uint64_t frames_wanted = 600;
uint64_t dump_frame = ~0ull;
uint64_t video_dump_frame = ~0ull;
int32_t aim1x = -1, aim1y = -1;
int32_t aim2x = -1, aim2y = -1;
hash_file hashes;
hash_file video_hashes;
hash_file sound_hashes;
const char *dump_dir;
const char *video_dump_path;
mox_script *script;
void (*video_sprites_due)(bool erase, bool draw);
bool output_failed;  // an output asked for could not be written: exit status 1

// An analogue value: a byte, 0 to 255.
bool parse_aim(const char *text, int32_t &value) {
    uint64_t v;
    if (!mox_parse_decimal(text, v) || v > 255) return false;
    value = int32_t(v);
    return true;
}

[[noreturn]] void usage() {
    std::fputs(USAGE, stderr);
    std::exit(1);
}

// Ends the program before the run with one message.
[[noreturn]] void refuse(const char *format, ...) __attribute__((format(printf, 1, 2)));
void refuse(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::exit(1);
}

// Reports an output that could not be written; the run goes on and ends
// with exit status 1.
void cannot_write(const char *path, const char *name = nullptr) {
    if (name) std::fprintf(stderr, "%s/%s: cannot write\n", path, name);
    else std::fprintf(stderr, "%s: cannot write\n", path);
    output_failed = true;
}

void create_hash_file(hash_file &h, const char *path) {
    h.path = path;
    h.file = std::fopen(path, "w");
    if (!h.file) refuse("%s: cannot write\n", path);
}

// Appends a line to a hash file. A file whose write fails is reported once
// and written no more; the lines before stay as written.
void hash_line(hash_file &h, const char *format, ...) __attribute__((format(printf, 2, 3)));
void hash_line(hash_file &h, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const bool written = std::vfprintf(h.file, format, args) >= 0 && !std::ferror(h.file);
    va_end(args);
    if (written) return;
    std::fclose(h.file);
    h.file = nullptr;
    cannot_write(h.path);
}

void close_hash_file(hash_file &h) {
    if (!h.file) return;
    const bool written = !std::ferror(h.file);
    if (std::fclose(h.file) != 0 || !written) cannot_write(h.path);
    h.file = nullptr;
}

// Writes a whole file; a file that cannot be written is reported and the run goes on.
void write_whole(const char *path, const void *data, size_t size) {
    FILE *f = std::fopen(path, "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(data, 1, size, f) == size;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) cannot_write(path);
}

void write_file(const char *name, const void *data, size_t size) {
    char path[1024];
    const int n = std::snprintf(path, sizeof path, "%s/%s", dump_dir, name);
    if (n < 0 || size_t(n) >= sizeof path) {
        // Never cut to another path: report the path as it would have been.
        cannot_write(dump_dir, name);
        return;
    }
    write_whole(path, data, size);
}

void write_dumps() {
    write_file("work_ram.bin", mox_board.work_ram, sizeof mox_board.work_ram);
    write_file("video_ram.bin", mox_board.video_ram, sizeof mox_board.video_ram);
    write_file("sprite_ram.bin", mox_board.sprite_ram, sizeof mox_board.sprite_ram);
    write_file("palette.bin", mox_board.palette, sizeof mox_board.palette);
    write_file("mixer.bin", mox_board.mixer, sizeof mox_board.mixer);
    write_file("shared_ram.bin", mox_board.shared_ram, sizeof mox_board.shared_ram);
    write_file("eeprom.bin", mox_board.eeprom, sizeof mox_board.eeprom);
}

void put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

// The picture as a 24-bit BMP, rows bottom-up, each padded to 4 bytes.
void write_picture() {
    int32_t width = 0;
    const uint32_t *frame = mox_video_frame(&width);
    const uint32_t row = (3 * uint32_t(width) + 3) & ~3u;
    const uint32_t size = 224 * row + 54;
    uint8_t *image = static_cast<uint8_t *>(std::calloc(size, 1));
    if (!image) {
        cannot_write(video_dump_path);
        return;
    }
    image[0] = 'B';
    image[1] = 'M';
    put32(image + 2, size);
    put32(image + 10, 54);
    put32(image + 14, 40);
    put32(image + 18, uint32_t(width));
    put32(image + 22, 224);
    image[26] = 1;
    image[28] = 24;
    for (int y = 0; y < 224; y++) {
        uint8_t *out = image + 54 + (223 - y) * row;
        const uint32_t *line = frame + 416 * y;
        for (int x = 0; x < width; x++) {
            out[3 * x] = uint8_t(line[x]);
            out[3 * x + 1] = uint8_t(line[x] >> 8);
            out[3 * x + 2] = uint8_t(line[x] >> 16);
        }
    }
    write_whole(video_dump_path, image, size);
    std::free(image);
}

void on_controls_update() {
    mox_script_apply(script, mox_board.frame);
    if (aim1x >= 0) {
        mox_board.analog[0] = uint8_t(aim1x);
        mox_board.analog[1] = uint8_t(aim1y);
    }
    if (aim2x >= 0) {
        mox_board.analog[2] = uint8_t(aim2x);
        mox_board.analog[3] = uint8_t(aim2y);
    }
}

void on_irq_changed(bool line) { program_irq_line(line ? 1 : 0); }

// The picture of frame f is needed when it is hashed or written out.
bool picture_wanted(uint64_t f) { return video_hashes.file || (video_dump_path && f == video_dump_frame); }

// Whether any picture from frame f on is needed: the sprite lists drawn
// before it (each buffer keeps what earlier lists drew into it) feed it.
bool pictures_ahead(uint64_t f) { return video_hashes.file || (video_dump_path && f <= video_dump_frame); }

void on_frame_shown() {
    if (picture_wanted(mox_board.frame)) mox_video_draw_frame();
}

void on_log(const char *text) { std::fprintf(stderr, "[mox] %s\n", text); }

void on_sprites_due(bool erase, bool draw) {
    // A sprite step feeds only pictures of later vertical blanks.
    if (pictures_ahead(mox_board.frame + 1)) video_sprites_due(erase, draw);
    const uint64_t f = mox_board.frame;
    if (hashes.file) hash_line(hashes, "%" PRIu64 " %016" PRIx64 "\n", f, mox_state_hash());
    if (video_hashes.file) hash_line(video_hashes, "%" PRIu64 " %016" PRIx64 "\n", f, mox_video_frame_hash());
    if (sound_hashes.file) {
        // Bring the sound CPU to the board clock, then end and hash the sound frame.
        mox_board.hooks.hook_time_passes(mox_board.clock);
        sound_chips_end_frame(mox_board.clock);
        const uint64_t frame_hash = sound_chips_frame_hash();
        hash_line(sound_hashes, "%" PRIu64 " %016" PRIx64 " %016" PRIx64 "\n", f, frame_hash, sound_board_state_hash());
    }
    if (dump_dir && f == dump_frame) write_dumps();
    if (video_dump_path && f == video_dump_frame) write_picture();
    if (frames_wanted != 0 && f + 1 >= frames_wanted) std::longjmp(finished, 1);
}

}  // namespace

int main(int argc, char **argv) {
    const char *rom_path = "rom";
    const char *hashes_path = nullptr;
    const char *video_hashes_path = nullptr;
    const char *sound_hashes_path = nullptr;
    const char *script_path = nullptr;
    bool frames_given = false;
    bool dump_frame_given = false;
    bool video_dump_given = false;

    for (int i = 1; i < argc; i++) {
        const char *option = argv[i];
        const bool has_value = i + 1 < argc;
        auto value = [&]() -> const char * {
            if (!has_value) usage();
            return argv[++i];
        };
        if (std::strcmp(option, "--rom") == 0) {
            rom_path = value();
        } else if (std::strcmp(option, "--frames") == 0) {
            if (!mox_parse_decimal(value(), frames_wanted)) usage();
            frames_given = true;
        } else if (std::strcmp(option, "--hashes") == 0) {
            hashes_path = value();
        } else if (std::strcmp(option, "--video-hashes") == 0) {
            video_hashes_path = value();
        } else if (std::strcmp(option, "--sound-hashes") == 0) {
            sound_hashes_path = value();
        } else if (std::strcmp(option, "--script") == 0) {
            script_path = value();
        } else if (std::strcmp(option, "--dump-frame") == 0) {
            if (!mox_parse_decimal(value(), dump_frame)) usage();
            dump_frame_given = true;
        } else if (std::strcmp(option, "--dump-dir") == 0) {
            dump_dir = value();
        } else if (std::strcmp(option, "--video-dump") == 0) {
            if (!mox_parse_decimal(value(), video_dump_frame)) usage();
            video_dump_given = true;
        } else if (std::strcmp(option, "--video-file") == 0) {
            video_dump_path = value();
        } else if (std::strcmp(option, "--aim1") == 0 || std::strcmp(option, "--aim2") == 0) {
            if (i + 2 >= argc) usage();
            int32_t &x = option[5] == '1' ? aim1x : aim2x;
            int32_t &y = option[5] == '1' ? aim1y : aim2y;
            if (!parse_aim(argv[i + 1], x) || !parse_aim(argv[i + 2], y)) usage();
            i += 2;
        } else {
            usage();
        }
    }

    // A dump or picture asked for without its frame or its place could never come.
    if (dump_frame_given && !dump_dir) refuse("--dump-frame needs --dump-dir\n");
    if (dump_dir && !dump_frame_given) refuse("--dump-dir needs --dump-frame\n");
    if (video_dump_given && !video_dump_path) refuse("--video-dump needs --video-file\n");
    if (video_dump_path && !video_dump_given) refuse("--video-file needs --video-dump\n");

    if (const char *problem = game_rom_set_load(rom_path)) {
        std::fprintf(stderr, "%s: %s\n", rom_path, problem);
        return 1;
    }
    if (script_path) {
        char message[256];
        script = mox_script_load(script_path, message, sizeof message);
        if (!script) {
            std::fprintf(stderr, "%s\n", message);
            return 1;
        }
        if (!frames_given && mox_script_frames(script) != 0) frames_wanted = mox_script_frames(script);
    }
    // Nor could a dump or a picture of a frame past the run's last.
    const struct {
        const char *option;
        bool given;
        uint64_t frame;
    } dumps[] = {{"--dump-frame", dump_frame_given, dump_frame}, {"--video-dump", video_dump_given, video_dump_frame}};
    for (const auto &d : dumps)
        if (d.given && frames_wanted != 0 && d.frame >= frames_wanted)
            refuse("%s %" PRIu64 " is past the last frame (%" PRIu64 ")\n", d.option, d.frame, frames_wanted - 1);

    if (hashes_path) create_hash_file(hashes, hashes_path);

    mox_video_init(game_tiles, sizeof game_tiles, game_sprites, sizeof game_sprites);
    video_sprites_due = mox_board.hooks.hook_sprites_due;
    mox_board.hooks.hook_frame_shown = on_frame_shown;
    mox_board.hooks.hook_sprites_due = on_sprites_due;

    if (video_hashes_path) create_hash_file(video_hashes, video_hashes_path);
    // Every picture is then hashed: the mixer hashes it as it goes.
    mox_video_hash_pictures(video_hashes_path != nullptr);
    if (sound_hashes_path) create_hash_file(sound_hashes, sound_hashes_path);

    mox_board.eeprom_fast_write = 0;
    mox_board.hooks.hook_log = on_log;
    mox_board.sound_rom = game_sound;
    mox_board.hooks.hook_irq_changed = on_irq_changed;
    mox_board.hooks.hook_controls_update = on_controls_update;

    sound_chips_attach();
    sound_chips_take_frames(sound_hashes.file != nullptr);
    sound_cpu_attach();
    mox_init(game_program);
    if (game_eeprom_valid) std::memcpy(mox_board.eeprom, game_eeprom, sizeof mox_board.eeprom);
    program_reset();

    if (setjmp(finished) == 0) program_run();

    for (hash_file *h : {&hashes, &video_hashes, &sound_hashes}) close_hash_file(*h);
    mox_script_free(script);
    std::printf("frames:            %llu\n", static_cast<unsigned long long>(mox_board.frame));
    std::printf("interrupts taken:  %u\n", program_interrupts());
    std::printf("sprite lists:      %u\n", mox_board.sprite_lists);
    std::printf("unmapped reads:    %u\n", mox_board.unmapped_reads);
    std::printf("unmapped writes:   %u\n", mox_board.unmapped_writes);
    std::printf("final PC:          %08X\n", cpu.target);
    std::printf("final SP:          %08X\n", cpu.r[31]);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) cannot_write("standard output");
    return output_failed ? 1 : 0;
}
