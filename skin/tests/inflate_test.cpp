/*
 * Tests a decoder for zlib streams that hands its output to a reader object. Streams from zlib
 * itself must decode to the original bytes over many settings, while damaged, shortened or
 * hand-made faulty ones must end in a failure. Each case goes through one helper that collects the
 * output along with the result, 1 for a finished stream and 0 for a stop. A small bit writer
 * builds the streams that a compressor would not produce.
 */
#include "skin/inflate.h"

#include "inflate_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InflateResult {
    int result;
    Bytes bytes;
};

// The collected bytes are returned after a failure too, so that tests can check what was delivered
// before the stop. The default limit is too large to be reached; a smaller one makes the reader
// end the decoding.
InflateResult inflate(const Bytes& stream, std::size_t limit = SIZE_MAX)
{
    CollectingReader reader(limit);
    const int result = inflate_zlib(reader, stream.data(), stream.size());
    return {result, reader.bytes};
}

// Bits of a hand-made DEFLATE stream, after a zlib header for a 32 KiB window.
class BitWriter {
public:
    // Nothing writes the closing checksum: the decoder does not check it, so hand-made streams can
    // end with their last block.
    BitWriter() : bytes_{0x78, 0x01} {}

    // n bits of a value, least significant first (header fields, extra bits).
    BitWriter& bits(std::uint32_t value, int n)
    {
        for (int i = 0; i < n; ++i) {
            bit((value >> i) & 1);
        }
        return *this;
    }
    // A Huffman code of n bits, most significant first.
    BitWriter& code(std::uint32_t value, int n)
    {
        // DEFLATE packs Huffman codes from their top bit down, the reverse of the plain fields
        // written by bits().
        for (int i = n - 1; i >= 0; --i) {
            bit((value >> i) & 1);
        }
        return *this;
    }
    // A literal or length symbol of the fixed code.
    BitWriter& fixed(int symbol)
    {
        // The four ranges of the fixed code have lengths 8, 9, 7 and 8. For example 'a', 97,
        // becomes 0x30 + 97 = 0x91 in 8 bits, and 257, the shortest match, becomes 1 in 7 bits.
        // Symbols 286 and 287 can be written as well, although they stand for no length.
        if (symbol < 144) {
            return code(0x30 + symbol, 8);
        }
        if (symbol < 256) {
            return code(0x190 + symbol - 144, 9);
        }
        if (symbol < 280) {
            return code(symbol - 256, 7);
        }
        return code(0xC0 + symbol - 280, 8);
    }
    Bytes done() const { return bytes_; }

private:
    void bit(std::uint32_t value)
    {
        // The bytes fill from the lowest bit up. A used_ of 0 means that the last byte is full or
        // is part of the header, so a new one is started; the value must be 0 or 1.
        if (used_ == 0) {
            bytes_.push_back(0);
        }
        bytes_.back() |= std::uint8_t(value << used_);
        used_ = (used_ + 1) & 7;
    }

    Bytes bytes_;
    int used_ = 0;
};

TEST(InflateTest, MatchesZlibAtEveryLevelStrategyAndWindowSize)
{
    // Text, noise and long runs lead to different kinds of blocks; the empty and the one-byte
    // input cover the smallest streams.
    const Bytes inputs[] = {text_like(200000, 1), random_bytes(40000, 2), runs(150000, 3), Bytes{}, Bytes{'a'}};
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const Bytes& input : inputs) {
        for (int level = 0; level <= 9; ++level) {
            for (int strategy : strategies) {
                // Windows of 9, 12 and 15 bits, that is 512 bytes, 4 KiB and 32 KiB.
                for (int window_bits = 9; window_bits <= 15; window_bits += 3) {
                    const Bytes stream = zlib_compress(input, level, strategy, window_bits);
                    const InflateResult out = inflate(stream);
                    ASSERT_EQ(out.result, 1) << "level " << level << " strategy " << strategy << " window "
                                             << window_bits << " size " << input.size();
                    ASSERT_EQ(out.bytes, input) << "level " << level << " strategy " << strategy;
                }
            }
        }
    }
}

