// The registry's keys and values in memory.
#pragma once

#include "platform/base/types.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::kernel {

struct RegistryValue {
    std::u16string name; // the spelling first written
    DWORD type = 0;
    std::vector<BYTE> data;
};

class RegistryNode {
public:
    explicit RegistryNode(std::u16string name, bool is_volatile = false)
        : name(std::move(name)), is_volatile(is_volatile)
    {}

    std::u16string name; // the spelling first written
    bool is_volatile;
    bool deleted = false;                               // removed from the tree; open handles to it fail
    RegistryNode* parent = nullptr;                     // null for a root and for a removed key
    std::vector<std::shared_ptr<RegistryNode>> subkeys; // in the order of their names, case ignored

    // In the order first written; changed only through the calls below, which
    // keep the index by case-folded name in step.
    const std::vector<RegistryValue>& values() const { return values_; }

    RegistryValue* find_value(std::u16string_view value_name);
    // Sets or replaces the value; a replaced value keeps its spelling.
    void set_value(std::u16string_view value_name, DWORD type, std::vector<BYTE> data);
    bool remove_value(std::u16string_view value_name);
    void replace_values(std::vector<RegistryValue> values);

    std::shared_ptr<RegistryNode> find_subkey(std::u16string_view key_name) const;
    // Adds a new subkey (the caller knows it is missing) in name order.
    std::shared_ptr<RegistryNode> add_subkey(std::u16string_view key_name, bool is_volatile);
    // Removes the subkey and marks everything below it deleted.
    bool remove_subkey(std::u16string_view key_name);

private:
    void rebuild_value_index();

    std::vector<RegistryValue> values_;
    std::unordered_map<std::u16string, std::size_t> value_index_; // folded name -> position in values_
};

// The name with every character case-folded, as names are compared.
std::u16string folded_name(std::u16string_view name);

// The four trees, in the order of the predefined keys' numbers.
inline constexpr int registry_root_count = 4;
inline constexpr const char16_t* registry_root_names[registry_root_count] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER",
                                                                             u"HKEY_LOCAL_MACHINE", u"HKEY_USERS"};

struct RegistryTrees {
    RegistryTrees();
    std::shared_ptr<RegistryNode> roots[registry_root_count];
};

} // namespace platform::kernel
