/*
 * Draws a turned rectangle as two textured triangles. draw_picture_rotated limits the work to a
 * clipped square, captures that part of the canvas, lets rotate_image draw into the capture and
 * puts the result back. rotate_image turns the corners in floating point and stores them as fixed
 * point; each triangle is then clipped in 24.8 and widened to 16.16 just before filling. The order
 * matters, because the clip rectangle is in 24.8 too.
 */
#include "skin/image_rotation.h"

#include "skin/canvas.h"
#include "skin/texture_raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool is_empty(const RenderingBuffer& image) { return image.width() == 0 || image.height() == 0; }

// A fixed-point value held where the clipping and stepping products fit.
std::int32_t to_fixed(double value)
{
    // Converting a double outside the target's range to an integer is undefined, so the clamp
    // comes before the cast.
    const double limit = static_cast<double>(max_fixed_magnitude);
    return static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

std::int32_t texel_fixed(std::int32_t coordinate) { return to_fixed(static_cast<double>(coordinate) * 65536.0); }

} // namespace

void draw_picture_rotated(const Canvas& canvas, Point clip_origin, Point clip_size, Point centre,
                          const Bitmap32& source, Point source_top_left, Point source_size, Point rotation_centre,
                          double angle, bool wrap, bool blend)
{
    if (!source.is_valid())
        return;
    // A square that the turned rectangle fits in whatever the angle.
    const int reach = 3 * std::max(source_size.x, source_size.y) / 2;
    // The reach is one and a half times the longer side: a 100 by 60 source gives 150, hence a 300
    // by 300 square, against a diagonal of about 117.
    Point top_left{centre.x - reach, centre.y - reach};
    Point size{2 * reach, 2 * reach};
    Point centre_inside{reach, reach};
    // Cutting the left or top moves the origin, so centre_inside moves back by the same amount and
    // top_left + centre_inside stays equal to centre. With centre.x 100, reach 150 and a clip
    // starting at 0, the cut is 50, the width 250 and centre_inside.x 100.
    if (top_left.x < clip_origin.x) {
        const int cut = clip_origin.x - top_left.x;
        top_left.x += cut;
        size.x -= cut;
        centre_inside.x -= cut;
    }
    if (top_left.y < clip_origin.y) {
        const int cut = clip_origin.y - top_left.y;
        top_left.y += cut;
        size.y -= cut;
        centre_inside.y -= cut;
    }
    // The right and bottom cuts leave the origin alone, so only the size shrinks. It can drop to
    // zero or below when the square misses the clip area.
    size.x = std::min(size.x, clip_origin.x + clip_size.x - top_left.x);
    size.y = std::min(size.y, clip_origin.y + clip_size.y - top_left.y);
    if (size.x <= 0 || size.y <= 0)
        return;

    Bitmap32 area(canvas, top_left, size);
    if (!area.is_valid())
        return;
    rotate_image(area.rendering_buffer(), source.rendering_buffer(), centre_inside, source_top_left,
                 Point{source_top_left.x + source_size.x, source_top_left.y + source_size.y}, rotation_centre, angle,
                 wrap, blend);
    // Pixels that neither triangle touched go back as they were captured.
    area.draw(canvas, top_left);
}

void rotate_image(RenderingBuffer& destination, const RenderingBuffer& source, Point position, Point source_top_left,
                  Point source_bottom_right, Point rotation_centre, double angle, bool wrap, bool blend)
{
    if (is_empty(destination) || is_empty(source))
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const int left = source_top_left.x;
    const int top = source_top_left.y;
    const int right = source_bottom_right.x;
    const int bottom = source_bottom_right.y;
    // Both triangles contain the top right and bottom left corners. These go through the same
    // arithmetic twice and give identical vertices, so the shared diagonal matches exactly.
    const Point corners[6] = {{left, top}, {right, top}, {left, bottom}, {left, bottom}, {right, top}, {right, bottom}};
    TexVertex triangles[6];
    for (int i = 0; i < 6; ++i) {
        // Offsets are taken from the rotation centre, which therefore lands on position. For a
        // quarter turn, du = 10 and dv = 0 become x = position.x and y = position.y + 10.
        const double du = static_cast<double>(corners[i].x) - rotation_centre.x;
        const double dv = static_cast<double>(corners[i].y) - rotation_centre.y;
        // y points down, so a positive angle turns clockwise.
        triangles[i].x = to_fixed((du * c - dv * s + position.x) * 256.0);
        triangles[i].y = to_fixed((du * s + dv * c + position.y) * 256.0);
        // Texel coordinates stay unrotated; pairing them with turned positions is what rotates the
        // picture.
        triangles[i].u = texel_fixed(corners[i].x);
        triangles[i].v = texel_fixed(corners[i].y);
    }
    draw_textured_polygon_full(destination, source, triangles, wrap, blend);
    draw_textured_polygon_full(destination, source, triangles + 3, wrap, blend);
}

void draw_textured_polygon(RenderingBuffer& destination, const RenderingBuffer& source, const RECT& clip,
                           const TexVertex* triangle, bool wrap, bool blend)
{
    // The source's size sets the wrap masks and bounds every texel read;
    // an empty one has no texel to read.
    if (is_empty(destination) || is_empty(source))
        return;
    // Clipping can cut one triangle into several, so the array has room for more than three
    // vertices. clip_triangles works in place and returns the new vertex count; a count of 0 draws
    // nothing.
    std::array<TexVertex, max_clipped_vertices> vertices;
    std::copy(triangle, triangle + 3, vertices.begin());
    for (int i = 0; i < 3; ++i)
        outcode(clip, vertices[i]);
    const int count = clip_triangles(clip, vertices.data(), 3);
    for (int i = 0; i < count; ++i) {
        // 24.8 to 16.16.
        vertices[i].x *= 256;
        vertices[i].y *= 256;
    }
    TextureContext context(destination, source);
    context.wrap = wrap ? 1 : 0;
    context.blend = blend ? 1 : 0;
    // Vertices are taken in separate groups of three, not as a strip or fan.
    for (int i = 0; i + 2 < count; i += 3)
        draw_triangle(context, vertices[i], vertices[i + 1], vertices[i + 2]);
}

void draw_textured_polygon_full(RenderingBuffer& destination, const RenderingBuffer& source, const TexVertex* triangle,
                                bool wrap, bool blend)
{
    // Clip edges are in 24.8 like the vertices: a destination 640 pixels wide ends at 163840.
    const RECT whole{0, 0, static_cast<LONG>(destination.width()) * 256, static_cast<LONG>(destination.height()) * 256};
    draw_textured_polygon(destination, source, whole, triangle, wrap, blend);
}