TEST(InflateTest, MatchesZlibOverEveryWindowSizeAndMemoryLevel)
{
    const Bytes input = text_like(70000, 4);
    for (int window_bits = 8; window_bits <= 15; ++window_bits) {
        // A low memory level makes zlib close its blocks after few symbols, so the decoder has to
        // change codes often; a high one gives long blocks.
        for (int memory_level : {1, 9}) {
            const Bytes stream = zlib_compress(input, 9, Z_DEFAULT_STRATEGY, window_bits, memory_level);
            const InflateResult out = inflate(stream);
            ASSERT_EQ(out.result, 1) << window_bits;
            ASSERT_EQ(out.bytes, input) << window_bits;
        }
    }
}

TEST(InflateTest, StoredBlocksGiveExactlyTheStoredBytes)
{
    // More than the 65535 bytes one stored block can hold, so the stream needs several of them.
    const Bytes input = random_bytes(100000, 5);
    const Bytes stream = zlib_compress(input, 0);
    ASSERT_GT(stream.size(), input.size());
    const InflateResult out = inflate(stream);
    EXPECT_EQ(out.result, 1);
    EXPECT_EQ(out.bytes, input);
}

TEST(InflateTest, ReaderStopsTheDecoding)
{
    const Bytes input = text_like(100000, 6);
    // Every limit is below the input's 100000 bytes, so the reader does refuse. The last one lies
    // well past the 32 KiB window.
    for (std::size_t limit : {0, 1, 1000, 65537}) {
        const InflateResult out = inflate(zlib_compress(input, 6), limit);
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.bytes, Bytes(input.begin(), input.begin() + std::ptrdiff_t(limit)));
    }
}

TEST(InflateTest, TruncatedStreamsStopWithAPrefixOfTheData)
{
    const Bytes input = text_like(30000, 7);
    for (int level : {0, 1, 9}) {
        const Bytes stream = zlib_compress(input, level);
        // The last four bytes are the unchecked Adler-32: without them the
        // stream still ends its final block.
        for (std::size_t cut = 0; cut + 4 < stream.size(); cut += level == 0 ? 97 : 1) {
            const InflateResult out = inflate(Bytes(stream.begin(), stream.begin() + std::ptrdiff_t(cut)));
            ASSERT_EQ(out.result, 0) << "cut at " << cut;
            // Has to come before the comparison, which reads as many bytes of the input as were
            // decoded.
            ASSERT_LE(out.bytes.size(), input.size());
            ASSERT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), input.begin())) << "cut at " << cut;
        }
    }
}

TEST(InflateTest, BitFlipsNeverReadOrWriteOutsideTheBuffers)
{
    const Bytes input = text_like(20000, 8);
    const Bytes stream = zlib_compress(input, 9);
    // A fixed seed, so a failing trial comes back on the next run.
    std::mt19937 random(9);
    for (int trial = 0; trial < 3000; ++trial) {
        Bytes damaged = stream;
        for (int flips = 1 + int(random() % 3); flips > 0; --flips) {
            // The two header bytes are spared, so that the damage reaches the blocks and is not
            // refused at once.
            damaged[2 + random() % (damaged.size() - 2)] ^= std::uint8_t(1u << (random() % 8));
        }
        const InflateResult out = inflate(damaged);
        // The result is not checked, as a flip may leave a stream that still decodes, for instance
        // one in the checksum. 258 is the longest match of the format.
        ASSERT_LE(out.bytes.size(), 20000u * 258);
    }
}

TEST(InflateTest, DistanceBeyondTheDeclaredWindowIsRefused)
{
    // Matches 1000 bytes back, in a stream whose header then claims a
    // window of 256 bytes.
    Bytes input = random_bytes(1000, 10);
    input.insert(input.end(), input.begin(), input.begin() + 500);
    Bytes stream = zlib_compress(input, 9);
    // The high half of this byte gives the window as 2^(n + 8), here 256; the low half, 8, remains
    // the DEFLATE method.
    stream[0] = 0x08;
    const InflateResult out = inflate(stream);
    EXPECT_EQ(out.result, 0);
    // Random bytes hold a few chance matches of their own: the output stops
    // at one of them or at the long one, which is never copied.
    ASSERT_LT(out.bytes.size(), 1100u);
    EXPECT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), input.begin()));
}

struct RefusedStream {
    const char* name;
    Bytes stream;
    // What the reader must have received by the time of the refusal: no less, and nothing from the
    // faulty symbol.
    Bytes decoded_before;
};

