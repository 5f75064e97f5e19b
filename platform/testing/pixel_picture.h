// Pixel-exact expectations for drawing tests.
//
// An expected picture is written as rows of characters, one a pixel, with
// a legend from character to colour. A failing comparison prints both
// pictures and writes them as PNG files, <test>.actual.png and
// <test>.expected.png, into pixel-failures/ under the test's working
// folder.
#pragma once

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class PixelPicture {
public:
    using Legend = std::map<char, COLORREF>;

    PixelPicture(std::initializer_list<std::string_view> rows, Legend legend);
    PixelPicture(std::vector<std::string> rows, Legend legend);

    int width() const { return rows_.empty() ? 0 : static_cast<int>(rows_[0].size()); }
    int height() const { return static_cast<int>(rows_.size()); }
    const std::vector<std::string>& rows() const { return rows_; }
    const Legend& legend() const { return legend_; }
    COLORREF colour_at(int x, int y) const;

private:
    std::vector<std::string> rows_;
    Legend legend_;
};

// The colours of a width x height area of a DC, read from its bitmap at
// (x, y) in the DC's coordinates (the clip does not matter).
std::vector<std::vector<COLORREF>> read_pixels(HDC hdc, int x, int y, int width, int height);

// Compares the area of hdc at (x, y) with expected, pixel by pixel.
::testing::AssertionResult pixels_match(HDC hdc, int x, int y, const PixelPicture& expected);

// Writes the bitmap of a DC as a PNG file; false on failure.
bool write_dc_png(HDC hdc, const std::string& path);

// A memory DC with a compatible (32-bit) bitmap of the size selected,
// filled with a colour; released with its bitmap when it goes.
class TestCanvas {
public:
    TestCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~TestCanvas();
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    void fill(COLORREF colour);

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    int width_;
    int height_;
};

} // namespace platform::testing
