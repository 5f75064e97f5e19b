// Where the registry lives: in memory only, or in the device root's file,
// rewritten atomically after every change that reaches it.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/registry_tree.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::kernel {

inline constexpr std::u16string_view registry_file_name = u"registry.txt";

class RegistryStore {
public:
    static std::shared_ptr<RegistryStore> in_memory();
    // Loads the file (a missing file is an empty registry). A file that
    // cannot be read whole and sound is reported on standard error and kept
    // aside under a new name; the registry starts with what could be read,
    // saved at once. A file that cannot be read at all is left alone and
    // the registry is kept in memory.
    static std::shared_ptr<RegistryStore> open_file(const std::filesystem::path& file);

    RegistryTrees trees;

    // Writes the whole registry to its file: a temporary file beside it,
    // flushed to the disk, renamed over the file, then the folder flushed.
    // An interruption at any point leaves the old file or the new one.
    // ERROR_SUCCESS in memory; on failure the error is also reported on
    // standard error.
    LONG save();

    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    std::optional<std::filesystem::path> file_;
};

// Every registry operation holds this lock.
std::mutex& registry_mutex();

// The store the Reg* calls reach (called with registry_mutex held): the
// installed one, else the device root's file, loaded on first use and again
// when the root changes; without a root, one in memory (said once on
// standard error).
std::shared_ptr<RegistryStore> current_registry_store();

// Installs a store ahead of the device root's (null removes it); returns the
// one installed before.
std::shared_ptr<RegistryStore> install_registry_store(std::shared_ptr<RegistryStore> store);

} // namespace platform::kernel
