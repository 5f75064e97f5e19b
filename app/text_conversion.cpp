#include "app/text_conversion.h"

#include "platform/base/codepage.h"

CString WideFromNarrow(const char* text)
{
    if (!text)
        return CString();
    return CString(platform::wide_from_windows1252(std::string_view(text)));
}

std::string NarrowFromWide(const WCHAR* text)
{
    if (!text)
        return std::string();
    return platform::windows1252_from_wide(std::u16string_view(text));
}
