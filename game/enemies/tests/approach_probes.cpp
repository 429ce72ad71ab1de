// Probes of the routines still pending that the approach's and the
// walk-to's code reaches, for their test program only: none is pending now
// (the attack starts and the thrown object run as translated).
