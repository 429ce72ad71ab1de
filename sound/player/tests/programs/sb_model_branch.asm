; Block 0000 ends in a branch that falls through, block 0006 in one that is
; taken to the main loop at 0010.
        org 0
        ld sp, 0xF000           ; 0000
        xor a                   ; 0003
        jr nz, away             ; 0004: not taken
        jr z, loop              ; 0006: taken
away:   halt                    ; 0008
        org 0x10
loop:   jr loop                 ; 0010
