/*
 * Paints shapes and colour fields into a grid of premultiplied pixels and converts the result to
 * bytes. Shapes are closures that answer whether a point is inside, so they combine freely before
 * being drawn. Both fills and blend go through composite, which lays the new paint over what is
 * there, so the order of calls decides what covers what. The two row exports only read the pixels.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace artwork {

Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Shape circle(double cx, double cy, double radius)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape ring(double cx, double cy, double inner, double outer)
{
    return [=](double x, double y) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= inner * inner && d2 <= outer * outer;
    };
}

Shape box(double left, double top, double right, double bottom)
{
    // Right and bottom edges are excluded, so boxes that share an edge never both claim a point on
    // it.
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

Shape stroke(double x0, double y0, double x1, double y1, double halfWidth)
{
    return [=](double x, double y) {
        double dx = x1 - x0;
        double dy = y1 - y0;
        double length2 = dx * dx + dy * dy;
        // The point's projection on the segment, held to its ends, which is what rounds them. A
        // segment of no length takes t = 0 and becomes a dot instead of dividing by zero.
        double t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0.0;
        double ex = x - (x0 + t * dx);
        double ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= halfWidth * halfWidth;
    };
}

Shape polygon(std::vector<std::pair<double, double>> corners)
{
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            auto [xi, yi] = corners[i];
            auto [xj, yj] = corners[j];
            // Counts the edges crossed to the right of the point. Comparing both ends with the
            // same strict test skips horizontal edges, so yj - yi is never zero here, and counts a
            // corner shared by two edges consistently.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside;
    };
}

Shape unite(Shape a, Shape b)
{
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

Shape subtract(Shape a, Shape b)
{
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{}

void Canvas::composite(int x, int y, Colour colour, double alpha)
{
    // Drawing may run past the picture's border; what falls outside is dropped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) {
        return;
    }
    alpha = std::min(alpha, 1.0);
    Pixel& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    p.r = colour.r * alpha + p.r * (1 - alpha);
    p.g = colour.g * alpha + p.g * (1 - alpha);
    p.b = colour.b * alpha + p.b * (1 - alpha);
    // Opacity builds up without passing 1: two layers of 0.5 give 0.5 + 0.5 * 0.5 = 0.75.
    p.a = alpha + p.a * (1 - alpha);
}

void Canvas::fill(const Shape& shape, Colour colour, double opacity)
{
    constexpr int kSamples = 4;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    inside += shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
                }
            }
            // With 8 of the 16 samples inside and an opacity of 0.5, the pixel is painted at 0.25.
            composite(x, y, colour, opacity * inside / (kSamples * kSamples));
        }
    }
}

void Canvas::fill(const Field& field)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Paint paint = field(x + 0.5, y + 0.5);
            composite(x, y, paint.colour, paint.alpha);
        }
    }
}

void Canvas::blend(int x, int y, Colour colour, double coverage) { composite(x, y, colour, coverage); }

std::vector<std::uint8_t> Canvas::rgb_rows(Colour matte, const Colour* key, double keyBelow) const
{
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    std::vector<std::uint8_t> rows;
    rows.reserve(pixels_.size() * 3);
    for (const Pixel& p : pixels_) {
        std::uint8_t out[3];
        // With keyBelow at 0.3, a pixel covered by 4 of 16 samples (0.25) takes the key, and one
        // covered by 5 (0.3125) is kept.
        if (key != nullptr && p.a < keyBelow) {
            out[0] = byte(key->r);
            out[1] = byte(key->g);
            out[2] = byte(key->b);
        } else {
            // The stored colour is already weighted by its opacity, so only the matte is scaled
            // here.
            out[0] = byte(p.r + matte.r * (1 - p.a));
            out[1] = byte(p.g + matte.g * (1 - p.a));
            out[2] = byte(p.b + matte.b * (1 - p.a));
            // Compared after rounding to bytes, since that is the form in which the colours would
            // coincide; with a key of 8, 8, 8 the pixel becomes 8, 8, 9.
            if (key != nullptr && out[0] == byte(key->r) && out[1] == byte(key->g) && out[2] == byte(key->b)) {
                out[2] = static_cast<std::uint8_t>(out[2] + 1);
            }
        }
        rows.insert(rows.end(), out, out + 3);
    }
    return rows;
}

std::vector<std::uint8_t> Canvas::rgba_rows() const
{
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    std::vector<std::uint8_t> rows;
    rows.reserve(pixels_.size() * 4);
    for (const Pixel& p : pixels_) {
        // Undoes the premultiplication: red at half opacity is stored as 0.5 and comes out as 0.5
        // / 0.5 = 1. An untouched pixel divides by 1 and stays black and transparent.
        double a = p.a > 0 ? p.a : 1.0;
        rows.push_back(byte(p.r / a));
        rows.push_back(byte(p.g / a));
        rows.push_back(byte(p.b / a));
        rows.push_back(byte(p.a));
    }
    return rows;
}

} // namespace artwork
