// BitBlt, StretchBlt and PatBlt.
#include "platform/gdi/gdi_blit.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_observer.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/raster_op.h"

#include <algorithm>
#include <cstdint>
#include <optional>

using platform::gdi::Bitmap;
using platform::gdi::DeviceContext;
using platform::gdi::Pixel;

namespace {

// Reads source pixels as the destination's kind of colour, with the
// monochrome rules of a blit between kinds.
class SourceReader {
public:
    // Both DCs must have a surface, which the callers check first. The test for white uses the
    // source's background colour, while the colours for 0 and 1 bits come from the destination.
    SourceReader(DeviceContext& source, DeviceContext& destination)
        : bitmap_(*source.surface()),
          to_monochrome_(destination.surface()->is_monochrome() && !bitmap_.is_monochrome()),
          from_monochrome_(bitmap_.is_monochrome() && !destination.surface()->is_monochrome()),
          background_(platform::gdi::pixel_from_colour(source.background_colour())),
          zero_(platform::gdi::pixel_from_colour(destination.text_colour())),
          one_(platform::gdi::pixel_from_colour(destination.background_colour()))
    {}

    // A monochrome source on a colour target turns each bit into one of two destination colours. A
    // colour source on a monochrome target gives white where the pixel equals the source
    // background exactly and black elsewhere. Coordinates are not checked, so callers must keep
    // them inside the source bitmap.
    Pixel read(int x, int y) const
    {
        if (from_monochrome_) {
            return bitmap_.read_bit(x, y) ? one_ : zero_;
        }
        Pixel pixel = bitmap_.read(x, y);
        if (to_monochrome_) {
            return pixel == background_ ? platform::gdi::kWhite : platform::gdi::kBlack;
        }
        return pixel;
    }

    // A row of count source pixels from (x, y).
    void read_row(int x, int y, int count, Pixel* out) const
    {
        if (from_monochrome_) {
            platform::gdi::expand_bits(bitmap_.row(y), x, count, zero_, one_, out);
            return;
        }
        for (int k = 0; k < count; ++k) {
            out[k] = read(x + k, y);
        }
    }

