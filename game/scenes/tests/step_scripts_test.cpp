// The stage frame scripts with event sequences (stages 5-11, 15, 19 and
// 21) over recording fakes of their passes, services and stage objects
// (step_fakes.h): each script's passes in order, then per stage a table of
// frames driven by camera_x, enemy_count, effect_index, effect_timer,
// bob_offset, the second camera and the span window's state, at each
// threshold and one below: the step counter, the routines the steps call
// and the globals they write.
#include <algorithm>
#include <functional>
#include <string>

#include "game/scenes/step_scripts.h"
#include "game/scenes/tests/step_fakes.h"
#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"

V60_EXTERN(sub_1041A6);
V60_EXTERN(sub_104339);
V60_EXTERN(sub_1044A7);
V60_EXTERN(sub_104528);
V60_EXTERN(sub_104650);
V60_EXTERN(sub_1047E3);
V60_EXTERN(sub_1048E2);
V60_EXTERN(sub_1049C0);
V60_EXTERN(sub_104AEA);
V60_EXTERN(sub_104B7C);

namespace {

using namespace scenes;
using routines = std::vector<uint32_t>;

// The passes 1-4 and 5-9 of the common pass.
const routines OBJECT_PASSES = {0x130900, 0x064C1E, 0x13491C, 0x132936};
// Stage 9 can't use this list: its script puts 0x104773 after 0x104EB8 and leaves 0x130D20 to the
// end of the frame, behind the step's own calls.
const routines FRAME_PASSES = {0x13295B, 0x0654E0, 0x1337F2, 0x130D20, 0x104EB8};

// Takes whole lists, so a single pass set between two groups is written as a list of one, such as
// {0x1042C8} for stage 5.
routines joined(std::initializer_list<routines> parts) {
    routines v;
    for (const routines &p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// One script with a step table. A slot is 3 bytes long, so step n jumps to table + 3 * n. The
// slots include the last one, where the script stays once its sequence is over; the highest valid
// step is therefore slots - 1.
struct script {
    const char *name;
    v60_code code;
    routines passes;
    uint32_t dispatch, table, slots;  // the dispatch's jump, its table
};

// Within a row the numbers hang together: the first step's code starts right behind the table. For
// stage 5, 0x1041EC + 3 * 7 = 0x104201, the first address listed for it in
// EachSlotBranchesToItsStepsCode. Stage 21 has no row here, and its tests call sub_104B7C
// directly.
const script SCRIPTS[] = {
    {"stage 5", sub_1041A6, joined({OBJECT_PASSES, {0x1042C8}, FRAME_PASSES}), 0x1041B2, 0x1041EC, 7},
    {"stage 6", sub_104339, joined({OBJECT_PASSES, {0x104461}, FRAME_PASSES}), 0x104345, 0x10437F, 5},
    {"stage 7", sub_1044A7, joined({OBJECT_PASSES, FRAME_PASSES}), 0x1044B2, 0x1044EA, 3},
    {"stage 8", sub_104528, joined({OBJECT_PASSES, {0x1045FB}, FRAME_PASSES}), 0x104534, 0x10456E, 7},
    {"stage 9", sub_104650, joined({OBJECT_PASSES, {0x13295B, 0x0654E0, 0x1337F2, 0x104EB8, 0x104773}}), 0x10465B,
     0x104690, 6},
    {"stage 10", sub_1047E3, joined({OBJECT_PASSES, FRAME_PASSES}), 0x1047EE, 0x104826, 6},
    {"stage 11", sub_1048E2, joined({OBJECT_PASSES, FRAME_PASSES}), 0x1048ED, 0x104925, 3},
    {"stage 15", sub_1049C0, joined({OBJECT_PASSES, FRAME_PASSES}), 0x1049CB, 0x104A03, 2},
    {"stage 19", sub_104AEA, joined({OBJECT_PASSES, FRAME_PASSES}), 0x104AF5, 0x104B2D, 3},
};

// Shared by the camera and the effect tests. The table-driven tests call SetUp again for every
// case, so that the step, the globals and the fakes' answers of one case don't reach the next.
class StepScriptTest : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        step_fakes::reset();
    }
    // One frame of the script: it returns to its caller with the stack as it
    // was, having called the passes first; gives the routines its step
    // called.
    routines frame(const script &s) {
        // Cleared here and not in SetUp alone, because some tests play several frames in a row.
        // The guest memory is left as it is, so the step and the timers carry over from one call
        // of frame to the next.
        step_fakes::calls.clear();
        const auto run = call(s.code);
        EXPECT_TRUE(run.returned()) << s.name;
        routines all = step_fakes::routines();
        // The size is compared first because std::equal reads as many entries of the second list
        // as the first one has. On a mismatch the whole list goes back, so the caller's own
        // comparison shows the passes too.
        if (all.size() < s.passes.size() || !std::equal(s.passes.begin(), s.passes.end(), all.begin())) {
            ADD_FAILURE() << s.name << ": the passes do not come first";
            return all;
        }
        return routines(all.begin() + long(s.passes.size()), all.end());
    }
    static uint8_t step() { return mox_read8(STAGE_SECTION_STEP); }
    // Writes the 16-bit camera_x and leaves the fraction alone. Stage 9's test relies on that: it
    // sets the fixed-point value beforehand and the fraction 0x8000 has to survive.
    static void at(uint8_t step_number, uint16_t camera_x) {
        mox_write8(STAGE_SECTION_STEP, step_number);
        mox_write16(CAMERA_X, camera_x);
    }
};

// Compares the text, not the pointers. The name has to be one of those in SCRIPTS, since the
// result of the search is dereferenced without a check; "stage 21" is not among them.
const script &stage(const char *name) {
    return *std::find_if(std::begin(SCRIPTS), std::end(SCRIPTS),
                         [&](const script &s) { return std::string(s.name) == name; });
}

// ---- every script: the passes, the last slot, a step past the table

TEST_F(StepScriptTest, EachScriptRunsItsPassesThenOnlyTheLastSlotsReturn) {
    for (const script &s : SCRIPTS) {
        SetUp();
        mox_write8(STAGE_SECTION_STEP, uint8_t(s.slots - 1));
        // Camera x 28672 lies beyond the camera thresholds tested below, and effect_index 3 meets
        // the conditions of the later effect steps. An earlier step run by mistake would thus show
        // itself by a call or a changed counter.
        mox_write16(CAMERA_X, 0x7000);
        mox_write8(EFFECT_INDEX, 3);
        // Has to come last before the frame: changed_registers then reports what the script itself
        // altered, not what the preparation did.
        fill_canaries();
        const routines rest = frame(s);
        // Stage 9's last step drifts the second camera and ends in the scroll
        // update; every other last slot returns at once.
        EXPECT_EQ(rest, std::string(s.name) == "stage 9" ? (routines{0x1047B2, 0x130D20}) : routines{}) << s.name;
        EXPECT_EQ(step(), s.slots - 1) << s.name;
        EXPECT_EQ(changed_registers(), (guest_test::registers{0})) << s.name;  // r0: the step x 3
        // Compares all 32 bits, so the step must have been widened over the canary and not just
        // written to the low byte. Stage 5 at step 6 gives 18, the offset of its seventh slot.
        EXPECT_EQ(cpu.r[0], 3 * (s.slots - 1)) << s.name;
    }
}

// Step 1 is past the closing step, so the passes are the whole record. The order is compared in
// full because this script shares neither of the two common lists.
TEST_F(StepScriptTest, StageTwentyOneRunsItsOwnPassesAndNoPaletteCameraOrMapStep) {
    mox_write8(STAGE_SECTION_STEP, 1);
    step_fakes::calls.clear();
    EXPECT_TRUE(call(sub_104B7C).returned());
    EXPECT_EQ(step_fakes::routines(),
              (routines{0x064C1E, 0x13491C, 0x132936, 0x13295B, 0x104BC4, 0x130D20, 0x069F5F, 0x104EB8}));
}

// The first step past the table is the sharpest case: for stage 5, step 7 gives 0x1041EC + 21 =
// 0x104201. That is the address of the first step's code, yet the jump must end the run, as it is
// no slot of the table. The run is expected to end with status 3, so it goes through fatal_run,
// which hands back the status and the error text.
TEST_F(StepScriptTest, AStepNumberPastTheTableEndsTheRunWithTheJumpMessage) {
    for (const script &s : SCRIPTS) {
        const auto fatal = guest_test::fatal_run([&] {
            mox_write8(STAGE_SECTION_STEP, uint8_t(s.slots));
            call(s.code);
        });
        char expected[96];
        std::snprintf(expected, sizeof expected, "Jump from %06X to %06X has no translated target (frame 0)\n",
                      s.dispatch, s.table + 3 * s.slots);
        EXPECT_EQ(fatal.exit_status, 3) << s.name;
        EXPECT_EQ(fatal.error_output, expected) << s.name;
    }
}

// Each slot ticks its own branch, then the first instruction of its step's
// code: the slot-to-code lists.
std::vector<uint32_t> ticked;
// A plain function can't capture a test's locals, so the addresses go to the file-level list; the
// test empties that list before each slot.
void note_tick(uint64_t) { ticked.push_back(mox_board.message_pc); }

TEST_F(StepScriptTest, EachSlotBranchesToItsStepsCode) {
    const std::vector<std::pair<const char *, routines>> codes = {
        {"stage 5", {0x104201, 0x104215, 0x104229, 0x10424C, 0x10429F, 0x1042B7, 0x1042C7}},
        {"stage 6", {0x10438E, 0x1043B1, 0x1043E7, 0x104411, 0x104460}},
        {"stage 7", {0x1044F3, 0x104513, 0x104527}},
        {"stage 8", {0x104583, 0x104597, 0x1045AC, 0x1045C1, 0x1045D6, 0x1045EA, 0x1045FA}},
        {"stage 9", {0x1046A2, 0x1046B7, 0x104702, 0x10472B, 0x104751, 0x10476A}},
        {"stage 10", {0x104838, 0x10483E, 0x104852, 0x10486C, 0x104880, 0x1048B2}},
        {"stage 11", {0x10492E, 0x104955, 0x104969}},
        {"stage 15", {0x104A09, 0x104A1D}},
        {"stage 19", {0x104B36, 0x104B49, 0x104B62}},
    };
    for (const auto &[name, steps] : codes) {
        const script &s = stage(name);
        ASSERT_EQ(steps.size(), s.slots) << name;
        for (uint32_t n = 0; n < s.slots; n++) {
            SetUp();
            mox_write8(STAGE_SECTION_STEP, uint8_t(n));
            // With 5 left, a step that counts the timer down doesn't run out in this frame.
            mox_write8(EFFECT_TIMER, 5);
            mox_board.hooks.hook_time_passes = note_tick;
            ticked.clear();
            frame(s);
            const auto jump = std::find(ticked.begin(), ticked.end(), s.dispatch);
            // Covers two failures at once: a dispatch that never ticked gives distance 0, and a
            // run that stopped right after it gives less than 3. Either way the two index reads
            // below would pass the end.
            ASSERT_GE(std::distance(jump, ticked.end()), 3) << name << " step " << n;
            // Worked for stage 7, step 2: after the dispatch at 0x1044B2 comes the slot 0x1044EA +
            // 6 = 0x1044F0, then that step's code at 0x104527. The entries are looked at relative
            // to the dispatch because the passes tick before it.
            EXPECT_EQ(jump[1], s.table + 3 * n) << name << " step " << n;
            EXPECT_EQ(jump[2], steps[n]) << name << " step " << n;
        }
    }
}

// ---- the camera-triggered steps

// One frame of a stage's table: the counter and the inputs before, the
// counter and the step's calls after, and any further checks.
struct frame_case {
    const char *what;
    uint8_t step;
    uint16_t camera_x;
    uint8_t enemy_count;
    uint8_t step_after;
    // Without the passes, which frame has already checked and cut off. An empty list means that
    // the step called nothing.
    routines called;
    std::function<void()> more = {};
};

class CameraStepTest : public StepScriptTest {
  protected:
    // The order matters: SetUp first, then prepare, then the case's own step, camera and enemies.
    // A prepare function may therefore write the camera's fixed-point value, and the case still
    // decides its whole part.
    void run_table(const char *name, const std::vector<frame_case> &cases,
                   const std::function<void()> &prepare = {}) {
        for (const frame_case &c : cases) {
            SetUp();
            if (prepare) prepare();
            at(c.step, c.camera_x);
            mox_write8(ENEMY_COUNT, c.enemy_count);
            EXPECT_EQ(frame(stage(name)), c.called) << name << ": " << c.what;
            EXPECT_EQ(step(), c.step_after) << name << ": " << c.what;
            if (c.more) {
                SCOPED_TRACE(c.what);
                c.more();
            }
        }
    }
};

// The third case tells an unsigned from a signed comparison: 0x8000 is 32768 and past 4751, while
// a signed reading would make it -32768 and keep the step at 0. The countdown stands at 899 and
// not 900 because step 1 runs on in the frame that starts the hold and takes one off at once.
TEST_F(CameraStepTest, StageSevenHoldsOneEnemyMoreFromCameraX4751Unsigned) {
    const auto started = [] {
        EXPECT_EQ(mox_read16(HOLD_COUNTDOWN), 899u);  // the first countdown in the same frame
        EXPECT_EQ(mox_read8(HOLD_COUNT), 6u);
        EXPECT_EQ(mox_read8(ENEMY_COUNT), 3u);
    };
    run_table("stage 7", {
        {"one below", 0, 4750, 2, 0, {}, [] { EXPECT_EQ(mox_read8(ENEMY_COUNT), 2u); }},
        {"at the threshold", 0, 4751, 2, 1, {}, started},
        {"x 0x8000 is far right, unsigned", 0, 0x8000, 2, 1, {}, started},
    });
}

// The countdown is lowered before either condition is looked at, so {5, 0} still ends at 4. Hold
// count 0x80 reads as -128 and ends the hold like 0 does. A countdown of 0 wraps to 0xFFFF and the
// hold goes on, since the zero test follows the subtraction. An ended hold takes its extra enemy
// away again, 4 to 3.
TEST_F(CameraStepTest, StageSevenEndsItsHoldAtZeroOrWhenHoldCountIsNotPositive) {
    struct hold_case {
        uint16_t countdown;
        uint8_t hold_count;
        uint8_t step_after;
        uint16_t countdown_after;
        uint8_t enemies_after;
    };
    const hold_case cases[] = {
        {2, 6, 1, 1, 4}, {1, 6, 2, 0, 3}, {5, 0, 2, 4, 3}, {5, 0x80, 2, 4, 3}, {5, 1, 1, 4, 4}, {0, 6, 1, 0xFFFF, 4},
    };
    for (const hold_case &c : cases) {
        SetUp();
        at(1, 0);
        mox_write16(HOLD_COUNTDOWN, c.countdown);
        mox_write8(HOLD_COUNT, c.hold_count);
        mox_write8(ENEMY_COUNT, 4);
        EXPECT_EQ(frame(stage("stage 7")), routines{});
        EXPECT_EQ(step(), c.step_after) << c.countdown << " " << int(c.hold_count);
        EXPECT_EQ(mox_read16(HOLD_COUNTDOWN), c.countdown_after);
        EXPECT_EQ(mox_read8(ENEMY_COUNT), c.enemies_after);
    }
}

// The frame that starts the hold counts as the first: after frame n the countdown is 900 - n,
// which is 1 after the loop's 899 frames and 0 after one more. The enemy count goes from 0 to 1
// and back, so the added enemy is held through the whole wait and removed once.
TEST_F(CameraStepTest, StageSevenEndsTheHoldInTheNinehundredthFrame) {
    at(0, 4751);
    mox_write8(ENEMY_COUNT, 0);
    for (unsigned n = 1; n < 900; n++) {
        frame(stage("stage 7"));
        ASSERT_EQ(step(), 1u) << n;
        ASSERT_EQ(mox_read8(ENEMY_COUNT), 1u) << n;
    }
    EXPECT_EQ(mox_read16(HOLD_COUNTDOWN), 1u);
    frame(stage("stage 7"));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0u);
    EXPECT_EQ(mox_read16(HOLD_COUNTDOWN), 0u);
}

