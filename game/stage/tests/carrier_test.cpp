// The carrier and its parts on the stage fixture: the three entries with
// their part lists and a full pool, the life bounds, the pass, the wait,
// show and leave (from a carrier put in state 0 here: no code sets it), the
// parts' entries and handlers type by type, the switches of types A and B,
// the pause of types E and F, the parts' end after their carrier's, and a
// part in a slot below its carrier's.
#include <map>

#include "game/stage/tests/stage_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_06F6D6);
V60_EXTERN(sub_06F6E2);
V60_EXTERN(sub_06F6EE);
V60_EXTERN(sub_06F780);
V60_EXTERN(sub_06F863);
V60_EXTERN(sub_06F8B4);
V60_EXTERN(sub_06F8FE);
V60_EXTERN(sub_06F94B);
V60_EXTERN(sub_06F991);
V60_EXTERN(sub_06F9E2);
V60_EXTERN(sub_06FA0A);
V60_EXTERN(sub_06FA5B);
V60_EXTERN(sub_06FA83);
V60_EXTERN(sub_06FAE6);
V60_EXTERN(sub_06FB15);
V60_EXTERN(sub_06FB78);
V60_EXTERN(sub_06FBA7);
V60_EXTERN(sub_06FBB9);
V60_EXTERN(sub_06FBF6);
V60_EXTERN(sub_06FC0E);
V60_EXTERN(sub_06FC20);
V60_EXTERN(sub_06FC32);
V60_EXTERN(sub_06FC7A);
V60_EXTERN(sub_06FC98);
V60_EXTERN(sub_06FCAA);
V60_EXTERN(sub_06FCBC);
V60_EXTERN(sub_06FD03);
V60_EXTERN(sub_06FD25);
V60_EXTERN(sub_06FD37);
V60_EXTERN(sub_06FD7E);
V60_EXTERN(sub_06FDB4);

