// What the start-up and main frame tests share: an empty registry in
// memory, an empty device root, a clean windowing on the virtual clock with
// scripted message boxes, and the program's resource scripts of res/ (with
// the files they name) installed as the resources.
#pragma once

#include "app/app_data.h"
#include "app/reg_settings.h"
#include "app/tests/stored_settings.h"

#include "platform/framework/resources.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace frame_test {

inline std::optional<std::vector<std::uint8_t>> ReadResFile(const std::string& path)
{
    std::ifstream file(std::string(PELMORA_SOURCE_DIR) + "/res/" + path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every script of res/, and the pictures the frame loads by id when no
// script names them yet.
inline std::shared_ptr<const platform::framework::ResourceTable> ProgramScripts()
{
    std::string script;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PELMORA_SOURCE_DIR) + "/res"))
        if (entry.path().extension() == ".rc") {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            script += text.str() + "\n";
        }
    auto table = std::make_shared<platform::framework::ResourceTable>();
    std::string error;
    EXPECT_TRUE(platform::framework::parse_resource_script(script, ReadResFile, *table, error)) << error;
    const std::pair<UINT, const char*> pictures[] = {{140, "bitmaps/140_toolbar.bmp"},
                                                     {1108, "bitmaps/1108_splash.bmp"}};
    for (const auto& [id, file] : pictures)
        if (!table->bitmaps.count(id))
            if (auto bytes = ReadResFile(file))
                table->bitmaps[id] = *bytes;
    return table;
}

class FrameTest : public ::testing::Test, protected settings_test::StoredSettings {
protected:
    FrameTest() : previousResources_(platform::framework::install_resources(ProgramScripts()))
    {
        session_.clock().setLocalTime(2026, 12, 18, 21, 0, 0);
        // The GPS stays off unless a test turns it on.
        Store(u"port_on", 0);
    }
    ~FrameTest() override { platform::framework::install_resources(previousResources_); }

    // Removes a quit request that Exit posted, so the next test starts clean.
    static bool TakeQuitMessage()
    {
        MSG message;
        bool quit = false;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            quit = true;
        return quit;
    }

    platform::testing::MemoryRegistry registry_;
    platform::testing::TempDeviceRoot root_;
    platform::testing::UiSession session_;
    std::shared_ptr<const platform::framework::ResourceTable> previousResources_;
};

} // namespace frame_test
