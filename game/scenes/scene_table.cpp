// scene_table: one 3-byte branch slot per scene_index, each going on at its
// scene's start routine. Slot 13 runs one instruction and falls into slot 14,
// so both start the result scene.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_102B2B);
V60_EXTERN(sub_102C01);
V60_EXTERN(sub_102F6A);
V60_EXTERN(sub_1030DA);
V60_EXTERN(sub_103264);
V60_EXTERN(sub_103373);
V60_EXTERN(sub_103604);
V60_EXTERN(sub_1036DA);
V60_EXTERN(sub_10281C);
V60_EXTERN(sub_102728);
V60_EXTERN(sub_10288A);
V60_EXTERN(sub_1029BD);
V60_EXTERN(sub_1034AD);
V60_EXTERN(sub_0630DC);

namespace {

// Slots 13 and 14: slot 13's instruction, then slot 14's branch.
void result_slots(uint32_t entry) {
    if (entry == 0x10271F) V60_I(0x10271F, "NOP", {});
    V60_JMP(0x102722, sub_0630DC);
}

}  // namespace

// Scene 0: a stage scene.
V60_ENTRY(sub_1026F8) { V60_JMP(0x1026F8, sub_102B2B); }
// Scene 1: a stage scene.
V60_ENTRY(sub_1026FB) { V60_JMP(0x1026FB, sub_102C01); }
// Scene 2: a stage scene.
V60_ENTRY(sub_1026FE) { V60_JMP(0x1026FE, sub_102F6A); }
// Scene 3: a stage scene.
V60_ENTRY(sub_102701) { V60_JMP(0x102701, sub_1030DA); }
// Scene 4: a stage scene.
V60_ENTRY(sub_102704) { V60_JMP(0x102704, sub_103264); }
// Scene 5: a stage scene.
V60_ENTRY(sub_102707) { V60_JMP(0x102707, sub_103373); }
// Scene 6: a stage scene.
V60_ENTRY(sub_10270A) { V60_JMP(0x10270A, sub_103604); }
// Scene 7: a stage scene.
V60_ENTRY(sub_10270D) { V60_JMP(0x10270D, sub_1036DA); }
// Scene 8: the timed-group scene.
V60_ENTRY(sub_102710) { V60_JMP(0x102710, sub_10281C); }
// Scene 9: a timed sprite scene.
V60_ENTRY(sub_102713) { V60_JMP(0x102713, sub_102728); }
// Scene 10: a timed sprite scene.
V60_ENTRY(sub_102716) { V60_JMP(0x102716, sub_10288A); }
// Scene 11: the palette-animated scene.
V60_ENTRY(sub_102719) { V60_JMP(0x102719, sub_1029BD); }
// Scene 12: a stage scene.
V60_ENTRY(sub_10271C) { V60_JMP(0x10271C, sub_1034AD); }
// Scene 13: one instruction, then on as scene 14.
V60_ENTRY(sub_10271F) { result_slots(0x10271F); }
// Scene 14: the result scene.
V60_ENTRY(sub_102722) { result_slots(0x102722); }
