// The special-move gate as the fighter modules' state code calls it, here
// with player 3's object and record (no module-B caller): its tests in
// order, each refusal writing nothing and keeping r0 until the stock is
// looked at, the charge of the stock; the flags of both answers.
#include <gtest/gtest.h>

#include <functional>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1062C4);

namespace {

using namespace fighters_test;
using guest_test::flags;
using guest_test::registers;

constexpr uint32_t CALLER = PLAYER_OBJECTS + 2 * ACTOR_RECORD_SIZE;  // player 3's object, slot 4
constexpr uint32_t RECORD = PLAYER_RECORDS + 2 * PLAYER_RECORD_SIZE;
constexpr uint8_t STOCK = 5, COST = 3;

class GateTest : public FighterTest {
  protected:
    // Everything passes: button 6 among other pressed bits, on the ground,
    // every other bit of game_flags and frame_request_bits set, the special
    // attack's hook (0x8000) in effect_object, no transition, stock above
    // cost. Module B's own fighter and player are in the air without stock,
    // which the gate must not look at.
    void SetUp() override {
        FighterTest::SetUp();
        mox_write8(CALLER + OBJ_CONTACT, 0x0D);
        mox_write8(RECORD + PLAYER_SPECIAL_STOCK, STOCK);
        mox_write8(RECORD + PLAYER_SPECIAL_COST, COST);
        mox_write8(GAME_FLAGS, 0xDF);
        mox_write32(FRAME_REQUEST_BITS, 0xFFFFFFF7);
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x8000);
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 0);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 9);
    }
    guest_test::call_result gate(uint8_t pressed = 0x7F) {
        fill_canaries();
        cpu.r[20] = CALLER;
        cpu.r[21] = RECORD;
        v60_set8(cpu.r[13], pressed);
        return call(sub_1062C4);
    }
    // The addresses of the reads that reached the full decoder: the
    // unaligned longs of the contact byte, game_flags and 0x20AD1A.
    std::vector<uint32_t> unaligned_reads() const {
        std::vector<uint32_t> found;
        for (const mox_bus_access &a : bus_accesses())
            if (a.kind == 'r') found.push_back(a.address);
        return found;
    }
};

constexpr uint32_t CONTACT_LONG = CALLER + OBJ_CONTACT;
const std::vector<uint32_t> ALL_READS = {CONTACT_LONG, GAME_FLAGS, SCREEN_ATTACK_OWNER};

