// The star table: texts copied to their fixed widths, the cursor, the
// getters and the overflow of a full table.

#include "sky/star_table.h"

#include "platform/testing/message_box_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::MessageBoxScript;

// Takes an explicit length so that the NULs after the text are compared too; a string built from
// the pointer alone would end at the first NUL.
std::u16string Units(const WCHAR* text, int count) { return std::u16string(text, static_cast<std::size_t>(count)); }

TEST(StarTable, TextsAreCopiedToTheirWidthsAndFilledWithNuls)
{
    CStarTable table(4);
    // Only the first 10 and 4 of them are kept, which leaves "  9Alp CMa" and "2491".
    table.Add(1.0, -0.5, u"  9Alp CMaXYZ", u"249199", -1.46, 0.0); // 13 and 6 characters
    table.Add(2.0, 0.5, u"Ori", u"7", 0.5, 1.5);
    table.Add(3.0, 0.0, nullptr, u"", 2.0, 0.1);

    WCHAR designation[11];
    WCHAR hr[5];
    // Marks every unit, so that one GetText leaves unwritten shows up as # and cannot pass for a
    // NUL.
    std::fill(std::begin(designation), std::end(designation), u'#');
    std::fill(std::begin(hr), std::end(hr), u'#');
    // Read without a SetCursor: after three Adds the cursor still stands on star 0.
    table.GetText(CStarTable::kDesignation, designation);
    table.GetText(CStarTable::kHrNumber, hr);
    EXPECT_EQ(Units(designation, 11), std::u16string(u"  9Alp CMa\0", 11));
    EXPECT_EQ(Units(hr, 5), std::u16string(u"2491\0", 5));

    table.SetCursor(1);
    EXPECT_EQ(Units(table.GetText(CStarTable::kDesignation, designation), 11),
              std::u16string(u"Ori\0\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(Units(table.GetText(CStarTable::kHrNumber, hr), 5), std::u16string(u"7\0\0\0\0", 5));
    EXPECT_EQ(Units(table.GetDesignation(), 11), std::u16string(u"Ori\0\0\0\0\0\0\0\0", 11));

    table.SetCursor(2);
    EXPECT_EQ(Units(table.GetText(CStarTable::kDesignation, designation), 11), std::u16string(11, u'\0'));
}

TEST(StarTable, GettersReadTheStarAtTheCursor)
{
    CStarTable table(2);
    // Four different numbers, so a getter that swaps two of them is caught. Add takes ra and dec
    // first, while GetCoords gives the magnitude first.
    table.Add(1.25, -0.75, u"a", u"1", 3.5, 0.25);
    double v = 0, ra = 0, dec = 0, bv = 0;
    table.GetCoords(&v, &ra, &dec);
    EXPECT_EQ(v, 3.5);
    EXPECT_EQ(ra, 1.25);
    EXPECT_EQ(dec, -0.75);
    table.GetCoordsColour(&v, &bv, &ra, &dec);
    EXPECT_EQ(bv, 0.25);

    double value = 0;
    table.GetValue(CStarTable::kRightAscension, &value);
    EXPECT_EQ(value, 1.25);
    table.GetValue(CStarTable::kDeclination, &value);
    EXPECT_EQ(value, -0.75);
    table.GetValue(CStarTable::kMagnitude, &value);
    EXPECT_EQ(value, 3.5);
    value = 42;
    table.GetValue(CStarTable::kDesignation, &value);
    EXPECT_EQ(value, 42); // untouched

    // The reverse of the case above: asking for a number column as text leaves the buffer alone.
    WCHAR text[11] = u"untouched";
    table.GetText(CStarTable::kMagnitude, text);
    EXPECT_EQ(std::u16string(text), u"untouched");

    WCHAR designation[11];
    WCHAR hr[5];
    // Cleared so that values left by the getters above cannot pass for GetRecord's.
    v = ra = dec = bv = 0;
    table.GetRecord(&v, &ra, &dec, designation, hr, &bv);
    EXPECT_EQ(std::u16string(designation), u"a");
    EXPECT_EQ(std::u16string(hr), u"1");
    EXPECT_EQ(v, 3.5);
    EXPECT_EQ(bv, 0.25);
}

TEST(StarTable, TheCursorVisitsEveryStarOnceAndWraps)
{
    CStarTable empty(0);
    EXPECT_EQ(empty.Next(), 0);

    CStarTable table(5);
    for (int i = 0; i < 5; ++i)
        table.Add(i, 0, u"", u"", i, 0);
    std::u16string visited;
    table.Rewind();
    // Next gives the new position, or 0 once it wraps, so the loop ends after star 4. The body
    // runs before the first test, so a loop of this form needs a table that is not empty.
    do {
        double v = 0;
        table.GetValue(CStarTable::kMagnitude, &v);
        visited += static_cast<WCHAR>(u'0' + static_cast<int>(v));
    } while (table.Next() != 0);
    EXPECT_EQ(visited, u"01234");

    table.SetCursor(4);
    EXPECT_EQ(table.Next(), 0);
    table.SetCursor(2);
    EXPECT_EQ(table.Next(), 3);
}

TEST(StarTable, AFullTableRefusesStarsWithOneBox)
{
    MessageBoxScript boxes;
    boxes.expect({u"Result Overflow!", std::nullopt, MB_OK});
    CStarTable table(2); // room for 10 stars
    // 15 of the 25 are refused, yet one box is scripted for all of them.
    for (int i = 0; i < 25; ++i)
        table.Add(i, 0, u"x", u"1", 1.0, 0);
    EXPECT_EQ(table.GetCount(), 10);
    // The last place still holds star 9: refused stars do not overwrite it.
    table.SetCursor(9);
    double ra = 0;
    table.GetValue(CStarTable::kRightAscension, &ra);
    EXPECT_EQ(ra, 9);
}

} // namespace
