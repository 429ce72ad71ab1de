// Motion by the velocities, the velocity approach, gravity, and sine and
// cosine from the synthetic set's sine_table.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Checks the routines that move an object by its velocities, bring a velocity toward a target, add
// gravity and look up sine and cosine. Object routines go through run(), which passes the slot in
// r20, so their inputs and results lie in guest memory. The sine readers work on registers, and
// quarter() and model() work out the expected values from the same guest table.
V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130C56);
V60_EXTERN(sub_130C62);
V60_EXTERN(sub_130C6E);
V60_EXTERN(sub_130C7A);
V60_EXTERN(sub_130C80);
V60_EXTERN(sub_130C94);
V60_EXTERN(sub_130CA8);
V60_EXTERN(sub_130CBC);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_131B3E);
V60_EXTERN(sub_131B59);
V60_EXTERN(sub_131BC0);

namespace {

using namespace objects_test;
using guest_test::registers;

constexpr uint32_t OBJECT = slot(30);

class MotionTest : public ObjectsTest {
  protected:
    void run(v60_code routine) {
        // Set here, after the caller's fill_canaries(), so that the canaries do not replace the
        // object address.
        cpu.r[20] = OBJECT;
        EXPECT_TRUE(call(routine).returned());
    }
};

// The signed 16-bit velocity is added to the 32-bit position shifted left by 8: 0x12348000 +
// 0x0180 * 256 = 0x12360000, and -0x0101 takes 0x10FF8000 down to 0x10FE7F00. sub_130C50 must do
// in one call what the other three do one axis at a time.
TEST_F(MotionTest, PositionsMoveBy256TimesTheirVelocity) {
    struct axis {
        v60_code routine;
        uint32_t position, velocity;
    };
    const axis axes[] = {{sub_130C56, OBJ_X, OBJ_VEL_X},
                         {sub_130C62, OBJ_DEPTH, OBJ_VEL_DEPTH},
                         {sub_130C6E, OBJ_HEIGHT, OBJ_VEL_HEIGHT}};
    const uint32_t start[] = {0x12348000, 0x10FF8000, 0x0FFFFF80};
    const uint16_t velocity[] = {0x0180, uint16_t(-0x0101), 0x7FFF};
    const uint32_t moved[] = {0x12360000, 0x10FE7F00, 0x107FFE80};
    const auto lay_out = [&] {
        for (unsigned k = 0; k < 3; k++) {
            mox_write32(OBJECT + axes[k].position, start[k]);
            mox_write16(OBJECT + axes[k].velocity, velocity[k]);
        }
    };
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        lay_out();
        fill_canaries();
        run(axes[k].routine);
        EXPECT_EQ(changed_registers(), (registers{0}));
        for (unsigned j = 0; j < 3; j++) EXPECT_EQ(mox_read32(OBJECT + axes[j].position), j == k ? moved[j] : start[j]);
    }
    lay_out();
    run(sub_130C50);
    for (unsigned j = 0; j < 3; j++) EXPECT_EQ(mox_read32(OBJECT + axes[j].position), moved[j]);
}

