/*
 * Gathers sample angles, decides whether they form one run or wrap through 0, and steps over the
 * grid lines between the ends. Add feeds Resolve, which picks the form; Set gives it directly.
 * FirstLine must come before NextLine and InRange, since it sets the step and the wrap state they
 * use.
 */
#include "app/angle_range.h"

#include "sky/projection_constants.h"

#include <cmath>

void CAngleRange::Add(double radians)
{
    const double degrees = radians * kProjectionRadToDeg;
    if (degrees < minimum_)
        minimum_ = degrees;
    if (degrees > maximum_)
        maximum_ = degrees;
    // The edges of the gap around 180 are kept apart from the extremes: samples 350 and 10 give
    // highPartBottom_ 350 and lowPartTop_ 10.
    if (degrees > 180.0) {
        if (degrees < highPartBottom_)
            highPartBottom_ = degrees;
    } else if (degrees > lowPartTop_) {
        lowPartTop_ = degrees;
    }
}

bool CAngleRange::Resolve()
{
    if (maximum_ - minimum_ < 120.0) {
        contiguous_ = 1;
        return true;
    }
    // Both parts must hold a sample, or the empty values 1000 and -1000 would pass for a wide gap.
    if (highPartBottom_ - lowPartTop_ > 240.0 && highPartBottom_ != kEmptyMinimum && lowPartTop_ != kEmptyMaximum) {
        contiguous_ = 0;
        return true;
    }
    return false;
}

void CAngleRange::Set(double minimum, double maximum, bool contiguous)
{
    minimum_ = minimum;
    lowPartTop_ = minimum;
    maximum_ = maximum;
    highPartBottom_ = maximum;
    contiguous_ = contiguous ? 1 : 0;
}

double CAngleRange::FirstLine(double step)
{
    // Truncation toward zero in double, so that no quotient can overflow an
    // int, whatever the step.
    if (contiguous_) {
        current_ = std::trunc(minimum_ / step) * step;
        // Truncation moves a negative start up, so one step comes off: -12.5 with step 10 gives
        // -10, then -20.
        if (minimum_ < 0.0)
            current_ -= step;
    } else {
        current_ = std::trunc(highPartBottom_ / step) * step;
    }
    step_ = step;
    wrapped_ = 0;
    return current_;
}

double CAngleRange::FirstLineFrom(double step, double lower)
{
    FirstLine(step);
    if (contiguous_ && current_ < lower)
        current_ = lower;
    return current_;
}

double CAngleRange::NextLine()
{
    current_ += step_;
    // Restart at 0 only once: a step larger than the low part would
    // otherwise pass 360 again and again and never leave the range.
    if (!contiguous_ && !wrapped_ && current_ - 360.0 >= -0.0001) {
        current_ = 0.0;
        wrapped_ = 1;
    }
    return current_;
}

bool CAngleRange::InRange() const
{
    if (contiguous_)
        return current_ <= maximum_ + step_;
    // With lowPartTop_ 10 and step 15, a walk from 345 goes on to 0 and 15 and ends at 30.
    return !wrapped_ || current_ <= lowPartTop_ + step_;
}

bool CAngleRange::InRangeBelow(double upper) const { return InRange() && current_ <= upper; }

void CAngleRange::Widen(double factor)
{
    const double span = contiguous_ ? maximum_ - minimum_ : (360.0 - maximum_) + minimum_;
    const double half = span * factor * 0.5;
    maximum_ += half;
    minimum_ -= half;
}
