// 8-bit text: Windows-1252 (the device's ANSI code page) both ways, from
// our own table, and UTF-8 for the platform's own use at the host boundary
// (file names, fonts).
#pragma once

#include "platform/base/types.h"

#include <string>
#include <string_view>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_1252 1252

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_NO_BEST_FIT_CHARS 0x00000400

// Converts 8-bit text of code page CP_ACP (= 1252) or 1252 to UTF-16.
// byte_count -1 converts up to and including the terminating zero. With
// wide_capacity 0 only the needed count of units is returned (the size
// probe); otherwise the units written, or 0 with ERROR_INSUFFICIENT_BUFFER
// when they do not fit. Every byte has a character, so the count of units
// equals the count of bytes. Other code pages, a null source, a count of 0
// or below -1 fail with ERROR_INVALID_PARAMETER.
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR bytes, int byte_count, LPWSTR wide, int wide_capacity);

// The other way. Characters outside Windows-1252 become the default
// character ('?' or the first byte of `default_char`), and
// *used_default_char is set when it was needed. With WC_COMPOSITECHECK a
// letter followed by a combining accent that has a precomposed Windows-1252
// form becomes that one byte. The size probe and the errors are those of
// MultiByteToWideChar.
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int wide_count, LPSTR bytes, int byte_capacity,
                        LPCSTR default_char, BOOL* used_default_char);

namespace platform {

// One character each way; windows1252_from_wide is false for a character
// that Windows-1252 does not have.
WCHAR wide_from_windows1252(unsigned char byte);
bool windows1252_from_wide(WCHAR c, unsigned char* byte);

// Whole strings; unmappable characters become '?'.
std::u16string wide_from_windows1252(std::string_view text);
std::string windows1252_from_wide(std::u16string_view text);

// UTF-8 at the host boundary. Ill-formed input becomes U+FFFD (one per
// maximal bad sequence); unpaired surrogates become U+FFFD on the way out.
std::u16string utf16_from_utf8(std::string_view text);
std::string utf8_from_utf16(std::u16string_view text);

} // namespace platform
