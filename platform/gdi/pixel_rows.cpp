/*
 * Row and rectangle loops that fill, combine and expand 32-bit pixels. Colours are blended in
 * vector blocks, with narrower steps for what is left of a row; one-bit rows are turned into
 * per-pixel masks through a table of 256 entries and then select between two colours. The drawing
 * loops keep the destination's fourth byte, while expand_bits writes whole pixels. Steps between
 * pixel rows count pixels, those between bit rows count bytes.
 */
#include "platform/gdi/pixel_rows.h"

#include <array>
#include <cstring>

namespace platform::gdi {

namespace {

// Sixteen and eight pixels at a time; where the processor has narrower
// vectors the compiler splits a block into the parts it has.
typedef Pixel Block16 __attribute__((vector_size(64)));
typedef Pixel Block8 __attribute__((vector_size(32)));
typedef Pixel Block4 __attribute__((vector_size(16)));

// Vectors travel by reference only: passed by value between functions
// compiled for different vector units they would change the calling
// convention.
template <class Block>
inline void load(Block& b, const Pixel* p)
{
    // Going through memcpy lets p have just the alignment of a Pixel; dereferencing a Block
    // pointer would demand that of the whole vector.
    std::memcpy(&b, p, sizeof b);
}

template <class Block>
inline void store(Pixel* p, const Block& b)
{
    std::memcpy(p, &b, sizeof b);
}

// One raster operation on a value or a block, in place, with the
// destination's fourth byte kept.
struct CopyOp {
    template <class T>
    static void apply(T& to, const T& from)
    {
        // The same expression serves a single Pixel and a vector, where the scalar mask is applied
        // to each lane.
        to = (to & kFourthByte) | (from & kColourBits);
    }
};
struct OrOp {
    template <class T>
    static void apply(T& to, const T& from)
    {
        to |= from & kColourBits;
    }
};
struct AndOp {
    template <class T>
    static void apply(T& to, const T& from)
    {
        // Setting the fourth byte in the operand makes the AND leave the destination's unchanged;
        // OR and XOR get the same effect by clearing it.
        to &= from | kFourthByte;
    }
};
struct XorOp {
    template <class T>
    static void apply(T& to, const T& from)
    {
        to ^= from & kColourBits;
    }
};

// The restrict qualifiers promise that source and destination do not overlap, so overlapping rows
// must not be passed here.
template <class Op, class Block>
inline void blend_block(Pixel* __restrict to, const Pixel* __restrict from)
{
    Block d, s;
    load(d, to);
    load(s, from);
    Op::apply(d, s);
    store(to, d);
}

template <class Op>
inline void blend_row(Pixel* __restrict to, const Pixel* __restrict from, int count)
{
    int i = 0;
    // After this loop fewer than 16 pixels remain, so one block of 8 and one of 4 are enough and
    // at most 3 go singly: 29 pixels are done as 16 + 8 + 4 + 1.
    for (; i + 16 <= count; i += 16)
        blend_block<Op, Block16>(to + i, from + i);
    if (i + 8 <= count) {
        blend_block<Op, Block8>(to + i, from + i);
        i += 8;
    }
    if (i + 4 <= count) {
        blend_block<Op, Block4>(to + i, from + i);
        i += 4;
    }
    for (; i < count; ++i)
        Op::apply(to[i], from[i]);
}

template <class Op>
inline void blend_rect(Pixel* to, std::ptrdiff_t toStep, const Pixel* from, std::ptrdiff_t fromStep, int width,
                       int height)
{
    // The steps are signed, so rows may also be walked upwards. A height of zero or less draws
    // nothing.
    for (int y = 0; y < height; ++y, to += toStep, from += fromStep)
        blend_row<Op>(to, from, width);
}

// For each byte, the eight lanes' masks (all ones for a set bit), most
// significant bit first.
struct BitMasks {
    std::array<std::array<Pixel, 8>, 256> lanes{};
    constexpr BitMasks()
    {
        // Byte 0xA0 (binary 10100000) gets all ones in lanes 0 and 2 and zero in the others.
        for (int byte = 0; byte < 256; ++byte)
            for (int b = 0; b < 8; ++b)
                lanes[byte][b] = ((byte >> (7 - b)) & 1) ? 0xFFFFFFFFu : 0u;
    }
};
constexpr BitMasks kBitMasks;

inline bool bit_at(const std::uint8_t* bits, int x) { return (bits[x >> 3] >> (7 - (x & 7))) & 1; }

// The n (1 to 8) bits from bit x on, as the high bits of a byte; reads no
// byte beyond the one that holds bit x + n - 1.
inline unsigned bits_from(const std::uint8_t* bits, int x, int n)
{
    // Puts up to two bytes in a 16-bit window and shifts the wanted bits to the top of its low
    // byte. For x = 6 and n = 4 the bits straddle bytes 0 and 1, the window moves right by 2, and
    // the mask 0xFF00 >> 4 leaves only 0xF0. The second byte is read only when needed, as it may
    // lie past the end of the row.
    const int first = x >> 3;
    const int shift = x & 7;
    unsigned window = static_cast<unsigned>(bits[first]) << 8;
    if (((x + n - 1) >> 3) != first)
        window |= bits[first + 1];
    return (window >> (8 - shift)) & 0xFFu & (0xFF00u >> n);
}

} // namespace

#if defined(__has_attribute) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#if __has_attribute(target_clones)
// Builds each marked function once per listed target and picks one at load time to suit the
// processor. Builds with the thread or address sanitizer use the plain function.
#define PIXEL_ROWS_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif
#ifndef PIXEL_ROWS_CLONES
#define PIXEL_ROWS_CLONES
#endif

PIXEL_ROWS_CLONES void fill_colour_bits(Pixel* row, int count, Pixel value)
{
    value &= kColourBits;
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        Block16 d;
        load(d, row + i);
        d = (d & kFourthByte) | value;
        store(row + i, d);
    }
    for (; i < count; ++i)
        row[i] = (row[i] & kFourthByte) | value;
}

