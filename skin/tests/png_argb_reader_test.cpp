/*
 * Checks PngArgbReader by comparing its output, four bytes per pixel in red, green, blue, alpha
 * order from the top row down, with libpng's decoding or with bytes worked out by hand. Test files
 * come from two sources: make_png_image and write_png give files as libpng writes them, while
 * ChunkFile strings chunks together for contents that libpng would refuse to write. Most tests
 * pass the file to decode, which runs a fresh reader and copies out its result, size and pixels.
 * The others hold a reader themselves, to read from the device root or to call its further methods
 * after read_memory.
 */
#include "skin/png_argb_reader.h"

#include "png_test_support.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Decoded {
    int result;
    int width;
    int height;
    Bytes pixels;
};

// The pixel count comes from the reader's own width and height, so a file it refuses, with width
// 0, gives empty pixels. The bytes are copied because the reader ends with this function.
Decoded decode(const Bytes& file)
{
    PngArgbReader reader;
    const int result = reader.read_memory(file.data(), file.size());
    const std::size_t size = std::size_t(reader.width()) * std::size_t(reader.height()) * 4;
    return {result, reader.width(), reader.height(), Bytes(reader.pixels(), reader.pixels() + size)};
}

std::string kind(const PngImage& image)
{
    return "colour type " + std::to_string(image.colour_type) + " depth " + std::to_string(image.bit_depth) +
           (image.interlaced ? " interlaced " : " ") + std::to_string(image.width) + "x" + std::to_string(image.height);
}

// A PNG file put together chunk by chunk, for files libpng would not write.
struct ChunkFile {
    static constexpr std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    Bytes bytes = Bytes(std::begin(signature), std::end(signature));

    // Appends one chunk: length, type, data and a CRC of four zero bytes. It returns the object
    // itself so that calls chain; on a temporary, the resulting bytes must be used or copied
    // within the same full expression.
    ChunkFile& chunk(const char* type, const Bytes& data)
    {
        const std::uint32_t length = std::uint32_t(data.size());
        // PNG stores numbers with the high byte first, so a length of 13 becomes 0, 0, 0, 13.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(std::uint8_t(length >> shift));
        }
        // Takes exactly four characters and leaves out the terminating null, so type must be at
        // least that long.
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        bytes.insert(bytes.end(), 4, 0); // CRC, never checked
        return *this;
    }
    // Size parameters are unsigned 32-bit so that a test can state sizes no int holds, such as
    // 0xFFFFFFFF. The two fixed zeros are the compression and filter methods, the only values PNG
    // defines for them.
    ChunkFile& header(std::uint32_t width, std::uint32_t height, int depth, int colour_type, int interlace = 0)
    {
        return chunk("IHDR", {std::uint8_t(width >> 24), std::uint8_t(width >> 16), std::uint8_t(width >> 8),
                              std::uint8_t(width), std::uint8_t(height >> 24), std::uint8_t(height >> 16),
                              std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(depth),
                              std::uint8_t(colour_type), 0, 0, std::uint8_t(interlace)});
    }
    // The raw bytes must already hold a filter type before each row: {0, 0, 128, 255} is one grey
    // row of three pixels with filter 0.
    ChunkFile& image_data(const Bytes& raw) { return chunk("IDAT", zlib_compress(raw, 6)); }
    ChunkFile& end() { return chunk("IEND", {}); }
};

// Pairs of colour type and bit depth. With the seven in RefusesTheKindsItDoesNotDecode they make
// up the fifteen pairs the PNG standard allows, so a newly supported kind moves from that list to
// this one.
const struct {
    int colour_type;
    int bit_depth;
} accepted_kinds[] = {{0, 1}, {0, 8}, {2, 8}, {2, 16}, {3, 4}, {3, 8}, {4, 8}, {6, 8}};

TEST(PngArgbReaderTest, DecodesEveryAcceptedKindLikeLibpng)
{
    // Narrow sizes leave some interlace passes empty, and widths such as 17 leave unused bits in
    // the last byte of a row at depths 1 and 4.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {3, 5}, {7, 9}, {17, 13}, {33, 40}, {130, 3}};
    unsigned seed = 1;
    for (const auto& accepted : accepted_kinds) {
        for (bool interlaced : {false, true}) {
            for (const auto& [width, height] : sizes) {
                const PngImage image =
                    make_png_image(width, height, accepted.colour_type, accepted.bit_depth, interlaced, seed++);
                const Bytes file = write_png(image);
                const auto expected = libpng_decode(file);
                ASSERT_TRUE(expected) << kind(image);
                const Decoded ours = decode(file);
                ASSERT_EQ(ours.result, 1) << kind(image);
                ASSERT_EQ(ours.width, width) << kind(image);
                ASSERT_EQ(ours.height, height) << kind(image);
                ASSERT_EQ(ours.pixels, expected->pixels) << kind(image);
            }
        }
    }
}

