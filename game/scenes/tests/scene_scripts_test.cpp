// The scene table's slots, the scripts of scenes 8-11 frame by frame, the
// button test, the effect object's extra run and the tile bank.
#include <string>

#include "game/scenes/result_scene.h"
#include "game/scenes/span_window.h"
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

// Calls translated V60 routines directly on emulated memory and checks the registers, memory cells
// and bus accesses they leave. The fixture lays out a machine with nothing due, and each test then
// writes the few cells its cases turn on before the call. The scenes move along through
// SCENE_SCRIPT: a start installs a first phase, that phase swaps in a closing phase once it fades,
// and the closing phase installs an ended script. The tests check each step alone, so they set
// that pointer themselves instead of running a scene through.
V60_EXTERN(sub_10298F);
V60_EXTERN(sub_102AFB);
V60_EXTERN(sub_10392F);
V60_EXTERN(sub_10393C);
V60_EXTERN(sub_102858);
V60_EXTERN(sub_10277D);
V60_EXTERN(sub_1027CC);
V60_EXTERN(sub_102905);
V60_EXTERN(sub_102947);
V60_EXTERN(sub_102A54);
V60_EXTERN(sub_102AB0);

namespace {

using namespace framework_test;

// Baseline for the tests below. Several of them also call SetUp by hand between cases, so anything
// set here has to be safe to set repeatedly within one test.
class SceneScriptTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The timed lists on a row never due; attract play (a mixer fade-out).
        mox_write16(NEVER_DUE, 0xFFFF);
        mox_write32(TRIGGER_LIST_POINTER, NEVER_DUE);
        mox_write8(GAME_FLAGS, 0x01);
        // 20 is the value to compare with: a phase that only waits or fades must leave it, and one
        // that ends its scene must make it 21.
        mox_write8(SEQUENCE_STEP, 20);
        // Register and shadow start equal with bit 1 set. The closing phases are later expected to
        // leave 0x04 in the shadow, which is this value with the picture bit cleared.
        mox_write8(IO_CONTROL, 0x06);
        mox_write8(IO_CONTROL_SHADOW, 0x06);
        for (unsigned n = 0; n < 4; n++) player_input(n, 0, 0);
    }
    static constexpr uint32_t NEVER_DUE = 0x20C000;
};

TEST_F(SceneScriptTest, EverySlotGoesOnAtItsStartAndSlot13TicksOnceMore) {
    // The stage starts run on a stage whose set-up installs a script alone
    // (stage 2; stage 24 for entry 7, whose rows begin there); entry 2 also
    // has the span window made in slot 254.
    uint64_t ticks[15];
    // Each pass clears the recordings, the script pointer and the span window's handler first, so
    // that a value left by the slot before cannot satisfy the checks.
    for (unsigned n = 0; n < SCENE_TABLE_ENTRIES; n++) {
        SCOPED_TRACE(n);
        recordings.clear();
        const bool stage = n <= 7 || n == 12;
        mox_write8(STAGE_NUMBER, n == 7 ? 24 : 2);
        mox_write32(SCENE_SCRIPT, 0);
        mox_write32(SPAN_WINDOW + OBJ_HANDLER, 0);
        cpu.r[0] = n;
        // Table entries are 3 bytes apart and are entered as code, so slot 13 is called at
        // SCENE_TABLE + 39. r0 carries the slot number as well.
        const auto run = call_at(SCENE_TABLE + 3 * n);
        EXPECT_TRUE(run.returned());
        ticks[n] = run.ticks;
        if (stage) {
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), n == 7 ? 0x104E55u : 0x1040C5u);
            EXPECT_TRUE(recordings.empty());
            // Entry 2 alone may make the span window; for the other stage slots the handler must
            // still be the 0 written above.
            EXPECT_EQ(mox_read32(SPAN_WINDOW + OBJ_HANDLER), n == 2 ? SPAN_WINDOW_HANDLER : 0u);
        } else if (n >= 8 && n <= 11) {
            // The translated starts of scenes 8-11 install their first script.
            const uint32_t scripts[4] = {SCENE8_SCRIPT, SCENE9_SCRIPT, SCENE10_SCRIPT, SCENE11_SCRIPT};
            EXPECT_TRUE(recordings.empty());
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), scripts[n - 8]);
        } else {
            // Scenes 13 and 14: the result scene's start.
            EXPECT_TRUE(recordings.empty());
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), RESULT_SCRIPT);
        }
    }
    // Slots 13 and 14 install the same script, so among the results checked here only the tick
    // count tells them apart.
    EXPECT_EQ(ticks[13], ticks[14] + 1);
    // Slot 15 lies just past the table. The call ends the program, so it runs inside fatal_run,
    // and rfind at position 0 makes this a prefix test because a frame number follows.
    const auto fatal = guest_test::fatal_run([this] { call_at(SCENE_TABLE + 3 * 15); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output.rfind("No translated code starts at 102725 (frame ", 0), 0u) << fatal.error_output;
}

