// The planet calculator for one moment (SetTime, then GetPosition for all
// ten bodies) against ERFA computing the nine places it has: eraEpv00 for the
// Earth and so the Sun, eraMoon98 for the Moon and eraPlan94 for Mercury to
// Neptune. Both run over the same spread of moments; the ratio is printed
// as the counter "ratio_to_erfa" of the calculator's run.

#include <benchmark/benchmark.h>

#include <erfa.h>

#include <chrono>
#include <vector>

#include "sky/planet_calculator.h"

namespace {

std::vector<double> Moments()
{
    std::vector<double> moments;
    for (int i = 0; i < 64; ++i)
        moments.push_back(2415020.5 + i * 1141.39); // 1900 to 2099
    return moments;
}

double CalculatorAllBodies(CPlanetCalculator& calculator, double jd)
{
    calculator.SetTime(jd);
    double sum = 0.0;
    for (int body = 0; body < CPlanetCalculator::kBodyCount; ++body) {
        double ra = 0.0;
        double dec = 0.0;
        calculator.GetPosition(body, ra, dec);
        sum += ra + dec;
    }
    return sum;
}

double ErfaNinePlaces(double jd)
{
    double pvh[2][3];
    double pvb[2][3];
    double pv[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    double sum = pvh[0][0];
    eraMoon98(jd, 0.0, pv);
    sum += pv[0][0];
    for (int planet : {1, 2, 4, 5, 6, 7, 8}) {
        eraPlan94(jd, 0.0, planet, pv);
        sum += pv[0][0];
    }
    return sum;
}

// Seconds per moment of each, measured once outside the benchmark loops so
// the ratio compares the same work in the same run.
template <typename Work>
double SecondsPerMoment(Work work)
{
    const std::vector<double> moments = Moments();
    constexpr int kRounds = 10;
    double sink = 0.0;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        for (double jd : moments)
            sink += work(jd);
    }
    auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(stop - start).count() / (kRounds * moments.size());
}

void BM_PlanetCalculatorAllBodies(benchmark::State& state)
{
    CPlanetCalculator calculator;
    const std::vector<double> moments = Moments();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculatorAllBodies(calculator, moments[next]));
        next = (next + 1) % moments.size();
    }
    double ours = SecondsPerMoment([&calculator](double jd) { return CalculatorAllBodies(calculator, jd); });
    double erfa = SecondsPerMoment(ErfaNinePlaces);
    state.counters["ratio_to_erfa"] = ours / erfa;
}
BENCHMARK(BM_PlanetCalculatorAllBodies);

void BM_ErfaNinePlaces(benchmark::State& state)
{
    const std::vector<double> moments = Moments();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ErfaNinePlaces(moments[next]));
        next = (next + 1) % moments.size();
    }
}
BENCHMARK(BM_ErfaNinePlaces);

} // namespace

BENCHMARK_MAIN();