TEST_F(CameraStepTest, StageEightRunsOnThroughItsPatchesAndWaitsForAWave) {
    // Collects r2 as it stood at each patch call, which is where the script passes the number of
    // columns. The inner function keeps its own copy of the expected list, because it runs after
    // the argument is gone.
    const auto columns = [](std::vector<uint32_t> expected) {
        return [expected] {
            std::vector<uint32_t> r2;
            for (const auto &c : step_fakes::calls)
                if (c.routine == 0x10462F) r2.push_back(c.r2);
            EXPECT_EQ(r2, expected);
        };
    };
    // A step whose threshold is met goes on into the next in the same frame. From step 0 at x 5824
    // the thresholds 4608, 5080, 5408 and 5792 are all behind, so four steps run; step 4 has
    // reached its x too, but stays until an enemy is counted. The signed comparison makes 0x8000
    // equal to -32768, left of everything.
    run_table("stage 8", {
        {"group, one below", 0, 4607, 0, 0, {}},
        {"group", 0, 4608, 0, 1, {0x068A33}},
        {"x 0x8000 is left, signed", 0, 0x8000, 0, 0, {}},
        {"first patch, one below", 1, 5079, 0, 1, {}},
        {"first patch", 1, 5080, 0, 2, {0x10462F}, columns({39})},
        {"second patch, one below", 2, 5407, 0, 2, {}},
        {"second patch", 2, 5408, 0, 3, {0x10462F}, columns({46})},
        {"third patch, one below", 3, 5791, 0, 3, {}},
        {"third patch", 3, 5792, 0, 4, {0x10462F}, columns({44})},
        {"all in one frame, then the wait", 0, 5824, 0, 4, {0x068A33, 0x10462F, 0x10462F, 0x10462F},
         columns({39, 46, 44})},
        {"wave, one below", 4, 5823, 1, 4, {}},
        {"wave registered", 4, 5824, 1, 5, {}},
        {"wave still there", 5, 5824, 2, 5, {}},
        {"wave gone", 5, 5824, 0, 6, {0x0692E6}},
        {"over", 6, 0x7000, 0, 6, {}},
    });
}

