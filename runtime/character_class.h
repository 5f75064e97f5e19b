// Character classes of the text readers and number readers.
//
// A blank is what the platform's C runtime calls white space. Digits are
// the ASCII '0' to '9' only: other scripts' digits are not read as numbers,
// since digit_value could not give their value.
#pragma once

#include "platform/base/wide_string.h"

// The ASCII blanks (tab to carriage return, and space) are answered here,
// the rest of Unicode by the platform; 8-bit text has only the ASCII ones.
inline bool is_ascii_space(unsigned c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }
inline bool is_space(char16_t c) { return c < 0x80 ? is_ascii_space(c) : iswctype(c, _SPACE) != 0; }
inline bool is_space(char c) { return is_ascii_space(static_cast<unsigned char>(c)); }

inline bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline int digit_value(char16_t c) { return c - u'0'; }
inline int digit_value(char c) { return c - '0'; }
