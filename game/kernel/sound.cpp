// The sound request queue (reset, filtered and unfiltered requests), the
// music fader and the music or level request.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_1318D7);
V60_EXTERN(sub_1339E2);

// Queue reset: read index 0, write index 1 and code 0 pending; the sound CPU
// runs; level 0.
V60_ENTRY(sub_1318B4) {
    V60_I(0x1318B4, "MOV.W #0x100, sound_ring", mox_write32(SOUND_RING, 0x100));
    V60_I(0x1318B5, "MOV.B 0xC0001C, r0", v60_set8(cpu.r[0], mox_read8(IO_CONTROL)));
    V60_I(0x1318B6, "OR.B #4, r0", v60_or8_r(cpu.r[0], 4));
    V60_I(0x1318B7, "MOV.B r0, 0xC0001C", mox_write8(IO_CONTROL, uint8_t(cpu.r[0])));
    V60_I(0x1318B8, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
    V60_I(0x1318B9, "MOV.B #0, sound_level", mox_write8(SOUND_LEVEL, 0));
    V60_RET(0x1318BA);
}

namespace {

// One block with three entries: the filtered request at 0x1318D7, the
// unfiltered one at 0x131901 and their shared append at 0x131903.
void sound_request(uint32_t entry) {
    if (entry == 0x131901) goto L131901;
    if (entry == 0x131903) goto L131903;
    V60_I(0x1318D7, "PUSH r2", v60_push(cpu.r[2]));
    V60_I(0x1318D8, "PUSH r1", v60_push(cpu.r[1]));
    // In attract and demo play a code is dropped when demo sound is off or
    // its bit of the attract mask is set.
    V60_I(0x1318D9, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x1318DA, BE, L131903);
    V60_I(0x1318DB, "CMP.B #0, setting_demo_sound", v60_cmp8_m(SETTING_DEMO_SOUND, 0));
    V60_B(0x1318DC, BE, L131908);
    V60_I(0x1318DD, "MOVZ.BW r0, r2", cpu.r[2] = cpu.r[0] & 0xFF);
    V60_I(0x1318DE, "SHL.W #-5, r2", v60_shl32_r(cpu.r[2], -5));
    V60_I(0x1318DF, "MOVZ.BW r0, r1", cpu.r[1] = cpu.r[0] & 0xFF);
    V60_I(0x1318E0, "AND.W #31, r1", v60_and32_r(cpu.r[1], 31));
    V60_I(0x1318E1, "TEST1 r1, 0x13191B[r2*4]", v60_test1(ATTRACT_SOUND_MASK + 4 * cpu.r[2], cpu.r[1]));
    V60_B(0x1318E2, BE, L131903);
    V60_BR(0x1318E3, L131908);
L131901:
    V60_I(0x131901, "PUSH r2", v60_push(cpu.r[2]));
    V60_I(0x131902, "PUSH r1", v60_push(cpu.r[1]));
L131903:
    // Append without looking at the read index: a 32nd code empties the ring.
    V60_I(0x131903, "MOVZ.BW sound_ring.write, r1", cpu.r[1] = mox_read8(SOUND_RING_WRITE));
    V60_I(0x131904, "MOV.B r0, 0x20B382[r1]", mox_write8(SOUND_RING_CODES + cpu.r[1], uint8_t(cpu.r[0])));
    V60_I(0x131905, "ADD.B #1, r1", v60_add8_r(cpu.r[1], 1));
    V60_I(0x131906, "AND.B #0x1F, r1", v60_and8_r(cpu.r[1], 0x1F));
    V60_I(0x131907, "MOV.B r1, sound_ring.write", mox_write8(SOUND_RING_WRITE, uint8_t(cpu.r[1])));
L131908:
    V60_I(0x131908, "POP r1", cpu.r[1] = v60_pop());
    V60_I(0x131909, "POP r2", cpu.r[2] = v60_pop());
    V60_RET(0x13190A);
}

}  // namespace

V60_ENTRY(sub_1318D7) { sound_request(0x1318D7); }
V60_ENTRY(sub_131901) { sound_request(0x131901); }
V60_ENTRY(sub_131903) { sound_request(0x131903); }

// Music fader, once per game frame: idles while frame_request_bits bit 7 is
// set, else runs the state in music_fader_state through its branch table.
V60_ENTRY(sub_1338BE) {
    V60_I(0x1338BE, "TEST1 #7, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 7));
    V60_B(0x1338BF, BNE, L1338C3);
    V60_I(0x1338C0, "MOVZ.BW music_fader_state, r0", cpu.r[0] = mox_read8(MUSIC_FADER_STATE));
    V60_JMP_AT(0x1338C1, v60_slot(0x1338C1, 0x1338D6, cpu.r[0], 3));  // JMP 0x1338D6[r0*3]
L1338C3:
    V60_RET(0x1338C3);
}

namespace {

// The fader's states 0-2 and the cut they share, run in place by the branch
// table's slots from the target of their BR. State 0 runs inside the slot
// routine at 0x1338D6, whose entry makes the return address of its CALL.
void music_fader(uint32_t target) {
    if (target == 0x1338FB) goto L1338FB;
    if (target == 0x13390A) goto L13390A;

    // State 0: start a waiting request, or fade out or cut the playing music.
    V60_I(0x1338DF, "CMP.B #0, music_request", v60_cmp8_m(MUSIC_REQUEST, 0));
    V60_B(0x1338E0, BE, L1338FA);
    V60_I(0x1338E1, "CMP.B #0, music_current", v60_cmp8_m(MUSIC_CURRENT, 0));
    V60_B(0x1338E2, BNE, L1338F0);
    V60_I(0x1338E3, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));  // the start level
    V60_I(0x1338E4, "CMP.B #0, music_fade_in", v60_cmp8_m(MUSIC_FADE_IN, 0));
    V60_B(0x1338E5, BE, L1338E9);
    V60_I(0x1338E6, "MOV.B #1, music_fader_state", mox_write8(MUSIC_FADER_STATE, 1));
    // The mark 31 and the counter 0.
    V60_I(0x1338E7, "MOV.H #31, music_fade_mark", mox_write16(MUSIC_FADE_MARK, 31));
    V60_I(0x1338E8, "MOV.B #62, r1", v60_set8(cpu.r[1], 62));
L1338E9:
    V60_I(0x1338E9, "MOV.B music_request, music_current", v60_move8(MUSIC_CURRENT, MUSIC_REQUEST));
    V60_I(0x1338EA, "MOVZ.BW music_request, r0", cpu.r[0] = mox_read8(MUSIC_REQUEST));
    V60_CALL(0x1338EB, v60_made_return(0x1338D6, 1), sub_1318D7);  // keeps r1
    V60_I(0x1338EC, "MOV.B #0, music_request", mox_write8(MUSIC_REQUEST, 0));
    V60_I(0x1338ED, "MOV.B r1, sound_level", mox_write8(SOUND_LEVEL, uint8_t(cpu.r[1])));
    V60_I(0x1338EE, "SET1 #0, sound_level_send", v60_set1(SOUND_LEVEL_SEND, 0));
    V60_RET(0x1338EF);
L1338F0:
    V60_I(0x1338F0, "CMP.B #0, music_fade_step", v60_cmp8_m(MUSIC_FADE_STEP, 0));
    V60_B(0x1338F1, BE, L1338F5);
    V60_I(0x1338F2, "MOV.B #2, music_fader_state", mox_write8(MUSIC_FADER_STATE, 2));
    // The mark takes the level, the counter 0.
    V60_I(0x1338F3, "MOVZ.BH sound_level, music_fade_mark", mox_write16(MUSIC_FADE_MARK, mox_read8(SOUND_LEVEL)));
    V60_RET(0x1338F4);
L1338F5:
    // Cut: no music; a pending request is dropped at the end of a section.
    V60_I(0x1338F5, "MOV.B #0, music_fader_state", mox_write8(MUSIC_FADER_STATE, 0));
    V60_I(0x1338F6, "MOV.B #0, music_current", mox_write8(MUSIC_CURRENT, 0));
    V60_I(0x1338F7, "TEST1 #5, game_flags", v60_test1(GAME_FLAGS, 5));
    V60_B(0x1338F8, BE, L1338FA);
    V60_I(0x1338F9, "MOV.B #0, music_request", mox_write8(MUSIC_REQUEST, 0));
L1338FA:
    V60_RET(0x1338FA);

L1338FB:
    // State 1, fade-in: the level falls by 2 a period, to 0 and once more.
    // The period: every frame for fade step 1, else every third.
    V60_I(0x1338FB, "ADD.B #1, music_fade_counter", v60_add8_m(MUSIC_FADE_COUNTER, 1));
    V60_I(0x1338FC, "MOV.B #3, r0", v60_set8(cpu.r[0], 3));
    V60_I(0x1338FD, "CMP.B #1, music_fade_step", v60_cmp8_m(MUSIC_FADE_STEP, 1));
    V60_B(0x1338FE, BNE, L133900);
    V60_I(0x1338FF, "MOV.B #1, r0", v60_set8(cpu.r[0], 1));
L133900:
    V60_I(0x133900, "CMP.B r0, music_fade_counter", v60_cmp8_m(MUSIC_FADE_COUNTER, cpu.r[0]));
    V60_B(0x133901, BL, L133909);
    V60_I(0x133902, "MOV.B #0, music_fade_counter", mox_write8(MUSIC_FADE_COUNTER, 0));
    V60_I(0x133903, "CMP.B #2, sound_level", v60_cmp8_m(SOUND_LEVEL, 2));
    V60_B(0x133904, BNL, L133907);
    V60_I(0x133905, "MOV.B #2, sound_level", mox_write8(SOUND_LEVEL, 2));
    V60_I(0x133906, "MOV.B #0, music_fader_state", mox_write8(MUSIC_FADER_STATE, 0));
L133907:
    V60_I(0x133907, "SUB.B #2, sound_level", v60_sub8_m(SOUND_LEVEL, 2));
    V60_I(0x133908, "SET1 #0, sound_level_send", v60_set1(SOUND_LEVEL_SEND, 0));
L133909:
    V60_RET(0x133909);

L13390A:
    // State 2, fade-out: the level rises by 2 a period; at 63 the music is cut.
    V60_I(0x13390A, "ADD.B #1, music_fade_counter", v60_add8_m(MUSIC_FADE_COUNTER, 1));
    V60_I(0x13390B, "MOV.B #3, r0", v60_set8(cpu.r[0], 3));
    V60_I(0x13390C, "CMP.B #1, music_fade_step", v60_cmp8_m(MUSIC_FADE_STEP, 1));
    V60_B(0x13390D, BNE, L13390F);
    V60_I(0x13390E, "MOV.B #1, r0", v60_set8(cpu.r[0], 1));
L13390F:
    V60_I(0x13390F, "CMP.B r0, music_fade_counter", v60_cmp8_m(MUSIC_FADE_COUNTER, cpu.r[0]));
    V60_B(0x133910, BL, L133918);
    V60_I(0x133911, "MOV.B #0, music_fade_counter", mox_write8(MUSIC_FADE_COUNTER, 0));
    V60_I(0x133912, "CMP.B #63, sound_level", v60_cmp8_m(SOUND_LEVEL, 63));
    V60_B(0x133913, BL, L133916);
    V60_I(0x133914, "MOV.B #63, sound_level", mox_write8(SOUND_LEVEL, 63));
    V60_BR(0x133915, L1338F5);
L133916:
    V60_I(0x133916, "ADD.B #2, sound_level", v60_add8_m(SOUND_LEVEL, 2));
    V60_I(0x133917, "SET1 #0, sound_level_send", v60_set1(SOUND_LEVEL_SEND, 0));
L133918:
    V60_RET(0x133918);
}

}  // namespace

// The fader's branch table: one BR per state.
V60_ENTRY(sub_1338D6) { V60_I(0x1338D6, "BR 1338DF", music_fader(0x1338DF)); }
V60_ENTRY(sub_1338D9) { V60_I(0x1338D9, "BR 1338FB", music_fader(0x1338FB)); }
V60_ENTRY(sub_1338DC) { V60_I(0x1338DC, "BR 13390A", music_fader(0x13390A)); }

namespace {

// The music or level request, at 0x1339E2, and its object handler form at
// 0x1339D9, which ends the object and takes the request from its +134.
void music_or_level(uint32_t entry) {
    if (entry == 0x1339E2) goto L1339E2;
    V60_I(0x1339D9, "MOV.H #0, [r20]", mox_write16(cpu.r[20], 0));
    V60_I(0x1339DA, "MOV.H 134[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] + 134)));
L1339E2:
    V60_I(0x1339E2, "CMP.B #128, r0", v60_cmp8(cpu.r[0], 128));
    V60_B(0x1339E3, BL, L1339EF);
    V60_I(0x1339E4, "CMP.B #150, r0", v60_cmp8(cpu.r[0], 150));
    V60_B(0x1339E5, BNL, L1339F4);
    // Codes 128-149: a music request for the fader, with its two nibbles.
    V60_I(0x1339E6, "MOV.B r0, music_request", mox_write8(MUSIC_REQUEST, uint8_t(cpu.r[0])));
    V60_I(0x1339E7, "MOVZ.HW r0, r1", cpu.r[1] = cpu.r[0] & 0xFFFF);
    V60_I(0x1339E8, "SHL.W #-8, r1", v60_shl32_r(cpu.r[1], -8));
    V60_I(0x1339E9, "AND.B #0x0F, r1", v60_and8_r(cpu.r[1], 0x0F));
    V60_I(0x1339EA, "MOV.B r1, music_fade_step", mox_write8(MUSIC_FADE_STEP, uint8_t(cpu.r[1])));
    V60_I(0x1339EB, "MOVZ.HW r0, r1", cpu.r[1] = cpu.r[0] & 0xFFFF);
    V60_I(0x1339EC, "SHL.W #-12, r1", v60_shl32_r(cpu.r[1], -12));
    V60_I(0x1339ED, "MOV.B r1, music_fade_in", mox_write8(MUSIC_FADE_IN, uint8_t(cpu.r[1])));
    V60_RET(0x1339EE);
L1339EF:
    // Codes 0-127: the sound level, code x 4.
    V60_I(0x1339EF, "MOV.B r0, r1", v60_set8(cpu.r[1], cpu.r[0]));
    V60_I(0x1339F0, "SHL.B #2, r1", v60_shl8_r(cpu.r[1], 2));
    V60_I(0x1339F1, "MOV.B r1, sound_level", mox_write8(SOUND_LEVEL, uint8_t(cpu.r[1])));
    V60_I(0x1339F2, "SET1 #0, sound_level_send", v60_set1(SOUND_LEVEL_SEND, 0));
    V60_RET(0x1339F3);
L1339F4:
    // Codes 150-255: queued at once.
    V60_JMP(0x1339F4, sub_1318D7);
}

}  // namespace

V60_ENTRY(sub_1339D9) { music_or_level(0x1339D9); }
V60_ENTRY(sub_1339E2) { music_or_level(0x1339E2); }
