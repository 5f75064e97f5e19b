// The serial NMEA receiver: its port and reader, the lines it takes from
// the reader's buffer, the fix state it keeps from them with its time-outs,
// the port scan, the warm start and the text reports.
//
// One receiver per process: the constructor makes it the instance that the
// timer procedures reach. Everything but the reader runs on the UI thread
// that started the receiver; its window-less timer drives the processing
// through that thread's message loop.
#pragma once

#include "gps/gps_fix_holder.h"
#include "gps/gps_port_link.h"
#include "gps/gps_time.h"
#include "gps/moving_average.h"
#include "gps/nmea_gga.h"
#include "gps/nmea_gsa.h"
#include "gps/nmea_gsv.h"
#include "gps/nmea_rmc.h"
#include "gps/nmea_vtg.h"
#include "gps/receiver_line_buffer.h"

#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/framework/cstring.h"
#include "platform/framework/ctime.h"

#include <cstdint>
#include <memory>

// Where the raw-line monitor shows the lines (the GPS Setup dialog's edit
// control): each line is added at the end, then the view scrolls one line.
class CGpsMonitorOutput {
public:
    virtual ~CGpsMonitorOutput();
    virtual void AppendText(const CString& text) = 0;
    virtual void ScrollLineDown() = 0;
};

// Where a port scan shows its progress text (the Scan for GPS dialog).
class CGpsScanProgress {
public:
    virtual ~CGpsScanProgress();
    virtual void ShowText(const CString& text) = 0;
};

// 64-bit, so that a receiver left running for months (4800 baud is 41
// million characters a day) never wraps a counter or a percentage.
struct CGpsReceiverStatistics {
    std::uint64_t linesTaken = 0;
    std::uint64_t linesValid = 0;
    std::uint64_t rmcSentences = 0;
    std::uint64_t processingTicks = 0;
    std::uint64_t averageCharsPerTick = 0;
    std::uint64_t largestFill = 0;
    std::uint64_t emptyTakes = 0;
    std::uint64_t acceptedChars = 0;
    std::uint64_t skippedChars = 0;
};

class CGpsReceiver {
public:
    // Flag bits.
    static constexpr DWORD kData = 0x1; // a line with a valid checksum came (cleared after 4 s without)
    // A position came in; kept until the fix is lost or an RMC comes without one.
    static constexpr DWORD kPositionNow = 0x2;
    static constexpr DWORD kMoving = 0x4;   // at least 0.5 km/h in the last RMC with a fix
    static constexpr DWORD kPortOpen = 0x8; // the port is open and a receiver timer runs
    static constexpr DWORD kFix2D = 0x10;
    static constexpr DWORD kFix3D = 0x20;
    static constexpr DWORD kHasPosition = 0x40; // latitude, longitude and current fix hold a position

    static constexpr UINT_PTR kMonitorTimerId = 1;
    static constexpr UINT_PTR kProcessTimerId = 3;
    static constexpr int kLineCapacity = 300;

    explicit CGpsReceiver(bool startNow = false);
    // A receiver whose ports come from `opener` (tests stand in scripted ports).
    CGpsReceiver(std::unique_ptr<CGpsPortOpener> opener, bool startNow);
    virtual ~CGpsReceiver();
    CGpsReceiver(const CGpsReceiver&) = delete;
    CGpsReceiver& operator=(const CGpsReceiver&) = delete;

    static CGpsReceiver* GetInstance();

    // Settings.
    void Configure(int port, int baudRate, BOOL enabled);
    void SetSerialParams(int baudRate, int dataBits, int stopBits, int parity);
    void GetSerialParams(int& baudRate, int& dataBits, int& stopBits, int& parity) const;
    void SetPeriod(int milliseconds);
    CString GetPeriodText() const;

    // Port.
    bool Start(int port = -1);
    // The monitor shows the raw lines in `monitor`, which must outlive the
    // monitoring (the next Start, StartMonitor or Close ends it).
    bool StartMonitor(int port, CGpsMonitorOutput& monitor);
    // The monitor in an edit control (gps/gps_window_outputs.h).
    bool StartMonitor(int port, HWND editControl);
    bool Open(int port);
    void Close();

    // Lines.
    CString TakeLine();
    bool ValidateChecksum(LPCTSTR line, int length);
    void DrainLines();
    void ShowMonitorLines();
    void ClearStatistics();
    CString GetLastLine() const { return m_lastLine; }

    // Processing.
    bool Process();
    int GetCondition() const;
    // The progress as the text of a window, or shown nowhere for a null one.
    bool Scan(HWND progressWindow, int ports, int preferredPort);
    bool Scan(CGpsScanProgress& progress, int ports, int preferredPort);

    // Warm start.
    void RememberPosition();
    void ResetWarmStart();
    void WarmStartTick();
    // The warm-start command for the remembered position at `gpsTime` (UTC)
    // into `buffer`; `length` 0 when the capacity is below 100.
    void BuildWarmStartCommand(char* buffer, int capacity, int& length, const CTime& gpsTime) const;
    static void AppendChecksum(char* text, int capacity);
    void SetLastKnownPosition(double latitude, double longitude, const CTime& localTime, const CTime& gpsTime);
    bool GetLastKnownPosition(double& latitude, double& longitude, CTime& localTime, CTime& gpsTime) const;
    void SetWarmStartEnabled(bool enabled) { m_warmStartEnabled = enabled; }

    // Reports.
    CString GetAltitudeText() const;
    CString GetLatitudeText();
    CString GetLongitudeText();
    CString GetStatistics() const;
    CString GetStatusReport() const;