namespace {

using namespace stage_test;

// Every cell of the stage map at 48: ground 3584 + 8 x 48 everywhere.
constexpr uint16_t GROUND = 3584 + 8 * 48;
constexpr uint32_t CARRIER = ACTOR_POOL;  // slot 8, as the spawn walker takes it
constexpr uint32_t SECTION_STATE = 0x20AD2F;

// A part entry: its routine and address, what its initialiser sets and how
// its handler runs.
struct part_type {
    const char *name;
    v60_code entry;
    uint32_t address;
    v60_code handler;
    uint32_t handler_address, script;
    uint16_t palette;
    int16_t depth;
    bool two_sprites, restores;
    uint32_t switch_table;  // 0: keeps its script
    bool unclassed = true;
};
const part_type PARTS[] = {
    {"A", sub_06F863, PART_A_ENTRY, sub_06F8B4, PART_A_HANDLER, PART_A_START, 237, 2, false, true, PART_A_SCRIPTS},
    {"B", sub_06F8FE, PART_B_ENTRY, sub_06F94B, PART_B_HANDLER, PART_B_START, 237, -1, false, true, PART_B_SCRIPTS},
    {"C", sub_06F991, PART_C_ENTRY, sub_06F9E2, PART_C_HANDLER, PART_C_START, 237, 3, false, true, 0},
    {"D", sub_06FA0A, PART_D_ENTRY, sub_06FA5B, PART_D_HANDLER, PART_D_START, 237, -2, false, true, 0},
    {"E", sub_06FA83, PART_E_ENTRY, sub_06FAE6, PART_E_HANDLER, PART_E_START, 238, 4, true, true, 0},
    {"F", sub_06FB15, PART_F_ENTRY, sub_06FB78, PART_F_HANDLER, PART_F_START, 238, -3, true, true, 0},
    {"G1", sub_06FBA7, PART_G_ENTRY_1, sub_06FBF6, PART_G_HANDLER, PART_G_START_1, 186, 0, false, false, 0},
    {"G2", sub_06FBB9, PART_G_ENTRY_2, sub_06FBF6, PART_G_HANDLER, PART_G_START_2, 189, 0, false, false, 0},
    {"H1", sub_06FC0E, PART_H_ENTRY_1, sub_06FC7A, PART_H_HANDLER, PART_H_START_1, 188, 1, false, false, 0},
    {"H2", sub_06FC20, PART_H_ENTRY_2, sub_06FC7A, PART_H_HANDLER, PART_H_START_2, 191, 1, false, false, 0},
    {"H3", sub_06FC32, PART_H_ENTRY_3, sub_06FC7A, PART_H_HANDLER, PART_H_START_3, 52, 1, false, false, 0, false},
    {"I1", sub_06FC98, PART_I_ENTRY_1, sub_06FD03, PART_I_HANDLER, PART_I_START_1, 194, 2, false, false, 0},
    {"I2", sub_06FCAA, PART_I_ENTRY_2, sub_06FD03, PART_I_HANDLER, PART_I_START_2, 186, 2, false, false, 0},
    {"I3", sub_06FCBC, PART_I_ENTRY_3, sub_06FD03, PART_I_HANDLER, PART_I_START_3, 189, 2, false, false, 0},
    {"J1", sub_06FD25, PART_J_ENTRY_1, sub_06FD7E, PART_J_HANDLER, PART_J_START_1, 186, 4, false, false, 0},
    {"J2", sub_06FD37, PART_J_ENTRY_2, sub_06FD7E, PART_J_HANDLER, PART_J_START_2, 189, 4, false, false, 0},
};
const part_type &part_at(uint32_t entry_address) {
    for (const part_type &p : PARTS)
        if (p.address == entry_address) return p;
    ADD_FAILURE() << std::hex << entry_address;
    return PARTS[0];
}

// The entries of the carrier: routine, part list, length.
struct carrier_entry {
    const char *name;
    v60_code entry;
    uint32_t list, length;
};
const carrier_entry ENTRIES[] = {{"06F6D6", sub_06F6D6, CARRIER_PARTS_11, 11},
                                 {"06F6E2", sub_06F6E2, CARRIER_PARTS_10, 10},
                                 {"06F6EE", sub_06F6EE, CARRIER_PARTS_13, 13}};

// The sprite a simple script's or anim_script's first step shows: frame 1
// of several (the timer of 1 moves on at once), frame 0 of one.
uint32_t first_frame(uint32_t script, bool anim) {
    const uint32_t frames = script + (anim ? 6 : 2), count = u16(script + (anim ? 4 : 0));
    return frames + 6 * (count > 1 ? 1 : 0);
}

class CarrierTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a++) mox_write8(a, 48);
    }

    // A carrier record as the spawn walker hands it to its initialiser.
    static void place(uint32_t carrier, uint16_t x, uint16_t depth) {
        hand_over(carrier);
        mox_write16(carrier + OBJ_FLAGS, STAGE_ACTIVE);
        for (uint32_t f : {OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X}) mox_write16(carrier + f, x);
        for (uint32_t f : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH}) mox_write16(carrier + f, depth);
    }
    // A carrier started by an entry at (x, depth); its sounds taken.
    void start(v60_code entry, uint32_t carrier, uint16_t x, uint16_t depth = 0x1080) {
        place(carrier, x, depth);
        run(entry, carrier);
        sounds();
    }
    // The parts of a carrier among the small pool's records, in slot order.
    static std::vector<uint32_t> parts_of(uint32_t carrier) {
        std::vector<uint32_t> found;
        for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++)
            if (active(small_record(k)) && u32(small_record(k) + OBJ_OWNER) == carrier) found.push_back(small_record(k));
        return found;
    }
    static const part_type &type_of(uint32_t part) {
        for (const part_type &p : PARTS)
            if (p.handler_address == u32(part + OBJ_HANDLER)) return p;
        ADD_FAILURE() << std::hex << part;
        return PARTS[0];
    }
};

