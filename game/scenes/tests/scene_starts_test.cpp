// The starts of scenes 8-11 and scene 11's layer set-up, scene 9's objects
// (the animated object, the mover and its shadow) frame by frame, and the
// plain stage frame scripts' passes, on the synthetic set.
#include <algorithm>
#include <string>

#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Runs the scene starts, the handlers of scene 9's objects and the stage frame scripts one call at
// a time, and compares the memory they leave with ROM tables and constants. A time hook watches
// the program counter and notes when chosen routines are entered, so the order of the calls inside
// a start can be checked as well as its results. The object tests lay a small command script in
// work RAM, point the mover at it and step the frame counter by hand. A command is read only when
// its due frame has come, so the frame numbers passed in matter as much as the commands.
V60_EXTERN(sub_06092E);
V60_EXTERN(sub_0604FE);
V60_EXTERN(sub_060524);
V60_EXTERN(sub_06053F);
V60_EXTERN(sub_060789);
V60_EXTERN(sub_10281C);
V60_EXTERN(sub_102728);
V60_EXTERN(sub_10288A);
V60_EXTERN(sub_1029BD);
V60_EXTERN(sub_104042);
V60_EXTERN(sub_1040C5);
V60_EXTERN(sub_10496A);
V60_EXTERN(sub_104C3D);
V60_EXTERN(sub_104E55);
V60_EXTERN(sub_104E83);

namespace {

using namespace framework_test;

// The routines whose entries the time hook notes, in the order entered.
constexpr uint32_t FOLLOWED[] = {0x1339E2, 0x1305C0, 0x130624, 0x132585, 0x061E70, 0x101B07, 0x1318D7, 0x130498,
                                 0x0613D2, 0x10393C, 0x06092E, 0x133A86, 0x133B2B, 0x060524, 0x130900, 0x064C1E,
                                 0x13491C, 0x132936, 0x13295B, 0x0654E0, 0x1337F2, 0x130D20, 0x104EB8, 0x104079,
                                 0x1049A1, 0x104773, 0x1047B2, 0x06AE5A};
// Shared by the hook and the tests. run_start empties it before each call, so it holds the entries
// of one run only.
std::vector<uint32_t> entered;
uint32_t last_pc;
// Called as time passes, so the same address may be seen many times in a row and is noted once.
// last_pc is updated for routines outside the list too, which lets a second call of the same
// routine count again, as with 0x130624 in scene 8.
void note_entries(uint64_t) {
    const uint32_t pc = mox_board.message_pc;
    if (pc == last_pc) return;
    last_pc = pc;
    if (std::find(std::begin(FOLLOWED), std::end(FOLLOWED), pc) != std::end(FOLLOWED)) entered.push_back(pc);
}

class SceneStartTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        entered.clear();
        last_pc = 0;
        mox_board.hooks.hook_time_passes = note_entries;
        mox_write8(GAME_FLAGS, 0x01);  // attract: a mixer fade-in
        // The value shows what a start keeps: scenes 9 and 10 must end with 0x5A6F, the high byte
        // unchanged, while scenes 8 and 11 put their own constant in its place.
        mox_write16(LAYER_CONTROL_SHADOW, 0x5A40);
    }
    void run_start(v60_code start) {
        entered.clear();
        const auto run = call(start);
        EXPECT_TRUE(run.returned());
    }
};

TEST_F(SceneStartTest, SceneEightSetsBit7AndLeavesTheCameraToItsSetUp) {
    // A marker that must still be there at the end, as this start asks for no music.
    mox_write8(MUSIC_REQUEST, 0x33);
    run_start(sub_10281C);
    EXPECT_EQ(entered, (std::vector<uint32_t>{0x1305C0, 0x130624, 0x132585, 0x130624, 0x061E70, 0x10393C, 0x101B07}));
    // Bit 7 is added to the attract flag 0x01 set by the fixture.
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x81u);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), SCENE8_LAYERS);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 4, 4u);
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), SCENE8_SCRIPT);
    EXPECT_EQ(mox_read16(DEPTH_ORIGIN), SCENE8_DEPTH_ORIGIN);  // sub_061E70's
    EXPECT_EQ(mox_read8(MUSIC_REQUEST), 0x33u);
}

