// The hit-reaction requests served by the per-frame routine: a row per
// request (1-17, 19-32, 34; the aliases alike) with the enemy as the
// request leaves it at the state jump (0x0729A4), in a child process since
// the handlers of many of the states entered are still to come; the
// requests without vitality; request 1's series by the contact class;
// request 6's player record only for a player attacker; the tails' ticks
// and registers on direct calls; the fall-out start through fighter B's
// parking; the end of state 48's recolouring.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072880);
V60_EXTERN(sub_07348D);
V60_EXTERN(sub_0734AE);
V60_EXTERN(sub_073745);
V60_EXTERN(sub_073882);
V60_EXTERN(sub_0735FD);
V60_EXTERN(sub_073B43);
V60_EXTERN(sub_0738CD);
V60_EXTERN(sub_073A89);

namespace {

using namespace enemies_test;

constexpr uint32_t STATE_JUMP = 0x0729A4;     // the per-frame routine's jump to the state's slot
constexpr uint32_t OVERLAY_HANDLER = 0x11C948;
constexpr uint16_t FLAGS_BEFORE = 0x8000 | (1u << FLAG_SPAWNED) | (1u << FLAG_CAUGHT);
constexpr uint16_t FLAGS_RUN = FLAGS_BEFORE | RUN_FLAGS;  // as the per-frame routine leaves them
// Markers in the enemy before each request.
constexpr uint32_t SPEEDS_X = 0x0BB80155, SPEEDS_DEPTH = 0x03210123;
constexpr uint16_t VEL_HEIGHT = 0x0040, BLINK = 0x4444;
constexpr uint8_t SHAKE = 0x5A, COUNTER = 0x33, FRAME = 5;
constexpr uint16_t NO_MARKS = 0xFF00;  // the hit filter's clear: +148 = 0, +149 = 0xFF

// The enemy at the state jump, as one line.
struct snapshot {
    uint8_t state;
    uint32_t anim;
    uint8_t timer, frame, klass, action, shake;
    int16_t vx, tvx;
    uint32_t vdepth;
    int16_t vh;
    uint8_t contact, orient;
    uint16_t x, height, marks, flags;
    uint8_t counter;
    uint16_t blink;
    unsigned overlays;
};

std::string line_of(const snapshot &s) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "state %u anim %06X timer %u frame %u class %02X action %02X shake %02X vx %d tvx %d vdepth %08X vh %d "
                  "contact %02X orient %02X x %04X h %04X marks %04X flags %04X +57 %02X +58 %04X overlays %u\n",
                  s.state, unsigned(s.anim), s.timer, s.frame, s.klass, s.action, s.shake, s.vx, s.tvx, unsigned(s.vdepth),
                  s.vh, s.contact, s.orient, s.x, s.height, s.marks, s.flags, s.counter, s.blink, s.overlays);
    return text;
}

class HitRequestTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        mox_write16(ENEMY + OBJ_FLAGS, FLAGS_BEFORE);
        mox_write32(ENEMY + OBJ_VEL_X, SPEEDS_X);
        mox_write32(ENEMY + OBJ_VEL_DEPTH, SPEEDS_DEPTH);
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, VEL_HEIGHT);
        mox_write8(ENEMY + OBJ_SHAKE_TIMER, SHAKE);
        mox_write8(ENEMY + ENEMY_CONNECTED, COUNTER);
        mox_write16(ENEMY + ENEMY_BLINK, BLINK);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, FRAME);
    }

    // The enemy as a request that changes nothing would leave it at the
    // state jump: the position back at its snapshot, the flags of the run,
    // the hit filter's clear of the marks.
    static snapshot untouched() {
        return {STATE_STAND, ANIM_APPROACH, 3, FRAME, 0, 0, SHAKE, int16_t(SPEEDS_X & 0xFFFF), int16_t(SPEEDS_X >> 16),
                SPEEDS_DEPTH, int16_t(VEL_HEIGHT), 1, 0, ENEMY_SAVED_X, ENEMY_SAVED_HEIGHT, NO_MARKS, FLAGS_RUN,
                COUNTER, BLINK, 0};
    }
    static void attacker_2() { attacker_in(2); }
    // A reaction entered through a tail: state, script, frame 0 with the
    // timer, the x and depth speeds 0.
    static snapshot reaction(uint8_t state, uint32_t anim, uint8_t klass, uint8_t action, uint8_t timer = 1) {
        snapshot s = untouched();
        s.state = state;
        s.anim = anim;
        s.timer = timer;
        s.frame = 0;
        s.klass = klass;
        s.action = action;
        s.vx = s.tvx = 0;
        s.vdepth = 0;
        return s;
    }
    // The knock-back into state: 384 backward, upward at -1024, off the
    // ground, action 0, class 0xFF.
    static snapshot knocked(uint8_t state, uint8_t orient = 0) {
        snapshot s = reaction(state, ANIM_KNOCK_BACK, CLASS_NONE, 0);
        s.vx = s.tvx = orient ? 384 : -384;
        s.vh = -1024;
        s.contact = 0;
        s.orient = orient;
        return s;
    }

    // The run in a child, watched at the state jump: its output ends with
    // the enemy's line there, then the work RAM outside the enemy that the
    // run changed up to there ("outside" and up to six address=value pairs,
    // or their count).
    static HitRequestTest *watching;
    static void print_snapshot(const char *) {
        HitRequestTest &t = *watching;
        if (!t.stopped()) {
            std::fprintf(stderr, "not served\n");
            return;
        }
        const auto v = [&](uint32_t offset, unsigned width) { return t.at_stop_value(ENEMY + offset, width); };
        snapshot s{uint8_t(v(OBJ_STATE, 1)),       v(OBJ_ANIM, 4),
                   uint8_t(v(OBJ_FRAME_TIMER, 1)), uint8_t(v(OBJ_FRAME_INDEX, 1)),
                   uint8_t(v(OBJ_CLASS, 1)),       uint8_t(v(OBJ_ACTION, 1)),
                   uint8_t(v(OBJ_SHAKE_TIMER, 1)), int16_t(v(OBJ_VEL_X, 2)),
                   int16_t(v(OBJ_TARGET_VEL_X, 2)), v(OBJ_VEL_DEPTH, 4),
                   int16_t(v(OBJ_VEL_HEIGHT, 2)),  uint8_t(v(OBJ_CONTACT, 1)),
                   uint8_t(v(OBJ_ORIENT, 1)),      uint16_t(v(OBJ_X_INT, 2)),
                   uint16_t(v(OBJ_HEIGHT_INT, 2)), uint16_t(v(OBJ_DAMAGE_LEVEL, 2)),
                   uint16_t(v(OBJ_FLAGS, 2)),      uint8_t(v(ENEMY_CONNECTED, 1)),
                   uint16_t(v(ENEMY_BLINK, 2)),    0};
        unsigned n = 0;
        for (uint32_t a = SMALL_OBJECT_POOL; a < OBJECT_SLOTS_END; a += OBJECT_SLOT_SIZE)
            if (t.at_stop_value(a + OBJ_FLAGS, 2) != 0 && t.at_stop_value(a + OBJ_HANDLER, 4) == OVERLAY_HANDLER) n++;
        s.overlays = n;
        std::fputs(line_of(s).c_str(), stderr);
        std::string outside = "outside";
        unsigned count = 0;
        for (const guest_test::change &c : t.at_stop_changes()) {
            if (c.address >= ENEMY && c.address < ENEMY + ACTOR_RECORD_SIZE) continue;
            char pair[24];
            std::snprintf(pair, sizeof pair, " %06X=%02X", unsigned(c.address), c.after);
            if (++count <= 6) outside += pair;
        }
        if (count > 6) outside = "outside " + std::to_string(count);
        std::fprintf(stderr, "%s r31 %06X\n", outside.c_str(), unsigned(t.at_stop_registers()[31]));
    }
    // The lines the served request gives: the enemy, the RAM outside it.
    std::string served() {
        const guest_test::fatal_result f = guest_test::fatal_run([&] {
            watching = this;
            program_fatal_end = print_snapshot;
            enemy_registers();
            watch(STATE_JUMP);
            call(sub_072880);
            print_snapshot(nullptr);
        });
        // The last two lines.
        const std::string &e = f.error_output;
        size_t end = e.size() >= 1 ? e.rfind('\n', e.size() - 2) : std::string::npos;
        end = end == std::string::npos ? std::string::npos : e.rfind('\n', end - 1);
        return end == std::string::npos ? e : e.substr(end + 1);
    }
    static std::string with_outside(const snapshot &s, const std::string &outside = "outside") {
        char r31[16];
        std::snprintf(r31, sizeof r31, " r31 %06X\n", unsigned(guest_test::MAIN_STACK_TOP - 4));
        return line_of(s) + outside + r31;
    }
};
HitRequestTest *HitRequestTest::watching = nullptr;

