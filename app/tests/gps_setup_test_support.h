// What the GPS set-up dialog tests share: an empty registry in memory, a
// clean UI session on the virtual clock, the GPS dialogs' templates from
// res/, and the data object with metric units and a receiver over
// scripted ports (every open recorded).
#pragma once

#include "app/app_data.h"
#include "app/reg_settings.h"
#include "app/tests/stored_settings.h"

#include "gps/tests/gps_receiver_test_support.h"

#include "platform/framework/resources.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace gps_setup_test {

using platform::testing::DialogDriver;
using platform::testing::DialogScript;
using receiver_test::Sentence;

// Lines with good checksums, as a receiver without a fix sends them.
inline const std::string kGoodLines =
    Sentence("GPGSA,A,1,,,,,,,,,,,,,,,") + "\r\n" + Sentence("GPRMC,030719.000,V,,,,,,,311214,,,N") + "\r\n";

inline std::shared_ptr<const platform::framework::ResourceTable> GpsDialogTemplates()
{
    auto table = std::make_shared<platform::framework::ResourceTable>();
    std::ifstream file(std::string(PELMORA_SOURCE_DIR) + "/res/gps_dialogs.rc");
    std::stringstream script;
    script << file.rdbuf();
    std::string error;
    EXPECT_TRUE(platform::framework::parse_resource_script(script.str(), nullptr, *table, error)) << error;
    return table;
}

// The program's data object over a receiver whose ports are `ports` (port
// number to the bytes it sends when opened).
class GpsSetupTest : public ::testing::Test, protected settings_test::StoredSettings {
protected:
    explicit GpsSetupTest(const std::map<int, std::string>& ports = {})
        : previousResources_(platform::framework::install_resources(GpsDialogTemplates())), scripted_(ports)
    {
        CAppData& data = *GetAppData();
        data.m_units = std::make_unique<CUnits>(CUnits::kMetric);
        data.m_gpsReceiver = std::move(scripted_.receiver);
        data.m_gpsPosition = std::make_unique<CGpsPosition>(*data.m_gpsReceiver);
    }
    ~GpsSetupTest() override
    {
        CAppData& data = *GetAppData();
        data.m_gpsReceiver->Close();
        data.m_gpsPosition.reset();
        data.m_gpsReceiver.reset();
        data.m_units.reset();
        platform::framework::install_resources(previousResources_);
    }

    static CGpsReceiver& Receiver() { return *GetAppData()->m_gpsReceiver; }
    // The ports opened so far, in order.
    const std::vector<int>& Opened() const { return scripted_.record->opened; }

    platform::testing::MemoryRegistry registry_;
    platform::testing::UiSession session_;
    std::shared_ptr<const platform::framework::ResourceTable> previousResources_;
    receiver_test::ScriptedReceiver scripted_;
};

} // namespace gps_setup_test
