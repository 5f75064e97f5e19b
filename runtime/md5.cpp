/*
 * Computes a digest from input that arrives in pieces of any length. update counts the bits,
 * gathers a partial block in buffer_ and hands each full block of 64 bytes to transform, which
 * mixes it into state_. final sends the padding and the length through update like further input,
 * then writes state_ out as bytes and as text. Until final has run the digest is all zeros and the
 * text is empty.
 */
#include "runtime/md5.h"

#include <cstring>

namespace {

// The per-step additive constants floor(abs(sin(i + 1)) x 2^32) and the
// rotations of RFC 1321, section 3.4, in the order of the 64 steps.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kRotation[64] = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

// n must lie between 1 and 31, since a shift by 32 is undefined; the rotation table stays between
// 4 and 23.
constexpr std::uint32_t rotate_left(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Works byte by byte, so the result does not depend on the machine's byte order: 0x67452301
// becomes 01 23 45 67.
void encode_le(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out[2] = static_cast<std::uint8_t>(value >> 16);
    out[3] = static_cast<std::uint8_t>(value >> 24);
}

std::uint32_t decode_le(const std::uint8_t* in)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

} // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::transform(const std::uint8_t block[64])
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = decode_le(block + 4 * i);

    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    // One step: the round's function of b, c and d, then the rotation of a.
    auto step = [&](std::uint32_t f, int i, int g) {
        // Computed before the words move along, because it needs the old a. The sum wraps modulo
        // 2^32, as the algorithm requires.
        const std::uint32_t rotated = rotate_left(a + f + kSine[i] + x[g], kRotation[i]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    };
    for (int i = 0; i < 16; ++i)
        step((b & c) | (~b & d), i, i);
    // Step 16 reads word 81 % 16 = 1, step 17 word 6 and step 18 word 11. The odd multipliers here
    // and in the next two rounds make each round read all 16 words once.
    for (int i = 16; i < 32; ++i)
        step((b & d) | (c & ~d), i, (5 * i + 1) % 16);
    for (int i = 32; i < 48; ++i)
        step(b ^ c ^ d, i, (3 * i + 5) % 16);
    for (int i = 48; i < 64; ++i)
        step(c ^ (b | ~d), i, (7 * i) % 16);
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::update(const std::uint8_t* bytes, int n)
{
    if (finished_ || n <= 0)
        return;
    // The count is in bits: after 70 bytes it is 560, and 560 >> 3 = 70, so the next byte goes to
    // place 6 of the buffer.
    std::size_t index = (count_[0] >> 3) & 63;
    const std::uint32_t bits_low = static_cast<std::uint32_t>(n) << 3;
    count_[0] += bits_low;
    // An unsigned sum smaller than what was added has wrapped, so one is carried to the high word.
    if (count_[0] < bits_low)
        ++count_[1];
    // Adds the three top bits that the shift by 3 pushed out of the low word.
    count_[1] += static_cast<std::uint32_t>(n) >> 29;

    std::size_t remaining = static_cast<std::size_t>(n);
    if (index > 0) {
        const std::size_t room = 64 - index;
        const std::size_t take = remaining < room ? remaining : room;
        std::memcpy(buffer_ + index, bytes, take);
        bytes += take;
        remaining -= take;
        index += take;
        if (index < 64)
            return;
        transform(buffer_);
    }
    for (; remaining >= 64; remaining -= 64, bytes += 64)
        transform(bytes);
    // The buffer is empty here, either from the start or because its block has just been
    // processed, so the rest, at most 63 bytes, goes to its beginning.
    std::memcpy(buffer_, bytes, remaining);
}

void Md5::final()
{
    if (finished_)
        return;
    std::uint8_t length[8];
    // Saved before the padding, because update will count the padding's bits too.
    encode_le(length, count_[0]);
    encode_le(length + 4, count_[1]);

    // One 0x80 byte, then zeros up to 56 bytes modulo 64, then the length.
    static const std::uint8_t padding[64] = {0x80};
    const std::size_t index = (count_[0] >> 3) & 63;
    // With 3 bytes in the buffer the padding is 53 bytes; with 60 there is no room left for the
    // length, so 60 bytes run on into another block. It is never less than 1, so the 0x80 byte
    // always fits.
    const std::size_t pad = index < 56 ? 56 - index : 120 - index;
    update(padding, static_cast<int>(pad));
    // These 8 bytes follow 56 in the buffer, so they complete the last block and transform runs on
    // it before state_ is read.
    update(length, 8);

    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i)
        encode_le(digest_.data() + 4 * i, state_[i]);
    for (int i = 0; i < 16; ++i) {
        hex_[2 * i] = digits[digest_[i] >> 4];
        hex_[2 * i + 1] = digits[digest_[i] & 15];
    }
    hex_[32] = '\0';
    // Set last, since update ignores its input once this is true and the padding would be lost.
    finished_ = true;
}
