/*
 * Carries text between String and the automation types by length rather than by terminator, so
 * embedded nulls survive. A null BSTR comes out as empty text, because SysStringLen gives 0 for
 * it.
 */
#include "runtime/com_text.h"

BstrText::BstrText(const String& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}

BstrText::~BstrText() { SysFreeString(text_); }

VARIANT BstrText::as_variant() const
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text_;
    return value;
}

String string_from_bstr(BSTR text)
{
    String result(text != nullptr ? text : u"", SysStringLen(text));
    SysFreeString(text);
    return result;
}

bool text_of_variant(const VARIANT& value, String& text)
{
    // Read as a string only when it is one.
    if (value.vt == VT_BSTR) {
        text.assign(value.bstrVal != nullptr ? value.bstrVal : u"", SysStringLen(value.bstrVal));
        return true;
    }
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
        text.clear();
        return true;
    }
    // The conversion goes into a variant of its own, which keeps the caller's value untouched. It
    // is cleared on both paths, since a successful conversion owns a new BSTR.
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)) || converted.vt != VT_BSTR) {
        VariantClear(&converted);
        return false;
    }
    text.assign(converted.bstrVal != nullptr ? converted.bstrVal : u"", SysStringLen(converted.bstrVal));
    VariantClear(&converted);
    return true;
}
