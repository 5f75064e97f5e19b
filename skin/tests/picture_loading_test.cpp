/*
 * Checks how a picture's name turns into bitmaps: which file is chosen between archive and folder,
 * which companion becomes its mask or alpha map, and what scaling does to both. Each test first
 * fills a PictureFolder and then loads from it, either through Picture or through the loaders
 * below it. Solid colours and unequal sizes tell which file was used. The lower-level tests also
 * cover damaged input, and there the test owns the bitmap handles it receives.
 */
#include "skin/image_loading.h"
#include "skin/picture.h"
#include "skin/picture_rep.h"

#include "picture_test_support.h"

#include "runtime/zip_entry_in.h"

#include <gtest/gtest.h>

namespace {

const String archive = u"\\skin\\pics.zip";
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// CLR_INVALID stands for "no bitmap loaded"; no RGB value equals it, so it cannot be mistaken for
// a pixel.
COLORREF colour_of(const Picture& picture)
{
    return picture.rep()->colour_bitmap() != nullptr ? pixel_of(picture.rep()->colour_bitmap(), 0, 0) : CLR_INVALID;
}

TEST(PictureLoadingTest, PreScaledVariantIsTakenAsItIs)
{
    PictureFolder folder;
    // The variant is deliberately not twice the base: 70 x 50 can come from bg_x2 alone, while
    // stretching bg would give 80 x 60.
    folder.archive({{"bg.bmp", solid_bmp(40, 30, red)}, {"bg_x2.bmp", solid_bmp(70, 50, green)}});
    Picture bg(archive, u"bg", false, 2);
    ASSERT_TRUE(bg.is_ok());
    EXPECT_EQ(bg.size(), (Point{70, 50}));
    EXPECT_EQ(colour_of(bg), green);
}

TEST(PictureLoadingTest, WithoutAVariantTheBitmapsAreStretched)
{
    PictureFolder folder;
    folder.archive(
        {{"bg.bmp", bmp_image(40, 30, [](int x, int) { return x < 20 ? red : blue; })},
         {"bg_1.bmp", bmp_image(40, 30, [](int, int y) { return y < 15 ? RGB(0, 0, 0) : RGB(255, 255, 255); })}});
    Picture bg(archive, u"bg", false, 2);
    ASSERT_TRUE(bg.is_ok());
    EXPECT_EQ(bg.size(), (Point{80, 60}));
    const POINT colour_size = size_of(bg.rep()->colour_bitmap());
    const POINT mask_size = size_of(bg.rep()->mask_bitmap());
    EXPECT_EQ(colour_size.x, 80);
    EXPECT_EQ(colour_size.y, 60);
    EXPECT_EQ(mask_size.x, 80);
    EXPECT_EQ(mask_size.y, 60);
    // The source changes colour at column 20, so the doubled one changes at 40. Pure red and blue
    // on either side show that stretching does not mix neighbours.
    EXPECT_EQ(pixel_of(bg.rep()->colour_bitmap(), 39, 0), red);
    EXPECT_EQ(pixel_of(bg.rep()->colour_bitmap(), 40, 0), blue);
    // The mask is black above row 15 of the source, so at scale 2 rows 0 to 29 are transparent and
    // row 30 is the first opaque one.
    EXPECT_TRUE(bg.is_transparent_at({0, 29}, {0, 0}, {80, 60}));
    EXPECT_FALSE(bg.is_transparent_at({0, 30}, {0, 0}, {80, 60}));
}

TEST(PictureLoadingTest, AMaskOfAnotherSizeIsNotStretched)
{
    PictureFolder folder;
    // The mask is half as wide as its picture. The whole picture then fails, instead of being
    // shown without a mask.
    folder.archive({{"bg.bmp", solid_bmp(40, 30, red)}, {"bg_1.bmp", solid_bmp(20, 30, RGB(0, 0, 0))}});
    Picture bg(archive, u"bg", false, 2);
    EXPECT_FALSE(bg.is_ok());
}

TEST(PictureLoadingTest, MaskFirstThenAlphaMap)
{
    PictureFolder folder;
    folder.archive({{"a.bmp", solid_bmp(4, 4, red)},
                    {"a_1.bmp", solid_bmp(4, 4, RGB(0, 0, 0))},
                    {"a_8.bmp", solid_bmp(4, 4, RGB(128, 128, 128))},
                    {"b.bmp", solid_bmp(4, 4, red)},
                    {"b_8.bmp", solid_bmp(4, 4, RGB(128, 128, 128))},
                    {"c.bmp", solid_bmp(4, 4, red)}});
    Picture a(archive, u"a", false);
    Picture b(archive, u"b", false);
    Picture c(archive, u"c", false);
    // When both companions exist, "_1" wins and "_8" is ignored. The black pixel checked below
    // proves it, as the alpha map is grey.
    ASSERT_NE(a.rep()->mask_bitmap(), nullptr);
    EXPECT_FALSE(a.rep()->alpha());
    EXPECT_EQ(pixel_of(a.rep()->mask_bitmap(), 0, 0), RGB(0, 0, 0));
    // An alpha map is kept in the same place as a mask; alpha() is what tells the two apart.
    ASSERT_NE(b.rep()->mask_bitmap(), nullptr);
    EXPECT_TRUE(b.rep()->alpha());
    EXPECT_EQ(c.rep()->mask_bitmap(), nullptr);
    EXPECT_FALSE(c.rep()->alpha());
}

TEST(PictureLoadingTest, ChainOrderOverArchiveAndFolder)
{
    PictureFolder folder;
    // one: archive BMP beats every folder file; two: folder PNG beats
    // folder BMP; three: folder BMP; four: a GIF entry the decoder refuses
    // stops the search, even with a PNG in the folder.
    folder.archive({{"one.bmp", solid_bmp(2, 2, red)}, {"four.gif", "GIF89a broken"}});
    // Both files named "one" are 2 x 2, so the colour alone shows which was loaded.
    folder.file("one.png", solid_png(2, 2, green));
    folder.file("two.png", solid_png(3, 3, green));
    folder.file("two.bmp", solid_bmp(3, 3, blue));
    folder.file("three.bmp", solid_bmp(5, 5, blue));
    // An unreadable GIF beside three.bmp must not keep the BMP from loading.
    folder.file("three.gif", "GIF89a");
    folder.file("four.png", solid_png(2, 2, green));
    const struct {
        const char16_t* name;
        COLORREF colour;
        int width;
    } cases[] = {{u"one", red, 2}, {u"two", green, 3}, {u"three", blue, 5}, {u"four", CLR_INVALID, 0}};
    for (const auto& c : cases) {
        Picture picture(archive, c.name, false);
        EXPECT_EQ(colour_of(picture), c.colour) << String(c.name).size();
        EXPECT_EQ(picture.size().x, c.width);
    }
}

TEST(PictureLoadingTest, AnArchivePathThatIsNoArchiveLeavesTheFolderSteps)
{
    PictureFolder folder;
    folder.file("dialogs.skin", "not a ZIP archive");
    folder.file("logo.png", solid_png(6, 4, blue));
    folder.file("logo_1.bmp", solid_bmp(6, 4, RGB(255, 255, 255)));
    // The given path still matters though it is no archive: its folder is where the logo is found.
    // The picture and its mask may also have different formats.
    Picture logo(u"\\skin\\dialogs.skin", u"logo", false);
    ASSERT_TRUE(logo.is_ok());
    EXPECT_EQ(logo.size(), (Point{6, 4}));
    EXPECT_EQ(colour_of(logo), blue);
    EXPECT_NE(logo.rep()->mask_bitmap(), nullptr);
}

// Overwrites `bytes` bytes from `at` with the value, lowest byte first, as BMP headers store
// numbers: 5000 = 0x1388 becomes 88 13 00 00. The string is taken by value, so the caller's good
// file stays intact; `at` + `bytes` must lie within it.
std::string with_field(std::string bmp, std::size_t at, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        bmp[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    }
    return bmp;
}

TEST(PictureLoadingTest, ZippedBmpIsReadDirectlyAndItsHeaderChecked)
{
    PictureFolder folder;
    const std::string good = bmp_image(3, 2, [](int x, int y) { return RGB(x * 80, y * 80, 7); });
    // Every damaged entry differs from the good one in a single header field or in its length. The
    // offset 5000 lies past the end of so small a file, the width is the largest signed 32-bit
    // number, and the short file lacks just its last byte.
    folder.archive({{"good.bmp", good},
                    {"type.bmp", with_field(good, 0, 'X', 1)},
                    {"depth.bmp", with_field(good, 28, 7, 2)},
                    {"compressed.bmp", with_field(good, 30, 1, 4)},
                    {"planes.bmp", with_field(good, 26, 2, 2)},
                    {"offset.bmp", with_field(good, 10, 5000, 4)},
                    {"wide.bmp", with_field(good, 18, 0x7FFFFFFF, 4)},
                    {"short.bmp", good.substr(0, good.size() - 1)}});
    ZipEntryIn zip(archive);
    HBITMAP bitmap = nullptr;
    ASSERT_EQ(load_zipped_image(zip, u"good.bmp", bitmap), ImageStep::found);
    // The two axes feed different channels, so mixed-up rows, columns or channels give another
    // colour.
    EXPECT_EQ(pixel_of(bitmap, 2, 1), RGB(160, 80, 7));
    EXPECT_EQ(size_of(bitmap).x, 3);
    // The loader hands over the handle, so the caller must delete it.
    DeleteObject(bitmap);
    for (const char16_t* name :
         {u"type.bmp", u"depth.bmp", u"compressed.bmp", u"planes.bmp", u"offset.bmp", u"wide.bmp", u"short.bmp"}) {
        HBITMAP refused = nullptr;
        // A damaged entry is reported as broken, not absent: the difference decides whether a
        // search may go on to other files. The handle must stay null, as nobody would free it.
        EXPECT_EQ(load_zipped_image(zip, name, refused), ImageStep::broken) << String(name).size();
        EXPECT_EQ(refused, nullptr);
    }
    HBITMAP none = nullptr;
    EXPECT_EQ(load_zipped_image(zip, u"absent.bmp", none), ImageStep::absent);
}

TEST(PictureLoadingTest, PngFileBecomesA32BitDib)
{
    PictureFolder folder;
    folder.file("p.png", solid_png(5, 3, RGB(10, 20, 30)));
    folder.file("bad.png", "\x89PNG but not really");
    HBITMAP bitmap = nullptr;
    ASSERT_TRUE(load_png_file(u"p.png", u"\\skin\\", bitmap));
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    // The depth is 32 even though this picture has no need for alpha.
    EXPECT_EQ(shape.bmBitsPixel, 32);
    EXPECT_EQ(shape.bmWidth, 5);
    EXPECT_EQ(pixel_of(bitmap, 4, 2), RGB(10, 20, 30));
    DeleteObject(bitmap);
    HBITMAP none = nullptr;
    // A damaged file and a missing one give the same false here, unlike the three-way result for
    // archive entries.
    EXPECT_FALSE(load_png_file(u"bad.png", u"\\skin\\", none));
    EXPECT_FALSE(load_png_file(u"missing.png", u"\\skin\\", none));
    EXPECT_EQ(none, nullptr);
}

} // namespace
