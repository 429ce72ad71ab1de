// The enemy's per-frame routine without a screen-wide attack, and the hit
// filter: the wall timer held at 7 away from walls; the position back at the
// snapshot, flags bits 8 and 9, r18 = the enemy_record and the jump to the
// state's slot with r0 = 3 x state; the last post served once with the
// damage taken (r0 the vitality left, r2 the damage, r7 the argument, r8 =
// 3 x request); the airborne table; the filter's weak and strong hits; the
// thrower's sparkles; the pit's fall-out and defeat; the forced knock-down.
// Runs that end in a handler still without code run in a child process, as
// do the state routine's labels without code, which end the run naming them.
// The request routines' entries are watched: the registers and the enemy
// there are noted as a probe's call would be.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072880);
V60_EXTERN(sub_0729C3);

namespace {

using namespace enemies_test;
using guest_test::change;
using guest_test::changes;

// The probes a child run has called, after its fatal line: "probes A B".
void print_probe_line(const char *) {
    std::fprintf(stderr, "probes");
    for (uint32_t a : enemy_probe_addresses()) std::fprintf(stderr, " %06X", unsigned(a));
    std::fprintf(stderr, "\n");
}

std::string probe_line(const std::vector<uint32_t> &addresses) {
    std::string line = "probes";
    char text[8];
    for (uint32_t a : addresses) {
        std::snprintf(text, sizeof text, " %06X", unsigned(a));
        line += text;
    }
    return line + "\n";
}

constexpr uint32_t STATE_10_HANDLER = 0x0733B6;  // its entry noted as a probe call (run())
constexpr uint32_t REQUEST_2 = 0x0734AE, REQUEST_6 = 0x073745, REQUEST_7 = 0x073530;
constexpr uint32_t REQUEST_14 = 0x073882, REQUEST_19 = 0x073AFB, REQUEST_34 = 0x073870;
// After the probes, the sparkles in small_object_pool and, with any, r17 at
// the first probe: "sparkles N" or "sparkles N r17 XXXXXX".
void print_sparkles_line(const char *) {
    print_probe_line(nullptr);
    unsigned n = 0;
    for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
        if (mox_read16(s + OBJ_FLAGS) != 0 && mox_read32(s + OBJ_HANDLER) == SPARKLE_HANDLER) n++;
    std::fprintf(stderr, "sparkles %u", n);
    if (n != 0 && !enemy_probe_calls.empty()) std::fprintf(stderr, " r17 %06X", unsigned(enemy_probe_calls[0].r[17]));
    std::fprintf(stderr, "\n");
}


class PerFrameTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // A ground attack (state 10), whose handler's entry is noted with
        // the probes' calls.
        mox_write8(ENEMY + OBJ_STATE, STATE_GROUND_ATTACK);
    }

    // The run; the watched address (the entry of state 10's handler unless
    // given), when reached, is noted after the probes called in the run, as
    // a probe's call would be.
    guest_test::call_result run(uint32_t watched = STATE_10_HANDLER) {
        enemy_registers();
        watch(watched);
        const guest_test::call_result result = call(sub_072880);
        if (stopped()) {
            enemy_probe_call c{watched, {}, at_stop_registers()[31], {}};
            for (unsigned n = 0; n < 32; n++) c.r[n] = at_stop_registers()[n];
            for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) c.enemy.push_back(uint8_t(at_stop_value(ENEMY + k, 1)));
            enemy_probe_calls.push_back(c);
        }
        return result;
    }

    // The run in a child watched at pc: its fatal line (if any), then "at
    // PC r2 X r8 X" when it reached pc.
    static PerFrameTest *watching;
    static void print_stop_line(const char *) {
        if (watching->stopped())
            std::fprintf(stderr, "at r2 %X r8 %X\n", unsigned(watching->at_stop_registers()[2] & 0xFF),
                         unsigned(watching->at_stop_registers()[8]));
    }
    guest_test::fatal_result watched_child_run(uint32_t pc) {
        return guest_test::fatal_run([&] {
            watching = this;
            program_fatal_end = print_stop_line;
            enemy_registers();
            watch(pc);
            call(sub_072880);
            print_stop_line(nullptr);
        });
    }

    // The run in a child: its fatal line (if any), then the probes called.
    guest_test::fatal_result child_run() {
        return guest_test::fatal_run([&] {
            program_fatal_end = print_probe_line;
            enemy_registers();
            call(sub_072880);
            print_probe_line(nullptr);
        });
    }

    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static const enemy_probe_call &probe(size_t n) { return enemy_probe_calls.at(n); }
};
PerFrameTest *PerFrameTest::watching = nullptr;

