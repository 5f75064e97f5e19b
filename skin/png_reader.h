// A PNG file's chunks, and the inflation of its image data into a stream of
// bytes handed to a subclass.
//
// The reader keeps the header, the palette, the transparency chunk and the
// gamma, joins the image data chunks and inflates them once; every
// decompressed byte goes to put_byte (or put_bytes, in runs) in order. No
// CRC and no Adler-32 is checked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int compression_method = 0;
    int filter_method = 0;
    int interlace_method = 0;

    // From the 13 bytes of an IHDR chunk.
    void read(const std::uint8_t* data);
};

struct PngPalette {
    int count = 0;
    // count x 3 bytes: red, green, blue.
    std::vector<std::uint8_t> entries;

    // False when the length is not a multiple of 3; otherwise the entries
    // are replaced (a length of 0 leaves none).
    bool assign(std::uint32_t length, const std::uint8_t* data);
};

class PngReader {
public:
    // Means "no key" in the transparency key fields.
    static constexpr int no_key = 2147483647;

    PngReader() = default;
    virtual ~PngReader() = default;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // 1 after the chunks were read, whether the image data decoded or not;
    // -1 when the file cannot be opened, is not a PNG, or has a bad palette.
    // The path is 8-bit text in the device's code page.
    int read_file(const char* path);
    // The same over a file image held in memory.
    int read_memory(const std::uint8_t* data, std::size_t size);

    // The decoding stage. Each returns 1 to go on and anything else to stop;
    // the base accepts everything and drops the bytes.
    virtual int begin() { return 1; }
    virtual int put_byte(std::uint8_t byte);
    // A run of bytes, the same as put_byte on each in turn; a subclass may
    // take runs faster.
    virtual int put_bytes(const std::uint8_t* bytes, std::size_t count);
    virtual int end() { return 1; }

    void reset_keys();
    // tRNS by the colour type: grey and RGB keys, or palette alphas.
    void read_transparency(std::uint32_t length, const std::uint8_t* data, int colour_type);

    const PngHeader& header() const { return header_; }
    const PngPalette& palette() const { return palette_; }
    int gamma() const { return gamma_; }
    // Keys 0, 1, 2: grey (key 0) or red, green, blue levels; no_key for none.
    int key(int index) const { return keys_[std::size_t(index)]; }
    // A palette entry's alpha: its tRNS value, 255 beyond the chunk.
    std::uint8_t palette_alpha(int index) const { return palette_alpha_[std::size_t(index)]; }

protected:
    PngHeader header_;
    PngPalette palette_;
    std::array<int, 3> keys_{no_key, no_key, no_key};
    int gamma_ = 100000;
    std::array<std::uint8_t, 256> palette_alpha_ = all_opaque();

private:
    static std::array<std::uint8_t, 256> all_opaque();
};

std::uint32_t read_u32_be(const std::uint8_t* bytes);
