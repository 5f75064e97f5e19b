// An IOStream over bytes in memory, for the tests of the encodings.
#pragma once

#include "runtime/stream.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Reading and writing share one position, so a test that writes and then reads back must seek to 0
// in between. Short reads and writes are reported by the returned count, not by an error set here.
class MemoryStream : public IOStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    int read(std::uint8_t* buffer, int count) override
    {
        // After a seek past the end the difference is negative; with 10 bytes and position 50 it
        // is -40, and the count becomes 0.
        const int n = std::max(0, std::min(count, size() - position_));
        std::copy_n(bytes_.begin() + position_, n, buffer);
        position_ += n;
        return n;
    }
    int write(const std::uint8_t* bytes, int count) override
    {
        if (write_limit_ >= 0)
            count = std::min(count, write_limit_ - position_);
        if (count <= 0)
            return 0;
        // Grows only, so overwriting in the middle keeps the tail; a gap left by a seek past the
        // end is filled with zeros.
        if (position_ + count > size())
            bytes_.resize(static_cast<std::size_t>(position_ + count));
        std::copy_n(bytes, count, bytes_.begin() + position_);
        position_ += count;
        return count;
    }
    int skip(int count) override
    {
        // Unlike seek, this stays within the bytes, and from past the end it moves back and
        // returns a negative count.
        const int target = std::clamp(position_ + count, 0, size());
        const int moved = target - position_;
        position_ = target;
        return moved;
    }
    int size() override { return static_cast<int>(bytes_.size()); }
    bool seek(int position) override
    {
        if (position < 0)
            return false;
        position_ = position; // past the end, as files allow
        return true;
    }
    int tell() override { return position_; }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Writes stop at this position, as on a full disk.
    void limit_writes_to(int position) { write_limit_ = position; }

private:
    std::vector<std::uint8_t> bytes_;
    int position_ = 0;
    // Negative means no limit.
    int write_limit_ = -1;
};
