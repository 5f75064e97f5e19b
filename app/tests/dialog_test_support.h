// What the dialog tests share: an empty registry in memory, a clean UI
// session on the virtual clock (the dialogs come from the program's own
// templates), and the data object with metric units and a GPS position
// object over a receiver the test sets (flags, place, fix time).
#pragma once

#include "app/app_data.h"
#include "app/reg_settings.h"
#include "app/tests/stored_settings.h"

#include "gps/gps_position.h"
#include "gps/gps_position_source.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace dialog_test {

using platform::testing::DialogDriver;
using platform::testing::DialogScript;

class TestGpsReceiver final : public IGpsPositionSource {
public:
    DWORD GetFlags() const override { return flags; }
    double GetLatitude() const override { return latitude; }
    double GetLongitude() const override { return longitude; }
    double GetAltitude() const override { return 0.0; }
    double GetSpeed() const override { return 0.0; }
    double GetCourse() const override { return 0.0; }
    double GetPdop() const override { return 1.0; }
    const CGpsTime& GetRmcTime() const override { return rmcTime; }
    bool HasRmcTime() const override { return rmcTimeKnown; }
    const CNmeaGSV& GetGsv() const override { return gsv; }
    CGpsFixHolder* GetCurrentFix() override { return &fix; }
    CString GetLastLine() const override { return {}; }
    bool GetLastKnownPosition(double&, double&, CTime&, CTime&) const override { return false; }
    bool IsPortOpen() const override { return true; }
    bool Start(int) override { return true; }
    void Close() override {}
    void SetSerialParams(int, int, int, int) override {}

    DWORD flags = 0;
    double latitude = 0.0;  // radians
    double longitude = 0.0; // radians
    CGpsTime rmcTime;
    bool rmcTimeKnown = false;
    CNmeaGSV gsv;
    CGpsFixHolder fix;
};

class DialogTest : public ::testing::Test, protected settings_test::StoredSettings {
protected:
    DialogTest()
    {
        session_.clock().setLocalTime(2026, 12, 18, 14, 5, 9);
        CAppData& data = *GetAppData();
        data.m_units = std::make_unique<CUnits>(CUnits::kMetric);
        data.m_gpsPosition = std::make_unique<CGpsPosition>(&gps_);
    }
    ~DialogTest() override
    {
        CAppData& data = *GetAppData();
        data.m_gpsPosition.reset();
        data.m_units.reset();
    }

    // The GPS holds a 3D fix with a position (or only data) at the place in
    // degrees and the universal time given, as the position object reads it
    // at its update.
    void SetGps(bool fix, double latitudeDegrees, double longitudeDegrees, const CTime& time)
    {
        gps_.flags = IGpsPositionSource::kData | IGpsPositionSource::kPortOpen |
                     (fix ? IGpsPositionSource::kFix3D | IGpsPositionSource::kHasPosition : 0);
        gps_.rmcTimeKnown = true;
        gps_.latitude = latitudeDegrees / 57.29577951308402;
        gps_.longitude = longitudeDegrees / 57.29577951308402;
        gps_.rmcTime.FromCTime(time);
        GetAppData()->m_gpsPosition->Update();
    }

    // The dialog answers a failed validation with this box.
    void ExpectBadNumberBox(LPCTSTR text) { session_.message_boxes().expect({text, std::nullopt, std::nullopt, IDOK}); }

    // A dialog step: the user types a good value into one field and a bad
    // number into another, is refused on OK with the box of `refusal`, and
    // gives up with Cancel.
    std::function<void(DialogDriver&)> RefusedOkThenCancel(int goodField, LPCTSTR goodText, int badField,
                                                           LPCTSTR badText, LPCTSTR refusal)
    {
        return [=, this](DialogDriver& d) {
            d.set_text(goodField, goodText);
            d.set_text(badField, badText);
            ExpectBadNumberBox(refusal);
            d.press_ok();
            EXPECT_FALSE(d.ended());
            d.press_cancel();
        };
    }

    static bool KeyExists()
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    platform::testing::MemoryRegistry registry_;
    platform::testing::UiSession session_;
    TestGpsReceiver gps_;
};

} // namespace dialog_test
