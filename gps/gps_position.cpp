/*
 * Refills one snapshot of position, motion, fix state and satellites from whichever source is
 * active; Update, ComputeState, Stop, IsRunning and GetFixHolder choose it by whether m_track is
 * open. Either source path stores its values and calls ComputeState, after which Update measures
 * distance and azimuth to the reference and feeds the speed average. Position and course are held
 * in radians, so degree values are converted on the way in. An incomplete track line ends the
 * update early and leaves earlier values standing.
 */
#include "gps/gps_position.h"

#include "gps/ellipsoid.h"
#include "gps/gps_angles.h"
#include "gps/gps_receiver_position_source.h"
#include "gps/ground_motion.h"
#include "gps/hemisphere_text.h"
#include "gps/moving_average.h"
#include "gps/whole_number.h"

#include "platform/framework/afx_message_box.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kSpeedAverageCapacity = 30;
constexpr double kEmulationDop = 1.2;
// Below this speed the course of a receiver is noise: the last one stays.
constexpr double kCourseSpeedMetresPerSecond = 0.3;
// Only speeds above this go into the average.
constexpr double kAverageSpeedMetresPerSecond = 0.1;
// Satellites of a track line offered to readers; the signal count still
// covers all twelve groups.
constexpr int kTrackSatellitesOffered = 2;

} // namespace

CGpsPosition::CGpsPosition(IGpsPositionSource* receiver, const CEllipsoid* ellipsoid)
    : m_receiver(receiver), m_fixTime(CTime::GetCurrentTime()), m_ellipsoid(ellipsoid),
      m_speedAverage(std::make_unique<CMovingAverage>(kSpeedAverageCapacity))
{}

// The delegated constructor stores a null receiver first; the body then wraps the serial receiver
// and points m_receiver at the wrapper, which is all that m_ownSource owns.
CGpsPosition::CGpsPosition(CGpsReceiver& receiver) : CGpsPosition(nullptr)
{
    m_ownSource = std::make_unique<CGpsReceiverPositionSource>(receiver);
    m_receiver = m_ownSource.get();
}

CGpsPosition::~CGpsPosition() = default;

CTime CGpsPosition::GetCurrentTime() const { return CTime::GetCurrentTime(); }

double CGpsPosition::GetAverageSpeed() const { return m_speedAverage->GetMean(); }

double CGpsPosition::GetEmulationDop() const { return m_track.IsOpen() ? kEmulationDop : 0.0; }

// The emulation DOP of 1.2 gives 1.2 x 2.9 + 2.4 = 5.88 m; the initial 0.0 gives 0.
double CGpsPosition::GetAccuracy() const { return m_dop < 1.0 ? 0.0 : m_dop * 2.9 + 2.4; }

int CGpsPosition::GetSatellites(CGpsSatellite* satellites) const
{
    if (satellites != nullptr) {
        for (int i = 0; i < m_satelliteCount; ++i)
            satellites[i] = m_satellites[i];
    }
    return m_satelliteCount;
}

CGpsPoint CGpsPosition::GetPoint() const { return CGpsPoint(m_latitude, m_longitude, m_altitude); }

CGpsFixHolder* CGpsPosition::GetFixHolder()
{
    // The emulated holder belongs to this object and is destroyed in CloseEmulation, so a caller
    // must not keep the pointer beyond the track.
    return m_track.IsOpen() ? m_emulationFix.get() : m_receiver->GetCurrentFix();
}

CString CGpsPosition::GetLastLine() const { return m_receiver->GetLastLine(); }

bool CGpsPosition::GetLastKnownPosition(double& latitude, double& longitude, CTime& localTime, CTime& gpsTime) const
{
    return m_receiver->GetLastKnownPosition(latitude, longitude, localTime, gpsTime);
}

CString CGpsPosition::GetLatitudeText() const
{
    return FormatHemisphereAngle(m_latitude, u"N ", u"S ", true, u"%i %2.4lf'");
}

CString CGpsPosition::GetLongitudeText() const
{
    return FormatHemisphereAngle(m_longitude, u"E ", u"W ", false, u"%i %3.4lf'");
}

void CGpsPosition::SetReference(const CGpsPoint& point)
{
    m_reference.Assign(point);
    m_referenceSet = 1;
}

