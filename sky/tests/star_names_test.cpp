// The star names file: lines that make a name and lines that do not, the
// capacity, the lookups and the splitting into fields.

#include "sky/star_names.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::testing::TempDeviceRoot;

// Each line gets a table of its own, so a count of 0 or 1 speaks for that line alone.
std::unique_ptr<CStarNames> Parsed(const char* line)
{
    auto names = std::make_unique<CStarNames>();
    names->ParseLine(line);
    return names;
}

TEST(StarNames, LinesThatMakeANameAndLinesThatDoNot)
{
    struct Case {
        const char* line;
        // Since 0 marks a rejected line, no case here can expect a name whose number is 0.
        int hr; // 0: no name
        std::u16string name;
    };
    const Case cases[] = {
        {"7001,Vega", 7001, u"Vega"},
        {"2061,Betelgeuse\r", 2061, u"Betelgeuse"},
        {"  -12 ,  Cor Caroli  ", -12, u"Cor Caroli"},
        {"+15,Alpheratz,extra,fields", 15, u"Alpheratz"},
        {"424,Pol", 424, u"Pol"},
        {"424,Po", 0, u""},    // two characters are too few
        {"424, Po ", 0, u""},  // also after trimming
        {"Vega,Vega", 0, u""}, // no number
        {",Vega", 0, u""},     // empty number
        {"7001", 0, u""},      // one field
        {"", 0, u""},
        {"\r", 0, u""},
        {"7001,,Vega", 0, u""},                                 // the second field is empty
        {"5,Bet\xE9lgeuse \x80", 5, u"Bet\u00E9lgeuse \u20AC"}, // Windows-1252
    };
    for (const Case& c : cases) {
        auto names = Parsed(c.line);
        if (c.hr == 0) {
            EXPECT_EQ(names->GetCount(), 0) << c.line;
            continue;
        }
        ASSERT_EQ(names->GetCount(), 1) << c.line;
        EXPECT_EQ(names->GetHR(0), c.hr) << c.line;
        EXPECT_EQ(std::u16string(names->GetName(0)), c.name) << c.line;
    }

    // A name that is too long is cut, not refused: of 80 characters the first 59 stay.
    std::string long_name(80, 'x');
    auto names = Parsed(("1," + long_name).c_str());
    ASSERT_EQ(names->GetCount(), 1);
    EXPECT_EQ(std::u16string(names->GetName(0)), std::u16string(59, u'x'));
}

TEST(StarNames, LoadsWholeLinesUpToFourHundredNames)
{
    TempDeviceRoot root;
    // Five names come from these lines: the blank ones add nothing, and 7001 stands twice, as Vega
    // and as Wega.
    std::string text = "7001,Vega\r\n\r\n\n2061,Betelgeuse\n"
                       "4915,A name much longer than thirty bytes in all\r\n"
                       "2491,Sirius\n7001,Wega\n";
    // With the five above that makes 405 names, five more than fit, so entry 399 is Name394 (399 -
    // 5).
    for (int i = 0; i < 400; ++i)
        text += std::to_string(9000 + i) + ",Name" + std::to_string(i) + "\n";
    root.write_file("names.txt", text);

    CStarNames names;
    // A missing file gives 0 and leaves the table empty but usable: a lookup by number then gives
    // null, one by name 0.
    EXPECT_EQ(names.Load(u"\\missing.txt"), 0);
    EXPECT_EQ(names.GetCount(), 0);
    EXPECT_EQ(names.FindByHR(7001), nullptr);
    EXPECT_EQ(names.FindByName(u"Vega"), 0);

    // The load still reports 1 although names were dropped for lack of room.
    EXPECT_EQ(names.Load(u"\\names.txt"), 1);
    ASSERT_EQ(names.GetCount(), 400);
    EXPECT_EQ(std::u16string(names.GetName(2)), u"A name much longer than thirty bytes in all");
    EXPECT_EQ(names.GetHR(2), 4915);
    EXPECT_EQ(std::u16string(names.GetName(399)), u"Name394"); // the 401st name and later are ignored

    EXPECT_EQ(std::u16string(names.FindByHR(7001)), u"Vega"); // the first of two
    EXPECT_EQ(names.FindByHR(1), nullptr);
    EXPECT_EQ(names.FindByName(u"Sirius"), 2491);
    // The second name of 7001 is hidden from the lookup by number but still found by its text.
    EXPECT_EQ(names.FindByName(u"Wega"), 7001);
    EXPECT_EQ(names.FindByName(u"sirius"), 0); // case sensitive
}

TEST(StarNames, TokenizeSplitsAtEverySeparator)
{
    struct Case {
        std::u16string text;
        int room;
        std::vector<std::u16string> fields;
    };
    // Separators count one by one, so CR LF leaves an empty field between a and b. A separator at
    // the end opens no further field, and fields beyond the room are dropped.
    const Case cases[] = {
        {u"a,b", 10, {u"a", u"b"}},    {u"a,,b", 10, {u"a", u"", u"b"}},   {u",a", 10, {u"", u"a"}},
        {u"a,", 10, {u"a"}},           {u"a\r\nb", 10, {u"a", u"", u"b"}}, {u"", 10, {}},
        {u"1,2,3,4", 2, {u"1", u"2"}},
    };
    for (const Case& c : cases) {
        std::vector<WCHAR> store(c.text.size() + 11);
        WCHAR* fields[10];
        // Goes in as the room, in fields, and comes back as the number filled, which is also the
        // return value.
        int count = c.room;
        EXPECT_EQ(CStarNames::Tokenize(c.text.c_str(), u",\r\n", store.data(), fields, &count),
                  static_cast<int>(c.fields.size()));
        ASSERT_EQ(count, static_cast<int>(c.fields.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(std::u16string(fields[i]), c.fields[static_cast<std::size_t>(i)]);
    }
}

} // namespace
