// The resources the framework tests use: a sample dialog with every control
// kind, a menu bar of two popups, a toolbar with its images, an icon and
// strings, installed for one test at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/resources.h"
#include "platform/testing/ui_driver.h"

namespace framework_test {

// A resource script and a bitmap built in memory are parsed into a table, which a fixture installs
// before each test body and replaces with the earlier table afterwards. Tests derive from the
// fixture and then reach the resources through the normal loaders. The constants repeat numbers
// written inside the script text, so the two must be changed together.
constexpr UINT kSampleDialog = 500;
constexpr UINT kMenuBar = 139;
constexpr UINT kToolbar = 140;
constexpr UINT kToolbarImages = 141;

inline const char* sample_script()
{
    // Tests rely on the order of the entries as well as on the ids, for instance the combo box as
    // control 8. The id -1 may be repeated for statics, whereas other control ids must be unique
    // within a dialog.
    return R"(# The framework tests' resources.
string 32831 "Action"
string 32809 "View"
bitmap 141 "tools.bmp"
icon 10 "tools.bmp"

menu 139
  popup "Action" 32831
    item 32805 "Find star"
    separator
    item 32807 "Exit"
  end
  popup "View" 32809
    item 32775 "Grid"
    item 32811 "Stars" checked
    item 32832 "More..." grayed
  end
end

toolbar 140 bitmap 141 size 16 16
  button 32823
  button 32822
  separator
  button 32824
end

dialog 500 "Sample"
  static -1 "Value" 4 4 60 16
  edit 1001 "" 70 4 100 18
  static -1 "Count" 4 26 60 16
  edit 1002 "" 70 26 60 18
  edit 1003 "" 70 48 100 18
  radio 1010 "Small" 4 70 70 16 WS_GROUP WS_TABSTOP
  radio 1011 "Large" 80 70 70 16
  checkbox 1012 "Labels" 4 90 100 16 WS_GROUP
  combo 1013 "" 4 110 100 18 items "30 sec" "1 min" "5 min"
  list 1014 "" 4 132 120 48 LBS_SORT
  edit 1015 "" 130 132 40 18
  updown 1016 "" 172 132 14 24
  edit 1017 "" 4 186 200 40 ES_MULTILINE ES_READONLY
  defbutton 1 "OK" 60 236 50 20 WS_GROUP
  button 2 "Cancel" 120 236 50 20
end
)";
}

// A 24-bit BMP of four 16 x 16 button images in four colours.
inline std::vector<std::uint8_t> tool_images_bmp()
{
    const int width = 64;
    const int height = 16;
    // BMP rows are padded to a multiple of four bytes; 64 * 3 = 192 already is one, so no padding
    // is written. A width that breaks this would need it.
    const int stride = width * 3;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    // The 54 bytes are the 14-byte file header and the 40-byte info header. With 192 * 16 = 3072
    // bytes of pixels the file has 3126. Zero filling covers the header fields not set below.
    std::vector<std::uint8_t> file(54 + pixels, 0);
    // BMP numbers are little-endian, so the lowest byte goes first.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // The plane and bit counts are 16-bit fields; their values fit the low byte and the high byte
    // is already zero.
    file[26] = 1;
    file[28] = 24;
    put32(34, pixels);
    const std::uint8_t colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}}; // BGR
    // Colour depends on x alone, so the bottom-up row order of a BMP does not matter. Column 20
    // gives 20 / 16 = 1, the green image.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                file[54 + static_cast<std::size_t>(y * stride + x * 3 + c)] = colours[x / 16][c];
    return file;
}

inline std::shared_ptr<const platform::framework::ResourceTable> sample_resources()
{
    auto table = std::make_shared<platform::framework::ResourceTable>();
    std::string error;
    const bool parsed = platform::framework::parse_resource_script(
        sample_script(),
        [](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
            if (path == "tools.bmp")
                return tool_images_bmp();
            return std::nullopt;
        },
        *table, error);
    // An ASSERT cannot be used in a function that returns a value, so a parse error is recorded
    // and the table is returned as it is.
    EXPECT_TRUE(parsed) << error;
    return table;
}

// One test's UI with the sample resources installed.
class FrameworkTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the session exists before the resources are
    // installed. On the way out the destructor body puts the old table back before the session
    // ends.
    FrameworkTest() : previous_(platform::framework::install_resources(sample_resources())) {}
    ~FrameworkTest() override { platform::framework::install_resources(previous_); }

    platform::testing::UiSession session_;

private:
    std::shared_ptr<const platform::framework::ResourceTable> previous_;
};

} // namespace framework_test
