// The program's artwork as shipped in res/: the resource script naming it,
// each bitmap's size and where it keeps the transparent colour, the icon's
// alpha, and the star sheet's cells.
#include "app/tests/bitmap_files.h"
#include "platform/framework/resources.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using drawtools_test::ReadBitmap;
using drawtools_test::ReadBitmapFile;

constexpr COLORREF kKey = RGB(8, 8, 8);

// Doubles as the file loader handed to the resource script parser, so paths are relative to res/.
// A missing file gives nullopt, which stays distinct from an empty file.
std::optional<std::vector<std::uint8_t>> ReadResFile(const std::string& path)
{
    std::ifstream file(std::string(PELMORA_SOURCE_DIR) + "/res/" + path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct Artwork {
    UINT id;
    int width;
    int height;
    // True where the picture is drawn through a mask: such a picture must contain the key colour,
    // and any other must not contain it at all.
    bool keyed;
};

// One row for each bitmap in the script: id, width, height, keyed. The counts are compared, so a
// bitmap added to the script needs a row here too.
const Artwork kArtwork[] = {
    {140, 64, 16, false},  {143, 16, 16, true},     {144, 4, 206, false}, {1100, 105, 168, true}, {1101, 180, 4, false},
    {1102, 20, 20, true},  {1103, 40, 40, true},    {1104, 14, 14, true}, {1105, 28, 28, true},   {1106, 28, 28, true},
    {1107, 11, 11, false}, {1108, 180, 240, false}, {1111, 16, 16, true},
};

TEST(ArtworkTest, ScriptGivesEveryBitmapItsSizeAndTheKeyColourOnlyWhereMasked)
{
    auto script = ReadResFile("bitmaps.rc");
    ASSERT_TRUE(script.has_value());
    platform::framework::ResourceTable table;
    std::string error;
    ASSERT_TRUE(platform::framework::parse_resource_script(
        std::string_view(reinterpret_cast<const char*>(script->data()), script->size()), ReadResFile, table, error))
        << error;
    EXPECT_EQ(std::size(kArtwork), table.bitmaps.size());
    EXPECT_EQ(1u, table.icons.count(10));

    for (const Artwork& art : kArtwork) {
        SCOPED_TRACE("bitmap " + std::to_string(art.id));
        // Must stop the test on a missing id, since the operator[] below would quietly insert an
        // empty entry.
        ASSERT_EQ(1u, table.bitmaps.count(art.id));
        const auto& bytes = table.bitmaps[art.id];
        HBITMAP bitmap = platform::gdi::create_bitmap_from_bmp(bytes.data(), bytes.size());
        ASSERT_NE(nullptr, bitmap);
        auto pixels = ReadBitmap(bitmap);
        // The pixels are already copied out, so the bitmap can go before the assertions, which may
        // return early.
        DeleteObject(bitmap);
        // The row count is checked first because pixels[0] needs at least one row.
        ASSERT_EQ(static_cast<std::size_t>(art.height), pixels.size());
        ASSERT_EQ(static_cast<std::size_t>(art.width), pixels[0].size());
        int keyPixels = 0;
        for (const auto& row : pixels) {
            for (COLORREF pixel : row) {
                keyPixels += pixel == kKey ? 1 : 0;
            }
        }
        if (art.keyed) {
            EXPECT_EQ(kKey, pixels[0][0]) << "a masked picture's corner is transparent";
            EXPECT_LT(keyPixels, art.width * art.height) << "a masked picture shows something";
        } else {
            // A single key-coloured pixel fails here: a picture meant to be opaque would show a
            // hole if it were ever drawn masked.
            EXPECT_EQ(0, keyPixels);
        }
    }
}

TEST(ArtworkTest, IconIs32By32WithTransparentCorners)
{
    auto file = ReadResFile("bitmaps/10_icon.png");
    ASSERT_TRUE(file.has_value());
    png_image image{};
    // libpng's simplified reader requires the version to be set, and the rest zeroed, before
    // reading begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(0, png_image_begin_read_from_memory(&image, file->data(), file->size()));
    // The format has to be chosen after the header is read and before PNG_IMAGE_SIZE, which
    // depends on it: 32 x 32 RGBA takes 4096 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(0, png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(32u, image.width);
    EXPECT_EQ(32u, image.height);
    auto alpha = [&](int x, int y) {
        // Four bytes a pixel with alpha last, so (16, 16) is at (16 * 32 + 16) * 4 + 3 = 2115.
        return pixels[(static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x)) * 4 + 3];
    };
    EXPECT_EQ(0, alpha(0, 0));
    EXPECT_EQ(0, alpha(31, 31));
    EXPECT_EQ(255, alpha(16, 16));
}

TEST(ArtworkTest, StarSpritesStayInsideTheirCellsAndShrinkRowByRow)
{
    HBITMAP bitmap = ReadBitmapFile("1100_star_sprites.bmp");
    ASSERT_NE(nullptr, bitmap);
    auto sheet = ReadBitmap(bitmap);
    DeleteObject(bitmap);

    // Cell (c, r) is taken from (21c + 1, 21r + 1), 21 x 21: column 21c and
    // row 21r belong to no cell.
    for (int y = 0; y < 168; ++y) {
        // The sheet is 5 columns by 8 rows of 21 pixels, 105 x 168. A 21 pixel cell starting at
        // 21c + 1 ends on the next cell's separator line, so that line must be key-coloured or it
        // would show at the sprite's edge.
        for (int x = 0; x < 105; ++x) {
            if (x % 21 == 0 || y % 21 == 0) {
                ASSERT_EQ(kKey, sheet[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) << x << ", " << y;
            }
        }
    }
    for (int c = 0; c < 5; ++c) {
        // Restarts for each column at the full cell, 441 pixels, so even the largest sprite must
        // leave some of its cell transparent.
        int previousArea = 21 * 21;
        for (int r = 0; r < 8; ++r) {
            SCOPED_TRACE("cell " + std::to_string(c) + ", " + std::to_string(r));
            // The cell starts at 21c + 1, and ten pixels further on is the middle of its 21.
            COLORREF centre = sheet[static_cast<std::size_t>(21 * r + 11)][static_cast<std::size_t>(21 * c + 11)];
            EXPECT_NE(kKey, centre);
            int area = 0;
            // The last cells reach one pixel past the sheet: column 4 covers x 85 to 105, while
            // the sheet ends at 104. The extra bounds keep the reads inside.
            for (int y = 21 * r + 1; y < 21 * r + 22 && y < 168; ++y) {
                for (int x = 21 * c + 1; x < 21 * c + 22 && x < 105; ++x) {
                    area += sheet[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != kKey ? 1 : 0;
                }
            }
            // Strictly smaller than the row above: two rows with equal areas fail.
            EXPECT_LT(area, previousArea);
            previousArea = area;
        }
    }
    // The centre of each column's brightest sprite carries its colour class:
    // cyan, white, yellow, orange, red.
    auto centre = [&](int c) { return sheet[11][static_cast<std::size_t>(21 * c + 11)]; };
    // Row 0's centres lie at y 11 and x 11, 32, 53, 74 and 95. Channels are compared loosely, so
    // shades may change while each column keeps its dominant colour.
    EXPECT_GT(GetBValue(centre(0)), GetRValue(centre(0)));
    EXPECT_GT(GetBValue(centre(1)), 200);
    EXPECT_GT(GetRValue(centre(2)), GetBValue(centre(2)));
    EXPECT_GT(GetRValue(centre(3)), GetGValue(centre(3)));
    EXPECT_GT(GetRValue(centre(4)), GetGValue(centre(4)));
}

} // namespace
