/*
 * Converts strings through the code page helpers and tests UTF-16 text before it goes into XML.
 * The name test builds on the text test and leaves the grammar of names to libxml2.
 */
#include "platform/dom/xml_text.h"

#include "platform/base/codepage.h"

#include <libxml/xmlmemory.h>

namespace platform::dom {

std::string utf8_of(std::u16string_view text) { return platform::utf8_from_utf16(text); }

std::u16string utf16_of(const xmlChar* text)
{
    if (text == nullptr)
        return {};
    return platform::utf16_from_utf8(reinterpret_cast<const char*>(text));
}

std::u16string utf16_of_owned(xmlChar* text)
{
    // Copied before the free below; a null pointer gives an empty string.
    std::u16string result = utf16_of(text);
    xmlFree(text);
    return result;
}

bool is_xml_text(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            // D83D DE00 passes as one pair; D83D at the end or before "a" fails.
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool is_xml_name(std::u16string_view name)
{
    // Rejecting U+0000 here keeps c_str() below from ending early.
    if (name.empty() || !is_xml_text(name))
        return false;
    const std::string utf8 = utf8_of(name);
    return xmlValidateName(reinterpret_cast<const xmlChar*>(utf8.c_str()), 0) == 0;
}

} // namespace platform::dom
