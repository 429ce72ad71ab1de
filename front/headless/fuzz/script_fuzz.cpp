// Fuzz target of the input script reader: the input is the script file; a
// script that loads is applied at each of its events' frames.
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "front/headless/script.h"
#include "tools/fuzz_driver/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool board_ready = [] {
        static std::vector<uint8_t> program(0x200000);
        mox_init(program.data());
        return true;
    }();
    (void)board_ready;
    char message[256];
    mox_script *script = mox_script_load(fuzz_driver::memory_file(data, size), message, sizeof message);
    if (!script) return 0;
    mox_script_frames(script);
    for (size_t i = 0; i < script->event_count; i++) mox_script_apply(script, script->events[i].frame);
    mox_script_free(script);
    return 0;
}
