/*
 * Compares what a device context shows with a picture drawn in characters, where a legend gives
 * each character its colour. pixels_match reads the area through read_pixels and compares it with
 * colour_at pixel by pixel; on a difference it builds a text report with both pictures side by
 * side and writes both as PNG files. TestCanvas supplies a memory device context with a bitmap of
 * its own to draw on.
 */
#include "platform/testing/pixel_picture.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/png_writer.h"

#include <filesystem>
#include <sstream>

namespace platform::testing {
namespace {

std::string current_test_name()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? "pixels" : std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which the path would take for folders:
    // "Sizes/Draw.Line/0" becomes "Sizes_Draw.Line_0".
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

std::string failure_path(const std::string& kind)
{
    std::filesystem::path folder = std::filesystem::current_path() / "pixel-failures";
    std::error_code error;
    // The error_code overload reports failure without throwing, so a folder that cannot be made
    // does not cost the test its pixel report.
    std::filesystem::create_directories(folder, error);
    return (folder / (current_test_name() + "." + kind + ".png")).string();
}

char character_for(COLORREF colour, const PixelPicture::Legend& legend)
{
    // When two characters share a colour, the first in the legend's order is used, so the actual
    // picture may show another character than the expected one for equal pixels.
    for (const auto& [character, value] : legend) {
        if (value == colour) {
            return character;
        }
    }
    return '?';
}

bool write_colours(const std::vector<std::vector<COLORREF>>& colours, const std::string& path)
{
    // Guards colours[0] below. The first row sets the width, and the pixels are packed without
    // gaps, so every row must have that length.
    if (colours.empty() || colours[0].empty()) {
        return false;
    }
    int height = static_cast<int>(colours.size());
    int width = static_cast<int>(colours[0].size());
    std::vector<gdi::Pixel> pixels;
    for (const auto& row : colours) {
        for (COLORREF c : row) {
            pixels.push_back(gdi::pixel_from_colour(c));
        }
    }
    return gdi::write_png(pixels.data(), width, height, width, path);
}

} // namespace

PixelPicture::PixelPicture(std::initializer_list<std::string_view> rows, Legend legend) : legend_(std::move(legend))
{
    for (std::string_view row : rows) {
        rows_.emplace_back(row);
    }
}

PixelPicture::PixelPicture(std::vector<std::string> rows, Legend legend)
    : rows_(std::move(rows)), legend_(std::move(legend))
{}

// The indexes are not checked here; pixels_match tests a row's length before it asks for its
// colours. A character missing from the legend gives CLR_INVALID, which equals what read_pixels
// leaves for a pixel it could not read.
COLORREF PixelPicture::colour_at(int x, int y) const
{
    auto found = legend_.find(rows_[y][x]);
    return found == legend_.end() ? CLR_INVALID : found->second;
}

std::vector<std::vector<COLORREF>> read_pixels(HDC hdc, int x, int y, int width, int height)
{
    // Every pixel starts as CLR_INVALID and keeps it where the area leaves the bitmap, or
    // throughout when the handle has no surface, so the result has the requested size in each
    // case.
    std::vector<std::vector<COLORREF>> colours(static_cast<std::size_t>(height),
                                               std::vector<COLORREF>(static_cast<std::size_t>(width), CLR_INVALID));
    gdi::DeviceContext* dc = gdi::DeviceContext::from_handle(hdc);
    if (dc == nullptr || dc->surface() == nullptr) {
        return colours;
    }
    gdi::Bitmap& bitmap = *dc->surface();
    POINT origin = dc->origin();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The caller's coordinates are relative to the origin: with x = 10, column 2 and an
            // origin of 5, bitmap column 17 is read.
            int bx = x + column + origin.x;
            int by = y + row + origin.y;
            if (bitmap.contains(bx, by)) {
                colours[row][column] = gdi::colour_from_pixel(bitmap.read(bx, by));
            }
        }
    }
    return colours;
}

::testing::AssertionResult pixels_match(HDC hdc, int x, int y, const PixelPicture& expected)
{
    auto actual = read_pixels(hdc, x, y, expected.width(), expected.height());
    std::ostringstream differences;
    int mismatches = 0;
    for (int row = 0; row < expected.height(); ++row) {
        // Returns before a row of another length is indexed. The report loops further down rely on
        // this too, since they run only after every row has passed.
        if (static_cast<int>(expected.rows()[row].size()) != expected.width()) {
            return ::testing::AssertionFailure() << "expected picture row " << row << " has a different width";
        }
        for (int column = 0; column < expected.width(); ++column) {
            if (actual[row][column] != expected.colour_at(column, row)) {
                // Only the first eight are listed but all are counted: 20 wrong pixels give eight
                // lines and "20 pixels differ". A COLORREF has red in its low byte, so pure red
                // prints as 0xff and pure blue as 0xff0000.
                if (mismatches < 8) {
                    differences << "  (" << x + column << ", " << y + row << "): expected 0x" << std::hex
                                << expected.colour_at(column, row) << ", actual 0x" << actual[row][column] << std::dec
                                << "\n";
                }
                ++mismatches;
            }
        }
    }
    if (mismatches == 0) {
        return ::testing::AssertionSuccess();
    }
    // actual[0] exists here, because a mismatch needs at least one row.
    std::vector<std::vector<COLORREF>> wanted(actual.size(), std::vector<COLORREF>(actual[0].size()));
    std::ostringstream pictures;
    pictures << "expected | actual\n";
    for (int row = 0; row < expected.height(); ++row) {
        std::string seen;
        for (int column = 0; column < expected.width(); ++column) {
            wanted[row][column] = expected.colour_at(column, row);
            seen.push_back(character_for(actual[row][column], expected.legend()));
        }
        pictures << expected.rows()[row] << " | " << seen << "\n";
    }
    std::string actualPath = failure_path("actual");
    std::string expectedPath = failure_path("expected");
    // The results are not looked at: the assertion fails with its text report whether or not the
    // images could be written.
    write_colours(actual, actualPath);
    write_colours(wanted, expectedPath);
    return ::testing::AssertionFailure() << mismatches << " pixels differ\n"
                                         << differences.str() << pictures.str() << "written: " << actualPath << ", "
                                         << expectedPath;
}

bool write_dc_png(HDC hdc, const std::string& path)
{
    gdi::DeviceContext* dc = gdi::DeviceContext::from_handle(hdc);
    return dc != nullptr && dc->surface() != nullptr && gdi::write_png(*dc->surface(), path);
}

// The bitmap is made from dc_ and then selected into it, so the members must be initialised in
// this order. previous_ holds the bitmap that SelectObject displaced.
TestCanvas::TestCanvas(int width, int height, COLORREF fill)
    : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)),
      previous_(SelectObject(dc_, bitmap_)), width_(width), height_(height)
{
    // The parameter hides the method of the same name, hence this->.
    this->fill(fill);
}

TestCanvas::~TestCanvas()
{
    // Puts the displaced bitmap back first, because GDI does not delete a bitmap that is still
    // selected into a device context.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void TestCanvas::fill(COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    // FillRect leaves out the right and bottom edges, so this covers columns 0 to width_ - 1 and
    // rows 0 to height_ - 1.
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

} // namespace platform::testing
