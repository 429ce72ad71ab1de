; One write to each kind of chip write, at known cycles:
; port writes 14, 32 and 50 cycles in, PCM register 64, wave memory 77.
        org 0
        ld a, 0x2B
        out (0x80), a           ; fm0 port 0
        ld a, 0x80
        out (0x81), a           ; fm0 port 1
        ld a, 0x40
        out (0x92), a           ; fm1 port 2
        ld (0xC007), a          ; pcm register 7
        ld (0xD123), a          ; wave memory 0x123
        di
        halt
