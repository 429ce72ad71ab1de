// The module-C fighters build of tundra_headless for many frames on the
// synthetic set: each frame's line of the fighter with its details, checked
// against points worked out here, each beside its check, from fighter C's
// rules and the set's scripts: a walk into a jump that lands, a knock-up
// into getting up, the fall into a pit, the hang of request 41 freed by
// presses; two runs of each give the same lines and hashes. And the
// product with the title selection rolled to fighter C, to its last frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness/headless_run.h"
#include "game/flow/flow.h"

namespace {

using namespace fighters;
using namespace fighters_headless;
namespace fc = fighters::c;
using program_run::lines;
using program_run::rom16;
using program_run::rom8;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_c_many_" + name); }

constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60;  // board frames of the entry's pokes
constexpr unsigned LONG_RUN = 800;                   // board frames of each run

std::string entry_script() { return fighters_headless::entry_script(REQUEST_AT, SIGNAL_AT); }

// ---- the frame numbers: a poke at board frame b is taken in the
// fighter's frame at(b), counted from the frame whose line first shows
// state 62 (request 35, poked at REQUEST_AT); an input the script gives at
// board frame b is seen one frame later, in seen(b), since
// controls_record.held is the previous frame's.

struct scenario_line {
    fighter_line f;
    unsigned vitality, untouchable;
    int vel_height;
    unsigned contact, flags, sound_write, sound, aux, counter, fraction;
    int vel_x;
    unsigned output;
    int64_t height16() const { return int64_t(f.height) << 16 | fraction; }
};

// The detail line's values.
bool parse_detail(const char *text, scenario_line &s) {
    char rest = 0;
    return std::sscanf(text, "detail %u %u %d %u %x %u %u %u %u %x %d %u%c", &s.vitality, &s.untouchable, &s.vel_height,
                       &s.contact, &s.flags, &s.sound_write, &s.sound, &s.aux, &s.counter, &s.fraction, &s.vel_x,
                       &s.output, &rest) == 12;
}

using scenario = fighters_headless::detailed_scenario<scenario_line>;

run_output run_long(const std::string &name, const std::string &text, const std::string &more = "") {
    return run_program(FIGHTERS_C_PROGRAM, "fighters_c_many_", name, text, LONG_RUN, more);
}

// Two runs of the script: the same lines and hashes; the lines of the first.
scenario run_scenario(const std::string &name, const std::string &script, const std::string &more = "") {
    return fighters_headless::scenario_of<scenario_line>(run_long(name + "_first", script, more),
                                                         run_long(name + "_second", script), parse_detail, STATE_ENTRY,
                                                         REQUEST_AT);
}

using fighters_headless::frames_to_ground;

unsigned jump_duration(unsigned index) { return rom8(fc::ANIM_JUMP + 6 + 6 * index); }

// Walk, jump, land. Right held from WALK_AT: the walk, the x speed 128 more
// each frame (the walk's step) up to 576 (1/256 pixel), so after the j-th
// walk frame x = X + (128 + 256 + 384 + 512 + 576 + ...) / 256; button 5 at
// JUMP_AT with right let go: the jump (state 24) from the walk in that
// frame, entered at frame 0 with timer 1, so its line is frame 1 already;
// the x speeds cleared. The jump script's frames from the set: 1 and 2 the
// crouch on the floor; frame 3's line comes with the animation step, and
// the handler meets frame 3 from the next frame on, each of its frames
// writing the take-off speed -1536 before gravity (the line's -1472);
// frame 4 then held (timer 255) while the height speed the handler sees is
// below -512, frame 5 from the frame it is not; the fall to the floor under
// gravity 64; in the frame after the floor, the landing at frame 8, which
// the animation step wraps to frame 0 at once; frame 0 for its duration
// less one, and the stand where the handler sees timer 2.
TEST(FightersCManyFrames, AWalkIntoAJumpTakesOffAtFrame3HoldsFrame4AndLandsAtFrame8) {
    constexpr unsigned WALK_AT = 120, JUMP_AT = 132;
    char moves[160];
    std::snprintf(moves, sizeof moves, "%u hold p1_right\n%u press p1_button2 2\n%u release p1_right\n", WALK_AT,
                  JUMP_AT, JUMP_AT);
    const scenario s = run_scenario("walk_jump", entry_script() + moves);
    const uint16_t X = fighters_harness::X, FLOOR = fighters_harness::HEIGHT;

    const unsigned long long walk = s.seen(WALK_AT), jump = s.seen(JUMP_AT);
    EXPECT_EQ(s.of(walk - 1).f.state, STATE_STAND);
    EXPECT_EQ(s.of(walk - 1).f.x, X);
    unsigned sum = 0;
    for (unsigned long long frame = walk; frame < jump; frame++) {
        SCOPED_TRACE(frame);
        const unsigned j = unsigned(frame - walk) + 1;
        sum += std::min(unsigned(fc::WALK_ACCEL) * j, unsigned(fc::WALK_SPEED_X));
        EXPECT_EQ(s.of(frame).f.state, STATE_WALK);
        EXPECT_EQ(s.of(frame).f.x, X + sum / 256);
        EXPECT_EQ(s.of(frame).f.height, FLOOR);
    }
    EXPECT_EQ(s.of(walk + 4).f.x, X + 7u);  // 0.5 + 1 + 1.5 + 2 + 2.25 pixels

    EXPECT_EQ(s.of(jump).f.state, STATE_STAND_JUMP);
    EXPECT_EQ(s.of(jump).f.index, 1u);
    const unsigned at_jump = s.of(jump).f.x;
    const unsigned long long take_off = jump + jump_duration(1) + jump_duration(2);  // frame 3's first line
    for (unsigned long long frame = jump; frame <= take_off; frame++) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(s.of(frame).f.height, FLOOR);
        EXPECT_EQ(s.of(frame).vel_height, 0);
        EXPECT_EQ(s.of(frame).f.index, frame < jump + jump_duration(1) ? 1u : frame < take_off ? 2u : 3u);
    }
    int64_t height = s.of(take_off).height16();
    int vel = 0;
    unsigned long long frame = take_off + 1;
    for (; frame <= take_off + jump_duration(3); frame++) {
        SCOPED_TRACE(frame);
        vel = int(int16_t(fc::TAKE_OFF)) + 64;
        height += int64_t(vel) * 256;
        EXPECT_EQ(s.of(frame).vel_height, -1472);
        EXPECT_EQ(s.of(frame).f.height, unsigned(height >> 16));
    }
    // Frame 4 from the last take-off line on, held while the speed the
    // handler sees (the line before's) is below -512.
    EXPECT_EQ(s.of(frame - 1).f.index, 4u);
    unsigned long long fifth = frame;
    for (int v = vel; v < int(int16_t(fc::RISE_HELD)); v += 64) fifth++;
    for (unsigned long long k = frame - 1; k < fifth; k++) EXPECT_EQ(s.of(k).f.index, 4u) << k;
    EXPECT_EQ(s.of(fifth - 1).vel_height, -512);
    EXPECT_EQ(s.of(fifth).f.index, 5u);
    std::vector<unsigned> heights;
    const unsigned flight = frames_to_ground(height, vel, FLOOR, &heights);
    for (unsigned k = 0; k < flight; k++) {
        SCOPED_TRACE(frame + k);
        EXPECT_EQ(s.of(frame + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(frame + k).f.state, STATE_STAND_JUMP);
        EXPECT_EQ(s.of(frame + k).f.x, at_jump);
    }
    const unsigned long long down = frame + flight - 1;
    EXPECT_EQ(s.of(down).contact, 1u);
    EXPECT_EQ(s.of(down).vel_height, 0);
    EXPECT_EQ(s.of(down).f.index, 7u);  // frame 7 lasts long enough to land in
    for (unsigned long long k = down + 1; k < down + jump_duration(0); k++) {
        EXPECT_EQ(s.of(k).f.state, STATE_STAND_JUMP) << k;
        EXPECT_EQ(s.of(k).f.index, 0u) << k;
    }
    EXPECT_EQ(s.of(down + jump_duration(0)).f.state, STATE_STAND);
    EXPECT_EQ(s.of(down + jump_duration(0)).f.height, FLOOR);
    EXPECT_EQ(s.of(down + jump_duration(0)).f.x, at_jump);
}

// Hit, knock-up, getting up. At HIT_AT the script posts request 14 with
// damage DAMAGE from actor slot 8 (+115, +129, +112, then +113): in that
// frame the vitality drops by DAMAGE (the attacker is no player object);
// the knock-up: output 4, state 44, x speed -384 (facing right, the
// action's bit 6 clear: away from the facing), -1024 up, and state 44's
// handler in the same frame; gravity 64 brings it to the floor in 31
// frames (-960 - 896 - ... + 896 + 960 = 0), 1.5 pixels toward smaller x a
// frame. In the next, output 6, the low bounce (-448, the x target halved)
// and the landing tail: sound 181, the x speeds 0, state 27 with the
// script for damage below 8, whose frame 1 is held while the bounce lasts
// (13 frames: 448 = 7 x 64); on the floor the script runs on, and at frame
// 0 with timer 2 the fighter gets up: untouchable 120, counted down from
// that frame's own contact step on.
TEST(FightersCManyFrames, AKnockUpBouncesLowGetsUpAndIsUntouchable) {
    constexpr unsigned HIT_AT = 140;
    constexpr uint8_t DAMAGE = 5;
    char hit[200];
    std::snprintf(hit, sizeof hit, "%u poke %06X %02X\n%u poke %06X 08\n%u poke %06X 00\n%u poke %06X %02X\n", HIT_AT,
                  unsigned(OBJECT_SLOTS + OBJ_DAMAGE), unsigned(DAMAGE), HIT_AT,
                  unsigned(OBJECT_SLOTS + OBJ_OTHER_SLOT), HIT_AT, unsigned(OBJECT_SLOTS + OBJ_ACTION), HIT_AT,
                  unsigned(fighters_harness::REQUEST_BYTE), unsigned(AIRBORNE_REQUEST));
    const scenario s = run_scenario("knock_up", entry_script() + hit);
    const uint16_t X = fighters_harness::X, FLOOR = fighters_harness::HEIGHT;

    const unsigned long long knock = s.at(HIT_AT);
    EXPECT_EQ(s.of(knock - 1).f.state, STATE_STAND);
    EXPECT_EQ(s.of(knock - 1).vitality, fighters_harness::VITALITY);
    EXPECT_EQ(s.of(knock).vitality, fighters_harness::VITALITY - DAMAGE);
    EXPECT_EQ(s.of(knock).output, 4u);
    int64_t height = s.of(knock - 1).height16();
    int vel = int(int16_t(fc::KNOCK_UP_RISE));
    std::vector<unsigned> heights;
    const unsigned flight = frames_to_ground(height, vel, FLOOR, &heights);
    EXPECT_EQ(flight, 31u);
    for (unsigned k = 0; k < flight; k++) {
        SCOPED_TRACE(knock + k);
        EXPECT_EQ(s.of(knock + k).f.state, fc::STATE_KNOCK_UP);
        EXPECT_EQ(s.of(knock + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(knock + k).vel_x, -384);
        EXPECT_EQ(s.of(knock + k).f.x, unsigned(((int64_t(X) << 16) - 384 * 256 * int64_t(k + 1)) >> 16));
        if (k + 1 < flight) {
            EXPECT_EQ(s.of(knock + k).vel_height, -1024 + 64 * int(k + 1));
        }
    }
    const unsigned long long landed = knock + flight - 1;
    EXPECT_EQ(s.of(landed).contact, 1u);
    height = s.of(landed).height16();
    vel = int(int16_t(fc::LOW_BOUNCE_RISE));
    heights.clear();
    const unsigned bounce = frames_to_ground(height, vel, FLOOR, &heights);
    EXPECT_EQ(bounce, 13u);
    EXPECT_EQ(s.of(landed + 1).sound, unsigned(fc::LANDING_SOUND));
    EXPECT_EQ(s.of(landed + 1).sound_write, s.of(landed).sound_write + 1);
    EXPECT_EQ(s.of(landed + 1).output, 6u);
    const unsigned x_down = s.of(landed + 1).f.x;
    // The landing tail stops the x speed before that frame's move.
    EXPECT_EQ(x_down, s.of(landed).f.x);
    for (unsigned k = 0; k < bounce; k++) {
        SCOPED_TRACE(landed + 1 + k);
        EXPECT_EQ(s.of(landed + 1 + k).f.state, fc::STATE_GET_UP);
        EXPECT_EQ(s.of(landed + 1 + k).f.index, 1u);
        EXPECT_EQ(s.of(landed + 1 + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(landed + 1 + k).vel_x, 0);
        EXPECT_EQ(s.of(landed + 1 + k).f.x, x_down);
    }
    // On the floor from the bounce's last frame: frame 1's whole duration
    // still to run, then frames 2 and 3, then frame 0 down to timer 2.
    const uint32_t script = fc::ANIM_GET_UP;
    const auto duration = [&](unsigned index) { return unsigned(rom8(script + 6 + 6 * index)); };
    unsigned long long up = landed + bounce + duration(1);
    for (unsigned index = 2; index < rom16(script + 4); index++) up += duration(index);
    up += duration(0) - 1;
    for (unsigned long long k = landed + bounce + 1; k < up; k++) {
        EXPECT_EQ(s.of(k).f.state, fc::STATE_GET_UP) << k;
        EXPECT_EQ(s.of(k).f.height, FLOOR) << k;
        EXPECT_EQ(s.of(k).f.x, x_down) << k;
    }
    EXPECT_EQ(s.of(up - 1).f.index, 0u);
    EXPECT_EQ(s.of(up).f.state, STATE_STAND);
    for (unsigned k = 0; k < 30; k++) EXPECT_EQ(s.of(up + k).untouchable, UNTOUCHABLE_TIME - 1 - k) << up + k;
}

// Fall-out and leaving play. The stage out of the flat section, right held
// from the stand: the walk reaches the pit and the fighter falls; in the
// frame after its height reaches 0x1200 the update's stage check enters
// state 26 (sound 189 queued in that frame). The fall-out script's one
// frame runs out: its line in that frame at the script's duration, then the
// handler sees it count down to timer 2, duration - 2 frames later, and the
// fighter leaves play in that frame: duration - 1 lines of state 26, then
// none; flags bit 15 clear, its player's control bit 1 set.
TEST(FightersCManyFrames, FallingIntoThePitLeavesPlayWithNoMoreLines) {
    constexpr unsigned SECTION_AT = 100, HOLD_AT = 160, DUMP_AT = 500;
    char walk[160];
    std::snprintf(walk, sizeof walk, "%u poke %06X 00\n%u hold p1_right\n", SECTION_AT,
                  unsigned(fighters_harness::SECTION_BYTE), HOLD_AT);
    const std::string dump = temp("fall_out_dump");
    mkdir(dump.c_str(), 0755);
    const scenario s = run_scenario("fall_out", entry_script() + walk,
                                    " --dump-frame " + std::to_string(DUMP_AT) + " --dump-dir " + dump);
    ASSERT_FALSE(s.l.empty());
    size_t out = 0;
    while (out < s.l.size() && s.l[out].f.state != STATE_FALL_OUT) out++;
    ASSERT_LT(out, s.l.size());
    ASSERT_GT(out, 1u);
    EXPECT_GE(s.l[out - 1].f.height, FALL_OUT_HEIGHT);
    EXPECT_LT(s.l[out - 2].f.height, FALL_OUT_HEIGHT);
    EXPECT_EQ(s.l[out].sound, unsigned(fc::FALL_OUT_SOUND));
    EXPECT_EQ(s.l[out].sound_write, s.l[out - 1].sound_write + 1);
    const unsigned duration = rom8(fc::ANIM_FALL_OUT + 6);
    ASSERT_EQ(rom16(fc::ANIM_FALL_OUT + 4), 1u);
    EXPECT_EQ(s.l.size() - out, duration - 1);
    for (size_t k = out; k < s.l.size(); k++) {
        EXPECT_EQ(s.l[k].f.state, STATE_FALL_OUT) << s.l[k].f.frame;
        EXPECT_EQ(s.l[k].f.frame, s.l[out].f.frame + (k - out));
    }
    EXPECT_LT(s.l.back().f.frame, s.at(DUMP_AT));
    const program_run::memory_dump ram = program_run::read_dump(dump + "/work_ram.bin");
    ASSERT_EQ(ram.bytes.size(), 0x10000u);
    EXPECT_NE(ram.u8(fighters_harness::CONTROL_BYTE) & 2, 0u);
    EXPECT_EQ(ram.u16(OBJECT_SLOTS + OBJ_FLAGS) & 0x8000, 0u);
}

// The hang freed by presses. Request 41 at CATCH_AT: state 64, 32 pixels
// up in that frame, held without gravity. Button 4 pressed every
// PRESS_EVERY frames from PRESS_AT, each press counted (+59) in the frame
// it is seen. The thresholds are the bytes from 0x108974 on (the set's 2,
// 4, 7, 11, then a byte below 11 behind them): when the count reaches one
// whose next byte is above it, +57 = 9 in that frame, then 8 frames with
// gravity (64, 128, ... 512: 9 pixels down), the ninth with the fall
// cleared, and the next byte is the next threshold; when the next byte is
// not above it, the release: state 24 at frame 8 with timer 255,
// untouchable 90 (counted down from that frame's contact step on),
// falling from the last drop's height under gravity to the floor, the
// landing wrapped to frame 0, and the stand on the floor.
TEST(FightersCManyFrames, TheHangsFourThresholdsDropItAndTheLastFreesIt) {
    constexpr unsigned CATCH_AT = 120, PRESS_AT = 130, PRESS_EVERY = 12;
    std::vector<unsigned> drops;
    unsigned release = 0;
    for (uint32_t p = fc::STRUGGLE_THRESHOLDS;; p++) {
        if (rom8(p + 1) <= rom8(p)) {
            release = rom8(p);
            break;
        }
        drops.push_back(rom8(p));
    }
    ASSERT_EQ(drops, (std::vector<unsigned>{2, 4, 7}));
    ASSERT_EQ(release, 11u);
    std::string script = entry_script();
    char line[80];
    std::snprintf(line, sizeof line, "%u poke %06X %02X\n", CATCH_AT, unsigned(fighters_harness::REQUEST_BYTE), 41u);
    script += line;
    for (unsigned k = 0; k < release; k++) {
        std::snprintf(line, sizeof line, "%u press p1_button1 1\n", PRESS_AT + PRESS_EVERY * k);
        script += line;
    }
    const scenario s = run_scenario("hang", script);
    const uint16_t FLOOR = fighters_harness::HEIGHT, HANG = FLOOR - fc::BOUND_RISE;
    const auto press = [&](unsigned k) { return s.seen(PRESS_AT + PRESS_EVERY * k); };

    const unsigned long long caught = s.at(CATCH_AT);
    EXPECT_EQ(s.of(caught - 1).f.state, STATE_STAND);
    for (unsigned long long frame = caught; frame < press(0); frame++) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(s.of(frame).f.state, fc::STATE_BOUND);
        EXPECT_EQ(s.of(frame).f.height, HANG);
        EXPECT_EQ(s.of(frame).aux, 0u);
        EXPECT_EQ(s.of(frame).vel_height, 0);
    }
    for (unsigned k = 0; k + 1 < release; k++) EXPECT_EQ(s.of(press(k)).aux, k + 1) << k;
    unsigned top = HANG;
    for (unsigned t : drops) {
        SCOPED_TRACE(t);
        const unsigned long long open = press(t - 1) + 1;  // the frame the handler sees the count
        EXPECT_EQ(s.of(open - 1).f.height, top);
        EXPECT_EQ(s.of(open).counter, 8u);
        int64_t height = s.of(open - 1).height16();
        for (unsigned k = 0; k < 8; k++) {
            height += int64_t(64 * (k + 1)) * 256;
            EXPECT_EQ(s.of(open + k).vel_height, int(64 * (k + 1))) << open + k;
            EXPECT_EQ(s.of(open + k).f.height, unsigned(height >> 16)) << open + k;
        }
        top += 9;
        EXPECT_EQ(s.of(open + 8).vel_height, 0);
        EXPECT_EQ(s.of(open + 8).f.height, top);
        EXPECT_EQ(s.of(open + 8).fraction, 0u);
        EXPECT_EQ(s.of(open + 9).f.height, top);
        EXPECT_EQ(s.of(open + 8).f.state, fc::STATE_BOUND);
    }
    EXPECT_EQ(top, HANG + 27u);
    const unsigned long long freed = press(release - 1) + 1;
    EXPECT_EQ(s.of(freed - 1).f.state, fc::STATE_BOUND);
    EXPECT_EQ(s.of(freed).f.state, STATE_STAND_JUMP);
    EXPECT_EQ(s.of(freed).f.index, unsigned(fc::FREED_FRAME));
    EXPECT_EQ(s.of(freed).counter, 9u);
    EXPECT_EQ(s.of(freed).untouchable, fc::FREED_UNTOUCHABLE - 1u);
    int64_t height = s.of(freed - 1).height16();
    int vel = 0;
    std::vector<unsigned> heights;
    const unsigned fall = frames_to_ground(height, vel, FLOOR, &heights);
    for (unsigned k = 0; k < fall; k++) {
        SCOPED_TRACE(freed + k);
        EXPECT_EQ(s.of(freed + k).f.state, STATE_STAND_JUMP);
        EXPECT_EQ(s.of(freed + k).f.index, unsigned(fc::FREED_FRAME));
        EXPECT_EQ(s.of(freed + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(freed + k).untouchable, fc::FREED_UNTOUCHABLE - 1u - k);
    }
    const unsigned long long down = freed + fall - 1;
    for (unsigned long long k = down + 1; k < down + jump_duration(0); k++) EXPECT_EQ(s.of(k).f.index, 0u) << k;
    for (unsigned long long k = down + jump_duration(0); k < down + jump_duration(0) + 20; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.of(k).f.state, STATE_STAND);
        EXPECT_EQ(s.of(k).f.height, FLOOR);
        EXPECT_EQ(s.of(k).contact, 1u);
    }
}

// The product on the synthetic set: a coin and player 1's button 1 start a
// game; the title selection, which starts at character 1, rolled down four
// times round the four characters to it again, the one whose
// player_setup_table entry names fighter C's update, and confirmed. Step
// 1's stage (18) starts with fighter C's object in slot 0; once the entry
// has let it go, a tap of right walks it (state 1), button 2 jumps (24),
// button 1 in the air is the air attack (6), button 1 on the ground a move
// (10), and it stands again (0); the edge waves' enemies approach it, take
// low walls (state 4) and jump at it (state 6), one of them, off screen
// over a pit, is defeated with points to every player in play, and the run
// goes on to its last frame.
TEST(FightersCManyFrames, TheProductWithTheSelectionRolledToFighterCWalksJumpsAndAttacks) {
    unsigned character = 4;
    for (unsigned c = 0; c < 4; c++)
        if (program_run::rom32(flow::PLAYER_SETUP_TABLE + flow::PLAYER_SETUP_SIZE * c) == fc::FIGHTER_UPDATE)
            character = c;
    ASSERT_EQ(character, 1u);
    const std::string script =
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n200 press p1_down\n250 press p1_down\n"
        "300 press p1_down\n380 press p1_button1\n580 press p1_right 4\n620 press p1_button2\n"
        "632 press p1_button1\n700 press p1_button1\n";
    struct look {
        unsigned frame;
        int state;
    };
    const look looks[] = {{570, STATE_STAND},      {585, STATE_WALK}, {630, STATE_STAND_JUMP},
                          {640, STATE_AIR_ATTACK}, {705, 10},         {760, STATE_STAND}};
    for (const look &k : looks) {
        SCOPED_TRACE(k.frame);
        const std::string dump = temp("product_dump_" + std::to_string(k.frame));
        mkdir(dump.c_str(), 0755);
        const run_output r =
            run_program(PRODUCT_PROGRAM, "fighters_c_many_", "product_" + std::to_string(k.frame), script, 3000,
                        " --dump-frame " + std::to_string(k.frame) + " --dump-dir " + dump);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err.find("No translated code"), std::string::npos) << r.err;
        const program_run::memory_dump ram = program_run::read_dump(dump + "/work_ram.bin");
        ASSERT_EQ(ram.bytes.size(), 0x10000u);
        EXPECT_EQ(ram.u8(PLAYER_RECORDS + PLAYER_CHARACTER), character);
        EXPECT_EQ(ram.u8(STAGE_NUMBER), 18u);
        EXPECT_EQ(ram.u32(OBJECT_SLOTS + OBJ_HANDLER), fc::FIGHTER_UPDATE);
        EXPECT_EQ(ram.u16(OBJECT_SLOTS + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(int(int8_t(ram.u8(OBJECT_SLOTS + OBJ_STATE))), k.state);
    }
}

}  // namespace
