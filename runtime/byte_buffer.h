// An owned array of bytes with its length.
//
// Copies are deep. resize discards the old contents: it is the way to get a
// buffer of a given length to fill, not a way to grow one.
#pragma once

#include <cstdint>
#include <memory>

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(int length) { resize(length); }
    ByteBuffer(const std::uint8_t* bytes, int length);
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ~ByteBuffer() = default;

    // n bytes of undefined contents (no array at all for n <= 0).
    void resize(int n);

    int length() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::uint8_t& operator[](int i) { return bytes_[i]; }
    std::uint8_t operator[](int i) const { return bytes_[i]; }

    friend bool operator==(const ByteBuffer& a, const ByteBuffer& b);

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    int length_ = 0;
};
