/*
 * Checks Picture as a handle: how handles share and release entries of PictureCache, how a point
 * in a drawn rectangle maps back to a source pixel, and how a picture is read from text. The cache
 * is shared state, so its size is meaningful just while the handles in a test are accounted for;
 * each handle must release its entry exactly once. Several tests use names without a file, since
 * sharing does not need a bitmap.
 */
#include "skin/nine_grid.h"
#include "skin/picture.h"
#include "skin/picture_rep.h"

#include "picture_test_support.h"

#include <gtest/gtest.h>

namespace {

const String archive = u"\\skin\\pics.zip";

TEST(PictureTest, HandlesOfOneKeyShareOneLoadedPicture)
{
    PictureFolder folder;
    {
        Picture first(archive, u"none", false);
        // Stretching is a property of the handle and not part of the key; the scale is part of it.
        Picture second(archive, u"none", true);
        Picture scaled(archive, u"none", false, 2);
        EXPECT_EQ(first.rep(), second.rep());
        EXPECT_NE(first.rep(), scaled.rep());
        EXPECT_EQ(PictureCache::size(), 2);
        {
            Picture copy = first;
            EXPECT_EQ(copy.rep(), first.rep());
        }
        // The second handle still holds the entry, so the cache keeps both.
        first.release();
        EXPECT_EQ(PictureCache::size(), 2);
        second.release();
        EXPECT_EQ(PictureCache::size(), 1);
    }
    // The scaled handle let go in its destructor. The two released by hand are destroyed as well
    // and must not count down again.
    EXPECT_EQ(PictureCache::size(), 0);
}

TEST(PictureTest, AssigningWithinOneEntryKeepsItsCount)
{
    PictureFolder folder;
    Picture a(archive, u"none", false);
    Picture b = a;
    // After these assignments two handles still hold the entry. A hold too many would keep it
    // after the last release, a hold too few would drop it at the first.
    a = a;
    a = b;
    b = a;
    b.release();
    EXPECT_EQ(PictureCache::size(), 1);
    a.release();
    EXPECT_EQ(PictureCache::size(), 0);

    Picture c(archive, u"other", false);
    Picture d(archive, u"none", false);
    // This drops the last hold on "other", so its entry disappears and one remains.
    c = d;
    EXPECT_EQ(c.rep(), d.rep());
    EXPECT_EQ(PictureCache::size(), 1);
}

TEST(PictureTest, EmptyAndMissingPictures)
{
    PictureFolder folder;
    Picture empty;
    // An empty picture counts as ok, while one whose name was not found does not, though neither
    // has anything to draw.
    EXPECT_TRUE(empty.is_ok());
    EXPECT_EQ(empty.scale(), 1);
    EXPECT_EQ(empty.rep(), nullptr);
    EXPECT_TRUE(empty.is_transparent_at({0, 0}, {0, 0}, {10, 10}));
    EXPECT_EQ(empty.color_at({0, 0}, {0, 0}, {10, 10}), Colour{});

    Picture missing(archive, u"nowhere", false, 3);
    EXPECT_FALSE(missing.is_ok());
    EXPECT_EQ(missing.scale(), 3);
    EXPECT_EQ(missing.size(), (Point{0, 0}));
    // Without a mask the inside is opaque; mapping works as usual.
    missing.set_d({10, 10});
    // No bitmap sets the corners here, so they are set by hand; with c = d there is no trailing
    // border.
    missing.set_c({10, 10});
    EXPECT_FALSE(missing.is_transparent_at({5, 5}, {0, 0}, {10, 10}));
    // The right edge is outside: columns 0 to 9 belong to the rectangle.
    EXPECT_TRUE(missing.is_transparent_at({10, 5}, {0, 0}, {10, 10}));
}

TEST(PictureTest, NineGridAxisMapping)
{
    // A = 0, B = 4, C = 12, D = 16 drawn over 40 pixels.
    const struct {
        int offset;
        int tiled;
        int stretched;
    } cases[] = {
        {-1, -1, -1}, {0, 0, 0},    {4, 4, 4},    {5, 5, 4},    {12, 4, 6},
        {13, 5, 6},   {35, 11, 11}, {36, 12, 12}, {39, 15, 15}, {40, -1, -1},
    };
    // The middle covers 40 - 4 - 4 = 32 pixels for 8 of the source. Offset 12 is 8 into it: tiled,
    // 8 % 8 = 0 gives 4 + 0 = 4; stretched, 8 * 8 / 32 = 2 gives 4 + 2 = 6. The start 100 shows
    // that positions are taken relative to the rectangle.
    for (const auto& c : cases) {
        EXPECT_EQ(map_nine_grid_axis(100 + c.offset, 100, 140, 0, 4, 12, 16, false), c.tiled) << c.offset;
        EXPECT_EQ(map_nine_grid_axis(100 + c.offset, 100, 140, 0, 4, 12, 16, true), c.stretched) << c.offset;
    }
    // A middle of no width tiles to 0.
    EXPECT_EQ(map_nine_grid_axis(10, 0, 40, 0, 4, 4, 8, false), 0);
}

TEST(PictureTest, PixelsTransparencyAndColourThroughTheGrid)
{
    PictureFolder folder;
    // 16 x 16: red on the left half, blue on the right; the mask is black
    // (transparent) in the top row only.
    folder.archive(
        {{"face.bmp", bmp_image(16, 16, [](int x, int) { return x < 8 ? RGB(255, 0, 0) : RGB(0, 0, 255); })},
         {"face_1.bmp", bmp_image(16, 16, [](int, int y) { return y == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255); })}});
    Picture face(archive, u"face", false);
    ASSERT_TRUE(face.is_ok());
    EXPECT_EQ(face.size(), (Point{16, 16}));
    ASSERT_NE(face.rep()->mask_bitmap(), nullptr);
    EXPECT_FALSE(face.rep()->alpha());

