// Lines out of the reader's buffer, the checksum test and the monitor.
#include "gps/gps_receiver.h"
#include "gps/nmea_checksum.h"
#include "gps/tests/gps_receiver_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace receiver_test;

namespace {

const std::string kGga = Sentence("GPGGA,030719.000,3747.0873,S,17518.8938,E,1,08,1.1,59.9,M,23.7,M,,0000");

// A valid sentence of exactly `length` units.
std::string SentenceOfLength(std::size_t length)
{
    // The six units of "GPTXT," and four for '$', '*' and two digits come off the length: 300
    // gives 290 letters and a body of 296. A length below 10 would wrap the unsigned subtraction.
    std::string body = "GPTXT,";
    body += std::string(length - body.size() - 4, 'A');
    return Sentence(body);
}

class ReceiverLines : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scripted.receiver->Start(1)); }
    CGpsReceiver& receiver() { return *scripted.receiver; }
    // Every line until an empty one.
    std::vector<std::string> TakeAll()
    {
        // "Error" is a line like the others and does not end the loop. The UTF-16 units are
        // narrowed to char, which is enough for the ASCII these tests feed.
        std::vector<std::string> lines;
        for (CString line = receiver().TakeLine(); !line.IsEmpty(); line = receiver().TakeLine())
            lines.emplace_back(line.view().begin(), line.view().end());
        return lines;
    }
    int Remaining() const { return scripted.record->buffer->PeekCount(); }

    // Declared before the receiver, so the session is there when the receiver is built and
    // outlasts it.
    platform::testing::UiSession session;
    ScriptedReceiver scripted;
};

TEST_F(ReceiverLines, TakeLineCases)
{
    ASSERT_EQ(SentenceOfLength(300).size(), 300u);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        int remaining; // units left in the buffer
    };
    // A line may be 300 units long; one more gives "Error" in its place. The same limit holds
    // while no line end has come: 300 units stay, 301 are dropped and no line comes out. What
    // follows the last line end stays too, so "\r\n$GPR" leaves the 4 units of "$GPR".
    const Case cases[] = {
        {"CR LF and the start of the next", kGga + "\r\n$GPR", {kGga}, 4},
        {"LF alone", kGga + "\n", {kGga}, 0},
        {"two lines", kGga + "\r\n" + kGga + "\r\n", {kGga, kGga}, 0},
        {"300 characters", SentenceOfLength(300) + "\r\n", {SentenceOfLength(300)}, 0},
        {"301 characters", SentenceOfLength(301) + "\r\n", {"Error"}, 0},
        {"no line end, 300 units wait", std::string(300, 'x'), {}, 300},
        {"no line end, 301 units go", std::string(301, 'x'), {}, 0},
        {"a leading line feed", "\n" + kGga + "\r\n", {"Error", kGga}, 0},
        {"'$' last", kGga + "\r\n$", {kGga}, 1},
        {"noise before the '$'", "x1\r\n" + kGga + "\r\n", {"Error", kGga}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One receiver serves the whole table, so the rest of a row has to go first. The 300 units
        // left by one row would otherwise join the 301 of the next.
        scripted.record->buffer->Hold(CReceiverLineBuffer::kUiThread);
        scripted.record->buffer->Clear();
        scripted.record->buffer->Release();
        scripted.Feed(c.bytes);
        EXPECT_EQ(TakeAll(), c.lines);
        EXPECT_EQ(Remaining(), c.remaining);
    }
}

TEST_F(ReceiverLines, ADollarLastStartsTheNextLine)
{
    scripted.Feed(kGga + "\r\n$");
    EXPECT_EQ(TakeAll(), std::vector<std::string>{kGga});
    // This feed has no '$' of its own. It makes a valid sentence only with the one left waiting in
    // the buffer, and the count of 2 shows that it did.
    scripted.Feed(kGga.substr(1) + "\r\n");
    EXPECT_EQ(TakeAll(), std::vector<std::string>{kGga});
    EXPECT_EQ(receiver().GetStatisticsCounters().linesValid, 2);
}

TEST_F(ReceiverLines, StatisticsCountWhatWasTakenAndSkipped)
{
    scripted.Feed("\n" + kGga + "\r\n" + kGga + "\r\n");
    TakeAll();
    const CGpsReceiverStatistics& s = receiver().GetStatisticsCounters();
    EXPECT_EQ(s.linesTaken, 3);
    EXPECT_EQ(s.linesValid, 2);
    // A '$' that ends a skipped stretch counts there and again in its sentence. So accepted and
    // skipped together are 2 more than the 2 * size + 5 units fed.
    EXPECT_EQ(s.acceptedChars, 2 * static_cast<int>(kGga.size()));
    // Each line end up to and with the next '$', the last CR LF to the end.
    EXPECT_EQ(s.skippedChars, 2 + 3 + 2);
    EXPECT_EQ(s.largestFill, static_cast<int>(1 + 2 * (kGga.size() + 2)));
    EXPECT_TRUE(receiver().GetFlags() & CGpsReceiver::kData);
    receiver().ClearStatistics();
    EXPECT_EQ(receiver().GetStatisticsCounters().linesTaken, 0);
}