// The result is the OR of the pressed bytes of the players whose active byte has bit 6 or 7,
// masked to 0x70. In the second case player 1 gives 0x20 and player 2 gives 0x40, hence 0x60,
// while players 0 and 3 add nothing because their active bytes are 0.
TEST_F(SceneScriptTest, ButtonTestTakesButtonsOfPlayersWithBit6Or7) {
    struct button_case {
        uint8_t active[4], pressed[4];
        uint32_t r0;
    };
    const button_case cases[] = {
        {{0x40, 0, 0, 0}, {0x10, 0, 0, 0}, 0x10},
        {{0, 0x80, 0xC1, 0}, {0x7F, 0x20, 0x40, 0x10}, 0x60},  // player 1's byte 0: ignored
        {{0x3F, 0x01, 0x20, 0x3F}, {0x70, 0x70, 0x70, 0x70}, 0},  // 0x01-0x3F ignored
        {{0x40, 0x40, 0x40, 0x40}, {0x0F, 0x8F, 0x01, 0x08}, 0},  // directions and bit 7 ignored
        {{0, 0, 0, 0x41}, {0, 0, 0, 0xFF}, 0x70},
    };
    for (const button_case &c : cases) {
        SCOPED_TRACE(c.r0);
        for (unsigned n = 0; n < 4; n++) player_input(n, c.active[n], c.pressed[n]);
        fill_canaries();
        EXPECT_TRUE(call(sub_10298F).returned());
        EXPECT_EQ(cpu.r[0], c.r0);
        // Z has to agree with r0, so a caller may branch on the flags straight after the call
        // without testing the register.
        EXPECT_EQ(guest_test::flags(), c.r0 ? "" : "Z");
        // With every case giving the same set, this is the routine's full list of altered
        // registers. Code that calls it must not keep a value in r1, r2, r10 or r11.
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 10, 11}));
    }
}

