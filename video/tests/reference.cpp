/*
 * Works out a picture from the registers, video RAM, palette and mixer in mox_board, fetching each
 * layer's value afresh for every pixel. picture ranks the drawn layers, the background and the
 * sprite pixel by priority, walks down to the first opaque one, then blends, halves and clamps its
 * colour. Sprite pixels come from a frame buffer that sprite_step fills beforehand by walking the
 * list in sprite RAM and calling draw_one for its draw entries. Nothing is kept here between
 * calls: the board must not change while a picture is being computed, sprite_latched must be
 * loaded before sprite_step, and the two sprite buffers belong to the caller.
 */
#include "video/tests/reference.h"

#include <algorithm>

#include "board/board.h"

namespace reference {
namespace {

int right_edge() { return picture_width() - 1; }
constexpr int BOTTOM = 223;

// Registers are little-endian halfwords in the last 256 bytes of video RAM, so off is a byte
// offset, and a write to that part of video RAM changes the registers.
uint16_t reg(unsigned off) { return uint16_t(mox_board.video_ram[0x1FF00 + off] | mox_board.video_ram[0x1FF00 + off + 1] << 8); }
uint8_t vbyte(uint32_t a) { return mox_board.video_ram[a % 0x20000]; }
uint16_t vhalf(uint32_t byte) { return uint16_t(vbyte(byte) | vbyte(byte + 1) << 8); }
bool bit(uint32_t v, int n) { return (v >> n) & 1; }
// Reads the low bits of v as two's complement and ignores the rest: with 12 bits 0x7FF gives 2047,
// 0x800 gives -2048 and 0xFFF gives -1.
int32_t signed_bits(uint32_t v, int bits) {
    v &= (1u << bits) - 1;
    return bit(v, bits - 1) ? int32_t(v) - (1 << bits) : int32_t(v);
}

// Pen of pixel (c, r) of tile t.
int tile_pen(const roms &rm, uint32_t t, int c, int r) {
    // Maps a column to its byte within the 8-byte row; bytes 1 and 2 of each group of four are
    // swapped. Column 5 reads byte 1 and, being odd, takes its low nibble.
    static const int boc[16] = {0, 0, 2, 2, 1, 1, 3, 3, 4, 4, 6, 6, 5, 5, 7, 7};
    // Tile numbers wrap at the count of whole tiles, which need not be a power of two. The ROM
    // must hold at least 128 bytes, or the modulo below divides by zero.
    const uint32_t count = uint32_t(rm.tile_bytes / 128);
    const uint8_t b = rm.tiles[(t % count) * 128 + r * 8 + boc[c]];
    return c % 2 == 0 ? b >> 4 : b & 15;
}

// Pixel of tilemap n's 1024 x 512 plane.
uint16_t plane(const roms &rm, int n, uint32_t px, uint32_t py) {
    px %= 1024;
    py %= 512;
    // The plane is a 2 x 2 arrangement of 512 x 256 pages, each chosen by its own register byte.
    // For px 600, py 300 this is page slot 3, cell column 88 / 16 = 5 and cell row 44 / 16 = 2, so
    // entry 69 of that page.
    const int which = (py >= 256 ? 2 : 0) + (px >= 512 ? 1 : 0);
    const uint32_t page = mox_board.video_ram[0x1FF40 + 4 * n + which] & 0x7F;
    const uint32_t cx = (px % 512) / 16, cy = (py % 256) / 16;
    const uint16_t e = vhalf((page * 512 + cy * 32 + cx) * 2);
    const uint32_t bank = (bit(reg(0), 10) ? 1 : 0) + (mox_board.io_port7_output & 1) * 2;
    int c = int(px % 16), r = int(py % 16);
    if (bit(e, 14)) c = 15 - c;
    if (bit(e, 15)) r = 15 - r;
    const int pen = tile_pen(rm, (e % 8192) + bank * 8192, c, r);
    // Bits 4-12 of the entry serve both as part of the tile number and as the colour. Pen 0 must
    // drop the colour as well, because callers take 0 as transparent.
    return pen ? uint16_t((e & 0x1FF0) + pen) : 0;
}

bool flip_x_of(int n) { return bit(reg(0), 9) != bit(reg(0), n); }
// Bit 9 mirrors the whole screen and a layer's own bit undoes or adds to it. Vertically the
// layer's bit counts only while bit 8 is clear.
bool flip_y_of(int n) { return bit(reg(0), 9) != (bit(reg(0), n) && !bit(reg(0), 8)); }

uint16_t zoomed(const roms &rm, int n, int x, int y) {
    const uint32_t zx = reg(0x50 + 4 * n) % 4096;
    const uint32_t zy = bit(reg(0), 14) ? reg(0x52 + 4 * n) % 4096 : zx;
    // Source step per screen pixel with 20 fractional bits: zoom 0x200 gives 0x100000, one pixel,
    // and 0x400 gives half a pixel, so each source pixel covers two columns. Zooms under 128 act
    // as 128, which limits the step to four pixels and avoids a division by zero.
    const int64_t sx = 0x20000000 / (zx < 128 ? 128 : zx), sy = 0x20000000 / (zy < 128 ? 128 : zy);
    const int64_t start_x = int64_t(reg(0x10 + 8 * n) >> 8) * 4096 + int64_t(reg(0x12 + 8 * n) % 1024) * 1048576;
    const int64_t start_y = int64_t((reg(0x14 + 8 * n) >> 9) << 1) * 4096 + int64_t(reg(0x16 + 8 * n) % 512) * 1048576;
    // The centre is a signed value whose width depends on the zoom: 9 bits at exactly 0x200, 10
    // bits otherwise. The same register value can therefore mean different centres on the two
    // axes.
    const int cx = signed_bits(reg(0x30 + 4 * n), zx == 0x200 ? 9 : 10);
    const int cy = signed_bits(reg(0x32 + 4 * n), zy == 0x200 ? 9 : 10);
    // Mirrored layers sample the mirrored screen position.
    const int mx = flip_x_of(n) ? right_edge() - x : x;
    const int my = flip_y_of(n) ? BOTTOM - y : y;
    // Positions left of or above the start are negative. Wrapping them to 32 bits leaves 12
    // integer bits, a multiple of the plane size, so plane's own modulo still lands on the right
    // pixel.
    const uint64_t px = uint64_t(start_x + (mx - cx) * sx), py = uint64_t(start_y + (my - cy) * sy);
    return plane(rm, n, uint32_t(px % (1ull << 32)) / 1048576, uint32_t(py % (1ull << 32)) / 1048576);
}

uint16_t scrolled(const roms &rm, int n, int x, int y) {
    const uint16_t rsc = reg(4);
    // The line tables hold either scroll values or window edges. While this bit is set
    // window_covers reads them as edges, so both scroll uses below are switched off.
    const bool tables_clip = bit(rsc, n + 2);
    const uint32_t t = uint32_t(rsc >> 10) * 2048 + (n == 3 ? 512 : 0);
    const bool fx = flip_x_of(n), fy = flip_y_of(n);
    // The tables are indexed by the mirrored line, so their values turn over together with the
    // layer.
    const int line = fy ? BOTTOM - y : y;
    int px = (fx ? right_edge() - x : x) + reg(0x12 + 8 * n) % 1024 - reg(0x30 + 4 * n) % 512;
    if (bit(rsc, n - 2) && !tables_clip) px += vhalf(t + 2 * line) % 1024;
    int py = line + reg(0x16 + 8 * n) % 512;
    // Here the table value replaces the line number, where the horizontal table above adds to the
    // position.
    if (bit(rsc, n) && !tables_clip) py = vhalf(t + 1024 + 2 * line) + reg(0x16 + 8 * n);
    return plane(rm, n, uint32_t(px) % 1024, uint32_t(py) % 512);
}

uint16_t text(int x, int y) {
    int line = y, column = x;
    if (bit(reg(0), 9)) {
        line = 255 - y;
        column = 511 - x;
    }
    const uint16_t tc = reg(0x5C);
    const uint32_t map = ((tc >> 4) % 32) * 4096;
    const uint16_t cell = vhalf(map + ((line / 8) * 64 + column / 8) * 2);
    const uint8_t b = vbyte(((tc % 8) * 512 + cell % 512) * 32 + (line % 8) * 4 + (column / 2) % 4);
    const int pen = column % 2 == 0 ? b >> 4 : b & 15;
    return pen ? uint16_t((cell >> 9) * 16 + pen) : 0;
}

uint16_t bitmap(int x, int y) {
    const uint32_t bx = reg(0x88) % 512 + uint32_t(x), by = reg(0x8A) % 512 + uint32_t(y);
    if (bit(reg(0), 11)) {
        // With one byte per pixel the bitmap is 512 x 256; with four bits, below, it is 512 x 512.
        // Either one spans all of video RAM.
        const uint8_t b = vbyte((by % 256) * 512 + bx % 512);
        return b ? uint16_t(((reg(0x8C) * 16) & 0xFF00) | b) : 0;
    }
    const uint16_t h = vhalf(((by % 512) * 128 + (bx / 4) % 128) * 2);
    // The leftmost pixel sits in the lowest nibble, the reverse of the tile layers, where the high
    // nibble comes first.
    const int pen = (h >> (4 * (bx % 4))) & 15;
    return pen ? uint16_t(((reg(0x8C) * 16) & 0xFFF0) | pen) : 0;
}

uint16_t background(int y) {
    const uint16_t bc = reg(0x5E);
    const int line = bit(reg(0), 9) ? BOTTOM - y : y;
    return uint16_t((bc & 0x1E00) + (bit(bc, 15) ? (bc + line) % 512 : 0));
}

// Whether window k covers picture pixel (x, y), judged on the unmirrored
// screen; windows 2 and 3 may take their edges from the line tables.
bool window_covers(int k, int x, int y) {
    const bool flip = bit(reg(0), 9);
    const int ux = flip ? right_edge() - x : x, uy = flip ? BOTTOM - y : y;
    const unsigned w = 0x60 + 8 * k;
    // The vertical edges come from the registers even when the line tables supply the horizontal
    // ones. All four edges are inclusive, and a window whose left edge exceeds its right covers
    // nothing.
    if (uy < (reg(w + 2) & 0xFF) || uy > (reg(w + 6) & 0xFF)) return false;
    const uint16_t rsc = reg(4);
    if ((k == 2 && bit(rsc, 4)) || (k == 3 && bit(rsc, 5))) {
        const uint32_t t = uint32_t(rsc >> 10) * 2048 + (k == 3 ? 512 : 0);
        const uint16_t a = vhalf(t + 2 * uy), b = vhalf(t + 1024 + 2 * uy);
        // 0xFFFF in either table switches the window off for this line. It has to be tested before
        // the masking below, which would turn it into the ordinary edge 0x1FF.
        if (a == 0xFFFF || b == 0xFFFF) return false;
        return (a & 0x1FF) <= ux && ux <= (b & 0x1FF);
    }
    return (reg(w) & 0x1FF) <= ux && ux <= (reg(w + 4) & 0x1FF);
}

// The selected windows act as a union. With none selected, inside mode hides the layer completely
// and outside mode lets all of it through.
bool clip_passes(bool enable, bool outside, unsigned select, int x, int y) {
    if (!enable) return true;
    bool inside = false;
    for (int k = 0; k < 5; k++) inside = inside || (bit(select, k) && window_covers(k, x, y));
    return outside ? !inside : inside;
}

}  // namespace

int picture_width() { return bit(reg(0), 15) ? 416 : 320; }

// A slot shows only if both hide registers leave it on; slots 3 and 4 have a third hide bit in
// register 0.
bool layer_drawn(int slot) {
    const uint16_t lc = reg(2), ld = reg(0x8E), vc = reg(0);
    switch (slot) {
    case 0: return !bit(lc, 4) && !bit(ld, 0);
    case 1: case 2: return !bit(lc, slot - 1) && !bit(ld, slot);
    case 3: return !bit(lc, 2) && !bit(ld, 3) && !bit(vc, 12);
    case 4: return !bit(lc, 3) && !bit(ld, 4) && !bit(vc, 13);
    case 5: return !bit(lc, 5) && !bit(ld, 5);
    default: return false;
    }
}

uint16_t layer_pixel(const roms &rm, int slot, int x, int y) {
    const uint16_t lc = reg(2);
    if (slot == 0) return text(x, y);
    if (slot == 7) return background(y);
    // The select value 16 is window 4 alone. Slots 1-4 pick from windows 0-3 through a nibble of
    // register 6, while slots 0 and 7 are not clipped.
    if (slot == 5) return clip_passes(bit(lc, 15), bit(lc, 10), 16, x, y) ? bitmap(x, y) : 0;
    const int n = slot - 1;
    if (!clip_passes(bit(lc, n + 11), bit(lc, n + 6), (reg(6) >> (4 * n)) % 16, x, y)) return 0;
    return n < 2 ? zoomed(rm, n, x, y) : scrolled(rm, n, x, y);
}

namespace {

struct colour {
    int r, g, b;
};

int offset(int reg_number) { return signed_bits(mox_board.mixer[reg_number], 6); }

// Colour offsets chosen by a record's own select bit, select bit 15 and its choice bit.
colour offsets_for(bool own, bool choice) {
    // Set 0 is mixer registers 32-34, set 1 is 35-37 and set 2 means no offset. With own and bit
    // 15 both clear the choice bit picks set 0 or 1; with both set it does the same; with own
    // alone there is no offset; with bit 15 alone choice gives set 0 or none.
    const bool all = bit(mox_board.mixer[31], 15);
    int set = 2;
    if (!own && !all) set = choice ? 0 : 1;
    if (!own && all) set = choice ? 0 : 2;
    if (own && all) set = choice ? 0 : 1;
    if (set == 2) return {0, 0, 0};
    const int base = set == 0 ? 32 : 35;
    return {offset(base), offset(base + 1), offset(base + 2)};
}

// A candidate for the top pixel: one layer, the background or a sprite group.
struct entry {
    int slot;
    int key;
    uint16_t control;  // the mixer register giving bank and shift
    colour offsets;
    unsigned blend_slots;
    unsigned blend_groups;
};

colour lookup(const entry &e, uint32_t value) {
    const int shift = (e.control >> 8) & 3;
    // The shift moves only the colour part; the pen in the low four bits is put back unshifted.
    // Value 0x1234 with shift 1 and bank 2 gives 0x910 + 0x800 + 4 = 0x1114.
    const uint32_t index = (((value >> shift) & 0xFFF0) + ((e.control >> 4) & 15) * 1024 + value % 16) % 16384;
    const uint16_t p = mox_board.palette[index];
    // Sums may fall outside 0-31 here. picture clamps them last, so blending and halving work on
    // the unclamped values.
    return {(p & 31) + e.offsets.r, ((p >> 5) & 31) + e.offsets.g, ((p >> 10) & 31) + e.offsets.b};
}

int clamp31(int v) { return v < 0 ? 0 : v > 31 ? 31 : v; }

}  // namespace

namespace {

uint16_t sprite_half(uint32_t byte) {
    return uint16_t(mox_board.sprite_ram[byte % 0x20000] | mox_board.sprite_ram[(byte + 1) % 0x20000] << 8);
}
uint16_t entry_half(uint32_t entry, int h) { return sprite_half((entry % 8192) * 16 + 2 * h); }

// Edges are inclusive, so a right edge one below the left makes an empty rectangle.
struct rect {
    int left, right, top, bottom;
};

uint32_t sprite_word(const roms &rm, bool from_ram, uint32_t bank, uint32_t address) {
    uint32_t at;
    const uint8_t *p;
    if (from_ram) {
        at = (address % 0x8000) * 4;
        p = mox_board.sprite_ram;
    } else {
        at = uint32_t(((address % 0x100000) + bank * 0x100000) % (rm.sprite_bytes / 4)) * 4;
        p = rm.sprites;
    }
    // Pixel words are big-endian, unlike the halfwords of the list, so the leftmost pixel ends up
    // in the top bits.
    return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3];
}

// Draws entry e by stepping through its source pixels and lines.
void draw_one(const roms &rm, uint16_t *buf, uint32_t e, int ox, int oy, const rect &clip, const rect &ex) {
    uint16_t h[8];
    for (int i = 0; i < 8; i++) h[i] = entry_half(e, i);
    const bool eight = bit(h[0], 9);
    const int bpp = eight ? 8 : 4, ppw = 32 / bpp;
    const uint32_t pen_max = eight ? 255 : 15;
    const uint32_t sw = eight ? h[1] % 64 : (h[1] / 2) % 64, sh = h[1] >> 8;
    const int dh = h[2] % 1024, dw = h[3] % 1024;
    // A zero drawn size would divide by zero in the step calculation below.
    if (!sw || !sh || !dh || !dw) return;
    const bool table_on = bit(h[0], 13);
    const uint8_t *lat = mox_board.sprite_latched;
    uint16_t table[16];
    uint16_t tm = 0;
    if (table_on) {
        // The table is 32 bytes, two list entries, and follows the entry directly when bit 12 is
        // set; sprite_step then skips three entries instead of one.
        const uint32_t first = bit(h[0], 12) ? e + 1 : h[7] % 8192;
        for (int k = 0; k < 16; k++) {
            uint16_t v = sprite_half((first % 8192) * 16 + 2 * k);
            if (eight) v &= 0xFFF0;
            table[k] = uint16_t(v | (lat[5] & 1) * 0x8000);
        }
        static const uint16_t masks[16] = {0x7FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x07FF,
                                           0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF};
        // A table pixel is transparent when all bits of this mask are set in its value. For 8-bit
        // pixels the low nibble comes straight from the source, so it is left out of the test.
        tm = masks[(lat[4] % 4) * 4 + lat[5] % 4];
        if (eight) tm &= 0xFFF0;
    }
    const uint32_t banks = uint32_t(rm.sprite_bytes / 4) >> 20;
    // The bank wraps at the number of whole 4 MB banks, with at least one assumed: in a ROM
    // slightly over 8 MB bank 3 becomes bank 1.
    const uint32_t bank = (bit(h[3], 14) * 2 + bit(h[3], 11)) % (banks ? banks : 1);
    const uint32_t d = (h[2] >> 12) * 65536u + h[6];
    int x = signed_bits(h[5], 12) + (bit(h[0], 4) ? ox : 0);
    int y = signed_bits(h[4], 12) + (bit(h[0], 5) ? oy : 0);
    const int ha = h[0] & 3, va = (h[0] >> 2) & 3;
    // The position names the right edge (1), the left edge (2) or the middle (0 and 3). For x 100
    // and drawn width 16 the columns are 85-100, 100-115 or 93-108.
    x -= ha == 1 ? dw - 1 : ha == 2 ? 0 : (dw - 1) / 2;
    y -= va == 1 ? dh - 1 : va == 2 ? 0 : (dh - 1) / 2;
    const uint64_t step_x = (uint64_t(ppw) * sw * 65536) / uint64_t(dw), step_y = (uint64_t(sh) * 65536) / uint64_t(dh);
    const bool markers = !bit(h[0], 8), shadow = bit(h[0], 11) && (lat[5] & 1);
    const uint16_t colour = uint16_t(0x8000 | (h[7] & (eight ? 0x7F00 : 0x7FF0)));
    // Each line steps a sum: a source pixel is placed at successive columns
    // while the sum is below 0x10000, the sum growing by step_x per column
    // and shrinking by 0x10000 per source pixel.
    const bool mirror = bit(h[0], 6);
    // stop is exclusive and cut to the far clip edge. The near edge is left to the per-column
    // test, because clipped columns there must still use up source pixels.
    const int first = mirror ? x + dw - 1 : x;
    const int stop = mirror ? std::max(x - 1, clip.left - 1) : std::min(x + dw, clip.right + 1);
    // The loops below end on col != stop, so a range that is already past its end has to be
    // rejected here or they would run on.
    if (mirror ? first <= stop : first >= stop) return;
    uint64_t fraction = 0;
    uint32_t line = d;
    for (int i = 0; i < dh; i++) {
        const int row = bit(h[0], 7) ? y + dh - 1 - i : y + i;
        // Rows outside the clip draw nothing, but the source line still advances after this block.
        if (row >= clip.top && row <= clip.bottom) {
            int col = first;
            int64_t sum = 0;
            for (uint32_t w = line; col != stop; w++) {
                const uint32_t word = sprite_word(rm, bit(h[0], 10), bank, w);
                uint32_t p = 0;
                for (int pos = 0; pos < ppw && col != stop; pos++) {
                    p = (word >> (32 - bpp * (pos + 1))) & pen_max;
                    // In the first and last pixel of a word the highest pen is transparent in
                    // place of pen 0. A pen 0 there still goes through the pen table; without a
                    // table the p == 0 test below drops it.
                    const uint32_t marker = (markers && (pos == 0 || pos == ppw - 1)) ? pen_max : 0;
                    // With step_x 0x8000 a source pixel fills the columns at sums 0 and 0x8000.
                    // With 0x20000 the sum is still 0x10000 at the next source pixel, which gets
                    // no column, so every other one is skipped.
                    for (; sum <= 0xFFFF && col != stop; col += mirror ? -1 : 1, sum += int64_t(step_x)) {
                        if (col < clip.left || col > clip.right || p == marker) continue;
                        if (row >= ex.top && row <= ex.bottom && col >= ex.left && col <= ex.right) continue;
                        uint16_t value;
                        if (table_on) {
                            value = eight ? uint16_t(table[p / 16] | (p % 16)) : table[p];
                            if ((value & tm) == tm) continue;
                        } else {
                            if (p == 0) continue;
                            value = uint16_t(colour | p);
                        }
                        uint16_t &dst = buf[row * 416 + col];
                        // A shadow sprite keeps the pixel already in the buffer and clears only
                        // bit 15, which picture tests later. The result therefore depends on the
                        // order of the list.
                        dst = shadow ? uint16_t(dst & 0x7FFF) : value;
                    }
                    sum -= 0x10000;
                }
                // The highest pen in the last pixel of a word ends the line early; otherwise only
                // the drawn width ends it, not the source width.
                if (markers && p == pen_max) break;
            }
        }
        fraction += step_y;
        // At half a source line per row (step_y 0x8000) this moves on by one line of sw words
        // every second row.
        line += uint32_t(fraction >> 16) * sw;
        fraction &= 0xFFFF;
    }
}

}  // namespace