// Plays six frames without a SetUp between them. The two opening frames with no enemy must not
// pass for a wave already beaten: step 4 needs a count above zero before step 5 may wait for zero.
// The last frame checks that the closing object is made once and not again.
TEST_F(CameraStepTest, StageEightWaitsForAnEnemyToComeAndGo) {
    at(4, 5824);
    const std::pair<uint8_t, uint8_t> frames[] = {{0, 4}, {0, 4}, {1, 5}, {1, 5}, {0, 6}, {0, 6}};
    unsigned closings = 0;
    for (const auto &[enemies, after] : frames) {
        mox_write8(ENEMY_COUNT, enemies);
        const routines rest = frame(stage("stage 8"));
        closings += unsigned(std::count(rest.begin(), rest.end(), 0x0692E6u));
        EXPECT_EQ(step(), after);
    }
    EXPECT_EQ(closings, 1u);
}

TEST_F(CameraStepTest, StageNineHandsTheScrollingToTheSecondCameraWithAScrollUpdateAfterEveryStep) {
    const auto prepare = [] {
        mox_write32(CAMERA_X_FIXED, 0x12C08000), mox_write32(CAMERA_Y_FIXED, 0x10E04000);
        // Each row gets four different halfwords, so a copy from the wrong place in it shows. The
        // take-over picks numbers 0 and 2 of either row: 0x111 and 0x333 from the current scroll,
        // 0x222 and 0x666 from the applied one.
        for (uint32_t k = 0; k < 4; k++) mox_write16(LAYER_SCROLL_NOW + 2 * k, uint16_t(0x111 * (k + 1)));
        for (uint32_t k = 0; k < 4; k++) mox_write16(LAYER0_X_APPLIED + 2 * k, uint16_t(0x222 * (k + 1)));
        mox_write16(AUTO_SCROLL_SPEED, 0x0180);
        mox_write8(SCROLL_MODE, 4);
        mox_write16(LAYER_CONTROL_SHADOW, 0x0040);
        mox_write16(SECOND_CAMERA_X, 0x1000);
    };
    const auto taken_over = [] {
        EXPECT_EQ(mox_read8(SCROLL_MODE), 5u);
        // Compared with the memory and not with a constant, as the case has written the whole part
        // of camera x after the preparation.
        EXPECT_EQ(mox_read32(SECOND_CAMERA_X_FIXED), mox_read32(CAMERA_X_FIXED));
        EXPECT_EQ(mox_read32(SECOND_CAMERA_Y_FIXED), 0x10E04000u);  // its y then from camera_y
        EXPECT_EQ(mox_read16(SECOND_CAMERA_SCROLL), 0x111u);      // layer 0 x now
        EXPECT_EQ(mox_read16(SECOND_CAMERA_SCROLL + 2), 0x333u);  // layer 0 y now
        EXPECT_EQ(mox_read16(SECOND_CAMERA_SCROLL + 4), 0x222u);  // layer 0 x applied
        EXPECT_EQ(mox_read16(SECOND_CAMERA_SCROLL + 6), 0x666u);  // layer 0 y applied
        EXPECT_EQ(mox_read16(AUTO_SCROLL_SPEED), 0u);
    };
    // Checks the step that ends the drift. From the prepared 0x0040 it sets bit 1 of the layer
    // control, giving 0x0042, and raises request bit 2, which has the value 4.
    const auto hidden = [](uint8_t mode) {
        return [mode] {
            EXPECT_EQ(mox_read8(SCROLL_MODE), mode);
            EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x0042u);
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
            EXPECT_EQ(mox_read16(SECOND_CAMERA_Y), 0x10E0u);
        };
    };
    run_table("stage 9", {
        {"object, one below", 0, 4799, 0, 0, {0x130D20}},
        {"object, then the take-over and the drift", 0, 4800, 0, 2, {0x069D33, 0x070000, 0x1047B2, 0x130D20},
         taken_over},
        {"x 0x8000 is left, signed", 0, 0x8000, 0, 0, {0x130D20}},
    }, prepare);
    // The bob holds the take-over back.
    SetUp();
    prepare();
    at(1, 0x1500);
    mox_write8(BOB_OFFSET, 0xFE);
    EXPECT_EQ(frame(stage("stage 9")), (routines{0x130D20}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(mox_read8(SCROLL_MODE), 4u);
    // The second camera's x reaches 7168: the drift runs twice in that frame.
    struct drift_case {
        uint16_t second_x, camera_x;
        uint8_t step_after;
        routines called;
    };
    // 0x1C00 is 7168 and 0x1780 is 6016. The first row stays at step 2 although the camera is far
    // enough for the group, so the second camera decides first; the second row stops at step 3 one
    // pixel early; the third goes through both steps in one frame. The drift's fake moves nothing,
    // so the second camera keeps the x written here.
    const drift_case drifts[] = {
        {0x1BFF, 0x1780, 2, {0x1047B2, 0x130D20}},
        {0x1C00, 0x177F, 3, {0x1047B2, 0x1047B2, 0x130D20}},
        {0x1C00, 0x1780, 4, {0x1047B2, 0x1047B2, 0x06A87E, 0x067E62, 0x130D20}},
    };
    for (const drift_case &d : drifts) {
        SetUp();
        prepare();
        at(2, d.camera_x);
        mox_write16(SECOND_CAMERA_X, d.second_x);
        mox_write16(CAMERA_Y, 0x10E0);
        EXPECT_EQ(frame(stage("stage 9")), d.called) << d.second_x << " " << d.camera_x;
        EXPECT_EQ(step(), d.step_after);
        EXPECT_EQ(mox_read16(SECOND_CAMERA_Y), 0x10E0u);
        if (d.step_after > 2) hidden(5)();
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), d.step_after == 4 ? 0x80u : 0u);
    }
    // The flags start at 0x01 so that 0x81 proves the group's step adds bit 7 and keeps the rest.
    // Each list ends in 0x130D20, including those where no threshold is met.
    run_table("stage 9", {
        {"group, one below", 3, 6015, 0, 3, {0x1047B2, 0x130D20}},
        {"group", 3, 6016, 0, 4, {0x1047B2, 0x06A87E, 0x067E62, 0x130D20},
         [] { EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x81u); }},
        {"drivers, one below", 4, 7503, 0, 4, {0x1047B2, 0x130D20}},
        {"drivers", 4, 7504, 0, 5, {0x1047B2, 0x070CF8, 0x130D20}},
        {"over", 5, 0x7000, 0, 5, {0x1047B2, 0x130D20}},
    }, [] { mox_write8(STAGE_EVENT_FLAGS, 0x01); });
}