    bool plain_32bit_copy(const Bitmap& destination) const { return bitmap_.is_32bit() && destination.is_32bit(); }
    // The colours a monochrome source's 0 and 1 become.
    Pixel zero() const { return zero_; }
    Pixel one() const { return one_; }

private:
    const Bitmap& bitmap_;
    // At most one of the two flags is set; with both clear, pixels pass through unchanged.
    bool to_monochrome_;
    bool from_monochrome_;
    Pixel background_;
    Pixel zero_;
    Pixel one_;
};

// With no brush, or one that does not paint, this gives 0. The blits return earlier through
// null_brush_pattern when the operation needs a pattern, so that 0 reaches just those operations
// that ignore it.
Pixel pattern_of(DeviceContext& destination)
{
    platform::gdi::Brush* brush = destination.brush();
    if (brush == nullptr || !brush->paints()) {
        return 0;
    }
    Pixel colour = brush->pixel();
    if (destination.surface()->is_monochrome()) {
        return platform::gdi::monochrome_bit(colour) ? platform::gdi::kWhite : platform::gdi::kBlack;
    }
    return colour;
}

// True when the operation needs a pattern the brush cannot give. The blits then succeed without
// drawing.
bool null_brush_pattern(DeviceContext& destination, DWORD rop)
{
    platform::gdi::Brush* brush = destination.brush();
    return platform::gdi::rop_uses_pattern(rop) && (brush == nullptr || !brush->paints());
}

// The operations that have a vector kernel, by raster code.
std::optional<platform::gdi::RowOp> vector_op(int code)
{
    // A raster code is the truth table of its operation, with 0xCC for the source and 0xAA for the
    // destination: 0xCC | 0xAA is 0xEE, 0xCC & 0xAA is 0x88. None of these four depends on the
    // pattern, so the kernels take none.
    switch (code) {
    case 0xCC: return platform::gdi::RowOp::Copy;
    case 0xEE: return platform::gdi::RowOp::Or;
    case 0x88: return platform::gdi::RowOp::And;
    case 0x66: return platform::gdi::RowOp::Xor;
    default: return std::nullopt;
    }
}

// 32-bit rows with any operation.
void blend_rows_32(Pixel* __restrict to, const Pixel* __restrict from, int count, int code, Pixel pattern)
{
    // The rectangle kernel serves for a single row, so the row steps can be 0. The two rows must
    // not overlap, as __restrict promises.
    if (std::optional<platform::gdi::RowOp> op = vector_op(code)) {
        platform::gdi::blend_colour_rect(*op, to, 0, from, 0, count, 1);
        return;
    }
    for (int i = 0; i < count; ++i)
        to[i] = platform::gdi::merge_colour(to[i], platform::gdi::apply_rop(code, pattern, from[i], to[i]));
}

// The step from one row of a bitmap to the next, in units of T.
template <class T>
std::ptrdiff_t row_step(const Bitmap& bitmap)
{
    // Rows of a bottom-up bitmap go backwards in memory, so the step is negative: with a stride of
    // 40 bytes and 4-byte pixels it is -10. Adding it to row(y) gives row(y + 1) in either order.
    const std::ptrdiff_t bytes = bitmap.top_down() ? bitmap.stride() : -static_cast<std::ptrdiff_t>(bitmap.stride());
    return bytes / static_cast<std::ptrdiff_t>(sizeof(T));
}

// The destination rectangle (device coordinates) of a transfer, cut to the
// DC's clip, visited piece by piece.
// The rectangle of width x height at (x, y) of a DC, in its bitmap's
// coordinates, held within what a bitmap can reach.
RECT device_rect(DeviceContext& dc, long long x, long long y, long long width, long long height)
{
    // The sums are made in 64 bits because int coordinates near their limits would overflow.
    // Holding each edge within 2^30 either way then lets it fit a LONG.
    auto hold = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); };
    POINT origin = dc.origin();
    return RECT{hold(x + origin.x), hold(y + origin.y), hold(x + origin.x + width), hold(y + origin.y + height)};
}