// Each entry: the carrier in state 3 with the moving script, on the ground
// of its map cell, x speed 1024, its handler and palette 164, countdown 30,
// sounds 0xF3 then 0xD6; every list entry attached, first to last, in the
// first free records, each owned by the carrier; r15 past the list, r18 0,
// the carrier back in r20 and the last part in r19, no other register but
// those the steps and the palette slots use.
TEST_F(CarrierTest, EachEntryStartsTheCarrierAndAttachesItsWholeList) {
    for (const carrier_entry &e : ENTRIES) {
        SCOPED_TRACE(e.name);
        SetUp();
        const palette_counts before = counts();
        place(CARRIER, 0x1100, 0x1080);
        run(e.entry, CARRIER);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 15, 18, 19}));
        EXPECT_EQ(cpu.r[15], e.list + 4 * e.length);
        EXPECT_EQ(cpu.r[18], 0u);
        EXPECT_EQ(cpu.r[19], small_record(e.length - 1));  // the last part, exchanged back
        EXPECT_EQ(cpu.r[20], CARRIER);
        EXPECT_EQ(u8(CARRIER + OBJ_STATE), CARRIER_PASSING);
        EXPECT_EQ(u32(CARRIER + OBJ_ANIM), CARRIER_MOVE_SCRIPT);
        EXPECT_EQ(u16(CARRIER + OBJ_VEL_X), CARRIER_SPEED);
        EXPECT_EQ(u32(CARRIER + OBJ_HANDLER), CARRIER_HANDLER);
        EXPECT_EQ(u16(CARRIER + OBJ_PALETTE_ID), CARRIER_PALETTE);
        EXPECT_EQ(u8(CARRIER + OBJ_PALETTE_SLOT), palette_slot_of(CARRIER_PALETTE));
        EXPECT_EQ(u8(CARRIER + OBJ_COUNTER), CARRIER_WAIT_FRAMES);
        EXPECT_EQ(u16(CARRIER + OBJ_SAVED_HEIGHT), GROUND);
        EXPECT_EQ(u16(CARRIER + OBJ_SAVED_X), 0x1100u);
        EXPECT_EQ(u8(CARRIER + OBJ_CONTACT) & 1, 1u);
        EXPECT_EQ(u16(CARRIER + OBJ_SPRITE_ID), u16(first_frame(CARRIER_MOVE_SCRIPT, false) + 4));
        EXPECT_EQ(sounds(), (std::vector<unsigned>{SOUND_CARRIER_ARRIVES, SOUND_CARRIER_MOVES}));
        for (uint32_t k = 0; k < e.length; k++) {
            SCOPED_TRACE(k);
            const part_type &want = part_at(u32(e.list + 4 * k));
            const uint32_t part = small_record(k);
            EXPECT_EQ(u16(part + OBJ_FLAGS) & 0xFF00, STAGE_ACTIVE);
            EXPECT_EQ(u32(part + OBJ_HANDLER), want.handler_address) << want.name;
            EXPECT_EQ(u32(part + OBJ_OWNER), CARRIER);
        }
        EXPECT_FALSE(active(small_record(e.length)));
        EXPECT_NE(counts(), before);
    }
}

// 13 parts and 5 free records: the first 5 list entries in those records,
// the loop stopped at the sixth allocation (r15 past 5 entries, r18 = 8),
// nothing written at 0x20A000, the carrier itself complete.
TEST_F(CarrierTest, AFullPoolAttachesTheFirstEntriesOnly) {
    fill_pool();
    const unsigned free_records[5] = {3, 17, 40, 41, 100};
    for (unsigned k : free_records) free_record(k);
    guard_statistics();
    place(CARRIER, 0x1100, 0x1080);
    run(sub_06F6EE, CARRIER);
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(cpu.r[15], CARRIER_PARTS_13 + 4 * 5);
    EXPECT_EQ(cpu.r[18], 8u);
    EXPECT_EQ(cpu.r[19], STATISTICS_AREA);  // the failed allocation's answer
    EXPECT_EQ(cpu.r[20], CARRIER);
    for (unsigned n = 0; n < 5; n++) {
        SCOPED_TRACE(n);
        const uint32_t part = small_record(free_records[n]);
        EXPECT_EQ(u32(part + OBJ_HANDLER), part_at(u32(CARRIER_PARTS_13 + 4 * n)).handler_address);
        EXPECT_EQ(u32(part + OBJ_OWNER), CARRIER);
    }
    EXPECT_EQ(parts_of(CARRIER).size(), 5u);
    EXPECT_EQ(u32(CARRIER + OBJ_HANDLER), CARRIER_HANDLER);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{SOUND_CARRIER_ARRIVES, SOUND_CARRIER_MOVES}));
    // It runs as any other: one frame moves it 4 pixels.
    const unsigned x = u16(CARRIER + OBJ_SAVED_X);
    frame();
    EXPECT_EQ(u16(CARRIER + OBJ_SAVED_X), x + 4);
}

