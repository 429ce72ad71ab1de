// Probes of the routines still pending that request 18's re-entry reaches,
// for the thrown object's and re-entry's test program only: none is pending
// now (the lying start runs as translated).
