// Stand-ins of the hit requests' routines that the held and recoloured
// states call (the knock-back into state 37, state 48's palette back), for
// the ends' test program only, until those routines are translated: each
// records its call (ends_fixture.h) and returns. None is a translation.
#include "game/enemies/tests/ends_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_073882) {  // the knock-back into state 37
    ends_probe_entered(0x073882);
    V60_RET(0x073882);
}
V60_STAND_IN(sub_073A89) {  // state 48's own palette back
    ends_probe_entered(0x073A89);
    V60_RET(0x073A89);
}
