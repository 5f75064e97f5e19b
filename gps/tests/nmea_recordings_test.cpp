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
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Records {
    CNmeaRMC rmc;
    CNmeaGSA gsa;
    CNmeaGGA gga;
    CNmeaGSV gsv;
    CNmeaVTG vtg;
};

// What a record holds after a parse, as numbers, so that two records of one
// kind compare.
std::vector<double> Values(const CNmeaRMC& r)
{
    const CGpsTime& t = r.GetTime();
    return {double(r.GetStatus()), r.GetLatitude(), r.GetLongitude(), r.GetSpeed(),     r.GetCourse(), double(t.year),
            double(t.month),       double(t.day),   double(t.hour),   double(t.minute), t.seconds};
}

std::vector<double> Values(const CNmeaGGA& r)
{
    const CGpsTime& t = r.GetTime();
    return {r.GetLatitude(),
            r.GetLongitude(),
            r.GetAltitude(),
            r.GetGeoidSeparation(),
            r.GetHdop(),
            double(r.GetSatellitesUsed()),
            double(r.GetQuality()),
            double(t.hour),
            double(t.minute),
            t.seconds};
}

std::vector<double> Values(const CNmeaGSA& r)
{
    std::vector<double> values = {double(r.GetMode()), double(r.GetFixType()), r.GetPdop(), r.GetHdop(), r.GetVdop()};
    for (int slot = 0; slot < 12; ++slot)
        values.push_back(r.GetSatellite(slot));
    return values;
}

std::vector<double> Values(const CNmeaVTG& r) { return {r.GetCourse(), r.GetSpeed()}; }

// One record kind over a recording: every prefix of each line, the whole
// line last, goes into one record, and the whole lines alone into another.
// Each prefix is exactly its units and a terminator in an allocation of its
// own, so a read past the end leaves the allocation: the sanitizer builds
// report it, a plain build does not. What the parses gave is checked in
// every build: a prefix too short for the address field, or a line of
// another sentence, never parses; and where each parse depends on its line
// alone (`Stateless`), each whole line parses after its cut prefixes as it
// does without them. (A cut satellite-view message drops its group, so the
// group's next messages are refused: that kind is not compared.)
template <class Record, bool Stateless = true>
class PrefixParser {
public:
    explicit PrefixParser(const char16_t* identifier) : identifier_(identifier) {}

    void Take(const std::u16string& line)
    {
        const std::string text(line.begin(), line.end());
        const bool ofThisKind = line.size() >= kAddressLength && line.compare(3, 3, identifier_) == 0;
        bool parsed = false;
        for (size_t length = 0; length <= line.size(); ++length) {
            const auto prefix = std::make_unique<WCHAR[]>(length + 1);
            std::copy_n(line.data(), length, prefix.get());
            prefix[length] = 0;
            parsed = cut_.Parse(prefix.get());
            if (parsed && (length < kAddressLength || !ofThisKind))
                ADD_FAILURE() << "taken as " << std::string(identifier_, identifier_ + 3) << ": "
                              << text.substr(0, length);
        }
        const bool parsedWhole = whole_.Parse(line.c_str());
        if constexpr (Stateless) {
            EXPECT_EQ(parsed, parsedWhole) << text;
            if (parsed) {
                EXPECT_EQ(Values(cut_), Values(whole_)) << text;
            }
        }
    }

private:
    static constexpr size_t kAddressLength = 6; // "$GPRMC"
    const char16_t* identifier_;
    Record cut_;
    Record whole_;
};

TEST(NmeaRecordings, EveryPrefixOfEveryLineIsParsedSafely)
{
    for (const std::string& name : nmea_test::RecordingNames()) {
        SCOPED_TRACE(name);
        PrefixParser<CNmeaRMC> rmc(u"RMC");
        PrefixParser<CNmeaGSA> gsa(u"GSA");
        PrefixParser<CNmeaGGA> gga(u"GGA");
        PrefixParser<CNmeaGSV, false> gsv(u"GSV");
        PrefixParser<CNmeaVTG> vtg(u"VTG");
        for (const std::u16string& line : nmea_test::ReadRecording(name)) {
            rmc.Take(line);
            gsa.Take(line);
            gga.Take(line);
            gsv.Take(line);
            vtg.Take(line);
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
