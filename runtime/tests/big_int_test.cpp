// BigInt against GMP: every operation on random operands of every width,
// with the edge values, and the cases worked out by hand.
#include "runtime/big_int.h"

#include <gmp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// An mpz_t that cleans up after itself.
class Mpz {
public:
    Mpz() { mpz_init(value_); }
    explicit Mpz(const BigInt& v)
    {
        mpz_init(value_);
        // Most significant byte first, one byte per word and no unused bits, which is the layout
        // bytes() gives.
        mpz_import(value_, BigInt::kBytes, 1, 1, 1, 0, v.bytes());
    }
    // A copied mpz_t would share its limbs with the original, and both destructors would free
    // them.
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(value_); }
    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

// The value modulo 2^2048 as a BigInt.
BigInt to_big_int(const Mpz& v)
{
    Mpz reduced;
    // Rounds towards minus infinity, so the remainder is never negative: 0 - 1 becomes 2^2048 - 1,
    // just as BigInt wraps.
    mpz_fdiv_r_2exp(reduced.get(), v.get(), BigInt::kBits);
    std::uint8_t bytes[BigInt::kBytes] = {};
    std::size_t count = 0;
    std::uint8_t exported[BigInt::kBytes];
    mpz_export(exported, &count, 1, 1, 1, 0, reduced.get());
    // mpz_export leaves out leading zero bytes and writes none for zero, so its output is moved to
    // the right end: 0x1234 lands in the last two bytes and the rest stay zero.
    std::memcpy(bytes + BigInt::kBytes - count, exported, count);
    return BigInt(bytes, BigInt::kBytes);
}

std::string hex(const BigInt& v)
{
    Mpz m(v);
    char* text = mpz_get_str(nullptr, 16, m.get());
    std::string result(text);
    void (*release)(void*, std::size_t);
    // GMP allocated the text with its own allocator, which need not be malloc, so it is released
    // through GMP's function, with a size that includes the closing zero.
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, std::strlen(text) + 1);
    return result;
}

BigInt power_of_two(int n)
{
    BigInt v;
    // Bit indices run from the top: n = 0 is index 2047, the lowest bit.
    v.set_bit(BigInt::kBits - 1 - n, true);
    return v;
}

// Random values of random widths, with the edge values among them.
class Operands {
public:
    explicit Operands(unsigned seed) : random_(seed) {}

    BigInt next()
    {
        // About one draw in ten is an edge value, one a single set bit, and the other eight have a
        // random width of 0 to 2048 bits, so short operands come up as well as long ones.
        switch (random_() % 10) {
        case 0: return edge_[random_() % std::size(edge_)];
        case 1: return power_of_two(static_cast<int>(random_() % BigInt::kBits));
        default: return of_width(static_cast<int>(random_() % (BigInt::kBits + 1)));
        }
    }

    BigInt of_width(int bits)
    {
        std::uint8_t bytes[BigInt::kBytes] = {};
        // Bit i counts from the low end: i = 9 falls in the last byte but one, as bit 1. The width
        // is an upper limit, since the top bits may come out zero.
        for (int i = 0; i < bits; ++i)
            if (random_() & 1)
                bytes[BigInt::kBytes - 1 - i / 8] |= static_cast<std::uint8_t>(1 << (i % 8));
        return BigInt(bytes, BigInt::kBytes);
    }

    unsigned raw() { return static_cast<unsigned>(random_()); }

private:
    std::mt19937 random_;
    const BigInt edge_[4] = {BigInt(0), BigInt(1), BigInt(-1), BigInt(2)};
};