// A request row: the post, what the test sets first, the enemy after.
struct request_row {
    const char *name;
    uint8_t request, action, damage, other_slot;
    void (*setup)();
    snapshot after;
    const char *outside;
};

void in_state_3() { mox_write8(ENEMY + OBJ_STATE, STATE_DOWN); }
void in_state_52() { mox_write8(ENEMY + OBJ_STATE, STATE_WEAKENED); }
void in_state_49() { mox_write8(ENEMY + OBJ_STATE, STATE_KNOCKED_OFF); }
void screen_attack_2() { mox_write8(SCREEN_ATTACK_CHARACTER, 2); }

TEST_F(HitRequestTest, EachRequestEntersItsReaction) {
    using T = HitRequestTest;
    auto with = [](snapshot s, auto change) {
        change(s);
        return s;
    };
    const snapshot hit_24 = with(T::reaction(24, ANIM_HIT_24, 0x01, 0x01), [](snapshot &s) { s.shake = 8; });
    const request_row rows[] = {
        {"1, argument 1", 1, 0x01, 3, 0, nullptr, hit_24, "outside"},
        {"2, argument 0x41", 2, 0x41, 3, 0, nullptr,
         with(T::reaction(25, ANIM_HIT_24, 2, 2), [](snapshot &s) { s.shake = 8; }), "outside"},
        {"2, argument 0x02", 2, 0x02, 3, 0, nullptr,
         with(T::reaction(25, ANIM_HIT_25, 2, 2), [](snapshot &s) { s.shake = 8; }), "outside"},
        {"3", 3, 0x00, 3, 0, nullptr, with(T::reaction(26, ANIM_HIT_26, 0, 0), [](snapshot &s) { s.shake = 8; }), "outside"},
        {"3, bit 6", 3, 0x40, 3, 0, nullptr,
         with(T::reaction(26, ANIM_HIT_26_BACK, 0, 0x40), [](snapshot &s) { s.shake = 8; }), "outside"},
        {"4, argument 0x45", 4, 0x45, 3, 0, nullptr, T::reaction(27, ANIM_HIT_SLIDE_BACK, 0x05, 0x45), "outside"},
        {"31", 31, 0x00, 3, 0, nullptr, T::reaction(27, ANIM_HIT_SLIDE, 0, 0), "outside"},
        {"5", 5, 0x03, 3, 0, nullptr, T::reaction(28, ANIM_HIT_28, 3, 3), "outside"},
        {"7", 7, 0x00, 3, 2, nullptr,
         with(T::reaction(30, ANIM_HIT_30, 0, 0), [](snapshot &s) { s.shake = 8, s.marks = 0x0201; }), "outside"},
        {"8", 8, 0x00, 3, 6, nullptr,
         with(T::reaction(31, ANIM_HIT_31, 0, 0), [](snapshot &s) { s.shake = 8, s.marks = 0x0601; }), "outside"},
        {"9", 9, 0x00, 3, 0, nullptr, with(T::reaction(32, ANIM_HIT_26_BACK, 0, 0), [](snapshot &s) { s.shake = 8; }), "outside"},
        {"9, bit 6", 9, 0x40, 3, 0, nullptr,
         with(T::reaction(32, ANIM_HIT_26, 0, 0x40), [](snapshot &s) { s.shake = 8; }), "outside"},
        {"10", 10, 0x00, 3, 0, nullptr, T::reaction(33, ANIM_BLOWN_BACK, CLASS_NONE, 0, 3), "outside"},
        {"29, bit 6", 29, 0x40, 3, 0, nullptr, T::reaction(33, ANIM_BLOWN_BACK_BACK, CLASS_NONE, 0x40, 3), "outside"},
        {"11", 11, 0x00, 3, 2, nullptr,
         with(T::reaction(34, ANIM_HIT_34, 0, 0), [](snapshot &s) { s.shake = 12, s.marks = 0x0201; }), "outside"},
        {"12, bit 6", 12, 0x40, 3, 0, nullptr,
         with(T::reaction(35, ANIM_HEAVY_HIT, CLASS_NONE, 0x40), [](snapshot &s) { s.shake = 16, s.orient = 8; }), "outside"},
        {"13", 13, 0x00, 3, 4, nullptr,
         with(T::reaction(36, ANIM_HIT_36, 0, 0), [](snapshot &s) { s.shake = 12, s.marks = 0x0401; }), "outside"},
        {"14", 14, 0x00, 3, 0, nullptr, T::knocked(37), "outside"},
        {"14 with the action's bit 6: turned, 384 backward", 14, 0x40, 3, 0, nullptr, T::knocked(37, 8), "outside"},
        {"15, bit 6", 15, 0x40, 3, 0, nullptr,
         with(T::reaction(38, ANIM_SLIDE, CLASS_NONE, 0x40), [](snapshot &s) { s.orient = 8; }), "outside"},
        {"16 in state 3", 16, 0x00, 3, 0, in_state_3,
         with(T::reaction(45, ANIM_GROUND_HIT, CLASS_NONE, 0), [](snapshot &s) { s.shake = 32; }), "outside"},
        {"16 in state 52", 16, 0x00, 3, 0, in_state_52,
         with(T::reaction(45, ANIM_GROUND_HIT, CLASS_NONE, 0), [](snapshot &s) { s.shake = 32; }), "outside"},
        {"16 in state 0", 16, 0x00, 3, 0, nullptr, T::knocked(37), "outside"},
        {"17 in state 3", 17, 0x00, 3, 0, in_state_3,
         with(T::reaction(46, ANIM_GROUND_HIT, CLASS_NONE, 0), [](snapshot &s) { s.shake = 32; }), "outside"},
        {"17 in state 52", 17, 0x00, 3, 0, in_state_52, T::knocked(37), "outside"},
        {"19", 19, 0x00, 3, 0, nullptr, T::reaction(40, ANIM_THROWN[0], CLASS_NONE, 0, 7), "outside"},
        {"20", 20, 0x00, 3, 0, nullptr, T::reaction(41, ANIM_THROWN[1], CLASS_NONE, 0, 17), "outside"},
        {"21: at the attacker's saved x on its ground, its facing", 21, 0x00, 3, 2, attacker_2,
         with(T::reaction(42, ANIM_THROWN[2], CLASS_NONE, 0, 6),
              [](snapshot &s) { s.x = fighters_e_test::ATTACKER_SAVED_X, s.height = fighters_e_test::ATTACKER_GROUND, s.orient = 8; }),
         "outside"},
        {"22: at the attacker's saved position, turned", 22, 0x00, 3, 2, attacker_2,
         with(T::reaction(43, ANIM_THROWN[3], CLASS_NONE, 0, 2),
              [](snapshot &s) { s.x = fighters_e_test::ATTACKER_SAVED_X, s.height = fighters_e_test::ATTACKER_SAVED_HEIGHT, s.orient = 8; }),
         "outside"},
        {"23, bit 6: not turned", 23, 0x40, 3, 2, attacker_2,
         with(T::reaction(43, ANIM_THROWN[3], CLASS_NONE, 0x40, 2),
              [](snapshot &s) { s.x = fighters_e_test::ATTACKER_SAVED_X, s.height = fighters_e_test::ATTACKER_SAVED_HEIGHT; }),
         "outside"},
        {"24", 24, 0x00, 3, 0, nullptr, T::reaction(44, ANIM_THROWN[4], CLASS_NONE, 0, 17), "outside"},
        {"25", 25, 0x00, 3, 0, nullptr, T::reaction(51, ANIM_CAUGHT, CLASS_NONE, 0, 17), "outside"},
        {"26, argument 0x41", 26, 0x41, 3, 0, nullptr,
         with(T::reaction(47, ANIM_HELD, 0x81, 0x81), [](snapshot &s) { s.orient = 8; }), "outside"},
        {"27", 27, 0x00, 3, 0, nullptr,
         with(T::reaction(48, ANIM_RECOLOURED, 0x80, 0x80), [](snapshot &s) { s.counter = 0, s.blink = EDGE_PALETTE; }),
         "outside"},
        {"34", 34, 0x00, 3, 0, nullptr, T::knocked(54), "outside"},
        {"32 during a screen-wide attack", 32, 0x00, 3, 0, screen_attack_2,
         with(T::knocked(37), [](snapshot &s) { s.flags = FLAGS_RUN & ~(1u << FLAG_CAUGHT); }), "outside"},
    };
    for (const request_row &r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        if (r.setup) r.setup();
        post_enemy(r.request, r.action, r.damage, r.other_slot);
        EXPECT_EQ(served(), with_outside(r.after, r.outside));
    }
}

