/*
 * Paints the start-up picture from back to front: sky, scattered stars, a joined figure, dark
 * ground with a dome, and last the name with its glow and underline. The order matters, since the
 * ground has to cover stars that fall behind it and the glow has to lie under the name. Without a
 * font face the name is missing but the rest is still drawn.
 */
#include "lettering.h"
#include "pictures.h"
#include "scatter.h"

#include <cmath>
#include <cstdint>

namespace artwork {
namespace {

constexpr std::uint64_t kSplashSeed = 0x5eed5ca77e2ull;

} // namespace

Canvas draw_splash()
{
    constexpr int kWidth = 180;
    constexpr int kHeight = 240;
    Canvas canvas(kWidth, kHeight);

    // Night sky, deepest at the top.
    canvas.fill([](double, double y) {
        // The power holds the dark colour longer: halfway down, the mix is only about 0.33.
        return Paint{mix(rgb(2, 4, 22), rgb(24, 46, 100), std::pow(y / kHeight, 1.6)), 1.0};
    });

    Scatter scatter(kSplashSeed);
    for (int i = 0; i < 140; ++i) {
        // Each star takes three numbers in this order; one call more or less would shift every
        // later star.
        double x = scatter.next() * kWidth;
        double y = scatter.next() * 200;
        double brightness = scatter.next();
        // Squaring keeps most stars small: brightness 0.5 gives radius 0.675.
        double radius = 0.45 + 0.9 * brightness * brightness;
        canvas.fill(circle(x, y, radius), rgb(255, 250, 235), 0.35 + 0.65 * brightness);
    }

    // A small figure of joined stars above the name.
    const std::pair<double, double> figure[] = {{34, 38}, {58, 52}, {86, 44}, {112, 60}, {140, 40}, {128, 22}};
    for (std::size_t i = 0; i + 1 < std::size(figure); ++i) {
        canvas.fill(stroke(figure[i].first, figure[i].second, figure[i + 1].first, figure[i + 1].second, 0.45),
                    rgb(120, 150, 220), 0.7);
    }
    for (auto [x, y] : figure) {
        canvas.fill(circle(x, y, 2.4), rgb(120, 170, 255), 0.35);
        canvas.fill(circle(x, y, 1.5), rgb(255, 255, 255));
    }

    // Hills and an observatory dome against the sky.
    const Colour ground = rgb(8, 12, 18);
    // y grows downwards, so this fills all below a crest that stays between 196 and 216.
    canvas.fill([](double x, double y) { return y >= 206 + 6 * std::sin(x / 23.0) + 4 * std::sin(x / 9.0 + 1.3); },
                ground);
    // The slit is cut from the shape before filling, so the sky already painted shows through it.
    canvas.fill(subtract(unite(circle(132, 204, 15), box(117, 204, 147, 214)), box(129, 188, 135, 204)), ground);

    Lettering title("Liberation Serif:bold:italic", 40);
    const std::string name = "Pelmora";
    int x = (kWidth - title.width(name)) / 2;
    // Faint copies at 25 offsets build up where they overlap and thin out at the edges, which
    // makes the glow.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            title.draw(canvas, x + dx, 124 + dy, name, rgb(60, 110, 255), 0.12);
        }
    }
    title.draw(canvas, x, 124, name, rgb(255, 236, 170));
    canvas.fill(stroke(40, 136, 140, 136, 0.5), rgb(255, 236, 170), 0.8);
    return canvas;
}

} // namespace artwork
