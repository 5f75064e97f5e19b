/*
 * Loads a double or an int from the product key on construction and writes it back on each Set or
 * once from the destructor, as save_immediately_ decides. The template holds the logic, while
 * kKind supplies the registry type and message texts for each value type. The constructor and Save
 * each open the key, creating it if missing, and close it again.
 */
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

// The registry type and the message box texts of one value class.
struct RegValueKind {
    // Used both to write the value and to check what was read.
    DWORD type;
    LPCTSTR caption;
    LPCTSTR set_failed;
    LPCTSTR save_invalid_key;
    LPCTSTR save_set_failed;
};

// Empty for other types: a new value type needs its own specialisation beside the two below.
template <class T>
constexpr RegValueKind kKind{};
template <>
constexpr RegValueKind kKind<double>{REG_BINARY, u"CRegDouble", u"CRegDouble: SetValue failed",
                                     u"CRegDouble::Save: invalid key", u"CRegDouble::Save: SetValue failed"};
template <>
constexpr RegValueKind kKind<int>{REG_DWORD, u"CRegInt", u"CRegInt: SetValue failed", u"CRegInt::Save: invalid key",
                                  u"CRegInt::Save: SetValue failed"};

constexpr LPCTSTR kErrorCaption = u"Error";

LONG CreateProductKey(HKEY* key)
{
    // Both rights are requested because the constructor may query and then write the default
    // through the same handle.
    DWORD disposition = 0;
    return RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key, &disposition);
}

} // namespace

template <class T>
CRegValue<T>::CRegValue(LPCTSTR name, bool save_immediately, T default_value)
    : value_(default_value), save_immediately_(save_immediately), name_(name)
{
    const RegValueKind& kind = kKind<T>;
    HKEY key = nullptr;
    // Any nonzero result is an error; value_ already holds the default from the initialiser list.
    if (LONG error = CreateProductKey(&key)) {
        MessageBox(nullptr, SystemErrorText(static_cast<DWORD>(error)), kind.caption, MB_OK | MB_ICONWARNING);
        return;
    }
    // A value of another type or size counts as absent: the default stays
    // and is written at once.
    BYTE stored[sizeof(T)] = {};
    DWORD stored_type = REG_NONE;
    // Goes in as the buffer's capacity and comes back as the stored length, so a shorter value is
    // noticed; a longer one makes the query fail.
    DWORD stored_size = sizeof stored;
    // Bytes land in a side buffer first, so a mismatch cannot damage the default that the else
    // branch writes. An 8-byte REG_BINARY under an int's name is thus replaced by the default.
    if (RegQueryValueEx(key, name_, nullptr, &stored_type, stored, &stored_size) == ERROR_SUCCESS &&
        stored_type == kind.type && stored_size == sizeof(T))
        std::memcpy(&value_, stored, sizeof(T));
    else if (RegSetValueEx(key, name_, 0, kind.type, reinterpret_cast<const BYTE*>(&value_), sizeof(T)) !=
             ERROR_SUCCESS)
        MessageBox(nullptr, kind.set_failed, kErrorCaption, MB_OK | MB_ICONERROR);
    RegCloseKey(key);
}

template <class T>
CRegValue<T>::~CRegValue()
{
    // With immediate saving each Set has already written, so nothing is left to do here.
    if (!save_immediately_)
        Save();
}

template <class T>
void CRegValue<T>::Set(T value)
{
    // Changed before saving, so Get returns the new value even when the write fails.
    value_ = value;
    if (save_immediately_)
        Save();
}

template <class T>
void CRegValue<T>::Save()
{
    const RegValueKind& kind = kKind<T>;
    HKEY key = nullptr;
    if (CreateProductKey(&key) != ERROR_SUCCESS) {
        MessageBox(nullptr, kind.save_invalid_key, kErrorCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (RegSetValueEx(key, name_, 0, kind.type, reinterpret_cast<const BYTE*>(&value_), sizeof(T)) != ERROR_SUCCESS)
        MessageBox(nullptr, kind.save_set_failed, kErrorCaption, MB_OK | MB_ICONWARNING);
    RegCloseKey(key);
}

// The member definitions are visible only in this source, so another value type must be
// instantiated here as well.
template class CRegValue<double>;
template class CRegValue<int>;
