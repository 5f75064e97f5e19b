/*
 * Manages a heap array of bytes together with its length. resize is the one place that allocates,
 * and the copying members call it before they copy; resizing to zero or less leaves no array and
 * length 0.
 */
#include "runtime/byte_buffer.h"

#include <algorithm>
#include <utility>

ByteBuffer::ByteBuffer(const std::uint8_t* bytes, int length)
{
    resize(length);
    if (length_ > 0)
        std::copy_n(bytes, length_, bytes_.get());
}

ByteBuffer::ByteBuffer(const ByteBuffer& other) : ByteBuffer(other.data(), other.length()) {}

// The length must drop to 0 along with the pointer, which the move leaves null.
ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_)), length_(std::exchange(other.length_, 0))
{}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    // resize discards the old bytes, so self-assignment would lose the content.
    if (this == &other)
        return *this;
    resize(other.length_);
    if (length_ > 0)
        std::copy_n(other.bytes_.get(), length_, bytes_.get());
    return *this;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

void ByteBuffer::resize(int n)
{
    if (n <= 0) {
        bytes_.reset();
        length_ = 0;
        return;
    }
    // The new bytes are uninitialised, and the old ones are not carried over.
    bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(n));
    length_ = n;
}

bool operator==(const ByteBuffer& a, const ByteBuffer& b)
{
    return a.length_ == b.length_ && std::equal(a.data(), a.data() + a.length_, b.data());
}
