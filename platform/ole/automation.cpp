/*
 * Allocates length-prefixed strings and manages the values that hold them. A BSTR points just past
 * its length field, so the allocating, measuring and freeing functions must agree on that layout.
 * The VARIANT functions build on them: copying and converting first make the new content and only
 * then clear the destination, so a failure leaves the old value in place. Converting to text goes
 * through text_of and a fresh BSTR.
 */
#include "platform/ole/automation.h"

#include "platform/base/format.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

// The byte length of the text sits in the four bytes before it.
constexpr std::size_t prefix_bytes = sizeof(DWORD);

// Valid only for a non-null pointer made by SysAllocStringLen; callers test for null first.
DWORD* header_of(BSTR text) { return reinterpret_cast<DWORD*>(reinterpret_cast<char*>(text) - prefix_bytes); }

HRESULT text_of(const VARIANT& value, std::u16string& text)
{
    switch (value.vt) {
    case VT_EMPTY: text.clear(); return S_OK;
    case VT_BSTR: text.assign(value.bstrVal, SysStringLen(value.bstrVal)); return S_OK;
    case VT_BOOL: text = value.boolVal != VARIANT_FALSE ? u"True" : u"False"; return S_OK;
    // The cast makes the one-byte value print as a number, not as a character.
    case VT_I1: text = platform::format(u"%d", static_cast<int>(value.cVal)); return S_OK;
    case VT_UI1: text = platform::format(u"%u", static_cast<unsigned>(value.bVal)); return S_OK;
    case VT_I2: text = platform::format(u"%d", static_cast<int>(value.iVal)); return S_OK;
    case VT_UI2: text = platform::format(u"%u", static_cast<unsigned>(value.uiVal)); return S_OK;
    case VT_I4:
    case VT_INT: text = platform::format(u"%d", static_cast<int>(value.lVal)); return S_OK;
    case VT_UI4:
    case VT_UINT: text = platform::format(u"%u", static_cast<unsigned>(value.ulVal)); return S_OK;
    case VT_I8: text = platform::format(u"%lld", static_cast<long long>(value.llVal)); return S_OK;
    case VT_UI8: text = platform::format(u"%llu", static_cast<unsigned long long>(value.ullVal)); return S_OK;
    // Seven digits suit a float: 0.1f prints as "0.1", where fifteen would show 0.100000001490116.
    case VT_R4: text = platform::format(u"%.7g", static_cast<double>(value.fltVal)); return S_OK;
    case VT_R8: text = platform::format(u"%.15g", value.dblVal); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
    // The byte count must fit the DWORD in front. The margin leaves room for adding the prefix and
    // the closing zero.
    if (bytes > 0xFFFFFFF0u)
        return nullptr;
    // Three characters take 4 + 6 + 2 = 12 bytes, and the prefix holds 6: the closing zero is not
    // counted.
    auto* block = static_cast<char*>(std::malloc(prefix_bytes + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<DWORD*>(block) = static_cast<DWORD>(bytes);
    auto* units = reinterpret_cast<OLECHAR*>(block + prefix_bytes);
    for (UINT i = 0; i < length; ++i)
        units[i] = text != nullptr ? text[i] : 0;
    units[length] = 0;
    return units;
}

void SysFreeString(BSTR text)
{
    // The block begins at the prefix, so that address, not the text's, goes to free.
    if (text != nullptr)
        std::free(header_of(text));
}

// Reads the prefix instead of searching for a zero, so embedded zeros count.
UINT SysStringLen(BSTR text) { return text == nullptr ? 0 : *header_of(text) / sizeof(OLECHAR); }

// Overwrites without freeing; a value that already owns something needs VariantClear.
void VariantInit(VARIANTARG* value)
{
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
    value->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* value)
{
    if (value == nullptr)
        return E_POINTER;
    if (value->vt == VT_BSTR)
        SysFreeString(value->bstrVal);
    else if (value->vt == VT_UNKNOWN && value->punkVal != nullptr)
        value->punkVal->Release();
    // Resetting the type drops the stale pointer, so clearing twice does not free twice.
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source)
{
    if (destination == nullptr || source == nullptr)
        return E_POINTER;
    if (destination == source)
        return S_OK;
    // Plain values are complete with this bitwise copy; strings and interfaces need their own
    // ownership below.
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (copy.bstrVal == nullptr)
            return E_OUTOFMEMORY;
    } else if (source->vt == VT_UNKNOWN && source->punkVal != nullptr) {
        // Taken before the destination is cleared, since the destination may hold the last other
        // reference to the same object.
        source->punkVal->AddRef();
    }
    VariantClear(destination);
    *destination = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source, USHORT, VARTYPE type)
{
    if (destination == nullptr || source == nullptr)
        return E_POINTER;
    if (type != VT_BSTR)
        return DISP_E_TYPEMISMATCH;
    if (source->vt == VT_BSTR)
        return VariantCopy(destination, source);
    std::u16string text;
    if (const HRESULT result = text_of(*source, text); FAILED(result))
        return result;
    BSTR converted = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (converted == nullptr)
        return E_OUTOFMEMORY;
    // Safe to clear only now: destination may be source, and its content has already been turned
    // into text.
    VariantClear(destination);
    destination->vt = VT_BSTR;
    destination->bstrVal = converted;
    return S_OK;
}
