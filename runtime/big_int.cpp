/*
 * Implements 2048-bit unsigned arithmetic over a big-endian byte array. Addition, subtraction,
 * single steps and shifts work on the bytes directly; multiplication, division and powers unpack
 * the value with to_limbs, compute on 64-bit limbs and pack the result again with from. Modular
 * powers go through ModularArithmetic, which reduces after each product, and is_prime builds on
 * it: trial division first, then Miller-Rabin rounds. The table of small primes is shared between
 * calls and built on first use.
 */
#include "runtime/big_int.h"

#include "runtime/big_int_limbs.h"

#include <cstring>

using namespace big_int_limbs;

namespace {

// The value as limbs, least significant first.
struct Limbs {
    Limb v[kLimbs] = {};
};

// Limb 0 comes from bytes 248 to 255 and limb 31 from bytes 0 to 7, whatever the machine's own
// byte order.
Limbs to_limbs(const std::uint8_t* bytes)
{
    Limbs out;
    for (int i = 0; i < kLimbs; ++i) {
        const std::uint8_t* p = bytes + BigInt::kBytes - 8 * (i + 1);
        Limb limb = 0;
        for (int k = 0; k < 8; ++k)
            limb = (limb << 8) | p[k];
        out.v[i] = limb;
    }
    return out;
}

// Inverse of to_limbs. Clearing first makes limbs from n upwards read as zero.
void from_limbs(const Limb* limbs, int n, std::uint8_t* bytes)
{
    std::memset(bytes, 0, BigInt::kBytes);
    for (int i = 0; i < n && i < kLimbs; ++i) {
        std::uint8_t* p = bytes + BigInt::kBytes - 8 * (i + 1);
        Limb limb = limbs[i];
        for (int k = 7; k >= 0; --k) {
            p[k] = static_cast<std::uint8_t>(limb);
            limb >>= 8;
        }
    }
}

BigInt from(const Limbs& limbs)
{
    std::uint8_t bytes[BigInt::kBytes];
    from_limbs(limbs.v, kLimbs, bytes);
    return BigInt(bytes, BigInt::kBytes);
}

// a mod m for m of n significant limbs; a has na limbs.
void reduce(const Limb* a, int na, const Limb* m, int n, Limb* r)
{
    const int sa = significant(a, na);
    // Fewer significant limbs than m means a is already the remainder, and divide does not accept
    // a dividend shorter than the divisor. The copy takes n limbs, so na must be at least n.
    if (sa < n) {
        std::memcpy(r, a, sizeof(Limb) * static_cast<std::size_t>(n));
        return;
    }
    divide(a, sa, m, n, nullptr, r);
}

// Multiplication modulo m (n significant limbs) on residues of n limbs.
class ModularArithmetic {
public:
    ModularArithmetic(const Limb* m, int n) : m_(m), n_(n) {}

    void multiply(const Limb* a, const Limb* b, Limb* r) const
    {
        Limb product[2 * kLimbs];
        // The product goes into a local array, so r may be the same array as a or b, which power
        // relies on.
        big_int_limbs::multiply(a, n_, b, n_, product);
        reduce(product, 2 * n_, m_, n_, r);
    }

