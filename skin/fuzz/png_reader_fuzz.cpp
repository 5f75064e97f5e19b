// libFuzzer target of the PNG decoder: each input is a whole file image.
// AddressSanitizer catches any read or write outside the decoder's buffers;
// the pixels of results up to a megapixel are read so that their whole
// buffer is checked, and a size beyond the decoder's limit traps.
#include "skin/png_argb_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PngArgbReader reader;
    reader.read_memory(data, size);
    const std::uint64_t pixel_count = std::uint64_t(reader.width()) * std::uint64_t(reader.height());
    if (reader.width() < 0 || reader.height() < 0 || pixel_count > PngArgbReader::max_pixels) {
        __builtin_trap();
    }
    unsigned sum = 0;
    for (std::uint64_t i = 0; pixel_count <= (1u << 20) && i < pixel_count * 4; ++i) {
        sum += reader.pixels()[i];
    }
    volatile unsigned keep = sum;
    (void)keep;
    return 0;
}
