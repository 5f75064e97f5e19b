// The text of a number, rendered into a buffer of its own.
//
// The buffers are large enough for every value of their type: an int needs
// at most 11 characters, a 64-bit long 20, and the "%f" text of a double
// at most 317 (a sign, 309 integer digits, the point and six decimals), so
// no value is ever cut.
#pragma once

#include "runtime/text_types.h"

#include <algorithm>
#include <cstddef>

template <std::size_t Capacity>
class NumberText {
public:
    NumberText() = default;
    explicit NumberText(NarrowText text)
    {
        length_ = std::min(text.size(), Capacity - 1);
        std::copy_n(text.data(), length_, text_);
        text_[length_] = '\0';
    }

    const char* begin() const { return text_; }
    const char* end() const { return text_ + length_; }
    const char* c_str() const { return text_; }
    int length() const { return static_cast<int>(length_); }
    NarrowText view() const { return NarrowText(text_, length_); }

private:
    char text_[Capacity] = {};
    std::size_t length_ = 0;
};

using IntText = NumberText<36>;
using LongText = NumberText<68>;
using DoubleText = NumberText<320>;
using PointText = NumberText<2 * 36>;
