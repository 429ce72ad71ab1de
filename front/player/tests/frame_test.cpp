// The per-frame work against the board structure, with SDL's dummy drivers.
#include "front/player/frame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "front/player/eeprom_file.h"
#include "front/player/sdl_audio.h"
#include "front/player/tests/dummy_window.h"

namespace {

// Returns everything written to f so far. It reads to the end, which leaves the position there, so
// the code under test goes on appending after a call.
std::string slurp(FILE *f) {
    std::string text;
    std::rewind(f);
    int c;
    while ((c = std::fgetc(f)) != EOF) text.push_back(static_cast<char>(c));
    return text;
}

// Fixture for player_end_frame without a window or, unless a test opens one, an audio device.
// Sound comes in at 55930 Hz and goes out at 48000 Hz, so a board frame is about 932 input frames
// (55930 / 60) and 800 output frames.
class PlayerFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        // mox_board is global and outlives a test; clearing it keeps the frame number, settings
        // words and dirty flag of one test out of the next.
        std::memset(&mox_board, 0, sizeof mox_board);
        s = player_frame_state{};
        s.output_rate = 48000;
        s.log = std::tmpfile();
        char pattern[] = "/tmp/dhm_frame_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        eeprom = dir + "/dhm.eeprom";
        file = player_eeprom_file{};
        // file points into the string eeprom, and s points to file. All three are members, so they
        // stay valid until TearDown has stopped the player.
        file.path = eeprom.c_str();
        file.log = s.log;
        s.eeprom = &file;
        ASSERT_TRUE(player_frame_start(&s, 55930));
        unsetenv("DHM_AUDIO_DEBUG");
    }
    void TearDown() override {
        // Stopping comes before the log is closed, since s and file both still hold that log.
        player_frame_stop(&s);
        std::fclose(s.log);
        std::remove(eeprom.c_str());
        // rmdir removes only an empty folder, so a test that creates anything besides the settings
        // file has to delete it itself.
        rmdir(dir.c_str());
        unsetenv("DHM_AUDIO_DEBUG");
    }
    // Runs board frames first..last with the given sound each frame; returns
    // the frame whose step ended the run, or last + 1.
    uint64_t run(uint64_t first, uint64_t last, const std::vector<int16_t> &sound = {}) {
        for (uint64_t f = first; f <= last; f++) {
            mox_board.frame = f;
            // The samples are interleaved stereo, so two of them make one frame. Without sound the
            // count is 0, and the board frame is still handled.
            if (player_end_frame(&s, sound.data(), sound.size() / 2)) return f;
        }
        return last + 1;
    }
    bool saved() { return access(eeprom.c_str(), F_OK) == 0; }

    player_frame_state s;
    player_eeprom_file file;
    std::string dir, eeprom;
};

TEST_F(PlayerFrame, OutputBufferHoldsAFrameAtTheGrantedRate) {
    struct row {
        int rate;
        size_t frames;
    };
    // A board frame lasts a sixtieth of a second: 44100 / 60 = 735 output frames, 192000 / 60 =
    // 3200. The step is input frames per output frame, about 1.165 at 48000 Hz.
    for (const row &r : {row{48000, 800}, row{44100, 735}, row{96000, 1600}, row{192000, 3200}}) {
        player_frame_state t{};
        t.output_rate = r.rate;
        t.log = s.log;
        ASSERT_TRUE(player_frame_start(&t, 55930));
        EXPECT_EQ(t.output_frames, r.frames);
        EXPECT_DOUBLE_EQ(t.mixed.step, 55930.0 / r.rate);
        // A whole frame of loud input fills every output frame (ASan checks the bounds).
        std::vector<int16_t> sound(2 * 3000, 1000);
        // 3000 input frames are more than the roughly 932 that one board frame uses up, so the
        // input cannot run out before the last output frame. The index checked below is that
        // frame's right sample.
        mox_board.frame = 1;
        player_end_frame(&t, sound.data(), 3000);
        EXPECT_EQ(t.output[2 * r.frames - 1], 1000);
        player_frame_stop(&t);
    }
}

TEST_F(PlayerFrame, RawFileGetsEveryFrame) {
    s.sound_raw = std::tmpfile();
    std::vector<int16_t> sound(2 * 932);
    for (size_t i = 0; i < sound.size(); i++) sound[i] = static_cast<int16_t>(i % 2 ? -300 : 300);
    // Ten frames without sound must still be written, as silence; otherwise the raw file would be
    // shorter than the run and later sound would come too early.
    run(0, 9);
    run(10, 19, sound);
    std::string raw = slurp(s.sound_raw);
    // 20 board frames of 800 output frames, each with two 16-bit samples: 64000 bytes.
    ASSERT_EQ(raw.size(), 20u * 800 * 4);
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), raw.size());
    for (size_t i = 0; i < 10 * 800 * 2; i++) ASSERT_EQ(samples[i], 0) << i;
    // The sound starts at sample 10 * 800 * 2 = 16000, left channel first.
    EXPECT_EQ(samples[10 * 800 * 2], 300);
    EXPECT_EQ(samples[10 * 800 * 2 + 1], -300);
    std::fclose(s.sound_raw);
}