TEST_F(SceneStartTest, SceneNineFadesInBeforeTheResetAndPlacesItsThreeObjects) {
    // In a game on stage 0 the fade-in is a window wipe in effect_object,
    // which the object reset right after it clears again.
    mox_write8(GAME_FLAGS, 0x00);
    mox_write8(STAGE_NUMBER, 0);
    // The high byte 2 picks the second entry of MOVER_SCRIPTS, at offset 4 * (2 - 1) = 4, which is
    // checked further down.
    mox_write16(STAGE_WORD, 0x0203);
    fill_canaries();
    run_start(sub_102728);
    // 0x1339E2 comes first, ahead of the resets. Hence the pair of checks below: the transition
    // kind is still 1 although the flags of the effect object are back to 0.
    EXPECT_EQ(entered, (std::vector<uint32_t>{0x1339E2, 0x1305C0, 0x101B07, 0x132585, 0x130624, 0x0613D2, 0x133A86,
                                              0x133B2B, 0x060524}));
    EXPECT_EQ(mox_read8(TRANSITION_KIND), 1u);
    EXPECT_EQ(mox_read16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x5A6Fu);
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), SCENE9_SCRIPT);
    EXPECT_EQ(mox_read8(MUSIC_REQUEST), SCENE9_MUSIC);  // below 150: kept for the fader
    for (const uint32_t a : {CAMERA_X, CAMERA_Y, DEPTH_ORIGIN}) EXPECT_EQ(mox_read16(a), 0x1000u);
    EXPECT_EQ(mox_read8(SHADOW_STYLE), 1u);
    // The animated object on its anchor, its animation started.
    const uint32_t a = SCENE_ANIMATED_OBJECT, m = SCENE_MOVER, s = SCENE_MOVER_SHADOW;
    // Only the active bit is compared here, while the mover and its shadow must hold exactly
    // 0x8000.
    EXPECT_EQ(mox_read16(a + OBJ_FLAGS) & 0x8000, 0x8000u);
    EXPECT_EQ(mox_read32(a + OBJ_HANDLER), ANIMATED_OBJECT_HANDLER);
    EXPECT_EQ(mox_read32(a + OBJ_ANIM), ANIMATED_OBJECT_ANIM);
    EXPECT_EQ(mox_read8(a + OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(mox_read16(a + OBJ_SPRITE_ID), 1441u);
    EXPECT_EQ(mox_read8(a + OBJ_PALETTE_SLOT), SCENE9_SLOT);
    EXPECT_EQ(mox_read8(a + OBJ_PART2_PALETTE_SLOT), SCENE9_SLOT);
    // The mover with stage_word 0x02xx's script, state 0.
    EXPECT_EQ(mox_read16(m + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(m + OBJ_HANDLER), MOVER_HANDLER);
    EXPECT_EQ(mox_read32(m + MOVER_SCRIPT), rom32(MOVER_SCRIPTS + 4));
    EXPECT_EQ(mox_read8(m + OBJ_STATE), 0u);
    EXPECT_EQ(mox_read16(m + OBJ_X_INT), MOVER_X);
    EXPECT_EQ(mox_read16(m + OBJ_DEPTH_INT), MOVER_DEPTH);
    EXPECT_EQ(mox_read16(m + OBJ_HEIGHT_INT), MOVER_HEIGHT);
    // Frame entries are 16 bytes each, so the table's base plus 16 times the sprite id gives the
    // address.
    EXPECT_EQ(mox_read32(m + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * MOVER_SPRITE);
    EXPECT_EQ(mox_read8(m + OBJ_PALETTE_SLOT), MOVER_SLOT);
    EXPECT_EQ(mox_read8(m + OBJ_PART2_PALETTE_SLOT), MOVER_SLOT);
    // The shadow where the mover is, on the ground.
    EXPECT_EQ(mox_read16(s + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(s + OBJ_HANDLER), MOVER_SHADOW_HANDLER);
    EXPECT_EQ(mox_read8(s + OBJ_DRAW_KIND), MOVER_SHADOW_DRAW_KIND);
    EXPECT_EQ(mox_read32(s + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * MOVER_SHADOW_SPRITE);
    EXPECT_EQ(mox_read16(s + OBJ_X_INT), MOVER_X);
    EXPECT_EQ(mox_read16(s + OBJ_DEPTH_INT), MOVER_DEPTH);
    EXPECT_EQ(mox_read16(s + OBJ_HEIGHT_INT), MOVER_SHADOW_HEIGHT);
    // The palette copies, halfword by halfword in order: 256 from id 518,
    // 16 from id 414, 256 from id 534.
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    // Keeps only writes to 0x608000-0x60FFFF, in the order made, so the copies can be checked for
    // sequence as well as content.
    for (const mox_bus_access &b : bus_accesses())
        if (b.address >= 0x608000 && b.address < 0x610000 && b.kind == 'w') writes.push_back({b.address, b.value});
    // An ASSERT, because the loop below indexes all 528 entries (256 + 16 + 256) and must not run
    // past a shorter list.
    ASSERT_EQ(writes.size(), 528u);
    for (uint32_t k = 0; k < 528; k++) {
        // k runs through the three copies in turn: 0-255, 256-271 and 272-527. For k = 271 the
        // target is 2 * 15 = 30 bytes into the extra palette, and k = 272 starts the mover's block
        // at offset 0.
        const uint32_t to = k < 256 ? SCENE9_PALETTE_RAM + 2 * k : k < 272 ? SCENE9_EXTRA_PALETTE_RAM + 2 * (k - 256)
                                                                           : MOVER_PALETTE_RAM + 2 * (k - 272);
        // A palette is 32 bytes, 16 halfwords, so a copy of 256 halfwords covers 16 ids: 518 to
        // 533 for the first copy and 534 to 549 for the third.
        const uint32_t from = k < 256   ? PALETTE_ROM + 32 * SCENE9_PALETTES + 2 * k
                              : k < 272 ? PALETTE_ROM + 32 * SCENE9_EXTRA_PALETTE + 2 * (k - 256)
                                        : PALETTE_ROM + 32 * MOVER_PALETTES + 2 * (k - 272);
        ASSERT_EQ(writes[k].first, to) << k;
        ASSERT_EQ(writes[k].second, rom16(from)) << k;
    }
}

TEST_F(SceneStartTest, SceneTenUnpacksIntoSpriteRamBeforeTheReset) {
    mox_write16(STAGE_WORD, 0x0526);
    run_start(sub_10288A);
    // 0x130498 has to be entered before 0x132585, the order that the test's name speaks of.
    EXPECT_EQ(entered, (std::vector<uint32_t>{0x1318D7, 0x1305C0, 0x130624, 0x130498, 0x132585, 0x130624, 0x0613D2,
                                              0x101B07}));
    EXPECT_EQ(mox_read8(flow::PLAYER_ENTRY_KIND), 1u);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x5A6Fu);
    // The high byte of stage_word 0x0526.
    EXPECT_EQ(mox_read8(EFFECT_INDEX), 5u);
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), SCENE10_SCRIPT);
    // No unpack job may be left waiting once the start has returned.
    EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), 0u);
    // The stream: 64 literals, a 256-byte match 64 back, a 2-byte match 3 back.
    for (uint32_t k = 0; k < 64 + 256; k++) {
        // The match is longer than its distance, so it goes on to copy its own output and the
        // first 64 bytes repeat through byte 319. For k = 100, j is 36 and the byte is 0x11 * 4 ^
        // 2 = 0x46.
        const uint32_t j = k % 64;
        ASSERT_EQ(mox_read8(SCENE10_STREAM_TO + k), uint8_t(0x11 * (j & 15) ^ (j >> 4))) << k;
    }
    // Bytes 320 and 321 come from three back, 317 and 318, which breaks the period of 64 and so
    // proves that the last match was decoded.
    EXPECT_EQ(mox_read8(SCENE10_STREAM_TO + 320), mox_read8(SCENE10_STREAM_TO + 317));
    EXPECT_EQ(mox_read8(SCENE10_STREAM_TO + 321), mox_read8(SCENE10_STREAM_TO + 318));
}

