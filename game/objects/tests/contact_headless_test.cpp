// The contact build of tundra_headless on the synthetic set: its game-flow
// stand-in lays out a fighter, targets and an enemy that trade hits
// (contact_harness/contact_harness.h), and the last dump holds what the
// contact engine's, the sparks' and the gauges' descriptions make of them,
// worked out here from those descriptions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/objects/tests/contact_harness/contact_harness.h"
#include "game/objects/tests/gauge_model.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace objects;
using namespace contact_harness;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("contact_headless_" + name); }

using program_run::rom8;
using program_run::rom16;
using program_run::rom32;
int s8(uint32_t a) { return int8_t(rom8(a)); }

// A memory of a dump, read by guest address from its base.
using dump = program_run::memory_dump;

struct run_output {
    int status;
    std::string hashes, err;
    dump ram, video;
};

run_output run_harness(const std::string &name) {
    const std::string dumps = temp(name + "_dumps"), hashes = temp(name + "_hashes");
    mkdir(dumps.c_str(), 0755);
    const program_run::result r =
        program_run::run(std::string(CONTACT_PROGRAM) + " --rom " + program_run::synthetic_set_folder() + " --frames 600 --hashes " + hashes +
                             " --dump-frame 599 --dump-dir " + dumps,
                         temp(name + "_stdout"), temp(name + "_stderr"));
    return {r.status, read_file(hashes), r.err, program_run::read_dump(dumps + "/work_ram.bin"),
            program_run::read_dump(dumps + "/video_ram.bin", 0x300000)};
}

const run_output &first_run() {
    static const run_output r = run_harness("first");
    return r;
}

TEST(ContactHeadless, Runs600FramesTheSameTwice) {
    const run_output &a = first_run(), b = run_harness("second");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(lines(a.hashes).size(), 600u);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.ram.bytes, b.ram.bytes);
    EXPECT_EQ(a.video.bytes, b.video.bytes);
}

// ---- the descriptions, worked out on the host

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

struct box {
    int l, r, t, b;
};

// The body box of sprite id at x, height (mirrored facing left).
box body(unsigned sprite, int x, int height, bool left) {
    const uint32_t e = SPRITE_FRAME_TABLE + 16 * sprite;
    int l = s8(e + 12), r = s8(e + 13);
    if (left) std::swap(l = -l, r = -r);
    return {x + l, x + r, height + s8(e + 14), height + s8(e + 15)};
}

// The area box of the attack script P at x, height.
box area(uint32_t p, int x, int height, bool left) {
    int l = s8(p - 5), r = s8(p - 4);
    if (left) std::swap(l = -l, r = -r);
    return {x + l, x + r, height + s8(p - 3), height + s8(p - 2)};
}

// The frame of a script of frames on the anim stepper, stepped once a pass.
struct stepper {
    uint32_t frames;  // the first frame's address
    unsigned count, index = 0, timer = 1;
    void step() {
        if (--timer == 0) {
            index = index + 1 < count ? index + 1 : 0;
            timer = rom8(frames + 6 * index);
            if (timer == 0) timer = 256;
        }
    }
    unsigned sprite() const { return rom16(frames + 6 * index + 4); }
};

struct spark {
    uint32_t script;
    int x, height, depth;
    unsigned orient;
    stepper frames;
};

// The spark's place for the box a on the body box t.
spark spark_of(const box &a, const box &t, uint32_t script, int attacker_depth, unsigned orient) {
    const int x = t.l <= a.l ? (t.r >= a.r ? a.l + a.r : a.l + t.r) : (t.r >= a.r ? t.l + t.r : t.l + a.r);
    const int h = t.t <= a.t ? (t.b <= a.b ? a.t + a.b : t.t + t.b) : (t.b <= a.b ? t.t + a.b : t.t + t.b);
    return {script, int16_t(x) >> 1, int16_t(h) >> 1, attacker_depth + 1, orient, {script + 2, rom16(script)}};
}