TEST_F(CameraStepTest, StageTenOpensItsWindowThenReArmsTheMarkerForTheRestOfTheStage) {
    // The script puts section state 5 in place for the length of the marker call and leaves 1
    // behind. After the frame the 5 is gone, so it can be read from the recorded call alone.
    const auto marker = [](uint8_t flags_after) {
        return [flags_after] {
            const auto &c = step_fakes::calls;
            const auto m = std::find_if(c.begin(), c.end(), [](const auto &k) { return k.routine == 0x065AF3; });
            ASSERT_NE(m, c.end());
            EXPECT_EQ(m->section_state, 5u);  // the marker starts in section state 5
            EXPECT_EQ(mox_read8(SECTION_STATE), 1u);
            EXPECT_EQ(mox_read8(MARKER_TIMER), 64u);
            EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), flags_after);
        };
    };
    const auto prepare = [] {
        mox_write8(STAGE_EVENT_FLAGS, 0x81);
        mox_write8(SECTION_STATE, 0);
    };
    // In the first row the camera is past every threshold, yet nothing follows the opener: its
    // fake notes the call and leaves the step at 0, and the script doesn't advance it either. An
    // enemy doesn't hold back the groups of step 2 but does hold back the marker of step 3, which
    // is why the row "groups" ends at 3.
    run_table("stage 10", {
        {"the opener, which advances the step itself", 0, 0x7000, 0, 0, {0x1365BF}},
        {"object, one below", 1, 5023, 0, 1, {}},
        {"object", 1, 5024, 0, 2, {0x069D46}},
        {"groups, one below", 2, 6015, 0, 2, {}},
        {"groups", 2, 6016, 1, 3, {0x069F0A, 0x06A06C}},
        {"marker, one below", 3, 6191, 0, 3, {}},
        {"marker, an enemy left", 3, 6192, 1, 3, {}},
        {"marker", 3, 6192, 0, 4, {0x065AF3, 0x1048B3}, marker(0x01)},
        {"x 0x8000 is left, signed", 1, 0x8000, 0, 1, {}},
        {"all from step 1 in one frame", 1, 6192, 0, 4, {0x069D46, 0x069F0A, 0x06A06C, 0x065AF3, 0x1048B3},
         marker(0x01)},
        {"step 4 waits while an enemy is about", 4, 6192, 1, 4, {}},
    }, prepare);
    // Step 4 stays: the marker again whenever its time has run out, the
    // event's end only while no player stands deep.
    struct rearm_case {
        uint8_t marker_timer, deep;
        routines called;
        uint8_t flags_after;
    };
    // Two independent questions, so four combinations. The timer decides whether the marker is
    // called and reloaded with 64; a running 3 stays 3, as this script doesn't count it down. The
    // position check is called in all four, and its answer 0 clears bit 7 of the flags, 0x81 to
    // 0x01, while 0xFF leaves it set.
    const rearm_case rearms[] = {
        {0, 0, {0x065AF3, 0x1048B3}, 0x01},
        {0, 0xFF, {0x065AF3, 0x1048B3}, 0x81},
        {3, 0, {0x1048B3}, 0x01},
        {3, 0xFF, {0x1048B3}, 0x81},
    };
    for (const rearm_case &r : rearms) {
        SetUp();
        prepare();
        at(4, 0x1900);
        mox_write8(MARKER_TIMER, r.marker_timer);
        step_fakes::deep_player = r.deep;
        EXPECT_EQ(frame(stage("stage 10")), r.called) << int(r.marker_timer) << " " << int(r.deep);
        EXPECT_EQ(step(), 4u);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), r.flags_after);
        EXPECT_EQ(mox_read8(MARKER_TIMER), r.marker_timer ? r.marker_timer : 64u);
    }
}

