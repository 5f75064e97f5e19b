// The bits of a DEFLATE stream, least-significant bit first, from a byte
// array held in memory.
//
// Peeking past the end gives zero bits so that a table lookup needs no
// special case; consuming them is refused, which is how a stream that ends
// inside a block is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class BitInput {
public:
    BitInput(const std::uint8_t* data, std::size_t length) : next_(data), end_(data + length) {}

    // Tops the buffer up to at least 56 bits while input is left.
    void refill()
    {
        if (end_ - next_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, next_, 8);
            // Little-endian hosts only, as the platform is; the loaded bytes
            // beyond what fits are read again by the next refill.
            bits_ |= word << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 56 && next_ < end_) {
            bits_ |= std::uint64_t(*next_++) << count_;
            count_ += 8;
        }
    }

    // The next n bits (n <= 32) without taking them; zeros past the end.
    std::uint32_t peek(int n) const { return std::uint32_t(bits_ & ((std::uint64_t(1) << n) - 1)); }

    // Takes n bits (n <= count()); false, and nothing taken, past the end.
    bool consume(int n)
    {
        if (n > count_) {
            return false;
        }
        bits_ >>= n;
        count_ -= n;
        return true;
    }

    // Reads n bits (n <= 32) after a refill; false past the end.
    bool read(int n, std::uint32_t& value)
    {
        refill();
        value = peek(n);
        return consume(n);
    }

    // The bits buffered and not yet taken.
    int count() const { return count_; }
    bool exhausted() const { return count_ == 0 && next_ == end_; }

    // Whole bytes not yet taken (buffered and unread).
    std::size_t bytes_left() const { return std::size_t(count_ / 8) + std::size_t(end_ - next_); }

    // Drops the bits up to the next byte boundary.
    void align_to_byte() { consume(count_ & 7); }

    // Copies n whole bytes, first those still buffered, then straight from
    // the input; false, and nothing taken, when fewer are left. Call only
    // when aligned to a byte.
    bool take_bytes(std::uint8_t* out, std::size_t n)
    {
        if (n > bytes_left()) {
            return false;
        }
        while (n > 0 && count_ >= 8) {
            *out++ = std::uint8_t(bits_);
            bits_ >>= 8;
            count_ -= 8;
            --n;
        }
        if (n > 0) {
            // The buffer is empty now; forget the bytes a refill loaded
            // ahead, the copy below moves past them.
            bits_ = 0;
            std::memcpy(out, next_, n);
        }
        next_ += n;
        return true;
    }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};
