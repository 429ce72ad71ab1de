// Recording fakes (step_fakes.h): each notes its call and returns; the
// allocator and the player position check answer as the test asks. They
// are no translation and exist only in the step scripts' test program.
#include "game/scenes/tests/step_fakes.h"

#include "game/globals.h"
#include "runtime/kit.h"

namespace step_fakes {

// The fakes append here in call order. It is global and outlives a test, so the fixture empties it
// through reset, and each run of a script needs it cleared first to show that run alone.
std::vector<call> calls;
bool pool_full = false;
uint8_t deep_player = 0;

// Drops the recorded registers and section state, so that a test can compare a call order with a
// plain list of addresses.
std::vector<uint32_t> routines() {
    std::vector<uint32_t> v;
    for (const call &c : calls) v.push_back(c.routine);
    return v;
}

// Puts the answers back as well as the record: a pool left full by one test would otherwise change
// the next. A test sets its answers after this has run.
void reset() {
    calls.clear();
    pool_full = false;
    deep_player = 0;
}

}  // namespace step_fakes

namespace {
// Takes the snapshot at the moment of the call, so a value the script writes and later changes
// again can still be checked. It ends in the V60 return, so a fake must give its answer before
// calling it.
void noted(uint32_t address) {
    step_fakes::calls.push_back({address, cpu.r[2], cpu.r[20], mox_read8(game::SECTION_STATE)});
    V60_RET(address);
}
}  // namespace

// The passes.
V60_ENTRY(sub_130900) { noted(0x130900); }
V60_ENTRY(sub_064C1E) { noted(0x064C1E); }
V60_ENTRY(sub_13491C) { noted(0x13491C); }
V60_ENTRY(sub_132936) { noted(0x132936); }
V60_ENTRY(sub_13295B) { noted(0x13295B); }
V60_ENTRY(sub_0654E0) { noted(0x0654E0); }
V60_ENTRY(sub_1337F2) { noted(0x1337F2); }
V60_ENTRY(sub_130D20) { noted(0x130D20); }
V60_ENTRY(sub_104EB8) { noted(0x104EB8); }
V60_ENTRY(sub_1042C8) { noted(0x1042C8); }
V60_ENTRY(sub_104461) { noted(0x104461); }
V60_ENTRY(sub_1045FB) { noted(0x1045FB); }
V60_ENTRY(sub_104773) { noted(0x104773); }
V60_ENTRY(sub_1047B2) { noted(0x1047B2); }
V60_ENTRY(sub_104BC4) { noted(0x104BC4); }
V60_ENTRY(sub_069F5F) { noted(0x069F5F); }
// The services the steps call.
V60_ENTRY(sub_1365BF) { noted(0x1365BF); }
V60_ENTRY(sub_13647C) { noted(0x13647C); }
V60_ENTRY(sub_1042D9) { noted(0x1042D9); }
V60_ENTRY(sub_104328) { noted(0x104328); }
V60_ENTRY(sub_103AE8) { noted(0x103AE8); }
V60_ENTRY(sub_10462F) { noted(0x10462F); }
V60_ENTRY(sub_065AF3) { noted(0x065AF3); }
V60_ENTRY(sub_1048B3) {
    // Replaces the low byte alone; the upper 24 bits of r0 stay as the caller left them.
    cpu.r[0] = (cpu.r[0] & ~0xFFu) | step_fakes::deep_player;
    noted(0x1048B3);
}
V60_ENTRY(sub_06980C) {
    // A full pool leaves r19 as it was, so the caller has nothing but the carry to go by.
    if (step_fakes::pool_full) {
        v60_answer_carry(false);
    } else {
        cpu.r[19] = step_fakes::ALLOCATED;
        v60_answer_carry(true);
    }
    noted(0x06980C);
}
// The stage objects.
V60_ENTRY(sub_06B464) { noted(0x06B464); }
V60_ENTRY(sub_06B4DE) { noted(0x06B4DE); }
V60_ENTRY(sub_067FE8) { noted(0x067FE8); }
V60_ENTRY(sub_067E56) { noted(0x067E56); }
V60_ENTRY(sub_068A33) { noted(0x068A33); }
V60_ENTRY(sub_0692E6) { noted(0x0692E6); }
V60_ENTRY(sub_069D33) { noted(0x069D33); }
V60_ENTRY(sub_070000) { noted(0x070000); }
V60_ENTRY(sub_06A87E) { noted(0x06A87E); }
V60_ENTRY(sub_067E62) { noted(0x067E62); }
V60_ENTRY(sub_070CF8) { noted(0x070CF8); }
V60_ENTRY(sub_069D46) { noted(0x069D46); }
V60_ENTRY(sub_069F0A) { noted(0x069F0A); }
V60_ENTRY(sub_06A06C) { noted(0x06A06C); }
V60_ENTRY(sub_06A2C2) { noted(0x06A2C2); }
