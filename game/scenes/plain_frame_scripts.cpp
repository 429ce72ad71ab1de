// The stage frame scripts without an event sequence: the frame's passes in
// their fixed order (palette animation, spawn list, chaser refresh,
// objects, sprite list, camera and sections, map streaming, scroll
// registers, shake), some stages with a pass of their own or one left out.
// Each changes r0 and what its passes change.
#include "game/scenes/framework.h"
#include "game/scenes/step_scripts.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_0654E0);  // camera and section controller
V60_EXTERN(sub_06AE5A);  // stage objects of stage 23
V60_EXTERN(sub_104079);  // layer 3's page cycle
V60_EXTERN(sub_104773);  // bob step
V60_EXTERN(sub_1047B2);  // second-camera scroller
V60_EXTERN(sub_1049A1);  // layer 2's fixed pages
V60_EXTERN(sub_104EB8);  // shake step
V60_EXTERN(sub_130D20);  // camera-to-scroll update
V60_EXTERN(sub_13295B);  // sprite list builder
V60_EXTERN(sub_1337F2);  // map streaming step

namespace {

// The passes 1-5 from pc: palette animation, spawn list, chasers, objects,
// sprite list. Five instructions.
[[nodiscard]] bool first_passes(uint32_t pc) {
    V60_HGO(stage_object_passes(pc));
    V60_HCALL(pc + 4, pc + 5, sub_13295B);
    return true;
}

}  // namespace

// Stage 1: the common passes with layer 3's page cycle after the sprite list.
V60_ENTRY(sub_104042) {
    V60_GO(first_passes(0x104042));
    V60_CALL(0x104047, 0x104048, sub_104079);
    V60_CALL(0x104048, 0x104049, sub_0654E0);
    V60_CALL(0x104049, 0x10404A, sub_1337F2);
    V60_CALL(0x10404A, 0x10404B, sub_130D20);
    V60_CALL(0x10404B, 0x10404C, sub_104EB8);
    V60_RET(0x10404C);
}

// The common pass (stages 2, 4, 13, 14, 18, 20, 30, 33).
V60_ENTRY(sub_1040C5) {
    V60_GO(stage_object_passes(0x1040C5));
    V60_GO(stage_frame_passes(0x1040C9));
    V60_RET(0x1040CE);
}

// Stages 12 and 16: the common passes with layer 2's fixed pages after the
// camera.
V60_ENTRY(sub_10496A) {
    V60_GO(first_passes(0x10496A));
    V60_CALL(0x10496F, 0x104970, sub_0654E0);
    V60_CALL(0x104970, 0x104971, sub_1049A1);
    V60_CALL(0x104971, 0x104972, sub_1337F2);
    V60_CALL(0x104972, 0x104973, sub_130D20);
    V60_CALL(0x104973, 0x104974, sub_104EB8);
    V60_RET(0x104974);
}

// Stage 23: no map streaming; its stage objects after the scroll update.
V60_ENTRY(sub_104C3D) {
    V60_GO(first_passes(0x104C3D));
    V60_CALL(0x104C42, 0x104C43, sub_0654E0);
    V60_CALL(0x104C43, 0x104C44, sub_130D20);
    V60_CALL(0x104C44, 0x104C45, sub_06AE5A);
    V60_CALL(0x104C45, 0x104C46, sub_104EB8);
    V60_RET(0x104C46);
}

// Stages 24-27 and 29: the common passes without map streaming.
V60_ENTRY(sub_104E55) {
    V60_GO(first_passes(0x104E55));
    V60_CALL(0x104E5A, 0x104E5B, sub_0654E0);
    V60_CALL(0x104E5B, 0x104E5C, sub_130D20);
    V60_CALL(0x104E5C, 0x104E5D, sub_104EB8);
    V60_RET(0x104E5D);
}

// Stage 28: no map streaming; the bob step and the second camera's
// scroller after the camera.
V60_ENTRY(sub_104E83) {
    V60_GO(first_passes(0x104E83));
    V60_CALL(0x104E88, 0x104E89, sub_0654E0);
    V60_CALL(0x104E89, 0x104E8A, sub_104773);
    V60_CALL(0x104E8A, 0x104E8B, sub_1047B2);
    V60_CALL(0x104E8B, 0x104E8C, sub_130D20);
    V60_CALL(0x104E8C, 0x104E8D, sub_104EB8);
    V60_RET(0x104E8D);
}
