// Scanline filling of textured triangles: fixed-point edge and span
// stepping, bilinear sampling two channels per 32-bit operation, optional
// wrapping and alpha blending.
#pragma once

#include "skin/bitmap32.h"
#include "skin/texture_clip.h"

#include <cstdint>

// The images and modes of one textured drawing.
struct TextureContext {
    // The wrap masks from the source's size.
    TextureContext(RenderingBuffer& destination, const RenderingBuffer& source);

    RenderingBuffer& destination;
    const RenderingBuffer& source;
    // The largest 2^k - 1 (k at most 16) below the width or height, so
    // that wrapped texels stay inside the image: exact tiling for
    // power-of-two sources.
    std::uint32_t wrap_mask_x = 0;
    std::uint32_t wrap_mask_y = 0;
    std::uint8_t wrap = 0;
    std::uint8_t blend = 0;
};

// Walks an edge (or a span) one row (or column) at a time, 16.16 values
// sampled at row (column) centres.
struct EdgeStepper {
    // From p to q between coordinates a and b of the stepping axis (16.16).
    void start(const TexVertex& p, const TexVertex& q, std::int64_t a, std::int64_t b);
    void step();
    TexVertex current() const;

    std::int64_t step_x = 0, step_y = 0, step_u = 0, step_v = 0;
    std::int64_t x = 0, y = 0, u = 0, v = 0;
    int first = 0; // first row or column
    int end = 0;   // exclusive
};

// Positions in 16.16; the triangle's pixels are those whose centres it
// covers (rows and columns rounded to the nearest).
void draw_triangle(TextureContext& context, const TexVertex& a, const TexVertex& b, const TexVertex& c);
// Vertices sorted by y: top, middle, bottom, all three y different.
void draw_triangle_split(TextureContext& context, const TexVertex& top, const TexVertex& middle,
                         const TexVertex& bottom);
// Vertices sorted by y with two of them on one row.
void draw_triangle_flat(TextureContext& context, const TexVertex& top, const TexVertex& middle,
                        const TexVertex& bottom);
// One row from the span's first column to its end.
void draw_span(TextureContext& context, EdgeStepper& span, int row);