TEST_F(PlayerFrame, FrameLimitEndsInItsLastFrame) {
    s.smoke_frames = 120;
    // Frames count from 0, so a limit of 120 ends the run in frame 119. A limit of 0 means none:
    // the last run below goes through all its frames and returns 700 + 1.
    EXPECT_EQ(run(0, 500), 119u);
    s.smoke_frames = 1;
    EXPECT_EQ(run(0, 5), 0u);
    s.smoke_frames = 0;
    EXPECT_EQ(run(0, 700), 701u);
}

TEST_F(PlayerFrame, DiagnosticLineEverySixtyFrames) {
    setenv("DHM_AUDIO_DEBUG", "1", 1);
    std::vector<int16_t> sound(2 * 932, -1234);
    run(0, 130, sound);
    // The target is the cushion of four board frames: 4 * 800 / 48000 s = 66.7 ms. No device is
    // open, so nothing is queued and the rate is not corrected.
    const char *rest = ", level 0.0 ms (target 66.7 ms), rate +0.000%, 0 dropped\n";
    EXPECT_EQ(slurp(s.log), std::string("audio: frame 0, 800 samples, peak 1234, queued 0 bytes") + rest +
                                "audio: frame 60, 800 samples, peak 1234, queued 0 bytes" + rest +
                                "audio: frame 120, 800 samples, peak 1234, queued 0 bytes" + rest);
    size_t before = slurp(s.log).size();
    unsetenv("DHM_AUDIO_DEBUG");
    // Frame 180 is a multiple of 60 and would be due a line. Since none comes, the variable is
    // looked up while running and not just once at the start.
    run(180, 180);
    EXPECT_EQ(slurp(s.log).size(), before) << "no line without DHM_AUDIO_DEBUG";
}

TEST_F(PlayerFrame, ChangedEepromIsSavedEvery600Frames) {
    // Frame 0 is a multiple of 600, so a save is due here and only the clear dirty flag holds it
    // back.
    run(0, 0);
    EXPECT_FALSE(saved()) << "nothing to save while unchanged";
    mox_board.eeprom[5] = 0xBEEF;
    mox_board.eeprom_dirty = 1;
    // These are all the frames strictly between two multiples of 600; the change has to wait for
    // frame 1200.
    run(601, 1199);
    EXPECT_FALSE(saved());
    run(1200, 1200);
    EXPECT_TRUE(saved());
    EXPECT_EQ(mox_board.eeprom_dirty, 0);
    uint16_t words[64] = {};
    ASSERT_EQ(player_eeprom_load(&file, words), player_eeprom_found::loaded);
    EXPECT_EQ(words[5], 0xBEEF);

    // A save that fails keeps the flag and is tried again 600 frames later;
    // the failure is said once.
    std::remove(eeprom.c_str());
    std::string blocked = eeprom + ".tmp";
    ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
    mox_board.eeprom_dirty = 1;
    // Frames 1800 and 2400 both try to save and fail, for one line in the log.
    run(1800, 2400);
    EXPECT_EQ(mox_board.eeprom_dirty, 1);
    EXPECT_EQ(slurp(s.log), eeprom + ": the settings were not saved: Is a directory\n");
    // Lets the next save create its temporary file, and lets TearDown remove the scratch folder.
    rmdir(blocked.c_str());
    run(2401, 3000);
    EXPECT_EQ(mox_board.eeprom_dirty, 0);
    EXPECT_TRUE(saved());
}

