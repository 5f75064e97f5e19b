#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// Disc colours of the colour classes, bluest first.
const Colour kClassColours[5] = {rgb(0, 255, 255), rgb(255, 255, 255), rgb(255, 255, 0), rgb(255, 127, 0),
                                 rgb(255, 0, 0)};

// A star of one magnitude row: a solid core, a glow that fades out by
// radius glow, and for the brightest rows four fading rays.
struct StarLook {
    double core;
    double glow;
    double rays;
};
const StarLook kRowLooks[8] = {
    {3.3, 9.0, 9.5}, {2.8, 7.5, 7.5}, {2.3, 6.0, 0}, {1.9, 5.0, 0},
    {1.5, 4.0, 0},   {1.2, 3.2, 0},   {0.9, 2.4, 0}, {0.65, 1.8, 0},
};

Paint star_paint(double dx, double dy, const StarLook& look, Colour colour)
{
    double d = std::hypot(dx, dy);
    double alpha = std::clamp(look.core + 0.5 - d, 0.0, 1.0);
    if (d > look.core && d < look.glow) {
        double t = 1 - (d - look.core) / (look.glow - look.core);
        alpha = std::max(alpha, 0.5 * t * t);
    }
    if (look.rays > 0) {
        double along = std::max(std::abs(dx), std::abs(dy));
        double across = std::min(std::abs(dx), std::abs(dy));
        if (across < 0.5 && along < look.rays) {
            alpha = std::max(alpha, 0.8 * (1 - along / look.rays));
        }
    }
    // A white-hot centre, so that even the coloured stars look bright.
    double whiten = look.core > 1.0 ? std::clamp(0.6 * (1 - d / look.core), 0.0, 0.6) : 0.0;
    return {mix(colour, rgb(255, 255, 255), whiten), alpha};
}

} // namespace

Canvas draw_star_sprites()
{
    constexpr int kCell = 21;
    Canvas canvas(105, 168);
    canvas.fill([&](double x, double y) {
        int column = static_cast<int>(x) / kCell;
        int row = static_cast<int>(y) / kCell;
        // The cell's picture starts one pixel in; its centre pixel is
        // (21c + 11, 21r + 11).
        double cx = kCell * column + 11.5;
        double cy = kCell * row + 11.5;
        return star_paint(x - cx, y - cy, kRowLooks[row], kClassColours[column]);
    });
    return canvas;
}

Canvas draw_target()
{
    // Drawn at the target less half its size, so pixel (10, 10) lies on it.
    Canvas canvas(20, 20);
    const double c = 10.5;
    const Colour red = rgb(255, 80, 70);
    canvas.fill(ring(c, c, 6.7, 8.3), red);
    canvas.fill(stroke(c, c - 8, c, c - 4.5, 0.6), red);
    canvas.fill(stroke(c, c + 8, c, c + 4.5, 0.6), red);
    canvas.fill(stroke(c - 8, c, c - 4.5, c, 0.6), red);
    canvas.fill(stroke(c + 8, c, c + 4.5, c, 0.6), red);
    return canvas;
}

Canvas draw_satellite()
{
    // Drawn at the satellite less half its size: pixel (8, 8) lies on it.
    Canvas canvas(16, 16);
    const Colour panel = rgb(70, 125, 240);
    const Colour panelLine = rgb(25, 45, 120);
    canvas.fill(stroke(2, 8.5, 15, 8.5, 0.5), rgb(170, 170, 180));
    canvas.fill(box(0.5, 6.5, 6, 10.5), panel);
    canvas.fill(box(11, 6.5, 16.5, 10.5), panel);
    canvas.fill(box(3, 6.5, 3.6, 10.5), panelLine);
    canvas.fill(box(13.4, 6.5, 14, 10.5), panelLine);
    canvas.fill(box(6.5, 6, 10.5, 11), rgb(235, 190, 70));
    canvas.fill(box(6.5, 10, 10.5, 11), rgb(170, 120, 30));
    canvas.fill(stroke(8.5, 6, 8.5, 3.5, 0.45), rgb(200, 200, 210));
    canvas.fill(circle(8.5, 3, 1.3), rgb(240, 240, 250));
    return canvas;
}

} // namespace artwork
