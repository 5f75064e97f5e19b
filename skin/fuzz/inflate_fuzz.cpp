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

// zlib's complete decoding of the raw stream after the header, or false.
bool zlib_inflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
{
    if (size < 2 || data[0] != 0x78 || (data[1] & 0x20) != 0) {
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) {
        return false;
    }
    out.resize(output_cap + 1);
    stream.next_in = const_cast<Bytef*>(data + 2);
    stream.avail_in = uInt(size - 2);
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END && out.size() <= output_cap;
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
    std::vector<std::uint8_t> expected;
    if (zlib_inflate(input.data(), input.size(), expected)) {
        if (result != 1 || reader.bytes != expected) {
            __builtin_trap();
        }
    }
    return 0;
}
