// A canonical Huffman code of DEFLATE, decoded through a lookup table.
//
// Codes of up to `fast_bits` bits are found with one table lookup on the
// next bits of the stream; longer ones by counting codes per length, one
// length at a time. Both give the same symbol a walk of the code tree would
// give, and both refuse the bit sequences that no code starts with.
#pragma once

#include "skin/bit_input.h"

#include <array>
#include <cstdint>

class HuffmanCode {
public:
    static constexpr int max_bits = 15;
    static constexpr int max_symbols = 288;

    // Builds the code from one length per symbol (0 = the symbol has no
    // code). False for lengths above 15 and for an over-subscribed set,
    // whose codes would not be a prefix code. An incomplete set is kept:
    // only the bit sequences that lead nowhere are refused when met.
    bool assign(const std::uint8_t* lengths, int count);

    // The next symbol; -1, and nothing consumed, when the bits match no
    // code or run past the end of the input.
    int decode(BitInput& input) const
    {
        input.refill();
        const std::uint16_t entry = fast_[input.peek(fast_bits)];
        if (entry != 0) {
            if (!input.consume(entry >> symbol_bits)) {
                return -1;
            }
            return entry & symbol_mask;
        }
        return decode_long(input);
    }

private:
    static constexpr int fast_bits = 10;
    static constexpr int symbol_bits = 9;
    static constexpr std::uint16_t symbol_mask = (1 << symbol_bits) - 1;

    int decode_long(BitInput& input) const;

    // Entry: code length << 9 | symbol; 0 = no code of up to fast_bits
    // starts with these bits.
    std::array<std::uint16_t, 1 << fast_bits> fast_{};
    std::array<std::uint16_t, max_bits + 1> count_per_length_{};
    std::array<std::uint16_t, max_symbols> symbols_by_code_{};
};
