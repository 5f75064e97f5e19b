// The framework's string: a value of WCHAR text with a terminating zero.
//
// Positions and lengths are in UTF-16 units. Out-of-range positions given
// to Left, Right, Mid, Insert and Delete are clamped, as in the framework;
// GetAt, SetAt and [] must be given an index inside the text.
#pragma once

#include "platform/base/format.h"
#include "platform/base/types.h"

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR text);
    CString(LPCTSTR text, int length);
    // 8-bit text is Windows-1252.
    CString(LPCSTR text);
    CString(WCHAR c, int repeat = 1);
    explicit CString(std::u16string_view text);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR text);
    CString& operator=(LPCSTR text);
    CString& operator=(WCHAR c);

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    WCHAR GetAt(int index) const { return text_[static_cast<std::size_t>(index)]; }
    void SetAt(int index, WCHAR c) { text_[static_cast<std::size_t>(index)] = c; }
    WCHAR operator[](int index) const { return GetAt(index); }

    operator LPCTSTR() const { return text_.c_str(); }
    LPCTSTR GetString() const { return text_.c_str(); }
    std::u16string_view view() const { return text_; }

    // A writable buffer of at least min_length units plus the terminator;
    // the text keeps its units. ReleaseBuffer(-1) takes the length up to
    // the first zero, ReleaseBuffer(n) sets it to n units.
    LPTSTR GetBuffer(int min_length = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int new_length = -1);

    CString& operator+=(const CString& text);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(LPCSTR text);
    CString& operator+=(WCHAR c);

    int Compare(LPCTSTR text) const;
    int CompareNoCase(LPCTSTR text) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(LPCTSTR set) const;
    CString SpanExcluding(LPCTSTR set) const;

    // -1 when not found.
    int Find(WCHAR c, int start = 0) const;
    int Find(LPCTSTR text, int start = 0) const;
    int ReverseFind(WCHAR c) const;
    int FindOneOf(LPCTSTR set) const;

    // Each returns the count of replacements or removals, or the new length.
    int Replace(WCHAR old_char, WCHAR new_char);
    int Replace(LPCTSTR old_text, LPCTSTR new_text);
    int Remove(WCHAR c);
    int Insert(int index, WCHAR c);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    // Blanks are the units iswspace accepts.
    CString& TrimLeft();
    CString& TrimLeft(WCHAR c);
    CString& TrimLeft(LPCTSTR set);
    CString& TrimRight();
    CString& TrimRight(WCHAR c);
    CString& TrimRight(LPCTSTR set);
    CString& Trim();

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // The printf-style conversions of platform/base/format.h.
    template <class... Args>
    void Format(LPCTSTR format, const Args&... args)
    {
        text_ = platform::format(format, args...);
    }
    template <class... Args>
    void AppendFormat(LPCTSTR format, const Args&... args)
    {
        text_ += platform::format(format, args...);
    }

private:
    std::u16string text_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, WCHAR b);
CString operator+(WCHAR a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCTSTR b);
bool operator<(LPCTSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