TEST(ContactHeadless, TheLastDumpHoldsWhatTheHitsMadeOfTheObjects) {
    const run_output &run = first_run();
    ASSERT_EQ(run.status, 0) << run.err;
    const dump &ram = run.ram, &video = run.video;
    const unsigned passes = ram.u16(FRAME_COUNTER);
    ASSERT_GT(passes, 100u);
    ASSERT_LT(passes, 600u);

    const uint32_t fighter_script = romset_synth::OBJECT_CONTACT_HARNESS_FIGHTER;
    const uint32_t enemy_script = romset_synth::OBJECT_CONTACT_HARNESS_ENEMY;
    stepper fighter{fighter_script + 6, rom16(fighter_script + 4)}, enemy{enemy_script + 6, rom16(enemy_script + 4)};
    const uint32_t body_sprite = rom16(romset_synth::OBJECT_CONTACT_HARNESS_BODY + 6 + 4);
    const auto kind_script = [](unsigned request) {
        return rom32(SPARK_SCRIPT_TABLE + 4 * rom8(SPARK_KIND_TABLE + request));
    };
    int target = TARGET_VITALITY, record = GAUGE_RECORD_VITALITY, foe = ENEMY_VITALITY, own = FIGHTER_VITALITY;
    unsigned fighter_hits = 0, enemy_hits = 0;
    std::map<unsigned, spark> sparks;  // by slot
    const auto new_spark = [&](const spark &s) {
        unsigned n = 129;  // slot 128 holds the gauge
        while (sparks.count(n)) n++;
        sparks[n] = s;
    };
    for (unsigned p = 1; p <= passes; p++) {
        // The executor: the sparks' frames (freed at frame 0 with 2 left), the
        // animations.
        for (auto it = sparks.begin(); it != sparks.end();) {
            stepper &f = it->second.frames;
            if (f.index == 0 && f.timer == 2) {
                it = sparks.erase(it);
                continue;
            }
            f.step();
            ++it;
        }
        fighter.step();
        enemy.step();
        // The fighter's area check on its attack frame: the targets, the
        // record and the enemy in slot order.
        if (fighter.index == unsigned(s8(fighter_script - 1))) {
            fighter_hits++;
            const box a = area(fighter_script, FIGHTER_X, HEIGHT, false);
            const box bodies[3] = {body(body_sprite, TARGET_X, HEIGHT, false),
                                   body(body_sprite, GAUGE_RECORD_X, HEIGHT, false),
                                   body(enemy.sprite(), ENEMY_X, HEIGHT, true)};
            for (const box &t : bodies) new_spark(spark_of(a, t, kind_script(rom8(fighter_script - 7)), FIGHTER_DEPTH, 0));
            const int damage = int(rom8(fighter_script - 6));
            target = std::max(target - damage, 0);
            record = std::max(record - 2 * damage, 0);  // two players in play
            foe = std::max(foe - damage, 0);
        }
        // The enemy's check of the player records on its attack frame.
        if (enemy.index == unsigned(s8(enemy_script - 1))) {
            enemy_hits++;
            const box a = area(enemy_script, ENEMY_X, HEIGHT, true);
            new_spark(spark_of(a, body(fighter.sprite(), FIGHTER_X, HEIGHT, false), kind_script(rom8(enemy_script - 7)),
                               ENEMY_DEPTH, 8));
            own = std::max(own - int(rom8(enemy_script - 6)), 0);
        }
    }
    ASSERT_GT(fighter_hits, 10u);
    ASSERT_GT(enemy_hits, 10u);

    // Every hit was taken and its damage subtracted.
    const uint32_t fighter_at = slot(FIGHTER_SLOT), target_at = slot(TARGET_SLOT);
    const uint32_t record_at = slot(GAUGE_RECORD_SLOT), enemy_at = slot(FOE_SLOT);
    EXPECT_EQ(ram.u8(target_at + OBJ_VITALITY), unsigned(target));
    EXPECT_EQ(ram.u16(record_at + OBJ_VITALITY), unsigned(record));
    EXPECT_EQ(ram.u8(enemy_at + OBJ_VITALITY), unsigned(foe));
    EXPECT_EQ(ram.u8(fighter_at + OBJ_VITALITY), unsigned(own));
    for (uint32_t o : {fighter_at, target_at, record_at, enemy_at}) EXPECT_EQ(ram.u8(o + OBJ_ACTION_REQUEST), 0u) << o;
    // The hit type 0x45: bit 6 for the first target only, flipped for those
    // facing the fighter's way; the enemy's 0x0C into the fighter facing it.
    const unsigned hit_type = rom8(fighter_script - 8);
    EXPECT_EQ(ram.u8(target_at + OBJ_ACTION), hit_type ^ 0x40);
    EXPECT_EQ(ram.u8(record_at + OBJ_ACTION), (hit_type & ~0x40u) ^ 0x40);
    EXPECT_EQ(ram.u8(enemy_at + OBJ_ACTION), hit_type & ~0x40u);
    EXPECT_EQ(ram.u8(fighter_at + OBJ_ACTION), rom8(enemy_script - 8));
    for (uint32_t o : {target_at, record_at, enemy_at}) EXPECT_EQ(ram.u8(o + OBJ_OTHER_SLOT), FIGHTER_SLOT) << o;
    EXPECT_EQ(ram.u8(fighter_at + OBJ_OTHER_SLOT), FOE_SLOT);
    EXPECT_EQ(ram.u16(target_at + OBJ_LANDING_LEVEL), FIGHTER_DEPTH);
    EXPECT_EQ(ram.u16(fighter_at + OBJ_LANDING_LEVEL), ENEMY_DEPTH);

    // The sparks still playing, the rest of the small pool free.
    ASSERT_FALSE(sparks.empty());
    for (unsigned n = 129; n <= 254; n++) {
        SCOPED_TRACE(n);
        const uint32_t s = slot(n);
        const auto it = sparks.find(n);
        if (it == sparks.end()) {
            EXPECT_EQ(ram.u16(s), 0u);
            continue;
        }
        const spark &k = it->second;
        EXPECT_EQ(ram.u16(s) & 0x8000, 0x8000u);
        EXPECT_EQ(ram.u32(s + OBJ_HANDLER), SPARK_HANDLER);
        EXPECT_EQ(ram.u32(s + OBJ_ANIM), k.script);
        EXPECT_EQ(ram.u8(s + OBJ_FRAME_INDEX), k.frames.index);
        EXPECT_EQ(ram.u8(s + OBJ_FRAME_TIMER), k.frames.timer);
        EXPECT_EQ(int16_t(ram.u16(s + OBJ_SAVED_X)), k.x);
        EXPECT_EQ(int16_t(ram.u16(s + OBJ_SAVED_HEIGHT)), k.height);
        EXPECT_EQ(ram.u16(s + OBJ_SAVED_DEPTH), unsigned(k.depth));
        EXPECT_EQ(ram.u8(s + OBJ_ORIENT), k.orient);
        EXPECT_EQ(ram.u16(s + OBJ_PALETTE_ID), rom16(k.script - 2));
    }

    // The gauge: its object registered screen-fixed, its bar as the record's
    // vitality draws it.
    const uint32_t gauge = slot(128);
    EXPECT_EQ(ram.u32(record_at + ACTOR_GAUGE), gauge);
    EXPECT_EQ(ram.u32(gauge + OBJ_HANDLER), GAUGE_HANDLER);
    EXPECT_EQ(ram.u16(gauge) & 0x8400, 0x8400u);
    EXPECT_EQ(int16_t(ram.u16(gauge + OBJ_SCREEN_X)), 47);
    EXPECT_EQ(int16_t(ram.u16(gauge + OBJ_SCREEN_Y)), 211);
    EXPECT_EQ(ram.u16(gauge + OBJ_SPRITE_ID), rom16(GAUGE_SPRITES + 4 * GAUGE_KIND));
    const auto expected_bar = gauge_model::bar(gauge_model::length(GAUGE_RECORD_VITALITY, uint16_t(record)), rom16);
    for (unsigned c = 0; c < 26; c++) {
        EXPECT_EQ(video.u16(GAUGE_BAR + 2 * c), expected_bar[c].first) << c;
        EXPECT_EQ(video.u16(GAUGE_BAR + 128 + 2 * c), expected_bar[c].second) << c;
    }

    // The fighter's vitality cells and lives icons in its player's text area.
    const uint32_t player = PLAYER_RECORDS, text = ram.u32(player + PLAYER_TEXT_AREA);
    unsigned energy = ram.u8(SETTING_PLAYER_ENERGY);
    if (ram.u8(SETTING_CREDITS_TO_START) == 2 && ram.u16(player + PLAYER_CONTINUES) == 0) energy = (energy + 8) & 0xFF;
    const unsigned step = energy >> 2;
    const unsigned level = own == 0 ? 0 : step == 0 ? 4 : std::min((unsigned(own) + step - 1) / step, 4u);
    for (uint32_t k = 0; k < 5; k++) {
        EXPECT_EQ(video.u16(text + 136 + 2 * k), rom16(VITALITY_BAR_CELLS + 20 * level + 2 * k)) << k;
        EXPECT_EQ(video.u16(text + 136 + 128 + 2 * k), rom16(VITALITY_BAR_CELLS + 20 * level + 10 + 2 * k)) << k;
    }
    const unsigned icon = rom16(LIVES_ICON_TILES + 2 * ram.u8(player + PLAYER_CHARACTER));
    EXPECT_EQ(video.u16(text + 386), icon);
    EXPECT_EQ(video.u16(text + 388), icon);
    EXPECT_EQ(video.u16(text + 390), 0u);
}

}  // namespace
