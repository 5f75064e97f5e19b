// Where the registry lives: in memory only, or in the device root's file.
//
// The device's registry is one store for every program on the device, so
// several programs may share the file. Each keeps the registry in memory and
// notes its changes; a save takes an advisory lock on the folder, reads the
// file again when another program replaced it since, lays this program's
// changes over what it holds now, and replaces the file atomically. Readers
// only ever meet a whole file.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/registry_tree.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::kernel {

inline constexpr std::u16string_view registry_file_name = u"registry.txt";

// A change to the registry's lasting keys, named by path so that it can be
// laid over another program's version of the file.
struct RegistryChange {
    enum class Kind { create_key, set_value, delete_value, delete_key };
    Kind kind = Kind::create_key;
    int root = 0;                    // index into RegistryTrees::roots
    std::vector<std::u16string> key; // names from the root down
    std::u16string value_name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// What identifies one version of a file: a replaced file is a new inode, a
// rewritten one has a new change time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t changed_ns = 0;
    std::int64_t modified_ns = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class RegistryStore {
public:
    static std::shared_ptr<RegistryStore> in_memory();
    // Loads the file (a missing file, or an entry that is not a regular
    // file, is an empty registry). A file that cannot be read whole and
    // sound is reported on standard error and kept aside under a new name;
    // the registry starts with what could be read, saved at once. A file
    // that cannot be read at all is left alone and the registry is kept in
    // memory.
    static std::shared_ptr<RegistryStore> open_file(const std::filesystem::path& file);

    RegistryTrees trees;

    // The path of a lasting key from its root (a key below a volatile one,
    // or a removed one, has none).
    std::optional<RegistryChange> change_at(const RegistryNode& node, RegistryChange::Kind kind) const;

    // Notes a change already made to `trees` and saves it. ERROR_SUCCESS in
    // memory; on failure the error is also reported on standard error.
    LONG save_change(RegistryChange change);

    // Brings the file up to date: under the folder's lock, the file read
    // again when another program replaced it (and the changes noted since
    // the last save laid over it), then, unless the text is what the file
    // holds already, a temporary file of a unique name beside it, flushed
    // to the disk, renamed over the file, and the folder flushed. An
    // interruption at any point leaves the old file or the new one. A
    // read-only file is never replaced (ERROR_ACCESS_DENIED).
    LONG save();

    const std::optional<std::filesystem::path>& file() const { return file_; }

    // For tests: the files written and the flushes to the disk so far.
    std::uint64_t files_written() const { return files_written_; }
    std::uint64_t disk_flushes() const { return disk_flushes_; }

private:
    // Takes in what the file at `file_` holds now; false when it is damaged
    // (then it was kept aside).
    bool take_in_current_file();
    void adopt_all(const RegistryTrees& theirs);
    void lay_pending_changes_over();
    void keep_aside_damaged(const std::string& why);

    std::optional<std::filesystem::path> file_;
    FileStamp stamp_;       // the file as last read or written
    std::string file_text_; // what it held then
    std::vector<RegistryChange> pending_;
    std::uint64_t files_written_ = 0;
    std::uint64_t disk_flushes_ = 0;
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
