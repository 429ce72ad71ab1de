; EI three times and a NOP with the interrupt line held: the interrupt is
; taken only at the boundary after the NOP.
        org 0
        im 1
        ld sp, 0x8000
        ei
        ei
        ei
        nop
after:  nop
        halt

        org 0x38
        halt
