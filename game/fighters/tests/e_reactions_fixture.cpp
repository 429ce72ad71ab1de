/*
 * Turns a reaction state's number into its slot's code.
 */
#include "game/fighters/tests/e_reactions_fixture.h"

#include <gtest/gtest.h>

namespace fighters_e_test {

v60_code reaction_code(uint8_t state) {
    const v60_code code = v60_find_code(fighters::e::STATE_TABLE + 3 * state);
    // Not fatal: a null code is still returned.
    EXPECT_NE(code, nullptr) << "no slot of state " << int(state);
    return code;
}

}  // namespace fighters_e_test
