; A spin loop with interrupts enabled; the test sets I = 0x80 and IM 2, so
; the vector byte 0xFF reads the handler address from 0x80FF and 0x8100.
        org 0
        ld sp, 0x8000
        ei
spin:   jr spin

        org 0x80FF
        dw handler

        org 0x9000
handler:
        ld a, 0x99
        halt
