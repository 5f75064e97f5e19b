// Loading a large registry file: 100,000 values under one key (a 3.2 MB
// file), read through the store as the program reads it at start, and the
// first value looked up by name after it (the registry must load in well
// under a second).
#include "platform/kernel/registry.h"
#include "platform/kernel/registry_store.h"
#include "platform/testing/temp_device_root.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int value_count = 100000;

std::string large_registry_text()
{
    std::string text = "Pelmora registry 1\n[HKEY_LOCAL_MACHINE\\Software\\TARQ\\Pelmora]\n";
    for (int i = 0; i < value_count; ++i)
        text += "\"Setting" + std::to_string(i) + "\" = dword:0000" + std::to_string(1000 + i % 9000) + "\n";
    text += "end\n";
    return text;
}

struct Fixture {
    platform::testing::TempDeviceRoot root;
    std::filesystem::path file = root.write_file("registry.txt", large_registry_text());
};

void BM_LoadRegistryOf100000Values(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        auto store = platform::kernel::RegistryStore::open_file(fixture.file);
        auto previous = platform::kernel::install_registry_store(store);
        HKEY key = nullptr;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", 0, KEY_QUERY_VALUE, &key);
        DWORD value = 0, size = 4;
        RegQueryValueEx(key, u"SETTING99999", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        platform::kernel::install_registry_store(previous);
        benchmark::DoNotOptimize(value);
    }
    state.counters["values"] = value_count;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(fixture.file)) / 1e6;
}
BENCHMARK(BM_LoadRegistryOf100000Values)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