bool CGpsPosition::Start() { return m_receiver->IsPortOpen() || m_receiver->Start(-1); }

bool CGpsPosition::StartOnPort(int port, int baudRate)
{
    if (m_receiver->IsPortOpen())
        return true;
    // The settings must go in before Start, which opens the port with them: 8 data bits, 1 stop
    // bit, no parity.
    m_receiver->SetSerialParams(baudRate, 8, 1, 0);
    return m_receiver->Start(port);
}

void CGpsPosition::Stop()
{
    // Ends only the source in use: stopping a track leaves the receiver's port as it was, and the
    // next Update reads the receiver again.
    if (m_track.IsOpen())
        CloseEmulation();
    else
        m_receiver->Close();
}

bool CGpsPosition::IsRunning() const
{
    if (m_track.IsOpen())
        return m_emulationActive != 0;
    return (m_receiver->GetFlags() & IGpsPositionSource::kPortOpen) != 0;
}

void CGpsPosition::OpenEmulation(LPCTSTR path)
{
    // One track at a time; a track that fails to open leaves emulation off
    // rather than half on.
    CloseEmulation();
    if (!m_track.Open(path)) {
        AfxMessageBox(u"Can not open emulation data");
        return;
    }
    m_emulationActive = 1;
    m_badFormatShown = false;
    // The track's place and time count once one of its lines gave them.
    m_positionKnown = false;
    m_timeKnown = false;
    m_emulationFix = std::make_unique<CGpsFixHolder>();
}

void CGpsPosition::CloseEmulation()
{
    // Position, state and flags are left alone; they show the track's last values until the next
    // Update reads the receiver.
    m_emulationActive = 0;
    m_track.Close();
    m_emulationFix.reset();
}

void CGpsPosition::ComputeState()
{
    if (m_track.IsOpen()) {
        // kEmulated is 0x100 + 0x20, so it sets both the held-fix bit and the 3D bit. Bits left
        // from the receiver stay on.
        m_flags |= kEmulated;
        m_state = kFix3D;
        return;
    }
    // Plain assignment drops the bits added by earlier calls, emulation's included, so they are
    // decided afresh.
    m_flags = m_receiver->GetFlags();
    // 3D is tested first, so it wins when both fix bits are set. Flags 0x69 (data, port open, 3D,
    // position) give kFix3D and become 0x169.
    if (m_flags & IGpsPositionSource::kFix3D) {
        m_state = kFix3D;
        m_flags |= kFixHeld;
    } else if (m_flags & IGpsPositionSource::kFix2D) {
        m_state = kFix2D;
        m_flags |= kFixHeld;
    } else if (m_flags & IGpsPositionSource::kData) {
        m_state = kNoFix;
    } else {
        m_state = kNotConnected;
    }
}

void CGpsPosition::Update()
{
    if (m_track.IsOpen()) {
        // A missing or incomplete track line skips the reference and the average for this tick.
        if (!UpdateFromTrack())
            return;
    } else {
        UpdateFromReceiver();
    }
    UpdateReference();
    if (m_speed > kAverageSpeedMetresPerSecond)
        m_speedAverage->Add(m_speed);
}

bool CGpsPosition::UpdateFromTrack()
{
    std::string text;
    if (!m_track.ReadLine(text))
        return false; // an empty track: nothing changes
    const CEmulationTrackLine line = ParseEmulationTrackLine(text.c_str());
    TakeTrackLine(line);

    ComputeState();
    m_dop = kEmulationDop;
    m_satellitesWithSignal = 0;
    m_satelliteCount = 0;
    for (int n = 0; n < CEmulationTrackLine::kGroups; ++n) {
        // A line with 5 groups has already moved the position; it fills entries 0 to 4, leaves
        // m_satelliteCount at 5 and stops here.
        if (n >= line.groupCount) {
            // What was read so far stays; the fix time does not move.
            if (!m_badFormatShown) {
                // Set before the box opens: the box runs a message loop, and a tick arriving
                // inside it would otherwise open another.
                m_badFormatShown = true;
                AfxMessageBox(u"Bad format");
            }
            return false;
        }
        const CEmulationTrackLine::Group& group = line.groups[n];
        CGpsSatellite& satellite = m_satellites[n];
        const double snr = group.numbersRead > 0 ? group.snr : satellite.snr;
        satellite.prn = n + 1;
        satellite.snr = TruncateToInt(snr);
        if (group.numbersRead > 1)
            satellite.elevation = group.elevation;
        if (group.numbersRead > 2)
            satellite.azimuth = group.azimuth;
        ++m_satelliteCount;
        if (snr > 0.0)
            ++m_satellitesWithSignal;
    }
    m_satelliteCount = kTrackSatellitesOffered;

    // Only complete lines get here, so after a short one the emulated fix can lag behind
    // m_latitude and m_longitude.
    m_emulationFix->GetFix().SetPoint(GetPoint());
    m_fixTime = CTime::GetCurrentTime();
    m_fixSeconds = 0.0;
    m_timeKnown = true;
    return true;
}