TEST(PngArgbReaderTest, TransparencyLikeLibpng)
{
    struct Case {
        int colour_type;
        int bit_depth;
        // As the chunk stores it: for grey and RGB a key of two bytes per sample, high byte first;
        // for a palette one alpha byte per entry.
        Bytes transparency;
    } cases[] = {
        {0, 8, {0, 0}},                 // grey key 0: black is transparent
        {0, 8, {0, 0x2A}},              // a grey level that occurs
        {2, 8, {0, 255, 0, 0, 0, 255}}, // magenta
        {2, 8, {0, 7, 0, 14, 0, 21}},
        {2, 16, {0x07, 0x00, 0x0E, 0x01, 0x15, 0x02}},
        {3, 8, {0, 128, 255, 17}}, // first four entries with their own alphas
        {3, 4, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160}},
    };
    unsigned seed = 100;
    for (const Case& test : cases) {
        for (bool interlaced : {false, true}) {
            PngImage image = make_png_image(24, 19, test.colour_type, test.bit_depth, interlaced, seed++);
            // Make sure the key occurs.
            if (test.colour_type == 2) {
                const std::size_t sample = std::size_t(test.bit_depth / 8);
                for (std::size_t i = 0; i < 3 * sample; ++i) {
                    // Writes the key into the first pixel. At depth 8 only the low byte of each
                    // pair counts, so i = 0, 1, 2 reads bytes 1, 3 and 5; at depth 16 all six
                    // bytes are copied as they stand.
                    image.rows[i] = test.transparency[i + (sample == 1 ? i + 1 : 0)];
                }
            } else if (test.colour_type == 0) {
                // One byte is one pixel at depth 8, so this puts the key's low byte into the sixth
                // pixel of row 0. Palette images need no such step, since their alphas belong to
                // entries.
                image.rows[5] = test.transparency[1];
            }
            image.transparency = test.transparency;
            const Bytes file = write_png(image);
            const auto expected = libpng_decode(file);
            ASSERT_TRUE(expected);
            const Decoded ours = decode(file);
            ASSERT_EQ(ours.pixels, expected->pixels) << kind(image);
        }
    }
}

TEST(PngArgbReaderTest, KeyedPixelsHaveAlphaZeroAndTheRestAreOpaque)
{
    // Grey key 0 over a row of black, grey and white; magenta key in RGB.
    const Decoded grey =
        decode(ChunkFile().header(3, 1, 8, 0).chunk("tRNS", {0, 0}).image_data({0, 0, 128, 255}).end().bytes);
    EXPECT_EQ(grey.pixels, (Bytes{0, 0, 0, 0, 128, 128, 128, 255, 255, 255, 255, 255}));

    const Decoded rgb = decode(ChunkFile()
                                   .header(2, 1, 8, 2)
                                   .chunk("tRNS", {0, 255, 0, 0, 0, 255})
                                   .image_data({0, 255, 0, 255, 255, 0, 254})
                                   .end()
                                   .bytes);
    // The second pixel misses the key by one in blue, 254 against 255, and stays opaque: all three
    // samples must match.
    EXPECT_EQ(rgb.pixels, (Bytes{255, 0, 255, 0, 255, 0, 254, 255}));
}

TEST(PngArgbReaderTest, RefusesTheKindsItDoesNotDecode)
{
    const struct {
        int colour_type;
        int bit_depth;
    } refused[] = {{0, 2}, {0, 4}, {0, 16}, {3, 1}, {3, 2}, {4, 16}, {6, 16}};
    for (const auto& kind_of : refused) {
        PngImage image = make_png_image(5, 4, kind_of.colour_type, kind_of.bit_depth, false, 7);
        if (kind_of.colour_type == 3) {
            // make_png_image gives 16 entries below depth 8, but a PNG palette may hold no more
            // than 2 to the power of the depth: 6 bytes for depth 1, 12 for depth 2.
            image.palette.resize(3 * (1u << kind_of.bit_depth));
        }
        const Bytes file = write_png(image);
        ASSERT_TRUE(libpng_decode(file)) << "libpng reads it";
        const Decoded ours = decode(file);
        // An undecoded kind still returns 1, and only the zero size tells it apart. A caller that
        // checks the result alone would take it for a picture.
        EXPECT_EQ(ours.result, 1);
        EXPECT_EQ(ours.width, 0) << kind_of.colour_type << "/" << kind_of.bit_depth;
        EXPECT_EQ(ours.height, 0);
    }
    // No header at all.
    EXPECT_EQ(decode(ChunkFile().image_data({0, 1, 2}).end().bytes).width, 0);
}