TEST_F(HitRequestTest, TheKnockOffsPutTheOverlayOnceAndEnterState49) {
    // Requests 28 and 30, and 32 without a screen-wide attack (flags bit 5
    // cleared): an overlay object and state 49; in state 49 already no
    // second overlay, the knock-back all the same.
    struct row {
        const char *name;
        uint8_t request;
        bool in_49;
        unsigned overlays;
    };
    const row rows[] = {{"28", 28, false, 1}, {"30", 30, false, 1}, {"32", 32, false, 1}, {"28 in state 49", 28, true, 0}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        if (r.in_49) in_state_49();
        post_enemy(r.request, 0, 3);
        snapshot after = knocked(STATE_KNOCKED_OFF);
        after.overlays = r.overlays;
        if (r.request == 32) after.flags = FLAGS_RUN & ~(1u << FLAG_CAUGHT);
        const std::string lines = served();
        EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), line_of(after));
    }
}

TEST_F(HitRequestTest, WithoutVitalityTheHitsKnockDownOrFallHeavily) {
    // Vitality 4, damage 4: r0 = 0. Requests 1-5, 9 and 31 are the
    // knock-down (state 37); 7, 8, 11 and 13 the heavy hit (state 35, shake
    // 16) without the attacker's marks.
    for (const uint8_t request : {1, 2, 3, 4, 5, 9, 31}) {
        SCOPED_TRACE(int(request));
        SetUp();
        mox_write8(ENEMY + OBJ_VITALITY, 4);
        post_enemy(request, 0x01, 4, 2);
        EXPECT_EQ(served(), with_outside(knocked(STATE_KNOCKED_DOWN)));
    }
    for (const uint8_t request : {7, 8, 11, 13}) {
        SCOPED_TRACE(int(request));
        SetUp();
        mox_write8(ENEMY + OBJ_VITALITY, 4);
        post_enemy(request, 0x01, 4, 2);
        snapshot after = reaction(STATE_HEAVY_HIT, ANIM_HEAVY_HIT, CLASS_NONE, 0x01);
        after.shake = SHAKE_HEAVY;
        EXPECT_EQ(served(), with_outside(after));
    }
}

