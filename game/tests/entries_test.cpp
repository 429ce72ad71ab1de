// The dispatch table generated from the translated routines of game/.
#include <gtest/gtest.h>

#include "runtime/v60.h"

namespace {

// Walks the generated table once, checking each row by itself, against the row before it and
// through v60_find_code; an empty table passes.
TEST(GameTable, RowsAreStrictlyAscendingAndEachIsFoundByItsAddress) {
    for (uint32_t i = 0; i < v60_code_entry_count; i++) {
        const v60_code_entry &row = v60_code_entries[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " at " << std::hex << row.address);
        EXPECT_LE(row.address, 0xFFFFFFu);
        EXPECT_NE(row.code, nullptr);
        if (i > 0) {
            // Equal neighbours fail too, so no address can have two rows.
            EXPECT_LT(v60_code_entries[i - 1].address, row.address);
        }
        EXPECT_EQ(v60_find_code(row.address), row.code);
    }
}

}  // namespace
