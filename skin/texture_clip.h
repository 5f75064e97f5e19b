// Clipping of textured triangles against a rectangle, in integer fixed
// point: positions in 24.8, texel coordinates in 16.16.
#pragma once

#include "platform/base/geometry.h"

#include <cstdint>

struct TexVertex {
    std::int32_t x = 0; // 24.8 while clipping, 16.16 while rasterising
    std::int32_t y = 0;
    std::int32_t u = 0; // texel position, 16.16
    std::int32_t v = 0;
    int outcode = 0;
};

constexpr int outcode_left = 1;
constexpr int outcode_right = 2;
constexpr int outcode_top = 4;
constexpr int outcode_bottom = 8;

// Clipping at one side turns a triangle into one or two, each inside that
// side and every side clipped before, and the sides are taken in a fixed
// order. So one triangle ends as at most 2^4 triangles.
constexpr int max_clipped_vertices = 3 * 16;

// Positions and texel coordinates are held within +-2^30, so that the
// products of clipping and stepping fit 64 bits.
constexpr std::int64_t max_fixed_magnitude = std::int64_t{1} << 30;

// a x b / c with a 64-bit product, truncated toward zero.
std::int64_t mul_div_64(std::int64_t a, std::int64_t b, std::int64_t c);

// Sets the vertex's outcode: which sides of clip (edges included) it lies
// beyond.
void outcode(const RECT& clip, TexVertex& vertex);

// The point of edge PQ on the line x = c (or y = c); the other fields are
// interpolated from P towards Q.
void clip_at_x(TexVertex& out, const TexVertex& p, const TexVertex& q, std::int32_t c);
void clip_at_y(TexVertex& out, const TexVertex& p, const TexVertex& q, std::int32_t c);
// axis 0 is x, 1 is y.
void clip_at(TexVertex& out, const TexVertex& p, const TexVertex& q, int axis, std::int32_t c);

// Clips the triangle at one side (plane bit, axis, coordinate) that some
// of its vertices lie beyond, in place; true when a second triangle was
// written at free_slot.
bool clip_triangle_at_plane(const RECT& clip, int plane, int axis, std::int32_t coordinate, TexVertex* triangle,
                            TexVertex* free_slot);

// Clips the triangles (vertex triples) of list, whose outcodes are set;
// returns the new vertex count. The list holds room for
// max_clipped_vertices for each triangle given.
int clip_triangles(const RECT& clip, TexVertex* list, int count);
