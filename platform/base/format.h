// printf- and scanf-style text for WCHAR and 8-bit text, as the device's C
// runtime does it, never depending on the host locale.
//
// Arguments travel type-safe (variadic templates, not C varargs), so each
// conversion reads the value that was actually passed:
// - %d %i %u %x %X %o and %c take any integer; without a size prefix (and
//   with l, since long is 32-bit on the device) the value is taken as 32
//   bits, with h as 16 bits, with ll or I64 as 64 bits. A floating value
//   given to an integer conversion is truncated toward zero, and an integer
//   given to %f %e %g is converted. A char or WCHAR given to %c is written
//   as that character, through Windows-1252 when the widths differ.
// - In a wide format %s takes a wide string and %S, %hs an 8-bit one; in an
//   8-bit format the other way round; %ls and %ws are always wide. A string
//   of the other width is converted through Windows-1252 either way. A null
//   string prints "(null)". CString and other classes that convert to
//   LPCTSTR are accepted as wide strings.
// - %f %e %E %g %G (l and L allowed): the value is rounded to 17 significant
//   digits first, then to the precision, ties away from zero, and digits
//   past the 17th show as zeros; exponents have at least three digits
//   ("%.15le" of 1 is "1.000000000000000e+000"). Infinity and NaN print as
//   "1.#INF", "-1.#INF" and "1.#QNAN".
// - flags - + space 0 #, width and precision, either may be *; %% prints
//   %; %p prints the address in upper-case hexadecimal. An unknown
//   conversion character prints itself ("%)" gives ")"). %n is not
//   supported and stores nothing.
// - Mistakes that would crash the device are contained: a conversion with
//   no argument left prints nothing, a number given to %s prints as %d or
//   %g would, and a buffer passed as an array is never written past.
//
// The 8-bit sprintf, _snprintf and sscanf below are overloads of the C
// library's names: called with arguments they are these, locale-free.
// snprintf is not overloaded: it stays the host's.
//
// Scanning (swscanf, sscanf) takes pointers to the targets; %d %i %u %x %o
// store into any integer type, %f %e %g (with or without l) into float or
// double, %s %c %[...] into char or WCHAR arrays (bounded by the array's
// size when an array is passed), %n the count of units read so far, and *
// suppresses the assignment. They return the count of assigned fields, or
// EOF (-1) when the input ends before the first conversion.
#pragma once

#include "platform/base/types.h"

// <cstdio> and <cwchar> come first, so that std::sprintf and the like stay
// bound to the C runtime's functions alone.
#include <array>
#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class FormatArg {
public:
    enum class Kind : unsigned char { Signed, Unsigned, Floating, NarrowText, WideText, Pointer };

    // A character passed as a character type (char, WCHAR) keeps its
    // width, so %c writes it through Windows-1252 into the other width.
    enum class CharWidth : unsigned char { None, Narrow, Wide };

    template <std::integral T>
    FormatArg(T value)
    {
        if constexpr (std::is_same_v<T, char>) {
            char_width_ = CharWidth::Narrow;
            kind_ = Kind::Signed;
            signed_ = value;
        } else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, wchar_t>) {
            char_width_ = CharWidth::Wide;
            kind_ = Kind::Unsigned;
            unsigned_ = static_cast<std::uint64_t>(value);
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        }
    }
    template <class T>
    requires std::is_enum_v<T> FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value))
    {}
    FormatArg(double value) : kind_(Kind::Floating), floating_(value) {}
    FormatArg(float value) : kind_(Kind::Floating), floating_(value) {}
    FormatArg(long double value) : kind_(Kind::Floating), floating_(static_cast<double>(value)) {}
    FormatArg(const char* text) : kind_(Kind::NarrowText), narrow_(text) {}
    FormatArg(const WCHAR* text) : kind_(Kind::WideText), wide_(text) {}
    FormatArg(const void* pointer) : kind_(Kind::Pointer), pointer_(pointer) {}
    FormatArg(std::nullptr_t) : kind_(Kind::Pointer), pointer_(nullptr) {}
    // String classes (CString) that convert to LPCTSTR.
    template <class T>
    requires(std::is_class_v<T>&& std::is_convertible_v<const T&, const WCHAR*>) FormatArg(const T& text)
        : FormatArg(static_cast<const WCHAR*>(text))
    {}

    Kind kind() const { return kind_; }
    CharWidth char_width() const { return char_width_; }
    std::int64_t as_signed() const;
    std::uint64_t as_unsigned() const;
    double as_double() const;
    const char* narrow_text() const { return kind_ == Kind::NarrowText ? narrow_ : nullptr; }
    const WCHAR* wide_text() const { return kind_ == Kind::WideText ? wide_ : nullptr; }
    const void* pointer() const;

private:
    Kind kind_;
    CharWidth char_width_ = CharWidth::None;
    union {
        std::int64_t signed_;
        std::uint64_t unsigned_;
        double floating_;
        const char* narrow_;
        const WCHAR* wide_;
        const void* pointer_;
    };
};

// The whole formatted text.
std::u16string format_wide(const WCHAR* format, std::span<const FormatArg> args);
std::string format_narrow(const char* format, std::span<const FormatArg> args);

template <class... Args>
std::u16string format(const WCHAR* format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return format_wide(format, list);
}

template <class... Args>
std::string format(const char* format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return format_narrow(format, list);
}

