// Row and rectangle operations on 32-bit pixels: the inner loops of fills
// and blits.
//
// Every one keeps each destination pixel's fourth byte, which drawing
// through a device context never changes. They run on the widest vector
// unit the processor has (chosen once, at load time). Rectangles are given
// by their first row and the step from one row to the next, in pixels (a
// bottom-up bitmap steps backwards).
#pragma once

#include "platform/gdi/pixel.h"

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// row[i] = value, for the colour bits.
void fill_colour_bits(Pixel* row, int count, Pixel value);

// The raster operations of copies and masked drawing on whole rectangles:
// SRCCOPY, SRCPAINT, SRCAND and SRCINVERT. Source and destination must not
// overlap.
enum class RowOp { Copy, Or, And, Xor };
void blend_colour_rect(RowOp op, Pixel* to, std::ptrdiff_t toStep, const Pixel* from, std::ptrdiff_t fromStep,
                       int width, int height);

// SRCAND from a 1-bit source (most significant bit first, from bit `x` of
// each row): a clear bit ANDs with `zero`, a set one with `one`.
void and_bits_rect(Pixel* to, std::ptrdiff_t toStep, const std::uint8_t* bits, std::ptrdiff_t bitStep, int x, int width,
                   int height, Pixel zero, Pixel one);

// count pixels of a 1-bit row from bit `x` on: `zero` for a clear bit,
// `one` for a set one.
void expand_bits(const std::uint8_t* bits, int x, int count, Pixel zero, Pixel one, Pixel* out);

} // namespace platform::gdi
