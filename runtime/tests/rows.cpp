/*
 * Supplies the dispatch table that v60_find_code searches, with rows that count each run and then
 * do whatever action a test has set. Address list, counters and actions share one index, so
 * ADDRESSES and the template arguments in v60_code_entries must keep the same order.
 */
#include "runtime/tests/rows.h"

#include <cstdlib>

#include "runtime/v60.h"

namespace rows {

namespace {

constexpr uint32_t ADDRESSES[] = {FIRST, A, B, C, D, RESET};
constexpr unsigned COUNT = sizeof ADDRESSES / sizeof ADDRESSES[0];

unsigned run_counts[COUNT];
std::function<void()> actions[COUNT];

unsigned index_of(uint32_t address) {
    for (unsigned i = 0; i < COUNT; i++)
        if (ADDRESSES[i] == address) return i;
    std::abort();  // a test asked for a row the table does not have
}

template <unsigned I>
void row() {
    run_counts[I] += 1;
    if (actions[I]) actions[I]();
}

}  // namespace

void clear() {
    for (unsigned i = 0; i < COUNT; i++) {
        run_counts[i] = 0;
        actions[i] = nullptr;
    }
}

unsigned runs(uint32_t address) { return run_counts[index_of(address)]; }
std::function<void()> &action(uint32_t address) { return actions[index_of(address)]; }

}  // namespace rows

// Rows must stay in ascending address order, because v60_find_code finds them by binary search.
extern const v60_code_entry v60_code_entries[] = {
    {rows::FIRST, rows::row<0>}, {rows::A, rows::row<1>}, {rows::B, rows::row<2>},
    {rows::C, rows::row<3>},     {rows::D, rows::row<4>}, {rows::RESET, rows::row<5>},
};
extern const uint32_t v60_code_entry_count = sizeof v60_code_entries / sizeof v60_code_entries[0];
