/*
 * Checks how a StringTable reads key and value lines from a file, merges several files and answers
 * lookups. The files are written below a temporary device root and loaded by device path. On each
 * line leading blanks are skipped, the first word is the key, and the rest up to the line end is
 * the value with its trailing blanks.
 */
#include "runtime/string_table.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::testing::TempDeviceRoot;
using Entries = std::map<String, String>;

// File text in UTF-16LE with its byte-order mark.
std::string utf16_file(const String& text)
{
    std::string bytes = "\xFF\xFE";
    // The low byte goes first: U+2605 becomes 05 26.
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

class StringTableTest : public testing::Test {
protected:
    // Each call uses a new table, since loading into an old one would merge the cases. Loading
    // must succeed even for an empty file.
    Entries load(const std::string& file_bytes)
    {
        root.write_file("table.txt", file_bytes);
        StringTable table;
        EXPECT_TRUE(table.load(u"\\table.txt"));
        return table.entries();
    }

    TempDeviceRoot root;
};

TEST_F(StringTableTest, FileTextToEntries)
{
    struct Case {
        const char* name;
        std::string text;
        Entries expected;
    };
    // An equals sign ends the key only as the last character of the word: title= gives title and
    // keeps the blanks after it, while key=value stays one key. Alone it would leave an empty key,
    // so that line is dropped. A key without a value gets an empty one and never takes the next
    // line.
    const Case cases[] = {
        {"word and value", "Portal XYZ", {{u"Portal", u"XYZ"}}},
        {"trailing blanks kept", "Portal  XYZ  \r\n", {{u"Portal", u"XYZ  "}}},
        {"leading blanks and blank lines", "\r\n\n   \t key  a value \n\n", {{u"key", u"a value "}}},
        {"equals keeps the blanks after it", "title= Hello\r\n", {{u"title", u" Hello"}}},
        {"equals then line end", "title=\r\nnext one\r\n", {{u"title", u""}, {u"next", u"one"}}},
        {"equals inside the word", "key=value rest", {{u"key=value", u"rest"}}},
        {"blank before equals", "key = value", {{u"key", u"= value"}}},
        {"equals alone", "= value\nb c", {{u"b", u"c"}}},
        {"comments", "// note\n//note\n/ note\n", {{u"/", u"note"}}},
        {"later line wins", "a 1\na 2\n", {{u"a", u"2"}}},
        {"key alone keeps the next line",
         "alone\nnext line\nlast   \nend",
         {{u"alone", u""}, {u"next", u"line"}, {u"last", u""}, {u"end", u""}}},
        {"CR alone ends a line", "a 1\rb 2\r", {{u"a", u"1"}, {u"b", u"2"}}},
        {"empty file", "", {}},
        {"blank lines only", " \r\n\t\n", {}},
        {"8-bit text in the ANSI code page", "caf\xE9 cr\xE8me", {{u"caf\u00E9", u"cr\u00E8me"}}},
        {"UTF-16 text",
         utf16_file(u"\u0417\u0432\u0435\u0437\u0434\u0430 \u2605 star\r\n"),
         {{u"\u0417\u0432\u0435\u0437\u0434\u0430", u"\u2605 star"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.text), c.expected);
    }
}

TEST_F(StringTableTest, LoadingMergesAndTakesThePath)
{
    root.write_file("first.lng", "A one\nB two\n");
    // B is in both files, so the merge has to replace its value while A stays.
    root.write_file("second.lng", "B deux\nC trois\n");
    StringTable table(u"\\first.lng");
    EXPECT_EQ(table.path(), u"\\first.lng");
    EXPECT_TRUE(table.load(u"/second.lng"));
    // The path is kept as it was passed, with its forward slash.
    EXPECT_EQ(table.path(), u"/second.lng");
    EXPECT_EQ(table.entries(), (Entries{{u"A", u"one"}, {u"B", u"deux"}, {u"C", u"trois"}}));

    // A failed load changes neither the path nor the entries.
    EXPECT_FALSE(table.load(u"\\missing.lng"));
    EXPECT_EQ(table.path(), u"/second.lng");
    EXPECT_EQ(table.entries().size(), 3u);
}

TEST_F(StringTableTest, MissingFileGivesAnEmptyTableWithItsPath)
{
    const StringTable table(u"%app_path%/english.lng");
    EXPECT_TRUE(table.entries().empty());
    EXPECT_EQ(table.path(), u"%app_path%/english.lng");
}

TEST_F(StringTableTest, GetGivesTheValueOrTheDefaultItself)
{
    root.write_file("table.txt", "Portal XYZ\n");
    const StringTable table(u"\\table.txt");
    const String fallback = u"none";
    EXPECT_EQ(table.get(u"Portal", fallback), u"XYZ");
    // Comparing addresses shows that the default is returned by reference, so it must outlive the
    // result. Keys are case-sensitive, hence portal is not found.
    EXPECT_EQ(&table.get(u"portal", fallback), &fallback);
}

} // namespace
