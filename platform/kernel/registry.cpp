// The Reg* calls over the registry store.
#include "platform/kernel/registry.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry_store.h"

#include <cstring>
#include <optional>
#include <unordered_set>

namespace platform::kernel {

// An open key: the node it names, the store it belongs to (changes through
// the handle reach that store's file) and the rights it was opened with.
class RegistryKey {
public:
    // Fixed when the key is opened, while a predefined key looks up the current store on every
    // call.
    std::shared_ptr<RegistryStore> store;
    // Shared, so the node outlives its removal from the tree while a handle is open; target_of
    // then finds it marked deleted.
    std::shared_ptr<RegistryNode> node;
    REGSAM access = 0;
};

} // namespace platform::kernel

using platform::kernel::RegistryKey;
using platform::kernel::RegistryNode;
using platform::kernel::RegistryStore;

namespace {

constexpr std::size_t max_value_name = 16383;

// The handles now open, used only under the registry lock. A handle is a plain pointer, so
// membership here is what tells a live key from a stale or made-up value.
std::unordered_set<RegistryKey*>& open_keys()
{
    // Allocated once and never destroyed, so static destructors can still close their keys.
    static auto* keys = new std::unordered_set<RegistryKey*>;
    return *keys;
}

// What a handle reaches, with the registry lock held.
struct Target {
    std::shared_ptr<RegistryStore> store;
    std::shared_ptr<RegistryNode> node;
    REGSAM access = 0;
};

constexpr ULONG_PTR first_predefined_key = 0x80000000u;

// The predefined handles are consecutive numbers, one for each root, and are never dereferenced.
bool is_predefined(HKEY key)
{
    auto number = reinterpret_cast<ULONG_PTR>(key);
    return number >= first_predefined_key && number < first_predefined_key + platform::kernel::registry_root_count;
}

// Resolves a handle for the calls below; the caller holds the registry lock. The predefined keys
// come first because they are not in open_keys().
LONG target_of(HKEY key, Target& target)
{
    if (is_predefined(key)) {
        target.store = platform::kernel::current_registry_store();
        // The offset from the first predefined key is the root's index: 0x80000002 selects
        // roots[2].
        target.node = target.store->trees.roots[reinterpret_cast<ULONG_PTR>(key) - first_predefined_key];
        target.access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    // Must come before anything reads through `key`: only a pointer found in the set is known to
    // point at a RegistryKey.
    if (!key || !open_keys().contains(key))
        return ERROR_INVALID_HANDLE;
    if (key->node->deleted)
        return ERROR_KEY_DELETED;
    target.store = key->store;
    target.node = key->node;
    target.access = key->access;
    return ERROR_SUCCESS;
}

// Every bit of `right` must be present, so a right of 0 passes. A key opened with KEY_READ
// (0x20019) allows KEY_QUERY_VALUE (0x1) but not KEY_SET_VALUE (0x2).
bool allows(const Target& target, REGSAM right) { return (target.access & right) == right; }

std::u16string_view name_of(LPCWSTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// Splits "a\b\c" into its names; a trailing '\' is allowed, an empty name
// anywhere else is not.
LONG split_subkey(LPCWSTR subkey, std::vector<std::u16string_view>& names)
{
    // The names are views into the caller's string, so they are good only while that string is.
    std::u16string_view path = name_of(subkey);
    if (!path.empty() && path.back() == u'\\')
        path.remove_suffix(1);
    // A null path, "" and "\" all give no names, which means the key of the handle itself.
    if (path.empty())
        return ERROR_SUCCESS;
    std::size_t start = 0;
    for (;;) {
        std::size_t separator = path.find(u'\\', start);
        // At the last name `separator` is npos, and the oversized count makes substr stop at the
        // end of the path.
        std::u16string_view name = path.substr(start, separator - start);
        // Reached by "\a", "a\\b" and "a\\": only one trailing separator was removed above.
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        if (name.size() > MAX_REGISTRY_KEY_NAME)
            return ERROR_INVALID_PARAMETER;
        names.push_back(name);
        if (separator == std::u16string_view::npos)
            return ERROR_SUCCESS;
        start = separator + 1;
    }
}

// Makes the handle and enters it in the set in one step; RegCloseKey undoes both. The new key
// belongs to the same store as the key it was reached from.
HKEY new_handle(const Target& target, std::shared_ptr<RegistryNode> node, REGSAM access)
{
    auto* key = new RegistryKey{target.store, std::move(node), access};
    open_keys().insert(key);
    return key;
}

using Change = platform::kernel::RegistryChange;

// Saves a change of a lasting key (a volatile key's stay in memory); `fill`
// completes the change's description.
template <class Fill>
LONG save_change(const Target& target, const RegistryNode& changed, Change::Kind kind, Fill fill)
{
    // Without a change there is nothing to write: `fill` is not called and the call counts as a
    // success.
    std::optional<Change> change = target.store->change_at(changed, kind);
    if (!change)
        return ERROR_SUCCESS;
    fill(*change);
    return target.store->save_change(std::move(*change));
}

LONG save_change(const Target& target, const RegistryNode& changed, Change::Kind kind)
{
    return save_change(target, changed, kind, [](Change&) {});
}

// On failure neither the buffer nor *size is touched. "Run" needs *size of at least 4 and leaves
// it at 3.
bool copy_name(std::u16string_view name, LPWSTR buffer, LPDWORD size)
{
    // Adding to the length, not subtracting from *size, keeps a *size of 0 from wrapping round.
    if (name.size() + 1 > *size)
        return false;
    std::memcpy(buffer, name.data(), name.size() * sizeof(WCHAR));
    buffer[name.size()] = 0;
    *size = static_cast<DWORD>(name.size());
    return true;
}

// The size protocol shared by the query and the enumeration of values.
LONG give_data(const platform::kernel::RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD data_size)
{
    if (data && !data_size)
        return ERROR_INVALID_PARAMETER;
    // Set before the size is tested, so the caller learns the type along with ERROR_MORE_DATA.
    if (type)
        *type = value.type;
    if (!data_size)
        return ERROR_SUCCESS;
    auto size = static_cast<DWORD>(value.data.size());
    if (data && *data_size < size) {
        *data_size = size;
        return ERROR_MORE_DATA;
    }
    // An empty value may have no storage to copy from, so memcpy is skipped for it.
    if (data && size > 0)
        std::memcpy(data, value.data.data(), size);
    *data_size = size;
    return ERROR_SUCCESS;
}

// The handle's target with the right checked (0: none needed).
LONG target_with(HKEY key, REGSAM right, Target& target)
{
    if (LONG error = target_of(key, target))
        return error;
    return allows(target, right) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The handle's target and the names of a subkey path below it.
LONG target_and_path(HKEY key, LPCWSTR subkey, Target& target, std::vector<std::u16string_view>& names)
{
    if (LONG error = target_of(key, target))
        return error;
    return split_subkey(subkey, names);
}

// Follows the names from `node` as far as the keys exist; `depth` tells how
// many were found.
std::shared_ptr<RegistryNode> deepest_existing(std::shared_ptr<RegistryNode> node,
                                               const std::vector<std::u16string_view>& names, std::size_t& depth)
{
    // With names a, b, c and only a present, this stops with depth 1 at a. With no names it
    // returns the starting node and depth 0, so depth == names.size() means the whole path exists.
    for (depth = 0; depth < names.size(); ++depth) {
        std::shared_ptr<RegistryNode> child = node->find_subkey(names[depth]);
        if (!child)
            break;
        node = std::move(child);
    }
    return node;
}

} // namespace

LONG RegCreateKeyEx(HKEY key, LPCWSTR subkey, DWORD, LPWSTR, DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition)
{
    // Checked first, so a call that has nowhere to put the handle creates no keys.
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    std::vector<std::u16string_view> names;
    if (LONG error = target_and_path(key, subkey, target, names))
        return error;
    std::size_t depth = 0;
    std::shared_ptr<RegistryNode> node = deepest_existing(target.node, names, depth);
    bool created = depth < names.size();
    if (created) {
        // The right is needed only when something is missing; a path that exists in full is simply
        // opened.
        if (!allows(target, KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        // REG_OPTION_VOLATILE makes the key named volatile (the folders on
        // the way stay in the file); below a volatile key every key is.
        bool make_volatile = (options & REG_OPTION_VOLATILE) != 0;
        std::shared_ptr<RegistryNode> first_new;
        for (; depth < names.size(); ++depth) {
            bool named = depth + 1 == names.size();
            // Each pass builds on the node just made, so a volatile parent passes its state down
            // to all the keys created below it.
            node = node->add_subkey(names[depth], (make_volatile && named) || node->is_volatile);
            if (!first_new)
                first_new = node;
        }
        // The deepest lasting key made stands for all of them.
        const RegistryNode* lasting = node.get();
        // Creating a\b\c as volatile with none of them present makes a and b lasting and c
        // volatile: the walk goes up from c and stops at b, whose path also names a. It never
        // climbs above the first new key, since the keys there existed already.
        while (lasting->is_volatile && lasting != first_new.get())
            lasting = lasting->parent;
        // Saved before the handle is made: when this fails, the caller gets the error and *result
        // is left as it was.
        if (LONG error = save_change(target, *lasting, Change::Kind::create_key))
            return error;
    }
    *result = new_handle(target, node, access);
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, LPCWSTR subkey, DWORD, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    std::vector<std::u16string_view> names;
    if (LONG error = target_and_path(key, subkey, target, names))
        return error;
    std::size_t depth = 0;
    std::shared_ptr<RegistryNode> node = deepest_existing(target.node, names, depth);
    // A partly found path is a failure here; the node reached is dropped.
    if (depth < names.size())
        return ERROR_FILE_NOT_FOUND;
    *result = new_handle(target, node, access);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // Predefined keys own no RegistryKey, so closing one does nothing.
    if (is_predefined(key))
        return ERROR_SUCCESS;
    std::lock_guard lock(platform::kernel::registry_mutex());
    // Erasing first both checks the handle and retires it: `key` is deleted only when it was in
    // the set.
    if (!key || open_keys().erase(key) == 0)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD data_size)
{
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    if (LONG error = target_with(key, KEY_QUERY_VALUE, target))
        return error;
    // The pointer leads into the node, so the data is copied out before the lock is released.
    const platform::kernel::RegistryValue* value = target.node->find_value(name_of(name));
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return give_data(*value, type, data, data_size);
}

LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD data_size)
{
    // A null pointer is accepted with size 0 and stores an empty value.
    if ((!data && data_size > 0) || name_of(name).size() > max_value_name)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    if (LONG error = target_with(key, KEY_SET_VALUE, target))
        return error;
    std::vector<BYTE> bytes(data, data + data_size);
    // The node is given the bytes before the change is filled in, because the callback below moves
    // them away.
    target.node->set_value(name_of(name), type, bytes);
    return save_change(target, *target.node, Change::Kind::set_value, [&](Change& change) {
        change.value_name = name_of(name);
        change.type = type;
        change.data = std::move(bytes);
    });
}

LONG RegDeleteValue(HKEY key, LPCWSTR name)
{
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    if (LONG error = target_with(key, KEY_SET_VALUE, target))
        return error;
    // Only a value that was there gives a change to save.
    if (!target.node->remove_value(name_of(name)))
        return ERROR_FILE_NOT_FOUND;
    return save_change(target, *target.node, Change::Kind::delete_value,
                       [&](Change& change) { change.value_name = name_of(name); });
}

LONG RegDeleteKey(HKEY key, LPCWSTR subkey)
{
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    std::vector<std::u16string_view> names;
    if (LONG error = target_and_path(key, subkey, target, names))
        return error;
    // The key a handle names, and a root, are never deleted through it.
    if (names.empty())
        return ERROR_ACCESS_DENIED;
    // The first walk finds the key itself; the second, with the last name dropped, finds its
    // parent. The second cannot stop short, as the first has just passed the same keys under the
    // same lock.
    std::size_t depth = 0;
    std::shared_ptr<RegistryNode> doomed = deepest_existing(target.node, names, depth);
    if (depth < names.size())
        return ERROR_FILE_NOT_FOUND;
    // Named while it is still in the tree.
    std::optional<Change> change = target.store->change_at(*doomed, Change::Kind::delete_key);
    names.pop_back();
    std::shared_ptr<RegistryNode> parent = deepest_existing(target.node, names, depth);
    // `doomed` keeps the node alive through its own removal.
    parent->remove_subkey(std::u16string(doomed->name));
    return change ? target.store->save_change(std::move(*change)) : ERROR_SUCCESS;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size, LPDWORD, LPWSTR key_class, LPDWORD class_size,
                  PFILETIME last_write_time)
{
    if (!name || !name_size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    if (LONG error = target_with(key, KEY_ENUMERATE_SUB_KEYS, target))
        return error;
    // The index is a position in the present list, so a subkey added or deleted between two calls
    // can shift the ones after it.
    if (index >= target.node->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    if (!copy_name(target.node->subkeys[index]->name, name, name_size))
        return ERROR_MORE_DATA;
    // No class or write time is kept for a key: the class is reported as empty and the time as
    // zero.
    if (key_class && class_size && *class_size > 0)
        key_class[0] = 0;
    if (class_size)
        *class_size = 0;
    if (last_write_time)
        *last_write_time = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD data_size)
{
    if (!name || !name_size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(platform::kernel::registry_mutex());
    Target target;
    if (LONG error = target_with(key, KEY_QUERY_VALUE, target))
        return error;
    if (index >= target.node->values().size())
        return ERROR_NO_MORE_ITEMS;
    const platform::kernel::RegistryValue& value = target.node->values()[index];
    // The name goes out before the data. If the data then does not fit, *name_size already holds
    // the name's length, so the caller must set it to the buffer's room again before a retry.
    if (!copy_name(value.name, name, name_size))
        return ERROR_MORE_DATA;
    return give_data(value, type, data, data_size);
}
