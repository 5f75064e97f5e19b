// The serial receiver as the position object's source: a thin forwarder
// from IGpsPositionSource to CGpsReceiver.
#pragma once

#include "gps/gps_position_source.h"
#include "gps/gps_receiver.h"

// Nothing is stored here but the reference, so each getter asks the receiver anew: values read
// before and after a Process() call may come from different sentences. Read the related values
// together when they must belong to one fix.
class CGpsReceiverPositionSource final : public IGpsPositionSource {
public:
    // The receiver is not owned and must outlive the source.
    explicit CGpsReceiverPositionSource(CGpsReceiver& receiver) : m_receiver(receiver) {}

    DWORD GetFlags() const override { return m_receiver.GetFlags(); }
    double GetLatitude() const override { return m_receiver.GetLatitude(); }
    double GetLongitude() const override { return m_receiver.GetLongitude(); }
    double GetAltitude() const override { return m_receiver.GetAltitude(); }
    double GetSpeed() const override { return m_receiver.GetSpeed(); }
    double GetCourse() const override { return m_receiver.GetCourse(); }
    double GetPdop() const override { return m_receiver.GetPdop(); }
    const CGpsTime& GetRmcTime() const override { return m_receiver.GetRmcTime(); }
    bool HasRmcTime() const override { return m_receiver.HasRmcTime(); }
    const CNmeaGSV& GetGsv() const override { return m_receiver.GetGsv(); }
    // The address of an object inside the receiver, so it is not null and the caller must not
    // delete it.
    CGpsFixHolder* GetCurrentFix() override { return &m_receiver.GetCurrentFix(); }
    CString GetLastLine() const override { return m_receiver.GetLastLine(); }
    // On false the four outputs keep what the caller had in them; on true the two angles are in
    // radians.
    bool GetLastKnownPosition(double& latitude, double& longitude, CTime& localTime, CTime& gpsTime) const override
    {
        return m_receiver.GetLastKnownPosition(latitude, longitude, localTime, gpsTime);
    }

    // Tells the receiver's own flag bit; the port itself is not asked.
    bool IsPortOpen() const override { return (m_receiver.GetFlags() & CGpsReceiver::kPortOpen) != 0; }
    bool Start(int port) override { return m_receiver.Start(port); }
    void Close() override { m_receiver.Close(); }
    void SetSerialParams(int baudRate, int dataBits, int stopBits, int parity) override
    {
        m_receiver.SetSerialParams(baudRate, dataBits, stopBits, parity);
    }

private:
    CGpsReceiver& m_receiver;
};

// GetFlags() hands the receiver's bits on without translating them, so both classes must give a
// flag the same value. A value changed on one side alone stops the build here; a further shared
// flag needs its own comparison.
static_assert(CGpsReceiver::kData == IGpsPositionSource::kData &&
                  CGpsReceiver::kPortOpen == IGpsPositionSource::kPortOpen &&
                  CGpsReceiver::kFix2D == IGpsPositionSource::kFix2D &&
                  CGpsReceiver::kFix3D == IGpsPositionSource::kFix3D &&
                  CGpsReceiver::kHasPosition == IGpsPositionSource::kHasPosition,
              "the position object reads the receiver's own flag bits");