    // State.
    DWORD GetFlags() const { return m_flags; }
    BOOL IsEnabled() const { return m_enabled; }
    int GetPort() const { return m_port; }
    bool IsStarted() const { return m_started != 0; }
    bool IsScanning() const { return m_scanning != 0; }
    LONG GetReaderStatus() const;
    double GetLatitude() const { return m_latitude; }   // radians
    double GetLongitude() const { return m_longitude; } // radians
    double GetAltitude() const { return m_altitude; }   // metres
    double GetSpeed() const { return m_speed; }         // metres per second
    double GetCourse() const { return m_course; }       // degrees from true north
    double GetHdop() const { return m_hdop; }
    double GetVdop() const { return m_vdop; }
    double GetPdop() const { return m_pdop; }
    int GetUsedSatellites() const { return m_usedSatellites; }
    int GetSatellites() const { return m_satellites; }
    const CMovingAverage& GetAccuracy() const { return m_accuracy; }
    const CGpsReceiverStatistics& GetStatisticsCounters() const { return m_statistics; }
    CGpsFixHolder& GetCurrentFix() { return m_currentFix; }
    const CGpsTime& GetRmcTime() const { return m_rmcTime; }
    // An RMC with a date has parsed since the receiver was made.
    bool HasRmcTime() const { return m_rmcTimeKnown; }
    const CGpsTime& GetFixTime() const { return m_fixTime; }
    const CNmeaGSV& GetGsv() const { return m_gsv; }
    int GetWarmStartState() const { return m_warmStartState; }

private:
    bool ScanPorts(CGpsScanProgress* progress, int ports, int preferredPort);
    void DispatchLine(const CString& line);
    void ProcessRmc(LPCTSTR line);
    void ProcessGsa(LPCTSTR line);
    void ProcessGga(LPCTSTR line);
    // False when no GSA came within the fix time-out (counted from the
    // start of the port): RMC and GGA then tell the fix type.
    bool GsaDecidesFix() const;
    // 2 or 3, and the last fix time now.
    void SetFixType(int fixType);
    // An RMC or GGA time of day: a new epoch ends the hold of the last one.
    void NoteEpoch(const CGpsTime& time);
    void HoldEpochWithoutFix(const CGpsTime& time);
    bool FollowsGsvTalker(LPCTSTR line);
    void ApplyTimeouts();
    void ClearFix() { m_flags &= ~(kPositionNow | kFix2D | kFix3D); }
    bool HoldsFix() const { return (m_flags & (kFix2D | kFix3D)) != 0; }
    bool StartTimer(UINT_PTR id, void (*procedure)(HWND, UINT, UINT_PTR, DWORD));
    // The buffer lines and the signal lines that end both reports.
    void AppendBufferAndSignalLines(CString& text) const;

    std::unique_ptr<CGpsPortOpener> m_opener;
    std::unique_ptr<CGpsPortLink> m_link;
    CReceiverLineBuffer m_buffer;
    CGpsMonitorOutput* m_monitor = nullptr;
    std::unique_ptr<CGpsMonitorOutput> m_editMonitor;

    BOOL m_enabled = 1;
    CString m_lastLine;
    CGpsFixHolder m_currentFix;
    DWORD m_flags = 0;
    CString m_latitudeText = u"???";
    CString m_longitudeText = u"???";
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_altitude = 0.0;
    CMovingAverage m_accuracy{10};
    double m_speed = 0.0;
    double m_course = 0.0;
    double m_hdop = 0.0;
    double m_vdop = 0.0;
    double m_pdop = 0.0;
    int m_usedSatellites = 0;
    int m_satellites = 0;
    int m_period = 1000;
    UINT_PTR m_timerId = 0;
    CGpsSerialParams m_serial;
    CGpsReceiverStatistics m_statistics;
    CTime m_lastFixTime{1990, 1, 1, 0, 0, 0};
    CTime m_lastValidLineTime{1990, 1, 1, 0, 0, 0};
    int m_port = 1;
    BYTE m_started = 0;
    BYTE m_scanning = 0;
    CNmeaRMC m_rmc;
    CNmeaGSA m_gsa;
    CNmeaGGA m_gga;
    CNmeaGSV m_gsv;
    CNmeaVTG m_vtg;
    BYTE m_remembered = 0;
    CTime m_rememberedLocalTime;
    CGpsTime m_fixTime;
    double m_rememberedLatitude = 0.0;
    double m_rememberedLongitude = 0.0;
    CGpsTime m_rmcTime;
    bool m_rmcTimeKnown = false;
    CTime m_lastGsaTime{1990, 1, 1, 0, 0, 0};
    int m_warmStartState = 0;
    int m_warmStartTicks = 0;
    BYTE m_warmStartEnabled = 0;
    LONG m_endStatus = kReaderClosed;

    // Receivers of several satellite systems send one GSA per system in each
    // epoch, one after the other; such a run counts as one GSA.
    struct GsaRun {
        bool open = false;
        int fixType = 0;
        int usedSatellites = 0;
        DWORD positionFlagBefore = 0;
        bool averaged = false;
    } m_gsaRun;
    // An epoch whose GGA gave a typed-in or simulated place (quality 7 or 8)
    // is held without a fix up to the next RMC or GGA of another time.
    struct MadeUpEpoch {
        bool held = false;
        BYTE hour = 0;
        BYTE minute = 0;
        double seconds = 0.0;
    } m_madeUpEpoch;
    // The talker whose GSV groups give the satellites in view ("" until one
    // is seen; GP wins once it appears).
    WCHAR m_gsvTalker[3] = {};
};

// Timer procedures of the receiver's window-less timers.
void OnProcessTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
void OnMonitorTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
// Handles every pending message of the calling thread (the port scan keeps
// the interface alive with it).
void PumpMessages();
