#include "sound/headless/ym3438.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "sound/headless/tests/frequency_peak.h"
#include "sound/headless/ym3438_tables.h"

namespace {

constexpr double FM_RATE = 8053975.0 / 144;

// The chip with its surroundings recorded: every timer request, busy time and
// interrupt change.
struct fm_fixture : ::testing::Test {
    mox_fm fm{};
    std::vector<std::pair<int, int32_t>> timer_calls;
    std::vector<bool> irq_calls;
    std::vector<uint32_t> busy_calls;
    bool busy = false;

    void SetUp() override {
        fm.user = this;
        fm.set_timer = [](void *u, int timer, int32_t clocks) {
            static_cast<fm_fixture *>(u)->timer_calls.push_back({timer, clocks});
        };
        fm.update_irq = [](void *u, bool asserted) { static_cast<fm_fixture *>(u)->irq_calls.push_back(asserted); };
        fm.set_busy_end = [](void *u, uint32_t clocks) { static_cast<fm_fixture *>(u)->busy_calls.push_back(clocks); };
        fm.is_busy = [](void *u) { return static_cast<fm_fixture *>(u)->busy; };
        mox_fm_init(&fm);
        timer_calls.clear();
    }

    // A register write through the address and data ports of its bank.
    void reg(uint16_t address, uint8_t value) {
        int bank = address >> 8 & 1;
        mox_fm_write(&fm, bank * 2, address & 0xFF);
        mox_fm_write(&fm, bank * 2 + 1, value);
    }

    std::pair<int32_t, int32_t> sample() {
        int32_t out[2];
        mox_fm_generate(&fm, out);
        return {out[0], out[1]};
    }

    void samples(int n) {
        for (int i = 0; i < n; i++) sample();
    }

    // Channel ch (0-5), operator o (0-3 for operators 1-4): register offset.
    static uint16_t op_reg(int ch, int o) {
        static const uint16_t ops[4] = {0, 8, 4, 12};
        return static_cast<uint16_t>((ch / 3) * 0x100 + ch % 3 + ops[o]);
    }
    static uint16_t ch_reg(int ch) { return static_cast<uint16_t>((ch / 3) * 0x100 + ch % 3); }

    // An operator that reaches full level at key-on and holds it.
    void loud_operator(int ch, int o, uint8_t total_level = 0, uint8_t multiple = 1) {
        uint16_t r = op_reg(ch, o);
        reg(0x30 + r, multiple);
        reg(0x40 + r, total_level);
        reg(0x50 + r, 31);
        reg(0x60 + r, 0);
        reg(0x70 + r, 0);
        reg(0x80 + r, 0x0F);
    }

    void key(int ch, uint8_t operators) {
        reg(0x28, static_cast<uint8_t>(operators << 4 | (ch / 3) << 2 | ch % 3));
    }