TEST_F(PerFrameTest, WithoutARequestTheRunRestoresThePositionAndJumpsToTheStatesHandler) {
    const auto run = this->run();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{STATE_10_HANDLER}));
    // The handler is entered by a jump: with the executor's return address
    // alone on the stack, r18 the enemy_record, r0 3 x state.
    const enemy_probe_call &h = probe(0);
    EXPECT_EQ(h.r31, guest_test::MAIN_STACK_TOP - 4);
    EXPECT_EQ(h.r[18], ENEMY_RECORD);
    EXPECT_EQ(h.r[0], 3u * STATE_GROUND_ATTACK);
    EXPECT_EQ(h.r[20], ENEMY);
    // The position back at the snapshot (integer parts and previous
    // position), flags bits 8 and 9 set.
    const uint16_t flags = 0x8000 | (1u << FLAG_SPAWNED) | RUN_FLAGS;
    std::vector<ram_write> writes = {{ENEMY + OBJ_FLAGS, 2, flags}};
    const uint16_t saved[3] = {ENEMY_SAVED_X, ENEMY_SAVED_DEPTH, ENEMY_SAVED_HEIGHT};
    for (unsigned a = 0; a < 3; a++) {
        writes.push_back({ENEMY + OBJ_X_INT + 4 * a, 2, saved[a]});
        writes.push_back({ENEMY + OBJ_PREV_X + 2 * a, 2, saved[a]});
    }
    EXPECT_EQ(at_stop_changes(), expected(writes));
}

TEST_F(PerFrameTest, TheWallTimerCountsDownAndIsHeldAt7AwayFromWalls) {
    struct wall_case {
        uint8_t timer, contact, after;
    };
    const wall_case cases[] = {
        {20, 0x01, 7}, {20, 0x05, 19}, {20, 0x09, 19}, {9, 0x01, 7}, {8, 0x01, 7}, {5, 0x01, 4}, {0, 0x01, 0},
    };
    for (const wall_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.timer) << " contact " << int(c.contact));
        SetUp();
        mox_write8(ENEMY + ENEMY_WALL_TIMER, c.timer);
        mox_write8(ENEMY + OBJ_CONTACT, c.contact);
        EXPECT_TRUE(run().returned());
        EXPECT_EQ(byte(ENEMY_WALL_TIMER), c.after);
    }
}

TEST_F(PerFrameTest, OnlyTheLastPostIsServedWithItsDamageTaken) {
    post_enemy(7, 0x11, 9, 2);
    post_enemy(2, 0x43, 6, 4);
    const auto run = this->run(REQUEST_2);
    EXPECT_TRUE(run.returned());
    ASSERT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{REQUEST_2}));
    // The request's slot is called: the return into the per-frame routine on
    // the stack above the executor's.
    const enemy_probe_call &r = probe(0);
    EXPECT_EQ(r.r31, guest_test::MAIN_STACK_TOP - 8);
    EXPECT_EQ(r.r[8], 3u * 2);
    EXPECT_EQ(r.r[7] & 0xFF, 0x43u);
    EXPECT_EQ(r.r[0], uint32_t(ENEMY_VITALITY - 6));
    EXPECT_EQ(r.r[2] & 0xFF, 6u);
    EXPECT_EQ(r.r[18], ENEMY_RECORD);
    EXPECT_EQ(r.enemy[OBJ_ACTION_REQUEST], 0);
    EXPECT_EQ(r.enemy[OBJ_VITALITY], ENEMY_VITALITY - 6);
    EXPECT_EQ(r.enemy[OBJ_OTHER_SLOT], 4);
    // The request clears hit_flags bits 1 and 2 and the hit mark.
    EXPECT_EQ(byte(OBJ_HIT_FLAGS), HIT_FLAGS_START);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_DAMAGE_LEVEL), 0xFFFFFF00u);
}