// Bit 1 of the code ends up in the latch and bit 0 in bit 10 of the video control shadow. Code 2
// thus gives latch 1 and 0x8001, and code 3 gives latch 1 and 0x8401.
TEST_F(SceneScriptTest, TileBankCodesIntoTheLatchAndVideoControlBit10) {
    for (uint32_t code = 0; code < 4; code++) {
        SCOPED_TRACE(code);
        // Bit 10 starts as the opposite of what the code asks for, so both setting and clearing it
        // are seen, while bits 0 and 15 must survive.
        mox_write16(VIDEO_CONTROL_SHADOW, code & 1 ? 0x8001 : 0x8401);
        // A request is already pending in bit 4. The expected 0x14 shows that the routine ORs its
        // own bit 2 in and does not overwrite the word.
        mox_write32(FRAME_REQUEST_BITS, 0x10);
        fill_canaries();
        // The high bits 0x1200 must have no effect on the latch or on r1, and r0 must come back
        // whole.
        cpu.r[0] = 0x1200 | code;
        EXPECT_TRUE(call(sub_10393C).returned());
        EXPECT_EQ(mox_read8(OUTPUT_LATCH_SHADOW), code >> 1);
        EXPECT_EQ(mox_read16(VIDEO_CONTROL_SHADOW), code & 1 ? 0x8401 : 0x8001);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x14u);
        EXPECT_EQ(cpu.r[0], 0x1200 | code);
        EXPECT_EQ(cpu.r[1], code >> 1);
        EXPECT_EQ(changed_registers(), (guest_test::registers{1}));
    }
    // The stage's code from tile_bank_codes.
    for (uint8_t stage : {0, 2, 35}) {
        SCOPED_TRACE(int(stage));
        mox_write8(STAGE_NUMBER, stage);
        const uint8_t code = rom8(TILE_BANK_CODES + stage);
        // This entry looks the code up by stage number and leaves it in r0, with the same effects
        // on latch and video control as the routine above.
        EXPECT_TRUE(call(sub_10392F).returned());
        EXPECT_EQ(cpu.r[0], code);
        EXPECT_EQ(mox_read8(OUTPUT_LATCH_SHADOW), code >> 1);
        // Only bit 10 is compared, since the rest of the word is whatever the earlier calls left
        // there.
        EXPECT_EQ((mox_read16(VIDEO_CONTROL_SHADOW) >> 10) & 1, code & 1u);
    }
}

// Bit 15 of the object's flags alone decides: 0x7FFF has every other bit set and still must not
// run the handler. r20 is loaded with the object's address in either case.
TEST_F(SceneScriptTest, EffectObjectRunsOnceMoreOnlyWhenActive) {
    mox_write32(EFFECT_OBJECT + OBJ_HANDLER, RECORDER);
    for (const uint16_t flags : {0x0000, 0x7FFF, 0x8000}) {
        SCOPED_TRACE(flags);
        recordings.clear();
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, flags);
        const auto run = call(sub_102AFB);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], EFFECT_OBJECT);
        ASSERT_EQ(recordings.size(), flags & 0x8000 ? 1u : 0u);
        if (!recordings.empty()) {
            EXPECT_EQ(recordings[0].r[20], EFFECT_OBJECT);
        }
    }
}

// ---- first phases

enum outcome { RETURNS, FADES, ENDS };

// One call of a first phase. RETURNS means that nothing moved on, FADES that a fade-out started
// and the closing script was installed, and ENDS that the scene finished at once without a closing
// phase. The frame counter and the seconds are given separately to show which of them a phase goes
// by.
struct frame_case {
    v60_code script;
    uint16_t frame_counter;
    uint8_t seconds;
    uint16_t stage_word;
    uint8_t active;
    uint8_t pressed;
    outcome result;
};

