// A fixed-width unsigned integer of 2048 bits for number-theoretic work:
// arithmetic modulo 2^2048, division with remainder, powers, modular powers,
// a primality test and the search for the next prime.
//
// A plain value of 256 bytes, most significant byte first, copied byte for
// byte, with no dynamic memory. A negative int stored in it reads as 2^2048
// less its magnitude (two's complement).
//
// Two bit numberings meet here: bit() and set_bit() count from the most
// significant end (0 is the top bit of byte 0, 2047 the lowest bit);
// highest_bit() counts from the least significant end.
#pragma once

#include "runtime/text_types.h"

#include <cstdint>

class BigInt {
public:
    static constexpr int kBytes = 256;
    static constexpr int kBits = kBytes * 8;

    BigInt() = default;
    // The n bytes right-aligned (big-endian) in the low bytes; zero when n is
    // negative or more than 256.
    BigInt(const std::uint8_t* bytes, int n);
    // The value of the decimal digits of `text`, every other character
    // skipped ("1,000" is 1000, "-5" is 5); zero for an empty text.
    explicit BigInt(const NarrowString& text);
    // v in the four low bytes; every other byte 0xFF when v is negative.
    BigInt(int v);

    // The four low bytes as an int.
    int to_int() const;
    static constexpr int bit_width() { return kBits; }
    const std::uint8_t* bytes() const { return bytes_; }

    // Bit i from the most significant end; 0 for an index outside 0..2047.
    bool bit(int i) const;
    // Sets or clears bit i from the most significant end; an index outside
    // 0..2047 changes nothing.
    void set_bit(int i, bool on);
    // The position from the least significant end of the highest set bit;
    // 0 both for 0 and for 1.
    int highest_bit() const;
    bool is_zero() const;

    bool operator==(const BigInt& other) const;
    bool operator!=(const BigInt& other) const { return !(*this == other); }
    // Unsigned comparison; true when equal.
    bool operator>=(const BigInt& other) const;

    BigInt operator+(const BigInt& other) const;
    BigInt operator-(const BigInt& other) const;
    BigInt& operator++();
    BigInt& operator--();
    // In place, times 2^n modulo 2^2048 or divided by 2^n; n of 2048 or more
    // gives zero, a negative n changes nothing.
    void shift_left(int n);
    void shift_right(int n);

    // Modulo 2^2048.
    BigInt operator*(const BigInt& other) const;
    // The quotient, 0 for a zero divisor.
    BigInt operator/(const BigInt& divisor) const;
    // The remainder; the dividend itself for a zero divisor.
    BigInt operator%(const BigInt& divisor) const;

    // The power modulo 2^2048; a zero base gives zero (also to the power 0),
    // any other base to the power 0 gives 1.
    BigInt pow(const BigInt& exponent) const;
    // The true power modulo `modulus`, by square-and-multiply with products
    // kept at double width, so any modulus gives the exact result. A zero
    // modulus gives the base itself; a base that the modulus divides gives 0;
    // an exponent of 0 gives 1 (0 for the modulus 1).
    BigInt pow_mod(const BigInt& exponent, const BigInt& modulus) const;
    // Trial division by the primes below 1000 decides values below 10^6.
    // Larger values that pass it take the Miller-Rabin test with the twelve
    // prime bases 2 to 37, which is exact below 3.18 x 10^23, and, from
    // 2^78 on, 40 further rounds with bases drawn from a generator seeded by
    // the value: a composite passes those with a probability below 4^-40.
    bool is_prime() const;
    // The smallest prime at or above the value.
    BigInt next_prime() const;

private:
    std::uint8_t bytes_[kBytes] = {};
};
