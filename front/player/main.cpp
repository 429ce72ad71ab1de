// dhm_player: the game in a window at 60 frames per second, with sound,
// keyboard and up to four controllers, keeping the game's settings (the
// board's EEPROM) in a file between runs.
//
// main sets everything up and runs the translated program, which never
// returns: every stop (window closed, Escape, frame limit) is a long jump
// from one of the board hooks back to `finished`, after which the EEPROM is
// saved and SDL released. A fatal end of the translated program saves the
// EEPROM too before the process ends.
#include <SDL2/SDL.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "front/player/eeprom_file.h"
#include "front/player/frame.h"
#include "front/player/options.h"
#include "front/player/rom_search.h"
#include "front/player/sdl_audio.h"
#include "front/player/sdl_window.h"
#include "front/player/sound_link.h"
#include "romset/rom_set.h"
#include "runtime/v60.h"
#include "video/video.h"

namespace {

const char GAME_NAME[] = "Duskhelm: The Wyrm Returns";

char eeprom_path[PLAYER_PATH_SIZE];
player_eeprom_file eeprom_file;
player_window window;
player_frame_state frame_state;
void (*video_sprites_due)(bool erase, bool draw);

// The message box alone, for a text already printed.
void show_error(const char *text) { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, GAME_NAME, text, nullptr); }

// Prints the two lines and shows them in a message box; returns the exit
// status of a failed start.
int fail(const char *message, const char *detail) {
    char text[1200];
    std::snprintf(text, sizeof text, "%s\n%s", message, detail);
    std::fprintf(stderr, "%s\n", text);
    show_error(text);
    return 1;
}

// Releases what start-up made so far, children before SDL itself.
void release_sdl() {
    if (frame_state.audio) SDL_CloseAudioDevice(frame_state.audio);
    frame_state.audio = 0;
    player_frame_stop(&frame_state);
    player_window_close(&window);
    SDL_Quit();
}

// Saves a changed EEPROM and closes the raw sound file: the end of every run.
void save_files() {
    player_eeprom_save(&eeprom_file, mox_board.eeprom, &mox_board.eeprom_dirty);
    if (frame_state.sound_raw) std::fclose(frame_state.sound_raw);
    frame_state.sound_raw = nullptr;
}

// A fatal end of the translated program: the runtime has printed its line
// and ends the process when this returns. The settings are saved first,
// then the line is shown in the message box too.
void on_fatal_end(const char *line) {
    save_files();
    char text[512];
    std::snprintf(text, sizeof text, "%s", line);
    const size_t length = std::strlen(text);
    if (length && text[length - 1] == '\n') text[length - 1] = 0;
    show_error(text);
    release_sdl();
}

// The player shows nothing of the board's log.
void on_log(const char *) {}

void on_irq_changed(bool line) { program_irq_line(line ? 1 : 0); }

// Start of vertical blank: draw the picture and show it.
void on_frame_shown() {
    mox_video_draw_frame();
    int32_t width = 0;
    const uint32_t *frame = mox_video_frame(&width);
    player_present(&window, frame, width);
}

// Right after: events, then the input bytes.
void on_controls_update() {
    if (player_update_controls(&window)) std::longjmp(finished, 1);
}

// The sprite-list step: the renderer's step, then the frame's sound, the
// autosave, the frame limit and pacing.
void on_sprites_due(bool erase, bool draw) {
    video_sprites_due(erase, draw);
    player_sound_end_frame(mox_board.clock);
    size_t count = 0;
    const int16_t *samples = player_sound_frame_mix(&count);
    if (player_end_frame(&frame_state, samples, count)) std::longjmp(finished, 1);
    player_pace(&frame_state);
}

}  // namespace

int main(int argc, char **argv) {
    const player_options options = player_parse_options(argc, argv);
    if (options.smoke_test) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (options.rom) setenv("DHM_ROM", options.rom, 1);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER) != 0) {
        const int status = fail("SDL could not start.", SDL_GetError());
        SDL_Quit();
        return status;
    }

    char *base_path = SDL_GetBasePath();
    char *pref_path = SDL_GetPrefPath("", "DuskhelmSaga");
    player_eeprom_path(pref_path, eeprom_path, sizeof eeprom_path);
    char refused[1200];
    const bool found =
        player_find_rom_set(std::getenv("DHM_ROM"), base_path, game_rom_set_load, refused, sizeof refused);
    SDL_free(base_path);
    SDL_free(pref_path);
    if (!found) {
        // A set that is there but refused says why; only when there is none
        // at all is the user told where to put it.
        const int status =
            refused[0] ? fail("The Duskhelm: The Wyrm Returns ROM set could not be loaded.", refused)
                       : fail("The Duskhelm: The Wyrm Returns ROM set was not found.",
                              "Put your Vexlo dhm.zip (World, Rev B, 19 files) beside the executable, or in a "
                              "rom/ folder.");
        release_sdl();
        return status;
    }

    window.smooth = 1;
    if (!player_window_open(&window)) {
        const int status = fail("The window could not be opened.", SDL_GetError());
        release_sdl();
        return status;
    }

    frame_state.audio = player_audio_open(player_audio_drivers, 4, &frame_state.output_rate, stderr);

    mox_board.eeprom_fast_write = 0;
    mox_board.hooks.hook_log = on_log;
    mox_board.hooks.hook_irq_changed = on_irq_changed;
    mox_board.hooks.hook_controls_update = on_controls_update;
    mox_board.sound_rom = game_sound;
    mox_video_init(game_tiles, sizeof game_tiles, game_sprites, sizeof game_sprites);
    video_sprites_due = mox_board.hooks.hook_sprites_due;
    mox_board.hooks.hook_frame_shown = on_frame_shown;
    mox_board.hooks.hook_sprites_due = on_sprites_due;
    mox_init(game_program);
    player_sound_attach();

    frame_state.queue_sound = player_sound_present();
    frame_state.log = stderr;
    frame_state.smoke_frames = options.smoke_frames;
    eeprom_file.path = eeprom_path;
    eeprom_file.log = stderr;
    frame_state.eeprom = &eeprom_file;
    if (!player_frame_start(&frame_state, player_sound_rate())) {
        const int status = fail("The sound output could not be set up.", "Out of memory.");
        release_sdl();
        return status;
    }

    if (game_eeprom_valid) std::memcpy(mox_board.eeprom, game_eeprom, sizeof mox_board.eeprom);
    player_eeprom_load(&eeprom_file, mox_board.eeprom);

    program_reset();
    frame_state.next_frame = SDL_GetPerformanceCounter();
    if (const char *raw = std::getenv("DHM_SOUND_RAW")) frame_state.sound_raw = std::fopen(raw, "wb");

    program_fatal_end = on_fatal_end;
    if (setjmp(finished) == 0) program_run();
    program_fatal_end = nullptr;

    save_files();
    release_sdl();
    return 0;
}