TEST_F(ReceiverLines, StatisticsAndTheirPercentagesHoldPastTwentyOneMillionCharacters)
{
    // 12.5 hours at 4800 baud, in buffers full of noise without a line end
    // that each take throws away: past 21474836 characters x 100 no longer
    // fits 32 bits.
    constexpr int kRounds = 2163;
    // 2163 x 9990 is 21608370; times 100 that is 2160837000, above the 2147483647 a signed 32-bit
    // integer can hold.
    constexpr std::uint64_t kCharacters = std::uint64_t{kRounds} * CReceiverLineBuffer::kOverflowCount;
    CReceiverLineBuffer& buffer = *scripted.record->buffer;
    for (int round = 0; round < kRounds; ++round) {
        buffer.Hold(CReceiverLineBuffer::kReaderThread);
        for (int i = 0; i < CReceiverLineBuffer::kOverflowCount; ++i)
            buffer.AppendByte('x');
        buffer.Release();
        // With the noise dropped, the next round starts from an empty buffer, so the largest fill
        // stays at one round's 9990.
        ASSERT_TRUE(receiver().TakeLine().IsEmpty());
    }
    const CGpsReceiverStatistics& s = receiver().GetStatisticsCounters();
    EXPECT_EQ(s.acceptedChars, kCharacters);
    const CString text = receiver().GetStatistics();
    EXPECT_NE(text.Find(u"Total symbols: 21608370\r\n"), -1);
    // The noise counts as accepted though no line came of it, and a share equal to the total is
    // shown as 99%.
    EXPECT_NE(text.Find(u"Accepted symbols: 21608370 (99%)\r\n"), -1);
    EXPECT_NE(text.Find(u"Ignored symbols: 0 (0%)\r\n"), -1);
    EXPECT_NE(text.Find(u"Max symbols in buffer: 9990 (99%)\r\n"), -1);
}

TEST(ReceiverChecksum, Cases)
{
    struct Case {
        const char* what;
        std::u16string line;
        bool valid;
    };
    const std::string body = "GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.8,1.1,1.5";
    std::string lower = Sentence(body);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string lowerDigits = Sentence(body);
    lowerDigits.replace(lowerDigits.size() - 2, 2, lower.substr(lower.size() - 2));
    // Two units above 0x7F cancel in the XOR; one leaves 0xFF00 behind.
    std::u16string evenHigh = u"$GPTXT,\xFF85\xFF86*";
    std::u16string oddHigh = u"$GPTXT,\xFF85*";
    // Writes the low eight bits, high digit first: 0x3A becomes "3A".
    auto withSum = [](std::u16string text, unsigned sum) {
        const char16_t digits[] = u"0123456789ABCDEF";
        text += digits[(sum >> 4) & 15];
        text += digits[sum & 15];
        return text;
    };
    // The range leaves out '$' at the front and '*' at the back. 0xFF85 ^ 0xFF86 is 3, so nothing
    // stays in the high byte.
    const WORD evenSum = NmeaXor(evenHigh.data() + 1, evenHigh.data() + evenHigh.size() - 1);
    const WORD oddSum = NmeaXor(oddHigh.data() + 1, oddHigh.data() + oddHigh.size() - 1);
    // '*' has to stand third from the end; "*3" puts it second. Six units still pass: '$', two of
    // text, '*' and two digits. In the last row the digits match the low byte of the sum, but the
    // 0xFF left above it makes the line invalid.
    const Case cases[] = {
        {"upper-case digits", Wide(Sentence(body)), true},
        {"lower-case digits", Wide(lowerDigits), true},
        {"a wrong sum", Wide("$" + body + "*00"), false},
        {"'*' one place early", Wide("$" + body + "*3"), false},
        {"no '*'", Wide("$" + body), false},
        {"no '$'", Wide(Sentence(body).substr(1)), false},
        {"not hexadecimal", Wide("$" + body + "*G3"), false},
        {"six units", Wide(Sentence("A,")), true},
        {"five units", Wide(Sentence("AB").substr(0, 5)), false},
        {"an even number of high bytes", withSum(evenHigh, evenSum), true},
        {"an odd number of high bytes", withSum(oddHigh, oddSum & 0xFF), false},
    };
    EXPECT_EQ(evenSum & 0xFF00, 0);
    platform::testing::UiSession session;
    ScriptedReceiver scripted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scripted.receiver->ValidateChecksum(c.line.c_str(), static_cast<int>(c.line.size())), c.valid);
    }
}

class RecordingMonitor final : public CGpsMonitorOutput {
public:
    void AppendText(const CString& text) override { texts.emplace_back(text.view()); }
    void ScrollLineDown() override { ++scrolls; }
    std::vector<std::u16string> texts;
    int scrolls = 0;
};

TEST(ReceiverMonitor, ShowsEachSentenceAndScrollsForEveryLine)
{
    platform::testing::UiSession session;
    ScriptedReceiver scripted;
    RecordingMonitor monitor;
    ASSERT_TRUE(scripted.receiver->StartMonitor(1, monitor));
    EXPECT_TRUE(scripted.receiver->GetFlags() & CGpsReceiver::kPortOpen);
    // The middle sentence has a wrong checksum. It scrolls the monitor but adds no text, hence 3
    // scrolls and 2 texts.
    scripted.Feed(kGga + "\r\n$GPXXX,broken*00\r\n" + kGga + "\r\n");
    platform::testing::run_for(1000);
    const std::u16string shown = Wide(kGga + "\r\n");
    EXPECT_EQ(monitor.texts, (std::vector<std::u16string>{shown, shown}));
    EXPECT_EQ(monitor.scrolls, 3);
    scripted.receiver->Close();
    scripted.Feed(kGga + "\r\n");
    platform::testing::run_for(3000);
    EXPECT_EQ(monitor.texts.size(), 2u) << "the monitor timer ends with the port";
}

} // namespace
