#include "platform/kernel/registry_tree.h"

#include "platform/kernel/device_storage.h"

#include <algorithm>

namespace platform::kernel {

RegistryValue* RegistryNode::find_value(std::u16string_view value_name)
{
    for (RegistryValue& value : values) {
        if (names_equal_ignoring_case(value.name, value_name))
            return &value;
    }
    return nullptr;
}

void RegistryNode::set_value(std::u16string_view value_name, DWORD type, std::vector<BYTE> data)
{
    if (RegistryValue* existing = find_value(value_name)) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    values.push_back(RegistryValue{std::u16string(value_name), type, std::move(data)});
}

bool RegistryNode::remove_value(std::u16string_view value_name)
{
    auto found = std::find_if(values.begin(), values.end(), [&](const RegistryValue& value) {
        return names_equal_ignoring_case(value.name, value_name);
    });
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}

namespace {

auto subkey_position(const std::vector<std::shared_ptr<RegistryNode>>& subkeys, std::u16string_view key_name)
{
    return std::lower_bound(subkeys.begin(), subkeys.end(), key_name,
                            [](const std::shared_ptr<RegistryNode>& node, std::u16string_view name) {
                                return compare_names_ignoring_case(node->name, name) < 0;
                            });
}

void mark_deleted(RegistryNode& node)
{
    node.deleted = true;
    for (const auto& child : node.subkeys)
        mark_deleted(*child);
}

} // namespace

std::shared_ptr<RegistryNode> RegistryNode::find_subkey(std::u16string_view key_name) const
{
    auto position = subkey_position(subkeys, key_name);
    if (position != subkeys.end() && compare_names_ignoring_case((*position)->name, key_name) == 0)
        return *position;
    return nullptr;
}

std::shared_ptr<RegistryNode> RegistryNode::add_subkey(std::u16string_view key_name, bool make_volatile)
{
    auto node = std::make_shared<RegistryNode>(std::u16string(key_name), make_volatile);
    subkeys.insert(subkey_position(subkeys, key_name), node);
    return node;
}

bool RegistryNode::remove_subkey(std::u16string_view key_name)
{
    auto position = subkey_position(subkeys, key_name);
    if (position == subkeys.end() || compare_names_ignoring_case((*position)->name, key_name) != 0)
        return false;
    mark_deleted(**position);
    subkeys.erase(position);
    return true;
}

RegistryTrees::RegistryTrees()
{
    for (int i = 0; i < registry_root_count; ++i)
        roots[i] = std::make_shared<RegistryNode>(registry_root_names[i]);
}

} // namespace platform::kernel
