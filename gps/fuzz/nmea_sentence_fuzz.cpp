// libFuzzer target for the NMEA sentence records. Each input is one or more
// lines (split at line feeds); each byte becomes one UTF-16 unit, as the
// receiver widens what the port delivers. Every line goes to every record
// and field operation, in an allocation of exactly its length, so that a
// read past the end of the text is caught by AddressSanitizer; a result
// outside the records' promises traps.
#include "gps/gps_point.h"
#include "gps/gps_time.h"
#include "gps/nmea_gga.h"
#include "gps/nmea_gsa.h"
#include "gps/nmea_gsv.h"
#include "gps/nmea_rmc.h"
#include "gps/nmea_sentence.h"
#include "gps/nmea_vtg.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

void Check(bool promise)
{
    if (!promise)
        __builtin_trap();
}

void CheckClockTime(const CGpsTime& time)
{
    Check(time.hour <= 23 && time.minute <= 59 && time.seconds >= 0.0 && time.seconds < 60.0);
}

// A course within one turn and a speed that is finite and not negative.
void CheckGroundMotion(double course, double speed)
{
    Check(course >= 0.0 && course < 360.0);
    Check(std::isfinite(speed) && speed >= 0.0);
}

void ParseFields(LPCTSTR line, std::size_t length)
{
    std::vector<WCHAR> buffer(length + 1);
    LPTSTR fields[8];
    const int count = CNmeaSentence::Split(line, u",*", buffer.data(), fields, 8);
    Check(count >= 0 && count <= 8);
    for (int i = 0; i < count; ++i) {
        double value = 0.0;
        CNmeaSentence::ParseNumber(fields[i], value);
        if (CNmeaSentence::ParseLatitude(fields[i], u'S', value))
            Check(value >= -90.0 && value <= 90.0);
        if (CNmeaSentence::ParseLongitude(fields[i], u'W', value))
            Check(value >= -180.0 && value <= 180.0);
        CGpsTime time;
        if (CNmeaSentence::ParseTime(fields[i], time))
            CheckClockTime(time);
        CGpsPoint::ParseNmeaAngle(fields[i]);
    }
}

void ParseLine(LPCTSTR line, std::size_t length, CNmeaGSV& gsv)
{
    CNmeaRMC rmc;
    if (rmc.Parse(line)) {
        const CGpsTime& time = rmc.GetTime();
        CheckClockTime(time);
        Check(time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 && time.year <= 99);
        Check(rmc.GetLatitude() >= -91.0 && rmc.GetLatitude() <= 91.0);
        CheckGroundMotion(rmc.GetCourse(), rmc.GetSpeed());
    }

    CNmeaGSA gsa;
    if (gsa.Parse(line))
        Check(gsa.CountUsedSatellites() <= CNmeaGSA::kSatelliteSlots);

    CNmeaGGA gga;
    if (gga.Parse(line)) {
        CheckClockTime(gga.GetTime());
        Check(gga.GetLatitude() >= -90.0 && gga.GetLatitude() <= 90.0);
        Check(gga.GetLongitude() >= -180.0 && gga.GetLongitude() <= 180.0);
        gga.GetFix();
    }

    CNmeaVTG vtg;
    if (vtg.Parse(line))
        CheckGroundMotion(vtg.GetCourse(), vtg.GetSpeed());

    gsv.Parse(line);
    Check(gsv.GetFrontCount() >= 0 && gsv.GetFrontCount() <= CNmeaGSV::kHalfEntries);
    Check(gsv.GetBackCount() >= 0 && gsv.GetBackCount() <= CNmeaGSV::kHalfEntries);
    for (int i = 0; i < gsv.GetFrontCount(); ++i)
        gsv.GetSatellite(i);

    ParseFields(line, length);

    CGpsTime time;
    time.Parse(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CNmeaGSV gsv; // one record for the whole input, so groups span lines
    std::size_t start = 0;
    while (start <= size) {
        std::size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        const std::size_t length = end - start;
        const auto line = std::make_unique<WCHAR[]>(length + 1);
        for (std::size_t i = 0; i < length; ++i)
            line[i] = static_cast<WCHAR>(data[start + i]);
        line[length] = 0;
        ParseLine(line.get(), length, gsv);
        start = end + 1;
    }
    return 0;
}
