/*
 * Holds registry keys as a tree whose names compare without regard to case. Values stay in the
 * order they were added, with an index from folded name to position beside them; subkeys are kept
 * sorted, so lookup, insertion and removal share one binary search. Parents own their children
 * through shared pointers, and a removed branch is marked so that whoever still holds a node can
 * tell.
 */
#include "platform/kernel/registry_tree.h"

#include "platform/kernel/device_storage.h"

#include <algorithm>

namespace platform::kernel {

// Folds unit by unit, so the length stays the same. Index entries and lookups must both go through
// it to meet.
std::u16string folded_name(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded)
        c = fold_name_case(c);
    return folded;
}

RegistryValue* RegistryNode::find_value(std::u16string_view value_name)
{
    auto found = value_index_.find(folded_name(value_name));
    return found == value_index_.end() ? nullptr : &values_[found->second];
}

void RegistryNode::set_value(std::u16string_view value_name, DWORD type, std::vector<BYTE> data)
{
    // The size before the append is the new value's position. An existing entry keeps its place
    // and first spelling: setting "PORT" after "port" changes just type and data.
    auto [position, added] = value_index_.try_emplace(folded_name(value_name), values_.size());
    if (!added) {
        RegistryValue& existing = values_[position->second];
        existing.type = type;
        existing.data = std::move(data);
        return;
    }
    values_.push_back(RegistryValue{std::u16string(value_name), type, std::move(data)});
}

bool RegistryNode::remove_value(std::u16string_view value_name)
{
    auto found = value_index_.find(folded_name(value_name));
    if (found == value_index_.end())
        return false;
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Erasing moves the later values down by one, so their stored positions are wrong until this
    // runs: after removing 0, the value at 1 is at 0.
    rebuild_value_index();
    return true;
}

void RegistryNode::replace_values(std::vector<RegistryValue> values)
{
    values_ = std::move(values);
    rebuild_value_index();
}

void RegistryNode::rebuild_value_index()
{
    value_index_.clear();
    value_index_.reserve(values_.size());
    // If two names fold alike, emplace keeps the first one's position.
    for (std::size_t i = 0; i < values_.size(); ++i)
        value_index_.emplace(folded_name(values_[i].name), i);
}

namespace {

// Gives the first subkey not less than the name: the match if there is one, else the place to
// insert. It relies on the list being sorted by this same comparison.
auto subkey_position(const std::vector<std::shared_ptr<RegistryNode>>& subkeys, std::u16string_view key_name)
{
    return std::lower_bound(subkeys.begin(), subkeys.end(), key_name,
                            [](const std::shared_ptr<RegistryNode>& node, std::u16string_view name) {
                                return compare_names_ignoring_case(node->name, name) < 0;
                            });
}

// Clears the parent pointers of the whole branch, since a node held elsewhere can outlive its
// parent. The nodes keep their names, values and subkeys.
void mark_deleted(RegistryNode& node)
{
    node.deleted = true;
    node.parent = nullptr;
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

// Does not look for an existing key of that name; adopt() and key_at() search first.
std::shared_ptr<RegistryNode> RegistryNode::add_subkey(std::u16string_view key_name, bool make_volatile)
{
    auto node = std::make_shared<RegistryNode>(std::u16string(key_name), make_volatile);
    node->parent = this;
    subkeys.insert(subkey_position(subkeys, key_name), node);
    return node;
}

bool RegistryNode::remove_subkey(std::u16string_view key_name)
{
    auto position = subkey_position(subkeys, key_name);
    if (position == subkeys.end() || compare_names_ignoring_case((*position)->name, key_name) != 0)
        return false;
    // Comes before the erase, which may release the last reference to the node.
    mark_deleted(**position);
    subkeys.erase(position);
    return true;
}

RegistryTrees::RegistryTrees()
{
    // The position in `roots` is the number that RegistryChange::root stores.
    for (int i = 0; i < registry_root_count; ++i)
        roots[i] = std::make_shared<RegistryNode>(registry_root_names[i]);
}

} // namespace platform::kernel