// The life bounds on the previous registration's screen x come before the
// state: -320 and 480 stay (and are registered again), -321 and 481 end the
// carrier, palette reference dropped, in state 2 too without the event's end.
TEST_F(CarrierTest, ScreenXBeyondMinus320Or480EndsTheCarrierBeforeItsState) {
    const struct {
        int16_t screen_x;
        uint8_t state;
        bool stays;
    } cases[] = {{-320, CARRIER_WAITING, true}, {-321, CARRIER_WAITING, false}, {480, CARRIER_WAITING, true},
                 {481, CARRIER_WAITING, false}, {-321, CARRIER_LEAVING, false}, {481, CARRIER_SHOWING, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen_x);
        SCOPED_TRACE(c.state);
        SetUp();
        fill_pool();
        start(sub_06F6D6, CARRIER, 0x1100);
        mox_write8(CARRIER + OBJ_STATE, c.state);
        mox_write16(CARRIER + OBJ_SCREEN_X, uint16_t(c.screen_x));
        mox_write8(STAGE_EVENT_FLAGS, 0x81);
        const unsigned refs = references(CARRIER_PALETTE);
        run(sub_06F780, CARRIER);
        EXPECT_EQ(active(CARRIER), c.stays);
        EXPECT_EQ(references(CARRIER_PALETTE), c.stays ? refs : refs - 1);
        EXPECT_EQ(s16(CARRIER + OBJ_SCREEN_X), c.stays ? s16(CARRIER + OBJ_X_INT) - CAMERA_AT : c.screen_x);
        EXPECT_EQ(u8(CARRIER + OBJ_STATE), c.state);
        EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0x81u);
    }
}

// The pass: 4 pixels a frame to the right while the registered screen x is
// 464 or less; the run after one above 464 it ends, and its parts (in
// higher slots) with it in that frame; every palette reference is back.
TEST_F(CarrierTest, PassingItMovesRightUntilScreenXPasses464) {
    const palette_counts before = counts();
    start(sub_06F6D6, CARRIER, CAMERA_AT + 400);
    const std::vector<uint32_t> parts = parts_of(CARRIER);
    ASSERT_EQ(parts.size(), 11u);
    int screen_x = 0;  // no registration yet
    unsigned saved_x = u16(CARRIER + OBJ_SAVED_X), n = 0;
    for (; n < 40; n++) {
        frame();
        if (screen_x > CARRIER_PASS_END) break;
        ASSERT_TRUE(active(CARRIER)) << n;
        EXPECT_EQ(u16(CARRIER + OBJ_SAVED_X), saved_x + 4);
        for (uint32_t p : parts) EXPECT_EQ(u16(p + OBJ_SAVED_X), saved_x + 4);
        saved_x = u16(CARRIER + OBJ_SAVED_X);
        screen_x = s16(CARRIER + OBJ_SCREEN_X);
        EXPECT_EQ(screen_x, s16(CARRIER + OBJ_X_INT) - CAMERA_AT);
    }
    EXPECT_LT(n, 40u);
    EXPECT_FALSE(active(CARRIER));
    for (uint32_t p : parts) EXPECT_EQ(u16(p + OBJ_FLAGS), 0u);
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(sounds().empty());
}

