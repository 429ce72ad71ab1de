// Guest addresses of the span window: the shaped window that stage code
// switches on and off over the picture, drawn as one span per line into two
// line tables bounded by clip window 2, and its palette animations.
//
// span_shape_table (ROM 0x135B8E): eight longs, one per shape index 0-7,
// each the address of a shape: u16 row count N, then N u16 half-widths from
// the shape's top row towards its middle.
#pragma once

#include <cstdint>

#include "game/scenes/framework.h"

namespace scenes {

inline constexpr uint32_t SPAN_WINDOW_HANDLER = 0x1359CA;
inline constexpr uint32_t SPAN_SHAPE_TABLE = 0x135B8E;
inline constexpr uint32_t SPAN_SHAPES = 8;
inline constexpr uint8_t SPAN_STEP_FRAMES = 2;
inline constexpr uint8_t SPAN_LAST_SHAPE = 7;
inline constexpr uint32_t LINE_SPAN_LEFT = 0x31B800, LINE_SPAN_RIGHT = 0x31BC00;  // a halfword per line
inline constexpr uint32_t CLIP2_TOP = 0x20B072, CLIP2_BOTTOM = 0x20B076;  // clip window 2 shadow
inline constexpr uint16_t SPAN_HALF_HEIGHT = 160;  // lines above the centre line
inline constexpr uint16_t SPAN_NO_LEFT = 511, SPAN_COLUMNS = 512;
inline constexpr uint8_t SPAN_SWITCHING_ON = 8, SPAN_SWITCHING_OFF = 16;  // stage_event_flags bits
// The palette animations of the switches: records, set, record count; on
// stage 26 its own.
inline constexpr uint32_t SPAN_ON_RECORDS = 0x17120E, SPAN_ON_RECORDS_26 = 0x172162;
inline constexpr uint32_t SPAN_OFF_RECORDS = 0x1719B8, SPAN_OFF_RECORDS_26 = 0x172434;
inline constexpr uint8_t SPAN_ON_SET = 3, SPAN_ON_SET_26 = 12, SPAN_OFF_SET = 4, SPAN_OFF_SET_26 = 13;
inline constexpr uint32_t SPAN_RECORDS = 7, SPAN_RECORDS_26 = 5;
inline constexpr uint8_t SPAN_OWN_STAGE = 26;

}  // namespace scenes
