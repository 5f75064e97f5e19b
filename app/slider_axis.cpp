/*
 * Converts between slider positions and pixels by scaling over the distance the thumb can travel,
 * which is the track less the thumb. Both directions clamp their input first and count from the
 * start of the axis, swapping ends when the maximum lies there.
 */
#include "app/slider_axis.h"

#include <algorithm>

unsigned CSliderAxis::Clamp(std::int64_t value) const
{
    return static_cast<unsigned>(std::clamp<std::int64_t>(value, minimum, maximum));
}

int CSliderAxis::ValueToPixel(unsigned position) const
{
    if (maximum == minimum)
        return 0;
    const unsigned clamped = Clamp(position);
    // Pixels from the start of the axis, counted from the range's end that
    // lies there.
    const std::int64_t fromStart = IsReversed() ? maximum - clamped : clamped - minimum;
    // With track 120, thumb 20 and range 0 to 100, position 25 gives 100 * 25 / 100 + 10 = 35, or
    // 85 when reversed.
    const std::int64_t travel = trackLength - thumbLength;
    return static_cast<int>(travel * fromStart / (maximum - minimum) + thumbLength / 2);
}

unsigned CSliderAxis::PixelToValue(int coordinate) const
{
    if (maximum == minimum)
        return minimum;
    const std::int64_t travel = trackLength - thumbLength;
    std::int64_t along = 0;
    if (travel > 0) {
        const int half = thumbLength / 2;
        along = std::min(trackLength - half, std::max(coordinate, half)) - half;
    }
    const std::int64_t span = maximum - minimum;
    const std::int64_t offset = travel > 0 ? span * along / travel : 0;
    return static_cast<unsigned>(IsReversed() ? maximum - offset : minimum + offset);
}

int CSliderAxis::ThumbOffset(unsigned position) const
{
    int offset = ValueToPixel(position) - thumbLength / 2;
    // A thumb longer than the track makes this limit negative, so the raise to 0 must come last.
    if (offset > trackLength - thumbLength)
        offset = trackLength - thumbLength;
    return std::max(offset, 0);
}
