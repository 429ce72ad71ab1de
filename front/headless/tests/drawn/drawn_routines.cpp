// A small guest program whose every frame draws every layer: it stands at the
// reset entry only in the drawn build of tundra_headless, for the tests and
// the benchmark of the program's picture, sprite and hash work. At start it
// fills video RAM, the palette and the mixer, shows all six layers 416
// pixels wide (tilemap 1 zoomed) and lays out a list of 200 sprites of 32-64
// pixels; its vertical-blank handler then scrolls the tilemaps and moves the
// sprites, so that no two pictures are alike.
//
// Work RAM: +0x000 counts loop passes, +0x004 counts vertical blanks.
#include "runtime/kit.h"

namespace {

constexpr uint32_t PASSES = 0x200000;
constexpr uint32_t BLANKS = 0x200004;
constexpr uint32_t VIDEO = 0x31FF00;
constexpr uint32_t MIXER = 0x610000;
constexpr uint32_t SPRITES = 0x400000;
constexpr uint32_t COUNT = 200;

// Each write below stands for one guest instruction.
void put16(uint32_t pc, uint32_t address, uint32_t value) {
    v60_tick(pc);
    mox_write16(address, uint16_t(value));
}

}  // namespace

V60_ENTRY(sub_FFFFF0) {
    v60_tick(0xFFFFF0);
    v60_load_privileged(5, 0x100000);  // vector table at 0x100100
    v60_tick(0xFFFFF4);
    v60_load_privileged(1, 0x20FF00);  // level 0 stack
    v60_tick(0xFFFFF8);
    cpu.r[31] = 0x210000;  // interrupt stack
    v60_tick(0x0B0000);
    mox_write8(0xD00000, 0x00);  // vertical blank: vector 0
    v60_tick(0x0B0004);
    mox_write8(0xD00007, 0x00);
    v60_tick(0x0B0008);
    mox_write8(0xD00006, 0xFE);
    v60_tick(0x0B000C);
    mox_write8(0xC0001C, 0x06);  // picture on, sound CPU running

    // Video RAM below the registers: tilemap cells, text cells and patterns,
    // the bitmap's pixels, all from one scrambled sequence.
    for (uint32_t i = 0; i < 0xFF80; i++) put16(0x0B0010, 0x300000 + 2 * i, (i * 0x9E37u) ^ (i >> 3));
    for (uint32_t i = 0; i < 0x4000; i++) put16(0x0B0014, 0x600000 + 2 * i, (i * 0x1234u) & 0x7FFF);

    put16(0x0B0018, VIDEO + 0x00, 0x8000);  // 416 wide, nothing hidden or flipped
    for (uint32_t n = 0; n < 4; n++) {
        put16(0x0B001C, VIDEO + 0x40 + 4 * n, (8 * n) | (8 * n + 1) << 8);
        put16(0x0B0020, VIDEO + 0x42 + 4 * n, (8 * n + 2) | (8 * n + 3) << 8);
    }
    put16(0x0B0024, VIDEO + 0x50, 0x200);  // tilemap 0 one pixel per pixel
    put16(0x0B0028, VIDEO + 0x54, 0x180);  // tilemap 1 zoomed out
    put16(0x0B002C, VIDEO + 0x5C, 0x0150);  // text cells at 20 KB, patterns at 0
    put16(0x0B0030, VIDEO + 0x8C, 0x0300);  // bitmap colours
    // Mixer: no blending or colour offsets, the six layers at priorities 1-11,
    // the sprite groups between them.
    for (uint32_t r = 0; r < 64; r++) put16(0x0B0032, MIXER + 2 * r, 0);
    for (uint32_t s = 0; s < 6; s++) put16(0x0B0034, MIXER + 2 * (16 + s), (1 + 2 * s) | (s << 4));
    put16(0x0B0038, MIXER + 2 * 22, 0x0070);
    for (uint32_t g = 0; g < 8; g++) put16(0x0B003C, MIXER + 2 * g, 1 + 2 * g);
    put16(0x0B0040, MIXER + 2 * 38, 10);  // grouping row 10: eight groups

    // The sprite list: 200 sprites of 4 bits per pixel from sprite ROM, every
    // fourth mirrored, every eighth drawn at half its source size.
    for (uint32_t e = 0; e < COUNT; e++) {
        const uint32_t at = SPRITES + 16 * e;
        const uint32_t w = 32 + (e * 37) % 33, h = 32 + (e * 53) % 33;
        const uint32_t words = (w + 7) / 8;
        const bool half = e % 8 == 0;
        put16(0x0B0044, at, 0x0100 | (e % 4 == 0 ? 0x40 : 0));
        put16(0x0B0048, at + 2, (half ? 2 * h : h) << 8 | (half ? 2 * words : words) << 1);
        put16(0x0B004C, at + 4, h);
        put16(0x0B0050, at + 6, w);
        put16(0x0B0054, at + 8, (e * 71) % 224);
        put16(0x0B0058, at + 10, (e * 131) % 416);
        put16(0x0B005C, at + 12, e * 0x0151);
        put16(0x0B0060, at + 14, (e * 0x0130) & 0x7FF0);
    }
    put16(0x0B0064, SPRITES + 16 * COUNT, 0xC000);
    put16(0x0B0068, 0x50000C, 1);  // sprite control register 6: clip at 415

    v60_tick(0x0B006C);
    v60_write_psw(0x00040000);  // level 0 stack, interrupts on
    v60_tick(0x0B0070);
    cpu.r[1] = 0;
L0B0074:
    v60_tick(0x0B0074);
    mox_write32(PASSES, mox_read32(PASSES) + 1);
    v60_tick(0x0B0078);
    cpu.r[0] = mox_read32(BLANKS);
    v60_tick(0x0B007C);
    if (cpu.r[0] != cpu.r[1]) {
        cpu.r[1] = cpu.r[0];
        v60_frame_end();
    }
    goto L0B0074;
}

// The vertical-blank handler: clears its pending bit, counts, scrolls the
// four tilemaps and moves every sprite one pixel to the right.
V60_ENTRY(sub_0A0100) {
    v60_tick(0x0A0100);
    mox_write8(0xD00007, 0xFE);
    v60_tick(0x0A0104);
    const uint32_t blanks = mox_read32(BLANKS) + 1;
    mox_write32(BLANKS, blanks);
    for (uint32_t n = 0; n < 4; n++) {
        put16(0x0A0108, VIDEO + 0x12 + 8 * n, blanks * (n + 1));
        put16(0x0A010C, VIDEO + 0x16 + 8 * n, blanks * (4 - n));
    }
    for (uint32_t e = 0; e < COUNT; e++) {
        v60_tick(0x0A0110);
        const uint32_t x = SPRITES + 16 * e + 10;
        mox_write16(x, uint16_t((mox_read16(x) + 1) & 0x1FF));
    }
    V60_RETIS(0x0A0114);
}