TEST_F(GateTest, EachTestRefusesInTurnWithAllFlagsClearAndNothingWritten) {
    struct row {
        const char *what;
        std::function<void()> fail;
        uint8_t pressed;
        size_t reads;       // the unaligned reads made before the refusal
        bool stock_looked;  // step 9 reached: r0's low byte = stock - cost
    };
    const row rows[] = {
        {"button 6 not pressed", [] {}, 0x3F, 0, false},
        {"in the air", [] { mox_write8(CALLER + OBJ_CONTACT, 0x0C); }, 0x7F, 1, false},
        {"game_flags bit 5", [] { mox_write8(GAME_FLAGS, 0xFF); }, 0x7F, 2, false},
        {"alternate stage", [] { mox_write8(ALTERNATE_STAGE_MODE, 1); }, 0x7F, 2, false},
        {"screen_attack_owner", [] { mox_write8(SCREEN_ATTACK_OWNER, 2); }, 0x7F, 3, false},
        {"palette_buffer_mode", [] { mox_write8(SCREEN_ATTACK_OWNER + 1, 1); }, 0x7F, 3, false},
        {"screen_attack_timer low", [] { mox_write8(SCREEN_ATTACK_OWNER + 2, 1); }, 0x7F, 3, false},
        {"screen_attack_timer high", [] { mox_write8(SCREEN_ATTACK_OWNER + 3, 0x80); }, 0x7F, 3, false},
        {"a window wipe", [] { mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x800A); }, 0x7F, 3, false},
        {"transition 1", [] { mox_write8(TRANSITION_KIND, 1); }, 0x7F, 3, false},
        {"transition 2", [] { mox_write8(TRANSITION_KIND, 2); }, 0x7F, 3, false},
        {"a fade with bit 3", [] { mox_write32(FRAME_REQUEST_BITS, 0xFFFFFFFF); }, 0x7F, 3, false},
        {"negative transition, fade skipped, stock short",
         [] {
             mox_write8(TRANSITION_KIND, 0x80);
             mox_write32(FRAME_REQUEST_BITS, 0xFFFFFFFF);
             mox_write8(RECORD + PLAYER_SPECIAL_COST, STOCK + 1);
         },
         0x7F, 3, true},
        {"stock below cost", [] { mox_write8(RECORD + PLAYER_SPECIAL_COST, STOCK + 1); }, 0x7F, 3, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.fail();
        const auto run = gate(c.pressed);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(flags(), "");
        EXPECT_EQ(ram_changes(), changes{});
        EXPECT_EQ(unaligned_reads(), std::vector<uint32_t>(ALL_READS.begin(), ALL_READS.begin() + long(c.reads)));
        if (c.stock_looked) {
            EXPECT_EQ(changed_registers(), registers{0});
            EXPECT_EQ(cpu.r[0] & 0xFF, 0xFFu);  // 5 - 6
        } else {
            EXPECT_EQ(changed_registers(), registers{});
        }
    }
}

TEST_F(GateTest, AYesChargesTheStockWithCarryAndSignSet) {
    struct row {
        const char *what;
        uint8_t stock, cost;
        uint8_t transition;
        uint32_t request_bits;
    };
    const row rows[] = {
        {"stock above cost", STOCK, COST, 0, 0xFFFFFFF7},
        {"stock equal to cost", 4, 4, 0, 0xFFFFFFF7},
        {"cost 0", 7, 0, 0, 0xFFFFFFF7},
        {"negative transition with a fade", STOCK, COST, 0xFF, 0x00000008},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(RECORD + PLAYER_SPECIAL_STOCK, c.stock);
        mox_write8(RECORD + PLAYER_SPECIAL_COST, c.cost);
        mox_write8(TRANSITION_KIND, c.transition);
        mox_write32(FRAME_REQUEST_BITS, c.request_bits);
        const auto run = gate();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(flags(), "S CY");
        const uint8_t left = uint8_t(c.stock - c.cost);
        EXPECT_EQ(mox_read8(RECORD + PLAYER_SPECIAL_STOCK), left);
        EXPECT_EQ(ram_changes(), c.cost ? expected({{RECORD + PLAYER_SPECIAL_STOCK, 1, left}}) : changes{});
        EXPECT_EQ(changed_registers(), registers{0});
        EXPECT_EQ(cpu.r[0] & 0xFF, left);
        EXPECT_EQ(unaligned_reads(), ALL_READS);
    }
}

// r0's upper bytes are kept, and r13's other bits and upper bytes play no
// part: bit 6 alone passes, everything but bit 6 does not.
TEST_F(GateTest, OnlyTheLowByteOfR0ChangesAndOnlyBit6OfR13Counts) {
    fill_canaries();
    const uint32_t canary = cpu.r[0];
    cpu.r[20] = CALLER;
    cpu.r[21] = RECORD;
    cpu.r[13] = 0xFFFFFF40;
    EXPECT_TRUE(call(sub_1062C4).returned());
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(cpu.r[0], (canary & 0xFFFFFF00) | uint8_t(STOCK - COST));

    SetUp();
    fill_canaries();
    cpu.r[20] = CALLER;
    cpu.r[21] = RECORD;
    cpu.r[13] = 0xFFFFFFBF;
    EXPECT_TRUE(call(sub_1062C4).returned());
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(ram_changes(), changes{});
}

}  // namespace