TEST_F(SceneStartTest, SceneElevenByItsVariantAndPastItsTables) {
    struct variant {
        uint16_t stage_word;
        // The two tables are indexed differently. Music uses bits 0-2 less one as a byte, so both
        // 0x0108 and 0x0100 read code 255. The list index keeps more bits and its sign: 0x0103
        // gives 0x06113A + 4 * 2 = 0x061142, 0x0108 gives + 4 * 7 = 0x061156, and 0x0100 gives 4
        // below the table, 0x061136.
        uint32_t music_at, list_at;
    };
    // Low bits 0 read before both tables: music code index 255, list -1.
    const variant variants[] = {{0x0103, SCENE11_MUSIC_CODES + 2, 0x061142},
                                {0x0201, SCENE11_MUSIC_CODES, 0x06113A},
                                {0x0107, SCENE11_MUSIC_CODES + 6, 0x061152},
                                {0x0108, SCENE11_MUSIC_CODES + 255, 0x061156},
                                {0x0100, SCENE11_MUSIC_CODES + 255, 0x061136}};
    // There is no SetUp between variants, so the cells that the start must clear or change are
    // written again in each pass.
    for (const variant &v : variants) {
        SCOPED_TRACE(v.stage_word);
        mox_write16(STAGE_WORD, v.stage_word);
        mox_write32(PALETTE_ANIMATION, 0x12345678);
        mox_write16(VIDEO_CONTROL_SHADOW, 0x8401);
        // The low half is the fraction and must survive; only the high half is replaced, so
        // 0x11112222 becomes 0x00482222.
        mox_write32(LAYER0_X_FRACTION, 0x11112222);
        run_start(sub_1029BD);
        // The tile bank and layer set-up routines, 0x10393C and 0x06092E, are entered before the
        // rest.
        EXPECT_EQ(entered, (std::vector<uint32_t>{0x10393C, 0x06092E, 0x1318D7, 0x1305C0, 0x130624, 0x132585, 0x130624,
                                                  0x101B07}));
        EXPECT_EQ(mox_read32(PALETTE_ANIMATION), 0u);
        EXPECT_EQ(mox_read16(VIDEO_CONTROL_SHADOW), 0x8001u);  // tile bank 0
        EXPECT_EQ(mox_read8(OUTPUT_LATCH_SHADOW), 0u);
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), SCENE11_LAYERS);
        EXPECT_EQ(mox_read32(LAYER0_PAGES), SCENE11_PAGES0);
        EXPECT_EQ(mox_read32(LAYER0_X_FRACTION), 0x00482222u);
        EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), SCENE8_PALETTE_LIST);
        EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), SCENE11_JOB_LIST);
        EXPECT_EQ(mox_read32(UNPACK_SOURCE_BASE), SCENE11_JOB_SOURCE);
        EXPECT_EQ(mox_read8(MUSIC_REQUEST), rom8(v.music_at));
        EXPECT_EQ(mox_read32(SCENE_SCRIPT), SCENE11_SCRIPT);
        EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), rom32(v.list_at));
        for (const uint32_t a : {CAMERA_X, CAMERA_Y, DEPTH_ORIGIN}) EXPECT_EQ(mox_read16(a), 0x1000u);
    }
    // The loop only shows that the pointer equals the table's cell. This pins the content of that
    // cell, so the loop is known to compare with a real list address.
    EXPECT_EQ(rom32(0x061142), romset_synth::SCENE11_TIMED_LISTS + 0x50 * 2 + 4);
}

