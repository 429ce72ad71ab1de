// The effect objects of stage 32's frame script: the window-shape driver
// from its set-up (shapes 6 to 1, three frames apart, then gone, shape 1
// left in the line tables), the palette sweep from its set-up (the copied
// palettes, effect_index over 255 frames, the request withdrawn in the
// 256th), the flying sprite spawner (frames, the moved sprite effect, a
// full pool) and the flying sprite (palettes by stage_word, the depth
// range).
#include <gtest/gtest.h>

#include <vector>

#include "game/stage/tests/stage_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_06AE5A);
V60_EXTERN(sub_06AEAF);
V60_EXTERN(sub_104D21);  // stage 32's step 1: tilemap 3 and the window shape
V60_EXTERN(sub_104D24);  // stage 32's step 2: the palette sweep
V60_EXTERN(sub_132936);  // the executor
V60_EXTERN(sub_13295B);  // the sprite list builder
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_135A79);  // the page writer
V60_EXTERN(sub_136D4E);  // the sprite effect set-up

namespace {

using namespace stage_test;
using guest_test::registers;

constexpr uint32_t LINE_TABLES = 0x31B800, LINE_TABLES_END = 0x31C000;
constexpr uint32_t PALETTE_ALTERNATE_VIEW = 0x608800;

class EffectsTest : public StageTest {
  protected:
    static uint16_t rom16(uint32_t a) {
        const uint8_t *rom = guest_test::program_image();
        return uint16_t(rom[a] | rom[a + 1] << 8);
    }
    // True when the last call wrote the line tables.
    bool lines_written() {
        for (const mox_bus_access &a : bus_accesses())
            if (a.address >= LINE_TABLES && a.address < LINE_TABLES_END && a.kind == 'w') return true;
        return false;
    }
    // One frame whose executor run is looked at: true when it wrote the
    // line tables.
    bool frame_drawing() {
        EXPECT_TRUE(call(sub_132936).returned());
        const bool drawn = lines_written();
        EXPECT_TRUE(call(sub_13295B).returned());
        mox_write16(FRAME_COUNTER, uint16_t(u16(FRAME_COUNTER) + 1));
        return drawn;
    }
    static std::vector<uint16_t> line_tables() {
        std::vector<uint16_t> v;
        for (uint32_t a = LINE_TABLES; a < LINE_TABLES_END; a += 2) v.push_back(uint16_t(mox_read16(a)));
        return v;
    }
    // The line tables after the page writer drew `shape` on (160, 160)
    // into tables laid fresh.
    std::vector<uint16_t> drawn_alone(uint8_t shape) {
        SetUp();
        const uint32_t o = small_record(5);
        lay(o, 0);
        mox_write8(o + OBJ_FRAME_INDEX, shape);
        run(sub_135A79, o, [] {
            cpu.r[6] = 160;
            cpu.r[7] = 160;
        });
        return line_tables();
    }
};

TEST_F(EffectsTest, WindowShapeDrawsSixToOneThreeFramesApartAndEndsAfterEighteen) {
    mox_write16(FRAME_COUNTER, 672);
    mox_write8(STAGE_SECTION_STEP, 1);
    mox_write16(LAYER_CONTROL_SHADOW, 0x002F);
    const uint32_t o = small_record(0);
    run(sub_104D21, 0x11111111);
    EXPECT_EQ(u16(LAYER_CONTROL_SHADOW), 0x4227u);  // the script's bit 3 cleared, the set-up's 0x4200
    EXPECT_EQ(u32(o + OBJ_HANDLER), WINDOW_SHAPE_HANDLER);
    // The set-up frame itself drew shape 6.
    EXPECT_TRUE(lines_written());
    EXPECT_EQ(u8(o + OBJ_FRAME_INDEX), 6u);
    EXPECT_EQ(u8(o + OBJ_FRAME_TIMER), WINDOW_SHAPE_PERIOD);
    std::vector<unsigned> shapes{6};
    for (unsigned f = 1; f <= 18; f++) {
        SCOPED_TRACE(f);
        const bool drawn = frame_drawing();
        EXPECT_EQ(drawn, f % 3 == 0 && f < 18);
        if (drawn) shapes.push_back(u8(o + OBJ_FRAME_INDEX));
        EXPECT_EQ(active(o), f < 18);
    }
    EXPECT_EQ(shapes, (std::vector<unsigned>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(u16(o + OBJ_FLAGS), 0u);
    EXPECT_EQ(u8(o + OBJ_FRAME_INDEX), 0u);
    EXPECT_FALSE(frame_drawing());
    // Shape 1 stays in the line tables, as the page writer draws it alone.
    const std::vector<uint16_t> left = line_tables();
    EXPECT_EQ(left, drawn_alone(1));
    EXPECT_NE(left, drawn_alone(2));
}

TEST_F(EffectsTest, PaletteSweepStepsEffectIndexOver255FramesThenOnlyShowsItself) {
    mox_write16(FRAME_COUNTER, 704);
    mox_write8(STAGE_SECTION_STEP, 2);
    mox_write8(EFFECT_INDEX, 9);
    const palette_counts before = counts();
    const uint32_t o = small_record(0);
    run(sub_104D24, 0x11111111);
    std::vector<mox_bus_access> palette;
    for (const mox_bus_access &a : bus_accesses())
        if (a.kind == 'w' && a.address >= PALETTE_ALTERNATE_VIEW && a.address < PALETTE_ALTERNATE_VIEW + 512) palette.push_back(a);
    ASSERT_EQ(palette.size(), 256u);
    for (uint32_t n = 0; n < 256; n++) {
        EXPECT_EQ(palette[n].address, PALETTE_ALTERNATE_VIEW + 2 * n);
        EXPECT_EQ(palette[n].value, rom16(PALETTE_ROM + 598 * 32 + 2 * n)) << n;
    }
    EXPECT_EQ(u8(EFFECT_INDEX), 0u);
    EXPECT_EQ(u32(PALETTE_LIST_REQUEST), 0xFFFFFFFFu);
    EXPECT_EQ(u32(o + OBJ_HANDLER), SWEEP_STEP_HANDLER);
    for (unsigned f = 1; f <= 260; f++) {
        SCOPED_TRACE(f);
        frame();
        EXPECT_EQ(u8(EFFECT_INDEX), f < 256 ? f - 1 : 254u);
        EXPECT_EQ(u32(PALETTE_LIST_REQUEST), f < 256 ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(u32(o + OBJ_HANDLER), f < 256 ? SWEEP_STEP_HANDLER : SWEEP_DONE_HANDLER);
        EXPECT_EQ(u8(o + SWEEP_COUNTER), f < 256 ? f : 0u);
        EXPECT_TRUE(on_screen(o));
    }
    // A withdrawn request stays withdrawn: the done handler only shows it.
    mox_write32(PALETTE_LIST_REQUEST, 0x12345678);
    frame();
    EXPECT_EQ(u32(PALETTE_LIST_REQUEST), 0x12345678u);
    EXPECT_EQ(u8(EFFECT_INDEX), 254u);
    // Slot 64 is written, never referenced or dropped.
    EXPECT_EQ(u8(o + OBJ_PALETTE_SLOT), 64u);
    EXPECT_EQ(counts(), before);
}

// Frames 0, 32, 64 and 0x8000 make a flying sprite; others none. The one
// made is the sprite effect set-up's, 96 to the right and 40 lower with
// its saved position, and the handler 0x06AEAF.
TEST_F(EffectsTest, FlyingSpritesComeEveryThirtyTwoFramesMovedFromTheSpriteEffect) {
    const struct {
        uint16_t frame;
        bool made;
    } rows[] = {{0, true}, {32, true}, {64, true}, {0x8000, true}, {31, false}, {33, false}, {0x0110, false}, {1, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.frame);
        SetUp();
        const uint32_t random = mox_board.random_state;
        mox_write16(FRAME_COUNTER, r.frame);
        mox_write16(STAGE_WORD, 0x0528);
        guard_statistics();
        const uint32_t o = small_record(0);
        fill_canaries();
        EXPECT_TRUE(call(sub_06AE5A).returned());
        if (!r.made) {
            EXPECT_EQ(changed_registers(), (registers{0}));
            EXPECT_FALSE(active(o));
            continue;
        }
        EXPECT_EQ(cpu.r[20], o);
        EXPECT_EQ(cpu.r[19], o);
        std::vector<uint8_t> made;
        for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) made.push_back(uint8_t(u8(o + k)));
        // The same record from the set-up alone, with the same random value.
        SetUp();
        mox_board.random_state = random;
        mox_write16(FRAME_COUNTER, r.frame);
        hand_over(o);
        mox_write16(o + OBJ_FLAGS, STAGE_ACTIVE);
        StageTest::run(sub_136D4E, o);
        const uint16_t x = uint16_t(u16(o + OBJ_X_INT) + FLYING_SPRITE_SHIFT_X);
        const uint16_t height = uint16_t(u16(o + OBJ_HEIGHT_INT) + FLYING_SPRITE_SHIFT_HEIGHT);
        mox_write16(o + OBJ_X_INT, x);
        mox_write16(o + OBJ_SAVED_X, x);
        mox_write16(o + OBJ_HEIGHT_INT, height);
        mox_write16(o + OBJ_SAVED_HEIGHT, height);
        mox_write32(o + OBJ_HANDLER, FLYING_SPRITE_HANDLER);
        for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) EXPECT_EQ(made[k], u8(o + k)) << k;
    }
    // A full pool: nothing made, nothing written past it.
    SetUp();
    fill_pool();
    guard_statistics();
    mox_write16(FRAME_COUNTER, 96);
    run(sub_06AE5A, 0x22222222);
    EXPECT_EQ(u32(small_record(0) + OBJ_HANDLER), FILLER_HANDLER);
    EXPECT_TRUE(statistics_untouched());
}

// The flying sprite: depth speed plus +80 (0 for it), the depth step, the
// palette by stage_word's timetable and frame_counter (0x0506: none), and
// the end outside depths 2048-4095.
TEST_F(EffectsTest, FlyingSpritePalettesByStageWordAndItsDepthRange) {
    const struct {
        uint16_t word, frame;
        int16_t depth;
        uint16_t palette;  // after the frame; 0: ended
    } rows[] = {
        {0x0506, 100, 3000, 463}, {0x0506, 900, 3000, 463}, {0x0528, 160, 3000, 366}, {0x0528, 161, 3000, 367},
        {0x0528, 448, 3000, 366}, {0x0528, 801, 3000, 367}, {0x0600, 200, 3000, 369}, {0x0600, 201, 3000, 370},
        {0x0600, 704, 3000, 369}, {0x0505, 100, 3000, 369}, {0x0528, 100, 4092, 366}, {0x0528, 100, 4093, 0},
        {0x0506, 100, 2045, 463},  {0x0506, 100, 2044, 0},   {0x0600, 100, -3, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.word << std::dec << " " << r.frame << " " << r.depth);
        SetUp();
        const uint32_t o = small_record(3);
        lay(o, FLYING_SPRITE_HANDLER);
        mox_write16(o + OBJ_DEPTH_INT, uint16_t(r.depth));
        mox_write16(o + OBJ_X_INT, 0x1000);
        mox_write16(o + OBJ_HEIGHT_INT, 0x1000);
        mox_write16(o + OBJ_VEL_DEPTH, 0x0300);
        mox_write8(o + OBJ_DRAW_KIND, 1);
        mox_write32(o + OBJ_FRAME_ENTRY, frame_entry(1880));
        mox_write16(o + OBJ_PALETTE_ID, 463);
        run(sub_1336E5, o);
        mox_write16(STAGE_WORD, r.word);
        mox_write16(FRAME_COUNTER, r.frame);
        run(sub_06AEAF, o);
        EXPECT_EQ(s16(o + OBJ_DEPTH_INT), r.depth + 3);
        EXPECT_EQ(u16(o + OBJ_VEL_DEPTH), 0x0300u);
        if (!r.palette) {
            EXPECT_EQ(u16(o + OBJ_FLAGS), 0u);
            EXPECT_EQ(references(463), 0u);
            continue;
        }
        EXPECT_EQ(u16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), r.palette);
        EXPECT_EQ(references(r.palette), 1u);
        if (r.palette != 463) {
            EXPECT_EQ(references(463), 0u);
        }
    }
}

}  // namespace
