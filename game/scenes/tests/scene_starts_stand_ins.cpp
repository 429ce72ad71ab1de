// Stand-ins of the routines still pending that the scene starts' tests
// reach: stage 23's stage objects. None is a translation.
#include "runtime/kit.h"

V60_STAND_IN(sub_06AE5A) { V60_RET(0x06AE5A); }