TEST_F(SceneStartTest, LayerSetUpKeepsTheFractionsAndTheOtherLayers) {
    // Each halfword gets a value made from its own address, so a write that lands one cell off or
    // a copy between layers shows up.
    for (uint32_t a = VIDEO_REGISTER_SHADOW + 0x10; a < VIDEO_REGISTER_SHADOW + 0x50; a += 2)
        mox_write16(a, uint16_t(0x9000 + a));
    mox_write32(FRAME_REQUEST_BITS, 0x10);
    fill_canaries();
    EXPECT_TRUE(call(sub_06092E).returned());
    // An empty set: the routine must give back every register as it found it, so callers may rely
    // on them across the call.
    EXPECT_EQ(changed_registers(), guest_test::registers{});
    // Bit 2 is ORed into the pending 0x10.
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x14u);
    for (uint32_t a = VIDEO_REGISTER_SHADOW + 0x10; a < VIDEO_REGISTER_SHADOW + 0x50; a += 2) {
        // The default is the old value. Cells not named below, among them the fractions and the
        // other layers, therefore have to be unchanged.
        uint16_t expected = uint16_t(0x9000 + a);
        if (a == LAYER0_SCROLL_X) expected = SCENE11_LAYER0_X;
        if (a == LAYER1_SCROLL_X) expected = SCENE11_LAYER1_X;
        if (a == LAYER0_SCROLL_Y || a == LAYER1_SCROLL_Y) expected = 0;
        // Each page field is two halfwords long, and both must be written.
        if (a >= LAYER0_PAGES && a < LAYER0_PAGES + 4) expected = 0x3030;
        if (a >= LAYER1_PAGES && a < LAYER1_PAGES + 4) expected = 0x1A1A;
        EXPECT_EQ(mox_read16(a), expected) << std::hex << a;
    }
}

// ---- scene 9's objects