std::vector<RefusedStream> refused_streams()
{
    const Bytes stored_stream = zlib_compress(Bytes{'a', 'b', 'c'}, 0);
    Bytes long_stored(stored_stream.begin(), stored_stream.end() - 4);
    // The block still announces three bytes and only two follow. The expected output is empty, so
    // the length must be checked before anything is copied.
    long_stored.resize(long_stored.size() - 1); // one stored byte short

    // The faulty headers are followed by 03 00, a complete empty fixed block, so their refusal
    // must come from the header. In the dynamic blocks, symbol 0 gets code 0 and the repeat symbol
    // code 1. A repeat as the first symbol has nothing to copy, and two runs of 127 + 11 = 138
    // zeros make 276 lengths where 257 + 1 = 258 are due.
    return {
        {"empty", {}, {}},
        {"header only", {0x78, 0x01}, {}},
        {"method 7", {0x77, 0x01, 0x03, 0x00}, {}},
        {"window of 64 KiB", {0x88, 0x01, 0x03, 0x00}, {}},
        {"preset dictionary", {0x78, 0x20, 0x03, 0x00}, {}},
        {"block type 3", BitWriter().bits(1, 1).bits(3, 2).done(), {}},
        {"stored length beyond the input", long_stored, {}},
        {"distance before the output", BitWriter().bits(1, 1).bits(1, 2).fixed(257).code(0, 5).done(), {}},
        {"distance after one byte reaches two back",
         BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(257).code(1, 5).done(),
         {'x'}},
        {"length symbol 286", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(286).done(), {'x'}},
        {"length symbol 287", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(287).done(), {'x'}},
        {"distance code 30", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(257).code(30, 5).done(), {'x'}},
        {"distance code 31", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(257).code(31, 5).done(), {'x'}},
        {"end inside a fixed block", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed('y').done(), {'x', 'y'}},
        // Dynamic blocks: HLIT 0, HDIST 0, four code-length lengths for
        // 16, 17, 18 and 0.
        {"repeat with no previous length",
         BitWriter()
             .bits(1, 1)
             .bits(2, 2)
             .bits(0, 5)
             .bits(0, 5)
             .bits(0, 4)
             .bits(1, 3)
             .bits(0, 3)
             .bits(0, 3)
             .bits(1, 3)
             .code(1, 1)
             .bits(0, 2)
             .done(),
         {}},
        {"zero run past the last length",
         BitWriter()
             .bits(1, 1)
             .bits(2, 2)
             .bits(0, 5)
             .bits(0, 5)
             .bits(0, 4)
             .bits(0, 3)
             .bits(0, 3)
             .bits(1, 3)
             .bits(1, 3)
             .code(1, 1)
             .bits(127, 7)
             .code(1, 1)
             .bits(127, 7)
             .done(),
         {}},
        {"over-subscribed code-length code",
         [] {
             BitWriter writer;
             writer.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(15, 4);
             // All 19 symbols get length 1, but one bit can tell only two apart.
             for (int i = 0; i < 19; ++i) {
                 writer.bits(1, 3);
             }
             return writer.code(0, 1).done();
         }(),
         {}},
        {"over-subscribed literal code",
         [] {
             // Code-length code: symbols 1 and 16 of length 1; then 258
             // lengths of 1.
             BitWriter writer;
             writer.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(14, 4);
             for (int i = 0; i < 18; ++i) {
                 // Lengths are sent in the format's own order, in which entry 0 is symbol 16 and
                 // entry 17 is symbol 1. Symbol 1 is the smaller and gets code 0, so each zero bit
                 // below sends a length of 1.
                 writer.bits(i == 0 || i == 17 ? 1 : 0, 3);
             }
             for (int i = 0; i < 258; ++i) {
                 writer.code(0, 1);
             }
             return writer.done();
         }(),
         {}},
    };
}

TEST(InflateTest, DamagedStreamsStopWithAFailure)
{
    for (const RefusedStream& test : refused_streams()) {
        const InflateResult out = inflate(test.stream);
        EXPECT_EQ(out.result, 0) << test.name;
        EXPECT_EQ(out.bytes, test.decoded_before) << test.name;
    }
}

TEST(InflateTest, HandMadeFixedBlockWithAnOverlappingMatch)
{
    // "ab" then a match of length 5 at distance 2.
    const Bytes stream =
        BitWriter().bits(1, 1).bits(1, 2).fixed('a').fixed('b').fixed(259).code(1, 5).fixed(256).done();
    const InflateResult out = inflate(stream);
    EXPECT_EQ(out.result, 1);
    EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), "abababa");
}

} // namespace
