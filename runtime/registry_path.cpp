#include "runtime/registry_path.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"

#include <array>
#include <string_view>

namespace {

struct RootName {
    std::u16string_view name;
    HKEY key;
};

const std::array<RootName, 4>& root_names()
{
    static const std::array<RootName, 4> roots{{
        {u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {u"HKEY_USERS", HKEY_USERS},
        {u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    }};
    return roots;
}

// An open key, closed when it goes out of scope.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    // Opens the key, creating it (and the keys on the way) when it is missing.
    bool create(const String& path, REGSAM access)
    {
        HKEY root = nullptr;
        const String subkey = registry_split_root(path, root);
        if (root == nullptr)
            return false;
        DWORD disposition = 0;
        return RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key_,
                               &disposition) == ERROR_SUCCESS;
    }

    // Opens an existing key only.
    bool open(const String& path, REGSAM access)
    {
        HKEY root = nullptr;
        const String subkey = registry_split_root(path, root);
        if (root == nullptr)
            return false;
        return RegOpenKeyExW(root, subkey.c_str(), 0, access, &key_) == ERROR_SUCCESS;
    }

    HKEY get() const { return key_; }

    LONG query(const String& name, DWORD& type, void* data, DWORD& size) const
    {
        return RegQueryValueExW(key_, name.c_str(), nullptr, &type, static_cast<BYTE*>(data), &size);
    }

    // A query with a buffer of `room` bytes (0 or 1): ERROR_MORE_DATA, with
    // the type and the size, for a value larger than that.
    LONG probe(const String& name, DWORD room, DWORD& type, DWORD& size) const
    {
        BYTE buffer = 0;
        size = room;
        return query(name, type, &buffer, size);
    }

private:
    HKEY key_ = nullptr;
};

bool write_value(const String& path, const String& name, DWORD type, const BYTE* data, DWORD size)
{
    OpenKey key;
    if (!key.create(path, KEY_ALL_ACCESS))
        return false;
    return RegSetValueExW(key.get(), name.c_str(), 0, type, data, size) == ERROR_SUCCESS;
}

// The names RegEnumKeyExW or RegEnumValueW give for the indices 0, 1, 2...
// up to the first index that does not succeed.
template <class Enumerate>
std::vector<String> enumerate_names(const String& path, REGSAM access, DWORD room, Enumerate enumerate)
{
    std::vector<String> names;
    OpenKey key;
    if (!key.open(path, access))
        return names;
    String buffer(room, u'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = room;
        if (enumerate(key.get(), index, buffer.data(), &length) != ERROR_SUCCESS)
            break;
        names.emplace_back(buffer.data(), length);
    }
    return names;
}

} // namespace

String registry_split_root(const String& path, HKEY& root)
{
    const std::u16string_view text(path);
    for (const RootName& candidate : root_names()) {
        if (!text.starts_with(candidate.name))
            continue;
        root = candidate.key;
        // The root's name alone names the root key itself.
        const std::size_t subkey_start = candidate.name.size() + 1;
        return subkey_start < text.size() ? String(text.substr(subkey_start)) : String();
    }
    return String();
}

bool registry_read_dword(const String& path, const String& name, std::uint32_t& value)
{
    OpenKey key;
    if (!key.create(path, KEY_READ))
        return false;
    // The probe with one byte tells a value of four from a smaller one.
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (key.probe(name, 1, type, size) != ERROR_MORE_DATA || type != REG_DWORD)
        return true;
    DWORD stored = 0;
    size = sizeof stored;
    if (key.query(name, type, &stored, size) == ERROR_SUCCESS && type == REG_DWORD && size == sizeof stored)
        value = stored;
    return true;
}

bool registry_write_dword(const String& path, const String& name, std::uint32_t value)
{
    const DWORD stored = value;
    return write_value(path, name, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
}

bool registry_read_string(const String& path, const String& name, String& value)
{
    OpenKey key;
    if (!key.create(path, KEY_READ))
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    const LONG answer = key.probe(name, 1, type, size);
    if (answer == ERROR_SUCCESS) {
        value.clear();
        return true;
    }
    if (answer != ERROR_MORE_DATA || type != REG_SZ)
        return false;
    // The stored bytes need not end in a NUL, nor be a whole number of
    // units: the text is taken from the bytes the registry gave and no
    // further.
    String units((size + 1) / 2, u'\0');
    size = static_cast<DWORD>(units.size() * 2);
    if (key.query(name, type, units.data(), size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    units.resize(size / 2);
    value = units.substr(0, units.find(u'\0'));
    return true;
}

bool registry_write_string(const String& path, const String& name, const String& value)
{
    const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    return write_value(path, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size);
}

bool registry_read_binary(const String& path, const String& name, ByteBuffer& value)
{
    OpenKey key;
    if (!key.create(path, KEY_READ))
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    const LONG answer = key.probe(name, 0, type, size);
    if (answer == ERROR_SUCCESS) {
        value = ByteBuffer();
        return true;
    }
    if (answer != ERROR_MORE_DATA || type != REG_BINARY)
        return false;
    ByteBuffer bytes(static_cast<int>(size));
    if (key.query(name, type, bytes.data(), size) != ERROR_SUCCESS || type != REG_BINARY)
        return false;
    value = ByteBuffer(bytes.data(), static_cast<int>(size));
    return true;
}

bool registry_write_binary(const String& path, const String& name, const ByteBuffer& value)
{
    return write_value(path, name, REG_BINARY, value.data(), static_cast<DWORD>(value.length()));
}

bool registry_delete_key(const String& path)
{
    HKEY root = nullptr;
    const String subkey = registry_split_root(path, root);
    // A root's name alone would name the whole tree: that is never deleted.
    if (root == nullptr || subkey.empty())
        return false;
    return RegDeleteKeyW(root, subkey.c_str()) == ERROR_SUCCESS;
}

bool registry_delete_value(const String& path, const String& name)
{
    HKEY root = nullptr;
    registry_split_root(path, root);
    if (root == nullptr)
        return false;
    OpenKey key;
    if (!key.open(path, KEY_SET_VALUE))
        return true;
    return RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
}

std::vector<String> registry_subkeys(const String& path)
{
    return enumerate_names(path, KEY_ENUMERATE_SUB_KEYS, MAX_REGISTRY_KEY_NAME + 1,
                           [](HKEY key, DWORD index, LPWSTR name, LPDWORD length) {
                               return RegEnumKeyExW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
                           });
}

std::vector<String> registry_values(const String& path)
{
    // Value names may be longer than key names.
    constexpr DWORD value_name_room = 16384;
    return enumerate_names(path, KEY_QUERY_VALUE, value_name_room,
                           [](HKEY key, DWORD index, LPWSTR name, LPDWORD length) {
                               return RegEnumValueW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
                           });
}
