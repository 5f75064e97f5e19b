/*
 * Converts SI values to short texts in the current unit system, and typed text back to SI. Speeds
 * take factor and label from one SpeedUnit row, so the two always agree; distances and altitudes
 * choose theirs by system, and distances by size as well. The WithUnit methods join the number and
 * label that their counterparts return. system_ is read afresh on each call, so a text must be
 * parsed under the system it was written in.
 */
#include "app/units.h"

#include "platform/base/wide_string.h"

namespace {

struct SpeedUnit {
    double from_metres_per_second;
    double to_metres_per_second; // the reciprocal, as parsing uses it
    LPCTSTR label;
};

constexpr SpeedUnit kKilometresPerHour{3.6, 0.2777777777777778, u"kmh"};
constexpr SpeedUnit kMilesPerHour{2.23741454319453, 0.4469444444444446, u"mph"};
constexpr SpeedUnit kKnots{1.9438, 0.5144562197756971, u"knot"};

constexpr double kFeetPerMetre = 3.278688524590164; // 1 / 0.305
constexpr double kMetresPerFoot = 0.305;
constexpr double kKilometresPerMetre = 0.001;
// One over a mile of 1609 m; the line below is one over a nautical mile of 1852 m.
constexpr double kMilesPerMetre = 0.0006215040397762585;
constexpr double kNauticalMilesPerMetre = 0.0005399568034557236;

// Faster speeds are shown as this one.
constexpr double kFastestSpeed = 1000000.0;

const SpeedUnit& SpeedUnitOf(int system)
{
    switch (system) {
    case CUnits::kMetric: return kKilometresPerHour;
    case CUnits::kUs: return kMilesPerHour;
    default: return kKnots;
    }
}

CString Formatted(LPCTSTR format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// A number followed by nothing.
bool ParseWholeNumber(const CString& text, double& number)
{
    // wcstod leaves end at the first character it cannot use, so only a fully used text ends on
    // the terminator: "3.5" passes, "12 kmh" does not. An empty text passes as 0 because its start
    // is its terminator.
    WCHAR* end = nullptr;
    double value = wcstod(text, &end);
    if (*end != 0)
        return false;
    number = value;
    return true;
}

} // namespace

CUnits::CUnits(int system) : system_(system) {}

int CUnits::SetSystem(int system)
{
    // The old value lets a caller switch for a moment and then restore it.
    int previous = system_;
    system_ = system;
    return previous;
}

CString CUnits::FormatSpeed(double metres_per_second, CString& unit) const
{
    // The cap applies in metres per second, before conversion, so the highest metric reading is
    // 3600000. Negative speeds pass unchanged.
    if (metres_per_second > kFastestSpeed)
        metres_per_second = kFastestSpeed;
    const SpeedUnit& speed_unit = SpeedUnitOf(system_);
    double value = metres_per_second * speed_unit.from_metres_per_second;
    unit = speed_unit.label;
    // The converted value chooses the decimals: 27.7 m/s is 99.72 km/h and gives "99.7", while 28
    // m/s is 100.8 and gives "101".
    return Formatted(value >= 100 ? u"%3.0lf" : u"%3.1lf", value);
}

CString CUnits::FormatSpeedWithUnit(double metres_per_second) const
{
    CString unit;
    // A separate statement, because the call fills unit and must finish before unit is joined
    // below.
    CString text = FormatSpeed(metres_per_second, unit);
    return text + u" " + unit;
}

double CUnits::GetSpeedFactor() const { return SpeedUnitOf(system_).from_metres_per_second; }

CString CUnits::GetSpeedUnit() const
{
    CString text;
    text.Format(u"%s", SpeedUnitOf(system_).label);
    return text;
}

CString CUnits::FormatDistance(double metres, CString& unit) const
{
    if (IsMetric()) {
        // The test sees the unrounded value, so 999.6 m still prints as "1000" with the label m.
        if (metres < 1000) {
            unit = u"m";
            return Formatted(u"%4.0lf", metres);
        }
        unit = u"km";
        return Formatted(u"%4.1lf", metres * kKilometresPerMetre);
    }
    double feet = metres * kFeetPerMetre;
    if (feet < 1000) {
        unit = u"ft";
        return Formatted(u"%4.0lf", feet);
    }
    // Reached from 1000 ft, about 305 m, where one decimal would be too coarse: 400 m in US units
    // is 0.2486 miles and gives "0.25".
    double miles = metres * (system_ == kUs ? kMilesPerMetre : kNauticalMilesPerMetre);
    unit = u"mi";
    return Formatted(miles < 2 ? u"%1.2lf" : u"%4.1lf", miles);
}

CString CUnits::FormatDistanceWithUnit(double metres) const
{
    CString unit;
    CString text = FormatDistance(metres, unit);
    return text + u" " + unit;
}

CString CUnits::FormatAltitude(double metres, CString& unit) const
{
    // Unlike a distance, an altitude keeps its unit at any height, so the label depends on the
    // system alone.
    unit = GetAltitudeUnit();
    if (IsMetric())
        return Formatted(u"%5.0lf", metres);
    return Formatted(u"%6.0lf", metres * kFeetPerMetre);
}

CString CUnits::FormatAltitudeWithUnit(double metres) const
{
    CString unit;
    CString text = FormatAltitude(metres, unit);
    return text + u" " + unit;
}

CString CUnits::GetAltitudeUnit() const { return IsMetric() ? CString(u"m") : CString(u"ft"); }

bool CUnits::ParseSpeed(const CString& text, double& metres_per_second) const
{
    double number = 0;
    if (!ParseWholeNumber(text, number))
        return false;
    metres_per_second = number * SpeedUnitOf(system_).to_metres_per_second;
    return true;
}

bool CUnits::ParseAltitude(const CString& text, double& metres) const
{
    double number = 0;
    if (!ParseWholeNumber(text, number))
        return false;
    // Typing 328 in feet gives 100.04 m.
    metres = IsMetric() ? number : number * kMetresPerFoot;
    return true;
}