TEST(BigInt, ArithmeticAgreesWithGmp)
{
    Operands operands(2048);
    Mpz two_2048;
    mpz_ui_pow_ui(two_2048.get(), 2, BigInt::kBits);
    for (int round = 0; round < 3000; ++round) {
        const BigInt a = operands.next();
        const BigInt b = operands.next();
        const Mpz ma(a), mb(b);
        Mpz r;

        mpz_add(r.get(), ma.get(), mb.get());
        ASSERT_EQ(a + b, to_big_int(r)) << hex(a) << " + " << hex(b);
        mpz_sub(r.get(), ma.get(), mb.get());
        ASSERT_EQ(a - b, to_big_int(r)) << hex(a) << " - " << hex(b);
        mpz_mul(r.get(), ma.get(), mb.get());
        ASSERT_EQ(a * b, to_big_int(r)) << hex(a) << " * " << hex(b);
        // GMP stops the program on a zero divisor; what BigInt gives for one is in WorkedCases.
        if (!b.is_zero()) {
            mpz_fdiv_q(r.get(), ma.get(), mb.get());
            ASSERT_EQ(a / b, to_big_int(r)) << hex(a) << " / " << hex(b);
            mpz_fdiv_r(r.get(), ma.get(), mb.get());
            ASSERT_EQ(a % b, to_big_int(r)) << hex(a) << " % " << hex(b);
        }
        ASSERT_EQ(a >= b, mpz_cmp(ma.get(), mb.get()) >= 0);
        ASSERT_EQ(a == b, mpz_cmp(ma.get(), mb.get()) == 0);

        // Goes up to 2057, past the width, where both shifts have to give zero.
        const int shift = static_cast<int>(operands.raw() % (BigInt::kBits + 10));
        BigInt left = a, right = a;
        left.shift_left(shift);
        right.shift_right(shift);
        mpz_mul_2exp(r.get(), ma.get(), static_cast<mp_bitcnt_t>(shift));
        ASSERT_EQ(left, to_big_int(r)) << hex(a) << " << " << shift;
        mpz_fdiv_q_2exp(r.get(), ma.get(), static_cast<mp_bitcnt_t>(shift));
        ASSERT_EQ(right, to_big_int(r)) << hex(a) << " >> " << shift;

        // In base 2 the size is the exact number of bits: 5 has three, so its highest bit is 2.
        // Zero has no set bit and is expected to give 0.
        ASSERT_EQ(a.highest_bit(), a.is_zero() ? 0 : static_cast<int>(mpz_sizeinbase(ma.get(), 2)) - 1);
    }
}

TEST(BigInt, DivisionByDivisorsOfEveryWidthLeavesAnExactRemainder)
{
    // Divisors one limb long, at limb edges and with top bits set exercise
    // the normalisation and the add-back step of the long division.
    Operands operands(7);
    for (int round = 0; round < 2000; ++round) {
        // The dividend is drawn with 1985 to 2048 bits, nearly full width, so short divisors give
        // long quotients.
        const BigInt a = operands.of_width(BigInt::kBits - static_cast<int>(operands.raw() % 64));
        const int widths[] = {1, 63, 64, 65, 127, 128, 1000, 2047, 2048};
        const BigInt b = operands.of_width(widths[operands.raw() % std::size(widths)]);
        if (b.is_zero())
            continue;
        const Mpz ma(a), mb(b);
        Mpz q, r;
        mpz_fdiv_qr(q.get(), r.get(), ma.get(), mb.get());
        ASSERT_EQ(a / b, to_big_int(q)) << hex(a) << " / " << hex(b);
        ASSERT_EQ(a % b, to_big_int(r)) << hex(a) << " % " << hex(b);
    }
}

TEST(BigInt, PowersAgreeWithGmp)
{
    Operands operands(509);
    Mpz two_2048;
    mpz_ui_pow_ui(two_2048.get(), 2, BigInt::kBits);
    for (int round = 0; round < 200; ++round) {
        const BigInt base = operands.next();
        const BigInt exponent = operands.of_width(static_cast<int>(operands.raw() % 70));
        const int modulus_bits = 2 + static_cast<int>(operands.raw() % (BigInt::kBits - 1));
        BigInt modulus = operands.of_width(modulus_bits);
        if (round % 2)
            modulus.set_bit(BigInt::kBits - 1, true); // odd moduli as well as any
        const Mpz mbase(base), mexponent(exponent), mmodulus(modulus);
        Mpz r;

        // pow() gives 0 for 0 to the power 0, where GMP gives 1, so a zero base is left out. A
        // power that overflows keeps its low 2048 bits, which is what GMP yields with 2^2048 as
        // modulus.
        if (!base.is_zero()) {
            mpz_powm(r.get(), mbase.get(), mexponent.get(), two_2048.get());
            ASSERT_EQ(base.pow(exponent), to_big_int(r)) << hex(base) << " ^ " << hex(exponent);
        }
        // A zero modulus would be a division by zero in GMP. That case and a base divisible by the
        // modulus are worked by hand in WorkedCases.
        if (modulus.is_zero() || (base % modulus).is_zero())
            continue;
        mpz_powm(r.get(), mbase.get(), mexponent.get(), mmodulus.get());
        ASSERT_EQ(base.pow_mod(exponent, modulus), to_big_int(r))
            << hex(base) << " ^ " << hex(exponent) << " mod " << hex(modulus);
    }
}

