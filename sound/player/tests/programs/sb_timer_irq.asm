; Timer A of FM chip 0 as an interrupt. Slot 1 of the sound interrupt
; controller answers to source 0 (the FM chip) with slots 0 and 2 masked, so
; the board gives vector 2, which in IM 2 with I = 0x10 picks the handler
; from 0x1002. The handler counts at 0xE101 and resets the flag, which
; releases the line.
        org 0
        di
        ld sp, 0xF000
        ld a, 0x10
        ld i, a
        im 2
        xor a
        out (0xD1), a           ; slot 1 answers to source 0
        ld a, 0x05
        out (0xD3), a           ; slots 0 and 2 masked
        ld a, 0x24
        out (0x80), a
        ld a, 0xFA
        out (0x81), a
        ld a, 0x25
        out (0x80), a
        xor a
        out (0x81), a
        ld a, 0x27
        out (0x80), a
        ld a, 0x15
        out (0x81), a
        ei
idle:   halt
        jr idle

        org 0x1000
        dw wrong                ; vector 0
        dw handler              ; vector 2

        org 0x1100
handler:
        push af
        push hl
        ld hl, 0xE101
        inc (hl)
        ld a, 0x27
        out (0x80), a
        ld a, 0x15
        out (0x81), a
        pop hl
        pop af
        ei
        reti

wrong:  ld a, 0xEE
        ld (0xE102), a
        ei
        reti