TEST_F(HitRequestTest, Request1GoesByTheContactClass) {
    // Class 1: request 2 (state 25, action and class 2); 2, 0x80, 0xFF: the
    // knock-down.
    SetUp();
    mox_write8(ENEMY + OBJ_CLASS, 1);
    post_enemy(1, 0x01, 3);
    snapshot s = reaction(STATE_HIT_25, ANIM_HIT_24, 2, 2);
    s.shake = SHAKE_HIT;
    EXPECT_EQ(served(), with_outside(s));
    for (const uint8_t klass : {uint8_t(2), uint8_t(0x80), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(klass));
        SetUp();
        mox_write8(ENEMY + OBJ_CLASS, klass);
        post_enemy(1, 0x01, 3);
        EXPECT_EQ(served(), with_outside(knocked(STATE_KNOCKED_DOWN)));
    }
}

TEST_F(HitRequestTest, Request1WithArgument1MakesASeriesOfThreeAnd0x40AlwaysState24) {
    // Direct calls, one after another, as three hits would post them.
    struct series {
        uint8_t argument;
        uint8_t states[3];
    };
    for (const series &c : {series{0x01, {24, 25, 37}}, series{0x40, {24, 24, 24}}, series{0x00, {24, 24, 24}}}) {
        SCOPED_TRACE(int(c.argument));
        SetUp();
        for (unsigned hit = 0; hit < 3; hit++) {
            enemy_registers();
            cpu.r[0] = 30;
            cpu.r[7] = c.argument;
            mox_write8(ENEMY + OBJ_ACTION, c.argument);
            ASSERT_TRUE(call(sub_07348D).returned());
            EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), c.states[hit]) << "hit " << hit;
        }
    }
}

