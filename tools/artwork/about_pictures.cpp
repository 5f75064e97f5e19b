// The About box's pictures: the form's background and the logo emblem in
// two sizes. The emblem is drawn in its own 200 x 120 design space and
// scaled as a whole, so the small logo is the same picture, not a cut-out.
#include "pictures.h"
#include "scatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artwork {
namespace {

constexpr std::uint64_t kAboutSeed = 0xab0a7b0c5ull;
const Colour kGold = rgb(255, 236, 170);

// A shape of the design space seen through the scale of the picture.
Shape scaled(Shape shape, double scale)
{
    return [shape = std::move(shape), scale](double x, double y) { return shape(x / scale, y / scale); };
}

// An ellipse of the half axes a and b turned by angle (radians) about its
// centre; a ring of the given half width along its edge.
Shape tilted_ellipse_ring(double cx, double cy, double a, double b, double angle, double halfWidth)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return [=](double x, double y) {
        const double u = (x - cx) * c + (y - cy) * s;
        const double v = -(x - cx) * s + (y - cy) * c;
        const double outer =
            (u * u) / ((a + halfWidth) * (a + halfWidth)) + (v * v) / ((b + halfWidth) * (b + halfWidth));
        const double inner =
            (u * u) / ((a - halfWidth) * (a - halfWidth)) + (v * v) / ((b - halfWidth) * (b - halfWidth));
        return outer <= 1.0 && inner >= 1.0;
    };
}

// The half of the plane in front of the emblem's disc on the orbit: the
// lower part of the ring passes in front, the upper part behind.
Shape below_line(double cy, double slope, double cx)
{
    return [=](double x, double y) { return y >= cy + slope * (x - cx); };
}

} // namespace

Canvas draw_about_background()
{
    constexpr int kWidth = 240;
    constexpr int kHeight = 268;
    Canvas canvas(kWidth, kHeight);
    canvas.fill([](double, double y) {
        return Paint{mix(rgb(3, 6, 26), rgb(22, 40, 88), std::pow(y / kHeight, 1.4)), 1.0};
    });
    Scatter scatter(kAboutSeed);
    for (int i = 0; i < 90; ++i) {
        const double x = scatter.next() * kWidth;
        const double y = scatter.next() * kHeight;
        const double brightness = scatter.next();
        canvas.fill(circle(x, y, 0.4 + 0.6 * brightness * brightness), rgb(235, 240, 255), 0.15 + 0.45 * brightness);
    }
    // A thin rule under the title and a faint horizon glow at the bottom.
    canvas.fill(stroke(36, 44.5, 204, 44.5, 0.5), kGold, 0.55);
    canvas.fill([](double, double y) {
        const double t = std::clamp((y - 236) / 32.0, 0.0, 1.0);
        return Paint{rgb(60, 90, 170), 0.35 * t * t};
    });
    return canvas;
}

Canvas draw_about_logo(double scale)
{
    Canvas canvas(static_cast<int>(std::lround(200 * scale)), static_cast<int>(std::lround(120 * scale)));
    auto fill = [&](const Shape& shape, Colour colour, double opacity = 1.0) {
        canvas.fill(scaled(shape, scale), colour, opacity);
    };

    constexpr double cx = 100;
    constexpr double cy = 60;
    constexpr double radius = 50;
    const double tilt = -0.26;
    const Shape orbit = tilted_ellipse_ring(cx, cy, 92, 22, tilt, 1.6);
    const Shape disc = circle(cx, cy, radius);
    const Shape front = below_line(cy, std::tan(tilt), cx);

    // The orbit behind the disc first.
    fill(subtract(orbit, front), kGold, 0.55);

    // A soft glow round the disc, then the sky inside it, lighter towards
    // the horizon.
    fill(ring(cx, cy, radius, radius + 4), rgb(90, 140, 255), 0.18);
    canvas.fill([&](double x, double y) {
        const double dx = x / scale - cx;
        const double dy = y / scale - cy;
        if (dx * dx + dy * dy > radius * radius)
            return Paint{};
        const double t = std::clamp((dy + radius) / (2 * radius), 0.0, 1.0);
        return Paint{mix(rgb(6, 14, 52), rgb(40, 78, 160), t * t), 1.0};
    });

    // A constellation across the upper sky, the Moon and a few faint stars.
    const std::pair<double, double> figure[] = {{66, 44}, {82, 32}, {100, 38}, {116, 24}, {132, 36}};
    for (std::size_t i = 0; i + 1 < std::size(figure); ++i)
        fill(stroke(figure[i].first, figure[i].second, figure[i + 1].first, figure[i + 1].second, 0.55),
             rgb(130, 160, 230), 0.8);
    for (auto [x, y] : figure) {
        fill(circle(x, y, 2.8), rgb(140, 180, 255), 0.3);
        fill(circle(x, y, 1.7), rgb(255, 255, 255));
    }
    fill(subtract(circle(78, 62, 7), circle(81.5, 59.5, 6.2)), rgb(255, 244, 205));
    Scatter scatter(kAboutSeed);
    for (int i = 0; i < 18; ++i) {
        const double x = cx - 40 + scatter.next() * 80;
        const double y = cy - 40 + scatter.next() * 52;
        const Shape star = circle(x, y, 0.7);
        fill([=](double px, double py) { return star(px, py) && disc(px, py); }, rgb(230, 235, 255),
             0.35 + 0.4 * scatter.next());
    }

    // Hills and the observatory dome, cut by the disc.
    const Shape hills = [](double x, double y) {
        return y >= 84 + 4 * std::sin(x / 11.0) + 3 * std::sin(x / 5.0 + 0.7);
    };
    const Shape dome = subtract(unite(circle(118, 84, 11), box(107, 84, 129, 92)), box(115.5, 72, 120.5, 84));
    const Colour ground = rgb(8, 12, 22);
    fill([=](double x, double y) { return disc(x, y) && (hills(x, y) || dome(x, y)); }, ground);
    fill(subtract(ring(cx, cy, radius - 1.2, radius), front), kGold, 0.9);
    fill([=](double x, double y) { return front(x, y) && ring(cx, cy, radius - 1.2, radius)(x, y); }, kGold, 0.9);

    // The orbit in front, with a small bright planet riding on it.
    fill([=](double x, double y) { return orbit(x, y) && front(x, y); }, kGold);
    const double px = cx + 92 * std::cos(2.45) * std::cos(tilt) - 22 * std::sin(2.45) * std::sin(tilt);
    const double py = cy + 92 * std::cos(2.45) * std::sin(tilt) + 22 * std::sin(2.45) * std::cos(tilt);
    fill(circle(px, py, 6.5), rgb(120, 170, 255), 0.25);
    fill(circle(px, py, 4.2), rgb(255, 214, 140));
    fill(circle(px - 1.2, py - 1.2, 1.6), rgb(255, 250, 230), 0.8);
    return canvas;
}

} // namespace artwork