TEST_F(MotionTest, ApproachMovesTowardTheTargetWithoutPassingIt) {
    struct row {
        const char *what;
        int16_t current, step, target;
        std::vector<int16_t> values;
    };
    // Each list holds the speed after successive steps. In the first row 292 + 64 would pass 300,
    // so 300 is stored, and one more step must leave it there.
    const row cases[] = {
        {"up by 64", 100, 64, 300, {164, 228, 292, 300, 300}},
        {"down by 64", 300, 64, 100, {236, 172, 108, 100, 100}},
        {"step 0", 100, 0, 300, {100, 100}},
        {"at the target", -40, 64, -40, {-40}},
        {"from -256 up to 256", -256, 100, 256, {-156, -56, 44, 144, 244, 256}},
        {"from 256 down to -256", 256, 200, -256, {56, -144, -256}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // The routine itself, on registers.
        fill_canaries();
        const uint32_t r0 = cpu.r[0], r2 = cpu.r[2];
        cpu.r[0] = (r0 & 0xFFFF0000) | uint16_t(c.current);
        cpu.r[1] = uint16_t(c.step);
        cpu.r[2] = (r2 & 0xFFFF0000) | uint16_t(c.target);
        EXPECT_TRUE(call(sub_130CBC).returned());
        EXPECT_EQ(cpu.r[0], (r0 & 0xFFFF0000) | uint16_t(c.values[0]));
        // The low half of r2 comes back with 0x4000 added, so target 300 (0x012C) leaves 0x412C;
        // the upper half stays.
        EXPECT_EQ(cpu.r[2], (r2 & 0xFFFF0000) | uint16_t(c.target + 0x4000));
        // With step 0 or a speed already at the target r0 keeps its value, so only r2 is expected
        // to change.
        EXPECT_EQ(changed_registers(), c.values[0] != c.current ? (registers{0, 2}) : (registers{2}));
        // Frame after frame on an object's x speed.
        mox_write16(OBJECT + OBJ_VEL_X, uint16_t(c.current));
        mox_write16(OBJECT + OBJ_ACCEL_X, uint16_t(c.step));
        mox_write16(OBJECT + OBJ_TARGET_VEL_X, uint16_t(c.target));
        for (int16_t v : c.values) {
            fill_canaries();
            run(sub_130C80);
            EXPECT_EQ(int16_t(mox_read16(OBJECT + OBJ_VEL_X)), v);
            EXPECT_EQ(changed_registers(), (registers{0, 1, 2}));
        }
    }
}

TEST_F(MotionTest, AllThreeApproachesUseTheirOwnFields) {
    const uint32_t base[] = {OBJ_VEL_X, OBJ_VEL_DEPTH, OBJ_VEL_HEIGHT};
    const int16_t current[] = {0, 500, -900}, step[] = {30, 200, 1000}, target[] = {100, -500, 2048};
    const int16_t once[] = {30, 300, 100};
    for (v60_code routine : {sub_130C7A, sub_130C80, sub_130C94, sub_130CA8}) {
        for (unsigned k = 0; k < 3; k++) {
            // Velocity, target and step lie in consecutive halfwords on each axis. All are
            // rewritten for every routine, so one routine's result cannot reach the next.
            mox_write16(OBJECT + base[k], uint16_t(current[k]));
            mox_write16(OBJECT + base[k] + 2, uint16_t(target[k]));
            mox_write16(OBJECT + base[k] + 4, uint16_t(step[k]));
        }
        run(routine);
        for (unsigned k = 0; k < 3; k++) {
            const bool moved = routine == sub_130C7A || (k == 0 && routine == sub_130C80) ||
                               (k == 1 && routine == sub_130C94) || (k == 2 && routine == sub_130CA8);
            EXPECT_EQ(int16_t(mox_read16(OBJECT + base[k])), moved ? once[k] : current[k]) << k;
        }
    }
}

// The cap is a signed test on the sum: 1984 gives exactly 2048, 1983 gives 2047, and 2000 would
// give 2064 and is capped. 0x7FF0 + 64 wraps to 0x8030, which is negative and so stays below the
// cap.
TEST_F(MotionTest, GravityAdds64UpTo2048) {
    const std::pair<int16_t, int16_t> cases[] = {
        {2000, 2048}, {2047, 2048}, {1984, 2048}, {1983, 2047}, {-100, -36}, {-32, 32}, {-64, 0},
        {0x7FF0, int16_t(0x8030)},  // past the sign bit: a rising speed, not capped
    };
    for (const auto &[before, after] : cases) {
        SCOPED_TRACE(before);
        mox_write16(OBJECT + OBJ_VEL_HEIGHT, uint16_t(before));
        fill_canaries();
        run(sub_130CE8);
        EXPECT_EQ(int16_t(mox_read16(OBJECT + OBJ_VEL_HEIGHT)), after);
        EXPECT_EQ(changed_registers(), (registers{0}));
    }
}

// ---- sine and cosine

int32_t entry_half(uint32_t entry, unsigned half) { return int16_t(mox_read16(SINE_TABLE + 4 * entry + 2 * half)); }

struct sine_cosine {
    int32_t sine, cosine;
    uint32_t r10;
};

// The description's F(b) for b in 0-512.
sine_cosine quarter(uint32_t b) {
    // Up to 256 the entry is read directly, sine half first. Above that the mirrored entry serves
    // with its halves swapped: b = 400 reads entry 112 and takes the sine from its second half.
    // Either way r10 ends on the second half of the entry read.
    if (b <= 256) return {entry_half(b, 0), entry_half(b, 1), SINE_TABLE + 4 * b + 2};
    return {entry_half(512 - b, 1), entry_half(512 - b, 0), SINE_TABLE + 4 * (512 - b) + 2};
}

// A full turn is 2048, the low 11 bits, in four quadrants of 512. Odd quadrants run backwards
// through quarter(), and the quadrant then sets the signs: angle 812 has q = 1 and a = 300, so it
// takes quarter(212) and negates the cosine.
sine_cosine model(uint32_t angle) {
    const uint32_t q = (angle >> 9) & 3, a = angle & 0x1FF;
    sine_cosine f = quarter(q & 1 ? 512 - a : a);
    if (q == 1) f.cosine = -f.cosine;
    if (q == 2) f = {-f.sine, -f.cosine, f.r10};
    if (q == 3) f.sine = -f.sine;
    return f;
}

// Angle 512 leads to quarter(512), which is entry 0 with its halves swapped, hence {b, -a}. Angle
// 2048 is a full turn and must match angle 0.
TEST_F(MotionTest, QuarterTurnsComeFromEntry0Alone) {
    const int32_t a = entry_half(0, 0), b = entry_half(0, 1);
    // A zero half would hide a missing negation, and equal halves would hide a missing swap.
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(a, b);
    const sine_cosine expected[] = {{a, b, 0}, {b, -a, 0}, {-a, -b, 0}, {-b, a, 0}, {a, b, 0}};
    for (uint32_t k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        fill_canaries();
        cpu.r[1] = 512 * k;
        EXPECT_TRUE(call(sub_131BC0).returned());
        EXPECT_EQ(int32_t(cpu.r[1]), expected[k].sine);
        EXPECT_EQ(int32_t(cpu.r[0]), expected[k].cosine);
        EXPECT_EQ(cpu.r[10], SINE_TABLE + 2);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 10}));
    }
}

