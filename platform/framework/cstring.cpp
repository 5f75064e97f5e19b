/*
 * Builds, searches and edits text held in one std::u16string, which supplies the storage and the
 * closing zero. Null text becomes empty text in view_of, and int positions are checked or clamped
 * before the cast to size_t, where a negative number would turn huge. Searches give an index or
 * -1, edits change the string in place, and extractions return new strings. The free operators are
 * built on +=, Compare and view. Code that writes through GetBuffer must call ReleaseBuffer before
 * it relies on the length again.
 */
#include "platform/framework/cstring.h"

#include "platform/base/codepage.h"
#include "platform/base/wide_string.h"

#include <algorithm>

namespace {

// Borrows the text without copying it and ends at the first zero, so the view is good only while
// the caller's buffer is unchanged.
std::u16string_view view_of(LPCTSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// wcschr also finds the terminator, so without the test on c a zero unit inside the text would
// count as a member of any set.
bool contains(LPCTSTR set, WCHAR c) { return set && c && wcschr(set, c) != nullptr; }

} // namespace

CString::CString(LPCTSTR text) : text_(view_of(text)) {}

// Copies exactly length units, zeros included, so text must have that many readable units. A null
// text or a length of zero or less gives an empty string.
CString::CString(LPCTSTR text, int length)
{
    if (text && length > 0)
        text_.assign(text, static_cast<std::size_t>(length));
}

CString::CString(LPCSTR text)
{
    if (text)
        text_ = platform::wide_from_windows1252(std::string_view(text));
}

CString::CString(WCHAR c, int repeat)
{
    if (repeat > 0)
        text_.assign(static_cast<std::size_t>(repeat), c);
}

CString::CString(std::u16string_view text) : text_(text) {}

CString& CString::operator=(LPCTSTR text)
{
    // The text may point into this string itself.
    text_ = std::u16string(view_of(text));
    return *this;
}

CString& CString::operator=(LPCSTR text) { return *this = CString(text); }

CString& CString::operator=(WCHAR c)
{
    text_.assign(1, c);
    return *this;
}

// Growth fills with zeros, and GetLength reports the grown size until ReleaseBuffer. For "abc",
// GetBuffer(10) makes the length 10; if nothing is written, ReleaseBuffer() finds the first zero
// and returns it to 3. The pointer may go stale once the string is changed in another way.
LPTSTR CString::GetBuffer(int min_length)
{
    if (min_length > GetLength())
        text_.resize(static_cast<std::size_t>(min_length));
    return text_.data();
}

// Unlike GetBuffer this can also shorten the text; a negative length counts as zero.
LPTSTR CString::GetBufferSetLength(int length)
{
    text_.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text_.data();
}

void CString::ReleaseBuffer(int new_length)
{
    // The search is bounded by the size, so a buffer filled to its end without a zero keeps its
    // full length.
    if (new_length < 0)
        new_length = static_cast<int>(wcsnlen(text_.c_str(), text_.size()));
    // Can only shorten: a new_length of 20 on 10 units leaves 10.
    text_.resize(static_cast<std::size_t>(std::min(new_length, GetLength())));
}

CString& CString::operator+=(const CString& text)
{
    text_ += text.text_;
    return *this;
}

CString& CString::operator+=(LPCTSTR text)
{
    // Appends from a copy, because text may point into this string, whose storage can move as it
    // grows.
    text_ += std::u16string(view_of(text));
    return *this;
}

CString& CString::operator+=(LPCSTR text) { return *this += CString(text); }

CString& CString::operator+=(WCHAR c)
{
    text_.push_back(c);
    return *this;
}

int CString::Compare(LPCTSTR text) const { return wcscmp(text_.c_str(), text ? text : u""); }

int CString::CompareNoCase(LPCTSTR text) const { return _wcsicmp(text_.c_str(), text ? text : u""); }

CString CString::Left(int count) const
{
    return CString(std::u16string_view(text_).substr(0, static_cast<std::size_t>(clamp(count, 0, GetLength()))));
}

// For "hello" and a count of 2, the copy starts at 5 - 2 = 3 and gives "lo".
CString CString::Right(int count) const
{
    int n = clamp(count, 0, GetLength());
    return CString(std::u16string_view(text_).substr(static_cast<std::size_t>(GetLength() - n)));
}

// The whole length is more than can follow first, and the other overload trims it to what is left.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The start is clamped first, so the count can be limited to what remains without adding the two:
// "hello" with (3, 10) gives start 3, count 2 and "lo". A negative first moves to 0 but does not
// reduce the count, so (-2, 3) gives "hel".
CString CString::Mid(int first, int count) const
{
    int start = clamp(first, 0, GetLength());
    int n = clamp(count, 0, GetLength() - start);
    return CString(std::u16string_view(text_).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n)));
}

// A null or empty set matches nothing, so the result is empty here, while SpanExcluding then
// returns the whole text.
CString CString::SpanIncluding(LPCTSTR set) const
{
    std::size_t n = 0;
    while (n < text_.size() && contains(set, text_[n]))
        ++n;
    return Left(static_cast<int>(n));
}

CString CString::SpanExcluding(LPCTSTR set) const
{
    std::size_t n = 0;
    while (n < text_.size() && !contains(set, text_[n]))
        ++n;
    return Left(static_cast<int>(n));
}

