// Clip windows into run lists: for every row an alternating sequence of
// column ranges outside and inside the windows that apply to one layer.
#include <algorithm>
#include <cstring>

#include "video/video_state.h"

namespace {

struct window {
    int32_t xs, xe, ys, ye;  // [xs, xe) x [ys, ye)
};

// Keeps a range within the picture. The far edge of a mirrored window whose
// left edge lies beyond the picture would otherwise fall below the window's
// left column and take the row walk outside the layer's row; it is held at
// the left column, which drops the inverted part and nothing else.
void clamp_x(window &w) {
    w.xs = std::max(w.xs, video.left);
    w.xe = std::min(w.xe, video.right + 1);
    w.xe = std::max(w.xe, video.left);
}

// Window numbers ordered by x start, equal starts keeping their numbers' order.
void order_windows(const window w[5], int order[5]) {
    for (int k = 0; k < 5; k++) {
        int j = k;
        while (j > 0 && w[order[j - 1]].xs > w[k].xs) {
            order[j] = order[j - 1];
            j--;
        }
        order[j] = k;
    }
}

// One run list from the windows whose bits are in set; the halfwords after
// its last boundary are 0.
void build_list(int16_t *list, const window w[5], const int order[5], unsigned set) {
    std::memset(list, 0, sizeof video.clip_runs[0]);
    int n = 0;
    list[n++] = int16_t(video.left);
    bool open = false;
    for (int j = 0; j < 5; j++) {
        const int k = order[j];
        if (((set >> k) & 1) == 0) continue;
        if (open && w[k].xs <= list[n - 1]) {
            list[n - 1] = int16_t(std::max<int32_t>(list[n - 1], w[k].xe));
        } else {
            list[n++] = int16_t(w[k].xs);
            list[n++] = int16_t(w[k].xe);
            open = true;
        }
    }
    list[n] = int16_t(video.right + 1);
}

}  // namespace

int find_clip_runs(int enable, int mode, unsigned select) {
    // Only the lists built here are read: a row's list is always one of
    // them. The rows' numbers and list 0 are set anew every time.
    std::memset(video.clip_row, 0, sizeof video.clip_row);
    std::memset(video.clip_runs[0], 0, sizeof video.clip_runs[0]);
    video.clip_runs[0][0] = int16_t(video.left);
    video.clip_runs[0][1] = int16_t(video.right + 1);
    if (!enable) return 1;

    const bool flip = (video_reg(0x00) & 0x0200) != 0;
    window w[5];
    for (int k = 0; k < 5; k++) {
        const unsigned base = 0x60 + 8 * k;
        const int32_t left = video_reg(base) & 0x1FF, top = video_reg(base + 2) & 0xFF;
        const int32_t right = video_reg(base + 4) & 0x1FF, bottom = video_reg(base + 6) & 0xFF;
        if (flip) {
            w[k] = {video.right - right, video.right + 1 - left, video.bottom - bottom, video.bottom + 1 - top};
        } else {
            w[k] = {left, right + 1, top, bottom + 1};
        }
        clamp_x(w[k]);
        w[k].ys = std::max(w[k].ys, video.top);
        w[k].ye = std::min(w[k].ye, video.bottom + 1);
    }
    int order[5];
    order_windows(w, order);
    for (unsigned i = 1; i < 32; i++) {
        if (i & select) build_list(video.clip_runs[i], w, order, i);
    }

    const uint16_t rsc = video_reg(0x04);
    const bool own_lists = (rsc & 0x30) != 0;
    const bool per_line[2] = {(select & 4) && (rsc & 0x10), (select & 8) && (rsc & 0x20)};
    const uint32_t table = uint32_t(rsc >> 10) * 2048;
    for (int32_t r = video.top; r <= video.bottom; r++) {
        unsigned m = 0;
        for (int k = 0; k < 5; k++) {
            if (((select >> k) & 1) && w[k].ys <= r && r < w[k].ye) m |= 1u << k;
        }
        if (!own_lists) {
            video.clip_row[r] = uint8_t(m);
            continue;
        }
        window row_w[5];
        std::memcpy(row_w, w, sizeof row_w);
        for (int k = 2; k <= 3; k++) {
            if (!per_line[k - 2]) continue;
            const uint32_t line = uint32_t(flip ? video.bottom - r : r);
            const uint32_t t = table + (k == 3 ? 512 : 0);
            const uint16_t a = vram_half_at(t + 2 * line), b = vram_half_at(t + 1024 + 2 * line);
            if (a == 0xFFFF || b == 0xFFFF) {
                m &= ~(1u << k);
                continue;
            }
            const int32_t xa = a & 0x1FF, xb = b & 0x1FF;
            if (flip) {
                row_w[k].xs = video.right - xb;
                row_w[k].xe = video.right + 1 - xa;
            } else {
                row_w[k].xs = xa;
                row_w[k].xe = xb + 1;
            }
            clamp_x(row_w[k]);
            if (row_w[k].xs >= row_w[k].xe) m &= ~(1u << k);
        }
        int row_order[5];
        order_windows(row_w, row_order);
        build_list(video.clip_runs[32 + r], row_w, row_order, m);
        video.clip_row[r] = uint8_t(32 + r);
    }
    return mode;
}
