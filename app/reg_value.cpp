#include "app/reg_value.h"

#include "app/reg_settings.h"
#include "app/system_error_text.h"
#include "platform/base/errors.h"
#include "platform/kernel/registry.h"
#include "platform/user/message_box.h"

#include <bit>
#include <cstring>

// The stored bytes are the host's: little-endian, as the device's.
static_assert(std::endian::native == std::endian::little);

namespace {

// The message box texts of one value class.
struct RegValueTexts {
    LPCTSTR caption;
    LPCTSTR set_failed;
    LPCTSTR save_invalid_key;
    LPCTSTR save_set_failed;
};

constexpr RegValueTexts kDoubleTexts{u"CRegDouble", u"CRegDouble: SetValue failed", u"CRegDouble::Save: invalid key",
                                     u"CRegDouble::Save: SetValue failed"};
constexpr RegValueTexts kIntTexts{u"CRegInt", u"CRegInt: SetValue failed", u"CRegInt::Save: invalid key",
                                  u"CRegInt::Save: SetValue failed"};
constexpr LPCTSTR kErrorCaption = u"Error";

LONG CreateProductKey(HKEY* key)
{
    DWORD disposition = 0;
    return RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key, &disposition);
}

// Reads `size` bytes of `type` into `value`, which holds the default; when
// the value is absent, or not of that type and size, the default stays and
// is written at once.
void LoadOrWriteDefault(LPCTSTR name, DWORD type, void* value, DWORD size, const RegValueTexts& texts)
{
    HKEY key = nullptr;
    if (LONG error = CreateProductKey(&key)) {
        MessageBox(nullptr, SystemErrorText(static_cast<DWORD>(error)), texts.caption, MB_OK | MB_ICONWARNING);
        return;
    }
    BYTE stored[8] = {};
    DWORD stored_type = REG_NONE;
    DWORD stored_size = sizeof stored;
    if (RegQueryValueEx(key, name, nullptr, &stored_type, stored, &stored_size) == ERROR_SUCCESS &&
        stored_type == type && stored_size == size)
        std::memcpy(value, stored, size);
    else if (RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(value), size) != ERROR_SUCCESS)
        MessageBox(nullptr, texts.set_failed, kErrorCaption, MB_OK | MB_ICONERROR);
    RegCloseKey(key);
}

void SaveValue(LPCTSTR name, DWORD type, const void* value, DWORD size, const RegValueTexts& texts)
{
    HKEY key = nullptr;
    if (CreateProductKey(&key) != ERROR_SUCCESS) {
        MessageBox(nullptr, texts.save_invalid_key, kErrorCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(value), size) != ERROR_SUCCESS)
        MessageBox(nullptr, texts.save_set_failed, kErrorCaption, MB_OK | MB_ICONWARNING);
    RegCloseKey(key);
}

} // namespace

CRegDouble::CRegDouble(LPCTSTR name, bool save_immediately, double default_value)
    : value_(default_value), save_immediately_(save_immediately), name_(name)
{
    LoadOrWriteDefault(name_, REG_BINARY, &value_, sizeof value_, kDoubleTexts);
}

CRegDouble::~CRegDouble()
{
    if (!save_immediately_)
        Save();
}

void CRegDouble::Set(double value)
{
    value_ = value;
    if (save_immediately_)
        Save();
}

void CRegDouble::Save() { SaveValue(name_, REG_BINARY, &value_, sizeof value_, kDoubleTexts); }

CRegInt::CRegInt(LPCTSTR name, bool save_immediately, int default_value)
    : value_(default_value), save_immediately_(save_immediately), name_(name)
{
    LoadOrWriteDefault(name_, REG_DWORD, &value_, sizeof value_, kIntTexts);
}

CRegInt::~CRegInt()
{
    if (!save_immediately_)
        Save();
}

void CRegInt::Set(int value)
{
    value_ = value;
    if (save_immediately_)
        Save();
}

void CRegInt::Save() { SaveValue(name_, REG_DWORD, &value_, sizeof value_, kIntTexts); }
