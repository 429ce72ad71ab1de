#include "front/player/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerPlacement, DestinationRectangles) {
    struct row {
        int ww, wh, width;
        bool square;
        player_rect want;
    };
    const row rows[] = {
        // 4:3: as high as the window when 3/4 of its width is more than its height.
        {960, 672, 320, false, {32, 0, 896, 672}},
        {960, 672, 416, false, {32, 0, 896, 672}},  // both widths take the same shape
        {640, 640, 320, false, {0, 80, 640, 480}},   // as wide as the window
        {640, 480, 416, false, {0, 0, 640, 480}},
        {1001, 750, 320, false, {0, 0, 1001, 750}},  // h = 750 fits exactly
        // Square pixels: the smaller scale, rounded, centred.
        {1280, 720, 416, true, {0, 15, 1280, 689}},
        {960, 672, 320, true, {0, 0, 960, 672}},
        {961, 673, 320, true, {0, 0, 961, 673}},
        {1000, 448, 320, true, {180, 0, 640, 448}},
        {0, 0, 320, true, {0, 0, 0, 0}},
        {0, 0, 320, false, {0, 0, 0, 0}},
    };
    for (const row &r : rows) {
        player_rect d = player_destination(r.ww, r.wh, r.width, r.square);
        EXPECT_EQ(d.x, r.want.x) << r.ww << "x" << r.wh << " " << r.width << " " << r.square;
        EXPECT_EQ(d.y, r.want.y) << r.ww << "x" << r.wh << " " << r.width << " " << r.square;
        EXPECT_EQ(d.w, r.want.w) << r.ww << "x" << r.wh << " " << r.width << " " << r.square;
        EXPECT_EQ(d.h, r.want.h) << r.ww << "x" << r.wh << " " << r.width << " " << r.square;
    }
}

}  // namespace
