/*
 * Checks the length limit on number fields, at the limit and one unit past it, for both the double
 * and the int conversion.
 */
#include "gps/nmea_field_scanner.h"

#include "nmea_test_lines.h"

#include <string>

#include <gtest/gtest.h>

using nmea_test::Wide;

namespace {

// A field of `units` units: leading zeros, then `number`.
std::u16string Padded(const std::string& number, std::size_t units)
{
    // `units` must be at least the length of `number`, or the unsigned subtraction wraps round.
    return Wide(std::string(units - number.size(), '0') + number);
}

TEST(NmeaFieldScanner, NumberFieldsAreReadUpToTheLongestAndRefusedBeyond)
{
    struct Case {
        std::u16string text;
        bool read;
        double number; // read as a double, and as a whole number where it is one
    };
    const Case cases[] = {
        {u"", true, 0.0},
        {Padded("42", kNmeaMaxNumberLength), true, 42.0},
        {Padded("42", kNmeaMaxNumberLength + 1), false, 0.0},
        {Padded(".125", kNmeaMaxNumberLength), true, 0.125},
        {Padded(".125", kNmeaMaxNumberLength + 1), false, 0.0},
    };
    for (const Case& c : cases) {
        // The field only points into c.text, which outlives it.
        const CNmeaField field{c.text.c_str(), c.text.size()};
        // Starting at -1 shows that an empty field really writes 0.
        double real = -1.0;
        int whole = -1;
        EXPECT_EQ(NmeaFieldToDouble(field, real), c.read) << c.text.size() << " units";
        EXPECT_EQ(NmeaFieldToInt(field, whole), c.read) << c.text.size() << " units";
        if (c.read) {
            EXPECT_EQ(real, c.number) << c.text.size() << " units";
            // The int reading cuts the fraction: .125 is accepted and gives 0.
            EXPECT_EQ(whole, static_cast<int>(c.number)) << c.text.size() << " units";
        }
    }
}

} // namespace
