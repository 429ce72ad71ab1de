; Block 0000 sets up and copies 5 bytes with LDIR at 000C; the main loop is
; at 0010.
        org 0
        ld sp, 0xF000           ; 0000
        ld hl, 0xE000           ; 0003
        ld de, 0xE100           ; 0006
        ld bc, 5                ; 0009
        ldir                    ; 000C
        nop                     ; 000E
        nop                     ; 000F
loop:   jr loop                 ; 0010
