// The benchmark dispatches nothing: an empty table.
#include "runtime/v60.h"

extern const v60_code_entry v60_code_entries[] = {{0, nullptr}};
extern const uint32_t v60_code_entry_count = 0;
