/*
 * Does the host's share of each board frame. player_frame_start comes first and makes the output
 * buffer and the nominal step. player_end_frame takes the samples through the mixer into that
 * buffer, then to the raw file and the device, while the board's frame counter times the log line,
 * the autosave and the limit. player_pace carries its deadline between calls in next_frame, and
 * player_update_controls writes straight into the board's input bytes.
 */
#include "front/player/frame.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "board/board.h"
#include "front/player/eeprom_file.h"
#include "front/player/input_map.h"
#include "front/player/pacing.h"

bool player_frame_start(player_frame_state *s, int sound_rate) {
    s->output_frames = s->output_rate > 0 ? static_cast<size_t>(s->output_rate / 60) : 0;
    // Room for a whole frame at the granted rate, whatever it is, and at the
    // widest correction of the rate.
    const size_t room = static_cast<size_t>(double(s->output_frames) * (1 + PLAYER_AUDIO_WIDE_LIMIT)) + 2;
    // At 48000 Hz a board frame is 800 output frames, so room is 842, each 4 bytes (two 16-bit
    // samples). The spare 2 cover the fraction that the plan carries over.
    s->output = static_cast<int16_t *>(std::calloc(room, 4));
    if (!s->output) return false;
    s->nominal_step = static_cast<double>(sound_rate) / s->output_rate;
    s->mixed.step = s->nominal_step;
    s->mixed.position = 0;
    player_audio_queue_start(&s->queue, s->output_frames);
    return true;
}

void player_frame_stop(player_frame_state *s) {
    std::free(s->output);
    s->output = nullptr;
    player_mix_free(&s->mixed);
}

bool player_end_frame(player_frame_state *s, const int16_t *samples, size_t count) {
    player_mix_append(&s->mixed, samples, count);

    const bool sending = s->audio && s->queue_sound;
    const uint32_t queued = s->audio ? SDL_GetQueuedAudioSize(s->audio) : 0;
    const double waiting = queued / 4.0;  // output frames at the device
    size_t n = s->output_frames;
    if (sending) {
        n = player_audio_queue_plan(&s->queue, waiting, s->output_frames);
        // More output from the same input needs a smaller step: a correction of +0.005 makes 804
        // frames of 800. The plan must run first, as it sets the correction.
        s->mixed.step = s->nominal_step / (1 + s->queue.correction);
    }
    player_mix_resample(&s->mixed, s->output, n, &s->audio_peak);

    if (s->sound_raw) std::fwrite(s->output, 4, n, s->sound_raw);

    if (sending) {
        const player_audio_send send = player_audio_queue_send(&s->queue, waiting, n);
        if (send.queue) SDL_QueueAudio(s->audio, s->output, static_cast<Uint32>(n * 4));
        if (send.start) SDL_PauseAudioDevice(s->audio, 0);
    }

    const uint64_t frame = mox_board.frame;
    if (std::getenv("DHM_AUDIO_DEBUG") && frame % 60 == 0) {
        const double ms = 1000.0 / s->output_rate;
        std::fprintf(s->log,
                     "audio: frame %llu, %zu samples, peak %d, queued %u bytes, level %.1f ms (target %.1f ms), "
                     "rate %+.3f%%, %llu dropped\n",
                     static_cast<unsigned long long>(frame), n, s->audio_peak, queued, s->queue.level * ms,
                     s->queue.target * ms, s->queue.correction * 100,
                     static_cast<unsigned long long>(s->queue.dropped));
        s->audio_peak = 0;
    }

    if (frame % 600 == 0 && s->eeprom) player_eeprom_save(s->eeprom, mox_board.eeprom, &mox_board.eeprom_dirty);

    return player_frame_limit_reached(frame, s->smoke_frames);
}

void player_pace(player_frame_state *s) {
    const uint64_t q = SDL_GetPerformanceFrequency();
    const uint64_t now = SDL_GetPerformanceCounter();
    s->next_frame = player_pace_deadline(s->next_frame, now, q);
    // One sleep to a fixed time on the monotonic clock just short of the
    // deadline, then the rest (a fifth of a millisecond) on the counter.
    if (const uint64_t ns = player_pace_sleep_ns(s->next_frame, now, q)) {
        timespec wake;
        clock_gettime(CLOCK_MONOTONIC, &wake);
        // The sum is split again because tv_nsec must stay below a second: 5 s 990000000 ns plus
        // 15000000 ns gives 6 s 5000000 ns.
        const uint64_t at = uint64_t(wake.tv_sec) * 1000000000 + uint64_t(wake.tv_nsec) + ns;
        wake.tv_sec = time_t(at / 1000000000);
        wake.tv_nsec = long(at % 1000000000);
        // The wake time is absolute, so a signal only resumes the same wait and does not lengthen
        // it.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
        }
    }
    while (SDL_GetPerformanceCounter() < s->next_frame) {
    }
}

bool player_update_controls(player_window *w) {
    int key_count = 0;
    // SDL keeps this array and updates it as events are handled, so the poll below refreshes what
    // keys shows.
    const uint8_t *keys = SDL_GetKeyboardState(&key_count);
    if (player_poll_events(w)) return true;
    player_apply_scale(w);
    player_pad pads[4];
    player_read_pads(w, pads);
    player_map_inputs(keys, key_count, pads, mox_board.inputs);
    // After the mapping, which starts from 0xFF and would wipe these presses.
    if (std::getenv("DHM_AUTOPLAY")) player_autoplay(mox_board.frame, mox_board.inputs);
    return false;
}
