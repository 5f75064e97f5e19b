// Reading a 200 MB file of one line in bounded memory: the constellation
// figures' line reader and a text-mode stream (as the emulation track is
// read) over the same file. Each reports how far the process's peak
// resident size grew while it read (it must stay a few MB, not 200).
#include "sky/constellations.h"

#include "platform/kernel/crt_stdio.h"
#include "platform/testing/temp_device_root.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t file_bytes = 200u << 20;

long peak_resident_kb()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line of 200 MB with CR LF pairs' halves spread through it, written
// in pieces so that the benchmark itself never holds it.
struct Fixture {
    platform::testing::TempDeviceRoot root;
    Fixture()
    {
        std::FILE* file = std::fopen((root.path() / "const1.txt").c_str(), "wb");
        std::string piece(1u << 20, 'x');
        for (std::size_t i = 0; i < piece.size(); i += 997)
            piece[i] = '\r';
        for (std::size_t written = 0; written < file_bytes; written += piece.size())
            std::fwrite(piece.data(), 1, piece.size(), file);
        std::fputs("\n", file);
        std::fclose(file);
    }
};

Fixture& fixture()
{
    static Fixture* made = new Fixture;
    return *made;
}

void BM_ConstellationLineReaderOver200MBLine(benchmark::State& state)
{
    fixture();
    long before = peak_resident_kb();
    std::size_t lines = 0;
    for (auto _ : state) {
        std::FILE* file = _wfopen(u"\\const1.txt", u"rb");
        std::string line;
        while (CConstellations::ReadLine(file, line))
            ++lines;
        std::fclose(file);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peak_growth_MB"] = static_cast<double>(peak_resident_kb() - before) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peak_resident_kb()) / 1024.0;
}
BENCHMARK(BM_ConstellationLineReaderOver200MBLine)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TextStreamOver200MBLine(benchmark::State& state)
{
    fixture();
    long before = peak_resident_kb();
    std::size_t pieces = 0;
    for (auto _ : state) {
        std::FILE* file = _wfopen(u"\\const1.txt", u"rt");
        char line[4000];
        while (std::fgets(line, sizeof line, file))
            ++pieces;
        std::fclose(file);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["peak_growth_MB"] = static_cast<double>(peak_resident_kb() - before) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peak_resident_kb()) / 1024.0;
}
BENCHMARK(BM_TextStreamOver200MBLine)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
