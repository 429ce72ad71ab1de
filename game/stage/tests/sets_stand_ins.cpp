// Stand-in of the routine still pending that the stage set-up runs before
// stage 11's piece loop: it returns. Not a translation; the product has the
// generated placeholder.
#include "runtime/kit.h"

V60_STAND_IN(sub_069F16) { V60_RET(0x069F16); }