class SceneObjectTest : public SceneStartTest {
  protected:
    static constexpr uint32_t SCRIPT = 0x20C000;  // laid in work RAM by a test
    // Clears the whole slot first, so that fractions, velocities and the state byte are 0. State 0
    // is what makes the next frame look at the script instead of continuing a move.
    void mover_at(uint16_t x, uint16_t depth, uint16_t height) {
        for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k += 2) mox_write16(SCENE_MOVER + k, 0);
        mox_write16(SCENE_MOVER + OBJ_FLAGS, 0x8000);
        mox_write32(SCENE_MOVER + OBJ_HANDLER, MOVER_HANDLER);
        mox_write16(SCENE_MOVER + OBJ_X_INT, x);
        mox_write16(SCENE_MOVER + OBJ_DEPTH_INT, depth);
        mox_write16(SCENE_MOVER + OBJ_HEIGHT_INT, height);
        mox_write32(SCENE_MOVER + MOVER_SCRIPT, SCRIPT);
    }
    // Writes a 12-byte entry: due frame, command number, end frame and three arguments. The
    // duration is the end frame less the frame at which the entry is read, which need not be the
    // due frame. Command 3 takes only the first 8 bytes.
    void command(uint32_t n, uint16_t due, uint16_t c, uint16_t end, uint16_t a, uint16_t b = 0, uint16_t h = 0) {
        const uint32_t at = SCRIPT + 12 * n;
        mox_write16(at, due), mox_write16(at + 2, c), mox_write16(at + 4, end);
        mox_write16(at + 6, a), mox_write16(at + 8, b), mox_write16(at + 10, h);
    }
    // One frame of the mover at frame_counter f.
    void frame(uint16_t f) {
        // The handler finds its object through r20 and the time through FRAME_COUNTER, so both
        // must be set before each call.
        mox_write16(FRAME_COUNTER, f);
        cpu.r[20] = SCENE_MOVER;
        ASSERT_TRUE(call(sub_06053F).returned());
    }
    static uint16_t m16(uint32_t offset) { return mox_read16(SCENE_MOVER + offset); }
};

TEST_F(SceneObjectTest, StraightMovesMoveDMinusOneTimesThenSnap) {
    // A duration of 1 never enters the k < d branch: the first frame is also the last and goes
    // directly to the target.
    for (const uint16_t d : {1, 2, 7, 255}) {
        SCOPED_TRACE(d);
        mover_at(0x1000, 0x1080, 0x1000);
        command(0, 10, 1, uint16_t(10 + d), 0x1064, 0x1040, 0x0FE3);
        // The following entry is never due, so the mover stays at rest after the move and the
        // script pointer can be compared.
        command(1, 0xFFFF, 1, 0, 0);
        // Velocities are in 1/256 units and the division drops the remainder. With d = 7 the
        // distances 100, -64 and -29 give 3657, -2340 and -1060.
        const int16_t vx = int16_t(100 * 256 / d), vd = int16_t(-64 * 256 / d), vh = int16_t(-29 * 256 / d);
        frame(9);  // not due: nothing read
        EXPECT_EQ(mox_read32(SCENE_MOVER + MOVER_SCRIPT), SCRIPT);
        EXPECT_EQ(m16(OBJ_X_INT), 0x1000u);
        for (uint16_t k = 1; k <= d; k++) {
            frame(uint16_t(9 + k));
            if (k < d) {
                ASSERT_EQ(int16_t(m16(OBJ_VEL_X)), vx);
                // Positions carry 16 fraction bits and velocities 8, hence the factor 256.
                ASSERT_EQ(mox_read32(SCENE_MOVER + OBJ_X), uint32_t(0x10000000 + int32_t(k) * vx * 256)) << k;
                ASSERT_EQ(mox_read32(SCENE_MOVER + OBJ_DEPTH), uint32_t(0x10800000 + int32_t(k) * vd * 256)) << k;
                ASSERT_EQ(mox_read32(SCENE_MOVER + OBJ_HEIGHT), uint32_t(0x10000000 + int32_t(k) * vh * 256)) << k;
                ASSERT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 1u);
            }
        }
        // The last frame stores the target itself. Adding the velocity a seventh time would give 7
        // * 3657 = 25599 where 25600 is needed, leaving x at 0x1063 and not 0x1064.
        EXPECT_EQ(m16(OBJ_X_INT), 0x1064u);
        EXPECT_EQ(m16(OBJ_DEPTH_INT), 0x1040u);
        EXPECT_EQ(m16(OBJ_HEIGHT_INT), 0x0FE3u);
        EXPECT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 0u);
        EXPECT_EQ(m16(OBJ_VEL_X) | m16(OBJ_VEL_DEPTH) | m16(OBJ_VEL_HEIGHT), 0u);
        // The pointer advances one entry of 12 bytes.
        EXPECT_EQ(mox_read32(SCENE_MOVER + MOVER_SCRIPT), SCRIPT + 12);
    }
}