TEST(PngArgbReaderTest, InterlacedImageEqualsItsNonInterlacedTwin)
{
    const PngImage plain = make_png_image(8, 8, 6, 8, false, 42);
    PngImage interlaced = plain;
    // Only the flag changes: rows stay in plain top-down order, and libpng spreads them over the
    // passes when writing.
    interlaced.interlaced = true;
    const Decoded a = decode(write_png(plain));
    const Decoded b = decode(write_png(interlaced));
    EXPECT_EQ(a.pixels, b.pixels);
    // Colour type 6 at depth 8 stores samples in the reader's output order, so the raw rows serve
    // as the expected pixels without libpng's decoding.
    EXPECT_EQ(Bytes(plain.rows.begin(), plain.rows.end()), a.pixels);
}

TEST(PngArgbReaderTest, RefusedFiles)
{
    platform::testing::TempDeviceRoot root;
    const Bytes good = write_png(make_png_image(4, 4, 2, 8, false, 3));
    root.write_file("good.png", std::string(good.begin(), good.end()));
    Bytes bad_signature = good;
    bad_signature[1] = 'Q';
    root.write_file("bad.png", std::string(bad_signature.begin(), bad_signature.end()));

    PngArgbReader missing;
    // A missing file and a wrong signature give the same result, -1.
    EXPECT_EQ(missing.read_file("\\none.png"), -1);
    PngArgbReader wrong;
    EXPECT_EQ(wrong.read_file("\\bad.png"), -1);
    EXPECT_EQ(wrong.width(), 0);
    PngArgbReader fine;
    EXPECT_EQ(fine.read_file("\\good.png"), 1);
    EXPECT_EQ(fine.width(), 4);

    const Decoded bad_palette =
        decode(ChunkFile().header(1, 1, 8, 3).chunk("PLTE", {1, 2, 3, 4}).image_data({0, 0}).end().bytes);
    // Four bytes are not a whole number of three-byte entries. Unlike an undecoded kind, a
    // malformed palette makes the result itself -1.
    EXPECT_EQ(bad_palette.result, -1);
    EXPECT_EQ(bad_palette.width, 0);
}

TEST(PngArgbReaderTest, SizesBeyondTheLimitAreRefusedBeforeAllocating)
{
    // The sizes probe the arithmetic as well as the limit: 0x40000000 x 4 at four bytes a pixel is
    // 2^34, which wraps to 0 in 32 bits. 2^13 x 2^12 does not wrap but would need 128 MiB. A zero
    // side is refused in the same way.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu}, {0x40000000u, 4}, {1u << 13, 1u << 12}, {0, 5}, {5, 0}};
    for (const auto& [width, height] : sizes) {
        const Decoded out = decode(ChunkFile().header(width, height, 8, 6).image_data({0, 1, 2, 3, 4}).end().bytes);
        EXPECT_EQ(out.result, 1);
        EXPECT_EQ(out.width, 0) << width << "x" << height;
    }
}