TEST_F(SceneScriptTest, FirstPhasesFrameByFrame) {
    // The row is bits 0-2 less one, and the tables hold halfwords, so row 2 is read at byte offset
    // 4 and row 5 at byte offset 10.
    const uint16_t row2_skip = 160, row2_end = 720;  // stage_word bits 0-2 = 3: row 2
    ASSERT_EQ(rom16(SCENE11_SKIP_TIMES + 4), row2_skip);
    ASSERT_EQ(rom16(SCENE11_END_TIMES + 4), row2_end);
    const uint16_t row5 = rom16(SCENE11_END_TIMES + 10);  // row 5 ends at its skip
    // The row 5 cases rest on this: were the end later than the skip, the held button could
    // already fade the scene at row5 - 1, where RETURNS is expected.
    ASSERT_LE(row5, rom16(SCENE11_SKIP_TIMES + 10));
    // The cases sit on either side of each limit. 0x8000 marks the difference in signedness: for
    // scene 8 it is 32768, past 1440, and ends the scene; for scene 9 it is -32768, below 128, and
    // returns in spite of 9 seconds and a button.
    const frame_case cases[] = {
        // Scene 8: the time alone, unsigned.
        {sub_102858, 0, 0, 0, 0x40, 0x70, RETURNS},
        {sub_102858, 1439, 23, 0, 0x40, 0, RETURNS},
        {sub_102858, 1440, 24, 0, 0, 0, ENDS},
        {sub_102858, 0x8000, 0, 0, 0, 0, ENDS},
        // Scene 9: no end below frame 128 (signed), a button after it, 9 seconds alone.
        {sub_10277D, 127, 9, 0, 0x40, 0x10, RETURNS},
        {sub_10277D, 0x8000, 9, 0, 0x40, 0x10, RETURNS},
        {sub_10277D, 128, 2, 0, 0x40, 0x10, FADES},
        {sub_10277D, 128, 2, 0, 0x3F, 0x10, RETURNS},
        {sub_10277D, 128, 2, 0, 0x80, 0x0F, RETURNS},
        {sub_10277D, 539, 8, 0, 0x40, 0, RETURNS},
        {sub_10277D, 540, 9, 0, 0x40, 0, FADES},
        // Scene 10: 64 frames, 5 seconds.
        {sub_102905, 63, 5, 0, 0x40, 0x20, RETURNS},
        {sub_102905, 64, 1, 0, 0xC0, 0x20, FADES},
        {sub_102905, 299, 4, 0, 0, 0, RETURNS},
        {sub_102905, 300, 5, 0, 0, 0, FADES},
        // Scene 11, row 2: the time-out first, then the skip, then a button.
        {sub_102A54, row2_skip - 1, 0, 0x0103, 0x40, 0x40, RETURNS},
        {sub_102A54, row2_skip, 0, 0x0103, 0x40, 0x40, FADES},
        {sub_102A54, row2_skip, 0, 0x0103, 0x40, 0, RETURNS},
        {sub_102A54, row2_end - 1, 30, 0x0103, 0, 0, RETURNS},
        {sub_102A54, row2_end, 0, 0x0103, 0, 0, FADES},
        // Row 5 (bits 6): times out before the skip test, no button needed.
        {sub_102A54, uint16_t(row5 - 1), 0, 0x0F06, 0x40, 0x70, RETURNS},
        {sub_102A54, row5, 0, 0x0F06, 0, 0, FADES},
    };
    for (const frame_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.frame_counter) + " " + std::to_string(c.stage_word) + " " +
                     std::to_string(c.result));
        // The framework runs SetUp once per test, not per case. Without this call the flags,
        // closing script and music request of a fading case would carry over into the next one.
        SetUp();
        // SCENE_SCRIPT holds guest addresses while the case holds a host function, so the address
        // is found here. Installing the phase's own address lets RETURNS prove that the pointer
        // stayed put.
        const uint32_t script = c.script == sub_102858   ? 0x102858
                                : c.script == sub_10277D ? 0x10277D
                                : c.script == sub_102905 ? 0x102905
                                                         : 0x102A54;
        mox_write32(SCENE_SCRIPT, script);
        mox_write16(FRAME_COUNTER, c.frame_counter);
        mox_write8(GAME_SECONDS, c.seconds);
        mox_write16(STAGE_WORD, c.stage_word);
        player_input(2, c.active, c.pressed);
        // 0x55 is a marker that tells an untouched cell from a fade-out started with kind 0.
        mox_write8(TRANSITION_KIND, 0x55);
        EXPECT_TRUE(call(c.script).returned());
        const uint8_t flags = mox_read8(GAME_FLAGS);
        switch (c.result) {
        case RETURNS:
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), script);
            EXPECT_EQ(flags, 0x01u);
            EXPECT_EQ(mox_read8(TRANSITION_KIND), 0x55u);
            break;
        case FADES: {
            // Scene 8 has no FADES case, so the last branch can only mean scene 11.
            const uint32_t closing = script == 0x10277D ? SCENE9_CLOSING
                                     : script == 0x102905 ? SCENE10_CLOSING
                                                          : SCENE11_CLOSING;
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), closing);
            // 0x01 from SetUp with bit 5 added. The closing phase tests begin from this same
            // value.
            EXPECT_EQ(flags, 0x21u);
            EXPECT_EQ(mox_read8(TRANSITION_KIND), 0u);  // the mixer fade-out started
            // Bit 3 is the request that the closing phases later wait on, so it has to be raised
            // together with the kind.
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 8, 8u);
            // Only scene 9 also sets the music cells when it fades; for scenes 10 and 11 both must
            // stay 0.
            EXPECT_EQ(mox_read8(MUSIC_REQUEST), script == 0x10277D ? 0x80u : 0u);
            EXPECT_EQ(mox_read8(MUSIC_FADE_STEP), script == 0x10277D ? 1u : 0u);
            // Starting the fade does not advance the sequence. That is left to the closing phase,
            // or the step would move twice.
            EXPECT_EQ(mox_read8(SEQUENCE_STEP), 20u);
            break;
        }
        case ENDS:
            // Scene 8 goes directly to its ended script, adding bit 4 to the flags and taking the
            // step from 20 to 21 in one call.
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), SCENE8_ENDED);
            EXPECT_EQ(flags, 0x11u);
            EXPECT_EQ(mox_read8(SEQUENCE_STEP), 21u);
            EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW), 0x06u);  // the picture stays on
            EXPECT_EQ(mox_read8(TRANSITION_KIND), 0x55u);
            break;
        }
    }
}

