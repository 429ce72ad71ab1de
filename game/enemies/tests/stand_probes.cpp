// Probes of the routines still pending that the stand, the attack choice
// and the throw decision reach, for the stand tests' program only: none is
// pending now (the attack starts and the thrown object run as translated).
