#include "app/text_conversion.h"

#include "platform/base/codepage.h"

#include <cstring>
#include <string>

CString WideFromNarrow(const char* text)
{
    if (!text)
        return CString();
    const int bytes = static_cast<int>(std::strlen(text));
    if (bytes == 0)
        return CString();
    // Every byte has its character: the text is as long as the bytes.
    std::u16string wide(static_cast<std::size_t>(bytes), u'\0');
    const int units = MultiByteToWideChar(CP_ACP, 0, text, bytes, wide.data(), bytes);
    wide.resize(static_cast<std::size_t>(units > 0 ? units : 0));
    return CString(wide);
}

std::string NarrowFromWide(const WCHAR* text)
{
    if (!text)
        return std::string();
    const int units = static_cast<int>(std::char_traits<WCHAR>::length(text));
    if (units == 0)
        return std::string();
    // One byte for each character; those the code page lacks become '?'.
    std::string narrow(static_cast<std::size_t>(units), '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, units, narrow.data(), units, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    return narrow;
}