TEST_F(HitRequestTest, Request6WritesThePlayerRecordOnlyForAPlayerAttacker) {
    // Damage 12 from slot 2: player_record 1's +72 (0x20B548) = 6; from
    // slot 40 no record is named: nothing outside the enemy is written
    // (0x20C848, which the formula would name, stays).
    snapshot hard = reaction(STATE_LAUNCHED, ANIM_LAUNCHED, CLASS_NONE, 0);
    hard.vx = hard.tvx = -640;
    hard.vh = -1280;
    hard.contact = 0;
    hard.x = ENEMY_SAVED_X - 32;
    hard.height = ENEMY_SAVED_HEIGHT - 40;
    hard.shake = SHAKE;
    post_enemy(6, 0, 12, 2);
    EXPECT_EQ(served(), with_outside(hard, "outside 20B548=06 20B549=00"));

    SetUp();
    mox_write16(0x20C848, 0x7777);
    post_enemy(6, 0, 12, 40);
    EXPECT_EQ(served(), with_outside(hard));
    EXPECT_EQ(mox_read16(0x20C848), 0x7777);
}

TEST_F(HitRequestTest, Request6LaunchesBackwardAfterTheFlip) {
    // Damage 11: 448 backward, no shift. With bit 6 on an enemy facing +x:
    // it turns to face -x and is launched toward +x; with damage 12 also 32
    // pixels toward +x and 40 up.
    struct row {
        uint8_t action, damage;
        int16_t speed;
        uint8_t orient;
        int16_t shift, raise;
    };
    for (const row &r : {row{0x00, 11, -448, 0, 0, 0}, row{0x40, 11, 448, 8, 0, 0}, row{0x40, 12, 640, 8, 32, 40},
                         row{0x00, 12, -640, 0, -32, 40}}) {
        SCOPED_TRACE(testing::Message() << int(r.action) << " damage " << int(r.damage));
        SetUp();
        post_enemy(6, r.action, r.damage, 0);
        snapshot s = reaction(STATE_LAUNCHED, ANIM_LAUNCHED, CLASS_NONE, r.action);
        s.vx = s.tvx = r.speed;
        s.vh = -1280;
        s.contact = 0;
        s.orient = r.orient;
        s.x = uint16_t(ENEMY_SAVED_X + r.shift);
        s.height = uint16_t(ENEMY_SAVED_HEIGHT - r.raise);
        s.shake = SHAKE;
        const std::string lines = served();
        EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), line_of(s));
    }
}

TEST_F(HitRequestTest, TheRoutinesTicksRegistersAndReturn) {
    // Direct calls: ticks = the routine's instructions on the path plus its
    // tail's; the registers each may change; the RET back to the caller.
    struct row {
        const char *name;
        v60_code routine;
        uint32_t r0, r2, r7;
        uint64_t ticks;
        guest_test::registers changed;
    };
    const row rows[] = {
        // Request 1, class 0: 8, then the hit tail's 11.
        {"request 1", sub_07348D, 30, 3, 0x01, 8 + 11, {0, 1, 10}},
        // Request 1 without vitality: 2, then 14 (1) and the knock-back
        // tail facing +x without bit 6 (17 - 1 NEG - 2 flip) and the
        // second half of the plain tail (6).
        {"request 1, r0 0", sub_07348D, 0, 3, 0x01, 2 + 1 + 14 + 6, {1, 2, 10}},
        // Request 2 with bits 0-3 = 1: 11 - 1 (the second script skipped),
        // then the hit tail; r3 holds the copy, r7 = 2.
        {"request 2", sub_0734AE, 30, 3, 0x41, 10 + 11, {0, 1, 3, 7, 10}},
        // Request 6, damage 11, facing +x, no bit 6: 33 less the flip (1),
        // the NEG (1) and the hard path (14), then the second half (6).
        {"request 6, damage 11", sub_073745, 30, 11, 0x00, 33 - 1 - 1 - 14 + 6, {0, 1, 2, 10}},
        // Damage 12: 33 less the flip (1), the soft path (7), the NEGs (2).
        {"request 6, damage 12", sub_073745, 30, 12, 0x00, 33 - 1 - 7 - 2 + 6, {0, 1, 2, 3, 10}},
        // Request 26 with bit 6: 2, the marking entry (4), the hit tail.
        {"request 26", sub_0735FD, 30, 3, 0x41, 2 + 4 + 11, {0, 1, 7, 10}},
        // Requests 22/23 with bit 6 clear: all 13, then the timed tail (9).
        {"request 22", sub_073B43, 30, 3, 0x00, 13 + 9, {0, 1, 2, 10, 15}},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        attacker_in(2);
        mox_write8(ENEMY + OBJ_OTHER_SLOT, 2);
        mox_write8(ENEMY + OBJ_ACTION, uint8_t(r.r7));
        enemy_registers();
        cpu.r[0] = r.r0;
        cpu.r[2] = r.r2;
        cpu.r[7] = r.r7;
        const auto run = call(r.routine);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, r.ticks);
        EXPECT_EQ(changed_registers(), r.changed);
        EXPECT_EQ(cpu.r[0], 0u);  // every tail leaves r0 = 0
    }
}

