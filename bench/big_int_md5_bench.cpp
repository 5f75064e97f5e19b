// BigInt beside GMP and Md5 beside OpenSSL, on the same operands in one run:
// a 2048-bit modular power (full-width base, exponent and odd modulus), a
// 2048-bit product (ours keeps the low 2048 bits, so GMP's full product is
// also timed with the same reduction), and the digest of 1 MiB.
#include "runtime/big_int.h"
#include "runtime/md5.h"

#include <benchmark/benchmark.h>
#include <gmp.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

namespace {

BigInt random_full_width(std::mt19937& random)
{
    std::uint8_t bytes[BigInt::kBytes];
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    // Sets the top bit of the leading byte, so the number never comes out shorter than full width
    // and the work stays comparable.
    bytes[0] |= 0x80;
    return BigInt(bytes, BigInt::kBytes);
}

// Holds the same four numbers in both libraries' forms, plus one GMP result that the GMP
// benchmarks overwrite in turn.
struct Operands {
    BigInt base, exponent, modulus, factor;
    mpz_t mbase, mexponent, mmodulus, mfactor, result;

    Operands()
    {
        // The fixed seed gives the same operands on every run; changing the order of the draws
        // below would change them.
        std::mt19937 random(2048);
        base = random_full_width(random);
        exponent = random_full_width(random);
        modulus = random_full_width(random);
        modulus.set_bit(BigInt::kBits - 1, true);
        factor = random_full_width(random);
        // GMP needs each number initialised before an import or a result is written to it.
        for (mpz_ptr m : {mbase, mexponent, mmodulus, mfactor, result})
            mpz_init(m);
        // The arguments say most significant byte first, in words of one byte with no unused bits;
        // this must match the order of bytes().
        mpz_import(mbase, BigInt::kBytes, 1, 1, 1, 0, base.bytes());
        mpz_import(mexponent, BigInt::kBytes, 1, 1, 1, 0, exponent.bytes());
        mpz_import(mmodulus, BigInt::kBytes, 1, 1, 1, 0, modulus.bytes());
        mpz_import(mfactor, BigInt::kBytes, 1, 1, 1, 0, factor.bytes());
    }
};

Operands& operands()
{
    // Built on the first call. The benchmarks call this before their loops, so the setup is not
    // timed.
    static Operands o;
    return o;
}

void BM_PowMod2048_Ours(benchmark::State& state)
{
    Operands& o = operands();
    for (auto _ : state)
        benchmark::DoNotOptimize(o.base.pow_mod(o.exponent, o.modulus));
}
BENCHMARK(BM_PowMod2048_Ours)->Unit(benchmark::kMillisecond);

void BM_PowMod2048_Gmp(benchmark::State& state)
{
    Operands& o = operands();
    for (auto _ : state) {
        mpz_powm(o.result, o.mbase, o.mexponent, o.mmodulus);
        // GMP writes its result through a pointer; this makes the compiler treat that memory as
        // read, so the work is kept.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PowMod2048_Gmp)->Unit(benchmark::kMillisecond);

void BM_Multiply2048_Ours(benchmark::State& state)
{
    Operands& o = operands();
    for (auto _ : state)
        benchmark::DoNotOptimize(o.base * o.factor);
}
BENCHMARK(BM_Multiply2048_Ours);

void BM_Multiply2048_Gmp(benchmark::State& state)
{
    Operands& o = operands();
    for (auto _ : state) {
        mpz_mul(o.result, o.mbase, o.mfactor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Multiply2048_Gmp);

void BM_Multiply2048_GmpLow2048(benchmark::State& state)
{
    Operands& o = operands();
    for (auto _ : state) {
        mpz_mul(o.result, o.mbase, o.mfactor);
        // Keeps the remainder modulo 2^2048, the low half of a product of up to 4096 bits, written
        // over the product itself.
        mpz_fdiv_r_2exp(o.result, o.result, BigInt::kBits);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Multiply2048_GmpLow2048);

const std::vector<std::uint8_t>& message()
{
    // The lambda runs once, so both digest benchmarks read the same 1048576 bytes, a size that
    // also fits the int passed to update.
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(1 << 20);
        std::mt19937 random(1321);
        for (auto& x : b)
            x = static_cast<std::uint8_t>(random());
        return b;
    }();
    return bytes;
}

void BM_Md5_1MiB_Ours(benchmark::State& state)
{
    const auto& bytes = message();
    for (auto _ : state) {
        // A fresh object for each pass, since final closes the digest; its setup is therefore part
        // of the time.
        Md5 md5;
        md5.update(bytes.data(), static_cast<int>(bytes.size()));
        md5.final();
        benchmark::DoNotOptimize(md5.digest());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Md5_1MiB_Ours);

void BM_Md5_1MiB_OpenSsl(benchmark::State& state)
{
    const auto& bytes = message();
    // Room for the largest digest OpenSSL makes; MD5 fills 16 bytes of it and sets length to 16.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        // This one call starts, feeds and finishes the digest, matching the whole sequence timed
        // for Md5.
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    // The total over all passes, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Md5_1MiB_OpenSsl);

} // namespace

BENCHMARK_MAIN();
