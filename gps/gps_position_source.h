// The receiver as the position object sees it: what it reads of it at every
// update and what it asks of it to start and stop. The program gives the
// position object its receiver through this interface, tests a receiver of
// their own, so the position object needs neither the serial port nor the
// application.
#pragma once

#include "gps/gps_fix_holder.h"
#include "gps/gps_time.h"
#include "gps/nmea_gsv.h"

#include "platform/base/types.h"
#include "platform/framework/cstring.h"
#include "platform/framework/ctime.h"

class IGpsPositionSource {
public:
    // The receiver's flag bits the position object looks at.
    static constexpr DWORD kData = 0x1;     // valid lines arrive
    static constexpr DWORD kPortOpen = 0x8; // the port is open and processing runs
    static constexpr DWORD kFix2D = 0x10;
    static constexpr DWORD kFix3D = 0x20;
    static constexpr DWORD kHasPosition = 0x40; // latitude and longitude hold a position

    virtual ~IGpsPositionSource() = default;

    virtual DWORD GetFlags() const = 0;
    virtual double GetLatitude() const = 0;  // radians, north positive
    virtual double GetLongitude() const = 0; // radians, east positive
    virtual double GetAltitude() const = 0;  // metres
    virtual double GetSpeed() const = 0;     // metres per second
    virtual double GetCourse() const = 0;    // degrees from true north
    virtual double GetPdop() const = 0;
    // Time and date of the last RMC sentence that parsed; HasRmcTime is
    // false while none has.
    virtual const CGpsTime& GetRmcTime() const = 0;
    virtual bool HasRmcTime() const = 0;
    virtual const CNmeaGSV& GetGsv() const = 0;
    virtual CGpsFixHolder* GetCurrentFix() = 0;
    virtual CString GetLastLine() const = 0;
    // False when no position is remembered.
    virtual bool GetLastKnownPosition(double& latitude, double& longitude, CTime& localTime, CTime& gpsTime) const = 0;

    virtual bool IsPortOpen() const = 0;
    // Port -1 is the current port; true when the port opened.
    virtual bool Start(int port) = 0;
    virtual void Close() = 0;
    // Parity 0 none, 1 odd, 2 even.
    virtual void SetSerialParams(int baudRate, int dataBits, int stopBits, int parity) = 0;
};