TEST_F(CameraStepTest, StageElevenSwitchesItsScrollModeThenStartsTheDrivers) {
    // The prepared values have bits of their own, so a plain store would fail: 0x1234 becomes
    // 0x1236, the request 0x10000000 keeps its bit beside the new 4, and the flags 0x02 become
    // 0x82. The scroll mode alone is replaced, 3 by 9.
    const auto switched = [] {
        EXPECT_EQ(mox_read8(SCROLL_MODE), 9u);
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x1234u | 2u);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x10000004u);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x82u);
    };
    run_table("stage 11", {
        {"scroll mode, one below", 0, 4607, 0, 0, {}, [] { EXPECT_EQ(mox_read8(SCROLL_MODE), 3u); }},
        {"scroll mode", 0, 4608, 0, 1, {}, switched},
        {"x 0x8000 is left, signed", 0, 0x8000, 0, 0, {}},
        {"drivers, one below", 1, 6335, 0, 1, {}},
        {"drivers", 1, 6336, 0, 2, {0x070CF8}},
        {"both in one frame", 0, 6336, 0, 2, {0x070CF8}, switched},
    }, [] {
        mox_write8(SCROLL_MODE, 3);
        mox_write16(LAYER_CONTROL_SHADOW, 0x1234);
        mox_write32(FRAME_REQUEST_BITS, 0x10000000);
        mox_write8(STAGE_EVENT_FLAGS, 0x02);
    });
}

