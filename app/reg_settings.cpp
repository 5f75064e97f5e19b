/*
 * Reads and writes typed values under one registry key, named by a root and a subkey. Reads and
 * writes open the key through OpenKey, whose destructor closes it on whichever path the function
 * leaves. Integers pass through QueryTyped, which checks type and size before the caller's buffer
 * is touched; texts are measured first and then read into a buffer of that size, and doubles
 * travel as texts. The setters end in Write, which creates a missing key.
 */
#include "app/reg_settings.h"

#include "platform/base/errors.h"
#include "platform/base/wide_string.h"
#include "platform/kernel/registry.h"

#include <vector>

namespace {

// An open key that closes itself; null when opening failed.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    // A copy would close the same handle twice.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    // Open an object once only: a second open would overwrite key_ without closing the first
    // handle.
    bool OpenForQuery(HKEY root, LPCTSTR subkey)
    {
        return RegOpenKeyEx(root, subkey, 0, KEY_QUERY_VALUE, &key_) == ERROR_SUCCESS;
    }
    bool CreateForSet(HKEY root, LPCTSTR subkey)
    {
        DWORD disposition = 0;
        return RegCreateKeyEx(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key_,
                              &disposition) == ERROR_SUCCESS;
    }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

CRegSettings::CRegSettings() : root_(HKEY_LOCAL_MACHINE), subkey_(kProductRegistryKey) {}

CRegSettings::CRegSettings(HKEY root, LPCTSTR subkey) : root_(root), subkey_(subkey) {}

CRegSettings::CRegSettings(LPCTSTR suffix) : root_(HKEY_LOCAL_MACHINE), subkey_(kProductRegistryKey)
{
    // The suffix brings its own backslash when a child key is meant; "2" would name the
    // neighbouring key "Software\TARQ\Pelmora2".
    subkey_ += suffix;
}

bool CRegSettings::QueryTyped(LPCTSTR name, DWORD type, void* buffer, DWORD& size) const
{
    OpenKey key;
    if (!key.OpenForQuery(root_, subkey_))
        return false;
    DWORD found_type = REG_NONE;
    DWORD found_size = 0;
    // A null buffer asks for type and size only, so an unsuitable value is turned down before any
    // byte is copied.
    if (RegQueryValueEx(key.get(), name, nullptr, &found_type, nullptr, &found_size) != ERROR_SUCCESS)
        return false;
    if (found_type != type || found_size > size)
        return false;
    // The value may change between the two calls: found_size limits this read to the size just
    // checked, and the type is tested again.
    if (RegQueryValueEx(key.get(), name, nullptr, &found_type, static_cast<BYTE*>(buffer), &found_size) !=
            ERROR_SUCCESS ||
        found_type != type)
        return false;
    size = found_size;
    return true;
}

bool CRegSettings::QueryInt(LPCTSTR name, int& value) const
{
    DWORD stored = 0;
    DWORD size = sizeof stored;
    // QueryTyped accepts shorter values too, so the exact four bytes are required here.
    if (!QueryTyped(name, REG_DWORD, &stored, size) || size != sizeof stored)
        return false;
    // Stored bits are taken as signed: 0xFFFFFFFF reads as -1, the way WriteInt stores it.
    value = static_cast<int>(stored);
    return true;
}

bool CRegSettings::GetInt(LPCTSTR name, int& value, int default_value) const
{
    if (QueryInt(name, value))
        return true;
    value = default_value;
    return false;
}

bool CRegSettings::QueryString(LPCTSTR name, CString& value) const
{
    OpenKey key;
    if (!key.OpenForQuery(root_, subkey_))
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueEx(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size < sizeof(WCHAR))
        return false;
    // Whole units only: an odd last byte is no character.
    std::vector<WCHAR> units((size + 1) / sizeof(WCHAR));
    DWORD read_size = size;
    if (RegQueryValueEx(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &read_size) !=
        ERROR_SUCCESS)
        return false;
    // The buffer size was rounded up and this bound rounds down: 5 bytes get 3 units, of which 2
    // are looked at. The bound also ends a text stored without a zero.
    std::size_t length = 0;
    while (length < read_size / sizeof(WCHAR) && units[length] != 0)
        ++length;
    value = CString(std::u16string_view(units.data(), length));
    return true;
}

bool CRegSettings::GetString(LPCTSTR name, CString& value, LPCTSTR default_value) const
{
    if (QueryString(name, value))
        return true;
    value = default_value;
    return false;
}

void CRegSettings::GetDouble(LPCTSTR name, double& value, double default_value) const
{
    CString text;
    if (QueryString(name, text))
        value = wcstod(text, nullptr);
    else
        value = default_value;
}

bool CRegSettings::QueryRaw(LPCTSTR name, void* buffer, DWORD size) const
{
    OpenKey key;
    if (!key.OpenForQuery(root_, subkey_))
        return false;
    // The length read is not reported, so a shorter value also returns true and fills only the
    // front of the buffer.
    DWORD found_size = size;
    return RegQueryValueEx(key.get(), name, nullptr, nullptr, static_cast<BYTE*>(buffer), &found_size) == ERROR_SUCCESS;
}

bool CRegSettings::Write(LPCTSTR name, DWORD type, const void* data, DWORD size) const
{
    OpenKey key;
    if (!key.CreateForSet(root_, subkey_))
        return false;
    return RegSetValueEx(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool CRegSettings::WriteInt(LPCTSTR name, int value) const
{
    DWORD stored = static_cast<DWORD>(value);
    return Write(name, REG_DWORD, &stored, sizeof stored);
}

bool CRegSettings::WriteString(LPCTSTR name, const CString& value) const
{
    // The extra unit stores the terminating zero: a text of 4 characters takes 10 bytes.
    return Write(name, REG_SZ, value.GetString(), static_cast<DWORD>((value.GetLength() + 1) * sizeof(WCHAR)));
}

bool CRegSettings::SetDouble(LPCTSTR name, double value) const
{
    CString text;
    // Gives 16 significant digits: 0.1 is stored as "1.000000000000000e-01".
    text.Format(u"%.15le", value);
    return WriteString(name, text);
}

bool CRegSettings::DeleteSubkey(LPCTSTR name) const { return RegDeleteKey(root_, name) == ERROR_SUCCESS; }
