/*
 * Checks the text sinks, which take values through << and pass them on as wide text: one that
 * records, one that discards and one that writes a file. The file sink writes UTF-16 with its low
 * byte first after a byte-order mark.
 */
#include "runtime/text_file_sink.h"

#include "runtime/text_sink.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keeps each write as its own entry and counts flushes, so tests see how the operators divide
// their output.
class RecordingSink : public TextSink {
public:
    void write(const char16_t* first, const char16_t* last) override { writes.emplace_back(first, last); }
    void flush() override { ++flushes; }

    std::vector<String> writes;
    int flushes = 0;
};

TEST(TextSinkOperators, OneWriteEachAndNoFlush)
{
    RecordingSink sink;
    // Eight values give eight writes; even the empty text makes one.
    sink << u"wide" << "caf\xE9" << String(u"s") << 5 << -7L << 0.5 << Point{3, -4} << "";
    EXPECT_EQ(sink.writes, (std::vector<String>{u"wide", u"caf\u00E9", u"s", u"5", u"-7", u"0.500000", u"3 -4", u""}));
    EXPECT_EQ(sink.flushes, 0);
}

TEST(NullSinkTest, TakesEverythingAndLeavesNoTrace)
{
    platform::testing::TempDeviceRoot root;
    NullSink sink;
    TextSink& chained = sink << u"x" << 1 << "y";
    EXPECT_EQ(&chained, &sink);
    sink.flush();
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(TextFileSinkTest, WritesUtf16LittleEndianAfterTheMark)
{
    platform::testing::TempDeviceRoot root;
    // Longer than the ten bytes written below, so any remainder of the old file would show.
    root.write_file("log.txt", "an older, longer log");
    {
        TextFileSink sink(u"\\log.txt");
        sink << u"A\u20AC" << 12;
        sink.flush();
        // Read while the sink is still open, so flush() must have brought the text to the file.
        // The length is given because the bytes contain zeros: two for the mark and eight for four
        // units.
        EXPECT_EQ(root.read_file("log.txt"), std::string("\xFF\xFE"
                                                         "A\0\xAC\x20"
                                                         "1\0"
                                                         "2\0",
                                                         10));
    }
    // Closing the sink adds nothing further.
    EXPECT_EQ(root.read_file("log.txt").size(), 10u);
}

TEST(TextFileSinkTest, DiscardsWritesWhenTheFileCannotBeOpened)
{
    platform::testing::TempDeviceRoot root;
    {
        TextFileSink sink(u"\\no such folder\\log.txt");
        sink << u"lost";
        sink.flush();
    }
    // The folder is not made for it, and nothing lands elsewhere.
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

} // namespace
