// The waiting handler: a positive wait counts down a frame at a time; at 0
// the enemy waits for its turn; a negative wait also needs a player in play
// and at most its low 4 bits of enemies; the activation (class 0, the turn
// counter on, registered, the handler installed) goes on at the per-frame
// routine at once, or at the special kind's handler, for which the product
// has no code; a 17th enemy keeps owner 0; the turns n, n + 1, n + 2 come
// in one executor pass when their slots lie in that order, else a pass each.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072811);
V60_EXTERN(sub_132550);  // all slots cleared and numbered
V60_EXTERN(sub_132936);  // the executor

namespace {

using namespace enemies_test;

constexpr uint32_t JUMP = 0x134BA7;  // the jump to the installed handler
constexpr uint16_t TURN = 0x0105;

class WaitingTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The fixture's enemy as a placed one: unregistered, waiting.
        for (uint32_t k = 0; k < ENEMY_RECORD_SIZE; k++) mox_write8(ENEMY_RECORD + k, 0);
        mox_write32(ENEMY + OBJ_OWNER, 0);
        mox_write32(ENEMY + OBJ_HANDLER, WAITING_HANDLER);
        mox_write8(ENEMY + OBJ_CLASS, CLASS_NONE);
        mox_write8(ENEMY + OBJ_STATE, STATE_APPROACH);
        mox_write16(SPAWN_TURN_COUNTER, TURN);
        mox_write16(ENEMY + SPAWN_TURN, TURN);
        mox_write8(ENEMY_COUNT, 2);
    }
    static void wait(uint16_t w) { mox_write16(ENEMY + ENEMY_WAIT, w); }

    // The handler run in a child process; its standard error ends with the
    // state at the jump to the installed handler ("jump class C turn T count
    // N owner O handler H r10 R next X", X the next address ticked or "-"),
    // or "no jump".
    guest_test::fatal_result activation_run() {
        current = this;
        return guest_test::fatal_run([&] {
            program_fatal_end = print_at_jump;
            watch(JUMP);
            enemy_registers();
            call(sub_072811);
            print_at_jump(nullptr);
        });
    }
    static std::string at_jump(uint8_t cls, uint16_t turn, uint8_t count, uint32_t owner, uint32_t handler,
                               const char *next) {
        char line[120];
        std::snprintf(line, sizeof line, "jump class %02X turn %04X count %02X owner %06X handler %06X r10 %06X next %s\n",
                      unsigned(cls), unsigned(turn), unsigned(count), unsigned(owner), unsigned(handler),
                      unsigned(handler), next);
        return line;
    }

  private:
    static inline WaitingTest *current = nullptr;
    static void print_at_jump(const char *) {
        WaitingTest &t = *current;
        if (!t.stopped()) {
            std::fprintf(stderr, "no jump\n");
            return;
        }
        const std::vector<uint32_t> &trace = t.trace();
        char next[8] = "-";
        for (size_t k = 0; k + 1 < trace.size(); k++)
            if (trace[k] == JUMP) std::snprintf(next, sizeof next, "%06X", unsigned(trace[k + 1]));
        std::fprintf(stderr, "jump class %02X turn %04X count %02X owner %06X handler %06X r10 %06X next %s\n",
                     unsigned(t.at_stop_value(ENEMY + OBJ_CLASS, 1)), unsigned(t.at_stop_value(SPAWN_TURN_COUNTER, 2)),
                     unsigned(t.at_stop_value(ENEMY_COUNT, 1)), unsigned(t.at_stop_value(ENEMY + OBJ_OWNER, 4)),
                     unsigned(t.at_stop_value(ENEMY + OBJ_HANDLER, 4)), unsigned(t.at_stop_registers()[10]), next);
    }
};