TEST_F(CameraStepTest, StageTwentyOneClosesAtASecondCameraYOf3880OrLessSigned) {
    struct y_case {
        uint8_t step;
        uint16_t second_y;
        uint8_t step_after;
        bool closing;
    };
    // The comparison is signed and includes 3880: 0x8000 is -32768 and closes, 0x7FFF is 32767 and
    // doesn't. The last row has a y well below the limit but step 1, so the closing object isn't
    // made a second time.
    const y_case cases[] = {
        {0, 3881, 0, false}, {0, 3880, 1, true}, {0, 0x8000, 1, true}, {0, 0x7FFF, 0, false}, {1, 0, 1, false},
    };
    for (const y_case &c : cases) {
        SetUp();
        mox_write8(STAGE_SECTION_STEP, c.step);
        mox_write16(SECOND_CAMERA_Y, c.second_y);
        fill_canaries();
        EXPECT_TRUE(call(sub_104B7C).returned());
        const routines all = step_fakes::routines();
        EXPECT_EQ(all.size(), c.closing ? 9u : 8u) << c.second_y;
        EXPECT_EQ(all.back() == 0x06A2C2, c.closing) << c.second_y;
        EXPECT_EQ(step(), c.step_after) << c.second_y;
        // No register may change, not even r0, which the scripts with a step table use for the
        // slot's offset.
        EXPECT_EQ(changed_registers(), guest_test::registers{});
    }
}

// ---- the effect-driven steps

struct effect_case {
    const char *what;
    uint8_t step, effect_index, effect_timer;
    uint8_t step_after;
    routines called;
    std::function<void()> more = {};
};

class EffectStepTest : public StepScriptTest {
  protected:
    // Works like the camera table but sets effect_index and effect_timer in place of camera and
    // enemies. They are written after prepare, so the case has the last word.
    void run_table(const char *name, const std::vector<effect_case> &cases,
                   const std::function<void()> &prepare = {}) {
        for (const effect_case &c : cases) {
            SetUp();
            if (prepare) prepare();
            mox_write8(STAGE_SECTION_STEP, c.step);
            mox_write8(EFFECT_INDEX, c.effect_index);
            mox_write8(EFFECT_TIMER, c.effect_timer);
            EXPECT_EQ(frame(stage(name)), c.called) << name << ": " << c.what;
            EXPECT_EQ(step(), c.step_after) << name << ": " << c.what;
            if (c.more) {
                SCOPED_TRACE(c.what);
                c.more();
            }
        }
    }
    static uint16_t mixer() { return mox_read16(MIXER_CONTROL_SHADOW); }
};

TEST_F(EffectStepTest, StageFiveFollowsEffectIndexThroughItsFadeAndRest) {
    const auto timer = [](uint8_t t) { return [t] { EXPECT_EQ(mox_read8(EFFECT_TIMER), t); }; };
    // Steps 2 and 4 wait for effect_index, steps 3 and 5 for the timer. Index 3 doesn't pass step
    // 2, so that test is for exactly 2. The rest at step 4 leaves the timer at 9 until index 3
    // comes, then loads 60. At step 5 a timer of 1 reaches 0 in this frame and brings the extra
    // call 0x104328.
    run_table("stage 5", {
        {"the opener, which advances the step itself", 0, 0, 0, 0, {0x1365BF}},
        {"objects, effect_index 0", 1, 0, 0, 1, {}},
        {"objects, effect_index already 2: step 2 waits for the next frame", 1, 2, 0, 2, {0x06B464},
         [] { EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x81u); }},
        {"event's end, effect_index 1", 2, 1, 0, 2, {}},
        {"event's end, effect_index 3", 2, 3, 0, 2, {}},
        {"event's end", 2, 2, 0, 3, {}, [] {
             EXPECT_EQ(mox_read8(EFFECT_TIMER), 30u);
             EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x45u);
         }},
        {"fade, timer running", 3, 2, 2, 3, {0x1042D9}, timer(1)},
        {"rest, effect_index 2", 4, 2, 9, 4, {0x1042D9}, timer(9)},
        {"rest", 4, 3, 9, 5, {0x1042D9}, timer(60)},
        {"rest's countdown", 5, 3, 2, 5, {0x1042D9}, timer(1)},
        {"rest's end", 5, 3, 1, 6, {0x1042D9, 0x104328}, timer(0)},
        {"over", 6, 3, 0, 6, {}},
    }, [] { mox_write8(STAGE_EVENT_FLAGS, 0x81); });
    // Its fade: weight 6 to 7 ends the step, reloading 30.
    SetUp();
    mox_write8(STAGE_SECTION_STEP, 3);
    mox_write8(EFFECT_TIMER, 1);
    // Bits 8-10 hold the weight and bit 11 the blending. 0x3E21 has weight 6 with blending on; the
    // step raises the weight to 7 and clears bit 11, giving 0x3721. The other bits, 0x3021, have
    // to come through unchanged.
    mox_write16(MIXER_CONTROL_SHADOW, 0x3E21);
    EXPECT_EQ(frame(stage("stage 5")), (routines{0x1042D9}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(mixer(), 0x3721u);
    EXPECT_EQ(mox_read8(EFFECT_TIMER), 30u);
}

// Bit 7 goes, bits 2 and 6 are set, and the rest stays. The four values cover the ways this can go
// wrong: 0x00 gives 0x44, 0xFF gives 0x7F, 0x80 gives 0x44, and 0x3B, which has neither bit 2 nor
// bit 6, gives 0x7F.
TEST_F(EffectStepTest, StageFiveAndNineteenEndTheEventWhateverTheFlagsWere) {
    for (const char *name : {"stage 5", "stage 19"}) {
        for (const uint8_t before : {0x00, 0xFF, 0x80, 0x3B}) {
            SetUp();
            mox_write8(STAGE_SECTION_STEP, std::string(name) == "stage 5" ? 2 : 1);
            mox_write8(EFFECT_INDEX, 2);
            mox_write8(STAGE_EVENT_FLAGS, before);
            frame(stage(name));
            EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), uint8_t((before & 0x7F) | 0x44)) << name << " " << int(before);
        }
    }
}

