/*
 * Compares and copies UTF-16 texts one unit at a time. SkinText stores no length, so its methods
 * stop at the NUL and never read past it.
 */
#include "skin/skin_text.h"

int compare_skin_names(WideText a, WideText b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

String SkinText::to_string() const
{
    String text;
    for (std::size_t i = 0; unit(i) != 0; ++i)
        text.push_back(unit(i));
    return text;
}

int SkinText::compare(WideText name) const
{
    for (std::size_t i = 0;; ++i) {
        const char16_t own = unit(i);
        // The end of name is tested first: ab against the text abc gives -1 at i = 2, and abc
        // against the text ab gives 1.
        if (i == name.size())
            return own == 0 ? 0 : -1;
        if (own == 0)
            return 1;
        if (name[i] != own)
            return name[i] < own ? -1 : 1;
    }
}

bool SkinText::starts_with(WideText prefix) const
{
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char16_t own = unit(i);
        if (own == 0 || own != prefix[i])
            return false;
    }
    return true;
}
