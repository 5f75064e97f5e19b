// The star catalogue at start-up: the binary catalogue of the data folder
// (the 9096 stars of the Bright Star Catalogue) read and limited to V <= 10,
// as the sky layer does once.

#include <benchmark/benchmark.h>

#include "platform/kernel/device_storage.h"
#include "sky/star_catalog.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

void BM_LoadAndFilterBinaryCatalogue(benchmark::State& state)
{
    platform::kernel::set_device_root(fs::path(PELMORA_BINARY_DIR) / "device-root");
    for (auto _ : state) {
        CStarCatalog catalog;
        catalog.LoadBinary(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data\\stars7.dat");
        benchmark::DoNotOptimize(catalog.FilterByMagnitude(10.0)->GetCount());
    }
    platform::kernel::set_device_root({});
}
BENCHMARK(BM_LoadAndFilterBinaryCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