void sprite_step(const roms &rm, sprite_frames &frames, bool erase, bool draw) {
    // 0xFFFF reads as an empty pixel with bit 15 set, so it casts no shadow. Without erase the new
    // list is drawn over the old pixels.
    if (erase) std::fill(frames.buffers[frames.shown].begin(), frames.buffers[frames.shown].end(), 0xFFFF);
    if (!draw) return;
    // The buffers swap before drawing, so a list comes on show only at the next step that draws. A
    // step that erases without drawing blanks the buffer on show.
    frames.shown ^= 1;
    uint16_t *buf = frames.buffers[frames.shown ^ 1].data();  // the buffer just erased
    const int edge = (mox_board.sprite_latched[6] & 1) ? 415 : 319;
    // Clip, exclusion window and offsets carry over from entry to entry until a later one changes
    // them. They start as the full screen, an empty window and zero.
    rect clip{0, edge, 0, 223}, ex{0, -1, 0, -1};
    int ox = 0, oy = 0;
    uint32_t e = 0;
    // The limit ends lists whose jumps form a loop.
    for (int n = 0; n < 8192; n++) {
        const uint16_t h0 = entry_half(e, 0);
        const int kind = h0 >> 14;
        if (kind == 3) return;
        if (kind == 2) {
            if (bit(h0, 13)) {
                oy = signed_bits(entry_half(e, 1), 12);
                ox = signed_bits(entry_half(e, 2), 12);
            }
            // This must come after the offsets are read, since they belong to the jump entry
            // itself.
            e = h0 % 8192;
        } else if (kind == 1) {
            if (bit(h0, 12)) {
                // The top edge shares its halfword with the entry's kind and flags. Clamping to
                // the screen matters because draw_one relies on the clip to keep its writes inside
                // the buffer; the exclusion window is only compared against and needs no clamp.
                clip.top = std::max(signed_bits(h0, 12), 0);
                clip.bottom = std::min(signed_bits(entry_half(e, 1), 12), 223);
                clip.left = std::max(signed_bits(entry_half(e, 2), 12), 0);
                clip.right = std::min(signed_bits(entry_half(e, 3), 12), edge);
            }
            if (bit(h0, 13)) {
                ex = {signed_bits(entry_half(e, 6), 12), signed_bits(entry_half(e, 7), 12),
                      signed_bits(entry_half(e, 4), 12), signed_bits(entry_half(e, 5), 12)};
            }
            e += 1;
        } else {
            draw_one(rm, buf, e % 8192, ox, oy, clip, ex);
            e += (bit(h0, 13) && bit(h0, 12)) ? 3 : 1;
        }
    }
}

