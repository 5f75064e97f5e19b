/*
 * Checks the readers that take one line or one word from a range and return the position to go on
 * from. A line reader steps over the line end, while a word reader stops in front of the blank, so
 * skip_blanks has to run between two words. The last test holds is_space to the platform's own
 * idea of a blank.
 */
#include "runtime/text_readers.h"

#include "runtime/character_class.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    const char* text;
    const char* line;
    int next; // position after the line end
};

TEST(ReadLine, LineEndPairs)
{
    // CR and LF in either order are one line end, but the same character twice is two: after
    // ab\r\r reading goes on at 3, and the second CR ends an empty line. Without a line end the
    // position is the end of the text.
    const LineCase cases[] = {
        {"ab\r\ncd", "ab", 4}, {"ab\n\rcd", "ab", 4}, {"ab\r\rcd", "ab", 3}, {"ab\n\ncd", "ab", 3}, {"ab\rcd", "ab", 3},
        {"ab\n", "ab", 3},     {"ab", "ab", 2},       {"\r\n", "", 2},       {"", "", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string narrow = c.text;
        const String wide(narrow.begin(), narrow.end());
        const char* n_first = narrow.data();
        const char* n_last = n_first + narrow.size();
        const char16_t* w_first = wide.data();
        const char16_t* w_last = w_first + wide.size();

        // The four pairings of source and target width must give the same line and advance by the
        // same count.
        String wide_from_wide;
        String wide_from_narrow;
        NarrowString narrow_from_wide;
        NarrowString narrow_from_narrow;
        EXPECT_EQ(read_line(wide_from_wide, w_first, w_last) - w_first, c.next);
        EXPECT_EQ(read_line(wide_from_narrow, n_first, n_last) - n_first, c.next);
        EXPECT_EQ(read_line(narrow_from_wide, w_first, w_last) - w_first, c.next);
        EXPECT_EQ(read_line(narrow_from_narrow, n_first, n_last) - n_first, c.next);
        const std::string line = c.line;
        EXPECT_EQ(wide_from_wide, String(line.begin(), line.end()));
        EXPECT_EQ(wide_from_narrow, String(line.begin(), line.end()));
        EXPECT_EQ(narrow_from_wide, line);
        EXPECT_EQ(narrow_from_narrow, line);
    }
}

TEST(ReadLine, ConvertsThroughTheAnsiCodePage)
{
    const std::string narrow = "caf\xE9\nx";
    String line;
    // Four letters and the line end make 5; the position counts units of the source, not of the
    // converted line.
    EXPECT_EQ(read_line(line, narrow.data(), narrow.data() + narrow.size()), narrow.data() + 5);
    EXPECT_EQ(line, u"caf\u00E9");
}

TEST(ReadWord, StopsAtTheFirstBlank)
{
    const String text = u" ab cd";
    const char16_t* last = text.data() + text.size();
    String word = u"old";
    // At a blank the word comes out empty and the position does not move, so a loop without
    // skip_blanks would stay here forever.
    EXPECT_EQ(read_word(word, text.data(), last), text.data());
    EXPECT_EQ(word, u"");

    const char16_t* p = skip_blanks(text.data(), last);
    EXPECT_EQ(p, text.data() + 1);
    p = read_word(word, p, last);
    EXPECT_EQ(word, u"ab");
    EXPECT_EQ(p, text.data() + 3);
    p = read_word(word, skip_blanks(p, last), last);
    EXPECT_EQ(word, u"cd");
    EXPECT_EQ(p, last);

    // The byte E9 is negative where char is signed, and it must still count as a letter. The tab
    // and three letters put the stop at 4.
    const std::string narrow = "\t\xE9t\xE9 x";
    const char* n_last = narrow.data() + narrow.size();
    NarrowString narrow_word;
    String wide_word;
    const char* start = skip_blanks(narrow.data(), n_last);
    EXPECT_EQ(read_word(narrow_word, start, n_last), narrow.data() + 4);
    EXPECT_EQ(read_word(wide_word, start, n_last), narrow.data() + 4);
    EXPECT_EQ(narrow_word, "\xE9t\xE9");
    EXPECT_EQ(wide_word, u"\u00E9t\u00E9");
    EXPECT_EQ(skip_blanks(narrow.data(), narrow.data()), narrow.data());
}

} // namespace

namespace {

TEST(CharacterClasses, BlanksAreThoseOfThePlatform)
{
    // Covers all 65536 units; ASSERT ends the test at the first mismatch instead of reporting each
    // one.
    for (unsigned c = 0; c < 0x10000; ++c)
        ASSERT_EQ(is_space(static_cast<char16_t>(c)), iswctype(static_cast<WCHAR>(c), _SPACE) != 0) << c;
    // Negative values are moved to their byte value, such as -23 to 233, before the platform
    // function is asked.
    for (int c = -128; c < 128; ++c)
        ASSERT_EQ(is_space(static_cast<char>(c)), _isctype(c < 0 ? c + 256 : c, _SPACE) != 0) << c;
}

} // namespace
