// Stand-ins of fighter D's reaction, thrown, lying and pose state handlers,
// still pending, for the hit requests' test program only: each records its
// call (fighter_fixture.h) and returns, which ends the frame's run at the
// caller's return address. They are no translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

V60_STAND_IN(sub_10CA1F) {
    probe_entered(0x10CA1F);
    V60_RET(0x10CA1F);
}
V60_STAND_IN(sub_10CA25) {
    probe_entered(0x10CA25);
    V60_RET(0x10CA25);
}
V60_STAND_IN(sub_10CA48) {
    probe_entered(0x10CA48);
    V60_RET(0x10CA48);
}
V60_STAND_IN(sub_10CA9D) {
    probe_entered(0x10CA9D);
    V60_RET(0x10CA9D);
}
V60_STAND_IN(sub_10CAE9) {
    probe_entered(0x10CAE9);
    V60_RET(0x10CAE9);
}
V60_STAND_IN(sub_10CAEF) {
    probe_entered(0x10CAEF);
    V60_RET(0x10CAEF);
}
V60_STAND_IN(sub_10CB00) {
    probe_entered(0x10CB00);
    V60_RET(0x10CB00);
}
V60_STAND_IN(sub_10CB2C) {
    probe_entered(0x10CB2C);
    V60_RET(0x10CB2C);
}
V60_STAND_IN(sub_10CD2A) {
    probe_entered(0x10CD2A);
    V60_RET(0x10CD2A);
}
V60_STAND_IN(sub_10CE25) {
    probe_entered(0x10CE25);
    V60_RET(0x10CE25);
}
V60_STAND_IN(sub_10CE4A) {
    probe_entered(0x10CE4A);
    V60_RET(0x10CE4A);
}
V60_STAND_IN(sub_10CEC5) {
    probe_entered(0x10CEC5);
    V60_RET(0x10CEC5);
}
V60_STAND_IN(sub_10CF0B) {
    probe_entered(0x10CF0B);
    V60_RET(0x10CF0B);
}
V60_STAND_IN(sub_10CF36) {
    probe_entered(0x10CF36);
    V60_RET(0x10CF36);
}
V60_STAND_IN(sub_10D06E) {
    probe_entered(0x10D06E);
    V60_RET(0x10D06E);
}
V60_STAND_IN(sub_10D0C0) {
    probe_entered(0x10D0C0);
    V60_RET(0x10D0C0);
}
V60_STAND_IN(sub_10D10E) {
    probe_entered(0x10D10E);
    V60_RET(0x10D10E);
}
V60_STAND_IN(sub_10D195) {
    probe_entered(0x10D195);
    V60_RET(0x10D195);
}
V60_STAND_IN(sub_10D1F6) {
    probe_entered(0x10D1F6);
    V60_RET(0x10D1F6);
}
V60_STAND_IN(sub_10D2DF) {
    probe_entered(0x10D2DF);
    V60_RET(0x10D2DF);
}
V60_STAND_IN(sub_10D309) {
    probe_entered(0x10D309);
    V60_RET(0x10D309);
}
V60_STAND_IN(sub_10D369) {
    probe_entered(0x10D369);
    V60_RET(0x10D369);
}
V60_STAND_IN(sub_10D3AC) {
    probe_entered(0x10D3AC);
    V60_RET(0x10D3AC);
}
