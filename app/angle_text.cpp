// The grid's caption texts.
#include "app/grid_painter.h"
#include "app/number_guard.h"

#include "sky/projection_constants.h"

namespace {

constexpr double kHoursPerRadian = 3.8197186342056018;

CString WithoutLeadingBlanks(CString text)
{
    text.TrimLeft(u' ');
    return text;
}

} // namespace

// Style 2 gives hours and minutes, leaving out minutes of zero; any other style gives one decimal,
// so 5.5 hours read "5h30m" or "5.5".
CString CGridPainter::FormatHours(double radians, int style)
{
    const double hours = radians * kHoursPerRadian;
    CString text;
    if (style == 2) {
        int h = TruncateToInt(hours);
        int m = TruncateToInt((hours - h) * 60.0);
        // 59 minutes show as the next whole hour.
        if (m == 59) {
            m = 0;
            // Hour 23 goes on to 0, so 23h59m shows as "0h".
            h = h + 1 == 24 ? 0 : h + 1;
        }
        if (m != 0)
            text.Format(u"%2dh%02dm", h, m);
        else
            text.Format(u"%2dh", h);
    } else {
        text.Format(u"%4.1lf", hours);
    }
    return WithoutLeadingBlanks(text);
}

CString CGridPainter::FormatDegrees(double radians, int style)
{
    // The size is split with the sign held apart, so that the minutes stay positive: -12.5 degrees
    // give "-12g30m".
    int sign = 1;
    if (radians < 0.0) {
        sign = -1;
        radians = -radians;
    }
    const double degrees = radians * kProjectionRadToDeg;
    CString text;
    if (style == 2) {
        const int g = TruncateToInt(degrees);
        const int m = TruncateToInt((degrees - g) * 60.0);
        if (m != 0)
            text.Format(u"%2dg%02dm", sign * g, m);
        else
            text.Format(u"%2dg", sign * g);
        // The blanks go first, so that a "-" put in front touches the digit.
        text = WithoutLeadingBlanks(text);
        // Less than one degree below zero: the sign has no whole degree to
        // stand on.
        if (sign < 0 && g == 0)
            text.Insert(0, u'-');
        return text;
    }
    text.Format(u"%4.1lf", sign * degrees);
    // A text of more than four characters loses its decimal: 45.5 stays, 123.4 becomes "123".
    if (text.GetLength() > 4)
        text.Format(u"%4.0lf", sign * degrees);
    return WithoutLeadingBlanks(text);
}