TEST_F(SceneObjectTest, HopCircleAndSwingEndWhereTheyShould) {
    // Hop: back at its start height; circle: where it began; swing: at its
    // targets. An entry whose due frame has passed is read at once.
    struct movement {
        uint16_t c, d, a, b, h;
        uint16_t end_x, end_depth, end_height;
    };
    const movement ms[] = {{2, 40, 0x1100, 0x1040, 0xFE00, 0x1100, 0x1040, 0x1010},
                           {3, 255, 0x1040, 0, 0, 0x1010, 0x10A0, 0x1010},
                           {3, 7, 0x10C0, 0, 0, 0x1010, 0x10A0, 0x1010},
                           {4, 40, 0x1050, 0x10B0, 300, 0x1050, 0x10B0, 0x1010}};
    for (const movement &m : ms) {
        // Duration is part of the trace because command 3 appears twice, as 3255 and 3007.
        SCOPED_TRACE(m.c * 1000 + m.d);
        mover_at(0x1010, 0x10A0, 0x1010);
        // The entry was due at 5 but is first read at frame 20. The end frame is 20 + d, so the
        // move still lasts exactly d frames, counted from the reading.
        command(0, 5, m.c, uint16_t(20 + m.d), m.a, m.b, m.h);
        if (m.c == 3) mox_write16(SCRIPT + 8, 0xFFFF);  // an 8-byte entry
        command(m.c == 3 ? 1 : 1, 0xFFFF, 1, 0, 0);
        // The circle's entry is 8 bytes long, so the next one, never due, has to begin at offset
        // 8.
        if (m.c == 3) mox_write16(SCRIPT + 8, 0xFFFF), mox_write16(SCRIPT + 10, 1);
        bool moved = false;
        for (uint16_t k = 0; k < m.d; k++) {
            frame(uint16_t(20 + k));
            // A mover that stood still would pass the circle's end checks, since that move
            // finishes where it began. Leaving the starting height or depth at least once rules
            // this out.
            moved |= m16(OBJ_HEIGHT_INT) != 0x1010 || m16(OBJ_DEPTH_INT) != 0x10A0;
            if (k + 1 < m.d) {
                // During a move the state byte holds the command number; it falls back to 0 only
                // in the last frame.
                ASSERT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), m.c) << k;
            }
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 0u);
        EXPECT_EQ(m16(OBJ_X_INT), m.end_x);
        EXPECT_EQ(m16(OBJ_DEPTH_INT), m.end_depth);
        EXPECT_EQ(m16(OBJ_HEIGHT_INT), m.end_height);
        EXPECT_EQ(mox_read32(SCENE_MOVER + MOVER_SCRIPT), SCRIPT + (m.c == 3 ? 8u : 12u));
    }
}

TEST_F(SceneObjectTest, OneFrameMoveAndDurationsPast255) {
    // Command 5 moves once, then the script is read again (state 5).
    mover_at(0x1000, 0x1080, 0x1000);
    // Ten units over ten frames give one unit per frame, so the single move takes x from 0x1000 to
    // 0x1001 and not to the target.
    command(0, 0, 5, 10, 0x100A, 0x1080, 0x1000);
    command(1, 100, 1, 400, 0x1100, 0x1080, 0x1000);
    command(2, 0xFFFF, 1, 0, 0);
    frame(0);
    EXPECT_EQ(mox_read32(SCENE_MOVER + OBJ_X), 0x10010000u);
    frame(1);
    EXPECT_EQ(mox_read32(SCENE_MOVER + OBJ_X), 0x10010000u);
    // State 5 persists while the script is waited on: the second frame moves nothing because the
    // next entry is due only at 100.
    EXPECT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 5u);
    // D 300: command_frames 44, the move ends in its 44th run at its low byte.
    frame(100);
    // The count is one byte: 300 - 256 = 44, less the run just made.
    EXPECT_EQ(mox_read8(SCENE_MOVER + MOVER_FRAMES), 43u);
    // The velocity still uses the full 300 frames: 255 * 256 / 300 = 217, starting from 0x1001,
    // where command 5 left the mover.
    EXPECT_EQ(int16_t(m16(OBJ_VEL_X)), int16_t((0x1100 - 0x1001) * 256 / 300));
    // Frames 101 to 142 are 42 more runs, 43 in all, so the move must still be going. Frame 143 is
    // the 44th and puts x on the target, far ahead of where that velocity had brought it.
    for (uint16_t f = 101; f < 143; f++) frame(f);
    EXPECT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 1u);
    frame(143);
    EXPECT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 0u);
    EXPECT_EQ(m16(OBJ_X_INT), 0x1100u);
}

