// Fighter module C's move starts, the slots of requests 42 and 45 to 54
// that the attack-button code also reaches as the move start table: the
// combo choosers (state 12 from states 10 and 11, else state 10), the
// starters of states 12 and 14 to 20, each queueing its sound and setting
// its hit sound and hit shake before fighter_start_move with class 0, and
// request 54's state 21 at frame 1 with class 0x80, which sets its fields
// itself and keeps the previous move's hit sound and shake.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_109276);  // the state-10 set-up, below
V60_EXTERN(sub_109288);  // request 46, below
V60_EXTERN(sub_109292);  // the state-12 set-up, below
V60_EXTERN(sub_1093AE);  // fighter_start_move with class 0
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The combo choosers' first steps at pc: sound 236, hit sound 193; from
// state 11 or else 10 (in that order) the branch to next (the state-12
// set-up or request 46's sound before it). False when it branched.
[[nodiscard]] bool chooser(uint32_t pc, v60_code next) {
    V60_I(pc, "MOV.W #236, r0", cpu.r[0] = c::STRIKE_SOUND);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    V60_I(pc + 2, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), c::HIT_SOUND_PLAIN));
    V60_I(pc + 3, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 11));
    V60_I(pc + 4, "BE next", if (v60_e()) { next(); return false; });
    V60_I(pc + 5, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 10));
    V60_I(pc + 6, "BE next", if (v60_e()) { next(); return false; });
    return true;
}

// A move starter at pc: its sound, hit sound, the state counter 0 where
// the move has two phases or a window (clear), hit shake, state and script
// in r1 and r10. The caller branches or falls into fighter_start_move.
[[nodiscard]] bool starter(uint32_t pc, uint8_t sound, uint8_t hit_sound, bool clear, uint8_t shake, uint8_t state,
                           uint32_t script) {
    V60_I(pc++, "MOV.W #sound, r0", cpu.r[0] = sound);
    V60_HCALL(pc, pc + 1, sub_1318D7);
    pc++;
    V60_I(pc++, "MOV.B #hit_sound, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), hit_sound));
    if (clear) V60_I(pc++, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(pc++, "MOV.B #shake, 124[r20]", mox_write8(own(HIT_SHAKE), shake));
    V60_I(pc++, "MOV.W #state, r1", cpu.r[1] = state);
    V60_I(pc++, "MOV.W #script, r10", cpu.r[10] = script);
    return true;
}

// The starter and its branch to fighter_start_move with class 0.
void start(uint32_t pc, uint8_t sound, uint8_t hit_sound, bool clear, uint8_t shake, uint8_t state,
           uint32_t script) {
    V60_GO(starter(pc, sound, hit_sound, clear, shake, state, script));
    V60_JMP(pc + (clear ? 7 : 6), sub_1093AE);
}

}  // namespace

// Request 42 (move index -3, nothing in reach), the combo chooser: sound
// 236, hit sound 193; state 12 from states 11 and 10 (no second sound),
// else state 10.
V60_ENTRY(sub_109238) {
    V60_GO(chooser(0x109238, sub_109292));
    V60_JMP(0x10923F, sub_109276);
}

// Request 45 (move index 0), the combo chooser: as request 42, but from
// states 11 and 10 through request 46, which queues sound 236 again; else
// on into the state-10 set-up.
V60_ENTRY(sub_109258) {
    V60_GO(chooser(0x109258, sub_109288));
    sub_109276();
}

// The state-10 set-up: hit shake 8, state 10 with 0x10AB18 through
// fighter_start_move with class 0.
V60_ENTRY(sub_109276) {
    V60_I(0x109276, "MOV.B #8, 124[r20]", mox_write8(own(HIT_SHAKE), c::SHAKE_PLAIN));
    V60_I(0x109277, "MOV.W #10, r1", cpu.r[1] = 10);
    V60_I(0x109278, "MOV.W #0x10AB18, r10", cpu.r[10] = c::ANIM_MOVE_10);
    V60_JMP(0x109279, sub_1093AE);
}

// Request 46 (move index 1): sound 236, then on into the state-12 set-up.
V60_ENTRY(sub_109288) {
    V60_I(0x109288, "MOV.W #236, r0", cpu.r[0] = c::STRIKE_SOUND);
    V60_CALL(0x109289, 0x10928A, sub_1318D7);
    sub_109292();
}

// The state-12 set-up: hit sound 193, hit shake 8, state 12 with 0x10ABB0
// through fighter_start_move with class 0.
V60_ENTRY(sub_109292) {
    V60_I(0x109292, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), c::HIT_SOUND_PLAIN));
    V60_I(0x109293, "MOV.B #8, 124[r20]", mox_write8(own(HIT_SHAKE), c::SHAKE_PLAIN));
    V60_I(0x109294, "MOV.W #12, r1", cpu.r[1] = 12);
    V60_I(0x109295, "MOV.W #0x10ABB0, r10", cpu.r[10] = c::ANIM_MOVE_12);
    V60_JMP(0x109296, sub_1093AE);
}

