// What the receiver makes of its lines: sentence dispatch, the fix state
// and its time-outs, the condition grade.
#include "gps/gps_receiver.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr double kMetresPerSecondPerKnot = 0.5144444444444445;
constexpr LONGLONG kFixTimeoutSeconds = 3;
constexpr LONGLONG kDataTimeoutSeconds = 4;
constexpr LONGLONG kPortTimeoutSeconds = 6;

// Whole seconds since `then`, as an unsigned number: a stored time later
// than now (the clock was set back) counts as longer than every limit.
std::uint64_t SecondsSince(const CTime& then, const CTime& now)
{
    return static_cast<std::uint64_t>((now - then).GetTotalSeconds());
}

bool IsLongerThan(const CTime& then, const CTime& now, LONGLONG seconds)
{
    return SecondsSince(then, now) > static_cast<std::uint64_t>(seconds);
}

// The sentence type (characters 3 to 5 of "$ttSSS,") of a line, matched
// for any talker.
bool HasSentenceType(LPCTSTR line, const char* type)
{
    if (line[0] != u'$')
        return false;
    for (int i = 1; i <= 2; ++i) {
        if (line[i] == 0)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (line[3 + i] != static_cast<WCHAR>(type[i]))
            return false;
    }
    return true;
}

} // namespace

bool CGpsReceiver::Process()
{
    m_flags &= ~kMoving;
    ++m_statistics.processingTicks;
    for (CString line = TakeLine(); !line.IsEmpty(); line = TakeLine()) {
        m_lastLine = line;
        DispatchLine(line);
    }
    ApplyTimeouts();
    if (GetCondition() <= 1) {
        m_latitudeText = u"???";
        m_longitudeText = u"???";
    }
    return (m_flags & kPositionNow) != 0;
}

void CGpsReceiver::DispatchLine(const CString& line)
{
    const bool isGsa = HasSentenceType(line, "GSA");
    // "Error" (a damaged or empty line, as when a tick fell between a CR and
    // its LF) is no sentence: the run of GSAs it interrupted goes on.
    if (!isGsa && line[0] == u'$')
        m_gsaRun.open = false;
    if (HasSentenceType(line, "GSV")) {
        if (FollowsGsvTalker(line))
            m_gsv.Parse(line);
    } else if (HasSentenceType(line, "RMC")) {
        ProcessRmc(line);
    } else if (isGsa) {
        ProcessGsa(line);
    } else if (HasSentenceType(line, "GGA")) {
        ProcessGga(line);
    }
}

bool CGpsReceiver::FollowsGsvTalker(LPCTSTR line)
{
    const WCHAR talker[3] = {line[1], line[2], 0};
    const bool isGp = talker[0] == u'G' && talker[1] == u'P';
    const bool followingGp = m_gsvTalker[0] == u'G' && m_gsvTalker[1] == u'P';
    if (m_gsvTalker[0] == 0 || (isGp && !followingGp)) {
        m_gsvTalker[0] = talker[0];
        m_gsvTalker[1] = talker[1];
        m_gsvTalker[2] = 0;
        return true;
    }
    return talker[0] == m_gsvTalker[0] && talker[1] == m_gsvTalker[1];
}

bool CGpsReceiver::GsaDecidesFix() const
{
    return !IsLongerThan(m_lastGsaTime, CTime::GetCurrentTime(), kFixTimeoutSeconds);
}

void CGpsReceiver::NoteEpoch(const CGpsTime& time)
{
    MadeUpEpoch& epoch = m_madeUpEpoch;
    if (epoch.held && (time.hour != epoch.hour || time.minute != epoch.minute || time.seconds != epoch.seconds))
        epoch.held = false;
}

void CGpsReceiver::HoldEpochWithoutFix(const CGpsTime& time)
{
    m_madeUpEpoch.held = true;
    m_madeUpEpoch.hour = time.hour;
    m_madeUpEpoch.minute = time.minute;
    m_madeUpEpoch.seconds = time.seconds;
}

void CGpsReceiver::SetFixType(int fixType)
{
    if (fixType == 3)
        m_flags = (m_flags | kFix3D | kData) & ~kFix2D;
    else
        m_flags = (m_flags | kFix2D | kData) & ~kFix3D;
    m_lastFixTime = CTime::GetCurrentTime();
}

