; A loop of ordinary work: loads, arithmetic, table copies, calls, stack
; traffic, index-register and bit operations and ports. Runs for ever.
        org 0
        ld sp, 0xF000
        ld ix, 0x9000
        ld iy, table
top:    ld hl, table
        ld de, 0x9000
        ld b, 16
copy:   ld a, (hl)
        add a, b
        daa
        ld (de), a
        inc hl
        inc de
        djnz copy
        call work
        ld hl, table
        ld de, 0x9100
        ld bc, 16
        ldir
        ld a, (0x9003)
        out (0x80), a
        in a, (0x81)
        rlca
        jp nc, top
        jr top

work:   push bc
        push hl
        ld hl, 0x9000
        ld b, 8
bits:   rl (hl)
        bit 3, (hl)
        jr z, skip
        set 7, (hl)
skip:   inc hl
        djnz bits
        ld a, (ix+3)
        add a, (iy+5)
        ld (ix+7), a
        set 1, (ix+2)
        ex (sp), hl
        pop hl
        pop bc
        ret

table:  db 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 0x42, 0x81, 0x7F, 0xFF
