// The runtime library's CRC-32 beside zlib's: file_crc32 over a 64 MB file
// against zlib's crc32 over the same bytes read the same way (blocks of
// 4096 bytes), and both over the bytes in memory.
#include "runtime/crc32.h"

#include "platform/testing/temp_device_root.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Four timings share one block of pseudo-random bytes: one pair reads it from a file, the other
// takes it from memory. The first call of fixture() makes the block and writes the file, and each
// benchmark makes that call before its loop, so the setup stays out of the measured time. Each run
// counts the whole block once per iteration, which makes the four throughputs directly comparable.
constexpr std::size_t file_bytes = 64u << 20;

std::vector<std::uint8_t> random_bytes()
{
    std::mt19937_64 random(64);
    std::vector<std::uint8_t> bytes(file_bytes);
    // Writes eight bytes per step with no check for a shorter tail, so file_bytes must stay a
    // multiple of 8; 64 << 20 is 67,108,864.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = random();
        for (std::size_t k = 0; k < 8; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    return bytes;
}

// One device root holding the file, for the whole run.
struct Fixture {
    platform::testing::TempDeviceRoot root;
    std::vector<std::uint8_t> bytes = random_bytes();
    std::string host_path;

    Fixture() { host_path = root.write_file("data.bin", std::string(bytes.begin(), bytes.end())).string(); }
};

Fixture& fixture()
{
    // Built on the first call and kept until the program exits, so the references the benchmarks
    // take stay valid.
    static Fixture instance;
    return instance;
}

void BM_file_crc32(benchmark::State& state)
{
    // Called for its side effect alone: file_crc32 gets only a path, so the file has to exist
    // before the loop.
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(file_crc32(u"\\data.bin"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
}
BENCHMARK(BM_file_crc32)->Unit(benchmark::kMillisecond);

void BM_zlib_crc32_file(benchmark::State& state)
{
    const std::string& path = fixture().host_path;
    std::vector<unsigned char> block(4096);
    for (auto _ : state) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
        // zlib returns its starting value for a null buffer; the read loop then carries crc from
        // block to block.
        uLong crc = ::crc32(0, nullptr, 0);
        for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file.get())) > 0;)
            crc = ::crc32(crc, block.data(), static_cast<uInt>(got));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
}
BENCHMARK(BM_zlib_crc32_file)->Unit(benchmark::kMillisecond);

void BM_crc32_memory(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = fixture().bytes;
    for (auto _ : state) {
        // A fresh object for each pass, so that no pass starts from the state another one left.
        Crc32 crc;
        crc.update(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(crc.value());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
}
BENCHMARK(BM_crc32_memory)->Unit(benchmark::kMillisecond);

void BM_zlib_crc32_memory(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = fixture().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
}
BENCHMARK(BM_zlib_crc32_memory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