    const Point at{20, 30};
    const Point size{16, 16};
    // Drawn at its own size, so canvas minus `at` is the source pixel: (21, 35) is (1, 5), in the
    // red half.
    EXPECT_EQ(face.color_at({21, 35}, at, size), (Colour{255, 0, 0, 0xFF}));
    EXPECT_EQ(face.color_at({35, 35}, at, size), (Colour{0, 0, 255, 0xFF}));
    EXPECT_TRUE(face.is_transparent_at({25, 30}, at, size));
    EXPECT_FALSE(face.is_transparent_at({25, 31}, at, size));
    // Outside the drawn rectangle: transparent, colour 0.
    EXPECT_TRUE(face.is_transparent_at({36, 35}, at, size));
    EXPECT_EQ(face.color_at({19, 35}, at, size), Colour{});
}

TEST(PictureTest, ParseReadsCornersStretchAndName)
{
    PictureFolder folder;
    const String text = u"0 0 4 4 12 12 16 16 t button";
    Picture picture;
    const auto end = picture.parse(text.data(), text.data() + text.size(), archive, 2);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, text.data() + text.size());
    // The corners in the text are unscaled; scale 2 turns 16 into 32 and 4 into 8.
    EXPECT_EQ(picture.d(), (Point{32, 32}));
    EXPECT_EQ(picture.b(), (Point{8, 8}));
    EXPECT_FALSE(picture.stretch());
    EXPECT_EQ(picture.scale(), 2);
    Picture same(archive, u"button", false, 2);
    // Equal entries prove that both the name and the scale reached the cache key.
    EXPECT_EQ(picture.rep(), same.rep());

    // Extra spaces, a whole word for the stretch letter and a space inside the name are all
    // accepted.
    const String stretched = u" 1 2 3 4 5 6 7 8  Stretch  big name";
    Picture other;
    ASSERT_TRUE(other.parse(stretched.data(), stretched.data() + stretched.size(), archive, 1));
    EXPECT_TRUE(other.stretch());
    EXPECT_EQ(other.rep(), Picture(archive, u"big name", false).rep());

    // In order: a number missing, no letter and name, an empty name, and no number at all. A
    // failed parse must leave the picture without an entry.
    for (const String bad : {u"0 0 4 4 12 12 16", u"0 0 4 4 12 12 16 16", u"0 0 4 4 12 12 16 16 s ", u"x"}) {
        Picture broken;
        EXPECT_FALSE(broken.parse(bad.data(), bad.data() + bad.size(), archive, 1)) << String(bad).size();
        EXPECT_EQ(broken.rep(), nullptr);
    }
}

TEST(PictureTest, MaskNames)
{
    // The suffix counts at the end of the file name, before any extension, and needs at least one
    // character ahead of it. A suffix in a folder's name does not count.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"a_1", true},
        {u"a_8", true},
        {u"_1", false},
        {u"button_1.bmp", true},
        {u"\\skin\\bg_8.png", true},
        {u"bg_2", false},
        {u"bg", false},
        {u"\\x_1\\bg.bmp", false},
    };
    for (const auto& [name, mask] : cases) {
        EXPECT_EQ(Picture::is_mask_name(name), mask) << String(name).size();
    }
}

} // namespace