    void frequency(int ch, uint16_t fnum, int block) {
        uint16_t q = ch_reg(ch);
        reg(0xA4 + q, static_cast<uint8_t>(block << 3 | fnum >> 8));
        reg(0xA0 + q, fnum & 0xFF);
    }
};

// --- Tables ------------------------------------------------------------------

TEST(fm_tables, LogSineAndExponentTablesMatchTheirFormulas) {
    for (int i = 0; i < 256; i++) {
        double qs = -std::log2(std::sin((2 * i + 1) * std::numbers::pi / 1024)) * 256;
        EXPECT_EQ(mox_fm_table::quarter_sine[i], std::lround(qs)) << i;
        double vm = (std::exp2((255 - i) / 256.0) - 1) * 1024;
        EXPECT_EQ(mox_fm_table::volume_mantissa[i], std::lround(vm)) << i;
    }
    EXPECT_EQ(mox_fm_table::quarter_sine[0], 2137);
    EXPECT_EQ(mox_fm_table::volume_mantissa[0], 1018);
    EXPECT_EQ(mox_fm_table::volume_mantissa[255], 0);
}

TEST(fm_tables, EnvelopeIncrementsFollowTheRateRules) {
    for (int rate = 0; rate < 64; rate++) {
        for (int i = 0; i < 8; i++) {
            int inc;
            bool odd = i & 1;
            if (rate < 2)
                inc = 0;
            else if (rate < 6)
                inc = odd;
            else if (rate < 8)
                inc = (i & 3) != 0;
            else if (rate < 48) {
                static const int pattern[4][8] = {
                    {0, 1, 0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 1, 1, 0, 1},
                    {0, 1, 1, 1, 0, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1}};
                inc = pattern[rate & 3][i];
            } else if (rate < 60) {
                int u = 1 << ((rate - 48) / 4);
                switch (rate & 3) {
                case 0: inc = u; break;
                case 1: inc = (i == 3 || i == 7) ? 2 * u : u; break;
                case 2: inc = odd ? 2 * u : u; break;
                default: inc = (i == 0 || i == 4) ? u : 2 * u; break;
                }
            } else {
                inc = 8;
            }
            EXPECT_EQ((mox_fm_table::envelope_steps[rate] >> (4 * i)) & 15, uint32_t(inc))
                << "rate " << rate << " increment " << i;
        }
    }
    EXPECT_EQ(mox_fm_table::envelope_steps[51], 0x22212221u);  // 1 2 2 2 1 2 2 2
    EXPECT_EQ(mox_fm_table::envelope_steps[59], 0x88848884u);  // 4 8 8 8 4 8 8 8
}

// --- Initialisation, reset and ports -----------------------------------------

TEST_F(fm_fixture, InitKeepsOwnerAndLeavesTheChipReset) {
    EXPECT_EQ(fm.user, this);
    EXPECT_NE(fm.is_busy, nullptr);
    for (uint16_t a : {0x0B4, 0x0B5, 0x0B6, 0x1B4, 0x1B5, 0x1B6}) EXPECT_EQ(fm.regs[a], 0xC0) << a;
    EXPECT_EQ(fm.channels[4].reg_offset, 0x101);
    EXPECT_EQ(fm.channels[4].operators[1].reg_offset, 0x109);
    EXPECT_EQ(fm.channels[4].operators[2].reg_offset, 0x105);
    for (const mox_fm_channel &ch : fm.channels)
        for (const mox_fm_operator &op : ch.operators) {
            EXPECT_EQ(op.attenuation, 0x3FF);
            EXPECT_EQ(op.envelope_state, 3);
        }
    // Silent from the start.
    for (int i = 0; i < 100; i++) EXPECT_EQ(sample(), std::make_pair(0, 0));
}

TEST_F(fm_fixture, ResetStopsTimersAndDropsTheInterrupt) {
    reg(0x27, 0x05);  // timer A loaded and flagged
    mox_fm_timer_expired(&fm, 0);
    ASSERT_EQ(irq_calls, std::vector<bool>{true});
    timer_calls.clear();
    mox_fm_reset(&fm);
    EXPECT_EQ(irq_calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{1, -1}, {0, -1}}));
    EXPECT_EQ(fm.status, 0);
    EXPECT_EQ(fm.timer_running[0], 0);
}

TEST_F(fm_fixture, StatusReadShowsFlagsAndBusy) {
    EXPECT_EQ(mox_fm_read(&fm, 0), 0x00);
    busy = true;
    EXPECT_EQ(mox_fm_read(&fm, 0), 0x80);
    reg(0x27, 0x0F);
    mox_fm_timer_expired(&fm, 0);
    mox_fm_timer_expired(&fm, 1);
    EXPECT_EQ(mox_fm_read(&fm, 0), 0x83);
    // The flags stay visible after their enables are cleared.
    reg(0x27, 0x03);
    EXPECT_EQ(mox_fm_read(&fm, 0), 0x83);
    for (int port : {1, 2, 3, 5}) EXPECT_EQ(mox_fm_read(&fm, port), 0) << port;
    fm.is_busy = nullptr;
    EXPECT_EQ(mox_fm_read(&fm, 0), 0x03);
}

TEST_F(fm_fixture, DataWritesMakeTheChipBusyIgnoredOnesDoNot) {
    mox_fm_write(&fm, 0, 0x30);  // address only
    mox_fm_write(&fm, 2, 0x30);
    EXPECT_TRUE(busy_calls.empty());

    mox_fm_write(&fm, 1, 0x11);  // port 1 after a bank 1 address: ignored
    EXPECT_TRUE(busy_calls.empty());
    EXPECT_EQ(fm.regs[0x030] | fm.regs[0x130], 0);

    mox_fm_write(&fm, 3, 0x22);
    EXPECT_EQ(fm.regs[0x130], 0x22);
    EXPECT_EQ(busy_calls, std::vector<uint32_t>{192});

    mox_fm_write(&fm, 0, 0x30);
    mox_fm_write(&fm, 3, 0x33);  // port 3 after a bank 0 address: ignored
    EXPECT_EQ(fm.regs[0x130], 0x22);
    EXPECT_EQ(busy_calls.size(), 1u);

    busy = true;  // busy blocks nothing
    mox_fm_write(&fm, 1, 0x44);
    EXPECT_EQ(fm.regs[0x030], 0x44);
    mox_fm_write(&fm, 1, 0x45);  // the address stays latched
    EXPECT_EQ(fm.regs[0x030], 0x45);
    EXPECT_EQ(busy_calls, (std::vector<uint32_t>{192, 192, 192}));
}

