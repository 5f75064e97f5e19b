// Drawing a 32-bit image turned by any angle: the source rectangle is cut
// into two triangles whose corners are rotated about a centre, clipped to
// the destination and filled with bilinearly sampled texels, optionally
// wrapped (tiling) and alpha-blended. Only the corners use floating point.
#pragma once

#include "skin/bitmap32.h"
#include "skin/texture_clip.h"

#include "runtime/point.h"

#include "platform/base/geometry.h"

class Canvas;

// Draws the rectangle (source_top_left, source_size) of source, turned by
// angle (radians; clockwise on the screen for a positive angle) about
// rotation_centre (source coordinates), with that centre at centre on the
// canvas, within (clip_origin, clip_origin + clip_size). The work is done
// in a capture of the canvas, so blending mixes with what is drawn there.
void draw_picture_rotated(const Canvas& canvas, Point clip_origin, Point clip_size, Point centre,
                          const Bitmap32& source, Point source_top_left, Point source_size, Point rotation_centre,
                          double angle, bool wrap, bool blend);

// The rotated rectangle (source_top_left, source_bottom_right) drawn as two
// triangles, rotation_centre landing on position. Nothing for an empty
// source or destination.
void rotate_image(RenderingBuffer& destination, const RenderingBuffer& source, Point position, Point source_top_left,
                  Point source_bottom_right, Point rotation_centre, double angle, bool wrap, bool blend);

// One triangle (positions 24.8, texels 16.16) clipped to clip (24.8) and
// filled.
void draw_textured_polygon(RenderingBuffer& destination, const RenderingBuffer& source, const RECT& clip,
                           const TexVertex* triangle, bool wrap, bool blend);
// The same, clipped to the whole destination.
void draw_textured_polygon_full(RenderingBuffer& destination, const RenderingBuffer& source, const TexVertex* triangle,
                                bool wrap, bool blend);
