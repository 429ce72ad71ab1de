// The sound request queue, the sound send, the music or level request and
// the music fader.
#include <gtest/gtest.h>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1318B4);
V60_EXTERN(sub_1318D7);
V60_EXTERN(sub_131901);
V60_EXTERN(sub_10083A);
V60_EXTERN(sub_1339E2);
V60_EXTERN(sub_1339D9);
V60_EXTERN(sub_1338BE);

namespace {

using guest_test::put32;

class Sound : public kernel_test::KernelTest {
  protected:
    // One vertical blank's send; gives the code and the level byte that
    // reached shared RAM (-1 where nothing was written).
    std::pair<int, int> send() {
        mox_board.shared_ram[0] = 0xEE;
        mox_board.shared_ram[0xF0] = 0xEE;
        EXPECT_TRUE(call(sub_10083A).returned());
        const int code = mox_board.shared_ram[0] == 0xEE ? -1 : mox_board.shared_ram[0];
        const int level = mox_board.shared_ram[0xF0] == 0xEE ? -1 : mox_board.shared_ram[0xF0];
        return {code, level};
    }
    void request(v60_code entry, uint32_t code) {
        cpu.r[0] = code;
        cpu.r[1] = 0x11111111;
        cpu.r[2] = 0x22222222;
        const auto run = call(entry);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[1], 0x11111111u);
        EXPECT_EQ(cpu.r[2], 0x22222222u);
    }
    std::vector<int> sent_codes(int frames) {
        std::vector<int> codes;
        for (int n = 0; n < frames; n++) codes.push_back(send().first);
        return codes;
    }
};

TEST_F(Sound, QueueResetLeavesCodeZeroPendingAndStartsTheSoundCpu) {
    mox_write8(0xC0001C, 0x02);
    mox_write8(0x20B3A2, 40);
    mox_write32(0x20B380, 0xFFFFFFFF);
    EXPECT_TRUE(call(sub_1318B4).returned());
    EXPECT_EQ(mox_read32(0x20B380), 0x100u);
    EXPECT_EQ(mox_board.io_control, 0x06);
    EXPECT_EQ(mox_read8(0x20AC3F), 0x06u);
    EXPECT_EQ(mox_read8(0x20B3A2), 0u);
    EXPECT_EQ(sent_codes(2), (std::vector<int>{0, -1}));
}

TEST_F(Sound, RequestsInAttractPlayAreFiltered) {
    // Mask: code 0x8B (long 4, bit 11) is not played in attract play.
    put32(0x13191B + 16, 1u << 11);
    struct row {
        const char *what;
        uint8_t game_flags, demo_sound;
        uint32_t code;
        bool filtered_goes, unfiltered_goes;
    };
    const row cases[] = {
        {"in a game everything goes", 0x00, 0, 0x8B, true, true},
        {"attract with demo sound", 0x01, 1, 0x8C, true, true},
        {"attract, masked code", 0x01, 1, 0x8B, false, true},
        {"attract, demo sound off", 0x01, 0, 0x8C, false, true},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        mox_write32(0x20B380, 0x0505);
        mox_write8(0x20AC03, c.game_flags);
        mox_write8(0x20B315, c.demo_sound);
        request(sub_1318D7, 0x1200 | c.code);
        EXPECT_EQ(mox_read8(0x20B381), c.filtered_goes ? 6u : 5u);
        request(sub_131901, c.code);
        EXPECT_EQ(mox_read8(0x20B381), c.filtered_goes ? 7u : 6u);
        EXPECT_EQ(mox_read8(0x20B382 + 5), c.code);
    }
}