TEST_F(fm_fixture, DacValuesReplaceChannelSix) {
    struct tcase {
        uint8_t data, low;
        int32_t value;
    } cases[] = {
        {0x80, 0x00, 0},   {0x00, 0x00, -256}, {0xFF, 0x08, 255}, {0x80, 0x08, 1},
        {0x7F, 0x08, -1},  {0x81, 0x08, 3},    {0x7E, 0x08, -3},
    };
    reg(0x2B, 0x80);
    EXPECT_EQ(fm.regs[0x2B], 0);  // the DAC registers are not stored
    for (const tcase &c : cases) {
        reg(0x2A, c.data);
        reg(0x2C, c.low);
        EXPECT_EQ(sample(), std::make_pair(c.value * 128 / 6, c.value * 128 / 6)) << int(c.data);
    }
    // Scaling truncates toward zero.
    reg(0x2A, 0x80);
    reg(0x2C, 0x08);
    EXPECT_EQ(sample().first, 21);
    reg(0x2A, 0x7F);
    EXPECT_EQ(sample().first, -21);
    reg(0x2A, 0x81);
    EXPECT_EQ(sample().first, 64);
    reg(0x2A, 0x7E);
    EXPECT_EQ(sample().first, -64);

    // Channel 6's output bits route the DAC.
    reg(0x1B6, 0x40);
    EXPECT_EQ(sample(), std::make_pair(0, -64));

    // Through port 3 it is an ordinary bank 1 register.
    mox_fm_write(&fm, 2, 0x2A);
    mox_fm_write(&fm, 3, 0x00);
    EXPECT_EQ(fm.regs[0x12A], 0x00);
    EXPECT_EQ(sample(), std::make_pair(0, -64));

    reg(0x2B, 0x00);
    EXPECT_EQ(sample(), std::make_pair(0, 0));
}

// --- Timers ------------------------------------------------------------------

TEST_F(fm_fixture, TimerAPeriodAndReload) {
    reg(0x24, 0xFE);
    reg(0x25, 0x03);  // TA = 0x3FB: 5 samples
    reg(0x27, 0x01);
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{1, -1}, {0, 5 * 144}}));
    timer_calls.clear();

    reg(0x27, 0x01);  // load bit again while running: no restart
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{1, -1}}));
    timer_calls.clear();

    // The period is read again at every expiry; without its enable no flag.
    reg(0x24, 0x00);
    reg(0x25, 0x00);
    mox_fm_timer_expired(&fm, 0);
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{0, 1024 * 144}}));
    EXPECT_EQ(fm.status, 0);
    EXPECT_TRUE(irq_calls.empty());
    timer_calls.clear();

    reg(0x27, 0x00);  // stop; a second stop is requested as well
    reg(0x27, 0x00);
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{1, -1}, {0, -1}, {1, -1}, {0, -1}}));
    mox_fm_timer_expired(&fm, 2);  // no such timer
    EXPECT_EQ(timer_calls.size(), 4u);
}

TEST_F(fm_fixture, TimerBFirstPeriodIsCorrectedBySampleCount) {
    samples(5);
    reg(0x26, 0xFF);
    reg(0x27, 0x02);
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{1, 1584}, {0, -1}}));
    timer_calls.clear();
    mox_fm_timer_expired(&fm, 1);
    EXPECT_EQ(timer_calls, (std::vector<std::pair<int, int32_t>>{{1, 2304}}));

    // 0x10 samples later the correction is 0 again.
    reg(0x27, 0x00);
    samples(11);
    timer_calls.clear();
    reg(0x26, 0xF0);
    reg(0x27, 0x02);
    EXPECT_EQ(timer_calls[0], std::make_pair(1, 16 * 16 * 144));
}