// Wait, show, leave, with the carrier put in state 0: the countdown of 30
// runs only in frames with camera_x 5312 or more and no enemy; then the
// show script until it is back at its first frame; then the leave at 1024
// by the facing with sound 0xD6. Leaving left, it ends below screen x -144
// and clears stage_event_flags bit 7 alone; leaving right, it ends at the
// life bound and the bit stays.
TEST_F(CarrierTest, WaitShowLeaveFromStateZero) {
    const struct {
        uint8_t orient;
        int16_t speed;
        unsigned flags_after;
    } cases[] = {{0x08, -int16_t(CARRIER_SPEED), 0x45}, {0x00, int16_t(CARRIER_SPEED), 0xC5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orient);
        SetUp();
        fill_pool();
        const uint16_t camera = uint16_t(CARRIER_WAIT_CAMERA_X);
        start(sub_06F6E2, CARRIER, camera + 200);
        mox_write8(CARRIER + OBJ_STATE, CARRIER_WAITING);
        mox_write8(CARRIER + OBJ_ORIENT, c.orient);
        mox_write8(STAGE_EVENT_FLAGS, 0xC5);
        // Camera one short, or an enemy left: no count.
        mox_write16(CAMERA_X, camera - 1);
        frames(40);
        mox_write16(CAMERA_X, camera);
        mox_write8(ENEMY_COUNT, 1);
        frames(40);
        EXPECT_EQ(u8(CARRIER + OBJ_COUNTER), CARRIER_WAIT_FRAMES);
        EXPECT_EQ(u8(CARRIER + OBJ_STATE), CARRIER_WAITING);
        const unsigned x = u16(CARRIER + OBJ_SAVED_X);
        mox_write8(ENEMY_COUNT, 0);
        frames(CARRIER_WAIT_FRAMES - 1);
        EXPECT_EQ(u8(CARRIER + OBJ_COUNTER), 1u);
        EXPECT_EQ(u8(CARRIER + OBJ_STATE), CARRIER_WAITING);
        frame();
        EXPECT_EQ(u8(CARRIER + OBJ_STATE), CARRIER_SHOWING);
        EXPECT_EQ(u32(CARRIER + OBJ_ANIM), CARRIER_SHOW_SCRIPT);
        EXPECT_EQ(u16(CARRIER + OBJ_SPRITE_ID), u16(first_frame(CARRIER_SHOW_SCRIPT, false) + 4));
        EXPECT_EQ(u16(CARRIER + OBJ_SAVED_X), x);  // it stood all the while
        EXPECT_TRUE(sounds().empty());
        // The show lasts while the frame index it starts a frame with is not 0.
        unsigned shown = 1;
        for (; shown < 30; shown++) {
            const unsigned index = u8(CARRIER + OBJ_FRAME_INDEX);
            frame();
            if (u8(CARRIER + OBJ_STATE) != CARRIER_SHOWING) {
                EXPECT_EQ(index, 0u);
                break;
            }
            EXPECT_NE(index, 0u);
        }
        EXPECT_EQ(shown, 1u + u8(CARRIER_SHOW_SCRIPT + 2 + 6));  // frame 1's duration, then the wrap
        EXPECT_EQ(u8(CARRIER + OBJ_STATE), CARRIER_LEAVING);
        EXPECT_EQ(u32(CARRIER + OBJ_ANIM), CARRIER_MOVE_SCRIPT);
        EXPECT_EQ(s16(CARRIER + OBJ_VEL_X), c.speed);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{SOUND_CARRIER_MOVES}));
        // Leaving: 4 pixels a frame until it ends.
        int screen_x = s16(CARRIER + OBJ_SCREEN_X);
        unsigned n = 0;
        for (; n < 200 && active(CARRIER); n++) {
            const unsigned before = u16(CARRIER + OBJ_SAVED_X);
            frame();
            const bool out = c.speed < 0 ? screen_x < CARRIER_LEAVE_END : screen_x > CARRIER_RIGHT_LIMIT;
            EXPECT_EQ(active(CARRIER), !out) << n;
            if (out) break;
            EXPECT_EQ(u16(CARRIER + OBJ_SAVED_X), uint16_t(before + c.speed / 256));
            EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0xC5u);
            screen_x = s16(CARRIER + OBJ_SCREEN_X);
        }
        EXPECT_FALSE(active(CARRIER));
        EXPECT_EQ(u8(STAGE_EVENT_FLAGS), c.flags_after);
    }
}