TEST_F(EffectStepTest, StageNineteenFollowsEffectIndexWithoutAFade) {
    // The timer is 5 throughout and still 5 after the event's end, where stage 5 would have loaded
    // 30: this script has no fade to time.
    run_table("stage 19", {
        {"objects, effect_index 0", 0, 0, 5, 0, {}},
        {"objects", 0, 1, 5, 1, {0x06B4DE}},
        {"event's end, effect_index 1", 1, 1, 5, 1, {}},
        {"event's end", 1, 2, 5, 2, {}, [] {
             EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x44u);
             EXPECT_EQ(mox_read8(EFFECT_TIMER), 5u);
         }},
        {"over", 2, 2, 5, 2, {}},
    });
}

TEST_F(EffectStepTest, StageSixStartsItsSequenceObjectWhenTheSetUpsTimerRunsOut) {
    const auto object = [] {
        const auto &c = step_fakes::calls;
        const auto set_up = std::find_if(c.begin(), c.end(), [](const auto &k) { return k.routine == 0x067FE8; });
        ASSERT_NE(set_up, c.end());
        // The allocator answers in r19, while the object's set-up finds its record in r20. The
        // recorded r20 proves that the script moved the address over before this call.
        EXPECT_EQ(set_up->r20, step_fakes::ALLOCATED);  // on the record
    };
    run_table("stage 6", {
        {"timer running", 0, 0, 2, 0, {}, [] { EXPECT_EQ(mox_read8(EFFECT_TIMER), 1u); }},
        {"timer out", 0, 0, 1, 1, {0x06980C, 0x067FE8, 0x067E56}, object},
    });
    SetUp();
    // Has to follow SetUp, whose reset makes the pool free again.
    step_fakes::pool_full = true;
    mox_write8(EFFECT_TIMER, 1);
    EXPECT_EQ(frame(stage("stage 6")), (routines{0x06980C}));
    EXPECT_EQ(step(), 1u);  // advanced though nothing was made
}

TEST_F(EffectStepTest, StageSixSwitchesBlendingOnAtCameraX5120) {
    for (const uint16_t x : {5119, 5120, 0x8000}) {
        SetUp();
        at(1, x);
        mox_write16(MIXER_CONTROL_SHADOW, 0x5755);
        mox_write16(LAYER_CONTROL_SHADOW, 0x002F);
        // Only 5120 switches: 5119 is one short and 0x8000 is negative. In the mixer 0x57 becomes
        // 0x5B, which is weight 7 replaced by 3 with blending bit 11 set. The layer control loses
        // bit 3, 0x2F to 0x27, the bit that the end of the blend sets again.
        const bool on = x == 5120;
        EXPECT_EQ(frame(stage("stage 6")), on ? (routines{0x103AE8}) : routines{}) << x;
        EXPECT_EQ(step(), on ? 2u : 1u);
        EXPECT_EQ(mixer(), on ? 0x5B55u : 0x5755u);
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), on ? 0x0027u : 0x002Fu);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), on ? 0x204u : 0u);
    }
}

TEST_F(EffectStepTest, StageSixGoesFromStepTwoToFourWithTheSpanWindowOn) {
    struct window_case {
        uint16_t camera_x;
        uint8_t span_state;
        uint8_t step_after;
        routines called;
    };
    // Any span window state but 0 skips the fade, so 1 and 2 both lead to step 4 with the timer
    // still 77. State 0 calls 0x13647C and loads 10 for step 3. The camera is asked first: at 5823
    // the window's state makes no difference.
    const window_case cases[] = {
        {5823, 2, 2, {}}, {5824, 2, 4, {}}, {5824, 1, 4, {}}, {5824, 0, 3, {0x13647C}}, {0x8000, 0, 2, {}},
    };
    for (const window_case &c : cases) {
        SetUp();
        at(2, c.camera_x);
        mox_write8(SPAN_WINDOW_STATE, c.span_state);
        mox_write8(EFFECT_TIMER, 77);
        mox_write16(MIXER_CONTROL_SHADOW, 0x0B00);
        EXPECT_EQ(frame(stage("stage 6")), c.called) << c.camera_x << " " << int(c.span_state);
        EXPECT_EQ(step(), c.step_after);
        EXPECT_EQ(mox_read8(EFFECT_TIMER), c.step_after == 3 ? 10u : 77u);
        EXPECT_EQ(mixer(), 0x0B00u);  // weight 3, blending on
    }
}

