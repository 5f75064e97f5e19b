/*
 * Paints the command bar's strip of tool buttons and the round icon out of filled shapes. The
 * strip is one 64 x 16 canvas, and each helper keeps to a 16-pixel cell starting at the left edge
 * it is given, so the offsets in the calls fix the order of the buttons. Later fills go over
 * earlier ones, so a rim must be laid before the face that leaves it showing.
 */
#include "pictures.h"

namespace artwork {
namespace {

const Colour kInk = rgb(30, 32, 44);

void draw_magnifier(Canvas& canvas, double left, bool plus)
{
    const double cx = left + 6.5;
    const double cy = 6.5;
    canvas.fill(circle(cx, cy, 4.2), rgb(205, 228, 255));
    canvas.fill(ring(cx, cy, 4.2, 5.7), kInk);
    // The handle starts 4.6 right and down, about 6.5 from the centre, beyond the ring's outer
    // radius of 5.7, so it stays out of the lens.
    canvas.fill(stroke(cx + 4.6, cy + 4.6, left + 14.2, 14.2, 1.4), kInk);
    canvas.fill(box(cx - 2.5, cy - 0.7, cx + 2.5, cy + 0.7), kInk);
    if (plus) {
        canvas.fill(box(cx - 0.7, cy - 2.5, cx + 0.7, cy + 2.5), kInk);
    }
}

void draw_identify(Canvas& canvas, double left)
{
    const double cx = left + 8;
    const double cy = 8;
    // The smaller blue disc covers all but a one-pixel rim of this one.
    canvas.fill(circle(cx, cy, 7.4), kInk);
    canvas.fill(circle(cx, cy, 6.4), rgb(40, 95, 215));
    canvas.fill(circle(cx, cy - 3.3, 1.25), rgb(255, 255, 255));
    canvas.fill(box(cx - 1, cy - 1, cx + 1, cy + 4.5), rgb(255, 255, 255));
}

void draw_pan(Canvas& canvas, double left)
{
    const double c = 8;
    canvas.fill(box(left + c - 0.9, 3, left + c + 0.9, 13), kInk);
    canvas.fill(box(left + 3, c - 0.9, left + 13, c + 0.9), kInk);
    // Each arrowhead's base, here at 4.5, overlaps the bar that starts at 3, so no gap shows
    // between them.
    canvas.fill(polygon({{left + c, 0.5}, {left + c + 3.5, 4.5}, {left + c - 3.5, 4.5}}), kInk);
    canvas.fill(polygon({{left + c, 15.5}, {left + c + 3.5, 11.5}, {left + c - 3.5, 11.5}}), kInk);
    canvas.fill(polygon({{left + 0.5, c}, {left + 4.5, c - 3.5}, {left + 4.5, c + 3.5}}), kInk);
    canvas.fill(polygon({{left + 15.5, c}, {left + 11.5, c - 3.5}, {left + 11.5, c + 3.5}}), kInk);
}

} // namespace

Canvas draw_toolbar()
{
    Canvas canvas(64, 16);
    draw_magnifier(canvas, 0, false);
    draw_magnifier(canvas, 16, true);
    draw_identify(canvas, 32);
    draw_pan(canvas, 48);
    return canvas;
}

Canvas draw_icon(int size)
{
    // A round patch of night sky with a crescent Moon and three stars.
    Canvas canvas(size, size);
    // Shapes are laid out on a 32-unit grid and scaled: at size 16, s is 0.5 and the outer radius
    // 7.75.
    const double s = size / 32.0;
    const double c = size / 2.0;
    canvas.fill(circle(c, c, 15.5 * s), rgb(12, 22, 70));
    // The gradient stops at 14.3 units, leaving 1.2 units of the darker disc as a rim.
    canvas.fill([&](double x, double y) {
        double d2 = (x - c) * (x - c) + (y - c) * (y - c);
        double r = 14.3 * s;
        return Paint{mix(rgb(20, 40, 120), rgb(40, 80, 170), y / size), d2 <= r * r ? 1.0 : 0.0};
    });
    // The cutting circle sits 3.5 units right and 2.5 up, which leaves the lit crescent at the
    // lower left.
    canvas.fill(subtract(circle(12 * s, 13 * s, 7 * s), circle(15.5 * s, 10.5 * s, 6.2 * s)), rgb(255, 235, 140));
    const std::pair<double, double> stars[] = {{22, 9}, {24, 20}, {14, 24}};
    for (auto [x, y] : stars) {
        canvas.fill(circle(x * s, y * s, 1.6 * s), rgb(255, 255, 255));
    }
    return canvas;
}

} // namespace artwork