// Each part entry with r19 = a carrier (mirrored, saved position set):
// active with its handler, state 0, its start script and first step, its
// palette (238 twice for E and F) and class 0xFF for sub_06FC32 only, the
// carrier as owner and its facing, at the carrier's saved position with the
// type's depth offset, r15, r18 and r19 kept. One run of its handler then:
// the depth offset once more on the new position, not twice; the stepper
// (the second sprite for E and F only); the previous position refreshed by
// types A to F, never by G to J; registered on screen.
TEST_F(CarrierTest, EachPartEntryAndHandlerByItsTypesTable) {
    for (const part_type &t : PARTS) {
        SCOPED_TRACE(t.name);
        SetUp();
        lay(CARRIER, CARRIER_HANDLER);
        mox_write8(CARRIER + OBJ_ORIENT, 0x08);
        mox_write8(CARRIER + OBJ_STATE, CARRIER_PASSING);
        mox_write16(CARRIER + OBJ_SAVED_X, 0x1100);
        mox_write16(CARRIER + OBJ_SAVED_DEPTH, 0x1050);
        mox_write16(CARRIER + OBJ_SAVED_HEIGHT, 0x0F80);
        const uint32_t part = small_record(7);
        hand_over(part);
        const unsigned refs = references(t.palette);
        run(t.entry, part, [] {
            cpu.r[19] = CARRIER;
            cpu.r[15] = CARRIER_PARTS_13;
            cpu.r[18] = 5;
        });
        EXPECT_EQ(cpu.r[15], CARRIER_PARTS_13);
        EXPECT_EQ(cpu.r[18], 5u);
        EXPECT_EQ(cpu.r[19], CARRIER);
        EXPECT_EQ(u16(part + OBJ_FLAGS) & 0xFF00, STAGE_ACTIVE);
        EXPECT_EQ(u32(part + OBJ_HANDLER), t.handler_address);
        EXPECT_EQ(u8(part + OBJ_STATE), 0u);
        EXPECT_EQ(u32(part + OBJ_ANIM), t.script);
        EXPECT_EQ(u32(part + OBJ_OWNER), CARRIER);
        EXPECT_EQ(u8(part + OBJ_ORIENT), 0x08u);
        EXPECT_EQ(u16(part + OBJ_PALETTE_ID), t.palette);
        EXPECT_EQ(u8(part + OBJ_PALETTE_SLOT), palette_slot_of(t.palette));
        EXPECT_EQ(references(t.palette), refs + (t.two_sprites ? 2 : 1));
        EXPECT_EQ(u16(part + OBJ_PART2_PALETTE_ID), t.two_sprites ? 238u : 0u);
        EXPECT_EQ(u8(part + OBJ_PART2_PALETTE_SLOT), t.two_sprites ? palette_slot_of(238) : 0u);
        EXPECT_EQ(u8(part + OBJ_CLASS), t.unclassed ? 0u : 0xFFu);
        const uint32_t frame0 = first_frame(t.script, t.two_sprites);
        EXPECT_EQ(u16(part + OBJ_SPRITE_ID), u16(frame0 + 4));
        EXPECT_EQ(u32(part + OBJ_FRAME_ENTRY), frame_entry(u16(frame0 + 4)));
        EXPECT_EQ(u16(part + OBJ_SAVED_X), 0x1100u);
        EXPECT_EQ(u16(part + OBJ_SAVED_DEPTH), uint16_t(0x1050 + t.depth));
        EXPECT_EQ(u16(part + OBJ_DEPTH_INT), uint16_t(0x1050 + t.depth));
        EXPECT_EQ(u16(part + OBJ_SAVED_HEIGHT), 0x0F80u);
        EXPECT_EQ(s16(part + OBJ_X_INT), 0x1100 - int8_t(u8(frame0 + 2)));  // the frame's x step, mirrored
        EXPECT_EQ(s16(part + OBJ_HEIGHT_INT), 0x0F80 + int8_t(u8(frame0 + 3)));
        // The handler's frame.
        for (uint32_t f : {OBJ_PREV_X, OBJ_PREV_DEPTH, OBJ_PREV_HEIGHT}) mox_write16(part + f, 0x5A5A);
        mox_write16(CARRIER + OBJ_SAVED_X, 0x1110);
        run(t.handler, part);
        EXPECT_EQ(cpu.r[19], CARRIER);
        EXPECT_EQ(u16(part + OBJ_SAVED_X), 0x1110u);
        EXPECT_EQ(u16(part + OBJ_DEPTH_INT), uint16_t(0x1050 + t.depth));
        EXPECT_EQ(u16(part + OBJ_SAVED_DEPTH), uint16_t(0x1050 + t.depth));
        if (t.restores) {
            EXPECT_EQ(u16(part + OBJ_PREV_X), 0x1100u);
            EXPECT_EQ(u16(part + OBJ_PREV_DEPTH), uint16_t(0x1050 + t.depth));
            EXPECT_EQ(u16(part + OBJ_PREV_HEIGHT), 0x0F80u);
        } else {
            for (uint32_t f : {OBJ_PREV_X, OBJ_PREV_DEPTH, OBJ_PREV_HEIGHT}) EXPECT_EQ(u16(part + f), 0x5A5Au);
        }
        EXPECT_EQ(u16(part + OBJ_PART2_SPRITE) != 0, t.two_sprites);
        EXPECT_TRUE(on_screen(part));
        EXPECT_EQ(s16(part + OBJ_SCREEN_X), s16(part + OBJ_X_INT) - CAMERA_AT);
        // A and B take the script of the carrier's state 3 at that run.
        EXPECT_EQ(u8(part + OBJ_STATE), t.switch_table ? CARRIER_PASSING : 0u);
        EXPECT_EQ(u32(part + OBJ_ANIM), t.switch_table ? u32(t.switch_table + 4 * CARRIER_PASSING) : t.script);
    }
}

