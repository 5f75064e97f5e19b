/*
 * Checks the rotated drawing of images against a slow floating-point model, and the triangle
 * clipping against areas worked out separately. Sources get a pattern computed from the
 * coordinates and destinations start in one known colour, so both a wrong texel and a stray write
 * can be seen. For turned images each destination pixel is mapped back into the source and
 * compared with a bilinear sample; unturned ones are compared exactly. The last test goes through
 * a canvas and reads the pixels back from its device context.
 */
#include "skin/bitmap32.h"
#include "skin/canvas.h"
#include "skin/image_rotation.h"
#include "skin/texture_clip.h"

#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using platform::testing::read_pixels;
using platform::testing::TestCanvas;

// Its alpha is 255, which the test of wrapping relies on: it looks for alpha 0, and pixels that
// the drawing misses must not trip it.
constexpr std::uint32_t untouched = 0xFF123456u;

// A 32-bit image in plain memory with a margin of guard pixels around the
// part its rendering buffer shows, so that a write outside shows up.
class GuardedImage {
public:
    // The members are initialised in the order of their declaration, so stride_ is ready when
    // pixels_ is sized from it. The buffer is attached to the first shown pixel, past the guard
    // rows and columns, and steps by the full stride. With a width or height of 0 it stays
    // unattached, since there may be no pixel to point at.
    GuardedImage(int width, int height, std::uint32_t fill, int guard = 0)
        : width_(width), height_(height), guard_(guard), stride_(width + 2 * guard),
          pixels_(static_cast<std::size_t>(stride_) * (height + 2 * guard), fill)
    {
        if (width > 0 && height > 0)
            rows_.attach(reinterpret_cast<agg::int8u*>(&pixels_[static_cast<std::size_t>(guard) * stride_ + guard]),
                         static_cast<unsigned>(width), static_cast<unsigned>(height), stride_ * 4);
    }

    RenderingBuffer& rows() { return rows_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Coordinates of the shown part; the guard lies at -guard .. -1 and
    // width .. width + guard - 1.
    std::uint32_t& at(int x, int y)
    {
        // Adding the guard to both coordinates makes (-guard, -guard) element 0. Nothing checks
        // the range, so callers must stay within the guard.
        return pixels_[static_cast<std::size_t>(y + guard_) * stride_ + static_cast<std::size_t>(x + guard_)];
    }
    std::uint32_t at(int x, int y) const
    {
        return pixels_[static_cast<std::size_t>(y + guard_) * stride_ + static_cast<std::size_t>(x + guard_)];
    }
    // Looks only at pixels outside the shown part; with a guard of 0 there are none and the result
    // is true.
    bool guard_untouched(std::uint32_t fill) const
    {
        for (int y = -guard_; y < height_ + guard_; ++y)
            for (int x = -guard_; x < width_ + guard_; ++x)
                if ((x < 0 || y < 0 || x >= width_ || y >= height_) && at(x, y) != fill)
                    return false;
        return true;
    }

private:
    int width_;
    int height_;
    int guard_;
    // Counted in pixels, guard included; the rendering buffer is given four times as much, in
    // bytes.
    int stride_;
    // Must not be resized after construction, because rows_ points into it.
    std::vector<std::uint32_t> pixels_;
    RenderingBuffer rows_;
};

// Opaque texels whose colours vary with both coordinates, so that a shifted, mirrored or
// transposed read shows up. The masks wrap each channel into a byte; texel (0, 0) is 0xFF075AC8,
// from 7, 90 and 200.
std::uint32_t texel_pattern(int x, int y)
{
    return 0xFF000000u | (static_cast<std::uint32_t>((x * 53 + y * 19 + 7) & 255) << 16) |
           (static_cast<std::uint32_t>((x * 11 + y * 71 + 90) & 255) << 8) |
           static_cast<std::uint32_t>((x * y * 29 + 200) & 255);
}

GuardedImage patterned(int width, int height)
{
    GuardedImage image(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = texel_pattern(x, y);
    return image;
}

// Channel 0 is the lowest byte, blue, and channel 3 is alpha.
int channel(std::uint32_t pixel, int k) { return static_cast<int>((pixel >> (8 * k)) & 0xFF); }

// Each channel (p x (256 - f) + q x f) >> 8, in plain integers.
std::uint32_t mix(std::uint32_t p, std::uint32_t q, int f)
{
    // The weights add up to 256, so f = 0 gives p back exactly. With p = 100, q = 200 and f = 64 a
    // channel becomes (19200 + 12800) >> 8 = 125.
    std::uint32_t result = 0;
    for (int k = 0; k < 4; ++k)
        result |= static_cast<std::uint32_t>((channel(p, k) * (256 - f) + channel(q, k) * f) >> 8) << (8 * k);
    return result;
}

// The bilinear sample at (u, v) in texel units, texel centres half a
// texel in, edge texels stretched.
std::uint32_t sample(const GuardedImage& source, double u, double v)
{
    const double uu = u - 0.5;
    const double vv = v - 0.5;
    // Rounding down matters left of the first texel centre, where a plain cast would round towards
    // zero. At u = 0.25, uu is -0.25, x0 is -1 and fx is 192; columns -1 and 0 both clamp to
    // column 0, which stretches the edge.
    const int x0 = static_cast<int>(std::floor(uu));
    const int y0 = static_cast<int>(std::floor(vv));
    const int fx = static_cast<int>((uu - x0) * 256);
    const int fy = static_cast<int>((vv - y0) * 256);
    // The clamp needs a source of at least one texel, as its lower limit must not exceed the upper
    // one.
    auto texel = [&](int x, int y) {
        return source.at(std::clamp(x, 0, source.width() - 1), std::clamp(y, 0, source.height() - 1));
    };
    return mix(mix(texel(x0, y0), texel(x0 + 1, y0), fx), mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx), fy);
}

// The tolerance holds for each channel on its own, alpha included, and absorbs differences in
// fixed-point rounding.
bool near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int k = 0; k < 4; ++k)
        if (std::abs(channel(a, k) - channel(b, k)) > tolerance)
            return false;
    return true;
}