// The end of an activation run: at the jump, then on at the handler (its
// first tick, or the end naming it while it has no code).
bool activated_into(const guest_test::fatal_result &f, const std::string &jump, uint32_t handler) {
    char pc[8], none[64];
    std::snprintf(pc, sizeof pc, "%06X", unsigned(handler));
    std::snprintf(none, sizeof none, "No translated code starts at %06X", unsigned(handler));
    const std::string line = jump.substr(0, jump.size() - 2);  // without "-\n"
    return (f.error_output.find(none) != std::string::npos && f.error_output.find(jump) != std::string::npos) ||
           f.error_output.find(line + pc) != std::string::npos;
}

TEST_F(WaitingTest, APositiveWaitCountsDownAndTheFourthFrameActivates) {
    wait(3);
    for (uint16_t left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        enemy_registers();
        const auto run = call(sub_072811);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, 9u);
        EXPECT_EQ(ram_changes(), (guest_test::changes{{ENEMY + ENEMY_WAIT, uint8_t(left + 1), uint8_t(left)}}));
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 10}));
        EXPECT_EQ(cpu.r[10], ENEMY_UPDATE);
    }
    const auto f = activation_run();
    const std::string jump = at_jump(0, TURN + 1, 3, ENEMY_TABLE, ENEMY_UPDATE, "-");
    EXPECT_TRUE(activated_into(f, jump, ENEMY_UPDATE)) << f.error_output;
}

TEST_F(WaitingTest, AtZeroTheEnemyWaitsForItsTurn) {
    wait(0);
    mox_write16(ENEMY + SPAWN_TURN, TURN + 1);
    enemy_registers();
    const auto run = call(sub_072811);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 11u);
    EXPECT_EQ(ram_changes(), guest_test::changes{});
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 10}));

    // Its turn: activated, registered in the first free record.
    mox_write16(ENEMY + SPAWN_TURN, TURN);
    const auto f = activation_run();
    EXPECT_TRUE(activated_into(f, at_jump(0, TURN + 1, 3, ENEMY_TABLE, ENEMY_UPDATE, "-"), ENEMY_UPDATE))
        << f.error_output;
}

struct negative_case {
    const char *name;
    uint16_t wait;
    uint8_t players, count;
    uint16_t order;
    bool activates;
};

TEST_F(WaitingTest, ANegativeWaitNeedsAPlayerItsTurnAndFewEnemies) {
    const negative_case cases[] = {
        {"0x8002, two enemies", 0x8002, 1, 2, TURN, true},
        {"0x8002, three enemies", 0x8002, 1, 3, TURN, false},
        {"0x8002, 0x12 enemies: the low 4 bits", 0x8002, 1, 0x12, TURN, true},
        {"0x8002, none in play", 0x8002, 0, 0, TURN, false},
        {"0x8002, not its turn", 0x8002, 1, 0, TURN + 1, false},
        {"0xFFF0 (low bits 0), no enemy", 0xFFF0, 4, 0, TURN, true},
        {"0xFFF0, one enemy", 0xFFF0, 4, 1, TURN, false},
    };
    for (const negative_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        wait(c.wait);
        mox_write8(ACTIVE_PLAYER_COUNT, c.players);
        mox_write8(ENEMY_COUNT, c.count);
        mox_write16(ENEMY + SPAWN_TURN, c.order);
        if (!c.activates) {
            enemy_registers();
            EXPECT_TRUE(call(sub_072811).returned());
            EXPECT_EQ(ram_changes(), guest_test::changes{});
            EXPECT_EQ(mox_read32(ENEMY + OBJ_HANDLER), WAITING_HANDLER);
            continue;
        }
        const auto f = activation_run();
        EXPECT_TRUE(activated_into(f, at_jump(0, TURN + 1, uint8_t(c.count + 1), ENEMY_TABLE, ENEMY_UPDATE, "-"),
                                   ENEMY_UPDATE))
            << f.error_output;
    }
}