TEST(PngArgbReaderTest, StopsWhereTheDataGoesWrong)
{
    // Row 0 decodes; row 1 has filter type 5: it and the rest stay zero.
    const Decoded bad_filter =
        decode(ChunkFile().header(2, 3, 8, 0).image_data({0, 10, 20, 5, 30, 40, 0, 50, 60}).end().bytes);
    EXPECT_EQ(bad_filter.pixels,
              (Bytes{10, 10, 10, 255, 20, 20, 20, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A preset dictionary: the image has its size but no decoded pixel.
    Bytes stream = zlib_compress({0, 1, 2, 3}, 6);
    // Sets the flag in the second byte of the zlib header that announces a preset dictionary.
    stream[1] |= 0x20;
    const Decoded dictionary = decode(ChunkFile().header(3, 1, 8, 0).chunk("IDAT", stream).end().bytes);
    EXPECT_EQ(dictionary.width, 3);
    EXPECT_EQ(dictionary.pixels, Bytes(12, 0));

    // A palette index beyond the palette leaves its pixel unwritten.
    const Decoded beyond =
        decode(ChunkFile().header(2, 1, 8, 3).chunk("PLTE", {9, 8, 7}).image_data({0, 0, 1}).end().bytes);
    EXPECT_EQ(beyond.pixels, (Bytes{9, 8, 7, 255, 0, 0, 0, 0}));

    // Extra data after the last row is not decoded: the reader stops.
    PngArgbReader reader;
    const Bytes file = ChunkFile().header(1, 1, 8, 0).image_data({0, 77, 0, 99}).end().bytes;
    reader.read_memory(file.data(), file.size());
    EXPECT_EQ(reader.pixels()[0], 77);
    // With its single row filled, the reader answers 0 to a further byte offered directly.
    EXPECT_EQ(reader.put_byte(0), 0);
}

TEST(PngArgbReaderTest, AStreamCutInsideARowKeepsTheRowsWholePixels)
{
    // 4 x 2 RGB: row 0 whole, then a filter byte and one and a half pixels.
    const Bytes raw = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 20, 21, 22, 23};
    // The zlib stream itself is complete; it is the data it inflates to that ends inside the
    // second row.
    Bytes stream = zlib_compress(raw, 0);
    const Decoded out = decode(ChunkFile().header(4, 2, 8, 2).chunk("IDAT", stream).end().bytes);
    ASSERT_EQ(out.width, 4);
    const Bytes second_row(out.pixels.begin() + 16, out.pixels.end());
    // Filter 2 adds the byte above: 20 + 1, 21 + 2 and 22 + 3 give 21, 23, 25. The fourth byte,
    // 23, starts a pixel that is never completed, so it leaves no trace.
    EXPECT_EQ(second_row, (Bytes{21, 23, 25, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A row cut before its first whole pixel converts nothing.
    const Bytes cut = zlib_compress({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2}, 0);
    const Decoded none = decode(ChunkFile().header(3, 2, 8, 6).chunk("IDAT", cut).end().bytes);
    EXPECT_EQ(Bytes(none.pixels.begin() + 12, none.pixels.end()), Bytes(12, 0));
}

TEST(PngArgbReaderTest, TruncatedAndBitFlippedFilesDecodeSafely)
{
    for (const auto& accepted : accepted_kinds) {
        for (bool interlaced : {false, true}) {
            const PngImage image = make_png_image(19, 23, accepted.colour_type, accepted.bit_depth, interlaced, 5);
            const Bytes file = write_png(image);
            const Decoded whole = decode(file);
            // Every pixel of a truncated file is either decoded right or 0.
            for (std::size_t cut = 0; cut < file.size(); cut += 3) {
                const Decoded part = decode(Bytes(file.begin(), file.begin() + std::ptrdiff_t(cut)));
                // The cut fell before a usable header, so there are no pixels to compare.
                if (part.width == 0) {
                    continue;
                }
                for (std::size_t i = 0; i < part.pixels.size(); i += 4) {
                    const bool zero = part.pixels[i] == 0 && part.pixels[i + 1] == 0 && part.pixels[i + 2] == 0 &&
                                      part.pixels[i + 3] == 0;
                    ASSERT_TRUE(zero || std::equal(part.pixels.begin() + std::ptrdiff_t(i),
                                                   part.pixels.begin() + std::ptrdiff_t(i + 4),
                                                   whole.pixels.begin() + std::ptrdiff_t(i)))
                        << kind(image) << " cut at " << cut;
                }
            }
            // Seeded from the file's size, so a given file meets the same damage on each run and a
            // failure can be repeated.
            std::mt19937 random(unsigned(file.size()));
            for (int trial = 0; trial < 300; ++trial) {
                Bytes damaged = file;
                // Flips one bit past the eight signature bytes; a hit on those would end the read
                // at once and leave the decoder untried.
                damaged[8 + random() % (damaged.size() - 8)] ^= std::uint8_t(1u << (random() % 8));
                // A flipped bit may yield different pixels or none, so nothing is compared: the
                // call only has to return.
                decode(damaged);
            }
        }
    }
}

TEST(PngArgbReaderTest, CopiesToABottomUpDibInBlueGreenRedAlpha)
{
    PngArgbReader reader;
    const Bytes file = ChunkFile()
                           .header(2, 2, 8, 6)
                           .image_data({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 12, 13, 14, 15, 16})
                           .end()
                           .bytes;
    reader.read_memory(file.data(), file.size());
    Bytes dib(16);
    reader.copy_to_dib(dib.data());
    // The bottom row comes first and red and blue change places: 9, 10, 11, 12 turns into 11, 10,
    // 9, 12. The caller provides the buffer, here 2 x 2 x 4 bytes.
    EXPECT_EQ(dib, (Bytes{11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}));
    reader.flip_rows();
    // Red still comes first here, which also shows that copy_to_dib left the reader's own pixels
    // alone; flip_rows reverses the row order in place.
    EXPECT_EQ(Bytes(reader.pixels(), reader.pixels() + 16),
              (Bytes{9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