TEST_F(SceneObjectTest, ZeroDurationAndUnknownCommandsEndTheRun) {
    struct fatal_case {
        uint16_t c, end;
        std::string message;
    };
    // An end equal to the reading frame makes the duration 50 - 50 = 0, which the velocity
    // division cannot take. Commands 0 and 6 get a duration of 10, so what stops them is the jump:
    // its targets are 3 bytes apart per command, 0x06057B + 3 * 6 = 0x06058D.
    const fatal_case cases[] = {{1, 50, "V60 division by zero (frame "},
                                {3, 50, "V60 division by zero (frame "},
                                {6, 60, "Jump from 060566 to 06058D has no translated target (frame "},
                                {0, 60, "Jump from 060566 to 06057B has no translated target (frame "}};
    for (const fatal_case &c : cases) {
        SCOPED_TRACE(c.c);
        mover_at(0x1000, 0x1080, 0x1000);
        command(0, 50, c.c, c.end, 0x1010, 0x1080, 0x1000);
        // The run ends the program with status 3, so it is made inside fatal_run; only the start
        // of the message is compared, as the frame number follows.
        const auto fatal = guest_test::fatal_run([this] { frame(50); });
        EXPECT_EQ(fatal.exit_status, 3);
        EXPECT_EQ(fatal.error_output.rfind(c.message, 0), 0u) << fatal.error_output;
    }
}

TEST_F(SceneObjectTest, ShadowFollowsTheMoverByItsHeight) {
    // The offset is half the mover's height above 0x1000, less 10. A height of 0x1040 gives 64 / 2
    // - 10 = 22, and 0x0FE0 gives -32 / 2 - 10 = -26. Depth is taken over unchanged.
    for (const auto &[height, dx] : {std::pair<uint16_t, int>{0x0FE0, -26}, {0x1000, -10}, {0x1040, 22}}) {
        SCOPED_TRACE(height);
        mover_at(0x10B0, 0x1100, height);
        mox_write16(SCENE_MOVER_SHADOW + OBJ_FLAGS, 0x8000);
        mox_write16(SCENE_MOVER_SHADOW + OBJ_HEIGHT_INT, 0x1000);
        cpu.r[20] = SCENE_MOVER_SHADOW;
        EXPECT_TRUE(call(sub_060789).returned());
        EXPECT_EQ(mox_read16(SCENE_MOVER_SHADOW + OBJ_X_INT), uint16_t(0x10B0 + dx));
        EXPECT_EQ(mox_read16(SCENE_MOVER_SHADOW + OBJ_DEPTH_INT), 0x1100u);
    }
}

TEST_F(SceneObjectTest, MoverScriptByTheStageWordsHighByte) {
    // The index is the high byte less one and is not checked against a range: 0x0100 reads entry
    // 0, 0x0203 entry 1, and 0x0005 the four bytes just before the table.
    for (const uint16_t word : {0x0100, 0x0203, 0x0005}) {
        SCOPED_TRACE(word);
        mox_write16(STAGE_WORD, word);
        // A state other than 0, to show that installing a script also ends any move in progress.
        mox_write8(SCENE_MOVER + OBJ_STATE, 3);
        fill_canaries();
        cpu.r[20] = SCENE_MOVER;
        EXPECT_TRUE(call(sub_060524).returned());
        EXPECT_EQ(mox_read32(SCENE_MOVER + MOVER_SCRIPT), rom32(MOVER_SCRIPTS + 4 * ((word >> 8) - 1)));
        EXPECT_EQ(mox_read8(SCENE_MOVER + OBJ_STATE), 0u);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0}));
    }
}

