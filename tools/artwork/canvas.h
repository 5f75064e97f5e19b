// A small painter for the program's artwork: pictures of a few dozen
// pixels whose shapes are anti-aliased by coverage, so they stay clean at
// their size. Colours are premultiplied by their coverage until the
// picture is written out.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artwork {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Colour rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Colour mix(Colour a, Colour b, double t);

// Shapes are point tests in picture coordinates: pixel (i, j) covers
// [i, i + 1) x [j, j + 1), so its centre is (i + 0.5, j + 0.5).
using Shape = std::function<bool(double x, double y)>;
// A colour and its opacity at a point (glows, gradients).
struct Paint {
    Colour colour;
    double alpha = 0;
};
using Field = std::function<Paint(double x, double y)>;

Shape circle(double cx, double cy, double radius);
Shape ring(double cx, double cy, double inner, double outer);
Shape box(double left, double top, double right, double bottom);
// A stroke of half width from (x0, y0) to (x1, y1) with round ends.
Shape stroke(double x0, double y0, double x1, double y1, double halfWidth);
// Even-odd rule over the corners given.
Shape polygon(std::vector<std::pair<double, double>> corners);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);

// One picture being drawn. Pixels start fully transparent.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the shape in colour, each pixel by the share of its 4 x 4
    // sample points that lie inside, times opacity.
    void fill(const Shape& shape, Colour colour, double opacity = 1.0);
    // Paints a colour field sampled at each pixel's centre.
    void fill(const Field& field);
    // Paints one pixel with a coverage (a glyph's grey level).
    void blend(int x, int y, Colour colour, double coverage);

    // The picture as 24-bit rows, top row first, red-green-blue per pixel.
    // Pixels less opaque than keyBelow take the key colour (the
    // transparent colour of masked pictures); the others are laid over the
    // matte, the background they are meant to be seen on. A drawn pixel
    // that would equal the key is moved off it, so it cannot vanish.
    std::vector<std::uint8_t> rgb_rows(Colour matte, const Colour* key, double keyBelow) const;
    // The picture with its opacity: red-green-blue-alpha per pixel, not
    // premultiplied.
    std::vector<std::uint8_t> rgba_rows() const;

private:
    struct Pixel {
        double r = 0, g = 0, b = 0, a = 0;
    };
    void composite(int x, int y, Colour colour, double alpha);

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

} // namespace artwork
