// The skin library's inflate and PNG decoder beside zlib and libpng, on the
// same files in one run: a large photo-like picture and a small icon set.
// Inflate is also measured with the codes walked bit by bit through a tree,
// the other way of decoding them. After the table, the speed ratios.
#include "skin/inflate.h"
#include "skin/png_argb_reader.h"
#include "skin/tests/png_test_support.h"

#include "tree_walk_inflate.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Two sets of generated PNG files feed five benchmarks: three inflate the joined IDAT data of each
// file and two decode the whole file. The sets are built once, on first use and before any timing
// loop, and each benchmark picks one by its argument: 0 for the photo, 1 for the icons. All rates
// count inflated bytes, whichever stage is timed. The reporter stores each run's time under its
// name, and main looks the names up afterwards to print the ratios.
struct PngFile {
    Bytes file;
    Bytes image_data; // the joined IDAT chunks
    std::size_t inflated_size;
};

// Reads a big-endian number: 00 00 01 02 gives 258. The first byte is widened to unsigned before
// the shift because a value of 128 or more would not fit a signed int once moved up by 24 bits.
std::uint32_t u32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

Bytes joined_image_data(const Bytes& file)
{
    Bytes data;
    // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its data (length, type
    // and checksum), so an empty one such as IEND still meets the condition.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = u32(&file[at]);
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            // A writer may split the zlib stream over several IDAT chunks, so their data is joined
            // in file order, without the chunk headers and checksums.
            data.insert(data.end(), file.begin() + std::ptrdiff_t(at + 8),
                        file.begin() + std::ptrdiff_t(at + 8 + length));
        }
        // An IHDR chunk with its 13 data bytes moves the position from 8 to 33.
        at += 12 + length;
    }
    return data;
}

// A test image written by libpng, with its zlib stream and its size inflated.
PngFile png_file(int width, int height, int colour_type, const Bytes& rows, const Bytes& palette = {},
                 const Bytes& alphas = {})
{
    PngImage image;
    image.width = width;
    image.height = height;
    image.colour_type = colour_type;
    image.rows = rows;
    image.palette = palette;
    image.transparency = alphas;
    const Bytes file = write_png(image);
    // Each row is preceded by a filter byte in the zlib stream, hence the + 1: an RGBA icon of 32
    // x 32 inflates to 32 * (128 + 1) = 4128 bytes. The inflate benchmarks size their output by
    // this number.
    return {file, joined_image_data(file), std::size_t(height) * (png_row_bytes(image) + 1)};
}

// Smooth shapes with sensor-like noise: compresses about as a photo does.
std::vector<PngFile> photo()
{
    const int width = 1600;
    const int height = 1200;
    std::mt19937 random(1);
    Bytes rows;
    rows.reserve(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The waves differ in frequency and phase from channel to channel. They stay
                // between 28 and 228, and the noise adds -4 to 4, so the clamp leaves these values
                // as they are.
                const double v = 128 + 60 * std::sin(x * 0.004 * (c + 1) + y * 0.003) +
                                 40 * std::cos(std::hypot(x - 800.0, y - 500.0) * 0.01 + c);
                rows.push_back(std::uint8_t(std::clamp(v + int(random() % 9) - 4, 0.0, 255.0)));
            }
        }
    }
    return {png_file(width, height, 2, rows)};
}

// 40 icons of 32 x 32: RGBA with soft edges, palette with transparency, and
// grey with alpha.
std::vector<PngFile> icons()
{
    std::vector<PngFile> set;
    std::mt19937 random(2);
    for (int i = 0; i < 40; ++i) {
        // Of every four icons two are RGBA, one has a palette and one is grey with alpha: 20, 10
        // and 10 of the 40.
        const int kind = i % 4;
        Bytes rows;
        Bytes palette;
        Bytes alphas;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const double r = std::hypot(x - 15.5, y - 15.5);
                // Alpha is full up to a radius of about 10.8 and falls to 0 at 14; at radius 12 it
                // is 160.
                const std::uint8_t inside = std::uint8_t(std::clamp((14 - r) * 80, 0.0, 255.0));
                if (kind < 2) {
                    rows.insert(rows.end(),
                                {std::uint8_t(x * 8 + i), std::uint8_t(y * 8), std::uint8_t(200 - i), inside});
                } else if (kind == 2) {
                    // Index 0 is kept for the outside of the disc. Inside, blocks of 4 x 4 pixels
                    // take indices 1 to 15, which stay within the 16 palette entries made below.
                    rows.push_back(std::uint8_t(r < 14 ? (x / 4 + y / 4) % 15 + 1 : 0));
                } else {
                    rows.insert(rows.end(), {std::uint8_t(255 - x * 4), inside});
                }
            }
        }
        if (kind == 2) {
            for (int e = 0; e < 16 * 3; ++e) {
                palette.push_back(std::uint8_t(random()));
            }
            // A single alpha value makes entry 0 transparent; PNG treats palette entries without
            // one as opaque.
            alphas = {0};
        }
        // PNG colour types: 6 is RGBA, 3 is palette and 4 is grey with alpha.
        set.push_back(png_file(32, 32, kind < 2 ? 6 : kind == 2 ? 3 : 4, rows, palette, alphas));
    }
    return set;
}

