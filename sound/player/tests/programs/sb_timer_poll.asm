; Paces itself by timer A of FM chip 0, as the sound program does: timer A
; is loaded with 1000 (24 FM samples a period), and every time its flag is
; seen the loop counts the period at 0xE100 and resets the flag.
        org 0
        ld sp, 0xF000
        ld a, 0x24
        out (0x80), a
        ld a, 0xFA              ; timer A bits 9-2: 1000 >> 2
        out (0x81), a
        ld a, 0x25
        out (0x80), a
        xor a                   ; timer A bits 1-0
        out (0x81), a
        ld a, 0x27
        out (0x80), a
        ld a, 0x15              ; load A, flag A on, reset flag A
        out (0x81), a
poll:   in a, (0x80)
        rrca
        jr nc, poll
        ld hl, 0xE100
        inc (hl)
        ld a, 0x27
        out (0x80), a
        ld a, 0x15
        out (0x81), a
        jr poll