TEST(BigInt, FullWidthModularPowersAreExact)
{
    Operands operands(1024);
    for (int round = 0; round < 6; ++round) {
        const BigInt base = operands.of_width(BigInt::kBits);
        const BigInt exponent = operands.of_width(BigInt::kBits);
        BigInt modulus = operands.of_width(BigInt::kBits);
        // Index 0 is the top bit, so the modulus has the full 2048 bits and cannot be zero.
        modulus.set_bit(0, true);
        const Mpz mbase(base), mexponent(exponent), mmodulus(modulus);
        Mpz r;
        mpz_powm(r.get(), mbase.get(), mexponent.get(), mmodulus.get());
        ASSERT_EQ(base.pow_mod(exponent, modulus), to_big_int(r));
    }
}

TEST(BigInt, WorkedCases)
{
    const BigInt minus_one(-1);
    for (int i = 0; i < BigInt::kBytes; ++i)
        ASSERT_EQ(minus_one.bytes()[i], 0xFF);
    EXPECT_EQ(minus_one.to_int(), -1);
    BigInt wrapped = minus_one;
    EXPECT_TRUE((++wrapped).is_zero());
    EXPECT_EQ(--wrapped, minus_one);

    // The comma and the minus sign are passed over, so "-5" reads as 5.
    EXPECT_EQ(BigInt(NarrowString("1,000")), BigInt(1000));
    EXPECT_EQ(BigInt(NarrowString("-5")), BigInt(5));
    EXPECT_TRUE(BigInt(NarrowString("")).is_zero());
    // This is 2^128 + 1, so reading the digits must carry beyond 128 bits.
    EXPECT_EQ(hex(BigInt(NarrowString("340282366920938463463374607431768211457"))),
              "100000000000000000000000000000001");

    EXPECT_EQ(BigInt(7) / BigInt(2), BigInt(3));
    EXPECT_EQ(BigInt(7) % BigInt(2), BigInt(1));
    // For a zero divisor the quotient is 0 and the remainder is the dividend, which keeps a = q *
    // b + r: 0 * 0 + 7 = 7.
    EXPECT_EQ(BigInt(7) / BigInt(0), BigInt(0));
    EXPECT_EQ(BigInt(7) % BigInt(0), BigInt(7));

    EXPECT_EQ(BigInt(3).pow(BigInt(4)), BigInt(81));
    EXPECT_EQ(BigInt(0).pow(BigInt(0)), BigInt(0));
    EXPECT_EQ(BigInt(5).pow(BigInt(0)), BigInt(1));

    // The true power: 4^509 mod 497 is 79, although 497 = 7 x 71 is not prime.
    EXPECT_EQ(BigInt(4).pow_mod(BigInt(509), BigInt(497)), BigInt(79));
    // 499 is prime, so by Fermat's little theorem the exponent counts modulo 498: 509 % 498 = 11
    // gives the same result.
    EXPECT_EQ(BigInt(4).pow_mod(BigInt(509), BigInt(499)), BigInt(4).pow_mod(BigInt(509 % 498), BigInt(499)));
    EXPECT_EQ(BigInt(4).pow_mod(BigInt(5), BigInt(0)), BigInt(4));
    EXPECT_EQ(BigInt(4).pow_mod(BigInt(0), BigInt(7)), BigInt(1));
    EXPECT_EQ(BigInt(4).pow_mod(BigInt(3), BigInt(1)), BigInt(0));
    EXPECT_EQ(BigInt(14).pow_mod(BigInt(3), BigInt(7)), BigInt(0));

    EXPECT_EQ(BigInt(1).highest_bit(), 0);
    EXPECT_EQ(BigInt(0).highest_bit(), 0);
    EXPECT_EQ(power_of_two(2047).highest_bit(), 2047);
    EXPECT_EQ(BigInt::bit_width(), 2048);
}

TEST(BigInt, BitsCountFromTheTopAndRefuseIndicesOutside)
{
    BigInt v(1);
    EXPECT_TRUE(v.bit(2047));
    EXPECT_FALSE(v.bit(0));
    v.set_bit(0, true);
    EXPECT_EQ(v.bytes()[0], 0x80);
    v.set_bit(2047, false);
    // highest_bit() counts from the low end, the opposite of bit() and set_bit(): the bit set at
    // index 0 is number 2047.
    EXPECT_EQ(v.highest_bit(), 2047);
    const BigInt before = v;
    for (int i : {-1, 2048, 1 << 30}) {
        EXPECT_FALSE(v.bit(i));
        v.set_bit(i, true);
        EXPECT_EQ(v, before);
    }
}

TEST(BigInt, BytesAreRightAlignedAndBadCountsGiveZero)
{
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    EXPECT_EQ(BigInt(bytes, 3), BigInt(0x123456));
    std::vector<std::uint8_t> many(257, 0xAB);
    // One byte more than fits gives zero, not a cut-off value.
    EXPECT_TRUE(BigInt(many.data(), 257).is_zero());
    EXPECT_TRUE(BigInt(bytes, -1).is_zero());
    EXPECT_EQ(BigInt(many.data(), 256).bytes()[0], 0xAB);
}

