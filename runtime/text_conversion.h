// Conversions between the library's text types, and numbers to and from
// text.
//
// Ranges of characters are given as (first, last), last exclusive. The
// from_text readers return the position after what they read, or null when
// there was nothing to read; none of these functions keeps state.
#pragma once

#include "runtime/number_text.h"
#include "runtime/point.h"
#include "runtime/text_types.h"

#include <cstdint>

// The two conversions between the ANSI code page and UTF-16 that every
// other conversion goes through. On success the out string holds exactly
// the converted text; on failure it is left as it was. A count of 0 gives
// an empty string.
bool narrow_to_wide(const char* bytes, int count, String& out);
bool wide_to_narrow(const char16_t* units, int count, NarrowString& out);

// Integers: blanks, then an optional sign, then decimal digits, computed
// with wrap-around in the width of the target. No digit after the sign
// sets the output to 0 and fails; an empty range, a range of blanks and a
// sign at its end fail with the output untouched.
const char16_t* from_text(int& out, const char16_t* first, const char16_t* last);
const char* from_text(int& out, const char* first, const char* last);
const char16_t* from_text(std::int64_t& out, const char16_t* first, const char16_t* last);
const char* from_text(std::int64_t& out, const char* first, const char* last);

// Real numbers: the integer rules' blanks and sign, an integer part, then
// either a fraction after '.' or an exponent after 'e' or 'E' (read by the
// integer rules, so "1e -2" is 0.01), not both: "1.5e3" reads 1.5 and stops
// at the 'e'. A bad exponent fails with the output untouched.
const char16_t* from_text(double& out, const char16_t* first, const char16_t* last);
const char* from_text(double& out, const char* first, const char* last);

// Text: copies or code-page conversions of the whole range; last, or null
// when the conversion fails.
const char16_t* from_text(String& out, const char16_t* first, const char16_t* last);
const char* from_text(String& out, const char* first, const char* last);
const char16_t* from_text(NarrowString& out, const char16_t* first, const char16_t* last);
const char* from_text(NarrowString& out, const char* first, const char* last);

bool from_text(String& out, const String& in);
bool from_text(String& out, const NarrowString& in);
bool from_text(NarrowString& out, const String& in);

// Numbers as narrow text: "%d", "%ld" and "%f" (six decimals); a point is
// its x, one blank and its y.
IntText to_text(int value);
LongText to_text(long value);
DoubleText to_text(double value);
PointText to_text(Point point);
inline NarrowText to_text(const char* text) { return NarrowText(text); }
inline WideText to_text(const char16_t* text) { return WideText(text); }

// x times 10 to the power n.
double times_power_of_ten(double x, int n);

// Case mapping unit by unit; the length never changes.
String to_lower(const String& text);
String to_upper(const String& text);