// stage_word bits 0-2 of 0 make row 255: the halfwords 510 bytes into each
// table, read as they stand.
TEST_F(SceneScriptTest, SceneElevenRowZeroReadsPastItsTables) {
    struct row_case {
        uint16_t frame;
        uint8_t pressed;
        bool fades;
    };
    // Two pairs around the planted limits: with a button held the scene fades at 100 and not at
    // 99, and without one it fades at 300 and not at 299.
    for (const row_case &c : {row_case{99, 0x10, false}, row_case{100, 0x10, true}, row_case{299, 0, false},
                              row_case{300, 0, true}}) {
        SCOPED_TRACE(c.frame);
        SetUp();
        // Bits of 0 less one give 255 as a byte, and 2 * 255 is 510. Known times are planted there
        // so that the result does not hang on what follows the tables.
        guest_test::put16(SCENE11_SKIP_TIMES + 510, 100);
        guest_test::put16(SCENE11_END_TIMES + 510, 300);
        // Bit 3 is set and bits 0-2 are clear, which also shows that only the low three bits
        // choose the row.
        mox_write16(STAGE_WORD, 0x0108);
        mox_write16(FRAME_COUNTER, c.frame);
        player_input(0, 0x40, c.pressed);
        mox_write32(SCENE_SCRIPT, 0x102A54);
        EXPECT_TRUE(call(sub_102A54).returned());
        EXPECT_EQ(mox_read32(SCENE_SCRIPT), c.fades ? SCENE11_CLOSING : 0x102A54u);
    }
}

// ---- closing phases

struct closing {
    v60_code script;
    uint32_t ended;
    uint8_t end_flags;  // ORed into game_flags
    // At the text layer's first clear: sequence_step moved on and the empty
    // script installed already.
    bool ended_before_clear;
};
// Scene 9 is the odd one: it sets bit 7 as well as bit 4, and it clears the text layer before it
// moves the step and the script.
const closing CLOSINGS[] = {
    {sub_1027CC, SCENE9_ENDED, 0x90, false},
    {sub_102947, SCENE10_ENDED, 0x10, true},
    {sub_102AB0, SCENE11_ENDED, 0x10, true},
};

