// The objects build of tundra_headless on the synthetic set: its game-flow
// stand-in lays out objects run by the object engine's own routines
// (harness/harness.h), and the last dump holds what the object engine's
// descriptions make of them, worked out here from those descriptions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/objects/tests/harness/harness.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace objects;
using namespace harness;
using program_run::lines;
using program_run::read_file;

// The fixed prefix keeps this suite's temporary files apart from others that also use
// program_run::temp_path.
std::string temp(const std::string &name) { return program_run::temp_path("objects_headless_" + name); }

using program_run::rom8;
using program_run::rom16;

// Work RAM of a dump, read by guest address.
using work_ram = program_run::memory_dump;

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

struct run_output {
    int status;
    std::string hashes, out, err;
    work_ram ram;
};

run_output run_harness(const std::string &name) {
    // The names are built from the caller's name, so the second run writes beside the first and
    // both sets of results can be compared.
    const std::string dumps = temp(name + "_dumps"), hashes = temp(name + "_hashes");
    // The result is not checked: a folder left by an earlier run makes mkdir fail with EEXIST and
    // serves just as well.
    mkdir(dumps.c_str(), 0755);
    // Frames count from 0, so frame 599 is the last of the 600 and its dump shows the finished
    // state.
    const program_run::result r =
        program_run::run(std::string(OBJECTS_PROGRAM) + " --rom " + program_run::synthetic_set_folder() + " --frames 600 --hashes " + hashes +
                             " --dump-frame 599 --dump-dir " + dumps,
                         temp(name + "_stdout"), temp(name + "_stderr"));
    return {r.status, read_file(hashes), r.out, r.err, program_run::read_dump(dumps + "/work_ram.bin")};
}

// The function-local static runs the program on the first call and keeps the result until the
// process ends. Both tests read the same run, and either can run first or alone.
const run_output &first_run() {
    static const run_output r = run_harness("first");
    return r;
}

TEST(ObjectsHeadless, Runs600FramesTheSameTwice) {
    const run_output &a = first_run(), b = run_harness("second");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(lines(a.hashes).size(), 600u);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.ram.bytes, b.ram.bytes);
    EXPECT_EQ(a.ram.bytes.size(), 0x10000u);
}

// ---- the descriptions, worked out on the host

int16_t approach(int16_t current, uint16_t step, int16_t target) {
    // Adding 0x4000 lets an unsigned compare order signed values from -0x4000 up: -2 becomes
    // 0x3FFE and 3 becomes 0x4003. Values below -0x4000 wrap round and sort above the rest.
    uint16_t v = uint16_t(current + 0x4000);
    const uint16_t g = uint16_t(target + 0x4000);
    if (v == g) return current;
    if (g < v) {
        v = uint16_t(v - step);
        // A step past the target stops on it. From 0 with step 5 and target 12 the results are 5,
        // 10, 12, and the equality test above then holds it there.
        if (v < g) v = g;
    } else {
        v = uint16_t(v + step);
        if (g < v) v = g;
    }
    return int16_t(uint16_t(v - 0x4000));
}

// The host's copy of the fields one script step changes. The timer starts at 1, so the very first
// step already moves on to frame 1 of a script with several frames. x and height have no default
// and must be set before step() reads them.
struct animated {
    uint8_t flags_low = 0, index = 0, timer = 1;
    uint16_t x, height, saved_x = 0, saved_height = 0, sprite = 0;
    int box[4] = {};
    uint16_t part_sprite[2] = {};
    uint8_t part_dx[2] = {}, part_dy[2] = {};
};

