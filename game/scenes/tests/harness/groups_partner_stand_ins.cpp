// The scenes build of tundra_headless: a stand-in of the still group's
// set-up that stage 11's set-up calls before its piece loop, still pending
// here (it returns). Not a translation.
#include "runtime/kit.h"

V60_STAND_IN(sub_069F16) { V60_RET(0x069F16); }