TEST(BigInt, PrimalityAgreesWithGmp)
{
    for (int small : {2, 3, 5, 97, 997, 1009, 999983}) {
        EXPECT_TRUE(BigInt(small).is_prime()) << small;
    }
    // The squares 9, 25, 49 and 1009^2 have no prime factor below their root, so a trial division
    // that stopped short of it would miss them.
    for (int small : {0, 1, 9, 25, 49, 1001, 999981, 1018081 /* 1009^2 */}) {
        EXPECT_FALSE(BigInt(small).is_prime()) << small;
    }
    EXPECT_EQ(BigInt(24).next_prime(), BigInt(29));
    EXPECT_EQ(BigInt(29).next_prime(), BigInt(29));

    Operands operands(97);
    for (int round = 0; round < 400; ++round) {
        const BigInt v = operands.of_width(1 + static_cast<int>(operands.raw() % 128));
        const Mpz mv(v);
        // GMP returns 2 for certainly prime, 1 for probably prime and 0 for composite, so both
        // nonzero answers count as prime.
        ASSERT_EQ(v.is_prime(), mpz_probab_prime_p(mv.get(), 40) != 0) << hex(v);
    }
    // Strong pseudoprimes to many bases, and Carmichael numbers.
    for (const char* composite : {"3215031751", "3825123056546413051", "318665857834031151167461",
                                  "3317044064679887385961981", "561", "41041", "825265"}) {
        // 561 = 3 x 11 x 17 passes the Fermat test for every base that shares no factor with it,
        // so that test alone would not do. The numbers are given as text because two of them do
        // not fit in 64 bits.
        EXPECT_FALSE(BigInt(NarrowString(composite)).is_prime()) << composite;
    }
}

TEST(BigInt, NextPrimeAgreesWithGmpAtEveryWidth)
{
    Operands operands(29);
    for (int bits : {8, 40, 64, 100, 256, 512}) {
        const BigInt v = operands.of_width(bits);
        const Mpz mv(v);
        Mpz next;
        // Starting one lower lets v itself be the answer when it is prime: 29 becomes 28, and the
        // next prime is 29.
        mpz_sub_ui(next.get(), mv.get(), 1); // GMP's is strictly above
        mpz_nextprime(next.get(), next.get());
        EXPECT_EQ(v.next_prime(), to_big_int(next)) << bits << " bits: " << hex(v);
    }
}

} // namespace

namespace {

// Limbs at the edges of their range make the quotient estimate of the long
// division too large, which random operands almost never do: all dividends
// of up to four and divisors of two or three such 64-bit limbs.
TEST(BigInt, DivisionAtLimbEdgesAgreesWithGmp)
{
    const std::uint64_t edges[] = {
        0, 1, 0x7fffffffffffffffULL, 0x8000000000000000ULL, 0xfffffffffffffffeULL, 0xffffffffffffffffULL};
    auto make = [&](int count, int index) {
        std::uint8_t bytes[32] = {};
        for (int limb = 0; limb < count; ++limb) {
            // index is read as a number in base 6, one digit per limb from the lowest up: 8 is 2
            // and then 1, so the low limb is 0x8000000000000000 and the next is 1.
            const std::uint64_t value = edges[index % 6];
            index /= 6;
            for (int k = 0; k < 8; ++k)
                bytes[31 - 8 * limb - k] = static_cast<std::uint8_t>(value >> (8 * k));
        }
        return BigInt(bytes, 32);
    };
    for (int ui = 0; ui < 6 * 6 * 6 * 6; ++ui) {
        const BigInt a = make(4, ui);
        for (int vn = 2; vn <= 3; ++vn) {
            // There are 6^2 = 36 or 6^3 = 216 divisors, so with 6^4 = 1296 dividends each choice
            // of edge limbs is covered.
            for (int vi = 0; vi < (vn == 2 ? 36 : 216); ++vi) {
                const BigInt b = make(vn, vi);
                if (b.is_zero())
                    continue;
                const Mpz ma(a), mb(b);
                Mpz q, r;
                mpz_fdiv_qr(q.get(), r.get(), ma.get(), mb.get());
                ASSERT_EQ(a / b, to_big_int(q)) << hex(a) << " / " << hex(b);
                ASSERT_EQ(a % b, to_big_int(r)) << hex(a) << " % " << hex(b);
            }
        }
    }
}

} // namespace