TEST_F(fm_fixture, FlagsRaiseAndDropTheInterrupt) {
    reg(0x27, 0x0F);
    mox_fm_timer_expired(&fm, 1);
    EXPECT_EQ(fm.status, 2);
    mox_fm_timer_expired(&fm, 0);
    EXPECT_EQ(fm.status, 3);
    EXPECT_EQ(irq_calls, std::vector<bool>{true});  // raised once

    reg(0x27, 0x1F);  // reset flag A; B still holds the line
    EXPECT_EQ(fm.status, 2);
    EXPECT_EQ(irq_calls.size(), 1u);
    reg(0x27, 0x23);  // reset flag B, enables off
    EXPECT_EQ(fm.status, 0);
    EXPECT_EQ(irq_calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(fm.timer_running[0] + fm.timer_running[1], 2);  // still running
}

// --- Registers -----------------------------------------------------------------

TEST_F(fm_fixture, FrequencyHighBytesWaitForTheLowByte) {
    loud_operator(0, 3);
    reg(0xA4, 0x22);  // block 4, high bits 2
    sample();
    EXPECT_EQ(fm.regs[0xA4], 0);
    EXPECT_EQ(fm.channels[0].operators[3].frequency, 0u);
    reg(0xA0, 0x34);
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].frequency, 0x2234u);

    // A bank 1 high byte is applied by a bank 0 low byte.
    reg(0x1A4, 0x15);
    reg(0xA0, 0x99);
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].frequency, 0x1599u);
    EXPECT_EQ(fm.channels[3].operators[3].frequency, 0u);

    // The channel 3 latch is a second one; register 0xA7, 0xAB and 0xB8-0xBF store nothing.
    reg(0xAC, 0x0B);
    reg(0xA4, 0x01);
    EXPECT_EQ(fm.regs[0xAC], 0x00);
    reg(0xA8, 0x02);
    EXPECT_EQ(fm.regs[0xAC], 0x0B);
    EXPECT_EQ(fm.regs[0xB8], 0x01);
    reg(0xA7, 0x55);
    reg(0xAB, 0x55);
    reg(0xBA, 0x55);
    reg(0x1B9, 0x55);
    EXPECT_EQ(fm.regs[0xA7] | fm.regs[0xAB] | fm.regs[0xBA] | fm.regs[0x1B9], 0);
    EXPECT_EQ(fm.regs[0xB9], 0x0B);
}

TEST_F(fm_fixture, SeparateOperatorFrequenciesOfChannelThree) {
    frequency(2, 0x123, 1);
    reg(0xAD, 0x11);
    reg(0xA9, 0x01);  // operator 1
    reg(0xAE, 0x12);
    reg(0xAA, 0x02);  // operator 2
    reg(0xAC, 0x13);
    reg(0xA8, 0x03);  // operator 3
    sample();
    for (int o = 0; o < 4; o++) EXPECT_EQ(fm.channels[2].operators[o].frequency, 0x0923u) << o;
    reg(0x27, 0x40);
    sample();
    const mox_fm_operator *ops = fm.channels[2].operators;
    EXPECT_EQ(ops[0].frequency, 0x1101u);
    EXPECT_EQ(ops[1].frequency, 0x1202u);
    EXPECT_EQ(ops[2].frequency, 0x1303u);
    EXPECT_EQ(ops[3].frequency, 0x0923u);
    // Channel 6 never has them.
    frequency(5, 0x321, 2);
    sample();
    EXPECT_EQ(fm.channels[5].operators[0].frequency, 0x1321u);
}

TEST_F(fm_fixture, KeyRegisterAddressesChannelsAndOperators) {
    struct tcase {
        uint8_t value;
        int channel;  // -1: none
        uint8_t bits[4];
    } cases[] = {
        {0xF0, 0, {1, 1, 1, 1}}, {0x11, 1, {1, 0, 0, 0}}, {0x22, 2, {0, 1, 0, 0}},
        {0x44, 3, {0, 0, 1, 0}}, {0x85, 4, {0, 0, 0, 1}}, {0xA6, 5, {0, 1, 0, 1}},
        {0xF3, -1, {}},          {0xF7, -1, {}},
    };
    for (const tcase &c : cases) {
        SetUp();
        reg(0x28, c.value);
        for (int ch = 0; ch < 6; ch++)
            for (int o = 0; o < 4; o++) {
                uint8_t want = ch == c.channel ? c.bits[o] : 0;
                EXPECT_EQ(fm.channels[ch].operators[o].key_bits, want) << std::hex << int(c.value) << " ch " << ch;
            }
    }
}

