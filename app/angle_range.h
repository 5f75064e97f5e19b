// The range of angles (degrees) that a set of sample directions covers,
// with the 360 degree wrap understood, and a stepper over the grid lines
// that fall in it.
//
// A range whose samples span less than 120 degrees is contiguous,
// [minimum, maximum]. One whose samples leave a gap of more than 240
// degrees across 180 wraps through 0: it covers [high part bottom, 360) and
// [0, low part top]. Anything else does not resolve and the caller covers
// the whole circle.
#pragma once

class CAngleRange {
public:
    static constexpr double kEmptyMinimum = 1000.0;
    static constexpr double kEmptyMaximum = -1000.0;

    CAngleRange() = default;

    void Add(double radians);
    bool Resolve();
    void Set(double minimum, double maximum, bool contiguous);

    // The first grid line at or below the start of the range (a multiple
    // of step); FirstLineFrom raises it to lower in a contiguous range.
    double FirstLine(double step);
    double FirstLineFrom(double step, double lower);
    // The next line; a wrapping range restarts at 0 once, after 360.
    double NextLine();
    // Whether the current line still lies in the range (one step past its
    // end counts, so the lines bracket it), and below upper for
    // InRangeBelow.
    bool InRange() const;
    bool InRangeBelow(double upper) const;
    // Grows the range by factor times its span, half at each end.
    void Widen(double factor);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double LowPartTop() const { return lowPartTop_; }
    double HighPartBottom() const { return highPartBottom_; }
    bool IsContiguous() const { return contiguous_ != 0; }
    double Current() const { return current_; }

private:
    double minimum_ = kEmptyMinimum;
    double maximum_ = kEmptyMaximum;
    double lowPartTop_ = kEmptyMaximum;
    double highPartBottom_ = kEmptyMinimum;
    unsigned char contiguous_ = 1;
    unsigned char wrapped_ = 0;
    double current_ = 0.0;
    double step_ = 0.0;
};