// The arguments of one rotate_image call, kept together so that the drawing and the reference use
// the same numbers.
struct Rotation {
    // Where the point centre of the source lands in the destination.
    Point position;
    // Together with bottom_right, the part of the source to draw, in texels, with the far edges
    // excluded.
    Point top_left;
    Point bottom_right;
    Point centre;
    // In radians; a positive angle turns clockwise on screen, where y grows downwards.
    double angle;
};

struct Comparison {
    int drawn = 0; // pixels well inside that match the reference
    int wrong = 0; // pixels well inside that do not, or outside that changed
    std::string first_wrong;
};

// Each destination pixel centre turned back into the source: well inside
// the source rectangle it must match the bilinear reference, well outside
// it must be untouched; pixels on the outline may go either way.
Comparison compare_with_reference(const GuardedImage& destination, const GuardedImage& source, const Rotation& r,
                                  int tolerance)
{
    const double c = std::cos(r.angle);
    const double s = std::sin(r.angle);
    // In texels. Pixel centres this close to an edge are neither inside nor outside, so ok stays
    // true for them and they count as neither drawn nor wrong.
    constexpr double margin = 0.05;
    Comparison result;
    for (int y = 0; y < destination.height(); ++y) {
        for (int x = 0; x < destination.width(); ++x) {
            // Half a pixel is added because coverage is decided at the pixel's centre, while the
            // position is a corner of the pixel grid.
            const double dx = x + 0.5 - r.position.x;
            const double dy = y + 0.5 - r.position.y;
            // The inverse rotation. For a quarter turn about {6, 4} with source centre {0, 0},
            // destination pixel (5, 4) has dx = -0.5 and dy = 0.5, which gives u = 0.5 and v =
            // 0.5, the centre of texel (0, 0).
            const double u = dx * c + dy * s + r.centre.x;
            const double v = -dx * s + dy * c + r.centre.y;
            const bool inside = u > r.top_left.x + margin && u < r.bottom_right.x - margin &&
                                v > r.top_left.y + margin && v < r.bottom_right.y - margin;
            const bool outside = u < r.top_left.x - margin || u > r.bottom_right.x + margin ||
                                 v < r.top_left.y - margin || v > r.bottom_right.y + margin;
            const std::uint32_t got = destination.at(x, y);
            bool ok = true;
            if (inside) {
                ok = near(got, sample(source, u, v), tolerance);
                result.drawn += ok;
            } else if (outside) {
                ok = got == untouched;
            }
            // The count goes up only on a failure, since && stops at a good pixel; the old value 0
            // picks out the first one for the message.
            if (!ok && result.wrong++ == 0)
                result.first_wrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return result;
}

// Without a turn the texel centres fall on pixel centres, so no interpolation may show and the
// comparison is exact, without a tolerance.
TEST(ImageRotationTest, AngleZeroCopiesTheRectanglePixelForPixel)
{
    const GuardedImage source = patterned(9, 7);
    GuardedImage destination(20, 16, untouched);
    // The sub-rectangle (2, 1)-(8, 6), its point (4, 3) landing on (11, 9).
    rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), {11, 9}, {2, 1}, {8, 6}, {4, 3}, 0.0,
                 false, false);
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Undoes the shift from source point (4, 3) to (11, 9). The six by five rectangle
            // therefore covers x from 9 to 14 and y from 7 to 11.
            const int u = x - 11 + 4;
            const int v = y - 9 + 3;
            const bool inside = u >= 2 && u < 8 && v >= 1 && v < 6;
            wrong += destination.at(x, y) != (inside ? source.at(u, v) : untouched);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ImageRotationTest, AQuarterTurnIsClockwise)
{
    const GuardedImage source = patterned(5, 3);
    GuardedImage destination(12, 12, untouched);
    const Rotation r{{6, 4}, {0, 0}, {5, 3}, {0, 0}, std::numbers::pi / 2};
    rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), r.position, r.top_left, r.bottom_right,
                 r.centre, r.angle, false, false);
    // The top row runs down the rightmost column, the left column along
    // the top row from right to left.
    EXPECT_TRUE(near(destination.at(5, 4), source.at(0, 0), 1));
    EXPECT_TRUE(near(destination.at(5, 8), source.at(4, 0), 1));
    EXPECT_TRUE(near(destination.at(3, 4), source.at(0, 2), 1));
    const Comparison result = compare_with_reference(destination, source, r, 1);
    EXPECT_EQ(result.wrong, 0) << "first at " << result.first_wrong;
    // All 5 x 3 texels: after a quarter turn each centre still lies half a texel from the nearest
    // edge, far more than the margin.
    EXPECT_EQ(result.drawn, 15);
}