TEST_F(PerFrameTest, InTheAirARequestBelow19IsAKnockDownButALaunchWithDamage12) {
    struct air_case {
        uint8_t request, damage, contact;
        uint32_t routine, r8;
    };
    const air_case cases[] = {
        {6, 12, 0, REQUEST_6, 18},   {6, 11, 0, REQUEST_14, 42}, {19, 3, 0, REQUEST_19, 57},
        {18, 3, 0, REQUEST_14, 42},  {1, 3, 0, REQUEST_14, 42},  {6, 11, 1, REQUEST_6, 18},
    };
    for (const air_case &c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << int(c.request) << " damage " << int(c.damage)
                                        << " contact " << int(c.contact));
        SetUp();
        mox_write8(ENEMY + OBJ_CONTACT, c.contact);
        post_enemy(c.request, 0, c.damage);
        // The states entered (29, 37, 40) have handlers still to come or
        // stand-ins: the run goes on in a child, watched at the routine.
        const auto f = watched_child_run(c.routine);
        char line[40];
        std::snprintf(line, sizeof line, "at r2 %X r8 %X\n", unsigned(c.damage), unsigned(c.r8));
        EXPECT_NE(f.error_output.find(line), std::string::npos) << f.error_output;
    }
}

TEST_F(PerFrameTest, AStrongEnemyHitBy7TakesDamage4) {
    mox_write8(ENEMY + OBJ_VITALITY, 10);
    post_enemy(7, 0, 9);
    EXPECT_TRUE(run(REQUEST_7).returned());
    ASSERT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{REQUEST_7}));
    EXPECT_EQ(probe(0).r[2] & 0xFF, 4u);
    EXPECT_EQ(probe(0).r[0], 6u);
}

// The hit filter on its own: r8 = the request.
struct filter_case {
    const char *name;
    uint8_t request, vitality, state, damage_after;
    bool weak_flag, mark_kept;
};
const filter_case FILTER_CASES[] = {
    {"weak, request 2 in state 31", 2, 5, 31, 6, true, true},
    {"weak, request 13 in state 52", 13, 7, 52, 6, true, true},
    {"weak, request 2 in state 29", 2, 5, 29, 6, false, false},
    {"weak, request 4 in state 31", 4, 5, 31, 6, false, false},
    {"weak, request 7 in state 30 (no damage cut)", 7, 5, 30, 6, true, true},
    {"weak, request 2 in state -1", 2, 5, 0xFF, 6, false, false},
    {"strong, request 7", 7, 10, 31, 4, false, false},
    {"strong, request 13", 13, 8, 0, 4, false, false},
    {"strong, request 2", 2, 10, 31, 6, false, false},
    {"request 14", 14, 5, 31, 6, false, false},
};

TEST_F(PerFrameTest, TheHitFilterMarksWeakEnemiesAndCutsStrongHits) {
    for (const filter_case &c : FILTER_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_WEAK) * !c.weak_flag);
        mox_write8(ENEMY + OBJ_VITALITY, c.vitality);
        mox_write8(ENEMY + OBJ_STATE, c.state);
        mox_write8(ENEMY + OBJ_DAMAGE, 6);
        mox_write32(ENEMY + OBJ_DAMAGE_LEVEL, 0x04030201);
        enemy_registers();
        cpu.r[8] = c.request;
        const auto run = call(sub_0729C3);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(byte(OBJ_DAMAGE), c.damage_after);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_FLAGS), 0x8000 | (c.weak_flag ? 1u << FLAG_WEAK : 0));
        EXPECT_EQ(mox_read32(ENEMY + OBJ_DAMAGE_LEVEL), c.mark_kept ? 0x04030201u : 0xFFFFFF00u);
        // Only r0, the state less 30 on the weak test, may change.
        const guest_test::registers changed = changed_registers();
        EXPECT_TRUE(changed.empty() || changed == guest_test::registers{0});
    }
}

