// The warm start: the receiver is told the last known position and the
// time (the SiRF NMEA input message PSRF104), once, on the tenth processing
// tick after a start without a fix.
#include "gps/gps_receiver.h"

#include "gps/nmea_checksum.h"

#include "platform/base/format.h"
#include "platform/kernel/clock.h"

#include <cstring>

namespace {

// SetLastKnownPosition() moves idle to armed, WarmStartTick() armed to sent, and ResetWarmStart()
// sent back to armed. ResetWarmStart() leaves idle alone, as there may be no position to send yet.
constexpr int kWarmStartIdle = 0;
constexpr int kWarmStartArmed = 10;
constexpr int kWarmStartSent = 20;
constexpr int kCommandCapacity = 100;
constexpr double kDegreesPerRadian = 57.29577951471995;
// GPS week 1215 began on 20 April 2003.
constexpr LONG kBaseWeek = 1215;
constexpr LONGLONG kSecondsPerWeek = 604800;

CTime UniversalTimeNow()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return CTime(now);
}

} // namespace

// Without a fix the position remembered earlier stays. The GPS time is not copied:
// GetLastKnownPosition() takes it from m_fixTime.
void CGpsReceiver::RememberPosition()
{
    if (!HoldsFix())
        return;
    m_rememberedLocalTime = CTime::GetCurrentTime();
    m_rememberedLatitude = m_latitude;
    m_rememberedLongitude = m_longitude;
    m_remembered = 1;
}

void CGpsReceiver::SetLastKnownPosition(double latitude, double longitude, const CTime& localTime, const CTime& gpsTime)
{
    // Armed only from idle, so a new position after the command went out does not send it again;
    // that takes ResetWarmStart().
    if (m_warmStartState == kWarmStartIdle)
        m_warmStartState = kWarmStartArmed;
    m_rememberedLatitude = latitude;
    m_rememberedLongitude = longitude;
    m_rememberedLocalTime = localTime;
    // ProcessRmc() writes the same field, so the first position it accepts replaces this time.
    m_fixTime.FromCTime(gpsTime);
    m_remembered = 1;
}

bool CGpsReceiver::GetLastKnownPosition(double& latitude, double& longitude, CTime& localTime, CTime& gpsTime) const
{
    if (!m_remembered)
        return false;
    latitude = m_rememberedLatitude;
    longitude = m_rememberedLongitude;
    localTime = m_rememberedLocalTime;
    gpsTime = m_fixTime.ToCTime();
    return true;
}

void CGpsReceiver::ResetWarmStart()
{
    if (m_warmStartState == kWarmStartSent)
        m_warmStartState = kWarmStartArmed;
    m_warmStartTicks = 0;
}

void CGpsReceiver::WarmStartTick()
{
    // The counter rises whether or not the conditions hold, and the test passes only when it was
    // 9. If a fix is held or a scan runs on that tick, the chance is gone until ResetWarmStart()
    // sets the counter to 0.
    const int ticksBefore = m_warmStartTicks++;
    if (ticksBefore != 9 || m_warmStartState != kWarmStartArmed || !m_warmStartEnabled || !m_link || !m_started ||
        m_scanning || HoldsFix())
        return;
    m_warmStartState = kWarmStartSent;
    char command[kCommandCapacity];
    int length = 0;
    // The device's clock gives universal time directly: no guess from the
    // month about daylight saving is needed.
    BuildWarmStartCommand(command, kCommandCapacity, length, UniversalTimeNow());
    if (length > 0)
        m_link->Send(command, length);
}

// A length of 0 tells the caller there is nothing to send, as when the buffer is smaller than
// kCommandCapacity. The remembered angles are radians and go out as degrees.
void CGpsReceiver::BuildWarmStartCommand(char* buffer, int capacity, int& length, const CTime& gpsTime) const
{
    length = 0;
    if (capacity < kCommandCapacity)
        return;
    const double latitude = m_rememberedLatitude * kDegreesPerRadian;
    const double longitude = m_rememberedLongitude * kDegreesPerRadian;
    const LONGLONG seconds = (gpsTime - CTime(2003, 4, 20, 0, 0, 0)).GetTotalSeconds();
    // Ten days after the base date are 864000 seconds: one whole week, so week 1216, and 259200
    // seconds into it.
    const LONG week = static_cast<LONG>(seconds / kSecondsPerWeek) + kBaseWeek;
    const LONG timeOfWeek = static_cast<LONG>(seconds % kSecondsPerWeek);
    _snprintf(buffer, static_cast<std::size_t>(capacity), "$PSRF104,%1.4lf,%1.4lf,0,0,%ld,%d,12,3", latitude, longitude,
              timeOfWeek, week);
    AppendChecksum(buffer, capacity);
    length = static_cast<int>(std::strlen(buffer));
}

// The sum leaves out the first character, the '$', and covers the rest up to the '*' added here.
// The buffer needs six free bytes: '*', two hex digits, CR, LF and the closing zero. A sum of 10
// is written as "*0a".
void CGpsReceiver::AppendChecksum(char* text, int capacity)
{
    const std::size_t length = std::strlen(text);
    if (length == 0)
        return;
    const BYTE sum = NmeaXor(text + 1, text + length);
    _snprintf(text + length, static_cast<std::size_t>(capacity) - length, "*%02x\r\n", sum);
}
