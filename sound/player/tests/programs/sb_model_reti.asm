; A main loop at 0006 that counts its passes at 0xE000, with interrupts on
; (IM 1); the handler at 0038 counts at 0xE001, releases the line through
; the sound interrupt controller and returns with RETI.
        org 0
        ld sp, 0xF000           ; 0000
        im 1                    ; 0003
        ei                      ; 0005
loop:   ld hl, 0xE000           ; 0006
        inc (hl)                ; 0009
        jr loop                 ; 000A

        org 0x38
        push af                 ; 0038
        ld hl, 0xE001
        inc (hl)
        xor a
        out (0xC1), a           ; every pending slot cleared
        pop af
        ei
        reti
