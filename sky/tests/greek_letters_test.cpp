// The Bayer abbreviations and their Greek small letters.

#include "sky/greek_letters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GreekLetters, EveryAbbreviationGivesItsLetter)
{
    WCHAR table[kGreekLetterCount][4];
    FillGreekAbbrevTable(table);
    const char16_t* expected[kGreekLetterCount] = {
        u"Alp", u"Bet", u"Gam", u"Del", u"Eps", u"Zet", u"Eta", u"The", u"Iot", u"Kap", u"Lam", u"Mu ",
        u"Nu ", u"Xi ", u"Omi", u"Pi ", u"Rho", u"Sig", u"Tau", u"Ups", u"Phi", u"Chi", u"Psi", u"Ome",
    };
    // Indexed in step with the table, so a final sigma after rho would shift every later letter by
    // one row.
    const char16_t letters[] = u"αβγδεζηθικλμνξοπρστυφχψω"; // no final sigma
    for (int i = 0; i < kGreekLetterCount; ++i) {
        // Four units are compared, so the terminating zero after the three characters is checked
        // too.
        EXPECT_EQ(std::u16string(table[i], 4), std::u16string(expected[i], 4)) << i;
        CString out(u"previous");
        EXPECT_EQ(GreekLetterFromAbbrev(table, out, expected[i]), CString(letters[i])) << i;
    }
}

TEST(GreekLetters, OnlyTheFirstThreeCharactersCountAndMustMatchExactly)
{
    WCHAR table[kGreekLetterCount][4];
    FillGreekAbbrevTable(table);
    struct Case {
        const char16_t* text;
        const char16_t* letter;
    };
    // "Alp CMa" matches through its first three characters, while "Mu" fails because the table
    // holds "Mu " with a space. A text without a match must also empty the output, which is why it
    // starts as "previous".
    const Case cases[] = {
        {u"Tau", u"\u03C4"}, {u"Ome", u"\u03C9"}, {u"Mu ", u"\u03BC"}, {u"Sig", u"\u03C3"}, {u"Alp CMa", u"\u03B1"},
        {u"Mu", u""},        {u"ALP", u""},       {u" ", u""},         {u"", u""},          {u"Xyz", u""},
    };
    for (const Case& c : cases) {
        CString out(u"previous");
        GreekLetterFromAbbrev(table, out, c.text);
        EXPECT_EQ(out, c.letter);
    }
}

} // namespace
