// Every initialiser, handler and branch-table slot of the props of stages 9,
// 10 and 15, the scenery sets and the decoration groups is a row of the
// dispatch table, above all those that only the ROM's long tables name; and
// those tables name them in their order.
#include "game/stage/tests/sets_fixture.h"

#include "game/scenes/stage_setup.h"

namespace {

using namespace sets_test;

using SetsTableTest = SetsTest;

TEST_F(SetsTableTest, EveryRoutineAndSlotIsATableRow) {
    const uint32_t routines[] = {
        // props of stages 9, 10 and 15
        0x0699AE, 0x069A06, 0x069CC4, 0x069CD3, 0x069D23, 0x069D33, 0x069D58, 0x069DA3, 0x069D46, 0x069E4E,
        0x069E99, 0x06AAC1, 0x06AB0E,
        // their slots
        0x069DBC, 0x069DBF, 0x069DC2, 0x069DC5, 0x069EB2, 0x069EB5, 0x06AB34, 0x06AB37, 0x06AB3A, 0x06AB3D,
        0x06AB40, 0x06AB43,
        // scenery sets
        0x06A398, 0x06A3A1, 0x06A3D0, 0x06A3D9, 0x06A407, 0x06A435, 0x06A3A8, 0x06A3E0, 0x06A4AB, 0x06A4A1,
        0x06A481, 0x06A491, 0x06A76E, 0x06A7AE, 0x06A7D7, 0x06A87E, 0x06ABD8, 0x06ABFA, 0x06AC22, 0x06AC49,
        0x06AC70, 0x06AC97, 0x06ACE2,
        // decoration groups
        0x070000, 0x070019, 0x07008B, 0x070982, 0x0709AB, 0x0709D4, 0x0709FD, 0x070BA6, 0x070BB8, 0x070BC8,
        0x070A48, 0x070C03,
    };
    for (uint32_t a : routines) EXPECT_NE(v60_find_code(a), nullptr) << std::hex << a;
    // The tail of the centre pieces and the slots' targets are no rows.
    for (uint32_t a : {0x070A24u, 0x06A43Bu, 0x06AC9Cu, 0x069DC8u, 0x06AB46u})
        EXPECT_EQ(v60_find_code(a), nullptr) << std::hex << a;
    // The long tables name the initialisers in their order.
    const uint32_t a11[6] = {0x06A398, 0x06A3A1, 0x06A3D0, 0x06A3D9, 0x06A407, 0x06A435};
    const uint32_t a32[5] = {0x06ABFA, 0x06AC22, 0x06AC49, 0x06AC70, 0x06AC97};
    const uint32_t group[6] = {0x070982, 0x0709AB, 0x0709D4, 0x0709FD, 0x070BA6, 0x070BB8};
    for (unsigned k = 0; k < 6; k++) {
        EXPECT_EQ(rom32(scenes::STAGE_OBJECT_INITS_A + 4 * k), a11[k]);
        EXPECT_EQ(rom32(scenes::STAGE_OBJECT_INITS_B + 4 * k), group[k]);
    }
    for (unsigned k = 0; k < 5; k++) EXPECT_EQ(rom32(STAGE32_PIECE_INITS + 4 * k), a32[k]);
}

TEST_F(SetsTableTest, BeyondTheirSlotsTheStateTablesEndTheRunWithTheJumpMessage) {
    struct beyond {
        uint32_t handler, from, table;
        uint8_t state;
        uint16_t camera_x;
    };
    // The cycling prop's state 4, the waking prop's 2, the rising prop's 6.
    for (const beyond &b : {beyond{CYCLING_PROP_HANDLER, 0x069DA8, CYCLING_PROP_STATES, 4, 0x1000},
                            beyond{WAKING_PROP_HANDLER, 0x069E9E, WAKING_PROP_STATES, 2, 0x1000},
                            beyond{RISING_PROP_HANDLER, 0x06AB16, RISING_PROP_STATES, 6, 0x1000}}) {
        const auto r = guest_test::fatal_run([&] {
            const uint32_t o = record(128);
            mox_write16(o + OBJ_FLAGS, 0x8000);
            mox_write8(o + OBJ_STATE, b.state);
            cpu.r[20] = o;
            call_at(b.handler);
        });
        char expected[96];
        std::snprintf(expected, sizeof expected, "Jump from %06X to %06X has no translated target (frame 0)\n",
                      b.from, b.table + 3 * b.state);
        EXPECT_EQ(r.exit_status, 3);
        EXPECT_EQ(r.error_output, expected);
    }
}

}  // namespace