const std::vector<PngFile>& files(int set)
{
    // The first call builds both sets, whichever is asked for. Callers make it before their loops
    // and may keep the reference until the program exits.
    static const std::vector<PngFile> photo_set = photo();
    static const std::vector<PngFile> icon_set = icons();
    return set == 0 ? photo_set : icon_set;
}

std::int64_t inflated_bytes(const std::vector<PngFile>& set)
{
    std::int64_t total = 0;
    for (const PngFile& f : set) {
        total += std::int64_t(f.inflated_size);
    }
    return total;
}

// A sink of fixed size for inflate_zlib: it answers 1 when the bytes were stored and 0, storing
// nothing, when they do not fit.
class BufferReader : public PngReader {
public:
    explicit BufferReader(std::size_t size) : bytes(size) {}
    int put_byte(std::uint8_t byte) override { return put_bytes(&byte, 1); }
    int put_bytes(const std::uint8_t* data, std::size_t count) override
    {
        // used never exceeds the buffer's size, so the subtraction cannot wrap, whereas used +
        // count could for a huge count.
        if (count > bytes.size() - used) {
            return 0;
        }
        std::memcpy(bytes.data() + used, data, count);
        used += count;
        return 1;
    }
    Bytes bytes;
    std::size_t used = 0;
};

void BM_inflate_ours(benchmark::State& state)
{
    const auto& set = files(int(state.range(0)));
    for (auto _ : state) {
        for (const PngFile& f : set) {
            BufferReader reader(f.inflated_size);
            if (inflate_zlib(reader, f.image_data.data(), f.image_data.size()) != 1) {
                state.SkipWithError("inflate failed");
            }
            benchmark::DoNotOptimize(reader.bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * inflated_bytes(set));
}

void BM_inflate_tree_walk(benchmark::State& state)
{
    const auto& set = files(int(state.range(0)));
    for (auto _ : state) {
        for (const PngFile& f : set) {
            Bytes out;
            // Reserves the known output size up front, so that output within it causes no
            // reallocation in the timed loop.
            out.reserve(f.inflated_size);
            if (tree_walk::inflate(f.image_data.data(), f.image_data.size(), out) != 1) {
                state.SkipWithError("tree walk failed");
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * inflated_bytes(set));
}

void BM_inflate_zlib(benchmark::State& state)
{
    const auto& set = files(int(state.range(0)));
    for (auto _ : state) {
        for (const PngFile& f : set) {
            Bytes out(f.inflated_size);
            // Passed in as the room available; uncompress overwrites it with the number of bytes
            // written, so it is set anew for each file.
            uLongf size = uLongf(out.size());
            if (uncompress(out.data(), &size, f.image_data.data(), uLong(f.image_data.size())) != Z_OK) {
                state.SkipWithError("zlib failed");
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * inflated_bytes(set));
}

void BM_png_ours(benchmark::State& state)
{
    const auto& set = files(int(state.range(0)));
    for (auto _ : state) {
        for (const PngFile& f : set) {
            PngArgbReader reader;
            reader.read_memory(f.file.data(), f.file.size());
            benchmark::DoNotOptimize(reader.pixels());
        }
    }
    state.SetBytesProcessed(state.iterations() * inflated_bytes(set));
}

void BM_png_libpng(benchmark::State& state)
{
    const auto& set = files(int(state.range(0)));
    for (auto _ : state) {
        for (const PngFile& f : set) {
            const std::optional<RgbaImage> image = libpng_decode(f.file);
            if (!image) {
                state.SkipWithError("libpng failed");
            }
            benchmark::DoNotOptimize(image->pixels.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * inflated_bytes(set));
}

// The argument becomes part of the run's name, as in "BM_inflate_ours/0", which main looks up as
// text: a renamed benchmark must be renamed there too. All five share one time unit, as the ratios
// divide the stored times directly.
BENCHMARK(BM_inflate_ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_inflate_tree_walk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_inflate_zlib)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_libpng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // A later run with the same name replaces the earlier time.
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Has to come before the ratios, since the reporter's map is filled during this call.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* const sets[] = {"photo 1600x1200 RGB", "40 icons 32x32"};
    std::printf("\nSpeed relative to the reference (above 1 = faster than it):\n");
    for (int set = 0; set < 2; ++set) {
        const std::string arg = "/" + std::to_string(set);
        // The map gives 0 for a name that was not run, for example one left out by a command-line
        // filter.
        auto time = [&](const char* name) { return reporter.times[std::string(name) + arg]; };
        // A set gets its line only if both of the skin library's own benchmarks were timed on it.
        if (time("BM_inflate_ours") > 0 && time("BM_png_ours") > 0) {
            std::printf("  %-22s inflate vs zlib %.2f, tree walk vs zlib %.2f, PNG vs libpng %.2f\n", sets[set],
                        time("BM_inflate_zlib") / time("BM_inflate_ours"),
                        time("BM_inflate_zlib") / time("BM_inflate_tree_walk"),
                        time("BM_png_libpng") / time("BM_png_ours"));
        }
    }
    benchmark::Shutdown();
    return 0;
}
