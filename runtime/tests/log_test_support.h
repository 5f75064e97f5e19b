// A test with a log of its own: a fresh device root with the program's
// folder, where the log file goes, and a registry in memory for the switch.
// The log is switched off again at the end, so its file is closed.
#pragma once

#include "runtime/log.h"
#include "runtime/registry_path.h"
#include "runtime/text_types.h"

#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

class LoggingTest : public testing::Test {
protected:
    static constexpr const char* log_file = "Program Files/Tarq Tech./Pelmora/Pelmora.exe.txt";

    LoggingTest() { root.make_folder("Program Files/Tarq Tech./Pelmora"); }

    ~LoggingTest() override
    {
        set_log_switch(0);
        get_log();
    }

    static void set_log_switch(std::uint32_t value)
    {
        ASSERT_TRUE(registry_write_dword(u"HKEY_CURRENT_USER\\Software\\TARQ", u"Log", value));
    }

    bool log_file_exists() const { return std::filesystem::exists(root.path() / log_file); }

    // The file's bytes as they are.
    std::string log_file_bytes() const { return root.read_file(log_file); }

    // The file's text after its byte-order mark, which must be there.
    String log_file_text() const
    {
        const std::string bytes = log_file_bytes();
        EXPECT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
        EXPECT_EQ(bytes.size() % 2, 0u);
        String text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        return text;
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::MemoryRegistry registry;
};
