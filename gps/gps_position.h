// What the rest of the program reads of the GPS: position, altitude, speed,
// course, dilution of precision, a fix state, the fix time and the
// satellites in view. Update fills it, at every tick of the main frame,
// from the receiver or, while an emulation track is open, from the track's
// next line.
#pragma once

#include "gps/emulation_track.h"
#include "gps/gps_fix_holder.h"
#include "gps/gps_point.h"
#include "gps/gps_position_source.h"
#include "gps/gps_satellite.h"

#include "platform/base/types.h"
#include "platform/framework/cstring.h"
#include "platform/framework/ctime.h"

#include <memory>

class CEllipsoid;
class CGpsReceiver;
class CMovingAverage;

class CGpsPosition {
public:
    // States.
    static constexpr int kNotConnected = 1;
    static constexpr int kNoFix = 2;
    static constexpr int kFix2D = 3;
    static constexpr int kFix3D = 4;

    // Flag bits added to the receiver's.
    static constexpr DWORD kFixHeld = 0x100;
    static constexpr DWORD kEmulated = 0x120;

    static constexpr int kMaxSatellites = 30;

    // The receiver is not owned and must outlive the object. Nothing in the program attaches an
    // ellipsoid; without one the reference distance and azimuth stay 0.
    explicit CGpsPosition(IGpsPositionSource* receiver, const CEllipsoid* ellipsoid = nullptr);
    // The program's serial receiver (not owned either).
    explicit CGpsPosition(CGpsReceiver& receiver);
    virtual ~CGpsPosition();
    CGpsPosition(const CGpsPosition&) = delete;
    CGpsPosition& operator=(const CGpsPosition&) = delete;

    int GetState() const { return m_state; }
    // A 2D or 3D fix that comes with a position: without one the latitude
    // and longitude are no place to take. HasFixTime adds that the fix time
    // is one the source told (a receiver that sent no RMC gave no date).
    bool HasFixPosition() const { return m_state > kNoFix && m_positionKnown; }
    bool HasFixTime() const { return HasFixPosition() && m_timeKnown; }
    DWORD GetFlags() const { return m_flags; }
    CTime GetFixTime() const { return m_fixTime; }
    double GetFixSeconds() const { return m_fixSeconds; }
    CTime GetCurrentTime() const;
    double GetLatitude() const { return m_latitude; }   // radians
    double GetLongitude() const { return m_longitude; } // radians
    double GetAltitude() const { return m_altitude; }   // metres
    double GetSpeed() const { return m_speed; }         // metres per second
    double GetAverageSpeed() const;                     // metres per second
    double GetCourse() const { return m_course; }       // radians from true north
    double GetReferenceAzimuth() const { return m_referenceAzimuth; }
    double GetReferenceDistance() const { return m_referenceDistance; }
    bool HasReference() const { return m_referenceSet != 0; }
    // 1.2 while a track is open, else 0.
    double GetEmulationDop() const;
    // Metres: 0 for a DOP below 1, else DOP x 2.9 + 2.4.
    double GetAccuracy() const;

    // Copies the satellites in use into `satellites` when given (room for
    // kMaxSatellites); returns their count.
    int GetSatellites(CGpsSatellite* satellites) const;
    // Entries whose SNR is above 0.
    int GetSatellitesWithSignal() const { return m_satellitesWithSignal; }

    CGpsPoint GetPoint() const;
    // The emulated fix while a track is open, else the receiver's current fix.
    CGpsFixHolder* GetFixHolder();
    CString GetLastLine() const;
    bool GetLastKnownPosition(double& latitude, double& longitude, CTime& localTime, CTime& gpsTime) const;

    // "N 52 51.0093'", "E 5 18.8170'".
    CString GetLatitudeText() const;
    CString GetLongitudeText() const;

    // Copies the point's position, time and speed.
    void SetReference(const CGpsPoint& point);

    bool Start();
    bool StartOnPort(int port, int baudRate);
    void Stop();
    bool IsRunning() const;

    // A track already open is closed first. When the file cannot be opened a
    // message box says so and emulation stays off; callers learn the outcome
    // from IsRunning.
    void OpenEmulation(LPCTSTR path);
    void CloseEmulation();

    void ComputeState();
    void Update();
    void UpdateReference();

private:
    // False when the line was cut short ("Bad format"): the update ends there.
    bool UpdateFromTrack();
    void UpdateFromReceiver();
    void TakeTrackLine(const CEmulationTrackLine& line);

    std::unique_ptr<IGpsPositionSource> m_ownSource; // the serial receiver's forwarder
    IGpsPositionSource* m_receiver;
    CEmulationTrack m_track;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_altitude = 0.0;
    double m_speed = 0.0;
    double m_course = 0.0;
    double m_referenceAzimuth = 0.0;
    double m_referenceDistance = 0.0;
    double m_dop = 0.0;
    int m_state = kNotConnected;
    DWORD m_flags = 0;
    CTime m_fixTime;
    double m_fixSeconds = 0.0;
    const CEllipsoid* m_ellipsoid;
    std::unique_ptr<CGpsFixHolder> m_emulationFix; // while a track is open
    CGpsSatellite m_satellites[kMaxSatellites];
    int m_satellitesWithSignal = 0;
    int m_satelliteCount = 0;
    CGpsPoint m_reference;
    int m_referenceSet = 0;
    std::unique_ptr<CMovingAverage> m_speedAverage;
    DWORD m_emulationActive = 0;
    bool m_positionKnown = false; // the source gave latitude and longitude
    bool m_timeKnown = false;     // the fix time is the source's
    // "Bad format" is told once per opened track: the tick that updates
    // keeps running while the box is up.
    bool m_badFormatShown = false;
};
