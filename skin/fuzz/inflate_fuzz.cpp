// libFuzzer target of inflate, differential against zlib: each input is a
// zlib stream. It is decoded as it is (which must merely stop safely), and
// again with its header declaring the largest window: whatever zlib then
// decodes completely (as a raw stream, so the unchecked Adler-32 does not
// matter), our inflate must decode to the same bytes with success. zlib
// takes distances beyond a smaller declared window as long as the output
// reaches back that far, so only the largest window compares like for
// like. Output is capped so that highly compressed inputs stay quick.
#include "skin/inflate.h"
#include "skin/png_reader.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t output_cap = 1 << 20;

class CappedReader : public PngReader {
public:
    int put_bytes(const std::uint8_t* data, std::size_t count) override
    {
        if (count > output_cap - bytes.size()) {
            return 0;
        }
        bytes.insert(bytes.end(), data, data + count);
        return 1;
    }
    int put_byte(std::uint8_t byte) override { return put_bytes(&byte, 1); }

    std::vector<std::uint8_t> bytes;
};

// zlib's complete decoding of the raw stream after the header into `out`
// (its length in `length`), or false.
bool zlib_inflate(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t& length)
{
    if (size < 2 || data[0] != 0x78 || (data[1] & 0x20) != 0) {
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data + 2);
    stream.avail_in = uInt(size - 2);
    stream.next_out = out;
    stream.avail_out = uInt(output_cap + 1);
    const int result = inflate(&stream, Z_FINISH);
    length = stream.total_out;
    inflateEnd(&stream);
    return result == Z_STREAM_END && length <= output_cap;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An allocation of exactly the input's length: a read past it is caught.
    std::vector<std::uint8_t> input(data, data + size);
    CappedReader as_given;
    inflate_zlib(as_given, input.data(), input.size());

    if (size >= 1 && (input[0] & 0x0F) == 8) {
        input[0] = 0x78;
    }
    CappedReader reader;
    const int result = inflate_zlib(reader, input.data(), input.size());
    // Allocated once: a fresh megabyte for every input would dominate the run.
    static std::vector<std::uint8_t> expected(output_cap + 1);
    std::size_t length = 0;
    if (zlib_inflate(input.data(), input.size(), expected.data(), length)) {
        if (result != 1 || reader.bytes.size() != length ||
            (length != 0 && std::memcmp(reader.bytes.data(), expected.data(), length) != 0)) {
            __builtin_trap();
        }
    }
    return 0;
}
