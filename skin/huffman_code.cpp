#include "skin/huffman_code.h"

namespace {

// The code's bits in stream order: DEFLATE sends a Huffman code from its
// most significant bit, while the bit input delivers bits from the least.
std::uint32_t reverse_bits(std::uint32_t code, int length)
{
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1);
        code >>= 1;
    }
    return reversed;
}

} // namespace

bool HuffmanCode::assign(const std::uint8_t* lengths, int count)
{
    fast_.fill(0);
    count_per_length_.fill(0);
    for (int symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] > max_bits) {
            return false;
        }
        ++count_per_length_[lengths[symbol]];
    }
    count_per_length_[0] = 0;

    // Codes left free at each length; below zero the set is over-subscribed.
    int left = 1;
    for (int length = 1; length <= max_bits; ++length) {
        left = left * 2 - count_per_length_[length];
        if (left < 0) {
            return false;
        }
    }

    std::array<std::uint16_t, max_bits + 2> offset{};
    for (int length = 1; length <= max_bits; ++length) {
        offset[length + 1] = std::uint16_t(offset[length] + count_per_length_[length]);
    }
    for (int symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] != 0) {
            symbols_by_code_[offset[lengths[symbol]]++] = std::uint16_t(symbol);
        }
    }

    // Canonical codes: consecutive within a length, in symbol order.
    std::uint32_t code = 0;
    int index = 0;
    for (int length = 1; length <= max_bits; ++length) {
        for (int i = 0; i < count_per_length_[length]; ++i, ++code, ++index) {
            if (length > fast_bits) {
                continue;
            }
            const std::uint16_t entry = std::uint16_t(length << symbol_bits | symbols_by_code_[index]);
            for (std::uint32_t fill = reverse_bits(code, length); fill < fast_.size(); fill += 1u << length) {
                fast_[fill] = entry;
            }
        }
        code <<= 1;
    }
    return true;
}

int HuffmanCode::decode_long(BitInput& input) const
{
    const std::uint32_t bits = input.peek(max_bits);
    // First code of the current length, and where its symbols start.
    int code = 0;
    int first = 0;
    int index = 0;
    for (int length = 1; length <= max_bits; ++length) {
        code |= int(bits >> (length - 1)) & 1;
        const int count = count_per_length_[length];
        if (unsigned(code - first) < unsigned(count)) {
            if (!input.consume(length)) {
                return -1;
            }
            return symbols_by_code_[index + (code - first)];
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}
