/*
 * Does schoolbook multiplication, division and remainders on arrays of 64-bit limbs, lowest limb
 * first. Intermediate products and sums use a 128-bit type whose upper half is the carry into the
 * next limb. Callers supply the arrays, and significant gives them the length to pass, because
 * divide relies on a divisor whose top limb is not zero.
 */
#include "runtime/big_int_limbs.h"

#include <cstring>

namespace big_int_limbs {

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int kMaxDividend = 2 * kLimbs;

int leading_zeros(Limb x) { return x == 0 ? 64 : __builtin_clzll(x); }

} // namespace

int significant(const Limb* a, int n)
{
    while (n > 0 && a[n - 1] == 0)
        --n;
    return n;
}

void multiply(const Limb* a, int na, const Limb* b, int nb, Limb* r)
{
    std::memset(r, 0, sizeof(Limb) * static_cast<std::size_t>(na + nb));
    for (int i = 0; i < na; ++i) {
        Limb carry = 0;
        const Limb ai = a[i];
        if (ai == 0)
            continue;
        for (int j = 0; j < nb; ++j) {
            // Cannot overflow: (2^64 - 1)^2 + 2 x (2^64 - 1) is 2^128 - 1.
            const Wide t = static_cast<Wide>(ai) * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
        // Earlier rows reached no further than r[i + nb - 1], so this limb is still zero and can
        // simply be assigned.
        r[i + nb] = carry;
    }
}

void multiply_low(const Limb* a, const Limb* b, Limb* r, int n)
{
    // Built aside so that r may be a or b, as when squaring; n may be at most kLimbs.
    Limb out[kLimbs] = {};
    for (int i = 0; i < n; ++i) {
        Limb carry = 0;
        const Limb ai = a[i];
        if (ai == 0)
            continue;
        for (int j = 0; i + j < n; ++j) {
            const Wide t = static_cast<Wide>(ai) * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
    }
    std::memcpy(r, out, sizeof(Limb) * static_cast<std::size_t>(n));
}

Limb remainder_small(const Limb* a, int n, Limb d)
{
    Wide r = 0;
    // The remainder stays below d, so moving it up by 64 bits still fits the wide type.
    for (int i = n - 1; i >= 0; --i)
        r = ((r << 64) | a[i]) % d;
    return static_cast<Limb>(r);
}

void divide(const Limb* u, int m, const Limb* v, int n, Limb* q, Limb* r)
{
    // One limb needs its own path, because the general one reads the divisor's second limb from
    // the top.
    if (n == 1) {
        Wide rest = 0;
        for (int i = m - 1; i >= 0; --i) {
            const Wide cur = (rest << 64) | u[i];
            if (q)
                q[i] = static_cast<Limb>(cur / v[0]);
            rest = cur % v[0];
        }
        r[0] = static_cast<Limb>(rest);
        return;
    }

    // Normalise so that the divisor's top limb has its top bit set; then the
    // estimated quotient digit is at most two too large.
    const int s = leading_zeros(v[n - 1]);
    Limb vn[kMaxDividend];
    Limb un[kMaxDividend + 1];
    // s = 0 is handled apart because shifting a 64-bit limb by 64 is undefined. The dividend's
    // extra limb un[m] takes the bits shifted out of its top.
    for (int i = n - 1; i > 0; --i)
        vn[i] = s ? (v[i] << s) | (v[i - 1] >> (64 - s)) : v[i];
    vn[0] = v[0] << s;
    un[m] = s ? u[m - 1] >> (64 - s) : 0;
    for (int i = m - 1; i > 0; --i)
        un[i] = s ? (u[i] << s) | (u[i - 1] >> (64 - s)) : u[i];
    un[0] = u[0] << s;

    const Wide base = static_cast<Wide>(1) << 64;
    for (int j = m - n; j >= 0; --j) {
        const Wide numerator = (static_cast<Wide>(un[j + n]) << 64) | un[j + n - 1];
        Wide qhat = numerator / vn[n - 1];
        Wide rhat = numerator % vn[n - 1];
        // Testing qhat >= base first keeps the product within 128 bits, and leaving the loop once
        // rhat reaches base does the same for rhat << 64.
        while (qhat >= base || qhat * vn[n - 2] > ((rhat << 64) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= base)
                break;
        }

        // un[j .. j + n] -= qhat x vn.
        Limb borrow = 0;
        Limb carry = 0;
        for (int i = 0; i < n; ++i) {
            const Wide product = qhat * vn[i] + carry;
            carry = static_cast<Limb>(product >> 64);
            const Limb low = static_cast<Limb>(product);
            const Limb t = un[i + j] - low;
            const Limb b1 = un[i + j] < low;
            un[i + j] = t - borrow;
            // At most one of the two borrows is set: when b1 is 1, t is at least 1. So borrow
            // stays 0 or 1.
            borrow = b1 + (t < borrow);
        }
        const Limb top = un[j + n] - carry;
        const Limb b1 = un[j + n] < carry;
        un[j + n] = top - borrow;
        const bool negative = b1 + (top < borrow) != 0;

        Limb digit = static_cast<Limb>(qhat);
        if (negative) {
            // qhat was one too large: add the divisor back.
            --digit;
            Limb c = 0;
            for (int i = 0; i < n; ++i) {
                const Wide sum = static_cast<Wide>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<Limb>(sum);
                c = static_cast<Limb>(sum >> 64);
            }
            // A carry out of this limb is dropped; it cancels the borrow left by the subtraction.
            un[j + n] += c;
        }
        if (q)
            q[j] = digit;
    }
    // What is left in un is the remainder times 2^s, so it is shifted back.
    for (int i = 0; i < n; ++i)
        r[i] = s ? (un[i] >> s) | (un[i + 1] << (64 - s)) : un[i];
}

} // namespace big_int_limbs
