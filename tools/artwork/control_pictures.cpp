#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

// A lit sphere or button face: light from the upper left.
Field lit_disc(double cx, double cy, double radius, Colour light, Colour dark)
{
    return [=](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        double alpha = std::clamp(radius + 0.5 - d, 0.0, 1.0);
        double shade =
            std::clamp((std::hypot(x - (cx - radius * 0.4), y - (cy - radius * 0.4))) / (radius * 1.7), 0.0, 1.0);
        return Paint{mix(light, dark, shade), alpha};
    };
}

// A lit face inside a rim of one colour, centred in a square picture.
Canvas rimmed_disc(int size, double centre, double rimRadius, Colour rim, double faceRadius, Colour light, Colour dark)
{
    Canvas canvas(size, size);
    canvas.fill(circle(centre, centre, rimRadius), rim);
    canvas.fill(lit_disc(centre, centre, faceRadius, light, dark));
    return canvas;
}

} // namespace

Canvas draw_compass_dial()
{
    // Laid centred over the centre button; the middle stays transparent.
    Canvas canvas(40, 40);
    const double c = 20.5;
    canvas.fill(ring(c, c, 15.0, 19.0), rgb(40, 50, 85));
    canvas.fill(ring(c, c, 18.2, 19.0), rgb(150, 160, 200));
    canvas.fill(ring(c, c, 15.0, 15.8), rgb(110, 120, 160));
    for (int i = 0; i < 8; ++i) {
        double a = i * std::numbers::pi / 4;
        double s = std::sin(a);
        double k = -std::cos(a); // north up
        bool cardinal = i % 2 == 0;
        double inner = cardinal ? 15.6 : 16.6;
        Colour colour = i == 0 ? rgb(240, 60, 50) : (cardinal ? rgb(235, 235, 245) : rgb(150, 160, 190));
        canvas.fill(stroke(c + inner * s, c + inner * k, c + 18.0 * s, c + 18.0 * k, cardinal ? 0.9 : 0.6), colour);
    }
    return canvas;
}

Canvas draw_compass_marker()
{
    return rimmed_disc(14, 7.5, 5.2, rgb(90, 40, 0), 4.1, rgb(255, 245, 170), rgb(230, 130, 10));
}

Canvas draw_compass_centre(bool followingCourse)
{
    // The signal bars are drawn over the face, in the ring's colour.
    Colour ringColour = followingCourse ? rgb(36, 0, 255) : rgb(100, 100, 100);
    Colour light = followingCourse ? rgb(235, 240, 255) : rgb(245, 245, 245);
    Colour dark = followingCourse ? rgb(160, 180, 245) : rgb(175, 175, 175);
    return rimmed_disc(28, 14.5, 13.3, ringColour, 11.6, light, dark);
}

Canvas draw_slider_thumb()
{
    Canvas canvas = rimmed_disc(16, 8.0, 7.5, rgb(45, 50, 70), 6.4, rgb(245, 248, 255), rgb(130, 140, 170));
    canvas.fill(circle(8.0, 8.0, 1.8), rgb(80, 100, 160));
    return canvas;
}

Canvas draw_slider_track(int width, int height)
{
    // A groove lit from above (or from the left when upright), with its
    // two ends darkened.
    Canvas canvas(width, height);
    const Colour profile[4] = {rgb(45, 50, 65), rgb(110, 120, 145), rgb(150, 160, 185), rgb(70, 75, 95)};
    const bool upright = height > width;
    canvas.fill([&](double x, double y) {
        int across = static_cast<int>(upright ? x : y);
        int along = static_cast<int>(upright ? y : x);
        int length = upright ? height : width;
        Colour colour = profile[std::clamp(across, 0, 3)];
        if (along == 0 || along == length - 1) {
            colour = mix(colour, rgb(20, 20, 30), 0.6);
        }
        return Paint{colour, 1.0};
    });
    return canvas;
}

Canvas draw_close_box()
{
    // Copied as it is onto the info popup, whose fill is (229, 238, 253).
    Canvas canvas(11, 11);
    const Colour violet = rgb(79, 50, 204);
    canvas.fill(box(0, 0, 11, 11), violet);
    canvas.fill(box(1, 1, 10, 10), rgb(255, 255, 255));
    // A two-pixel cross laid on whole pixels, sharp at this size.
    for (int i = 3; i <= 7; ++i) {
        canvas.fill(box(i, i, i + 1, i + 1), violet);
        canvas.fill(box(10 - i, i, 11 - i, i + 1), violet);
        if (i < 7) {
            canvas.fill(box(i + 1, i, i + 2, i + 1), violet);
            canvas.fill(box(9 - i, i, 10 - i, i + 1), violet);
        }
    }
    return canvas;
}

} // namespace artwork
