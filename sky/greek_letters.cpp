/*
 * Turns a three-character abbreviation into its Greek letter. FillGreekAbbrevTable has to fill the
 * caller's table first; the row that matches then gives the letter's code.
 */
#include "sky/greek_letters.h"

namespace {

// Short names are padded with a space, so "Mu" matches only when a space follows it.
constexpr const char16_t* kAbbreviations[kGreekLetterCount] = {
    u"Alp", u"Bet", u"Gam", u"Del", u"Eps", u"Zet", u"Eta", u"The", u"Iot", u"Kap", u"Lam", u"Mu ",
    u"Nu ", u"Xi ", u"Omi", u"Pi ", u"Rho", u"Sig", u"Tau", u"Ups", u"Phi", u"Chi", u"Psi", u"Ome",
};

// Index 16, rho, gives U+03C1 and index 17 gives U+03C3.
constexpr int kSigma = 17;

// Alpha to rho follow U+03B1 on; from sigma on, one more, past the final
// sigma U+03C2.
WCHAR GreekLetter(int index) { return static_cast<WCHAR>(index < kSigma ? 0x03B1 + index : 0x03B2 + index); }

bool SameThreeCharacters(const WCHAR* a, const WCHAR* b)
{
    for (int i = 0; i < 3; ++i) {
        if (a[i] != b[i])
            return false;
        // Stopping at a shared terminator keeps the loop from reading past the end of a short
        // text.
        if (a[i] == 0)
            return true;
    }
    return true;
}

} // namespace

void FillGreekAbbrevTable(WCHAR table[kGreekLetterCount][4])
{
    for (int i = 0; i < kGreekLetterCount; ++i) {
        for (int c = 0; c < 3; ++c)
            table[i][c] = kAbbreviations[i][c];
        table[i][3] = 0;
    }
}

CString& GreekLetterFromAbbrev(const WCHAR table[kGreekLetterCount][4], CString& out, const WCHAR* text)
{
    // Text without a match leaves out empty.
    out.Empty();
    for (int i = 0; i < kGreekLetterCount; ++i) {
        if (SameThreeCharacters(table[i], text)) {
            out = CString(GreekLetter(i));
            break;
        }
    }
    return out;
}
