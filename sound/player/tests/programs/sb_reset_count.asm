; Clears a 16-bit counter at 0xE100 and counts passes of its loop for ever.
        org 0
        ld sp, 0xF000
        ld hl, 0
        ld (0xE100), hl
count:  ld hl, (0xE100)
        inc hl
        ld (0xE100), hl
        jr count
