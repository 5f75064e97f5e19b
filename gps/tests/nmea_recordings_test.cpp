// The sentence records over real recordings: whole lines parse as the
// receivers meant them, and every prefix of every line (a receiver
// unplugged mid-line) parses without reading past its end.
#include "gps/nmea_gga.h"
#include "gps/nmea_gsa.h"
#include "gps/nmea_gsv.h"
#include "gps/nmea_rmc.h"
#include "gps/nmea_vtg.h"
#include "nmea_test_lines.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Records {
    CNmeaRMC rmc;
    CNmeaGSA gsa;
    CNmeaGGA gga;
    CNmeaGSV gsv;
    CNmeaVTG vtg;

    void ParseAll(LPCTSTR line)
    {
        rmc.Parse(line);
        gsa.Parse(line);
        gga.Parse(line);
        gsv.Parse(line);
        vtg.Parse(line);
    }
};

TEST(NmeaRecordings, EveryPrefixOfEveryLineIsParsedSafely)
{
    Records records;
    for (const std::string& name : nmea_test::RecordingNames()) {
        for (const std::u16string& line : nmea_test::ReadRecording(name)) {
            for (size_t length = 0; length <= line.size(); ++length) {
                // Exactly the prefix and its terminator, so that a read past
                // the end leaves the allocation.
                const auto prefix = std::make_unique<WCHAR[]>(length + 1);
                std::copy_n(line.data(), length, prefix.get());
                prefix[length] = 0;
                records.ParseAll(prefix.get());
            }
        }
    }
}

struct RecordingCounts {
    const char* name;
    int rmcParsed, rmcLines;
    int ggaParsed, ggaLines;
    int gsaParsed, gsaLines;
};

class NmeaRecording : public testing::TestWithParam<RecordingCounts> {};

int CountParsed(const std::vector<std::u16string>& lines, const char16_t* identifier, int& total,
                bool (*parse)(Records&, LPCTSTR))
{
    Records records;
    int parsed = 0;
    total = 0;
    for (const std::u16string& line : lines) {
        if (line.compare(3, 3, identifier) != 0)
            continue;
        ++total;
        if (parse(records, line.c_str()))
            ++parsed;
    }
    return parsed;
}

TEST_P(NmeaRecording, WholeLinesParseAsTheReceiverMeantThem)
{
    const RecordingCounts& c = GetParam();
    const std::vector<std::u16string> lines = nmea_test::ReadRecording(c.name);
    int total = 0;
    EXPECT_EQ(CountParsed(lines, u"RMC", total, [](Records& r, LPCTSTR l) { return r.rmc.Parse(l); }), c.rmcParsed);
    EXPECT_EQ(total, c.rmcLines);
    EXPECT_EQ(CountParsed(lines, u"GGA", total, [](Records& r, LPCTSTR l) { return r.gga.Parse(l); }), c.ggaParsed);
    EXPECT_EQ(total, c.ggaLines);
    EXPECT_EQ(CountParsed(lines, u"GSA", total, [](Records& r, LPCTSTR l) { return r.gsa.Parse(l); }), c.gsaParsed);
    EXPECT_EQ(total, c.gsaLines);
}

INSTANTIATE_TEST_SUITE_P(Receivers, NmeaRecording,
                         testing::Values(
                             // Three RMC without a fix have an empty position; GGA without one
                             // parses with quality 0.
                             RecordingCounts{"blumax-gps009.log", 5, 8, 8, 8, 8, 8},
                             RecordingCounts{"bu353s4.log", 25, 25, 25, 25, 25, 25},
                             RecordingCounts{"garmin15x.log", 7, 7, 7, 7, 7, 7},
                             // Quality 6 (dead reckoning) parses like any quality 0 to 8.
                             RecordingCounts{"garmin-10x.log", 10, 14, 14, 14, 14, 14},
                             RecordingCounts{"neo-m8n.log", 23, 23, 23, 23, 44, 44}),
                         [](const testing::TestParamInfo<RecordingCounts>& info) {
                             std::string name = info.param.name;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
