// Turning and blending 32-bit images on a screen-sized buffer: the
// library's fixed-point triangle filler beside Anti-Grain Geometry's
// bilinear image span generator doing the same rotation, and the alpha
// blend of a picture over what is drawn.
#include "skin/alpha_blend.h"
#include "skin/bitmap32.h"
#include "skin/image_rotation.h"

#include <agg_image_accessors.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_affine.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Two of the timings turn the same square picture by the same angle about the middle of the screen
// buffer, one through rotate_image and one through an AGG pipeline; the third blends one
// full-screen picture over another. Images, transforms and outlines are set up before the loops,
// so only the drawing is measured. Rates are given in pixels: those of the source for the turns,
// those of the screen for the blend.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kSource = 128;
// AGG takes this as radians, about 28.6 degrees. The turned 128-pixel square then reaches 64 *
// (cos 0.5 + sin 0.5), about 87 pixels, each way from the middle (120, 160), so it lies wholly
// inside the buffer.
constexpr double kAngle = 0.5;

void fill_pattern(Bitmap32& image)
{
    // Every pixel is opaque, and its colour depends on its place: x = 1, y = 2 gives 0xFF070A03.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 255) << 16 |
                              static_cast<std::uint32_t>((y * 5) & 255) << 8 | static_cast<std::uint32_t>(x ^ y);
}

void BM_RotateImage(benchmark::State& state)
{
    Bitmap32 source({kSource, kSource});
    Bitmap32 destination({kWidth, kHeight});
    fill_pattern(source);
    // The benchmark's argument is the blend flag, so the two registered runs time the turn without
    // and with blending.
    const bool blend = state.range(0) != 0;
    for (auto _ : state) {
        rotate_image(destination.rendering_buffer(), source.rendering_buffer(), {kWidth / 2, kHeight / 2}, {0, 0},
                     {kSource, kSource}, {kSource / 2, kSource / 2}, kAngle, false, blend);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSource * kSource);
}
BENCHMARK(BM_RotateImage)->Arg(0)->Arg(1);

// The same turn with AGG: the rotated square rasterised with its
// anti-aliased outline and filled by the bilinear span generator.
void BM_AggRotateImage(benchmark::State& state)
{
    using PixelFormat = agg::pixfmt_bgra32;
    Bitmap32 source({kSource, kSource});
    Bitmap32 destination({kWidth, kHeight});
    fill_pattern(source);
    // AGG works directly on the bitmaps' memory. The stride of four bytes per pixel relies on the
    // rows following each other without gaps from row 0, and both bitmaps must outlive these
    // views.
    agg::rendering_buffer source_rows(reinterpret_cast<agg::int8u*>(source.row(0)), kSource, kSource, kSource * 4);
    agg::rendering_buffer destination_rows(reinterpret_cast<agg::int8u*>(destination.row(0)), kWidth, kHeight,
                                           kWidth * 4);
    PixelFormat source_pixels(source_rows);
    PixelFormat destination_pixels(destination_rows);
    agg::renderer_base<PixelFormat> renderer(destination_pixels);

    agg::trans_affine to_screen;
    // Each *= appends a step, so the order matters: source middle to the origin, turn, then origin
    // to screen middle. The corner (0, 0) becomes (-64, -64), then about (-25.5, -86.9), and ends
    // near (94.5, 73.1).
    to_screen *= agg::trans_affine_translation(-kSource / 2.0, -kSource / 2.0);
    to_screen *= agg::trans_affine_rotation(kAngle);
    to_screen *= agg::trans_affine_translation(kWidth / 2.0, kHeight / 2.0);
    agg::trans_affine to_source = to_screen;
    // The span generator goes over screen pixels and needs the source point for each, hence the
    // inverse; the outline below still uses the forward transform.
    to_source.invert();

    agg::path_storage outline;
    double corners[4][2] = {{0, 0}, {kSource, 0}, {kSource, kSource}, {0, kSource}};
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0];
        double y = corners[i][1];
        to_screen.transform(&x, &y);
        if (i == 0)
            outline.move_to(x, y);
        else
            outline.line_to(x, y);
    }
    outline.close_polygon();

    using Accessor = agg::image_accessor_clone<PixelFormat>;
    using Interpolator = agg::span_interpolator_linear<>;
    using Generator = agg::span_image_filter_rgba_bilinear<Accessor, Interpolator>;
    // Repeats the border pixels when the bilinear filter reads just outside the picture.
    Accessor accessor(source_pixels);
    Interpolator interpolator(to_source);
    Generator generator(accessor, interpolator);
    agg::span_allocator<agg::rgba8> allocator;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    for (auto _ : state) {
        // Without the reset, each pass would add another copy of the outline to the one before.
        rasterizer.reset();
        rasterizer.add_path(outline);
        agg::render_scanlines_aa(rasterizer, scanline, renderer, allocator, generator);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSource * kSource);
}
BENCHMARK(BM_AggRotateImage);

void BM_BlendOverScreen(benchmark::State& state)
{
    Bitmap32 background({kWidth, kHeight});
    Bitmap32 foreground({kWidth, kHeight});
    fill_pattern(background);
    fill_pattern(foreground);
    // Replaces the opaque alpha with a ramp across each row, from 0 in the first column to 239 in
    // the last, so that the blend meets many different weights.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            foreground.row(y)[x] = (foreground.row(y)[x] & 0x00FFFFFFu) | static_cast<std::uint32_t>(x & 255) << 24;
    for (auto _ : state) {
        // The background is not refilled between passes: each one starts from what the previous
        // one left.
        blend_over(background, foreground);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlendOverScreen);

} // namespace

BENCHMARK_MAIN();