TEST_F(SceneScriptTest, ClosingPhasesWaitForTheFadeThenEndInTheirOrder) {
    struct wait_case {
        uint8_t transition_kind;
        bool fade_bit;
        bool over;
    };
    // With kind 0 the phase waits until request bit 3 is clear. Kinds 1 and 2 wait even with that
    // bit clear, and 0xFF counts as over even with it set.
    const wait_case waits[] = {{0, true, false}, {1, false, false}, {2, false, false}, {0, false, true}, {0xFF, true, true}};
    for (const closing &s : CLOSINGS) {
        for (const wait_case &w : waits) {
            SCOPED_TRACE(std::to_string(s.ended) + " " + std::to_string(w.transition_kind) + " " +
                         std::to_string(w.fade_bit));
            SetUp();
            mox_write8(GAME_FLAGS, 0x21);
            // A marker that is no real script, so a waiting phase is shown to leave the pointer
            // alone.
            mox_write32(SCENE_SCRIPT, 0x12345678);
            mox_write8(TRANSITION_KIND, w.transition_kind);
            mox_write32(FRAME_REQUEST_BITS, w.fade_bit ? 8 : 0);
            mox_write16(TEXT_LAYER + 0x100, 0x4141);
            struct at_clear {
                bool seen = false;
                uint8_t step = 0;
                uint32_t script = 0;
                uint8_t shadow = 0;
            } clear;
            // Notes the state at the first access to the text layer and ignores later ones. This
            // is the only way to see the order of steps inside a single call, since the end state
            // is alike for both orders.
            watch_bus([&clear](const mox_bus_access &a) {
                if (!clear.seen && a.address >= TEXT_LAYER && a.address < TEXT_LAYER + 0xF00) {
                    clear = {true, mox_read8(SEQUENCE_STEP), mox_read32(SCENE_SCRIPT), mox_read8(IO_CONTROL_SHADOW)};
                }
            });
            EXPECT_TRUE(call(s.script).returned());
            // The hook refers to the local variable clear, so it must be removed before this pass
            // ends.
            watch_bus(nullptr);
            if (!w.over) {
                EXPECT_EQ(mox_read32(SCENE_SCRIPT), 0x12345678u);
                EXPECT_EQ(mox_read8(SEQUENCE_STEP), 20u);
                EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW), 0x06u);
                EXPECT_FALSE(clear.seen);
                continue;
            }
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), s.ended);
            EXPECT_EQ(mox_read8(SEQUENCE_STEP), 21u);
            // Flags are added to, not replaced: scene 9 goes from 0x21 to 0xB1, scenes 10 and 11
            // to 0x31.
            EXPECT_EQ(mox_read8(GAME_FLAGS), 0x21u | s.end_flags);
            EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW), 0x04u);  // picture off
            EXPECT_EQ(mox_read16(TEXT_LAYER + 0x100), 0u);
            ASSERT_TRUE(clear.seen);
            // The picture must already be off when the clearing begins, otherwise the text would
            // be seen vanishing.
            EXPECT_EQ(clear.shadow, 0x04u);
            EXPECT_EQ(clear.step, s.ended_before_clear ? 21u : 20u);
            EXPECT_EQ(clear.script, s.ended_before_clear ? s.ended : 0x12345678u);
        }
    }
}

// A window wipe's effect object runs once a frame in every closing phase
// (scenes 9 and 10 too, so that their wipe ends), but for scene 11 only
// while a wipe runs.
TEST_F(SceneScriptTest, ClosingPhasesRunTheWipeObject) {
    for (const closing &s : CLOSINGS) {
        for (const uint8_t kind : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(s.ended) + " " + std::to_string(kind));
            SetUp();
            mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x8000);
            mox_write32(EFFECT_OBJECT + OBJ_HANDLER, RECORDER);
            mox_write8(TRANSITION_KIND, kind);
            // Bit 3 keeps kind 0 waiting as well, so no phase ends here and a recorded run can
            // only come from the waiting path.
            mox_write32(FRAME_REQUEST_BITS, 8);
            mox_write32(SCENE_SCRIPT, 0x12345678);
            EXPECT_TRUE(call(s.script).returned());
            EXPECT_EQ(mox_read32(SCENE_SCRIPT), 0x12345678u);
            // Scene 11 runs the object even during a mixer fade, kind 0; scenes 9 and 10 run it
            // only for kinds 1 and 2.
            const bool runs = kind != 0 || s.ended == SCENE11_ENDED;
            ASSERT_EQ(recordings.size(), runs ? 1u : 0u);
            if (runs) {
                EXPECT_EQ(recordings[0].r[20], EFFECT_OBJECT);
            }
        }
    }
}

}  // namespace
