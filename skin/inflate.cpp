#include "skin/inflate.h"

#include "skin/bit_input.h"
#include "skin/huffman_code.h"
#include "skin/png_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int end_of_block = 256;
constexpr int max_match = 258;

// Decoded bytes go into one straight buffer and wait there until they are
// handed to the reader in runs. When it fills up, the last 32 KiB (the
// largest window a zlib header can declare) move to its front as the
// history for back-references; so no copy ever wraps around.
constexpr std::size_t history_size = 32768;
// Past the history: room for a few times the input (small streams, such as
// icons, keep a small buffer), at least 4 KiB and at most 256 KiB.
constexpr std::size_t min_fresh_size = 4096;
constexpr std::size_t max_fresh_size = 256 * 1024;
// Room past the end for the last 8-byte step of a match copy.
constexpr std::size_t buffer_slack = 8;

struct LengthCode {
    std::uint16_t base;
    std::uint8_t extra_bits;
};

// Symbols 257..285; 286 and 287 have codes in the fixed set but no meaning.
constexpr std::array<LengthCode, 29> length_codes{{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};

// Distance codes 0..29; 30 and 31 have no meaning.
constexpr std::array<LengthCode, 30> distance_codes{{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},      {9, 2},     {13, 2},
    {17, 3},    {25, 3},    {33, 4},    {49, 4},     {65, 5},     {97, 5},     {129, 6},   {193, 6},
    {257, 7},   {385, 7},   {513, 8},   {769, 8},    {1025, 9},   {1537, 9},   {2049, 10}, {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

// The order in which a dynamic block lists its code-length code lengths.
constexpr std::array<std::uint8_t, 19> code_length_order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

struct FixedCodes {
    HuffmanCode literal_length;
    HuffmanCode distance;

    FixedCodes()
    {
        std::array<std::uint8_t, 288> lengths{};
        for (int symbol = 0; symbol < 288; ++symbol) {
            lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        }
        literal_length.assign(lengths.data(), 288);
        // Five-bit distance codes sent most significant bit first are a
        // canonical code of 32 symbols of length 5.
        lengths.fill(5);
        distance.assign(lengths.data(), 32);
    }
};

const FixedCodes& fixed_codes()
{
    static const FixedCodes codes;
    return codes;
}

class Inflater {
public:
    Inflater(PngReader& reader, const std::uint8_t* data, std::size_t length, std::uint32_t window_size)
        : reader_(reader), input_(data, length), window_size_(window_size),
          buffer_size_(history_size + std::clamp(length * 4, min_fresh_size, max_fresh_size)),
          buffer_(new std::uint8_t[buffer_size_ + buffer_slack])
    {}

    int run()
    {
        const int result = decode_blocks();
        // What was decoded before a fault still reaches the reader.
        if (!stopped_by_reader_ && !flush()) {
            return 0;
        }
        return result;
    }

private:
    int decode_blocks()
    {
        for (;;) {
            input_.refill();
            if (input_.exhausted()) {
                return 0;
            }
            std::uint32_t header;
            if (!input_.read(3, header)) {
                return 0;
            }
            const bool final_block = header & 1;
            bool ok = false;
            switch (header >> 1) {
            case 0: ok = stored_block(); break;
            case 1: ok = compressed_block(fixed_codes().literal_length, fixed_codes().distance); break;
            case 2: ok = dynamic_block(); break;
            default: return 0;
            }
            if (!ok) {
                return 0;
            }
            if (final_block) {
                return 1;
            }
        }
    }

    bool stored_block()
    {
        input_.align_to_byte();
        std::uint32_t length;
        std::uint32_t complement;
        if (!input_.read(16, length) || !input_.read(16, complement)) {
            return false;
        }
        // The complement is not checked: a stored length is taken as given,
        // and only a length beyond the input is refused.
        if (length > input_.bytes_left()) {
            return false;
        }
        while (length > 0) {
            const std::uint32_t n = std::min<std::uint32_t>(length, 4096);
            if (!make_room(n) || !input_.take_bytes(buffer_.get() + position_, n)) {
                return false;
            }
            position_ += n;
            length -= n;
        }
        return true;
    }

    bool dynamic_block()
    {
        std::uint32_t literal_count;
        std::uint32_t distance_count;
        std::uint32_t code_length_count;
        if (!input_.read(5, literal_count) || !input_.read(5, distance_count) || !input_.read(4, code_length_count)) {
            return false;
        }
        literal_count += 257;
        distance_count += 1;
        code_length_count += 4;

        std::array<std::uint8_t, 19> code_length_lengths{};
        for (std::uint32_t i = 0; i < code_length_count; ++i) {
            std::uint32_t length;
            if (!input_.read(3, length)) {
                return false;
            }
            code_length_lengths[code_length_order[i]] = std::uint8_t(length);
        }
        HuffmanCode code_length_code;
        if (!code_length_code.assign(code_length_lengths.data(), 19)) {
            return false;
        }

        // One run over both sets: a repeat may cross from the literal and
        // length lengths into the distance lengths.
        std::array<std::uint8_t, 288 + 32> lengths{};
        const std::uint32_t total = literal_count + distance_count;
        std::uint32_t filled = 0;
        while (filled < total) {
            const int symbol = code_length_code.decode(input_);
            if (symbol < 0) {
                return false;
            }
            if (symbol < 16) {
                lengths[filled++] = std::uint8_t(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            std::uint32_t extra;
            std::uint32_t run;
            if (symbol == 16) {
                if (filled == 0) {
                    return false;
                }
                repeated = lengths[filled - 1];
                if (!input_.read(2, extra)) {
                    return false;
                }
                run = 3 + extra;
            } else if (symbol == 17) {
                if (!input_.read(3, extra)) {
                    return false;
                }
                run = 3 + extra;
            } else {
                if (!input_.read(7, extra)) {
                    return false;
                }
                run = 11 + extra;
            }
            if (run > total - filled) {
                return false;
            }
            while (run-- > 0) {
                lengths[filled++] = repeated;
            }
        }

        HuffmanCode literal_length;
        HuffmanCode distance;
        if (!literal_length.assign(lengths.data(), int(literal_count)) ||
            !distance.assign(lengths.data() + literal_count, int(distance_count))) {
            return false;
        }
        return compressed_block(literal_length, distance);
    }

    bool compressed_block(const HuffmanCode& literal_length, const HuffmanCode& distance)
    {
        for (;;) {
            if (!make_room(max_match)) {
                return false;
            }
            const int symbol = literal_length.decode(input_);
            if (symbol < 256) {
                if (symbol < 0) {
                    return false;
                }
                put(std::uint8_t(symbol));
                continue;
            }
            if (symbol == end_of_block) {
                return true;
            }
            const unsigned length_index = unsigned(symbol - 257);
            if (length_index >= length_codes.size()) {
                return false;
            }
            std::uint32_t extra = 0;
            const LengthCode& length_code = length_codes[length_index];
            if (length_code.extra_bits != 0 && !input_.read(length_code.extra_bits, extra)) {
                return false;
            }
            const std::uint32_t length = length_code.base + extra;

            const int distance_symbol = distance.decode(input_);
            if (distance_symbol < 0 || std::size_t(distance_symbol) >= distance_codes.size()) {
                return false;
            }
            const LengthCode& distance_code = distance_codes[std::size_t(distance_symbol)];
            extra = 0;
            if (distance_code.extra_bits != 0 && !input_.read(distance_code.extra_bits, extra)) {
                return false;
            }
            const std::uint32_t back = distance_code.base + extra;
            if (back > window_size_ || back > base_ + position_) {
                return false;
            }
            copy_match(back, length);
        }
    }

    void put(std::uint8_t byte) { buffer_[position_++] = byte; }

    // The history reaches back at least `back` bytes here: the distance
    // checks come first, and a slide keeps the whole largest window.
    void copy_match(std::uint32_t back, std::uint32_t length)
    {
        std::uint8_t* to = buffer_.get() + position_;
        const std::uint8_t* from = to - back;
        position_ += length;
        if (back >= 8) {
            // Each step reads only bytes already final, at least 8 back;
            // the last may write up to 7 bytes past the end, into the room
            // that later output overwrites.
            for (std::uint32_t i = 0; i < length; i += 8) {
                std::memcpy(to + i, from + i, 8);
            }
        } else if (back == 1) {
            std::memset(to, *from, length);
        } else {
            // A short distance repeats the bytes the copy has just written.
            for (std::uint32_t i = 0; i < length; ++i) {
                to[i] = from[i];
            }
        }
    }

    // Makes room for `needed` more bytes: the waiting ones go to the reader
    // and the history slides to the front. False when the reader stops.
    bool make_room(std::size_t needed)
    {
        if (position_ + needed <= buffer_size_) {
            return true;
        }
        if (!flush()) {
            return false;
        }
        const std::size_t keep = std::min(position_, history_size);
        std::memmove(buffer_.get(), buffer_.get() + position_ - keep, keep);
        base_ += position_ - keep;
        position_ = keep;
        handed_ = keep;
        return true;
    }

    // Hands every waiting byte to the reader; false when it stops.
    bool flush()
    {
        if (handed_ == position_) {
            return true;
        }
        const int result = reader_.put_bytes(buffer_.get() + handed_, position_ - handed_);
        if (result != 1) {
            stopped_by_reader_ = true;
            return false;
        }
        handed_ = position_;
        return true;
    }

    PngReader& reader_;
    BitInput input_;
    const std::uint32_t window_size_;
    const std::size_t buffer_size_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    // Bytes decoded before the buffer's first one, where the next one goes,
    // and where those not yet handed to the reader start.
    std::uint64_t base_ = 0;
    std::size_t position_ = 0;
    std::size_t handed_ = 0;
    bool stopped_by_reader_ = false;
};

} // namespace

int inflate_zlib(PngReader& reader, const std::uint8_t* data, std::size_t length)
{
    if (length < 2) {
        return 0;
    }
    const int method = data[0] & 0x0F;
    const int window_bits = (data[0] >> 4) + 8;
    const bool preset_dictionary = (data[1] & 0x20) != 0;
    if (method != 8 || window_bits > 15 || preset_dictionary) {
        return 0;
    }
    Inflater inflater(reader, data + 2, length - 2, std::uint32_t(1) << window_bits);
    return inflater.run();
}
