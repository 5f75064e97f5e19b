// The runtime library's text conversions beside the C library: UTF-8 both
// ways against iconv, number reading against strtol and strtod.
#include "runtime/text_conversion.h"
#include "runtime/utf8.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Latin, Greek, CJK and characters beyond the 16-bit range, about 64 KiB.
String mixed_text()
{
    String text;
    // The size is tested before each append, so the text ends less than one phrase past 32768
    // units; at two bytes a unit that makes the 64 KiB.
    while (text.size() < 32768)
        text += u"Sky at night: \u03B1 Cen, \u5317\u6597\u4E03\u661F \U0001F30C \u00E9t\u00E9 ";
    return text;
}

void BM_to_utf8(benchmark::State& state)
{
    const String text = mixed_text();
    for (auto _ : state) {
        // The buffer is new in each pass, so whatever storage to_utf8 obtains for it is part of
        // the measured time.
        ByteBuffer out;
        to_utf8(out, text);
        benchmark::DoNotOptimize(out.data());
    }
    // The rate counts the UTF-16 input, two bytes per unit, as the iconv benchmark below does, so
    // the two figures compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_to_utf8);

void BM_iconv_utf16_to_utf8(benchmark::State& state)
{
    const String text = mixed_text();
    // Naming the byte order means no byte order mark is expected; it fits char16_t text in memory
    // on a little-endian machine.
    iconv_t converter = iconv_open("UTF-8", "UTF-16LE");
    // One unit becomes at most three UTF-8 bytes and a surrogate pair four, so four bytes per unit
    // is enough room.
    std::vector<char> out(text.size() * 4);
    for (auto _ : state) {
        // iconv moves both pointers and lowers both counts, so they are set anew for each pass;
        // otherwise the second pass would find no input left.
        char* in_p = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
        std::size_t in_left = text.size() * 2;
        char* out_p = out.data();
        std::size_t out_left = out.size();
        iconv(converter, &in_p, &in_left, &out_p, &out_left);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(converter);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_iconv_utf16_to_utf8);

void BM_from_utf8(benchmark::State& state)
{
    ByteBuffer bytes;
    to_utf8(bytes, mixed_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(from_utf8(bytes.data(), bytes.length()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.length()));
}
BENCHMARK(BM_from_utf8);

void BM_iconv_utf8_to_utf16(benchmark::State& state)
{
    ByteBuffer bytes;
    to_utf8(bytes, mixed_text());
    iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    // A UTF-8 byte yields at most one 16-bit unit (four bytes give two), so twice the byte count
    // holds the result.
    std::vector<char> out(static_cast<std::size_t>(bytes.length()) * 2);
    for (auto _ : state) {
        char* in_p = reinterpret_cast<char*>(bytes.data());
        std::size_t in_left = static_cast<std::size_t>(bytes.length());
        char* out_p = out.data();
        std::size_t out_left = out.size();
        iconv(converter, &in_p, &in_left, &out_p, &out_left);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(converter);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.length()));
}
BENCHMARK(BM_iconv_utf8_to_utf16);

const std::string number_list = "12 -345 6789 10 -2147483 42 7 99999 ";
const std::string real_list = "12.5 -0.25 6789.125 1e3 -2.5e-2 3.14159 0.001 99999.9 ";

void BM_from_text_int(benchmark::State& state)
{
    const char* last = number_list.data() + number_list.size();
    for (auto _ : state) {
        int value = 0;
        // The call in the condition both reads a number and moves p past it; null ends the pass.
        for (const char* p = number_list.data(); (p = from_text(value, p, last)) != nullptr;)
            benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_from_text_int);

void BM_strtol(benchmark::State& state)
{
    for (auto _ : state) {
        const char* p = number_list.c_str();
        char* end = nullptr;
        // With only the trailing blank left strtol converts nothing and sets end back to p, which
        // ends the loop.
        for (long value = std::strtol(p, &end, 10); end != p; value = std::strtol(p, &end, 10)) {
            benchmark::DoNotOptimize(value);
            p = end;
        }
    }
}
BENCHMARK(BM_strtol);

void BM_from_text_double(benchmark::State& state)
{
    const char* last = real_list.data() + real_list.size();
    for (auto _ : state) {
        double value = 0;
        for (const char* p = real_list.data(); (p = from_text(value, p, last)) != nullptr;)
            benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_from_text_double);

void BM_strtod(benchmark::State& state)
{
    for (auto _ : state) {
        const char* p = real_list.c_str();
        char* end = nullptr;
        // Ends as the strtol loop does, with end equal to p once no number is left.
        for (double value = std::strtod(p, &end); end != p; value = std::strtod(p, &end)) {
            benchmark::DoNotOptimize(value);
            p = end;
        }
    }
}
BENCHMARK(BM_strtod);

} // namespace

BENCHMARK_MAIN();