// --- Preparation, envelopes, LFO and phases ---------------------------------------

TEST_F(fm_fixture, PreparationsFollowWritesOrEvery4097Samples) {
    reg(0x22, 0x00);
    std::vector<int> prepared;
    for (int i = 1; i <= 10000; i++) {
        sample();
        if (fm.prepare_count == 0) prepared.push_back(i);
    }
    EXPECT_EQ(prepared, (std::vector<int>{1, 4098, 8195}));

    // A write, even to no register, makes the next sample prepare.
    reg(0xBF, 0);
    sample();
    EXPECT_EQ(fm.prepare_count, 0u);
    mox_fm_write(&fm, 0, 0x22);  // an address alone does not
    sample();
    EXPECT_EQ(fm.prepare_count, 1u);
}

TEST_F(fm_fixture, EnvelopeCounterSkipsLowBitsThree) {
    std::vector<uint32_t> seen;
    for (int i = 0; i < 9; i++) {
        sample();
        seen.push_back(fm.envelope_counter);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 4, 5, 6, 8, 9, 10, 12}));
}

TEST_F(fm_fixture, LfoPositionAdvancesOnSchedule) {
    reg(0x22, 0x0F);  // on, rate 7: period 6
    std::vector<int> advanced;
    uint32_t position = 0;
    for (int i = 1; i <= 30; i++) {
        sample();
        if ((fm.lfo_counter >> 8) != position) {
            position = fm.lfo_counter >> 8;
            advanced.push_back(i);
        }
    }
    EXPECT_EQ(advanced, (std::vector<int>{7, 12, 17, 22, 27}));
    EXPECT_EQ(fm.lfo_am, 0x3F ^ 5);

    reg(0x22, 0x08);  // rate 0: period 109
    fm.lfo_counter = 0;
    samples(109);
    EXPECT_EQ(fm.lfo_counter >> 8, 0u);
    sample();
    EXPECT_EQ(fm.lfo_counter >> 8, 1u);

    reg(0x22, 0x07);  // off
    sample();
    EXPECT_EQ(fm.lfo_counter, 0u);
    EXPECT_EQ(fm.lfo_am, 0x3F);
}

TEST_F(fm_fixture, LfoOffStillAttenuatesAmplitudeModulatedOperators) {
    // Channel 1 operator 4 (left) with AM on and sensitivity 3 against channel
    // 2's operator 4 (right) without AM and 126 units more attenuation.
    for (int ch : {0, 1}) {
        loud_operator(ch, 3);
        reg(0xB0 + ch, 0x07);
        frequency(ch, 0, 0);
    }
    reg(0x60 + op_reg(0, 3), 0x80);
    reg(0xB4, 0xB0);
    reg(0xB5, 0x40);
    key(0, 0x8);
    key(1, 0x8);
    sample();
    fm.channels[1].operators[3].attenuation = 126;
    for (int ch : {0, 1}) fm.channels[ch].operators[3].phase = 0x100 << 10;
    auto out = sample();
    EXPECT_GT(out.first, 0);
    EXPECT_LT(out.first, 255 * 128 / 6);
    EXPECT_EQ(out.first, out.second);
}

TEST_F(fm_fixture, KeyOnResetsThePhaseOnlyWhenItStartsAnAttack) {
    loud_operator(0, 3);
    reg(0x50 + op_reg(0, 3), 1);  // slow attack: stays in attack
    frequency(0, 0x400, 4);
    samples(10);
    uint32_t step = fm.channels[0].operators[3].phase / 10;
    ASSERT_GT(step, 0u);
    key(0, 0x8);
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].phase, step);  // reset, then one step
    EXPECT_EQ(fm.channels[0].operators[3].envelope_state, 0);
    samples(9);
    key(0, 0x8);  // keyed again during the attack
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].phase, 11 * step);
    key(0, 0x0);
    key(0, 0x8);  // off and on between two samples: no change
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].phase, 12 * step);
    key(0, 0x0);
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].envelope_state, 3);
    key(0, 0x8);
    sample();
    EXPECT_EQ(fm.channels[0].operators[3].phase, step);
}