    // base^exponent mod m, left to right over the exponent's bits.
    void power(const Limb* base, const Limbs& exponent, Limb* r) const
    {
        // An exponent of zero leaves this 1, unreduced. `base` must already be below m, since the
        // first set bit copies it as it is. For exponent 5, binary 101, the result runs base,
        // base^2, base^4, base^5.
        Limb result[kLimbs] = {1};
        const int top = significant(exponent.v, kLimbs);
        bool started = false; // squaring the leading 1 is skipped
        for (int i = top - 1; i >= 0; --i) {
            for (int bit = 63; bit >= 0; --bit) {
                if (started)
                    multiply(result, result, result);
                if ((exponent.v[i] >> bit) & 1) {
                    if (started)
                        multiply(result, base, result);
                    else
                        std::memcpy(result, base, sizeof(Limb) * static_cast<std::size_t>(n_));
                    started = true;
                }
            }
        }
        // Limbs of r from n_ upwards are left alone; callers pass r zeroed.
        std::memcpy(r, result, sizeof(Limb) * static_cast<std::size_t>(n_));
    }

private:
    const Limb* m_;
    int n_;
};

// splitmix64: a small, well-mixed generator for the Miller-Rabin bases.
struct BaseGenerator {
    Limb state;
    Limb next()
    {
        Limb z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

constexpr int kSmallPrimeLimit = 1000;

// The odd primes below 1000.
struct SmallPrimes {
    int values[kSmallPrimeLimit];
    int count = 0;
    SmallPrimes()
    {
        bool composite[kSmallPrimeLimit] = {};
        for (int p = 3; p < kSmallPrimeLimit; p += 2) {
            if (composite[p])
                continue;
            values[count++] = p;
            // Starts at p x p because a smaller odd multiple has a smaller odd prime factor and is
            // already marked. The step of 2p skips even multiples, which the outer loop does not
            // visit.
            for (int q = p * p; q < kSmallPrimeLimit; q += 2 * p)
                composite[q] = true;
        }
    }
};

const SmallPrimes& small_primes()
{
    static const SmallPrimes primes;
    return primes;
}

// One Miller-Rabin round: false when `base` proves n composite.
// n - 1 = d x 2^s with d odd.
bool passes_round(const ModularArithmetic& mod, int limbs, const Limbs& n_minus_1, const Limbs& d, int s,
                  const Limb* base)
{
    Limb x[kLimbs] = {};
    mod.power(base, d, x);
    auto equals = [limbs](const Limb* a, const Limb* b) {
        return std::memcmp(a, b, sizeof(Limb) * static_cast<std::size_t>(limbs)) == 0;
    };
    const Limb one[kLimbs] = {1};
    // For a prime n and a base it does not divide, either base^d is 1 or one of base^d, base^(2d),
    // up to base^(2^(s-1) x d), is n - 1.
    if (equals(x, one) || equals(x, n_minus_1.v))
        return true;
    for (int r = 1; r < s; ++r) {
        mod.multiply(x, x, x);
        if (equals(x, n_minus_1.v))
            return true;
        // The value before this squaring was neither 1 nor n - 1 yet squares to 1, which cannot
        // happen modulo a prime. Further squarings would stay at 1.
        if (equals(x, one))
            return false;
    }
    return false;
}

} // namespace

BigInt::BigInt(const std::uint8_t* bytes, int n)
{
    if (n < 0 || n > kBytes || (n > 0 && bytes == nullptr))
        return;
    std::memcpy(bytes_ + kBytes - n, bytes, static_cast<std::size_t>(n));
}

BigInt::BigInt(const NarrowString& text)
{
    Limbs value;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        // Computes value x 10 + digit across the limbs, with the digit entering as the first
        // carry: "12" goes 0, 1, 12. A carry out of the top limb is dropped, so a longer number is
        // taken modulo 2^2048.
        Limb carry = static_cast<Limb>(c - '0');
        for (Limb& limb : value.v) {
            __extension__ const unsigned __int128 t = static_cast<unsigned __int128>(limb) * 10 + carry;
            limb = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
    }
    from_limbs(value.v, kLimbs, bytes_);
}

BigInt::BigInt(int v)
{
    // Sign extension; the low four bytes are overwritten below, so -1 becomes 2^2048 - 1, with all
    // bits set.
    if (v < 0)
        std::memset(bytes_, 0xFF, kBytes);
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    bytes_[kBytes - 4] = static_cast<std::uint8_t>(u >> 24);
    bytes_[kBytes - 3] = static_cast<std::uint8_t>(u >> 16);
    bytes_[kBytes - 2] = static_cast<std::uint8_t>(u >> 8);
    bytes_[kBytes - 1] = static_cast<std::uint8_t>(u);
}

int BigInt::to_int() const
{
    const std::uint32_t u = (static_cast<std::uint32_t>(bytes_[kBytes - 4]) << 24) |
                            (static_cast<std::uint32_t>(bytes_[kBytes - 3]) << 16) |
                            (static_cast<std::uint32_t>(bytes_[kBytes - 2]) << 8) | bytes_[kBytes - 1];
    return static_cast<int>(u);
}

bool BigInt::bit(int i) const
{
    if (i < 0 || i >= kBits)
        return false;
    return (bytes_[i / 8] >> (7 - i % 8)) & 1;
}

void BigInt::set_bit(int i, bool on)
{
    if (i < 0 || i >= kBits)
        return;
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << (7 - i % 8));
    if (on)
        bytes_[i / 8] |= mask;
    else
        bytes_[i / 8] &= static_cast<std::uint8_t>(~mask);
}

int BigInt::highest_bit() const
{
    for (int i = 0; i < kBytes; ++i) {
        if (bytes_[i] == 0)
            continue;
        int top = 7;
        while (!((bytes_[i] >> top) & 1))
            --top;
        // For 256 the first non-zero byte is byte 254 with top = 0, giving 1 x 8 + 0 = 8.
        return (kBytes - 1 - i) * 8 + top;
    }
    return 0;
}

bool BigInt::is_zero() const
{
    for (std::uint8_t b : bytes_)
        if (b != 0)
            return false;
    return true;
}

bool BigInt::operator==(const BigInt& other) const { return std::memcmp(bytes_, other.bytes_, kBytes) == 0; }

// With the most significant byte first, byte order and numeric order agree, so memcmp can decide.
bool BigInt::operator>=(const BigInt& other) const { return std::memcmp(bytes_, other.bytes_, kBytes) >= 0; }

BigInt BigInt::operator+(const BigInt& other) const
{
    BigInt sum;
    unsigned carry = 0;
    for (int i = kBytes - 1; i >= 0; --i) {
        const unsigned t = bytes_[i] + other.bytes_[i] + carry;
        sum.bytes_[i] = static_cast<std::uint8_t>(t);
        carry = t >> 8;
    }
    return sum;
}

BigInt BigInt::operator-(const BigInt& other) const
{
    BigInt difference;
    int borrow = 0;
    for (int i = kBytes - 1; i >= 0; --i) {
        // t lies in -256..255; adding 256 when it is negative brings it back into a byte. The
        // borrow left after byte 0 is dropped, so 0 - 1 comes out as 2^2048 - 1.
        int t = bytes_[i] - other.bytes_[i] - borrow;
        borrow = t < 0;
        difference.bytes_[i] = static_cast<std::uint8_t>(t + (borrow << 8));
    }
    return difference;
}

BigInt& BigInt::operator++()
{
    for (int i = kBytes - 1; i >= 0; --i)
        if (++bytes_[i] != 0)
            break;
    return *this;
}

BigInt& BigInt::operator--()
{
    // The test sees the byte before the decrement: 0 wraps to 255 and borrows from the next byte
    // up.
    for (int i = kBytes - 1; i >= 0; --i)
        if (bytes_[i]-- != 0)
            break;
    return *this;
}

void BigInt::shift_left(int n)
{
    if (n <= 0)
        return;
    if (n >= kBits) {
        std::memset(bytes_, 0, kBytes);
        return;
    }
    const int whole = n / 8;
    const int part = n % 8;
    // Ascending order lets the shift run in place, as the bytes read lie at i or beyond and are
    // not yet overwritten. For n = 12, byte i takes the low four bits of byte i + 1 and the high
    // four of byte i + 2.
    for (int i = 0; i < kBytes; ++i) {
        const int from = i + whole;
        const unsigned high = from < kBytes ? bytes_[from] : 0;
        const unsigned low = from + 1 < kBytes ? bytes_[from + 1] : 0;
        bytes_[i] = static_cast<std::uint8_t>(part ? (high << part) | (low >> (8 - part)) : high);
    }
}

void BigInt::shift_right(int n)
{
    if (n <= 0)
        return;
    if (n >= kBits) {
        std::memset(bytes_, 0, kBytes);
        return;
    }
    const int whole = n / 8;
    const int part = n % 8;
    // Descending here for the same reason: the sources lie at or below i.
    for (int i = kBytes - 1; i >= 0; --i) {
        const int from = i - whole;
        const unsigned low = from >= 0 ? bytes_[from] : 0;
        const unsigned high = from - 1 >= 0 ? bytes_[from - 1] : 0;
        bytes_[i] = static_cast<std::uint8_t>(part ? (low >> part) | (high << (8 - part)) : low);
    }
}

BigInt BigInt::operator*(const BigInt& other) const
{
    const Limbs a = to_limbs(bytes_);
    const Limbs b = to_limbs(other.bytes_);
    Limbs product;
    multiply_low(a.v, b.v, product.v, kLimbs);
    return from(product);
}

BigInt BigInt::operator/(const BigInt& divisor) const
{
    const Limbs v = to_limbs(divisor.bytes_);
    const int n = significant(v.v, kLimbs);
    if (n == 0)
        return BigInt();
    const Limbs u = to_limbs(bytes_);
    const int m = significant(u.v, kLimbs);
    // divide needs m >= n; with fewer limbs the quotient is 0 anyway.
    if (m < n)
        return BigInt();
    Limbs q;
    Limb r[kLimbs];
    divide(u.v, m, v.v, n, q.v, r);
    return from(q);
}

BigInt BigInt::operator%(const BigInt& divisor) const
{
    const Limbs v = to_limbs(divisor.bytes_);
    const int n = significant(v.v, kLimbs);
    if (n == 0)
        return *this;
    const Limbs u = to_limbs(bytes_);
    Limbs r;
    reduce(u.v, kLimbs, v.v, n, r.v);
    return from(r);
}

BigInt BigInt::pow(const BigInt& exponent) const
{
    if (is_zero())
        return BigInt();
    const Limbs base = to_limbs(bytes_);
    const Limbs e = to_limbs(exponent.bytes_);
    Limbs result;
    result.v[0] = 1;
    for (int i = significant(e.v, kLimbs) - 1; i >= 0; --i) {
        for (int bit = 63; bit >= 0; --bit) {
            // Leading zero bits of the top limb just square the initial 1. Operand and result may
            // be one array, because multiply_low builds its result aside.
            multiply_low(result.v, result.v, result.v, kLimbs);
            if ((e.v[i] >> bit) & 1)
                multiply_low(result.v, base.v, result.v, kLimbs);
        }
    }
    return from(result);
}

BigInt BigInt::pow_mod(const BigInt& exponent, const BigInt& modulus) const
{
    if (modulus.is_zero())
        return *this;
    const BigInt a = *this % modulus;
    // Tested before the exponent, so a multiple of the modulus gives 0 for the exponent 0 as well.
    if (a.is_zero())
        return BigInt();
    if (exponent.is_zero())
        return modulus == BigInt(1) ? BigInt() : BigInt(1);

    const Limbs m = to_limbs(modulus.bytes_);
    const int n = significant(m.v, kLimbs);
    const Limbs base = to_limbs(a.bytes_);
    Limbs result;
    ModularArithmetic(m.v, n).power(base.v, to_limbs(exponent.bytes_), result.v);
    return from(result);
}

bool BigInt::is_prime() const
{
    const int h = highest_bit();
    // 0 and 1 have their highest bit at position 0, 2 and 3 at position 1.
    if (h == 0)
        return false;
    if (h == 1)
        return true;
    if (!(bytes_[kBytes - 1] & 1))
        return false;

    const Limbs n = to_limbs(bytes_);
    const int limbs = significant(n.v, kLimbs);
    // A composite below 1000 x 1000 has a prime factor below 1000, so surviving the loop proves
    // such a value prime.
    const bool small = limbs == 1 && n.v[0] < static_cast<Limb>(kSmallPrimeLimit) * kSmallPrimeLimit;
    const SmallPrimes& primes = small_primes();
    for (int i = 0; i < primes.count; ++i) {
        const Limb p = static_cast<Limb>(primes.values[i]);
        // Must come before the remainder test, since a small prime divides itself.
        if (limbs == 1 && n.v[0] == p)
            return true;
        if (remainder_small(n.v, limbs, p) == 0)
            return false;
    }
    if (small)
        return true;

    // n - 1 = d x 2^s.
    Limbs n_minus_1 = n;
    n_minus_1.v[0] -= 1; // n is odd: no borrow
    BigInt d_value = from(n_minus_1);
    int s = 0;
    // Ends because n - 1 is not zero. For 1009 x 1009 = 1018081, the smallest composite to get
    // this far, n - 1 = 1018080 gives s = 5 and d = 31815.
    while (!d_value.bit(kBits - 1)) {
        d_value.shift_right(1);
        ++s;
    }
    const Limbs d = to_limbs(d_value.bytes_);
    const ModularArithmetic mod(n.v, limbs);

    static constexpr Limb kFixedBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    // n is above 10^6 here, so these bases are below the modulus, as power requires.
    for (Limb b : kFixedBases) {
        const Limb base[kLimbs] = {b};
        if (!passes_round(mod, limbs, n_minus_1, d, s, base))
            return false;
    }
    // h < 78 means a value below 2^78, about 3.02 x 10^23, where the twelve bases are exact.
    if (h < 78)
        return true;

    // Bases in [2, n - 2], drawn from the value so the answer is repeatable.
    BaseGenerator generator{n.v[0] ^ (n.v[limbs - 1] << 1)};
    const BigInt range = from(n) - BigInt(3);
    for (int round = 0; round < 40; ++round) {
        Limbs random;
        for (int i = 0; i < limbs; ++i)
            random.v[i] = generator.next();
        // A remainder modulo n - 3 lies in 0..n - 4, so adding 2 gives 2..n - 2. That leaves out 1
        // and n - 1, which pass the round for any odd n.
        const BigInt candidate = from(random) % range + BigInt(2);
        const Limbs base = to_limbs(candidate.bytes_);
        if (!passes_round(mod, limbs, n_minus_1, d, s, base.v))
            return false;
    }
    return true;
}

BigInt BigInt::next_prime() const
{
    // A value that is already prime comes back unchanged; 0 and 1 give 2.
    BigInt candidate = *this;
    while (!candidate.is_prime())
        ++candidate;
    return candidate;
}
