#include "game/fighters/tests/e_reactions_fixture.h"

#include <gtest/gtest.h>

namespace fighters_e_test {

v60_code reaction_code(uint8_t state) {
    namespace e = fighters::e;
    switch (state) {
    case 27: return [] { e::block_1101FC(); };
    case 31: case 33: case 37: case 39: return [] { e::block_10F90F(0x10F90F); };
    case 32: case 38: return [] { e::block_10F90F(0x10F915); };
    case 34: return [] { e::block_10FA1C(); };
    case 35: return [] { e::block_10F9D9(0x10F9DF); };
    case 36: return [] { e::block_10FD19(); };
    case 40: return [] { e::block_10FD3E(); };
    case 41: case 43: case 54: return [] { e::block_10F9D9(0x10F9D9); };
    case 42: return [] { e::block_10FDB9(); };
    case 44: case 57: case 58: return [] { e::block_10FDFF(); };
    case 45: return [] { e::block_10FE2A(); };
    case 46: case 47: return [] { e::block_10FF51(); };
    case 48: return [] { e::block_10FFA3(); };
    case 49: return [] { e::block_11002A(); };
    case 50: return [] { e::block_11008C(); };
    case 51: return [] { e::block_1100D5(); };
    case 52: return [] { e::block_10FC1E(); };
    case 53: return [] { e::block_10F9F0(); };
    case 55: return [] { e::block_10F938(); };
    case 56: return [] { e::block_10F98D(); };
    case 59: return [] { e::block_110230(0x11025C); };
    case 60: return [] { e::block_110230(0x11029F); };
    default: break;
    }
    ADD_FAILURE() << "no reaction state " << int(state);
    return [] {};
}

}  // namespace fighters_e_test