TEST_F(fm_fixture, TopAttackRateIsImmediateWhateverTheKeyScaling) {
    for (uint8_t ks = 0; ks < 4; ks++) {
        SetUp();
        loud_operator(0, 0);
        reg(0x50 + op_reg(0, 0), static_cast<uint8_t>(ks << 6 | 31));
        reg(0x60 + op_reg(0, 0), 5);
        reg(0x80 + op_reg(0, 0), 0xFF);  // sustain level 31 x 32
        frequency(0, 0x7FF, 7);
        key(0, 0x1);
        sample();
        const mox_fm_operator &op = fm.channels[0].operators[0];
        EXPECT_GE(op.rates[0], 62) << int(ks);
        EXPECT_EQ(op.attenuation, 0) << int(ks);
        while ((fm.envelope_counter & 3) != 0) sample();
        EXPECT_EQ(op.envelope_state, 1) << int(ks);
    }
}

TEST_F(fm_fixture, EnvelopeDecaysToSustainThenReleasesToSilence) {
    loud_operator(0, 3);
    uint16_t r = op_reg(0, 3);
    reg(0x60 + r, 20);    // decay rate 40
    reg(0x80 + r, 0x4A);  // sustain level 128, release rate 42
    reg(0xB0, 0x07);
    key(0, 0x8);
    const mox_fm_operator &op = fm.channels[0].operators[3];
    uint16_t last = 0;
    for (int i = 0; i < 20000 && op.envelope_state != 2; i++) {
        sample();
        EXPECT_GE(op.attenuation, last);
        last = op.attenuation;
    }
    EXPECT_EQ(op.envelope_state, 2);
    EXPECT_GE(op.attenuation, 128);
    EXPECT_LT(op.attenuation, 128 + 16);
    EXPECT_EQ(fm.active_channels & 1, 1u);

    key(0, 0x0);
    for (int i = 0; i < 20000 && op.attenuation < 0x3FF; i++) sample();
    EXPECT_EQ(op.attenuation, 0x3FF);
    reg(0xBF, 0);  // the next preparation drops the channel
    sample();
    EXPECT_EQ(fm.active_channels & 1, 0u);
    // Operator 1 of an ended channel is not evaluated: its last output keeps
    // being shifted into the feedback history.
    fm.channels[0].feedback_in = 1234;
    samples(2);
    EXPECT_EQ(fm.channels[0].feedback_in, 1234);
    EXPECT_EQ(fm.channels[0].feedback[0], 1234);
}

TEST_F(fm_fixture, SsgEnvelopeHoldsRepeatsAndInvertsAtRelease) {
    uint16_t r = op_reg(0, 3);
    loud_operator(0, 3);
    reg(0x60 + r, 31);    // fastest decay
    reg(0x80 + r, 0xFF);
    reg(0x90 + r, 0x09);  // on, mode 1: run once, hold low
    key(0, 0x8);
    const mox_fm_operator &op = fm.channels[0].operators[3];
    samples(400);
    EXPECT_EQ(op.attenuation, 0x3FF);
    EXPECT_EQ(op.ssg_invert, 0);
    EXPECT_NE(op.envelope_state, 0);

    reg(0x90 + r, 0x0B);  // mode 3: hold high (inverted)
    samples(3);
    EXPECT_EQ(op.ssg_invert, 1);
    EXPECT_EQ(op.attenuation, 0x200);
    key(0, 0x0);  // release keeps the inverted level (0x200 heard as 0) and releases from it
    sample();
    EXPECT_EQ(op.envelope_state, 3);
    EXPECT_EQ(op.ssg_invert, 0);
    EXPECT_LT(op.attenuation, 0x40);
    samples(100);  // past 0x200 a released SSG-EG operator ends at once
    EXPECT_EQ(op.attenuation, 0x3FF);

    // Mode 0 repeats: past 0x200 the attack starts over and the phase restarts.
    SetUp();
    loud_operator(0, 3);
    reg(0x60 + r, 31);
    reg(0x80 + r, 0xFF);
    reg(0x90 + r, 0x08);
    frequency(0, 0x400, 4);
    key(0, 0x8);
    int restarts = 0;
    for (int i = 0; i < 400; i++) {
        uint8_t before = op.envelope_state;
        sample();
        if (before != 0 && op.envelope_state == 0) {
            restarts++;
            EXPECT_EQ(op.phase, fm.channels[0].operators[3].phase_step);
        }
        EXPECT_LT(op.attenuation, 0x200 + 0x40);
    }
    EXPECT_GT(restarts, 1);
}