// Request 47 (move index 2): sound 190, hit sound 193, state counter 0, no
// shake; state 14 with 0x10AC0E.
V60_ENTRY(sub_1092AA) { start(0x1092AA, c::SWING_SOUND, c::HIT_SOUND_PLAIN, true, 0, 14, c::ANIM_MOVE_14); }
// Request 48 (move index 3): sound 190, hit sound 193, state counter 0, no
// shake; state 15 with 0x10AC60.
V60_ENTRY(sub_1092D1) { start(0x1092D1, c::SWING_SOUND, c::HIT_SOUND_PLAIN, true, 0, 15, c::ANIM_MOVE_15); }
// Request 49 (move index 4): sound 236, hit sound 178, shake 8 with the
// pulse; state 16 with 0x10ACAC.
V60_ENTRY(sub_1092F8) { start(0x1092F8, c::STRIKE_SOUND, c::HIT_SOUND_16, false, c::SHAKE_PULSED, 16, c::ANIM_MOVE_16); }
// Request 50 (move index 5): sound 190, hit sound 187, shake 16 with the
// pulse; state 17 with 0x10AD0A.
V60_ENTRY(sub_10931C) { start(0x10931C, c::SWING_SOUND, c::HIT_SOUND_17, false, c::SHAKE_LONG, 17, c::ANIM_MOVE_17); }
// Request 51 (move index 6): sound 236, hit sound 248, shake 8 with the
// pulse; state 18 with 0x10AD48.
V60_ENTRY(sub_10933F) { start(0x10933F, c::STRIKE_SOUND, c::HIT_SOUND_18, false, c::SHAKE_PULSED, 18, c::ANIM_MOVE_18); }
// Request 52 (move index 7): sound 236, hit sound 249, state counter 0,
// shake 8; state 19 with 0x10ADA6.
V60_ENTRY(sub_109362) { start(0x109362, c::STRIKE_SOUND, c::HIT_SOUND_LATE, true, c::SHAKE_PLAIN, 19, c::ANIM_MOVE_19); }
// Request 53 (move index 8): sound 236, hit sound 249, state counter 0,
// shake 8; state 20 with 0x10ADDE, falling into fighter_start_move's
// class-0 entry behind it.
V60_ENTRY(sub_109389) {
    V60_GO(starter(0x109389, c::STRIKE_SOUND, c::HIT_SOUND_LATE, true, c::SHAKE_PLAIN, 20, c::ANIM_MOVE_20));
    sub_1093AE();
}

// Request 54 (move index 9): state 21 with 0x10ADFE at frame 1, class
// 0x80, frame timer 1, r0 = 0, shake timer and both speed pairs 0, the
// queued-attack bit cleared, sound 236 (hit sound, hit shake and state
// counter kept); the frame's end.
V60_ENTRY(sub_1093DE) {
    V60_I(0x1093DE, "MOV.B #21, 61[r20]", mox_write8(own(OBJ_STATE), 21));
    V60_I(0x1093DF, "MOV.W #0x10ADFE, 52[r20]", mox_write32(own(OBJ_ANIM), c::ANIM_MOVE_21));
    V60_I(0x1093E0, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
    V60_I(0x1093E1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1093E2, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x1093E3, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1093E4, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x1093E5, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x1093E6, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x1093E7, "AND.H #0xBFFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xBFFF));
    V60_I(0x1093E8, "MOV.W #236, r0", cpu.r[0] = c::STRIKE_SOUND);
    V60_CALL(0x1093E9, 0x1093EA, sub_1318D7);
    V60_JMP(0x1093EA, sub_10A4B5);
}
