// The MD5 message digest (RFC 1321) with its lower-case hexadecimal text.
#pragma once

#include <array>
#include <cstdint>

class Md5 {
public:
    Md5();

    // Adds n bytes; every block of 64 is processed as it fills. Ignored once
    // the digest is final.
    void update(const std::uint8_t* bytes, int n);
    // Pads, appends the bit count and fills the digest and its text; a second
    // call changes nothing.
    void final();

    const std::array<std::uint8_t, 16>& digest() const { return digest_; }
    // 32 characters, most significant nibble of each byte first.
    const char* hex() const { return hex_; }
    // The chaining words A, B, C, D.
    const std::array<std::uint32_t, 4>& state() const { return state_; }

private:
    void transform(const std::uint8_t block[64]);

    std::uint8_t buffer_[64] = {};
    std::uint32_t count_[2] = {0, 0}; // bits processed, low word first
    std::array<std::uint32_t, 4> state_;
    std::array<std::uint8_t, 16> digest_ = {};
    char hex_[33] = {};
    bool finished_ = false;
};