// The follow alone: facing and the saved position into the part's integer
// and saved halves, fractions untouched; only r10 changes.
TEST_F(CarrierTest, TheFollowCopiesFacingAndTheSavedPosition) {
    const uint32_t part = small_record(2);
    hand_over(part);
    mox_write32(part + OBJ_OWNER, CARRIER);
    for (uint32_t f : {OBJ_X, OBJ_DEPTH, OBJ_HEIGHT}) mox_write16(part + f, 0x7777);
    mox_write8(CARRIER + OBJ_ORIENT, 0x0A);
    mox_write16(CARRIER + OBJ_SAVED_X, 0x1234);
    mox_write16(CARRIER + OBJ_SAVED_DEPTH, 0x1088);
    mox_write16(CARRIER + OBJ_SAVED_HEIGHT, 0x0F40);
    mox_write16(CARRIER + OBJ_X_INT, 0x1111);  // not what it copies
    run(sub_06FDB4, part);
    EXPECT_EQ(changed_registers(), (guest_test::registers{10}));
    EXPECT_EQ(cpu.r[10], CARRIER);
    EXPECT_EQ(u8(part + OBJ_ORIENT), 0x0Au);
    EXPECT_EQ(u16(part + OBJ_X_INT), 0x1234u);
    EXPECT_EQ(u16(part + OBJ_SAVED_X), 0x1234u);
    EXPECT_EQ(u16(part + OBJ_DEPTH_INT), 0x1088u);
    EXPECT_EQ(u16(part + OBJ_SAVED_DEPTH), 0x1088u);
    EXPECT_EQ(u16(part + OBJ_HEIGHT_INT), 0x0F40u);
    EXPECT_EQ(u16(part + OBJ_SAVED_HEIGHT), 0x0F40u);
    for (uint32_t f : {OBJ_X, OBJ_DEPTH, OBJ_HEIGHT}) EXPECT_EQ(u16(part + f), 0x7777u);
}

// When the carrier changes state (3 to 0 here, then 0 to 1 by its wait),
// parts A and B take the new state's script at their next run, at frame 0
// with timer 1 before their step; C, D and G to J keep their scripts.
TEST_F(CarrierTest, PartsAAndBSwitchScriptsAtTheirNextRun) {
    start(sub_06F6D6, CARRIER, CAMERA_AT + 100);
    const std::vector<uint32_t> parts = parts_of(CARRIER);
    ASSERT_EQ(parts.size(), 11u);
    std::map<uint32_t, uint32_t> started;
    for (uint32_t p : parts) started[p] = u32(p + OBJ_ANIM);
    const auto check = [&](uint8_t state) {
        for (uint32_t p : parts) {
            const part_type &t = type_of(p);
            SCOPED_TRACE(t.name);
            if (t.switch_table) {
                const uint32_t script = u32(t.switch_table + 4 * state);
                EXPECT_EQ(u8(p + OBJ_STATE), state);
                EXPECT_EQ(u32(p + OBJ_ANIM), script);
                // Frame 0 and timer 1, then one step: its one frame again.
                EXPECT_EQ(u8(p + OBJ_FRAME_INDEX), 0u);
                EXPECT_EQ(u8(p + OBJ_FRAME_TIMER), u8(script + 2));
                EXPECT_EQ(u16(p + OBJ_SPRITE_ID), u16(script + 2 + 4));
            } else {
                EXPECT_EQ(u32(p + OBJ_ANIM), started[p]);
            }
        }
    };
    frame();
    check(CARRIER_PASSING);
    mox_write8(CARRIER + OBJ_STATE, CARRIER_WAITING);
    frame();
    check(CARRIER_WAITING);
    mox_write16(CAMERA_X, uint16_t(CARRIER_WAIT_CAMERA_X));
    mox_write8(CARRIER + OBJ_COUNTER, 1);
    frame();
    ASSERT_EQ(u8(CARRIER + OBJ_STATE), CARRIER_SHOWING);
    check(CARRIER_SHOWING);
}