template <class Visit>
void for_each_clipped(DeviceContext& dc, RECT target, Visit visit)
{
    // The device clip lies within the bitmap, so visit can reach pixels without bounds checks. It
    // must not cause the clip to be rebuilt, because the loop walks the DC's own cached set.
    for (const RECT& c : dc.device_clip().rectangles()) {
        RECT piece{std::max(target.left, c.left), std::max(target.top, c.top), std::min(target.right, c.right),
                   std::min(target.bottom, c.bottom)};
        if (piece.left < piece.right && piece.top < piece.bottom) {
            visit(piece);
        }
    }
}

} // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    DeviceContext* to = DeviceContext::from_handle(destination);
    if (to == nullptr || to->surface() == nullptr) {
        return FALSE;
    }
    // The source handle is looked up only when the operation reads a source, so fills can pass
    // null, as PatBlt does.
    bool usesSource = platform::gdi::rop_uses_source(rop);
    DeviceContext* from = usesSource ? DeviceContext::from_handle(source) : nullptr;
    if (usesSource && (from == nullptr || from->surface() == nullptr)) {
        return FALSE;
    }
    platform::gdi::note_call(to, "BitBlt", {x, y, width, height, sourceX, sourceY, static_cast<long long>(rop)});
    // An empty or negative size counts as success with nothing drawn; the handles were checked
    // before, so a bad DC still fails.
    if (width <= 0 || height <= 0 || null_brush_pattern(*to, rop)) {
        return TRUE;
    }
    Bitmap& target = *to->surface();
    int code = platform::gdi::rop_code(rop);
    Pixel pattern = pattern_of(*to);
    RECT wanted = device_rect(*to, x, y, width, height);

    if (!usesSource) {
        for_each_clipped(*to, wanted, [&](const RECT& piece) {
            for (int row = piece.top; row < piece.bottom; ++row) {
                for (int column = piece.left; column < piece.right; ++column) {
                    Pixel d = target.read(column, row);
                    target.write(column, row, platform::gdi::apply_rop(code, pattern, 0, d));
                }
            }
        });
        return TRUE;
    }

    // Source pixels outside the source bitmap leave the destination alone:
    // cut the wanted rectangle to the part that has a source.
    Bitmap& sourceBitmap = *from->surface();
    POINT sourceOrigin = from->origin();
    // destination column + shift = source column
    long long shiftX = static_cast<long long>(sourceX) + sourceOrigin.x - (static_cast<long long>(x) + to->origin().x);
    long long shiftY = static_cast<long long>(sourceY) + sourceOrigin.y - (static_cast<long long>(y) + to->origin().y);
    // With x = 10, sourceX = 3 and both origins 0, shiftX is -7. Source columns start at 0, so the
    // left edge is at least 7; with a source 16 wide the right edge is at most 16 + 7 = 23. The
    // unchecked reads below rely on this cut.
    wanted.left = static_cast<LONG>(std::max<long long>(wanted.left, -shiftX));
    wanted.top = static_cast<LONG>(std::max<long long>(wanted.top, -shiftY));
    wanted.right = static_cast<LONG>(std::min<long long>(wanted.right, sourceBitmap.width() - shiftX));
    wanted.bottom = static_cast<LONG>(std::min<long long>(wanted.bottom, sourceBitmap.height() - shiftY));
    if (wanted.right <= wanted.left || wanted.bottom <= wanted.top) {
        return TRUE;
    }

    SourceReader reader(*from, *to);
    bool direct = reader.plain_32bit_copy(target);
    // Compares the bitmaps, not the rectangles: a copy within one bitmap is treated as overlapping
    // even where the two areas are apart.
    bool overlapping = &sourceBitmap == &target;
    // Kept between calls: a blit per star must not allocate.
    thread_local std::vector<Pixel> line;
    const std::optional<platform::gdi::RowOp> op = vector_op(code);
    // No overlap test is needed for this case, as a monochrome source and a 32-bit target cannot
    // be the same bitmap.
    const bool monochromeMask = code == 0x88 && sourceBitmap.is_monochrome() && target.is_32bit();
    for_each_clipped(*to, wanted, [&](const RECT& piece) {
        int count = piece.right - piece.left;
        int rows = piece.bottom - piece.top;
        // Whole rectangles at once where a kernel has them: buffer copies
        // and the three blits of every masked sprite.
        if (direct && !overlapping && op) {
            // The steps let the two bitmaps differ in row order and stride. piece.top + shiftY is
            // a valid source row because wanted was cut to the source above.
            platform::gdi::blend_colour_rect(*op, target.row32(piece.top) + piece.left, row_step<Pixel>(target),
                                             sourceBitmap.row32(piece.top + static_cast<int>(shiftY)) + piece.left +
                                                 shiftX,
                                             row_step<Pixel>(sourceBitmap), count, rows);
            return;
        }
        // A 1 bit stands for the destination's background colour and a 0 bit for its text colour.
        // With white background and black text, 1 keeps the target's colour, as ANDing with white
        // changes no colour bit, and 0 turns it black.
        if (monochromeMask) {
            platform::gdi::and_bits_rect(target.row32(piece.top) + piece.left, row_step<Pixel>(target),
                                         sourceBitmap.row(piece.top + static_cast<int>(shiftY)),
                                         row_step<std::uint8_t>(sourceBitmap), piece.left + static_cast<int>(shiftX),
                                         count, rows, reader.zero(), reader.one());
            return;
        }
        line.resize(static_cast<std::size_t>(count));
        // Rows in the order that keeps an overlapping copy correct.
        bool upwards = overlapping && shiftY < 0;
        // With shiftY = -2, row 5 takes its pixels from row 3. Going down from the top, row 3
        // would already be overwritten when row 5 is reached, so the piece is walked from the
        // bottom up.
        for (int i = 0; i < piece.bottom - piece.top; ++i) {
            int row = upwards ? piece.bottom - 1 - i : piece.top + i;
            const Pixel* sourceRow = nullptr;
            if (direct && !overlapping) {
                sourceRow = sourceBitmap.row32(row + shiftY) + piece.left + shiftX;
            } else {
                // The source row converted to the target's kind of colour
                // first, which also keeps an overlapping copy correct.
                reader.read_row(piece.left + shiftX, row + shiftY, count, line.data());
                sourceRow = line.data();
            }
            if (target.is_32bit()) {
                blend_rows_32(target.row32(row) + piece.left, sourceRow, count, code, pattern);
                continue;
            }
            for (int k = 0; k < count; ++k) {
                int column = piece.left + k;
                Pixel d = target.read(column, row);
                target.write(column, row, platform::gdi::apply_rop(code, pattern, sourceRow[k], d));
            }
        }
    });
    return TRUE;
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    // Equal sizes need no scaling, so they take BitBlt with its kernels and its handling of
    // overlap.
    if (width == sourceWidth && height == sourceHeight) {
        return BitBlt(destination, x, y, width, height, source, sourceX, sourceY, rop);
    }
    DeviceContext* to = DeviceContext::from_handle(destination);
    if (to == nullptr || to->surface() == nullptr) {
        return FALSE;
    }
    bool usesSource = platform::gdi::rop_uses_source(rop);
    if (!usesSource) {
        return BitBlt(destination, x, y, width, height, nullptr, 0, 0, rop);
    }
    DeviceContext* from = DeviceContext::from_handle(source);
    if (from == nullptr || from->surface() == nullptr || width < 0 || height < 0 || sourceWidth < 0 ||
        sourceHeight < 0) {
        return FALSE;
    }
    platform::gdi::note_call(
        to, "StretchBlt",
        {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, static_cast<long long>(rop)});
    // The zero sizes must be turned away before source_index, which divides by width and height.
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0 || null_brush_pattern(*to, rop)) {
        return TRUE;
    }
    Bitmap& target = *to->surface();
    Bitmap& sourceBitmap = *from->surface();
    int code = platform::gdi::rop_code(rop);
    Pixel pattern = pattern_of(*to);
    POINT sourceOrigin = from->origin();
    RECT wanted = device_rect(*to, x, y, width, height);
    SourceReader reader(*from, *to);

    // The source column of each destination column, the one under its centre.
    auto source_index = [](std::int64_t i, std::int64_t sourceSize, std::int64_t size) {
        // Doubling keeps the centre, i + 1/2, in whole numbers. Growing 3 columns to 6, i = 0 and
        // 1 give 3 / 12 and 9 / 12, both column 0, and i = 2 gives 15 / 12, column 1. Shrinking 4
        // to 2 picks columns 1 and 3.
        return ((2 * i + 1) * sourceSize) / (2 * size);
    };
    for_each_clipped(*to, wanted, [&](const RECT& piece) {
        for (int row = piece.top; row < piece.bottom; ++row) {
            // Counted from wanted.top and not piece.top, so the pieces of a clip sample one common
            // grid and the picture does not shift between them.
            std::int64_t sy =
                std::int64_t{sourceY} + sourceOrigin.y + source_index(row - wanted.top, sourceHeight, height);
            // Unlike in BitBlt, wanted is not cut to the source, so samples beyond the bitmap are
            // skipped one by one and leave their target pixels alone.
            if (sy < 0 || sy >= sourceBitmap.height()) {
                continue;
            }
            for (int column = piece.left; column < piece.right; ++column) {
                std::int64_t sx =
                    std::int64_t{sourceX} + sourceOrigin.x + source_index(column - wanted.left, sourceWidth, width);
                if (sx < 0 || sx >= sourceBitmap.width()) {
                    continue;
                }
                Pixel d = target.read(column, row);
                target.write(column, row,
                             platform::gdi::apply_rop(code, pattern,
                                                      reader.read(static_cast<int>(sx), static_cast<int>(sy)), d));
            }
        }
    });
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    // There is no source DC to read, so an operation that needs one fails before drawing.
    if (platform::gdi::rop_uses_source(rop)) {
        return FALSE;
    }
    return BitBlt(hdc, x, y, width, height, nullptr, 0, 0, rop);
}
