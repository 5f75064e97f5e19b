// Name spelling on the device: UTF-16 names against the host's UTF-8 names,
// compared without regard to case.
#include "platform/kernel/device_storage.h"

#include "platform/base/codepage.h"
#include "platform/base/wide_string.h"

#include <algorithm>

namespace platform::kernel {

namespace {

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool has_unpaired_surrogate(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1]))
            ++i;
        else if (is_high_surrogate(text[i]) || is_low_surrogate(text[i]))
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> utf8_from_utf16(std::u16string_view text)
{
    // Two device names must never meet in one host name, so a name that has
    // no exact UTF-8 form is refused rather than patched.
    if (has_unpaired_surrogate(text))
        return std::nullopt;
    return platform::utf8_from_utf16(text);
}

std::u16string utf16_from_utf8(std::string_view text) { return platform::utf16_from_utf8(text); }

char16_t fold_name_case(char16_t c) { return towupper(c); }

bool names_equal_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold_name_case(a[i]) != fold_name_case(b[i]))
            return false;
    }
    return true;
}

int compare_names_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        char16_t x = fold_name_case(a[i]);
        char16_t y = fold_name_case(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace platform::kernel