TEST_F(EffectStepTest, TheBlendClimbsFromThreeToSevenInFourReloadsOfTenFrames) {
    at(2, 5824);
    mox_write16(MIXER_CONTROL_SHADOW, 0x4B12);
    mox_write16(LAYER_CONTROL_SHADOW, 0x0020);
    frame(stage("stage 6"));  // step 2: the timer 10
    ASSERT_EQ(step(), 3u);
    std::vector<std::pair<unsigned, uint16_t>> changes;  // frame, mixer_control
    uint16_t last = mixer();
    unsigned n = 0;
    // The bound of 100 frames ends the loop should the step never advance; the expected end is
    // frame 40.
    while (step() == 3 && n < 100) {
        // Cleared before each frame, so the value checked after the loop comes from the last frame
        // alone and not from the earlier weight changes.
        mox_write32(FRAME_REQUEST_BITS, 0);
        frame(stage("stage 6"));
        n++;
        if (mixer() != last) changes.push_back({n, last = mixer()});
    }
    // The step 2 frame loaded 10, so the first change falls in the tenth frame counted here. The
    // weight climbs 3, 4, 5, 6, seen as 0x4B to 0x4E with blending on; at 7 the blending bit goes
    // off too, which makes 0x47.
    EXPECT_EQ(changes, (std::vector<std::pair<unsigned, uint16_t>>{{10, 0x4C12}, {20, 0x4D12}, {30, 0x4E12},
                                                                   {40, 0x4712}}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x0028u);  // tilemap 3 hidden
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x204u);     // mixer and whole shadow
    EXPECT_EQ(mox_read8(EFFECT_TIMER), 10u);
}

TEST_F(EffectStepTest, TheBlendFromWeightSevenEndsAtOnceWithWeightZeroAndBlendingOff) {
    // Adding one to weight 7 gives 8, which is 0x800 in place and what r0 still holds afterwards.
    // Cut to three bits it is 0, and the blending bit is cleared as well, so all of bits 8-11 end
    // up 0: 0x9F0C becomes 0x900C. Having reached 7 or more, the blend is over and the step moves
    // on.
    for (const uint16_t before : {0x0F00, 0x0700, 0x9F0C}) {
        SetUp();
        mox_write8(STAGE_SECTION_STEP, 3);
        mox_write8(EFFECT_TIMER, 1);
        mox_write16(MIXER_CONTROL_SHADOW, before);
        fill_canaries();
        frame(stage("stage 6"));
        EXPECT_EQ(step(), 4u) << before;
        EXPECT_EQ(mixer(), before & 0xF0FF) << before;
        EXPECT_EQ(cpu.r[0] & 0xFFFF, 0x800u);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0}));
    }
}

TEST_F(EffectStepTest, StageFifteenPatchesFortyColumnsWrappingInTheRing) {
    struct patch_case {
        uint32_t position;
        uint32_t first;  // the first patched halfword
    };
    // The first column lies 0xB16 bytes past the stream position, taken within the 8192-byte ring.
    // From 0x20DB16 there are 0x4EA bytes to the ring's end, room for 20 columns 64 bytes apart,
    // so number 21 wraps. From 0x20DF00 the sum is 0x20EA16, already past the end, and comes back
    // as 0x20CA16.
    const patch_case cases[] = {
        {0x20C000, 0x20CB16},  // no wrap
        {0x20D000, 0x20DB16},  // wraps at the 21st column
        {0x20DF00, 0x20CA16},  // the first one already wrapped
    };
    for (const patch_case &c : cases) {
        SetUp();
        mox_write8(STAGE_SECTION_STEP, 0);
        mox_write8(EFFECT_INDEX, 3);
        mox_write32(MAP_STREAM_POSITION, c.position);
        mox_write8(SPOT_BITS, 0x41);
        for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a += 2) mox_write16(a, 0x0101);
        // A marker just behind the ring; a patch that wrapped one column too late would overwrite
        // it.
        mox_write16(objects::STAGE_MAP_RING_END, 0x5A5A);
        fill_canaries();
        EXPECT_EQ(frame(stage("stage 15")), routines{});
        EXPECT_EQ(step(), 1u);
        EXPECT_EQ(mox_read8(SPOT_BITS), 0x43u);
        unsigned patched = 0;
        for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a += 2) {
            // The mask makes the distance from the first patched cell run around the ring, also
            // for addresses below it, where the unsigned subtraction wraps. Numbers 0 to 39 are
            // the patched columns; a distance that is no multiple of 64 is another cell of a
            // column.
            const uint32_t k = ((a - c.first) & 0x1FFF) / 64;
            const bool expected = ((a - c.first) & 63) == 0 && k < 40;
            EXPECT_EQ(mox_read16(a), expected ? 0x4040u : 0x0101u) << std::hex << c.position << " " << a;
            patched += mox_read16(a) == 0x4040;
        }
        EXPECT_EQ(patched, 40u);
        EXPECT_EQ(mox_read16(objects::STAGE_MAP_RING_END), 0x5A5Au);  // never beyond the ring
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 11}));
        // r11 is left one column past the last, wrapped like the others. For the first case that
        // is 0x20CB16 + 0xA00 = 0x20D516, for the second 0x20C516.
        EXPECT_EQ(cpu.r[11], 0x20C000 | ((c.first - 0x20C000 + 40 * 64) & 0x1FFF));
    }
}

// The test is "3 or more", not "equal to 3": 0x7F passes. 0x80 is -128 as a signed byte and waits.
// The stream position is prepared because a passing case goes on to patch the map from there.
TEST_F(EffectStepTest, StageFifteenWaitsForEffectIndexThreeSigned) {
    run_table("stage 15", {
        {"effect_index 2", 0, 2, 0, 0, {}, [] { EXPECT_EQ(mox_read8(SPOT_BITS), 0u); }},
        {"effect_index 0x80 is negative", 0, 0x80, 0, 0, {}},
        {"effect_index 0x7F", 0, 0x7F, 0, 1, {}, [] { EXPECT_EQ(mox_read8(SPOT_BITS), 2u); }},
        {"over", 1, 3, 0, 1, {}},
    }, [] { mox_write32(MAP_STREAM_POSITION, 0x20C000); });
}

}  // namespace