PIXEL_ROWS_CLONES void blend_colour_rect(RowOp op, Pixel* to, std::ptrdiff_t toStep, const Pixel* from,
                                         std::ptrdiff_t fromStep, int width, int height)
{
    // The operation is chosen once per rectangle, so the inner loops contain no test of it.
    switch (op) {
    case RowOp::Copy: blend_rect<CopyOp>(to, toStep, from, fromStep, width, height); return;
    case RowOp::Or: blend_rect<OrOp>(to, toStep, from, fromStep, width, height); return;
    case RowOp::And: blend_rect<AndOp>(to, toStep, from, fromStep, width, height); return;
    case RowOp::Xor: blend_rect<XorOp>(to, toStep, from, fromStep, width, height); return;
    }
}

PIXEL_ROWS_CLONES void and_bits_rect(Pixel* to, std::ptrdiff_t toStep, const std::uint8_t* bits, std::ptrdiff_t bitStep,
                                     int x, int width, int height, Pixel zero, Pixel one)
{
    // With the fourth byte set in both colours, the AND below cannot clear any of the
    // destination's.
    zero |= kFourthByte;
    one |= kFourthByte;
    // Selects without a branch: a zero mask leaves zero, and a mask of all ones gives zero ^ zero
    // ^ one, which is one.
    const Pixel difference = zero ^ one;
    for (int y = 0; y < height; ++y, to += toStep, bits += bitStep) {
        int k = 0;
        for (; k + 8 <= width; k += 8) {
            Block8 masks, d;
            load(masks, kBitMasks.lanes[bits_from(bits, x + k, 8)].data());
            load(d, to + k);
            d &= zero ^ (masks & difference);
            store(to + k, d);
        }
        if (k < width) {
            // Asks only for the width - k bits that remain, so no byte past the last wanted bit is
            // read.
            const std::array<Pixel, 8>& masks = kBitMasks.lanes[bits_from(bits, x + k, width - k)];
            for (int j = 0; k + j < width; ++j)
                to[k + j] &= zero ^ (masks[static_cast<std::size_t>(j)] & difference);
        }
    }
}

void expand_bits(const std::uint8_t* bits, int x, int count, Pixel zero, Pixel one, Pixel* out)
{
    const Pixel difference = zero ^ one;
    int k = 0;
    // Single pixels up to the next byte boundary, so the block loop can index the table with whole
    // bytes. For x = 5 and count = 20 this does 3 pixels, the blocks 16 and the last loop 1.
    for (; k < count && ((x + k) & 7) != 0; ++k)
        out[k] = bit_at(bits, x + k) ? one : zero;
    for (; k + 8 <= count; k += 8) {
        Block8 masks;
        load(masks, kBitMasks.lanes[bits[(x + k) >> 3]].data());
        masks = zero ^ (masks & difference);
        store(out + k, masks);
    }
    for (; k < count; ++k)
        out[k] = bit_at(bits, x + k) ? one : zero;
}

#undef PIXEL_ROWS_CLONES

} // namespace platform::gdi
