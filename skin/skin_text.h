// Texts inside a skin file, and the one order of names that its trees and
// tables are sorted by.
//
// The order is ordinal over UTF-16 units taken as unsigned numbers: the
// first differing unit decides, and a text that is a prefix of the other is
// the smaller. Case matters. The skin compiler sorts by the same function.
#pragma once

#include "runtime/text_types.h"

#include <cstdint>

// Negative, zero or positive as a is smaller than, equal to or larger than b.
int compare_skin_names(WideText a, WideText b);

// A NUL-terminated UTF-16LE text inside a checked skin file.
class SkinText {
public:
    explicit SkinText(const std::uint8_t* first) : first_(first) {}

    char16_t unit(std::size_t i) const { return static_cast<char16_t>(first_[2 * i] | (first_[2 * i + 1] << 8)); }
    String to_string() const;
    // compare_skin_names(name, this text).
    int compare(WideText name) const;
    // Whether the text begins with the prefix.
    bool starts_with(WideText prefix) const;

private:
    const std::uint8_t* first_;
};