TEST_F(SceneObjectTest, AnimatedObjectPlaysOnceThenStaysOnFrameZero) {
    const uint32_t a = SCENE_ANIMATED_OBJECT;
    mox_write16(a + OBJ_FLAGS, 0x8000);
    mox_write32(a + OBJ_HANDLER, ANIMATED_OBJECT_HANDLER);
    mox_write32(a + OBJ_ANIM, ANIMATED_OBJECT_ANIM);
    mox_write16(a + OBJ_SAVED_X, ANIMATED_OBJECT_X);
    mox_write16(a + OBJ_SAVED_DEPTH, ANIMATED_OBJECT_DEPTH);
    mox_write16(a + OBJ_SAVED_HEIGHT, ANIMATED_OBJECT_HEIGHT);
    mox_write8(a + OBJ_FRAME_INDEX, 1);
    // The start leaves the object on frame 1 with its timer running, so the test enters the
    // animation at the same point.
    mox_write8(a + OBJ_FRAME_TIMER, 5);
    for (const uint32_t g : {CAMERA_X, CAMERA_Y, DEPTH_ORIGIN}) mox_write16(g, 0x1000);
    // Frames 1 and 2 last 5 and 6 calls; then frame index 0 and display only.
    unsigned calls = 0;
    // The limit of 40 calls keeps a handler that never gives way from looping for ever.
    while (mox_read32(a + OBJ_HANDLER) == ANIMATED_OBJECT_HANDLER && calls < 40) {
        cpu.r[20] = a;
        ASSERT_TRUE(call(sub_0604FE).returned());
        calls++;
        // The position is taken from the saved anchor, which OBJ_X_INT was not given beforehand,
        // and must hold in every call, the last included.
        EXPECT_EQ(mox_read16(a + OBJ_X_INT), ANIMATED_OBJECT_X);
    }
    // Five calls for frame 1, six for frame 2, and a twelfth that goes back to frame 0 and swaps
    // the handler.
    EXPECT_EQ(calls, 5u + 6u + 1u);
    EXPECT_EQ(mox_read32(a + OBJ_HANDLER), ANIMATED_OBJECT_SHOWN);
    EXPECT_EQ(mox_read8(a + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read16(a + OBJ_FLAGS) & 0x400, 0x400u);  // listed
}

// ---- the plain frame scripts

TEST_F(SceneStartTest, PlainFrameScriptsRunTheirPassesInOrder) {
    // The five passes that open each of the scripts listed here; the rest field then gives what
    // differs, and the order counts in both.
    constexpr uint32_t common[5] = {0x130900, 0x064C1E, 0x13491C, 0x132936, 0x13295B};
    struct script {
        v60_code code;
        std::vector<uint32_t> rest;  // after the first five passes
    };
    const script scripts[] = {
        {sub_1040C5, {0x0654E0, 0x1337F2, 0x130D20, 0x104EB8}},
        {sub_104042, {0x104079, 0x0654E0, 0x1337F2, 0x130D20, 0x104EB8}},
        {sub_10496A, {0x0654E0, 0x1049A1, 0x1337F2, 0x130D20, 0x104EB8}},
        {sub_104E55, {0x0654E0, 0x130D20, 0x104EB8}},
        {sub_104E83, {0x0654E0, 0x104773, 0x1047B2, 0x130D20, 0x104EB8}},
        {sub_104C3D, {0x0654E0, 0x130D20, 0x06AE5A, 0x104EB8}},
    };
    for (const script &s : scripts) {
        // Each script gets a fresh machine, because the passes of the one before have changed
        // objects and lists.
        SetUp();
        // A stage at rest: no spawn row due, a section far ahead, bounds.
        mox_write16(0x20C000, 0xFFFF);
        mox_write32(TRIGGER_LIST_POINTER, 0x20C000);
        // The next section begins at 0xF000 while the camera is placed at 0x1000, so the section
        // pass finds nothing to start.
        mox_write16(0x20C010, 0xF000), mox_write16(0x20C012, 0x0100);
        mox_write32(SECTION_LIST_POINTER, 0x20C010);
        mox_write32(objects::STAGE_BOUNDS_POINTER, 0x066BC0);
        mox_write16(CAMERA_X, 0x1000), mox_write16(CAMERA_Y, 0x1000);
        mox_write16(FRAME_COUNTER, 1);  // no flyer of stage 23's objects
        run_start(s.code);
        std::vector<uint32_t> expected(std::begin(common), std::end(common));
        expected.insert(expected.end(), s.rest.begin(), s.rest.end());
        std::vector<uint32_t> passes;
        // Entries that this script does not list are dropped, since passes may call other followed
        // routines. A listed routine entered twice or out of turn still makes the comparison fail.
        for (const uint32_t e : entered)
            if (std::find(expected.begin(), expected.end(), e) != expected.end()) passes.push_back(e);
        EXPECT_EQ(passes, expected);
    }
}

}  // namespace