TEST_F(PerFrameTest, AThrowerHitOnFrames2To4ScattersSparklesBeforeTheRequest) {
    for (uint8_t frame = 1; frame <= 5; frame++) {
        for (uint8_t flags : {uint8_t(HIT_FLAGS_START | 0x08), HIT_FLAGS_START}) {
            SCOPED_TRACE(testing::Message() << "frame " << int(frame) << " hit_flags " << int(flags));
            SetUp();
            mox_write8(ENEMY + OBJ_STATE, STATE_THROW);
            mox_write8(ENEMY + OBJ_FRAME_INDEX, frame);
            mox_write8(ENEMY + OBJ_HIT_FLAGS, flags | 0x06);
            post_enemy(2, 0, 1);
            const bool sparkles = frame >= 2 && frame <= 4 && (flags & 0x08);
            const auto f = guest_test::fatal_run([&] {
                run(REQUEST_2);
                print_sparkles_line(nullptr);
            });
            EXPECT_EQ(f.exit_status, 0);
            // The two sparkles were made before request 2 (its entry saw r17
            // past the list of 0x0748AD).
            EXPECT_EQ(f.error_output, probe_line({REQUEST_2}) + (sparkles ? "sparkles 2 r17 076278\n" : "sparkles 0\n"));
        }
    }
}

// The pit: the enemy off screen over ground 0x1280 or more.
struct pit_case {
    const char *name;
    uint8_t stage;
    uint16_t ground, height;
    bool on_screen;
    std::vector<uint32_t> probes;
    enum outcome_kind { stays, defeated, falls_out } outcome;  // defeated: 5 points to every player in play, the defeat, state 22
};

TEST_F(PerFrameTest, OverAPitTheEnemyFallsOutOrIsDefeatedWith5Points) {
    const pit_case cases[] = {
        {"stage 3, height 0x1200", 3, 0x1280, 0x1200, false, {}, pit_case::defeated},
        {"stage 3, height 0x11FF", 3, 0x1280, 0x11FF, false, {STATE_10_HANDLER}, pit_case::stays},
        {"stage 3, ground 0x127F", 3, 0x127F, 0x1200, false, {STATE_10_HANDLER}, pit_case::stays},
        {"stage 3, on screen", 3, 0x1280, 0x1200, true, {STATE_10_HANDLER}, pit_case::stays},
        {"stage 3, height 0x1031", 3, 0x1280, 0x1031, false, {STATE_10_HANDLER}, pit_case::stays},
        {"stage 9, height 0x1031", 9, 0x1300, 0x1031, false, {}, pit_case::falls_out},
        {"stage 9, height 0x1030", 9, 0x1300, 0x1030, false, {STATE_10_HANDLER}, pit_case::stays},
        // The fall-out start parks the enemy at height 0x1030: no defeat.
        {"stage 9, height 0x1200", 9, 0x1300, 0x1200, false, {}, pit_case::falls_out},
    };
    for (const pit_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (c.on_screen ? 1u << FLAG_ON_SCREEN : 0));
        mox_write16(ENEMY + OBJ_GROUND, c.ground);
        // The height the run restores from the snapshot.
        mox_write16(ENEMY + OBJ_SAVED_HEIGHT, c.height);
        // Player 1 alone in play.
        for (unsigned i = 0; i < 4; i++) mox_write8(PLAYER_ACTIVE + i, i == 0 ? 0x40 : 0x80);
        const uint32_t points = mox_read32(player_record(0) + PLAYER_POINTS);
        EXPECT_TRUE(run().returned());
        EXPECT_EQ(enemy_probe_addresses(), c.probes);
        // Defeated: the pit's points and the defeat's one (other_slot is 8
        // after the pit's), one enemy fewer, and state 22's handler in the
        // same frame frees the body outside the display window.
        // Fallen out: parked in state 55, its handler run in the same frame,
        // nothing counted yet.
        const bool defeated = c.outcome == pit_case::defeated;
        EXPECT_EQ(mox_read32(player_record(0) + PLAYER_POINTS), points + (defeated ? PIT_POINTS + 1 : 0));
        EXPECT_EQ(mox_read8(ENEMY_COUNT), defeated ? 0u : 1u);
        if (defeated) {
            EXPECT_EQ(byte(OBJ_STATE), STATE_DEFEATED);
            EXPECT_EQ(mox_read16(ENEMY + OBJ_FLAGS), 0u);
        }
        if (c.outcome == pit_case::falls_out) {
            EXPECT_EQ(byte(OBJ_STATE), STATE_FALLEN_OUT);
        }
    }
}

