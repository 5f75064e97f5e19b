// Helpers of the inflate and PNG tests: a reader that keeps what the
// inflation hands it, zlib as the compressor, and test data.
#pragma once

#include "skin/png_reader.h"

#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Keeps every byte; stops the decoding after `limit` bytes when given.
class CollectingReader : public PngReader {
public:
    explicit CollectingReader(std::size_t limit = SIZE_MAX) : limit_(limit) {}

    int put_byte(std::uint8_t byte) override
    {
        if (bytes.size() >= limit_) {
            return 0;
        }
        bytes.push_back(byte);
        return 1;
    }

    Bytes bytes;

private:
    std::size_t limit_;
};

inline Bytes zlib_compress(const Bytes& data, int level, int strategy = Z_DEFAULT_STRATEGY, int window_bits = 15,
                           int memory_level = 8)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, window_bits, memory_level, strategy) != Z_OK) {
        return {};
    }
    Bytes out(deflateBound(&stream, uLong(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Text-like bytes: words from a small vocabulary, so matches of every
// length and distance occur.
inline Bytes text_like(std::size_t size, unsigned seed)
{
    static const char* const words[] = {"the ",    "star ",       "Sirius ",   "rises ", "over ",
                                        "a ",      "quiet ",      "harbour, ", "and ",   "Betelgeuse ",
                                        "sets.\n", "0123456789 ", "planet ",   "moon "};
    std::mt19937 random(seed);
    Bytes out;
    while (out.size() < size) {
        const char* word = words[random() % (sizeof words / sizeof words[0])];
        while (*word != 0 && out.size() < size) {
            out.push_back(std::uint8_t(*word++));
        }
    }
    return out;
}

inline Bytes random_bytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& byte : out) {
        byte = std::uint8_t(random());
    }
    return out;
}

// Long runs of few values: long matches at distance 1 and beyond.
inline Bytes runs(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes out;
    while (out.size() < size) {
        const std::uint8_t value = std::uint8_t(random() % 4);
        const std::size_t length = 1 + random() % 600;
        out.insert(out.end(), std::min(length, size - out.size()), value);
    }
    return out;
}
