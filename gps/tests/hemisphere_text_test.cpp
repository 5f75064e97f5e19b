// Latitude and longitude texts: the hemisphere at zero, the whole degrees
// and the minutes.
#include <gtest/gtest.h>

#include "gps/gps_angles.h"
#include "gps/hemisphere_text.h"

TEST(HemisphereText, ZeroBelongsToTheNorthButNotToTheEast)
{
    // zeroIsPositive decides only which prefix an angle of exactly zero gets; other angles go by
    // their sign.
    struct Case {
        double degrees;
        bool zeroIsPositive;
        const char16_t* expected;
    };
    const Case cases[] = {
        {52.5, true, u"N 52 30.0000'"}, {-33.25, true, u"S 33 15.0000'"}, {0.0, true, u"N 0 0.0000'"},
        {0.0, false, u"W 0 0.0000'"},   {13.1, false, u"E 13 6.0000'"},
    };
    for (const Case& c : cases) {
        const LPCTSTR positive = c.zeroIsPositive ? u"N " : u"E ";
        const LPCTSTR negative = c.zeroIsPositive ? u"S " : u"W ";
        // The sign moves into the prefix and the numbers stay positive: -33.25 gives "S ", 33
        // whole degrees and 0.25 * 60 = 15.0000 minutes.
        EXPECT_EQ(
            FormatHemisphereAngle(c.degrees * kGpsRadiansPerDegree, positive, negative, c.zeroIsPositive, u"%i %2.4f'"),
            CString(c.expected))
            << c.degrees;
    }
}