void CGpsPosition::TakeTrackLine(const CEmulationTrackLine& line)
{
    // A number that does not match keeps the field's value, and so do the
    // ones after it.
    const int read = line.numbersRead;
    // The count runs from the front: 2 means latitude and longitude are taken while altitude,
    // speed and course keep their values.
    if (read > 0)
        m_latitude = line.latitudeDegrees * kGpsRadiansPerDegree;
    if (read > 1) {
        m_longitude = line.longitudeDegrees * kGpsRadiansPerDegree;
        m_positionKnown = true;
    }
    if (read > 2)
        m_altitude = line.altitudeMetres;
    // A damaged speed or course is refused like a number that does not
    // match: the field keeps its value.
    if (read > 3 && IsGroundSpeed(line.speedMetresPerSecond))
        m_speed = line.speedMetresPerSecond;
    double course = line.courseRadians;
    if (read > 4 && FoldCourseRadians(course))
        m_course = course;
}

void CGpsPosition::UpdateFromReceiver()
{
    m_latitude = m_receiver->GetLatitude();
    m_longitude = m_receiver->GetLongitude();
    m_altitude = m_receiver->GetAltitude();
    m_speed = m_receiver->GetSpeed();
    // The receiver gives the course in degrees, so 90 is stored as about 1.571.
    if (m_speed >= kCourseSpeedMetresPerSecond)
        m_course = m_receiver->GetCourse() * kGpsRadiansPerDegree;

    // Must run before the next line, which reads the m_flags it copies from the receiver.
    ComputeState();
    m_positionKnown = (m_flags & IGpsPositionSource::kHasPosition) != 0;
    m_timeKnown = m_receiver->HasRmcTime();
    m_dop = m_receiver->GetPdop();
    const CGpsTime& rmcTime = m_receiver->GetRmcTime();
    m_fixTime = rmcTime.ToCTime();
    m_fixSeconds = rmcTime.seconds;

    const CNmeaGSV& gsv = m_receiver->GetGsv();
    m_satellitesWithSignal = 0;
    // Keeps the loop within m_satellites: a count of 40 becomes 30, a negative one 0.
    m_satelliteCount = std::clamp(gsv.GetFrontCount(), 0, kMaxSatellites);
    for (int i = 0; i < m_satelliteCount; ++i) {
        CGpsSatellite& satellite = m_satellites[i];
        // Cleared first, so a place for which GetSatellite returns null shows a default entry
        // instead of the last update's satellite; it still counts in m_satelliteCount.
        satellite = CGpsSatellite();
        if (const CNmeaGSV::Satellite* inView = gsv.GetSatellite(i)) {
            satellite.prn = inView->prn;
            satellite.snr = inView->snr;
            satellite.elevation = inView->elevation * kGpsRadiansPerDegree;
            satellite.azimuth = inView->azimuth * kGpsRadiansPerDegree;
        }
        if (satellite.snr > 0)
            ++m_satellitesWithSignal;
    }
}

void CGpsPosition::UpdateReference()
{
    if (m_referenceSet == 0 || m_ellipsoid == nullptr || m_state <= kNoFix)
        return;
    const CGeoVector here{m_latitude, m_longitude, 0.0};
    const CGeoVector reference{m_reference.latitude, m_reference.longitude, m_reference.altitude};
    m_referenceDistance = m_ellipsoid->SurfaceDistance(here, reference);
    // At low speed the azimuth is frozen like the course, while the distance goes on being
    // updated.
    if (m_speed >= kCourseSpeedMetresPerSecond)
        m_referenceAzimuth = m_ellipsoid->Azimuth(here, reference);
}