void picture(const roms &rm, const uint16_t *sprite_frame, std::vector<uint32_t> &out) {
    out.assign(224 * 416, 0);
    const int width = picture_width();
    // With this bit clear the picture stays all zero.
    if (!bit(mox_board.io_control, 1)) return;
    const uint16_t *m = mox_board.mixer;
    const bool blending = bit(m[39], 11);
    const int w = (m[39] >> 8) & 7;

    std::vector<entry> layers;
    for (int slot = 0; slot <= 5; slot++) {
        // Priority 0 removes a layer just as its hide bits do.
        if (!layer_drawn(slot) || (m[16 + slot] & 15) == 0) continue;
        const uint16_t bc = m[24 + slot];
        const unsigned g = bc & 15;
        unsigned groups = 0;
        for (unsigned k = 0; k < 16; k++) {
            const unsigned mode = (bc >> 4) & 3;
            // Mode 0 blends with sprite group g alone, mode 1 with groups up to g, mode 2 with
            // groups from g on and mode 3 with all of them.
            if ((mode == 0 && k == g) || (mode == 1 && k <= g) || (mode == 2 && k >= g) || mode == 3) groups |= 1u << k;
        }
        // Priority decides first and the low three bits break ties: sprites (7) beat slot 0 (6),
        // down to slot 5 (1). All keys in a pixel differ, so the sort needs no further rule.
        layers.push_back({slot, (m[16 + slot] & 15) * 8 + 6 - slot, m[16 + slot],
                          offsets_for(bit(m[31], slot), bit(bc, 14)), blending ? (bc >> 6) & 0xFFu : 0u, groups});
    }
    // The background's key 8 lies below every listed layer but above a sprite group of priority 0,
    // whose key is 7. It counts as visible even with value 0, which guarantees that the search for
    // the top candidate ends.
    layers.push_back({7, 8, m[22], offsets_for(bit(m[31], 8), bit(m[31], 14)), 0, 0});

    static const int group_table[16][3] = {{14, 0, 1}, {14, 1, 2}, {13, 3, 4}, {12, 7, 8}, {14, 1, 0}, {13, 3, 0},
                                           {12, 7, 0}, {11, 15, 0}, {14, 1, 0}, {13, 3, 0}, {12, 7, 0}, {11, 15, 0},
                                           {13, 1, 0}, {12, 3, 0}, {11, 7, 0}, {10, 15, 0}};
    const uint16_t sc = m[38];
    // Shift, mask and base turn the upper bits of a sprite pixel into a mixer register number. Row
    // 5 takes bits 13-14 as group 0-3, while row 1 takes bit 14 and ORs in 2, giving register 2 or
    // 3.
    const int shift = group_table[sc % 16][0], gmask = group_table[sc % 16][1], gbase = group_table[sc % 16][2];
    const uint8_t flip = mox_board.sprite_latched[2];
    for (int y = 0; y < 224; y++) {
        for (int x = 0; x < width; x++) {
            const int sx = bit(flip, 0) ? width - 1 - x : x, sy = bit(flip, 1) ? 223 - y : y;
            const uint32_t g = sprite_frame ? sprite_frame[sy * 416 + sx] : 0xFFFF;
            const unsigned k = (g >> shift) & unsigned(gmask);
            const uint32_t hcol = g % (1u << shift) % 0x4000;
            const bool empty = g % 0x8000 == 0x7FFF;
            // All colour bits set, ignoring the lowest, marks a pixel that darkens what lies below
            // it. With shift 12 these are 0xFFE and 0xFFF, except where the whole pixel is the
            // empty value.
            const bool shadow_pen = !empty && (hcol & 0x7FFE) == ((1u << shift) - 1) % 0x4000 / 2 * 2;
            const bool sprite_shadow = bit(sc, 2) && !bit(g, 15);
            std::vector<entry> order = layers;
            const uint16_t greg = m[(k | unsigned(gbase)) % 16];
            uint16_t control = greg;
            // In this setting all groups share the palette bank in mixer register 38, but keep
            // their own shift and priority.
            if (sc % 4 == 3) control = uint16_t((greg & 0xFF0F) | (sc & 0x00F0));
            order.push_back({6, (greg & 15) * 8 + 7, control, offsets_for(bit(m[31], 6), bit(sc, 15)), 0, 0});
            for (size_t i = 0; i < order.size(); i++)
                for (size_t j = i + 1; j < order.size(); j++)
                    if (order[j].key > order[i].key) std::swap(order[i], order[j]);
            bool halve = false;
            // Value of candidate i at this pixel, or -1 when it lets the walk go on.
            auto visible = [&](size_t i) -> int64_t {
                if (order[i].slot == 6) {
                    if (empty) {
                        halve = sprite_shadow;
                        return -1;
                    }
                    if (shadow_pen) {
                        halve = true;
                        return -1;
                    }
                    halve = sprite_shadow;
                    return hcol;
                }
                const uint32_t v = layer_pixel(rm, order[i].slot, x, y) & 0x1FFF;
                if (v || order[i].slot == 7) return v;
                return -1;
            };
            size_t top = 0;
            int64_t value = -1;
            for (; top < order.size(); top++) {
                value = visible(top);
                if (value >= 0) break;
            }
            colour c = lookup(order[top], uint32_t(value));
            if (order[top].blend_slots) {
                // Only the next visible candidate counts: if blending with it is not enabled, the
                // search stops rather than trying those beneath.
                for (size_t j = top + 1; j < order.size(); j++) {
                    const int64_t v = visible(j);
                    if (v < 0) continue;
                    const bool with = order[j].slot == 6 ? bit(order[top].blend_slots, 6) && bit(order[top].blend_groups, int(k))
                                                         : bit(order[top].blend_slots, order[j].slot);
                    if (with) {
                        const colour lo = lookup(order[j], uint32_t(v));
                        // The weights add up to 8. With w 3 both colours count half; with w 7 the
                        // lower one replaces the top completely.
                        c = {(c.r * (7 - w) + lo.r * (w + 1)) >> 3, (c.g * (7 - w) + lo.g * (w + 1)) >> 3,
                             (c.b * (7 - w) + lo.b * (w + 1)) >> 3};
                    }
                    break;
                }
            }
            // Halving before the clamp lets offsets above 31 count: 62 becomes 31 and stays at
            // full brightness.
            if (halve) c = {c.r >> 1, c.g >> 1, c.b >> 1};
            out[y * 416 + x] = uint32_t(clamp31(c.r) * 8) << 16 | uint32_t(clamp31(c.g) * 8) << 8 | uint32_t(clamp31(c.b) * 8);
        }
    }
}

}  // namespace reference