TEST(ImageRotationTest, OddAnglesMatchTheBilinearReference)
{
    const GuardedImage source = patterned(13, 9);
    for (double angle : {0.3, 1.0, 2.5, -0.7, 4.0}) {
        SCOPED_TRACE(angle);
        GuardedImage destination(32, 32, untouched);
        // The corner farthest from the centre, (13, 9), is about 8.6 texels away, so at any angle
        // the image fits the destination without clipping.
        const Rotation r{{16, 15}, {0, 0}, {13, 9}, {6, 4}, angle};
        rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), r.position, r.top_left,
                     r.bottom_right, r.centre, r.angle, false, false);
        const Comparison result = compare_with_reference(destination, source, r, 2);
        EXPECT_EQ(result.wrong, 0) << "first at " << result.first_wrong;
        // At least 88 of the 117 texels' worth of pixels must have been compared; the rest allows
        // for those on the outline.
        EXPECT_GT(result.drawn, 13 * 9 * 3 / 4);
    }
}

TEST(ImageRotationTest, PartlyOutsideTheDestinationIsClippedToIt)
{
    const GuardedImage source = patterned(16, 16);
    for (double angle : {0.0, 0.4, 2.0}) {
        SCOPED_TRACE(angle);
        // A guard of 12 is wide enough to catch everything an unclipped drawing could write: the
        // corners of the source lie about 11.3 pixels from the centre, and the centre lands inside
        // the shown part.
        GuardedImage destination(10, 8, untouched, 12);
        const Rotation r{{3, 2}, {0, 0}, {16, 16}, {8, 8}, angle};
        rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), r.position, r.top_left,
                     r.bottom_right, r.centre, r.angle, false, false);
        EXPECT_TRUE(destination.guard_untouched(untouched));
        const Comparison result = compare_with_reference(destination, source, r, 2);
        EXPECT_EQ(result.wrong, 0) << "first at " << result.first_wrong;
        EXPECT_GT(result.drawn, 0);
    }
    // Entirely outside: nothing at all.
    GuardedImage destination(10, 8, untouched, 12);
    rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), {100, -50}, {0, 0}, {16, 16}, {8, 8},
                 0.5, false, false);
    EXPECT_TRUE(destination.guard_untouched(untouched));
    EXPECT_EQ(destination.at(5, 5), untouched);
}

