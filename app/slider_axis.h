// A bitmap slider's geometry along its axis: where the thumb stands for a
// position, and which position a stylus coordinate gives.
//
// The thumb's centre travels over the track from half a thumb in from one
// end to half a thumb in from the other; which end holds the minimum
// depends on the orientation.
#pragma once

#include <cstdint>

struct CSliderAxis {
    // Orientations: horizontal with the minimum at the left or at the
    // right, vertical with the minimum at the bottom or at the top.
    static constexpr int kMinimumLeft = 0;
    static constexpr int kMinimumRight = 1;
    static constexpr int kMinimumBottom = 2;
    static constexpr int kMinimumTop = 3;

    int orientation = kMinimumLeft;
    unsigned minimum = 0;
    unsigned maximum = 100;
    int thumbLength = 0; // pixels along the axis
    int trackLength = 0;

    bool IsHorizontal() const { return orientation == kMinimumLeft || orientation == kMinimumRight; }
    // The maximum lies at the start of the axis (left or top).
    bool IsReversed() const { return orientation == kMinimumRight || orientation == kMinimumBottom; }

    // The value clamped to [minimum, maximum].
    unsigned Clamp(std::int64_t value) const;
    // The thumb's centre for a position (clamped to the range first); 0
    // for an empty range.
    int ValueToPixel(unsigned position) const;
    // The position under a stylus coordinate along the axis. A thumb as
    // long as the track (or longer) cannot move: every coordinate gives the
    // position at the start of the axis.
    unsigned PixelToValue(int coordinate) const;
    // The thumb's offset from the start of the axis, keeping it on the
    // track and never before its start.
    int ThumbOffset(unsigned position) const;
};