// The offsets lie on both sides of 256, where quarter() changes to the mirrored entry.
TEST_F(MotionTest, EveryQuadrantBeforeAndPast256) {
    for (uint32_t quadrant = 0; quadrant < 4; quadrant++)
        for (uint32_t a : {1u, 100u, 255u, 256u, 257u, 300u, 511u}) {
            const uint32_t angle = 512 * quadrant + a;
            SCOPED_TRACE(angle);
            cpu.r[1] = angle | 0xABCDF800;  // bits above 10 play no part
            EXPECT_TRUE(call(sub_131BC0).returned());
            const sine_cosine m = model(angle);
            EXPECT_EQ(int32_t(cpu.r[1]), m.sine);
            EXPECT_EQ(int32_t(cpu.r[0]), m.cosine);
            EXPECT_EQ(cpu.r[10], m.r10);
        }
}

TEST_F(MotionTest, QuarterAndEntryReaders) {
    for (uint32_t b : {0u, 7u, 256u, 257u, 400u, 512u}) {
        SCOPED_TRACE(b);
        fill_canaries();
        cpu.r[1] = b;
        cpu.r[10] = SINE_TABLE;
        EXPECT_TRUE(call(sub_131B3E).returned());
        const sine_cosine f = quarter(b);
        EXPECT_EQ(int32_t(cpu.r[1]), f.sine);
        EXPECT_EQ(int32_t(cpu.r[0]), f.cosine);
        EXPECT_EQ(cpu.r[10], f.r10);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 10}));
    }
    // Any 4-byte table: the entry index is r1 & 0x1FF.
    guest_test::put32(0x0D0000 + 4 * 0x23, 0x80017FFE);
    // 0x623 & 0x1FF is 0x23, the entry just written. Its low half 0x7FFE lands in r1, and its high
    // half 0x8001 is sign-extended into r0.
    cpu.r[1] = 0x623;
    cpu.r[10] = 0x0D0000;
    EXPECT_TRUE(call(sub_131B59).returned());
    EXPECT_EQ(cpu.r[1], 0x00007FFEu);
    EXPECT_EQ(cpu.r[0], 0xFFFF8001u);
    EXPECT_EQ(cpu.r[10], 0x0D0000u + 4 * 0x23 + 2);
}

}  // namespace