TEST_F(WaitingTest, TheSpecialKindActivatesIntoItsOwnHandler) {
    // The test table's probe at the special kind's handler (the product has
    // no code there: special_kind_test.cpp).
    wait(0);
    mox_write8(ENEMY + OBJ_HIT_SOUND, 1);
    enemy_registers();
    EXPECT_TRUE(call(sub_072811).returned());
    ASSERT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{SPECIAL_HANDLER}));
    const enemy_probe_call &c = enemy_probe_calls[0];
    EXPECT_EQ(c.r[10], SPECIAL_HANDLER);
    EXPECT_EQ(c.r[20], ENEMY);
    EXPECT_EQ(c.enemy[OBJ_CLASS], 0);
    EXPECT_EQ(uint32_t(c.enemy[OBJ_HANDLER] | c.enemy[OBJ_HANDLER + 1] << 8 | c.enemy[OBJ_HANDLER + 2] << 16),
              SPECIAL_HANDLER);
    EXPECT_EQ(mox_read16(SPAWN_TURN_COUNTER), TURN + 1);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_OWNER), ENEMY_TABLE);
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 3);
}

TEST_F(WaitingTest, ASeventeenthEnemyKeepsOwnerZero) {
    wait(0);
    enemy_table_full();
    const auto f = activation_run();
    EXPECT_TRUE(activated_into(f, at_jump(0, TURN + 1, 2, 0, ENEMY_UPDATE, "-"), ENEMY_UPDATE)) << f.error_output;
}

TEST_F(WaitingTest, TurnsInSlotOrderComeInOnePassOtherwiseAPassEach) {
    struct order_case {
        const char *name;
        uint16_t orders[3];  // of the enemies in slots 14, 16 and 18
        std::vector<std::vector<uint8_t>> activated;  // the slots activated in passes 1, 2, 3
    };
    const order_case cases[] = {
        {"n, n + 1, n + 2", {TURN, TURN + 1, TURN + 2}, {{14, 16, 18}, {}, {}}},
        {"n + 2, n + 1, n", {TURN + 2, TURN + 1, TURN}, {{18}, {16}, {14}}},
        {"n + 1, n, n + 2", {TURN + 1, TURN, TURN + 2}, {{16}, {14, 18}, {}}},
    };
    for (const order_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_TRUE(GuestTest::call(sub_132550).returned());
        mox_write16(SPAWN_TURN_COUNTER, TURN);
        mox_write8(ENEMY_COUNT, 0);
        for (unsigned k = 0; k < 3; k++) {
            const uint32_t e = record_at(14 + 2 * k);
            mox_write16(e + OBJ_FLAGS, 0x8000);
            mox_write32(e + OBJ_HANDLER, WAITING_HANDLER);
            mox_write8(e + OBJ_HIT_SOUND, 1);  // into the probe at the special kind's handler
            mox_write16(e + SPAWN_TURN, c.orders[k]);
        }
        for (unsigned pass = 0; pass < 3; pass++) {
            SCOPED_TRACE(pass);
            const size_t before = enemy_probe_calls.size();
            EXPECT_TRUE(GuestTest::call(sub_132936).returned());
            // Newly activated: the probe's first call for a slot.
            std::vector<uint8_t> fresh;
            for (size_t n = before; n < enemy_probe_calls.size(); n++) {
                const uint8_t slot = uint8_t((enemy_probe_calls[n].r[20] - OBJECT_SLOTS) / OBJECT_SLOT_SIZE);
                bool seen = false;
                for (size_t m = 0; m < before; m++) seen = seen || enemy_probe_calls[m].r[20] == enemy_probe_calls[n].r[20];
                if (!seen) fresh.push_back(slot);
            }
            EXPECT_EQ(fresh, c.activated[pass]);
        }
        EXPECT_EQ(mox_read16(SPAWN_TURN_COUNTER), TURN + 3);
        EXPECT_EQ(mox_read8(ENEMY_COUNT), 3);
    }
}

}  // namespace
