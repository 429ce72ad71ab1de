// The end of module B's frame: the steps every module shares
// (frame_tail_tests.h) with module B's four entries.
#include "game/fighters/tests/frame_tail_tests.h"

V60_EXTERN(sub_106F8D);
V60_EXTERN(sub_106F99);
V60_EXTERN(sub_106FD7);
V60_EXTERN(sub_1070BD);

namespace {

using namespace fighters_test;

constexpr frame_tail_entries MODULE_B = {sub_106F8D, sub_106F99, sub_106FD7, sub_1070BD};
INSTANTIATE_TEST_SUITE_P(ModuleB, FrameTailTest, ::testing::Values(MODULE_B));
INSTANTIATE_TEST_SUITE_P(ModuleB, FrameConnectTest, ::testing::Values(MODULE_B));

}  // namespace