TEST_F(PlayerFrame, PlaybackStartsWithTheCushionAndTheQueueHasACap) {
    // SDL picks its audio driver during SDL_Init, so the variable must be set before that call.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    const char *const drivers[] = {nullptr};
    int rate = 0;
    s.audio = player_audio_open(drivers, 1, &rate, s.log);
    ASSERT_NE(s.audio, 0u);
    std::vector<int16_t> sound(2 * 932, 1);

    s.queue_sound = false;  // no sound board: nothing goes to the device
    run(1, 3, sound);
    EXPECT_EQ(SDL_GetQueuedAudioSize(s.audio), 0u);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(s.audio), SDL_AUDIO_PAUSED);

    s.queue_sound = true;
    run(4, 6, sound);
    // A board frame is 800 output frames of 4 bytes, 3200 bytes. The device is paused and takes
    // nothing, so the queue can be compared exactly; once it plays, only bounds can be checked.
    EXPECT_EQ(SDL_GetQueuedAudioSize(s.audio), 3u * 3200);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(s.audio), SDL_AUDIO_PAUSED) << "three frames are not yet the cushion";
    run(7, 7, sound);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(s.audio), SDL_AUDIO_PLAYING) << "the fourth one is";

    // A device that stops taking sound gets no more than the cap.
    SDL_PauseAudioDevice(s.audio, 1);
    run(8, 60, sound);
    EXPECT_LE(SDL_GetQueuedAudioSize(s.audio), s.queue.cap * 4);
    // A frame that does not fit is dropped whole, so the queue may stop short of the cap by up to
    // one frame's output. 900 is those 800 output frames with some room for the rate correction.
    // The cap counts output frames, hence the factor 4.
    EXPECT_GT(SDL_GetQueuedAudioSize(s.audio), (s.queue.cap - 900) * 4);
    EXPECT_GT(s.queue.dropped, 0u);
    SDL_CloseAudioDevice(s.audio);
    SDL_Quit();
}

// Fixture for player_update_controls on the dummy window. The input bytes start as 0x5A, a pattern
// that shows which of them an update wrote. DHM_AUTOPLAY is removed before and after, so neither
// the caller's environment nor another test presses buttons.
class PlayerControls : public DummyWindowTest {
  protected:
    void SetUp() override {
        DummyWindowTest::SetUp();
        std::memset(mox_board.inputs, 0x5A, sizeof mox_board.inputs);
        unsetenv("DHM_AUTOPLAY");
    }
    void TearDown() override {
        DummyWindowTest::TearDown();
        unsetenv("DHM_AUTOPLAY");
    }
};

TEST_F(PlayerControls, RebuildsTheInputBytesEveryFrame) {
    // Frame 60 is where autoplay would insert a coin; the idle bytes below show that it stays out
    // while DHM_AUTOPLAY is unset.
    mox_board.frame = 60;
    EXPECT_FALSE(player_update_controls(&w));
    const uint8_t idle[8] = {0xFF, 0xFF, 0x5A, 0xFF, 0x5A, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(mox_board.inputs, idle, 8)) << "spare and DIP bytes untouched";

    // A controller holding A is player 1's button 1 for as long as it is held.
    ASSERT_GE(attach_pad(), 0);
    // This update handles the event of the new controller and opens it; before it,
    // w.controllers[0] cannot be used.
    EXPECT_FALSE(player_update_controls(&w));
    ASSERT_NE(w.controllers[0], nullptr);
    // A trigger resting at mid-range reads as pulled and would press buttons 1 and 2, hiding what
    // A does.
    release_triggers(w.controllers[0]);
    SDL_Joystick *j = SDL_GameControllerGetJoystick(w.controllers[0]);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
    // A virtual button's new state reaches the controller only with an update of SDL's
    // controllers.
    SDL_GameControllerUpdate();
    EXPECT_FALSE(player_update_controls(&w));
    EXPECT_EQ(mox_board.inputs[0], 0xFE);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_GameControllerUpdate();
    EXPECT_FALSE(player_update_controls(&w));
    EXPECT_EQ(mox_board.inputs[0], 0xFF);
}

TEST_F(PlayerControls, AutoplayAndScalingAndStop) {
    setenv("DHM_AUTOPLAY", "", 1);  // set, even to nothing
    mox_board.frame = 60;
    EXPECT_FALSE(player_update_controls(&w));
    // Coin 1 is bit 0x04, cleared for this one frame: 0xFF becomes 0xFB. Frame 61 starts again
    // from released bytes, so the coin needs no release of its own.
    EXPECT_EQ(mox_board.inputs[3], 0xFB);
    mox_board.frame = 61;
    EXPECT_FALSE(player_update_controls(&w));
    EXPECT_EQ(mox_board.inputs[3], 0xFF);

    SDL_ScaleMode mode;
    SDL_GetTextureScaleMode(w.texture, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F3;
    SDL_PushEvent(&e);
    EXPECT_FALSE(player_update_controls(&w));
    SDL_GetTextureScaleMode(w.texture, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest) << "F3 takes effect in the same frame";

    // SDL_PushEvent copies the event, so e can be changed and pushed again. Escape makes the
    // update return true, which asks the caller to end the run.
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    EXPECT_TRUE(player_update_controls(&w));
}

}  // namespace