void CGpsReceiver::ProcessRmc(LPCTSTR line)
{
    ++m_statistics.rmcSentences;
    if (!m_rmc.Parse(line))
        return;
    m_rmcTime = m_rmc.GetTime();
    m_rmcTimeKnown = true;
    NoteEpoch(m_rmcTime);
    const bool valid = m_rmc.GetStatus() != 0;
    // Without GSAs a valid RMC is at least a 2D fix.
    if (valid && !GsaDecidesFix() && !m_madeUpEpoch.held)
        SetFixType((m_flags & kFix3D) ? 3 : 2);
    // A position the receiver itself calls void (no fix, or demo mode) is
    // not one.
    if (!HoldsFix() || !valid) {
        m_flags &= ~kPositionNow;
        return;
    }
    CGpsFix fix = m_rmc.GetFix();
    m_latitude = fix.latitude;
    m_longitude = fix.longitude;
    m_fixTime = fix.time;
    fix.dop = m_pdop;
    if (m_flags & kFix3D)
        fix.flags |= CGpsFix::kHeld3D;
    if (m_usedSatellites == 3)
        fix.flags |= CGpsFix::kThreeSatellites;
    else if (m_usedSatellites == 4)
        fix.flags |= CGpsFix::kFourSatellites;
    else if (m_usedSatellites > 4)
        fix.flags |= CGpsFix::kManySatellites;
    fix.altitude = m_altitude;
    m_speed = m_rmc.GetSpeed() * kMetresPerSecondPerKnot;
    if (m_speed * 3.6 >= 0.5)
        m_flags |= kMoving;
    else
        m_flags &= ~kMoving;
    m_course = m_rmc.GetCourse();
    m_currentFix.GetFix() = fix;
    m_flags |= kHasPosition | kPositionNow;
    m_lastFixTime = CTime::GetCurrentTime();
}

void CGpsReceiver::ProcessGsa(LPCTSTR line)
{
    if (!m_gsa.Parse(line)) {
        m_gsaRun.open = false;
        return;
    }
    m_lastGsaTime = CTime::GetCurrentTime();
    int fixType = m_gsa.GetFixType();
    int used = m_gsa.CountUsedSatellites();
    if (m_gsaRun.open) {
        // One epoch of several systems: the best fix, the satellites of all.
        fixType = std::max(fixType, m_gsaRun.fixType);
        used = std::min(CNmeaGSA::kSatelliteSlots, used + m_gsaRun.usedSatellites);
    } else {
        m_gsaRun = GsaRun{};
        m_gsaRun.open = true;
        m_gsaRun.positionFlagBefore = m_flags & kPositionNow;
    }
    m_gsaRun.fixType = fixType;
    m_gsaRun.usedSatellites = used;

    if (m_madeUpEpoch.held) {
        // The GGA of this epoch said its place is made up, whatever fix the
        // GSA claims.
        ClearFix();
    } else if (fixType == 2 || fixType == 3) {
        SetFixType(fixType);
    } else if (fixType == 0) {
        ClearFix();
    }
    m_usedSatellites = used;
    if (used < 3)
        ClearFix();
    if (HoldsFix()) {
        // A first GSA of the run with too few satellites may have cleared
        // the position of this tick; the run as a whole decides.
        m_flags |= m_gsaRun.positionFlagBefore;
        if (!m_gsaRun.averaged) {
            m_accuracy.Add(m_gsa.GetPdop() * 2.9 + 2.4);
            m_gsaRun.averaged = true;
        }
    }
    m_hdop = m_gsa.GetHdop();
    m_vdop = m_gsa.GetVdop();
    m_pdop = m_gsa.GetPdop();
}

void CGpsReceiver::ProcessGga(LPCTSTR line)
{
    if (!m_gga.Parse(line))
        return;
    NoteEpoch(m_gga.GetTime());
    if (m_gga.ReportsNoFix()) {
        ClearFix();
        // A typed-in or simulated place: no GSA of this epoch may bring the
        // fix back.
        if (m_gga.ReportsMadeUpPosition())
            HoldEpochWithoutFix(m_gga.GetTime());
        return;
    }
    if (m_madeUpEpoch.held)
        return;
    m_satellites = m_gga.GetSatellitesUsed();
    // An empty quality field neither gives nor takes a fix; a GGA without a
    // place gives none.
    if (!m_gga.HasPosition())
        return;
    CGpsFix fix = m_gga.GetFix();
    fix.time.year = m_fixTime.year;
    fix.time.month = m_fixTime.month;
    fix.time.day = m_fixTime.day;
    m_currentFix.GetFix() = fix;
    m_flags |= kHasPosition;
    m_latitude = fix.latitude;
    m_longitude = fix.longitude;
    m_altitude = fix.altitude;
    if (m_gga.ReportsFix() && !GsaDecidesFix()) {
        // Without GSAs the GGA tells the fix: 3D when it has a height.
        SetFixType(m_gga.HasAltitude() ? 3 : 2);
        m_usedSatellites = m_gga.GetSatellitesUsed();
        m_flags |= kPositionNow;
    }
}

void CGpsReceiver::ApplyTimeouts()
{
    const CTime now = CTime::GetCurrentTime();
    if (IsLongerThan(m_lastFixTime, now, kFixTimeoutSeconds)) {
        ClearFix();
        m_usedSatellites = 0;
    }
    if (IsLongerThan(m_lastValidLineTime, now, kDataTimeoutSeconds))
        m_flags &= ~kData;
    if (IsLongerThan(m_lastValidLineTime, now, kPortTimeoutSeconds))
        Close();
}

int CGpsReceiver::GetCondition() const
{
    if (!(m_flags & kData) || !(m_flags & kPortOpen))
        return 0;
    if (!HoldsFix() || !(m_flags & kHasPosition))
        return 1;
    if ((m_flags & kFix2D) || m_satellites < 4 || m_pdop > 6.0)
        return 2;
    return 3;
}
