// The platform's formatter and scanner beside the host C runtime's on the
// program's busiest forms: the registry's "%.15le", the info texts'
// "%2dg %2dm" and the emulation track's "%lf,%lf,%lf,%lf,%lf".
#include "platform/base/format.h"
#include "platform/base/wide_string.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>

namespace {

// Each form is timed twice, first through the platform's function and then through the host's,
// with the same format and the same run of values, so the two times of a pair can be set side by
// side. The platform calls are unqualified and take u"" literals, while the host calls are std::
// functions with L"" literals.
void BM_Platform_ExponentForm(benchmark::State& state)
{
    WCHAR buffer[64];
    double value = 51.477811;
    for (auto _ : state) {
        benchmark::DoNotOptimize(swprintf(buffer, u"%.15le", value));
        // Gives every pass a new number to convert: the step moves the tenth decimal of the
        // printed mantissa, well inside the fifteen shown.
        value += 1e-9;
    }
}
BENCHMARK(BM_Platform_ExponentForm);

void BM_Host_ExponentForm(benchmark::State& state)
{
    wchar_t buffer[64];
    double value = 51.477811;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::swprintf(buffer, 64, L"%.15le", value));
        value += 1e-9;
    }
}
BENCHMARK(BM_Host_ExponentForm);

void BM_Platform_AngleText(benchmark::State& state)
{
    WCHAR buffer[32];
    int minutes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(swprintf(buffer, u"%2dg %2dm", 12, minutes));
        // Runs through 0 to 59, so both padded and full two-digit minutes are timed; 5 gives "12g
        // 5m".
        minutes = (minutes + 1) % 60;
    }
}
BENCHMARK(BM_Platform_AngleText);

void BM_Host_AngleText(benchmark::State& state)
{
    wchar_t buffer[32];
    int minutes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::swprintf(buffer, 32, L"%2dg %2dm", 12, minutes));
        minutes = (minutes + 1) % 60;
    }
}
BENCHMARK(BM_Host_AngleText);

void BM_Platform_TrackLine(benchmark::State& state)
{
    double v[5];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            swscanf(u"51.4778,-0.0015,45.5,1.25,3.1", u"%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3], &v[4]));
}
BENCHMARK(BM_Platform_TrackLine);

void BM_Host_TrackLine(benchmark::State& state)
{
    double v[5];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            std::swscanf(L"51.4778,-0.0015,45.5,1.25,3.1", L"%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3], &v[4]));
}
BENCHMARK(BM_Host_TrackLine);

} // namespace

BENCHMARK_MAIN();
