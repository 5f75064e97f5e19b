// The C runtime's string helpers over WCHAR (char16_t), and the character
// classes and case mapping, none of which depend on the host locale.
//
// They are overloads of the standard names (which take wchar_t), so code
// written for the device calls wcslen(u"...") and gets these. Case mapping
// covers Latin-1, Latin Extended-A, Greek and Cyrillic; digits are '0'-'9'.
#pragma once

#include "platform/base/types.h"

// The standard headers come first, so that their std:: names stay bound to
// the C runtime's wchar_t functions alone.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

// Character classes, the values of the device's C runtime (iswctype and
// _isctype take an OR of them).
#define _UPPER 0x1
#define _LOWER 0x2
#define _DIGIT 0x4
#define _SPACE 0x8
#define _PUNCT 0x10
#define _CONTROL 0x20
#define _BLANK 0x40
#define _HEX 0x80
#define _ALPHA (0x0100 | _UPPER | _LOWER)

int iswctype(WCHAR c, int classes);
int iswalpha(WCHAR c);
int iswupper(WCHAR c);
int iswlower(WCHAR c);
int iswdigit(WCHAR c);
int iswxdigit(WCHAR c);
int iswspace(WCHAR c);
int iswpunct(WCHAR c);
int iswalnum(WCHAR c);
int iswcntrl(WCHAR c);
int iswprint(WCHAR c);
WCHAR towupper(WCHAR c);
WCHAR towlower(WCHAR c);

// 8-bit characters: the classes of the "C" locale (ASCII only), whatever
// the host locale is.
int _isctype(int c, int classes);

std::size_t wcslen(const WCHAR* s);
std::size_t wcsnlen(const WCHAR* s, std::size_t max_count);
WCHAR* wcscpy(WCHAR* destination, const WCHAR* source);
// Copies at most count units and pads the rest of the count with zeros; no
// terminator when source has count units or more, as the C runtime does.
WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, std::size_t count);
WCHAR* wcscat(WCHAR* destination, const WCHAR* source);
WCHAR* wcsncat(WCHAR* destination, const WCHAR* source, std::size_t count);
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, std::size_t count);
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, std::size_t count);
const WCHAR* wcschr(const WCHAR* s, WCHAR c);
WCHAR* wcschr(WCHAR* s, WCHAR c);
const WCHAR* wcsrchr(const WCHAR* s, WCHAR c);
WCHAR* wcsrchr(WCHAR* s, WCHAR c);
const WCHAR* wcsstr(const WCHAR* s, const WCHAR* pattern);
WCHAR* wcsstr(WCHAR* s, const WCHAR* pattern);
const WCHAR* wcspbrk(const WCHAR* s, const WCHAR* set);
WCHAR* wcspbrk(WCHAR* s, const WCHAR* set);
std::size_t wcsspn(const WCHAR* s, const WCHAR* set);
std::size_t wcscspn(const WCHAR* s, const WCHAR* set);
WCHAR* _wcslwr(WCHAR* s);
WCHAR* _wcsupr(WCHAR* s);

// Numbers from text: leading blanks are skipped, the end pointer (when
// given) is set past what was read, or to the start when no number was
// found. Decimal point is always '.'. Results beyond the range of the
// device's 32-bit long are clamped, and errno is set to ERANGE.
double wcstod(const WCHAR* s, WCHAR** end);
LONG wcstol(const WCHAR* s, WCHAR** end, int base);
ULONG wcstoul(const WCHAR* s, WCHAR** end, int base);
int _wtoi(const WCHAR* s);
LONG _wtol(const WCHAR* s);
double _wtof(const WCHAR* s);

// Numbers to text in a radix from 2 to 36; only radix 10 writes a minus
// sign, other radices show the two's complement bits.
WCHAR* _itow(int value, WCHAR* buffer, int radix);
WCHAR* _ltow(LONG value, WCHAR* buffer, int radix);
WCHAR* _ultow(ULONG value, WCHAR* buffer, int radix);
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(LONG value, char* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);

// 8-bit comparisons without regard to ASCII case.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, std::size_t count);

// The TCHAR names: TCHAR is WCHAR.
#define _tcslen wcslen
#define _tcscpy wcscpy
#define _tcsncpy wcsncpy
#define _tcscat wcscat
#define _tcsncat wcsncat
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcsicmp _wcsicmp
#define _tcsnicmp _wcsnicmp
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcsstr wcsstr
#define _tcspbrk wcspbrk
#define _tcsspn wcsspn
#define _tcscspn wcscspn
#define _tcslwr _wcslwr
#define _tcsupr _wcsupr
#define _tcstod wcstod
#define _tcstol wcstol
#define _tcstoul wcstoul
#define _ttoi _wtoi
#define _ttol _wtol
#define _tstof _wtof
#define _itot _itow
#define _ltot _ltow
#define _istdigit iswdigit
#define _istspace iswspace
#define _istalpha iswalpha
#define _istalnum iswalnum
#define _istupper iswupper
#define _istlower iswlower
#define _totupper towupper
#define _totlower towlower

namespace platform {

// The number parsers behind wcstod/wcstol and the scanners, over 8-bit and
// wide text alike: they read what the C runtime reads in its "C" locale.
// `consumed` is the count of units read, 0 when there was no number.
double parse_double(const char* s, std::size_t* consumed);
double parse_double(const WCHAR* s, std::size_t* consumed);

} // namespace platform