TEST_F(HitRequestTest, TheKnockBackTailReadsBit6FromTheAction) {
    // Through sub_073882 with r7's bit 6 set but the action 0: no flip; with
    // the action's bit 6 and r7 0: turned, +384.
    for (const bool in_action : {false, true}) {
        SCOPED_TRACE(in_action);
        SetUp();
        mox_write8(ENEMY + OBJ_ACTION, in_action ? 0x40 : 0);
        enemy_registers();
        cpu.r[7] = in_action ? 0 : 0x40;
        ASSERT_TRUE(call(sub_073882).returned());
        EXPECT_EQ(mox_read8(ENEMY + OBJ_ORIENT), in_action ? 8 : 0);
        EXPECT_EQ(int16_t(mox_read16(ENEMY + OBJ_VEL_X)), in_action ? 384 : -384);
        EXPECT_EQ(int16_t(mox_read16(ENEMY + OBJ_TARGET_VEL_X)), in_action ? 384 : -384);
        EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION), 0);
        EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_KNOCKED_DOWN);
    }
}

TEST_F(HitRequestTest, TheFallOutStartParksTheEnemyInState55) {
    // sub_1068C4 parks it (x below 0x1970: 0x1950 and spot bit 6; depth + 8,
    // height 0x1030, palette id saved at +142, slot at +145, id 355), then
    // other_slot 8, state 55 with script 0x075DB6 through the plain tail.
    mox_write8(ENEMY + OBJ_PALETTE_SLOT, 0x21);
    mox_write8(ENEMY + OBJ_OTHER_SLOT, 2);
    enemy_registers();
    const auto run = call(sub_0738CD);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(mox_read16(ENEMY + OBJ_X_INT), 0x1950);
    EXPECT_EQ(mox_read16(ENEMY + OBJ_DEPTH_INT), ENEMY_DEPTH + 8);
    EXPECT_EQ(mox_read16(ENEMY + OBJ_HEIGHT_INT), 0x1030);
    EXPECT_NE(mox_read32(SPOT_BITS) & (1u << 6), 0u);
    EXPECT_EQ(mox_read16(ENEMY + OBJ_PART3_PALETTE_ID), EDGE_PALETTE);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_PART3_PALETTE_SLOT), 0x21);
    EXPECT_EQ(mox_read16(ENEMY + OBJ_PALETTE_ID), 355);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_OTHER_SLOT), ALL_PLAYERS_SLOT);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_FALLEN_OUT);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), ANIM_FALLEN_OUT);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_HEIGHT), 0u);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_X), 0u);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_DEPTH), 0u);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_CLASS), CLASS_NONE);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_FRAME_INDEX), 0);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_FRAME_TIMER), 1);
}

TEST_F(HitRequestTest, LeavingState48RestoresThePaletteOnlyInState48) {
    mox_write16(ENEMY + OBJ_PALETTE_ID, 300);
    mox_write16(ENEMY + ENEMY_BLINK, EDGE_PALETTE);
    for (const uint8_t state : {STATE_HELD, STATE_STAND}) {
        SCOPED_TRACE(int(state));
        mox_write8(ENEMY + OBJ_STATE, state);
        enemy_registers();
        const auto run = call(sub_073A89);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, 3u);
        EXPECT_TRUE(ram_changes().empty());
    }
    // In state 48: the palette id back from +58, and a slot taken for it.
    mox_write8(ENEMY + OBJ_STATE, STATE_RECOLOURED);
    enemy_registers();
    watch();
    EXPECT_TRUE(call(sub_073A89).returned());
    EXPECT_EQ(mox_read16(ENEMY + OBJ_PALETTE_ID), EDGE_PALETTE);
    EXPECT_EQ(entered({0x133797, 0x1336E5}), (std::vector<uint32_t>{0x133797, 0x1336E5}));
}

}  // namespace