// One step of an anim_script (simple: a simple_anim_script) at script.
void step(animated &o, uint32_t script, bool simple, uint8_t orient) {
    // The position before the frame's displacement is kept, because the box further down is
    // measured from it and not from the moved position.
    o.saved_x = o.x;
    o.saved_height = o.height;
    // A full script has a 6-byte header with two table offsets and then the frame count; a simple
    // one has just the count. Frames are 6 bytes in both.
    const uint32_t frames = script + (simple ? 2 : 6), count = rom16(script + (simple ? 0 : 4));
    uint32_t tables[2] = {};
    if (!simple) {
        // An offset counts from the end of its own halfword: 0x20 stored at script means a table
        // at script + 0x22. Zero means there is no table.
        if (rom16(script) != 0) tables[0] = script + 2 + rom16(script);
        if (rom16(script + 2) != 0) tables[1] = script + 4 + rom16(script + 2);
    }
    // The frame changes on the tick that brings the timer to 0, and the index wraps after the last
    // frame: with a count of 3, index 2 goes to 0. The new frame's first byte reloads the timer.
    if (--o.timer == 0) {
        unsigned i = o.index + 1u;
        if (i >= count) i = 0;
        o.index = uint8_t(i);
        o.timer = uint8_t(rom8(frames + 6 * i));
    }
    const uint32_t f = frames + 6 * o.index;
    // Bits 6 and 7 of the last step are dropped before the frame's flags go in, so the mirror bits
    // toggled below start afresh on each step. Bits 0 to 5 stay set once a frame has set them.
    uint8_t flags = uint8_t((o.flags_low & 0x3F) | rom8(f + 1));
    int dx = int8_t(rom8(f + 2)), dh = int8_t(rom8(f + 3));
    o.sprite = uint16_t(rom16(f + 4));
    const uint32_t entry = SPRITE_FRAME_TABLE + 16 * o.sprite;
    int l = int8_t(rom8(entry + 12)), r = int8_t(rom8(entry + 13));
    // Mirroring in x negates the displacement and turns the box over: edges -10 and 20 become -20
    // and 10. The swap must come with the negation, or left would end up right of right.
    if (orient & 8) {
        flags ^= 0x40;
        dx = -dx;
        std::swap(l, r);
        l = -l;
        r = -r;
    }
    // The vertical flip changes the flag and the displacement; the box heights are taken as they
    // stand.
    if (orient & 2) {
        flags ^= 0x80;
        dh = -dh;
    }
    o.flags_low = flags;
    o.x = uint16_t(o.x + dx);
    o.height = uint16_t(o.height + dh);
    if (simple) return;
    o.box[0] = int16_t(o.saved_x + l);
    o.box[1] = int16_t(o.saved_x + r);
    o.box[2] = int16_t(o.saved_height + int8_t(rom8(entry + 14)));
    o.box[3] = int16_t(o.saved_height + int8_t(rom8(entry + 15)));
    for (unsigned t = 0; t < 2; t++) {
        // Without a table the sprite is set to 0 while the part's offsets keep their last values.
        if (tables[t] == 0) {
            o.part_sprite[t] = 0;
            continue;
        }
        const uint32_t e = tables[t] + 4 * o.index;
        o.part_sprite[t] = uint16_t(rom16(e));
        o.part_dy[t] = uint8_t(rom8(e + 3));
        // The negation is modulo 256, so an offset of 5 is stored as 0xFB.
        o.part_dx[t] = uint8_t(orient & 8 ? -int(rom8(e + 2)) : rom8(e + 2));
    }
}

uint16_t distance(unsigned player, unsigned enemy) {
    if (player >= 2) return 0xFFFF;  // players 3 and 4 are not in play
    const auto gap = [](uint16_t a, uint16_t b) { return uint16_t(a >= b ? a - b : b - a); };
    return uint16_t(gap(PLAYER_X[player], ENEMY_X[enemy]) + gap(PLAYER_DEPTH[player], ENEMY_DEPTH[enemy]));
}

// Returns a player number from 1, or 0 when no distance qualifies. A distance with bit 15 set is
// passed over, which drops the 0xFFFF of absent players. The strict compare gives a tie to the
// lower player.
unsigned nearest(unsigned enemy) {
    unsigned best = 0, number = 0;
    for (unsigned p = 0; p < 4; p++) {
        const uint16_t d = distance(p, enemy);
        if ((d & 0x8000) == 0 && (number == 0 || d < best)) best = d, number = p + 1;
    }
    return number;
}