TEST_F(fm_fixture, CsmKeysChannelThreeUntilTheNextPreparation) {
    for (int o = 0; o < 4; o++) loud_operator(2, o);
    reg(0x27, 0x80);
    mox_fm_timer_expired(&fm, 0);
    for (const mox_fm_operator &op : fm.channels[2].operators) EXPECT_EQ(op.key_bits, 4);
    EXPECT_EQ(fm.modified_channels & 4, 4u);
    sample();
    for (const mox_fm_operator &op : fm.channels[2].operators) {
        EXPECT_EQ(op.key_state, 1);
        EXPECT_EQ(op.key_bits, 0);
    }
    for (int ch : {0, 1, 3, 4, 5}) EXPECT_EQ(fm.channels[ch].operators[0].key_state, 0);
    samples(4096);
    EXPECT_EQ(fm.channels[2].operators[0].key_state, 1);
    sample();  // the 4097th: keyed off
    for (const mox_fm_operator &op : fm.channels[2].operators) EXPECT_EQ(op.key_state, 0);

    // Not in CSM mode the timer keys nothing.
    reg(0x27, 0x40);
    mox_fm_timer_expired(&fm, 0);
    EXPECT_EQ(fm.channels[2].operators[0].key_bits, 0);
}

// --- Operators, algorithms and mixing --------------------------------------------

// Sets up channel 1 with the given algorithm and the listed operators audible
// (the others at total level 127), phases frozen: the audible modulators at the
// sine's peak and operator 4 at phase 0 unless it is listed in `peaks`.
struct algorithm_fixture : fm_fixture {
    std::pair<int32_t, int32_t> render(int algorithm, unsigned audible, unsigned peaks) {
        SetUp();
        for (int o = 0; o < 4; o++) loud_operator(0, o, (audible >> o & 1) ? 0 : 127);
        reg(0xB0, static_cast<uint8_t>(algorithm));
        frequency(0, 0, 0);
        key(0, 0xF);
        sample();
        for (int o = 0; o < 4; o++) fm.channels[0].operators[o].phase = (peaks >> o & 1) ? 0x100 << 10 : 0;
        return sample();
    }
};

TEST_F(algorithm_fixture, CarriersAndModulatorsOfEachAlgorithm) {
    // Which operators reach the output, and which modulate operator 4 directly.
    struct tcase {
        unsigned carriers, into_op4;
    } cases[8] = {
        {0x8, 0x4}, {0x8, 0x4}, {0x8, 0x5}, {0x8, 0x6},
        {0xA, 0x4}, {0xE, 0x1}, {0xE, 0x0}, {0xF, 0x0},
    };
    for (int alg = 0; alg < 8; alg++) {
        for (int o = 0; o < 4; o++) {
            unsigned bit = 1u << o;
            int32_t alone = render(alg, bit, bit).first;
            EXPECT_EQ(alone, (cases[alg].carriers & bit) ? 255 * 128 / 6 : 0) << "alg " << alg << " op " << o + 1;
        }
        for (int o = 0; o < 3; o++) {
            unsigned bit = 1u << o;
            int32_t op4_alone = render(alg, 0x8, 0).first;
            int32_t x_alone = render(alg, bit, bit).first;
            int32_t both = render(alg, bit | 0x8, bit).first;
            bool modulates = both != x_alone + op4_alone;
            EXPECT_EQ(modulates, (cases[alg].into_op4 & bit) != 0) << "alg " << alg << " op " << o + 1;
        }
    }
}

TEST_F(algorithm_fixture, AlgorithmSevenSumIsLimited) {
    EXPECT_EQ(render(7, 0xF, 0xF), std::make_pair(256 * 128 / 6, 256 * 128 / 6));
    EXPECT_EQ(render(7, 0x3, 0x3), std::make_pair(256 * 128 / 6, 256 * 128 / 6));
    // Negative peaks: -8168 >> 5 = -256 each, limited to -257.
    SetUp();
    for (int o = 0; o < 4; o++) loud_operator(0, o);
    reg(0xB0, 7);
    frequency(0, 0, 0);
    key(0, 0xF);
    sample();
    for (int o = 0; o < 4; o++) fm.channels[0].operators[o].phase = 0x300 << 10;
    EXPECT_EQ(sample().first, -257 * 128 / 6);
}