TEST_F(Sound, RequestsKeepEveryRegisterAndTestTheFlagsWord) {
    // The attract filter tests game_flags and the mask with 32-bit reads, at
    // odd addresses: they take the full decoder. Nothing else of a request does.
    struct row {
        const char *what;
        v60_code entry;
        uint8_t game_flags, demo_sound;
        uint8_t write_after;
        guest_test::bus_log expected;
    };
    const row cases[] = {
        {"in a game", sub_1318D7, 0x00, 1, 6, {{'r', 32, 0x20AC03, 0x665544'00}}},
        {"attract, masked", sub_1318D7, 0x01, 1, 5, {{'r', 32, 0x20AC03, 0x665544'01}, {'r', 32, 0x13192B, 1u << 11}}},
        {"attract, demo sound off", sub_1318D7, 0x01, 0, 5, {{'r', 32, 0x20AC03, 0x665544'01}}},
        {"unfiltered", sub_131901, 0x01, 0, 6, {}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put32(0x13191B + 16, 1u << 11);  // code 0x8B masked
        mox_write32(0x20AC03 & ~3u, uint32_t(c.game_flags) << 24);
        mox_write32(0x20AC04, 0x665544);
        mox_write8(0x20B315, c.demo_sound);
        mox_write32(0x20B380, 0x0505);
        fill_canaries();
        cpu.r[0] = 0xCA00008B;
        EXPECT_TRUE(call(c.entry).returned());
        EXPECT_EQ(changed_registers(), guest_test::registers{});
        EXPECT_EQ(bus_accesses(), c.expected);
        EXPECT_EQ(mox_read8(0x20B381), c.write_after);
    }
}

TEST_F(Sound, TheLevelSendBitIsSetInItsWholeWord) {
    // SET1 of sound_level_send rewrites the 32-bit word at its odd address.
    struct row {
        const char *what;
        v60_code entry;
        uint32_t r0;
        guest_test::bus_log expected;
    };
    const row cases[] = {
        {"a level request", sub_1339E2, 0x000F, {{'r', 32, 0x20B3A3, 0x332211'00}, {'w', 32, 0x20B3A3, 0x332211'01}}},
        {"the fader starting a music",
         sub_1338BE,
         0,
         {{'r', 32, 0x20AC03, 0},  // the request's attract filter
          {'r', 32, 0x20B3A3, 0x332211'00},
          {'w', 32, 0x20B3A3, 0x332211'01}}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(0x20AD5C, 0x8C);
        for (uint32_t i = 1; i <= 3; i++) mox_write8(0x20B3A3 + i, uint8_t(0x11 * i));
        cpu.r[0] = c.r0;
        EXPECT_TRUE(call(c.entry).returned());
        EXPECT_EQ(bus_accesses(), c.expected);
        EXPECT_EQ(mox_read32(0x20B3A4), 0x00332211u);
    }
}

TEST_F(Sound, OneCodePerVerticalBlankAndTheLevelByte) {
    mox_write32(0x20B380, 0x1F1F);  // read and write index 31
    for (uint32_t code : {0xA1u, 0xA2u, 0xA3u}) request(sub_131901, code);  // wraps to 0, 1, 2
    mox_write8(0x20B3A2, 36);
    mox_write8(0x20B3A3, 0x81);  // send bit 0; the other bits stay
    EXPECT_EQ(send(), (std::pair{0xA1, 36}));
    EXPECT_EQ(mox_read8(0x20B3A3), 0x80u);
    EXPECT_EQ(sent_codes(3), (std::vector<int>{0xA2, 0xA3, -1}));
    EXPECT_EQ(mox_read8(0x20B380), 2u);
}

TEST_F(Sound, TheSendBitIsTestedAndClearedInItsWholeWord) {
    // sound_level_send is a byte at an odd address, but CLR1 reads and writes
    // the 32-bit word there (with the three bytes above it), which takes the
    // full decoder: the send's bus accesses in order.
    struct row {
        const char *what;
        uint32_t ring;  // read and write index
        uint8_t send;
        guest_test::bus_log expected;
    };
    const row cases[] = {
        {"nothing to send", 0x0404, 0x80, {{'r', 32, 0x20B3A3, 0x332211'80}, {'w', 32, 0x20B3A3, 0x332211'80}}},
        {"a code and the level", 0x0504, 0x81,
         {{'w', 8, 0x700000, 0x77},
          {'r', 32, 0x20B3A3, 0x332211'81},
          {'w', 32, 0x20B3A3, 0x332211'80},
          {'w', 8, 0x7000F0, 0x2C}}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write32(0x20B380, c.ring);
        mox_write8(0x20B382 + 4, 0x77);
        mox_write8(0x20B3A2, 0x2C);
        mox_write8(0x20B3A3, c.send);
        for (uint32_t i = 1; i <= 3; i++) mox_write8(0x20B3A3 + i, uint8_t(0x11 * i));
        EXPECT_TRUE(call(sub_10083A).returned());
        EXPECT_EQ(bus_accesses(), c.expected);
        EXPECT_EQ(mox_read32(0x20B3A4), 0x00332211u);
    }
}

TEST_F(Sound, ThirtyTwoCodesBetweenTwoSendsAreLost) {
    mox_write32(0x20B380, 0x0303);
    for (uint32_t n = 0; n < 32; n++) request(sub_131901, 0x90 + n);
    EXPECT_EQ(mox_read8(0x20B381), 3u);
    EXPECT_EQ(send().first, -1);
}

TEST_F(Sound, MusicOrLevelRequest) {
    struct row {
        uint32_t r0;
        int music_request, fade_step, fade_in;  // -1: untouched
        bool queued;
        int level;
    };
    const row cases[] = {
        {0x0095, 0x95, 0, 0, false, -1},    // 149: the fader
        {0x2395, 0x95, 3, 2, false, -1},    // with both nibbles
        {0x0096, -1, -1, -1, true, -1},      // 150: queued at once
        {0x000F, -1, -1, -1, false, 60},     // 15: level 60
        {0x0000, -1, -1, -1, false, 0},      // 0: level 0
        {0x007F, -1, -1, -1, false, 0xFC},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.r0);
        SetUp();
        mox_write32(0x20B380, 0x0000);
        mox_write8(0x20AD5C, 0xEE);
        mox_write8(0x20AD61, 0xEE);
        mox_write8(0x20AD60, 0xEE);
        mox_write8(0x20B3A2, 0xEE);
        cpu.r[0] = c.r0;
        EXPECT_TRUE(call(sub_1339E2).returned());
        EXPECT_EQ(mox_read8(0x20AD5C), c.music_request < 0 ? 0xEE : c.music_request);
        EXPECT_EQ(mox_read8(0x20AD61), c.fade_step < 0 ? 0xEE : c.fade_step);
        EXPECT_EQ(mox_read8(0x20AD60), c.fade_in < 0 ? 0xEE : c.fade_in);
        EXPECT_EQ(mox_read8(0x20B381), c.queued ? 1u : 0u);
        EXPECT_EQ(mox_read8(0x20B3A2), c.level < 0 ? 0xEE : c.level);
        EXPECT_EQ(mox_read8(0x20B3A3) & 1, c.level < 0 ? 0 : 1);
    }
}

TEST_F(Sound, ObjectFormEndsTheObjectAndMakesItsRequest) {
    const uint32_t object = 0x2050A0;
    mox_write16(object, 0x8000);
    mox_write16(object + 134, 0x108A);
    cpu.r[20] = object;
    EXPECT_TRUE(call(sub_1339D9).returned());
    EXPECT_EQ(mox_read16(object), 0u);
    EXPECT_EQ(mox_read8(0x20AD5C), 0x8Au);
    EXPECT_EQ(mox_read8(0x20AD60), 1u);
}

// The level bytes the sound CPU gets over frames of the fader and the send.
class Fader : public Sound {
  protected:
    std::vector<int> levels;
    std::vector<int> codes;
    void frames(int n) {
        for (int i = 0; i < n; i++) {
            ASSERT_TRUE(call(sub_1338BE).returned());
            const auto [code, level] = send();
            if (level >= 0) levels.push_back(level);
            if (code >= 0) codes.push_back(code);
        }
    }
};

TEST_F(Fader, FadeInFrom62DownToZero) {
    mox_write8(0x20AD5C, 0x8C);  // music 140 requested with a fade-in
    mox_write8(0x20AD60, 1);
    mox_write8(0x20AD61, 1);     // one step a frame
    frames(34);
    std::vector<int> expected;
    for (int level = 62; level >= 0; level -= 2) expected.push_back(level);
    expected.push_back(0);  // one period after reaching 0: the level 0 again, then idle
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(codes, std::vector<int>{0x8C});
    EXPECT_EQ(mox_read8(0x20AD5B), 0u);
    EXPECT_EQ(mox_read8(0x20AD5D), 0x8Cu);
    EXPECT_EQ(mox_read8(0x20AD5E), 31u);  // the fade mark
}

TEST_F(Fader, FadeOutEveryThirdFrameThenTheNextMusic) {
    mox_write8(0x20AD5D, 0x81);  // music playing
    mox_write8(0x20B3A2, 56);
    mox_write8(0x20AD5C, 0x82);  // the next one, without a fade-in
    mox_write8(0x20AD61, 2);     // one step every third frame
    frames(1);
    EXPECT_EQ(mox_read8(0x20AD5B), 2u);
    EXPECT_EQ(mox_read8(0x20AD5E), 56u);
    frames(3 * 5);  // 58, 60, 62, 64 a period apart, then 63 stored, not sent, and the cut
    EXPECT_EQ(levels, (std::vector<int>{58, 60, 62, 64}));
    EXPECT_EQ(mox_read8(0x20B3A2), 63u);
    EXPECT_EQ(mox_read8(0x20AD5D), 0u);
    EXPECT_EQ(mox_read8(0x20AD5B), 0u);
    frames(1);  // the pending request starts, level 0
    EXPECT_EQ(codes, std::vector<int>{0x82});
    EXPECT_EQ(levels.back(), 0);
}

TEST_F(Fader, FadeStepZeroCutsAtOnceAndSectionEndDropsTheRequest) {
    for (const uint8_t flags : {uint8_t(0x00), uint8_t(0x20)}) {
        SCOPED_TRACE(int(flags));
        SetUp();
        levels.clear();
        codes.clear();
        mox_write8(0x20AD5D, 0x81);
        mox_write8(0x20AD5C, 0x83);
        mox_write8(0x20AD61, 0);
        mox_write8(0x20AC03, flags);
        frames(1);
        EXPECT_EQ(mox_read8(0x20AD5D), 0u);
        EXPECT_EQ(mox_read8(0x20AD5C), flags ? 0u : 0x83u);
        frames(1);
        EXPECT_EQ(codes, flags ? std::vector<int>{} : std::vector<int>{0x83});
    }
}

TEST_F(Fader, StateZerosCallReturnsToAnAddressMadeFromItsSlotsEntry) {
    // State 0 runs in the branch table's slot at 0x1338D6; its CALL of the
    // request pushes the return address made from that routine's entry,
    // right below the caller's return address.
    mox_write8(0x20AD5C, 0x8C);
    frames(1);
    const uint32_t pushed = mox_read32(0x20FF00 - 8);
    EXPECT_EQ(pushed, v60_made_return(0x1338D6, 1));
    EXPECT_EQ(v60_find_code(pushed), nullptr);
    EXPECT_EQ(codes, std::vector<int>{0x8C});
}

TEST_F(Fader, IdlesWhileBitSevenIsSet) {
    mox_write8(0x20AD5C, 0x8C);
    mox_write32(0x20AC08, 0x80);
    frames(3);
    EXPECT_EQ(mox_read8(0x20AD5C), 0x8Cu);
    EXPECT_EQ(codes, std::vector<int>{});
}

}  // namespace