// Builds the halfword with the slots of the two closest enemies that have this player as their
// nearest, one slot in each byte; 0 stands for no enemy.
uint16_t chaser_pair(unsigned player, const unsigned slots[ENEMIES]) {
    if (player >= 2) return 0xFFFF;
    int first = -1, second = -1;
    unsigned b1 = 0xFFFF, b2 = 0xFFFF;
    for (unsigned e = 0; e < ENEMIES; e++) {
        if (nearest(e) != player + 1) continue;
        const unsigned d = distance(player, e);
        // An equal distance lets the later enemy in front. With distances 50, 80 and 50, enemy 2
        // ends first and enemy 0 second.
        if (d <= b1) {
            second = first, b2 = b1, first = int(e), b1 = d;
        } else if (d <= b2) {
            second = int(e), b2 = d;
        }
    }
    if (first < 0) return 0;
    const auto depth_gap = [&](int e) {
        const int g = int16_t(uint16_t(ENEMY_DEPTH[e] - PLAYER_DEPTH[player]));
        return uint16_t(g < 0 ? -g : g);
    };
    // Of the two, the one closer in depth takes the side that its own x decides; equal depth gaps
    // keep the order found by distance.
    if (second >= 0 && depth_gap(second) < depth_gap(first)) std::swap(first, second);
    const unsigned e1 = slots[first], e2 = second < 0 ? 0 : slots[second];
    // The first enemy's slot goes in the high byte when it stands left of the player, else in the
    // low byte. Slots 0x40 and 0x42 give 0x4042 on the left and 0x4240 otherwise.
    return uint16_t(ENEMY_X[first] < PLAYER_X[player] ? e1 << 8 | e2 : e2 << 8 | e1);
}