// While the carrier waits or shows, parts E and F stay where they were with
// their animation paused, still registered every frame; from its leave on
// they follow and animate again. The others follow all along.
TEST_F(CarrierTest, PartsEAndFHoldStillWhileTheCarrierWaitsOrShows) {
    start(sub_06F6D6, CARRIER, CAMERA_AT + 100);
    std::vector<uint32_t> held, followers;
    for (uint32_t p : parts_of(CARRIER)) (type_of(p).two_sprites ? held : followers).push_back(p);
    ASSERT_EQ(held.size(), 2u);
    frame();
    for (uint8_t state : {CARRIER_WAITING, CARRIER_SHOWING}) {
        SCOPED_TRACE(state);
        mox_write8(CARRIER + OBJ_STATE, state);
        mox_write8(CARRIER + OBJ_FRAME_INDEX, 1);  // a show that goes on
        std::map<uint32_t, std::vector<unsigned>> kept;
        for (uint32_t p : held)
            kept[p] = {u16(p + OBJ_X_INT), u16(p + OBJ_SAVED_X), u8(p + OBJ_FRAME_TIMER), u8(p + OBJ_FRAME_INDEX)};
        for (unsigned n = 0; n < 6; n++) {
            mox_write16(CARRIER + OBJ_X_INT, uint16_t(u16(CARRIER + OBJ_X_INT) + 8));  // moved by someone else
            mox_write16(CARRIER + OBJ_SAVED_X, u16(CARRIER + OBJ_X_INT));
            mox_write16(CAMERA_X, uint16_t(u16(CAMERA_X) + 1));  // registered again: a new screen x
            frame();
            for (uint32_t p : held) {
                EXPECT_EQ((std::vector<unsigned>{u16(p + OBJ_X_INT), u16(p + OBJ_SAVED_X), u8(p + OBJ_FRAME_TIMER),
                                                 u8(p + OBJ_FRAME_INDEX)}),
                          kept[p]);
                EXPECT_EQ(s16(p + OBJ_SCREEN_X), s16(p + OBJ_X_INT) - s16(CAMERA_X));
                EXPECT_TRUE(on_screen(p));
            }
            for (uint32_t p : followers) EXPECT_EQ(u16(p + OBJ_SAVED_X), u16(CARRIER + OBJ_SAVED_X));
        }
    }
    mox_write8(CARRIER + OBJ_STATE, CARRIER_LEAVING);
    const unsigned timer = u8(held[0] + OBJ_FRAME_TIMER);
    frame();
    for (uint32_t p : held) EXPECT_EQ(u16(p + OBJ_SAVED_X), u16(CARRIER + OBJ_SAVED_X));
    EXPECT_NE(u8(held[0] + OBJ_FRAME_TIMER), timer);
}

// When the carrier ends, every part ends at its next run (here the same
// frame: they run after it), not registered; E and F drop both references,
// so every palette slot's count is back where it was before the carrier.
TEST_F(CarrierTest, AllPartsEndTheRunAfterTheCarrier) {
    for (const carrier_entry &e : ENTRIES) {
        SCOPED_TRACE(e.name);
        SetUp();
        const palette_counts before = counts();
        start(e.entry, CARRIER, CAMERA_AT + 100);
        const std::vector<uint32_t> parts = parts_of(CARRIER);
        ASSERT_EQ(parts.size(), e.length);
        frames(3);
        EXPECT_NE(counts(), before);
        mox_write16(CARRIER + OBJ_SCREEN_X, uint16_t(CARRIER_RIGHT_LIMIT + 1));
        mox_write16(DISPLAYED_OBJECT_COUNT, 0);
        frame();
        EXPECT_FALSE(active(CARRIER));
        for (uint32_t p : parts) EXPECT_EQ(u16(p + OBJ_FLAGS), 0u);
        EXPECT_EQ(u16(DISPLAYED_OBJECT_COUNT), 0u);
        EXPECT_EQ(counts(), before);
    }
}

// A carrier in the small pool at record 6: its parts in records 0-5 run
// before it and copy the previous frame's position, those above the same
// frame's; when it ends, the lower ones end one frame later.
TEST_F(CarrierTest, APartBelowItsCarriersSlotLagsOneFrame) {
    const uint32_t carrier = small_record(6);
    start(sub_06F6E2, carrier, CAMERA_AT + 100);
    const std::vector<uint32_t> parts = parts_of(carrier);
    ASSERT_EQ(parts.size(), 10u);
    std::vector<uint32_t> below, above;
    for (uint32_t p : parts) (p < carrier ? below : above).push_back(p);
    ASSERT_EQ(below.size(), 6u);
    for (unsigned n = 0; n < 4; n++) {
        const unsigned x = u16(carrier + OBJ_SAVED_X);
        frame();
        for (uint32_t p : below) EXPECT_EQ(u16(p + OBJ_SAVED_X), x) << n;
        for (uint32_t p : above) EXPECT_EQ(u16(p + OBJ_SAVED_X), x + 4) << n;
    }
    mox_write16(carrier + OBJ_SCREEN_X, uint16_t(CARRIER_RIGHT_LIMIT + 1));
    frame();
    EXPECT_FALSE(active(carrier));
    for (uint32_t p : above) EXPECT_EQ(u16(p + OBJ_FLAGS), 0u);
    for (uint32_t p : below) EXPECT_TRUE(active(p));
    frame();
    for (uint32_t p : below) EXPECT_EQ(u16(p + OBJ_FLAGS), 0u);
}

}  // namespace