// Copies a formatted text into a caller's buffer. With capacity SIZE_MAX
// (the device's unbounded forms) the whole text is written; otherwise at
// most capacity - 1 units and a terminator, and -1 when the text was cut.
int copy_formatted(const std::u16string& text, WCHAR* buffer, std::size_t capacity);
int copy_formatted(const std::string& text, char* buffer, std::size_t capacity);
// The device's _snwprintf/_snprintf contract: up to count units, the
// terminator only when there is room for it, -1 when the text is longer
// than count.
int copy_formatted_counted(const std::u16string& text, WCHAR* buffer, std::size_t count);
int copy_formatted_counted(const std::string& text, char* buffer, std::size_t count);

// The capacity of a destination buffer: its size when it is an array,
// unbounded when it is a pointer.
template <class Buffer>
constexpr std::size_t buffer_capacity()
{
    using Plain = std::remove_reference_t<Buffer>;
    if constexpr (std::is_array_v<Plain>)
        return std::extent_v<Plain>;
    else
        return SIZE_MAX;
}

template <class Buffer, class Char>
concept FormatBuffer = std::is_convertible_v<Buffer, Char*>;

class ScanArg {
public:
    enum class Kind : unsigned char { Integer, Floating, NarrowText, WideText };

    template <std::integral T>
    requires(!std::is_same_v<T, char> && !std::is_same_v<T, WCHAR> && !std::is_same_v<T, bool>) ScanArg(T* target)
        : kind_(Kind::Integer), target_(target), size_(sizeof(T))
    {}
    ScanArg(float* target) : kind_(Kind::Floating), target_(target), size_(sizeof(float)) {}
    ScanArg(double* target) : kind_(Kind::Floating), target_(target), size_(sizeof(double)) {}
    ScanArg(char* target, std::size_t capacity = SIZE_MAX)
        : kind_(Kind::NarrowText), target_(target), capacity_(capacity)
    {}
    ScanArg(WCHAR* target, std::size_t capacity = SIZE_MAX)
        : kind_(Kind::WideText), target_(target), capacity_(capacity)
    {}

    Kind kind() const { return kind_; }
    // Integer targets: the value is cut to the target's size.
    void store_integer(std::uint64_t bits) const;
    void store_double(double value) const;
    char* narrow_text() const { return static_cast<char*>(target_); }
    WCHAR* wide_text() const { return static_cast<WCHAR*>(target_); }
    // Units the text target holds, its terminator included; SIZE_MAX when
    // unknown.
    std::size_t capacity() const { return capacity_; }

private:
    Kind kind_;
    void* target_;
    std::size_t size_ = 0;
    std::size_t capacity_ = SIZE_MAX;
};

// A scan target; an array passed as such is bounded by its size.
template <class Target>
ScanArg scan_target(Target&& target)
{
    using Plain = std::remove_reference_t<Target>;
    if constexpr (std::is_array_v<Plain>)
        return ScanArg(target, std::extent_v<Plain>);
    else
        return ScanArg(target);
}

int scan_wide(const WCHAR* input, const WCHAR* format, std::span<const ScanArg> targets);
int scan_narrow(const char* input, const char* format, std::span<const ScanArg> targets);

} // namespace platform

#ifndef EOF
#define EOF (-1)
#endif

// The device's unbounded swprintf (buffer, format, ...); bounded by the
// array's size when the buffer is an array, so that it can never write past
// it (the text is cut and -1 returned).
template <class Buffer, class... Args>
requires platform::FormatBuffer<Buffer, WCHAR> int swprintf(Buffer&& buffer, const WCHAR* format, const Args&... args)
{
    return platform::copy_formatted(platform::format(format, args...), buffer, platform::buffer_capacity<Buffer>());
}

// The standard form with a count of units, the terminator included.
template <class... Args>
int swprintf(WCHAR* buffer, std::size_t count, const WCHAR* format, const Args&... args)
{
    return platform::copy_formatted(platform::format(format, args...), buffer, count);
}

template <class... Args>
int _snwprintf(WCHAR* buffer, std::size_t count, const WCHAR* format, const Args&... args)
{
    return platform::copy_formatted_counted(platform::format(format, args...), buffer, count);
}

// The window manager's formatter: the same conversions here.
template <class Buffer, class... Args>
requires platform::FormatBuffer<Buffer, WCHAR> int wsprintf(Buffer&& buffer, const WCHAR* format, const Args&... args)
{
    return swprintf(std::forward<Buffer>(buffer), format, args...);
}

template <class Buffer, class... Args>
requires platform::FormatBuffer<Buffer, char> int sprintf(Buffer&& buffer, const char* format, const Args&... args)
{
    return platform::copy_formatted(platform::format(format, args...), buffer, platform::buffer_capacity<Buffer>());
}

template <class... Args>
int _snprintf(char* buffer, std::size_t count, const char* format, const Args&... args)
{
    return platform::copy_formatted_counted(platform::format(format, args...), buffer, count);
}

template <class... Targets>
int swscanf(const WCHAR* input, const WCHAR* format, Targets&&... targets)
{
    const std::array<platform::ScanArg, sizeof...(Targets)> list{platform::scan_target(targets)...};
    return platform::scan_wide(input, format, list);
}

template <class... Targets>
int sscanf(const char* input, const char* format, Targets&&... targets)
{
    const std::array<platform::ScanArg, sizeof...(Targets)> list{platform::scan_target(targets)...};
    return platform::scan_narrow(input, format, list);
}

#define _stprintf swprintf
#define _sntprintf _snwprintf
#define _stscanf swscanf