TEST_F(PerFrameTest, ADefeatedOrFallenOutEnemyDoesNotFallOutAgain) {
    for (const uint8_t state : {STATE_DEFEATED, STATE_FALLEN_OUT}) {
        SCOPED_TRACE(int(state));
        SetUp();
        mox_write8(STAGE_NUMBER, 9);
        mox_write8(ENEMY + OBJ_STATE, state);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000);
        mox_write16(ENEMY + OBJ_GROUND, 0x1300);
        mox_write16(ENEMY + OBJ_SAVED_HEIGHT, 0x1300);
        // Its handler runs, no fall-out start before it.
        EXPECT_TRUE(run().returned());
        EXPECT_TRUE(enemy_probe_addresses().empty());
        EXPECT_EQ(byte(OBJ_STATE), state);
    }
}

TEST_F(PerFrameTest, WithTheStageFlagAStateBelow22Or52IsForcedDown) {
    mox_write8(STAGE_EVENT_FLAGS, 0x04);
    post_enemy(0);
    mox_write8(ENEMY + OBJ_ACTION, 0x21);
    EXPECT_TRUE(run(REQUEST_34).returned());
    // The watched entry of request 34 noted, then state 54's handler in
    // the same frame.
    ASSERT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{REQUEST_34}));
    EXPECT_EQ(byte(OBJ_STATE), STATE_FORCED_DOWN);
    const enemy_probe_call &r = probe(0);
    EXPECT_EQ(r.r31, guest_test::MAIN_STACK_TOP - 8);
    EXPECT_EQ(r.r[8], 3u * REQUEST_FORCED_DOWN);
    EXPECT_EQ(r.r[7] & 0xFF, 0u);
    EXPECT_EQ(r.enemy[OBJ_VITALITY], 0);
    EXPECT_EQ(r.enemy[OBJ_ACTION], 0);
    EXPECT_EQ(r.enemy[OBJ_OTHER_SLOT], ALL_PLAYERS_SLOT);

    // States 21 and 52 are forced down too; 22, 23 and -1 are not (their
    // handlers end their frames).
    struct forced_case {
        uint8_t state;
        bool forced;
    };
    const forced_case cases[] = {{21, true}, {52, true}, {22, false}, {23, false}, {0xFF, false}};
    for (const forced_case &c : cases) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        mox_write8(STAGE_EVENT_FLAGS, 0x04);
        mox_write8(ENEMY + OBJ_STATE, c.state);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_ON_SCREEN));
        EXPECT_TRUE(run().returned());
        if (c.forced) {
            EXPECT_EQ(byte(OBJ_STATE), STATE_FORCED_DOWN);
        } else {
            EXPECT_NE(byte(OBJ_STATE), STATE_FORCED_DOWN);
        }
    }
}

TEST_F(PerFrameTest, TheStateJumpGoesThroughTheStateTableAndEndsAtAnUntranslatedAddress) {
    // A state past the table's end (-2) reaches no slot: the standard fatal
    // names the address 3 x state from the table's base.
    mox_write8(ENEMY + OBJ_STATE, 0xFE);
    auto f = child_run();
    EXPECT_EQ(f.exit_status, 3);
    EXPECT_EQ(f.error_output, no_code(STATE_TABLE - 6) + probe_line({}));
    // State 56 lands on request 1's slot: request 1's code runs as the
    // handler (r0 = 3 x 56, class 0: state 24); request 48 on no slot.
    SetUp();
    mox_write8(ENEMY + OBJ_STATE, 56);
    EXPECT_TRUE(run().returned());
    EXPECT_EQ(byte(OBJ_STATE), STATE_HIT_24);
    SetUp();
    post_enemy(48);
    f = child_run();
    EXPECT_EQ(f.error_output, no_code(REQUEST_TABLE + 3 * 48) + probe_line({}));
}

TEST_F(PerFrameTest, AnAddressThatIsNoStateRoutineLabelEndsTheRunNamingIt) {
    for (const uint32_t label : {0x072A19u, 0x073401u}) {
        SCOPED_TRACE(testing::Message() << std::hex << label);
        const auto f = guest_test::fatal_run([&] {
            handler_registers();
            state_block(label);
        });
        EXPECT_EQ(f.exit_status, 3);
        EXPECT_EQ(f.error_output, no_code(label));
    }
}

}  // namespace