TEST(ImageRotationTest, WrappingRepeatsAPowerOfTwoSourceAndClampingStretchesItsEdge)
{
    const GuardedImage source = patterned(4, 4);
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        GuardedImage destination(12, 8, untouched);
        // The source rectangle is 12 x 8 although the image has only 4 x 4 texels, so the
        // coordinates run past its edge and the wrap flag decides what is read there. Column 5
        // shows texel column 1 when wrapping and column 3 when clamping.
        rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), {0, 0}, {0, 0}, {12, 8}, {0, 0}, 0.0,
                     wrap, false);
        int wrong = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                wrong += destination.at(x, y) !=
                         (wrap ? source.at(x % 4, y % 4) : source.at(std::min(x, 3), std::min(y, 3)));
        EXPECT_EQ(wrong, 0);
    }
}

// Wrapping uses the largest power of two inside the source, so a source
// of 2^k - 1 texels is never read past its edge.
TEST(ImageRotationTest, WrappingStaysInsideSourcesOfOtherSizes)
{
    // The powers of two used here are 1, 2 and 4.
    for (int side : {1, 3, 7}) {
        SCOPED_TRACE(side);
        GuardedImage source(side, side, 0, 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                source.at(x, y) = texel_pattern(x, y);
        GuardedImage destination(16, 16, untouched);
        // At this angle the 20 x 20 rectangle leaves the extreme corners of the destination
        // uncovered; they keep the alpha 255 of the starting colour and pass the check below.
        rotate_image(destination.rows(), source.rows(), {8, 8}, {0, 0}, {20, 20}, {10, 10}, 0.6, true, false);
        // The guard is 0: a read past the edge would mix in black.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_NE(destination.at(x, y) >> 24, 0u) << x << ", " << y;
    }
}

TEST(ImageRotationTest, BlendingFollowsTheSourceAlpha)
{
    // White under alpha 0, so that any weight given to the source would brighten the destination.
    GuardedImage source(4, 4, 0x00FFFFFFu); // alpha 0
    GuardedImage destination(8, 8, untouched);
    // Drawn once straight and once turned, because both have to honour the alpha.
    rotate_image(destination.rows(), source.rows(), {0, 0}, {0, 0}, {4, 4}, {0, 0}, 0.0, false, true);
    rotate_image(destination.rows(), source.rows(), {4, 4}, {0, 0}, {4, 4}, {0, 0}, 0.9, false, true);
    EXPECT_TRUE(destination.guard_untouched(untouched));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(destination.at(x, y), untouched);

    GuardedImage opaque(4, 4, 0xFF0080F0u);
    rotate_image(destination.rows(), opaque.rows(), {0, 0}, {0, 0}, {4, 4}, {0, 0}, 0.0, false, true);
    // A tolerance of 1, because blending may lose a step to rounding even at full alpha.
    EXPECT_TRUE(near(destination.at(2, 2), 0xFF0080F0u, 1));
}

TEST(ImageRotationTest, EmptySourcesDrawNothing)
{
    GuardedImage destination(8, 8, untouched);
    // Its rendering buffer was never attached, so drawing has to stop before it reads a texel,
    // whether it wraps or clamps.
    GuardedImage empty(0, 0, 0);
    rotate_image(destination.rows(), empty.rows(), {4, 4}, {0, 0}, {4, 4}, {0, 0}, 0.5, true, false);
    rotate_image(destination.rows(), empty.rows(), {4, 4}, {0, 0}, {4, 4}, {0, 0}, 0.5, false, false);
    const GuardedImage source = patterned(4, 4);
    // A source rectangle without area.
    rotate_image(destination.rows(), const_cast<GuardedImage&>(source).rows(), {4, 4}, {1, 1}, {1, 3}, {0, 0}, 0.5,
                 false, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(destination.at(x, y), untouched);
}

// Half the cross product of two sides; the absolute value makes the winding irrelevant.
double area_of(const TexVertex* t)
{
    const double ax = t[1].x - t[0].x, ay = t[1].y - t[0].y;
    const double bx = t[2].x - t[0].x, by = t[2].y - t[0].y;
    return std::abs(ax * by - ay * bx) / 2;
}

// The area of a triangle's part inside the rectangle, by clipping the
// polygon at each side in floating point.
double inside_area(const TexVertex* t, const RECT& clip)
{
    struct P {
        double x, y;
    };
    std::vector<P> polygon{
        {double(t[0].x), double(t[0].y)}, {double(t[1].x), double(t[1].y)}, {double(t[2].x), double(t[2].y)}};
    // Keeps the part of the polygon on one side of a line. Walking the edges, it emits each start
    // point that is inside and then the crossing if the edge changes sides, so the points stay in
    // order around the outline. An empty polygon stays empty, as the loop and its modulo are not
    // entered.
    auto cut = [&](auto inside, auto cross) {
        std::vector<P> out;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const P a = polygon[i];
            const P b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        // Replaced only after the loop, which still reads the old points.
        polygon = out;
    };
    // The crossing of an edge with a vertical line. It is asked for only when the ends lie on
    // different sides, so b.x - a.x cannot be 0; the same holds for y in at_y.
    auto at_x = [](double c) { return [c](P a, P b) { return P{c, a.y + (c - a.x) * (b.y - a.y) / (b.x - a.x)}; }; };
    auto at_y = [](double c) { return [c](P a, P b) { return P{a.x + (c - a.y) * (b.x - a.x) / (b.y - a.y), c}; }; };
    cut([&](P p) { return p.x >= clip.left; }, at_x(clip.left));
    cut([&](P p) { return p.x <= clip.right; }, at_x(clip.right));
    cut([&](P p) { return p.y >= clip.top; }, at_y(clip.top));
    cut([&](P p) { return p.y <= clip.bottom; }, at_y(clip.bottom));
    // The shoelace sum, twice the signed area. For (0, 0), (4, 0), (0, 3) it is 12, hence an area
    // of 6; with no points left it is 0.
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const P a = polygon[i];
        const P b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

TEST(TriangleClipTest, ClippedTrianglesLieInsideAndCoverWhatWasInside)
{
    const RECT clip{0, 0, 2560, 2560};
    struct Case {
        const char* name;
        TexVertex triangle[3];
    };
    const Case cases[] = {
        {"around the rectangle", {{-20000, -3000, 0, 0}, {12000, -2000, 0, 0}, {1000, 15000, 0, 0}}},
        {"wholly beyond the left side", {{-900, 0, 0, 0}, {-10, 100, 0, 0}, {-500, 3000, 0, 0}}},
        {"inside", {{10, 10, 0, 0}, {2000, 20, 0, 0}, {30, 1500, 0, 0}}},
        {"over a corner", {{-1000, 1000, 0, 0}, {1000, -1000, 0, 0}, {30000, 30000, 0, 0}}},
        {"a sliver across", {{-5000, 1200, 0, 0}, {9000, 1300, 0, 0}, {-4000, 1350, 0, 0}}},
        {"one vertex inside", {{1280, 1280, 0, 0}, {9000, 700, 0, 0}, {-3000, 8000, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clipping works in place and can turn one triangle into several, so the array has room
        // for the largest result and not just for three vertices.
        TexVertex list[max_clipped_vertices];
        std::copy(c.triangle, c.triangle + 3, list);
        for (int i = 0; i < 3; ++i)
            outcode(clip, list[i]);
        // Relies on the outcodes set just above for all three vertices; it returns the new number
        // of vertices, three to a triangle.
        const int count = clip_triangles(clip, list, 3);
        ASSERT_EQ(count % 3, 0);
        ASSERT_LE(count, max_clipped_vertices);
        double area = 0;
        for (int i = 0; i < count; ++i) {
            // The vertices come back with their outcodes brought up to date, 0 meaning within all
            // four sides.
            EXPECT_EQ(list[i].outcode, 0);
            EXPECT_GE(list[i].x, clip.left);
            EXPECT_LE(list[i].x, clip.right);
            EXPECT_GE(list[i].y, clip.top);
            EXPECT_LE(list[i].y, clip.bottom);
        }
        for (int i = 0; i < count; i += 3)
            area += area_of(list + i);
        // Cut points are truncated to whole units: a unit or two along
        // each side of the rectangle.
        EXPECT_NEAR(area, inside_area(c.triangle, clip), 4.0 * 2560);
    }
}

// Clipping moves texel coordinates with the position.
TEST(TriangleClipTest, TexelCoordinatesFollowTheCut)
{
    const RECT clip{0, 0, 2560, 2560};
    TexVertex p{-256, 0, 0, 0};
    TexVertex q{768, 512, 1 << 20, 3 << 16};
    TexVertex out;
    // From x = -256 to 768 the line at 0 is a quarter of the way, so y is 512 / 4 = 128 and u and
    // v are a quarter of their values at q.
    clip_at_x(out, p, q, 0);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 128);
    EXPECT_EQ(out.u, 1 << 18);
    EXPECT_EQ(out.v, (3 << 16) / 4);
    // 256 is half of the way from y = 0 to 512, so x is -256 + 512 = 256 and u is half of 1 << 20.
    clip_at_y(out, p, q, 256);
    EXPECT_EQ(out.x, 256);
    EXPECT_EQ(out.u, 1 << 19);
    outcode(clip, p);
    // Only the left bit is set: y = 0 lies on the top side, and a point on a side counts as
    // inside.
    EXPECT_EQ(p.outcode, outcode_left);
    // The first operand and the product need more than 32 bits, so this would fail if either were
    // narrowed.
    EXPECT_EQ(mul_div_64(std::int64_t{1} << 40, 3, 1 << 20), std::int64_t{3} << 20);
    // -3.5 is cut towards zero; rounding down would give -4.
    EXPECT_EQ(mul_div_64(-7, 1, 2), -3);
}

TEST(DrawPictureRotatedTest, DrawsOverTheCanvasWithinTheClip)
{
    Bitmap32 source({4, 4});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.row(y)[x] = texel_pattern(x, y);
    const COLORREF background = RGB(9, 9, 9);
    // Texels hold red in bits 16 to 23, a COLORREF holds it in the lowest byte, so the channels
    // have to be reordered.
    auto colour_of = [](std::uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); };
    struct Case {
        const char* name;
        Point clip_origin;
        Point clip_size;
    } cases[] = {{"whole canvas", {0, 0}, {30, 30}}, {"clip cuts the left and bottom", {9, 0}, {30, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the canvas and so destroyed after it, which keeps the device context
        // alive while the canvas uses it.
        TestCanvas target(30, 30, background);
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{30, 30}));
        // Centre (2, 2) of the image on (10, 12): the image at (8, 10).
        draw_picture_rotated(canvas, c.clip_origin, c.clip_size, {10, 12}, source, {0, 0}, {4, 4}, {2, 2}, 0.0, false,
                             false);
        const auto pixels = read_pixels(target.dc(), 0, 0, 30, 30);
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const bool in_clip = x >= c.clip_origin.x && x < c.clip_origin.x + c.clip_size.x &&
                                     y >= c.clip_origin.y && y < c.clip_origin.y + c.clip_size.y;
                const bool in_image = x >= 8 && x < 12 && y >= 10 && y < 14;
                // The source is indexed only within the image, where both offsets are 0 to 3.
                // Under the second clip just x from 9 to 11 and y 10 and 11 remain, six pixels.
                const COLORREF want = in_clip && in_image ? colour_of(source.row(y - 10)[x - 8]) : background;
                wrong += pixels[y][x] != want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // Blending a transparent image, or an empty one, changes nothing.
    TestCanvas target(30, 30, background);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{30, 30}));
    // White differs from the background, so even a faint blend would be noticed.
    source.fill(Colour{255, 255, 255, 0});
    draw_picture_rotated(canvas, {0, 0}, {30, 30}, {10, 12}, source, {0, 0}, {4, 4}, {2, 2}, 0.7, false, true);
    Bitmap32 empty({0, 0});
    draw_picture_rotated(canvas, {0, 0}, {30, 30}, {10, 12}, empty, {0, 0}, {4, 4}, {2, 2}, 0.7, true, false);
    for (const auto& row : read_pixels(target.dc(), 0, 0, 30, 30))
        for (COLORREF pixel : row)
            ASSERT_EQ(pixel, background);
}

} // namespace
