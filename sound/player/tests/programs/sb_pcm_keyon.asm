; Copies a short looping wave into PCM wave memory and keys on channel 0 at
; one byte per sample, full volume, both sides.
        org 0
        ld sp, 0xF000
        ld a, 0x80              ; output on, wave bank 0
        ld (0xC007), a
        ld hl, wave
        ld de, 0xD000
        ld bc, wave_end - wave
        ldir
        ld a, 0xC0              ; output on, channel 0 selected
        ld (0xC007), a
        ld a, 0xFF
        ld (0xC000), a          ; volume
        ld (0xC001), a          ; pan
        xor a
        ld (0xC002), a          ; step 0x0800: one byte a sample
        ld (0xC004), a          ; loop start 0
        ld (0xC005), a
        ld (0xC006), a          ; start 0
        ld a, 0x08
        ld (0xC003), a
        ld a, 0xFE              ; channel 0 on
        ld (0xC008), a
idle:   jr idle

wave:   db 0x90, 0xA0, 0xC0, 0xF0, 0xC0, 0xA0, 0x90, 0x80
        db 0x10, 0x20, 0x40, 0x70, 0x40, 0x20, 0x10, 0x00
        db 0xFF                 ; loop marker
wave_end:
