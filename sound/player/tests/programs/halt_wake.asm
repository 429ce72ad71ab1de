; HALT with interrupts enabled; the interrupt (IM 1) wakes the CPU and
; returns past the HALT.
        org 0
        ld sp, 0x8000
        im 1
        ei
        halt
woken:  ld a, 0x42
        halt

        org 0x38
        inc b
        ei
        ret
