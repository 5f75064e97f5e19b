/*
 * Reads star names from text lines into fixed arrays and finds them by linear search in either
 * direction. Load passes each line to ParseLine, which widens it, splits it with Tokenize and
 * appends an entry if it passes the checks. Entry i of names_ and hr_ belongs to the same star,
 * and count_ bounds both.
 */
#include "sky/star_names.h"

#include "platform/base/wide_string.h"
#include "platform/kernel/crt_stdio.h"
#include "sky/text_lines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Longer lines are cut here; no name of 59 characters needs more.
constexpr int kLineBytes = 300;
constexpr int kShortestName = 3;
constexpr const WCHAR* kSeparators = u",\r\n";

bool IsSeparator(WCHAR c, const WCHAR* separators)
{
    for (const WCHAR* s = separators; *s; ++s)
        if (*s == c)
            return true;
    return false;
}

} // namespace

int CStarNames::Tokenize(const WCHAR* text, const WCHAR* separators, WCHAR* store, WCHAR** fields, int* count)
{
    const int room = *count;
    *count = 0;
    const WCHAR* c = text;
    // "a,,b" gives "a", "" and "b", but a separator at the very end starts no further field: "a,"
    // gives just "a".
    while (*c && *count < room) {
        fields[(*count)++] = store;
        while (*c && !IsSeparator(*c, separators))
            *store++ = *c++;
        *store++ = 0;
        if (*c)
            ++c; // past the separator
    }
    return *count;
}

int CStarNames::ReadLine(std::FILE* file, char* buffer, int n) { return ReadTextLine(file, buffer, n); }

void CStarNames::ParseLine(const char* line)
{
    std::u16string text = WidenText(line);
    // Room for the text plus one NUL for each possible field.
    std::vector<WCHAR> store(text.size() + kMaximumFields + 1);
    WCHAR* fields[kMaximumFields];
    int field_count = kMaximumFields;
    if (Tokenize(text.c_str(), kSeparators, store.data(), fields, &field_count) < 2)
        return;

    WCHAR* end = nullptr;
    LONG hr = wcstol(fields[0], &end, 10);
    // Tells a field without digits from a real 0, since wcstol returns 0 for both.
    bool has_number = end != fields[0];

    std::u16string_view name(fields[1]);
    while (!name.empty() && iswspace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && iswspace(name.back()))
        name.remove_suffix(1);

    if (name.size() < kShortestName || !has_number || count_ >= kCapacity)
        return;
    std::size_t length = std::min<std::size_t>(name.size(), kNameUnits - 1);
    WCHAR* slot = names_[count_];
    name.copy(slot, length);
    // The copy adds no NUL; length is at most 59, so this stays inside the slot.
    slot[length] = 0;
    hr_[count_] = static_cast<int>(hr);
    ++count_;
}

int CStarNames::Load(const WCHAR* path)
{
    std::FILE* file = _wfopen(path, u"rb");
    if (!file)
        return 0;
    char line[kLineBytes + 1];
    while (ReadLine(file, line, kLineBytes) > 0)
        ParseLine(line);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? 0 : 1;
}

const WCHAR* CStarNames::FindByHR(int hr) const
{
    for (int i = 0; i < count_; ++i)
        if (hr_[i] == hr)
            return names_[i];
    return nullptr;
}

int CStarNames::FindByName(const WCHAR* name) const
{
    for (int i = 0; i < count_; ++i)
        if (wcscmp(names_[i], name) == 0)
            return hr_[i];
    return 0;
}