int CString::Find(WCHAR c, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    auto found = text_.find(c, static_cast<std::size_t>(start));
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCTSTR text, int start) const
{
    // A start equal to the length is allowed, unlike in the search for one unit, because empty
    // text can be found there: searching "abc" for "" from 3 returns 3.
    if (start < 0 || start > GetLength())
        return -1;
    auto found = text_.find(view_of(text), static_cast<std::size_t>(start));
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(WCHAR c) const
{
    auto found = text_.rfind(c);
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int CString::FindOneOf(LPCTSTR set) const
{
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (contains(set, text_[i]))
            return static_cast<int>(i);
    return -1;
}

int CString::Replace(WCHAR old_char, WCHAR new_char)
{
    int count = 0;
    for (WCHAR& c : text_) {
        if (c == old_char) {
            c = new_char;
            ++count;
        }
    }
    return count;
}

// Searches the old text and builds the new one apart, so replacement text is not searched again:
// "aa" with "a" replaced by "aa" becomes "aaaa" with a count of 2. Both arguments may point into
// this string, since it does not change until the result is complete.
int CString::Replace(LPCTSTR old_text, LPCTSTR new_text)
{
    std::u16string_view from = view_of(old_text);
    // Empty text would match at pos without moving it on, and the loop would not end.
    if (from.empty())
        return 0;
    std::u16string_view to = view_of(new_text);
    std::u16string result;
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t found = text_.find(from, pos);
        if (found == std::u16string::npos)
            break;
        result.append(text_, pos, found - pos);
        result.append(to);
        // Continues after the match, so matches do not overlap: in "aaa", "aa" is found once.
        pos = found + from.size();
        ++count;
    }
    if (count) {
        result.append(text_, pos);
        text_ = std::move(result);
    }
    return count;
}

int CString::Remove(WCHAR c)
{
    auto end = std::remove(text_.begin(), text_.end(), c);
    // std::remove only moves the kept units forward; the leftover tail is the number removed and
    // must be measured before erase cuts it off.
    int count = static_cast<int>(text_.end() - end);
    text_.erase(end, text_.end());
    return count;
}

int CString::Insert(int index, WCHAR c)
{
    text_.insert(static_cast<std::size_t>(clamp(index, 0, GetLength())), 1, c);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    // Copied first because text may point into the string that is about to shift.
    std::u16string inserted(view_of(text));
    text_.insert(static_cast<std::size_t>(clamp(index, 0, GetLength())), inserted);
    return GetLength();
}

// Removal stops at the end of the text: "hello" with (3, 10) loses two units and returns 3. A
// negative count removes nothing.
int CString::Delete(int index, int count)
{
    int start = clamp(index, 0, GetLength());
    int n = clamp(count, 0, GetLength() - start);
    text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(n));
    return GetLength();
}

// Counts the blanks first and erases them together, so the rest of the text is moved only once.
CString& CString::TrimLeft()
{
    std::size_t n = 0;
    while (n < text_.size() && iswspace(text_[n]))
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(WCHAR c)
{
    std::size_t n = 0;
    while (n < text_.size() && text_[n] == c)
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR set)
{
    std::size_t n = 0;
    while (n < text_.size() && contains(set, text_[n]))
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    std::size_t n = text_.size();
    // The test for n > 0 comes first so that empty or all-blank text does not read before the
    // start.
    while (n > 0 && iswspace(text_[n - 1]))
        --n;
    text_.resize(n);
    return *this;
}

CString& CString::TrimRight(WCHAR c)
{
    std::size_t n = text_.size();
    while (n > 0 && text_[n - 1] == c)
        --n;
    text_.resize(n);
    return *this;
}

CString& CString::TrimRight(LPCTSTR set)
{
    std::size_t n = text_.size();
    while (n > 0 && contains(set, text_[n - 1]))
        --n;
    text_.resize(n);
    return *this;
}

// Trimming the right end first leaves fewer units to shift when the left end is erased.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

// Maps each unit on its own, so the length stays the same.
CString& CString::MakeUpper()
{
    for (WCHAR& c : text_)
        c = towupper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (WCHAR& c : text_)
        c = towlower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(text_.begin(), text_.end());
    return *this;
}

namespace {

// Serves each pairing of string, pointer and single unit through the matching constructor and +=.
// Neither operand changes, and a null pointer adds nothing.
template <class Left, class Right>
CString concatenate(const Left& a, const Right& b)
{
    CString result(a);
    result += b;
    return result;
}

} // namespace

CString operator+(const CString& a, const CString& b) { return concatenate(a, b); }
CString operator+(const CString& a, LPCTSTR b) { return concatenate(a, b); }
CString operator+(LPCTSTR a, const CString& b) { return concatenate(a, b); }
CString operator+(const CString& a, WCHAR b) { return concatenate(a, b); }
CString operator+(WCHAR a, const CString& b) { return concatenate(a, b); }

// Compares the full lengths, while the pointer forms and the ordering go through Compare and stop
// at the first zero. Strings that differ only after an embedded zero are therefore unequal here,
// yet neither is less than the other.
bool operator==(const CString& a, const CString& b) { return a.view() == b.view(); }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
// Compare belongs to the right operand here, so the sign is reversed: a is less than b when b
// compares greater than a.
bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return b < a; }
bool operator<=(const CString& a, const CString& b) { return !(b < a); }
bool operator>=(const CString& a, const CString& b) { return !(a < b); }
