/*
 * Parses and prints NMEA angles and gives quick geometry between points held in radians.
 * Directions and east offsets scale longitude by ParallelFactor, while DistanceTo works on the
 * Cartesian getters and their EarthRadius. The two ways rest on different earth shapes, so their
 * results need not agree exactly.
 */
#include "gps/gps_point.h"

#include "gps/gps_angles.h"
#include "platform/base/wide_string.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Degrees to radians as NMEA angles have always been read here; slightly
// off the exact factor, and kept because stored points depend on it.
constexpr double kNmeaRadiansPerDegree = 0.01745329251388889;

// The Krassovsky ellipse, b rounded to whole metres.
constexpr double kEquatorRadius = 6378245.0;
constexpr double kPolarRadiusDifference = 21382.0; // 6378245 - 6356863
constexpr double kInverseTwoPi = 0.15915494309190006;
// The doubles just below 6367554 (mean meridian radius) and 6378245.
constexpr double kMeridianMetresPerRadian = 6367553.999999999;
constexpr double kEquatorMetresPerRadian = 6378244.999999999;

} // namespace

CGpsPoint::CGpsPoint() = default;

CGpsPoint::CGpsPoint(double latitudeRadians, double longitudeRadians, double altitudeMetres)
    : latitude(latitudeRadians), longitude(longitudeRadians), altitude(altitudeMetres)
{}

CGpsPoint::CGpsPoint(LPCTSTR latitudeText, LPCTSTR longitudeText)
    : latitude(ParseNmeaAngle(latitudeText)), longitude(ParseNmeaAngle(longitudeText))
{}

CGpsPoint::CGpsPoint(const CGpsPoint& other) { Assign(other); }

CGpsPoint& CGpsPoint::operator=(const CGpsPoint& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CGpsPoint::~CGpsPoint() = default;

// The copy constructor and the assignment operator both rely on this list, and CGpsFix copies its
// base part through them. A new field must be added here or copies will lose it.
void CGpsPoint::Assign(const CGpsPoint& other)
{
    latitude = other.latitude;
    longitude = other.longitude;
    altitude = other.altitude;
    time = other.time;
    speed = other.speed;
}

double CGpsPoint::ParseNmeaAngle(LPCTSTR text)
{
    if (text == nullptr)
        return 0.0;
    // The two units before the decimal point (or the end) start the minutes;
    // what stands before them is the degrees.
    const WCHAR* point = wcschr(text, u'.');
    const std::size_t wholeUnits = point != nullptr ? static_cast<std::size_t>(point - text) : wcslen(text);
    // "4807.038" has four units before the point, so the first two are degrees: 48 + 7.038 / 60 =
    // 48.1173. With fewer than two units there, the whole text is read as minutes and the degrees
    // are 0.
    const std::size_t degreeUnits = wholeUnits >= 2 ? wholeUnits - 2 : 0;
    const std::u16string degreeText(text, degreeUnits);
    const double degrees = wcstol(degreeText.c_str(), nullptr, 10);
    const double minutes = wcstod(text + degreeUnits, nullptr);
    return (degrees + minutes / 60.0) * kNmeaRadiansPerDegree;
}

CString CGpsPoint::FormatNmea() const
{
    // Each angle as degrees x 100 plus minutes: ddmm.mmmm.
    const auto nmeaValue = [](double degrees) {
        const double whole = std::floor(degrees);
        // 48.1173 degrees gives 4800 + 0.1173 * 60 = 4807.038.
        return whole * 100.0 + (degrees - whole) * 60.0;
    };
    const double latitudeDegrees = latitude * kGpsDegreesPerRadian;
    const double longitudeDegrees = longitude * kGpsDegreesPerRadian;
    const WCHAR north = latitudeDegrees < 0.0 ? u'S' : u'N';
    const WCHAR east = longitudeDegrees < 0.0 ? u'W' : u'E';
    CString text;
    // The angles go in as absolute values because floor would take -0.5 down to -1; the letters
    // alone carry the sign.
    text.Format(u"%04.4f,%c,%05.4f,%c", nmeaValue(std::fabs(latitudeDegrees)), north,
                nmeaValue(std::fabs(longitudeDegrees)), east);
    return text;
}

CString CGpsPoint::GetName() const { return CString(); }

CString CGpsPoint::GetDescription() const { return CString(); }

CString CGpsPoint::FormatTime() const
{
    CString text;
    text.Format(u"%i/%i/%i %i:%i:%lf", time.day, time.month, time.year, time.hour, time.minute, time.seconds);
    return text;
}

double CGpsPoint::DirectionTo(const CGpsPoint& other) const
{
    const double north = other.latitude - latitude;
    const double east = (other.longitude - longitude) * ParallelFactor();
    const double d = std::sqrt(north * north + east * east);
    // Without this, equal positions would divide 0 by 0 and return a NaN.
    if (d == 0.0)
        return 0.0;
    // Rounding can put a leg a hair above d.
    const double cosine = std::clamp(east / d, -1.0, 1.0);
    const double sine = std::clamp(north / d, -1.0, 1.0);
    // acos covers only 0 to pi and asin only -pi/2 to pi/2, so the signs of the legs pick the
    // quadrant. With north = 1 and east = -1 the result is pi - pi/4 = 3 pi/4; with both -1 it is
    // pi/4 - pi = -3 pi/4.
    if (north >= 0.0)
        return east >= 0.0 ? std::acos(cosine) : kGpsPi - std::asin(sine);
    return east >= 0.0 ? -std::acos(cosine) : std::asin(-sine) - kGpsPi;
}

double CGpsPoint::ParallelFactor() const
{
    // b a / sqrt(a^2 tan^2 + b^2) / a with a = 6378245 and b = 6356863.
    const double t = std::tan(latitude);
    // This is the ellipse's x at a central angle equal to the latitude, divided by a. At the
    // equator t is 0 and the factor is 1; at 60 degrees t * t is 3 and it is about 0.4987, a
    // little under the cosine.
    return 40545629645435.0 / std::sqrt(40682009280025.0 * t * t + 40409707200769.0) * 1.5678293950765453e-07;
}

double CGpsPoint::EarthRadius() const
{
    return kEquatorRadius - kPolarRadiusDifference * std::fabs(latitude) * kInverseTwoPi;
}

double CGpsPoint::GetX() const { return std::cos(latitude) * std::cos(longitude) * (EarthRadius() + altitude); }

double CGpsPoint::GetY() const { return std::cos(latitude) * std::sin(longitude) * (EarthRadius() + altitude); }

double CGpsPoint::GetZ() const { return std::sin(latitude) * (EarthRadius() + altitude); }

double CGpsPoint::DistanceTo(const CGpsPoint& other) const
{
    // Altitude is part of the coordinates, so two points on one vertical are their height
    // difference apart.
    const double dx = GetX() - other.GetX();
    const double dy = GetY() - other.GetY();
    const double dz = GetZ() - other.GetZ();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CGpsPoint::NorthDistance(const CGpsPoint& other) const
{
    return (latitude - other.latitude) * kMeridianMetresPerRadian;
}

double CGpsPoint::EastDistance(const CGpsPoint& other) const
{
    // The parallel is this point's own, so swapping two points of different latitude changes the
    // size of the result as well as its sign.
    return (longitude - other.longitude) * ParallelFactor() * kEquatorMetresPerRadian;
}