TEST_F(algorithm_fixture, SilentOutputBitsStillRunTheFeedback) {
    render(7, 0x1, 0x1);
    reg(0xB4, 0x00);
    reg(0xB0, 0x3F);  // feedback 7
    auto out = sample();
    EXPECT_EQ(out, std::make_pair(0, 0));
    EXPECT_NE(fm.channels[0].feedback_in, 0);
    EXPECT_EQ(fm.channels[0].feedback[1], 8168);
}

// Operator 1's raw output is its feedback input.
TEST_F(algorithm_fixture, QuietOperatorsGiveNothing) {
    render(7, 0x1, 0x1);
    mox_fm_operator &op = fm.channels[0].operators[0];
    struct tcase {
        uint16_t attenuation;
        int16_t output;
    } cases[] = {{0, 8168}, {831, 1}, {832, 0}};
    for (const tcase &c : cases) {
        op.attenuation = c.attenuation;
        op.envelope_state = 2;  // sustain rate 0: held
        sample();
        EXPECT_EQ(fm.channels[0].feedback_in, c.output) << c.attenuation;
    }
    // Above 0x380 an operator is silent even when SSG-EG inversion makes it loud.
    reg(0x90 + op_reg(0, 0), 0x0B);  // hold high: inverted
    op.envelope_state = 0;
    op.attenuation = 0x380;
    sample();
    EXPECT_EQ(op.ssg_invert, 1);
    EXPECT_EQ(fm.channels[0].feedback_in, 7);  // heard as 0x280
    op.attenuation = 0x381;
    sample();
    EXPECT_EQ(fm.channels[0].feedback_in, 0);
}

// One carrier renders at fnum x 2^(block-1) x multiple x rate / 2^20.
TEST_F(fm_fixture, CarrierPlaysAtItsPitch) {
    struct tcase {
        uint16_t fnum;
        int block;
        uint8_t multiple;  // 0 stands for one half
    } cases[] = {{0x400, 4, 1}, {0x2A5, 3, 3}, {0x600, 5, 0}, {0x123, 6, 2}, {0x7FF, 0, 15}};
    for (const tcase &c : cases) {
        SetUp();
        loud_operator(0, 3, 0, c.multiple);
        reg(0xB0, 0x07);
        frequency(0, c.fnum, c.block);
        key(0, 0x8);
        std::vector<double> left;
        for (int i = 0; i < int(FM_RATE); i++) left.push_back(sample().first);
        double multiple = c.multiple ? c.multiple : 0.5;
        double expected = c.fnum * std::exp2(c.block - 1) * multiple * FM_RATE / (1 << 20);
        spectral_peak peak = strongest_frequency(left, FM_RATE);
        EXPECT_NEAR(peak.frequency, expected, peak.bin) << std::hex << c.fnum << " block " << c.block;
    }
}

}  // namespace

namespace {

// A long random program: every register of both banks, notes keyed on and
// off in every channel and operator, SSG-EG modes, LFO, CSM and the DAC, with
// the samples in between; the FNV-1a of the output pairs, as the model gave
// it before it was tuned for speed.
TEST_F(fm_fixture, LongRandomProgramKeepsItsOutput) {
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int step = 0; step < 6000; step++) {
        const uint32_t r = next();
        switch (r % 8) {
        case 0:
        case 1: reg(uint16_t(0x30 + next() % 0x90 + (next() & 0x100)), uint8_t(next())); break;
        case 2: reg(0x28, uint8_t((next() & 0xF7) | ((next() % 2) ? 0 : 0xF0))); break;
        case 3: reg(0x28, uint8_t(next() & 7)); break;  // keys off
        case 4: reg(uint16_t(0xA0 + next() % 16 + (next() & 0x100)), uint8_t(next())); break;
        case 5: reg(uint16_t(0x90 + next() % 16 + (next() & 0x100)), uint8_t(next() & 15)); break;
        case 6: reg(uint16_t(0x22 + next() % 10), uint8_t(next())); break;
        default: break;
        }
        const int n = int(next() % 64);
        for (int i = 0; i < n; i++) {
            const auto s = sample();
            for (int32_t v : {s.first, s.second})
                for (int b = 0; b < 32; b += 8) hash = (hash ^ ((uint32_t(v) >> b) & 0xFF)) * 0x100000001b3ull;
        }
    }
    EXPECT_EQ(hash, 18360610449696964844ull);
}

}  // namespace
