#pragma once

// The three-letter Bayer abbreviations of the catalogue's designations
// ("Alp", "Bet", ... "Ome"; the two-letter ones end with a blank: "Mu ",
// "Nu ", "Xi ", "Pi ") and the Greek small letters they stand for, alpha
// U+03B1 to omega U+03C9 (never the final sigma U+03C2).

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

inline constexpr int kGreekLetterCount = 24;

// Writes the 24 abbreviations, in the order of the Greek alphabet, each 3
// characters and a NUL.
void FillGreekAbbrevTable(WCHAR table[kGreekLetterCount][4]);

// The letter whose abbreviation equals the first three characters of text
// (usually units 3-5 of a designation), as a one-character string; "" when
// none does.
CString& GreekLetterFromAbbrev(const WCHAR table[kGreekLetterCount][4], CString& out, const WCHAR* text);
