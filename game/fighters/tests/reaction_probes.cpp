// Probes of the slots of the reaction states that the hit requests enter,
// still pending, for the hit requests' test program only: each records its
// entry (its address, the registers and the fighter, fighter_fixture.h) and
// returns to the object executor, as a handler's end of frame would. None
// is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;


// State 31: recorded.
V60_STAND_IN(sub_107442) {
    probe_entered(0x107442);
    V60_RET(0x107442);
}

// State 32: recorded.
V60_STAND_IN(sub_107445) {
    probe_entered(0x107445);
    V60_RET(0x107445);
}

// State 33: recorded.
V60_STAND_IN(sub_107448) {
    probe_entered(0x107448);
    V60_RET(0x107448);
}

// State 34: recorded.
V60_STAND_IN(sub_10744B) {
    probe_entered(0x10744B);
    V60_RET(0x10744B);
}

// State 35: recorded.
V60_STAND_IN(sub_10744E) {
    probe_entered(0x10744E);
    V60_RET(0x10744E);
}

// State 36: recorded.
V60_STAND_IN(sub_107451) {
    probe_entered(0x107451);
    V60_RET(0x107451);
}

// State 37: recorded.
V60_STAND_IN(sub_107454) {
    probe_entered(0x107454);
    V60_RET(0x107454);
}

// State 38: recorded.
V60_STAND_IN(sub_107457) {
    probe_entered(0x107457);
    V60_RET(0x107457);
}

// State 39: recorded.
V60_STAND_IN(sub_10745A) {
    probe_entered(0x10745A);
    V60_RET(0x10745A);
}

// State 40: recorded.
V60_STAND_IN(sub_10745D) {
    probe_entered(0x10745D);
    V60_RET(0x10745D);
}

// State 41: recorded.
V60_STAND_IN(sub_107460) {
    probe_entered(0x107460);
    V60_RET(0x107460);
}

// State 42: recorded.
V60_STAND_IN(sub_107463) {
    probe_entered(0x107463);
    V60_RET(0x107463);
}

// State 43: recorded.
V60_STAND_IN(sub_107466) {
    probe_entered(0x107466);
    V60_RET(0x107466);
}

// State 44: recorded.
V60_STAND_IN(sub_107469) {
    probe_entered(0x107469);
    V60_RET(0x107469);
}

// State 45: recorded.
V60_STAND_IN(sub_10746C) {
    probe_entered(0x10746C);
    V60_RET(0x10746C);
}

// State 46: recorded.
V60_STAND_IN(sub_10746F) {
    probe_entered(0x10746F);
    V60_RET(0x10746F);
}

// State 47: recorded.
V60_STAND_IN(sub_107472) {
    probe_entered(0x107472);
    V60_RET(0x107472);
}

// State 48: recorded.
V60_STAND_IN(sub_107475) {
    probe_entered(0x107475);
    V60_RET(0x107475);
}

// State 49: recorded.
V60_STAND_IN(sub_107478) {
    probe_entered(0x107478);
    V60_RET(0x107478);
}

// State 50: recorded.
V60_STAND_IN(sub_10747B) {
    probe_entered(0x10747B);
    V60_RET(0x10747B);
}

// State 51: recorded.
V60_STAND_IN(sub_10747E) {
    probe_entered(0x10747E);
    V60_RET(0x10747E);
}

// State 52: recorded.
V60_STAND_IN(sub_107481) {
    probe_entered(0x107481);
    V60_RET(0x107481);
}

// State 53: recorded.
V60_STAND_IN(sub_107484) {
    probe_entered(0x107484);
    V60_RET(0x107484);
}

// State 55: recorded.
V60_STAND_IN(sub_10748A) {
    probe_entered(0x10748A);
    V60_RET(0x10748A);
}

// State 56: recorded.
V60_STAND_IN(sub_10748D) {
    probe_entered(0x10748D);
    V60_RET(0x10748D);
}

// State 57: recorded.
V60_STAND_IN(sub_107490) {
    probe_entered(0x107490);
    V60_RET(0x107490);
}
