// The units formatter: every system, quantity and format switch, and the
// parsers.

#include "app/units.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

// Keeps the low byte of each UTF-16 unit, which is exact for the ASCII texts and labels used here.
std::string Utf8(const CString& text)
{
    std::string out;
    for (WCHAR c : text.view())
        out += static_cast<char>(c);
    return out;
}

enum class Quantity { Speed, Distance, Altitude };

struct FormatCase {
    int system;
    Quantity quantity;
    // Metres per second for a speed, metres for a distance or an altitude.
    double metres_or_speed;
    const char* text;
    const char* unit;
};

// Picks the formatter for the quantity; unit is filled by that call, next to the returned text.
std::string Format(const CUnits& units, Quantity quantity, double value, CString& unit)
{
    switch (quantity) {
    case Quantity::Speed: return Utf8(units.FormatSpeed(value, unit));
    case Quantity::Distance: return Utf8(units.FormatDistance(value, unit));
    case Quantity::Altitude: return Utf8(units.FormatAltitude(value, unit));
    }
    return {};
}

constexpr int kMetric = CUnits::kMetric;
constexpr int kUs = CUnits::kUs;
constexpr int kNautical = CUnits::kNautical;

const FormatCase kFormatCases[] = {
    // Speed: "%3.0lf" from 100, "%3.1lf" below.
    {kMetric, Quantity::Speed, 27.7778, "100", "kmh"},
    {kMetric, Quantity::Speed, 27.7, "99.7", "kmh"},
    {kMetric, Quantity::Speed, 0.0, "0.0", "kmh"},
    {kMetric, Quantity::Speed, 2e6, "3600000", "kmh"}, // taken as 1000000 m/s
    {kUs, Quantity::Speed, 10.0, "22.4", "mph"},
    {kUs, Quantity::Speed, 50.0, "112", "mph"},
    {kNautical, Quantity::Speed, 10.0, "19.4", "knot"},
    {0, Quantity::Speed, 10.0, "19.4", "knot"}, // any other system is nautical
    // Distance, metric: metres below 1000 m, then kilometres.
    {kMetric, Quantity::Distance, 999, " 999", "m"},
    {kMetric, Quantity::Distance, 1000, " 1.0", "km"},
    {kMetric, Quantity::Distance, 123456, "123.5", "km"},
    // Distance, US and nautical: feet below 1000 ft, then miles.
    {kUs, Quantity::Distance, 304, " 997", "ft"},
    {kUs, Quantity::Distance, 305, "0.19", "mi"},
    {kUs, Quantity::Distance, 3217, "2.00", "mi"}, // 1.9994 mi: "%1.2lf" below 2 miles
    {kUs, Quantity::Distance, 3300, " 2.1", "mi"},
    {kNautical, Quantity::Distance, 305, "0.16", "mi"},
    {kNautical, Quantity::Distance, 3800, " 2.1", "mi"},
    // Altitude.
    {kMetric, Quantity::Altitude, 123.4, "  123", "m"},
    {kUs, Quantity::Altitude, 123.4, "   405", "ft"},
    {kNautical, Quantity::Altitude, -4.0, "   -13", "ft"},
};

TEST(Units, FormatsEverySystemAndQuantity)
{
    for (const FormatCase& c : kFormatCases) {
        CUnits units(c.system);
        CString unit;
        EXPECT_EQ(Format(units, c.quantity, c.metres_or_speed, unit), c.text) << c.system << " " << c.metres_or_speed;
        EXPECT_EQ(Utf8(unit), c.unit) << c.system << " " << c.metres_or_speed;
    }
}

TEST(Units, TextsWithUnitsFactorsAndLabels)
{
    // One object passes through the three systems, so a factor or label left over from the one
    // before would show.
    CUnits units(kMetric);
    EXPECT_EQ(Utf8(units.FormatSpeedWithUnit(27.7)), "99.7 kmh");
    EXPECT_EQ(Utf8(units.FormatDistanceWithUnit(1000)), " 1.0 km");
    EXPECT_EQ(Utf8(units.FormatAltitudeWithUnit(10)), "   10 m");
    EXPECT_EQ(units.GetSpeedFactor(), 3.6);
    EXPECT_EQ(Utf8(units.GetSpeedUnit()), "kmh");
    EXPECT_EQ(Utf8(units.GetAltitudeUnit()), "m");

    // SetSystem returns the system that was in force before the call.
    EXPECT_EQ(units.SetSystem(kUs), kMetric);
    EXPECT_EQ(units.GetSpeedFactor(), 2.23741454319453);
    EXPECT_EQ(Utf8(units.GetSpeedUnit()), "mph");
    EXPECT_EQ(Utf8(units.GetAltitudeUnit()), "ft");
    EXPECT_EQ(Utf8(units.FormatSpeedWithUnit(10)), "22.4 mph");

    EXPECT_EQ(units.SetSystem(kNautical), kUs);
    EXPECT_EQ(units.GetSpeedFactor(), 1.9438);
    EXPECT_EQ(Utf8(units.GetSpeedUnit()), "knot");
}

struct ParseCase {
    int system;
    const char16_t* text;
    bool speed; // else altitude
    bool parses;
    // In metres per second or metres; -1 where the text is refused.
    double result;
};

// The factors undo the formatter's: 36 km/h is 10 m/s, and 1000 ft is 305 m, at 0.305 m a foot.
// Empty text counts as 0, and a leading space or an exponent is accepted, but a trailing space, a
// unit or a decimal comma refuses the whole text.
const ParseCase kParseCases[] = {
    {kMetric, u"36", true, true, 36 * 0.2777777777777778},
    {kUs, u"10", true, true, 10 * 0.4469444444444446},
    {kNautical, u"1", true, true, 0.5144562197756971},
    {kMetric, u"", true, true, 0.0},
    {kMetric, u" 2.5", true, true, 2.5 * 0.2777777777777778},
    {kMetric, u"12kmh", true, false, -1},
    {kMetric, u"abc", true, false, -1},
    {kMetric, u"3 ", true, false, -1},
    {kMetric, u"1,5", true, false, -1},
    {kMetric, u"250", false, true, 250},
    {kUs, u"1000", false, true, 305},
    {kNautical, u"-10", false, true, -3.05},
    {kUs, u"1e3", false, true, 305},
    {kUs, u"10ft", false, false, -1},
};

TEST(Units, ParsesANumberAndNothingAfterIt)
{
    for (const ParseCase& c : kParseCases) {
        CUnits units(c.system);
        // Starts at a value that no accepted row yields, so a result left alone can be told from
        // the 0 of empty text.
        double result = -1;
        bool parsed = c.speed ? units.ParseSpeed(c.text, result) : units.ParseAltitude(c.text, result);
        EXPECT_EQ(parsed, c.parses) << Utf8(c.text);
        EXPECT_EQ(result, c.result) << Utf8(c.text); // -1: untouched
    }
}

// Makes a stream that follows the global locale write 99,7 for 99.7.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(Units, TheHostLocaleChangesNothing)
{
    // The locale takes ownership of the new facet and deletes it.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    CUnits units(kMetric);
    CString text = units.FormatSpeedWithUnit(27.7);
    double parsed = 0;
    bool ok = units.ParseAltitude(u"1.5", parsed);
    // The global locale is put back before the checks, so they and the later tests run without the
    // comma.
    std::locale::global(std::locale::classic());
    EXPECT_EQ(Utf8(text), "99.7 kmh");
    EXPECT_TRUE(ok);
    EXPECT_EQ(parsed, 1.5);
}

} // namespace