TEST(ObjectsHeadless, TheLastDumpHoldsWhatTheObjectEngineMadeOfItsObjects) {
    const run_output &run = first_run();
    ASSERT_EQ(run.status, 0) << run.err;
    const work_ram &ram = run.ram;
    // One executor pass per game-flow call; each call counts frame_counter.
    const unsigned passes = ram.u16(FRAME_COUNTER);
    // The models below replay as many passes as the program counted, so the test does not depend
    // on the frame at which game flow began. This bound makes sure the enemies have been in play
    // for a while.
    ASSERT_GT(passes, SPAWN_FRAME + 64u);
    ASSERT_LT(passes, 600u);

    // The mover and the approacher.
    const uint32_t positions[3] = {OBJ_X, OBJ_DEPTH, OBJ_HEIGHT}, speeds[3] = {OBJ_VEL_X, OBJ_VEL_DEPTH, OBJ_VEL_HEIGHT};
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        // Velocities are 8.8 and positions 16.16, hence the factor 256: 0x0180 adds 0x00018000 per
        // pass. Unsigned arithmetic lets a negative velocity wrap to the right sum.
        EXPECT_EQ(ram.u32(slot(MOVER_SLOT) + positions[k]), MOVER_START[k] + passes * uint32_t(MOVER_VELOCITY[k] * 256));
        // The layout writes the target and the step but no starting velocity, so the model starts
        // from the cleared slot's 0.
        int16_t v = 0;
        for (unsigned n = 0; n < passes; n++) v = approach(v, APPROACH_STEP[k], APPROACH_TARGET[k]);
        EXPECT_EQ(ram.s16(slot(APPROACHER_SLOT) + speeds[k]), v);
    }

    // The animator's script frame, position, box and parts.
    animated a;
    a.x = ANIMATOR_X;
    a.height = ANIMATOR_HEIGHT;
    for (unsigned n = 0; n < passes; n++) step(a, romset_synth::OBJECT_HARNESS_ANIM, false, ANIMATOR_ORIENT);
    const uint32_t animator = slot(ANIMATOR_SLOT);
    EXPECT_EQ(ram.u8(animator + OBJ_FRAME_INDEX), a.index);
    EXPECT_EQ(ram.u8(animator + OBJ_FRAME_TIMER), a.timer);
    EXPECT_EQ(ram.u16(animator + OBJ_FLAGS), 0x8000u | a.flags_low);
    EXPECT_EQ(ram.u16(animator + OBJ_X_INT), a.x);
    EXPECT_EQ(ram.u16(animator + OBJ_HEIGHT_INT), a.height);
    EXPECT_EQ(ram.u16(animator + OBJ_SPRITE_ID), a.sprite);
    EXPECT_EQ(ram.u32(animator + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * a.sprite);
    for (unsigned k = 0; k < 4; k++) EXPECT_EQ(ram.s16(animator + OBJ_BOX_LEFT + 2 * k), a.box[k]) << k;
    EXPECT_EQ(ram.u16(animator + OBJ_PART2_SPRITE), a.part_sprite[0]);
    EXPECT_EQ(ram.u16(animator + OBJ_PART3_SPRITE), a.part_sprite[1]);
    EXPECT_EQ(ram.u8(animator + OBJ_PART2_DX), a.part_dx[0]);
    EXPECT_EQ(ram.u8(animator + OBJ_PART3_DY), a.part_dy[1]);

    // The resting effect: shown (stepped) in the first 192 of every 512 frames.
    animated e;
    e.x = EFFECT_X;
    e.height = EFFECT_HEIGHT;
    // n starts at 1 because the effect counts before it looks at its phase. n = 191 is in phase 2,
    // n = 192 in phase 3, and n = 512 is back in phase 0.
    for (unsigned n = 1; n <= passes; n++)
        if (((n >> 6) & 7) < EFFECT_PHASES) {
            // Each shown pass starts again from the resting place, so the script's displacement is
            // an offset here and does not add up as it does for the animator.
            e.x = EFFECT_X;
            e.height = EFFECT_HEIGHT;
            step(e, romset_synth::OBJECT_HARNESS_SIMPLE_ANIM, true, 0);
        }
    const uint32_t effect = slot(EFFECT_SLOT);
    EXPECT_EQ(ram.u16(effect + OBJ_COUNTDOWN), passes);
    EXPECT_EQ(ram.u8(effect + OBJ_FRAME_INDEX), e.index);
    EXPECT_EQ(ram.u8(effect + OBJ_FRAME_TIMER), e.timer);
    EXPECT_EQ(ram.u16(effect + OBJ_X_INT), e.x);
    EXPECT_EQ(ram.u16(effect + OBJ_SPRITE_ID), e.sprite);
    // Bits 8 to 14 are masked out, since this model follows just the active bit and the script's
    // low byte.
    EXPECT_EQ(ram.u16(effect + OBJ_FLAGS) & 0x80FF, 0x8000u | e.flags_low);
    EXPECT_NE(ram.u8(effect + OBJ_PALETTE_SLOT), 0u);

    // The waiter ended its section long before the enemies came, and its
    // freed record was the first the enemies took.
    EXPECT_EQ(ram.u8(SECTION_STATE), WAITER_PACKED >> 12);
    EXPECT_EQ(ram.u16(CAMERA_TARGET_X), WAITER_TARGET_X);
    EXPECT_EQ(ram.u32(STAGE_STATS_POINTER), 2u);
    EXPECT_EQ(ram.u8(SECTION_WATCH_ACTIVE), 0u);

    // The registry and the chasers.
    const unsigned slots[ENEMIES] = {WAITER_SLOT, WAITER_SLOT + 2, WAITER_SLOT + 4};
    EXPECT_EQ(ram.u8(ENEMY_COUNT), ENEMIES);
    for (unsigned e = 0; e < ENEMIES; e++) {
        SCOPED_TRACE(e);
        const uint32_t r = ENEMY_TABLE + ENEMY_RECORD_SIZE * e;
        // The link is checked from both ends: the record names the object's slot, and the object's
        // owner field points back at the record.
        EXPECT_EQ(ram.u8(r + ENEMY_SLOT), slots[e]);
        EXPECT_EQ(ram.u32(slot(slots[e]) + OBJ_OWNER), r);
        EXPECT_EQ(ram.u32(slot(slots[e]) + OBJ_HANDLER), 0x134878u);
        for (unsigned p = 0; p < 4; p++) EXPECT_EQ(ram.u16(r + 2 * p), distance(p, e)) << p;
        EXPECT_EQ(ram.u8(r + ENEMY_NEAREST), nearest(e));
    }
    for (unsigned p = 0; p < 4; p++) EXPECT_EQ(ram.u16(PLAYER_CHASERS + 2 * p), chaser_pair(p, slots)) << p;

    // The players' random bytes: bits 0-6 of the seconds count in bits 1-7.
    for (unsigned p = 0; p < 2; p++) EXPECT_EQ(ram.u8(slot(2 * p) + OBJ_RAND_BYTE), (SECONDS & 0x7F) << 1) << p;
}

}  // namespace
