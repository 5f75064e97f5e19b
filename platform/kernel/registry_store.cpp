/*
 * Keeps registry trees in memory in step with a text file that several programs may share. A
 * change made to the trees is noted as a path and queued. Saving locks the folder, compares the
 * file's stamp with the remembered one, merges a file that differs, lays the queue over the result
 * and swaps in a new file by rename. Stamp, text and queue move together: a finished save updates
 * the first two and empties the queue, while a failed write leaves the queue for the next try.
 * Which store is current is process-wide state, guarded by the registry mutex.
 */
#include "platform/kernel/registry_store.h"

#include "platform/base/errors.h"
#include "platform/kernel/beneath_root.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_file_info.h"
#include "platform/kernel/host_io.h"
#include "platform/kernel/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform::kernel {

namespace fs = std::filesystem;

namespace {

// Upper bound on the problem lines printed for one file; the rest are summed up in one line.
constexpr std::size_t problems_shown = 10;

// An installed store wins over `from_root`. The generation and the root path record what
// `from_root` was chosen for, so a change in either makes it stale.
struct StoreSelection {
    std::shared_ptr<RegistryStore> installed;
    std::shared_ptr<RegistryStore> from_root;
    std::uint64_t root_generation = 0;
    fs::path root;
    bool warned_memory_only = false;
};

// Made on first use and never destroyed (static objects use the registry
// before main and after it).
StoreSelection& selection()
{
    static StoreSelection* state = new StoreSelection;
    return *state;
}

// A free name beside the file for a damaged copy: "registry.txt.damaged",
// then "registry.txt.damaged-2", "-3"...
fs::path aside_name(const fs::path& file)
{
    std::error_code ec;
    fs::path candidate = file.string() + ".damaged";
    // The link itself is examined, not its target, so a dangling link counts as a taken name. With
    // ".damaged" and ".damaged-2" present the loop ends at ".damaged-3".
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = file.string() + ".damaged-" + std::to_string(n);
    return candidate;
}

// Sorts an errno into three results: no room or quota, no permission or a read-only file system,
// and a write fault for anything else, such as the EIO that save() passes in.
LONG error_of_errno(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return ERROR_DISK_FULL;
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
}

std::int64_t nanoseconds_of(const struct timespec& time)
{
    // Widened before the multiplication, so the product is computed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileStamp stamp_of(const struct stat& info)
{
    // The values are positional and must follow the order of FileStamp's fields: change time
    // first, then modification time.
    return FileStamp{
        true, info.st_dev, info.st_ino, info.st_size, nanoseconds_of(info.st_ctim), nanoseconds_of(info.st_mtim)};
}

// The file as it is now, links followed; a missing one has the empty stamp.
FileStamp stamp_at(const fs::path& file, struct stat* info = nullptr)
{
    struct stat status {};
    // Any failure of stat gives the empty stamp, not just a missing file, and `info` is then left
    // untouched. Callers must check `exists` before they use the record.
    if (::stat(file.c_str(), &status) != 0)
        return FileStamp{};
    if (info)
        *info = status;
    return stamp_of(status);
}

void report_problems(const fs::path& file, const RegistryReadReport& report)
{
    // With 13 problems this prints 10 lines and then "3 more problems".
    for (std::size_t i = 0; i < report.problems.size() && i < problems_shown; ++i)
        std::fprintf(stderr, "registry: %s: %s\n", file.c_str(), report.problems[i].c_str());
    if (report.problems.size() > problems_shown)
        std::fprintf(stderr, "registry: %s: %zu more problems\n", file.c_str(),
                     report.problems.size() - problems_shown);
}

// Makes `ours` hold what `theirs` holds, keeping the nodes that stay (open
// handles go on reaching them) and this program's volatile keys, which no
// file holds.
void adopt(RegistryNode& ours, const RegistryNode& theirs)
{
    // Replaces values this program has set but not yet saved too; lay_pending_changes_over() must
    // run afterwards to bring them back.
    ours.replace_values(theirs.values());
    // Runs from the last subkey to the first because a removal shifts the ones behind it. With
    // three subkeys it visits 2, 1, 0; with none it does not start.
    for (std::size_t i = ours.subkeys.size(); i-- > 0;) {
        const std::shared_ptr<RegistryNode>& child = ours.subkeys[i];
        // The name is copied because `child` refers to the very entry that the removal erases.
        if (!child->is_volatile && !theirs.find_subkey(child->name))
            ours.remove_subkey(std::u16string(child->name));
    }
    for (const std::shared_ptr<RegistryNode>& their_child : theirs.subkeys) {
        std::shared_ptr<RegistryNode> mine = ours.find_subkey(their_child->name);
        if (!mine)
            mine = ours.add_subkey(their_child->name, false);
        // Where a volatile key here has the same name as a key in `theirs`, the volatile one stays
        // as it is and nothing below it is merged.
        if (!mine->is_volatile)
            adopt(*mine, *their_child);
    }
}

// The key at `names` below `root`: created on the way when `create`; null
// when it is missing, or volatile here (a lasting change never reaches
// into a volatile key).
RegistryNode* key_at(RegistryNode* node, const std::vector<std::u16string>& names, std::size_t count, bool create)
{
    // A `count` of zero returns the starting node itself. Passing one less than the number of
    // names reaches the parent, which is how a key deletion uses it.
    for (std::size_t i = 0; i < count && node; ++i) {
        std::shared_ptr<RegistryNode> child = node->find_subkey(names[i]);
        if (!child && create)
            child = node->add_subkey(names[i], false);
        node = child && !child->is_volatile ? child.get() : nullptr;
    }
    return node;
}

// Holds an exclusive advisory lock on a folder while it lives.
class FolderLock {
public:
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor and holding
    // the lock on.
    explicit FolderLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ < 0)
            return;
        // Waits for as long as another holder keeps the lock; a signal that interrupts the wait
        // just starts it again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    // Closing the descriptor releases the lock, as no duplicate of it is made here.
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Negative when the folder could not be opened or locked. Otherwise save() also uses it as the
    // directory for creating, renaming and flushing, so these steps stay in the locked folder even
    // if its path changes.
    int fd() const { return fd_; }

private:
    int fd_;
};

// The whole of a regular file, with its stat record; false and the errno
// when it cannot be opened (ENOENT for anything but a regular file) or read.
bool read_regular_file(const fs::path& file, std::string& text, struct stat& info, int& error)
{
    int fd = open_regular_for_reading(file, &info);
    bool read = fd >= 0 && read_rest(fd, text);
    // Saved before close() can overwrite errno; it means something only when the result is false.
    error = errno;
    if (fd >= 0)
        ::close(fd);
    return read;
}

} // namespace

std::mutex& registry_mutex()
{
    // Left undestroyed so that static destructors can still lock it.
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// Without a path in `file_`, save() and save_change() succeed without touching the disk.
std::shared_ptr<RegistryStore> RegistryStore::in_memory() { return std::make_shared<RegistryStore>(); }

std::shared_ptr<RegistryStore> RegistryStore::open_file(const fs::path& file)
{
    auto store = std::make_shared<RegistryStore>();
    struct stat info {};
    std::string text;
    int error = 0;
    if (!read_regular_file(file, text, info, error)) {
        // The path is kept although nothing was read, so the first save creates the file. Taking
        // the stamp of whatever is there now lets that save tell whether the entry has changed
        // since.
        if (error == ENOENT) {
            struct stat entry;
            if (::stat(file.c_str(), &entry) == 0)
                std::fprintf(stderr, "registry: %s is not a regular file; the registry starts empty\n", file.c_str());
            store->file_ = file;
            store->stamp_ = stamp_at(file);
            return store;
        }
        // `file_` stays empty here, which is what keeps later saves away from the unreadable file.
        std::fprintf(stderr,
                     "registry: cannot read %s (%s); the registry is kept in memory and the file is left as it is\n",
                     file.c_str(), std::strerror(error));
        return store;
    }
    RegistryReadReport report = registry_from_text(text, store->trees);
    store->file_ = file;
    // The stamp comes from the record obtained with the read, not from a fresh stat, so a file
    // replaced in between differs from it and is read again at the next save.
    store->stamp_ = stamp_of(info);
    store->file_text_ = std::move(text);
    if (report.problems.empty())
        return store;

    report_problems(file, report);
    // Moving the file away must come before the save, which would otherwise find the damaged file
    // still in place. If the move fails, `file_` is empty and save() returns at once.
    store->keep_aside_damaged("started with the " + std::to_string(report.keys) + " keys and " +
                              std::to_string(report.values) + " values read");
    store->save();
    return store;
}

void RegistryStore::keep_aside_damaged(const std::string& what_follows)
{
    const fs::path& file = *file_;
    fs::path aside = aside_name(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        std::fprintf(stderr, "registry: %s is damaged and cannot be kept aside (%s); the registry is kept in memory\n",
                     file.c_str(), std::strerror(errno));
        // Dropping the path leaves the damaged file where it is and turns this into a memory-only
        // store.
        file_.reset();
        return;
    }
    std::fprintf(stderr, "registry: %s is damaged; kept it as %s and %s\n", file.c_str(), aside.c_str(),
                 what_follows.c_str());
    // The empty stamp equals that of a missing file, so the next save does not take the absence
    // for another program's deletion and empty the trees.
    stamp_ = FileStamp{};
    file_text_.clear();
}

// Fills in only the kind, the root and the key path; value name, type and data are left for the
// caller.
std::optional<RegistryChange> RegistryStore::change_at(const RegistryNode& node, RegistryChange::Kind kind) const
{
    RegistryChange change;
    change.kind = kind;
    const RegistryNode* at = &node;
    // Stops at the node without a parent. A removed key has lost its parent, so it stops at
    // itself, matches no root below and yields nothing.
    for (; at->parent; at = at->parent) {
        if (at->is_volatile || at->deleted)
            return std::nullopt;
        // The walk goes upwards, so each name goes in front: Pelmora, TARQ, Software ends as
        // Software, TARQ, Pelmora.
        change.key.insert(change.key.begin(), at->name);
    }
    for (int i = 0; i < registry_root_count; ++i) {
        if (trees.roots[i].get() == at) {
            change.root = i;
            return change;
        }
    }
    return std::nullopt;
}

LONG RegistryStore::save_change(RegistryChange change)
{
    if (!file_)
        return ERROR_SUCCESS;
    // If the save fails, the change stays queued and the trees keep it, so a later save tries
    // again. The order of the queue is the order in which changes are replayed.
    pending_.push_back(std::move(change));
    return save();
}

// Called by save() with the folder locked, when the stamp no longer matches. True means the save
// can go on and write; false means the path has been given up.
bool RegistryStore::take_in_current_file()
{
    const fs::path& file = *file_;
    struct stat info {};
    std::string text;
    int error = 0;
    if (!read_regular_file(file, text, info, error)) {
        // ENOENT also stands for an entry that is not a regular file, so a second look tells a
        // deleted file from, say, a folder.
        if (error == ENOENT && stamp_at(file).exists == false) {
            // Gone: what holds now is the empty registry with this
            // program's changes.
            adopt_all(RegistryTrees{});
            stamp_ = FileStamp{};
            file_text_.clear();
            lay_pending_changes_over();
        } else {
            // Nothing to take in (not a file, or unreadable): this
            // program's registry replaces it.
            stamp_ = stamp_at(file);
            file_text_.clear();
        }
        return true;
    }
    RegistryTrees theirs;
    RegistryReadReport report = registry_from_text(text, theirs);
    if (!report.problems.empty()) {
        report_problems(file, report);
        keep_aside_damaged("replaced it with this program's registry");
        // The trees were not touched and already hold the pending changes. The path is missing
        // only when the damaged file could not be renamed.
        return file_.has_value();
    }
    adopt_all(theirs);
    stamp_ = stamp_of(info);
    file_text_ = std::move(text);
    // Must follow adopt_all(), which would overwrite the changes. `file_text_` keeps the text
    // without them, so save() sees a difference and writes.
    lay_pending_changes_over();
    return true;
}

// Merges into the existing root nodes instead of swapping them, because handles and change_at()
// rely on their identity.
void RegistryStore::adopt_all(const RegistryTrees& theirs)
{
    for (int i = 0; i < registry_root_count; ++i)
        adopt(*trees.roots[i], *theirs.roots[i]);
}

// Replays in order, so a key created and then deleted ends up deleted. Where another program set
// the same value, this program's setting wins.
void RegistryStore::lay_pending_changes_over()
{
    for (const RegistryChange& change : pending_) {
        RegistryNode* root = trees.roots[change.root].get();
        switch (change.kind) {
        case RegistryChange::Kind::create_key: key_at(root, change.key, change.key.size(), true); break;
        // Creates missing keys on the way, so a value set here brings back a key that another
        // program deleted. The two deletions create nothing: a missing key has nothing to delete.
        case RegistryChange::Kind::set_value:
            if (RegistryNode* key = key_at(root, change.key, change.key.size(), true))
                key->set_value(change.value_name, change.type, change.data);
            break;
        case RegistryChange::Kind::delete_value:
            if (RegistryNode* key = key_at(root, change.key, change.key.size(), false))
                key->remove_value(change.value_name);
            break;
        case RegistryChange::Kind::delete_key:
            // A root has no parent to be removed from, and an empty path has no last name to take.
            if (change.key.empty())
                break;
            if (RegistryNode* parent = key_at(root, change.key, change.key.size() - 1, false))
                parent->remove_subkey(change.key.back());
            break;
        }
    }
}

LONG RegistryStore::save()
{
    if (!file_) {
        pending_.clear();
        return ERROR_SUCCESS;
    }
    // A copy, because taking in a damaged file can reset `file_` while the messages below still
    // need the name.
    const fs::path file = *file_;
    auto fail = [&](int error) {
        std::fprintf(stderr, "registry: cannot save %s (%s)\n", file.c_str(), std::strerror(error));
        return error_of_errno(error);
    };

    // The folder is locked rather than the file because each save puts a new inode under the
    // file's name; a lock on the old one would not hold off a program that opens the new one.
    FolderLock lock(file.parent_path());
    if (lock.fd() < 0)
        return fail(errno);
    struct stat current {};
    if (stamp_at(file, &current) != stamp_) {
        if (!take_in_current_file())
            return fail(EIO);
        stamp_at(file, &current);
    }
    std::string text = registry_to_text(trees);
    FileStamp now = stamp_at(file, &current);
    // Covers a change that sets what is already there, or one that another program has saved
    // meanwhile: no write and no flush.
    if (now.exists && now == stamp_ && text == file_text_) {
        pending_.clear();
        return ERROR_SUCCESS;
    }
    // The device refuses to replace a read-only file; so does its registry.
    if (now.exists && is_read_only(current)) {
        std::fprintf(stderr, "registry: %s is read-only; the change is kept in memory only\n", file.c_str());
        // The queue is not cleared, so the change is written by a later save once the file is
        // writable.
        return ERROR_ACCESS_DENIED;
    }

    std::string file_name = file.filename().string();
    std::string temporary;
    // Made in the same folder, since a rename is atomic only within one file system.
    int fd = create_unique_file(lock.fd(), file_name + ".tmp-", temporary);
    if (fd < 0)
        return fail(errno);
    int error = 0;
    std::size_t done = 0;
    // An existing regular file passes its mode bits on to its replacement, and failing to set them
    // stops the save. A new file gets 0644, and a failure there is ignored.
    if (now.exists && S_ISREG(current.st_mode) && ::fchmod(fd, current.st_mode & 07777) != 0)
        error = errno;
    else if (!now.exists || !S_ISREG(current.st_mode))
        ::fchmod(fd, 0644);
    // The data must be on the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (error == 0 && (!write_fully(fd, text.data(), text.size(), done) || ::fsync(fd) != 0))
        error = errno;
    // Closed whatever happened before; an earlier error is the one reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::renameat(lock.fd(), temporary.c_str(), lock.fd(), file_name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(lock.fd(), temporary.c_str(), 0);
        // Stamp, text and queue are still those from before the write, so the next save starts
        // from the same state.
        return fail(error);
    }
    // The rename itself reaches the disk with the folder.
    ::fsync(lock.fd());
    // One for the temporary file and one for the folder.
    disk_flushes_ += 2;
    ++files_written_;
    // Taken after the rename, which brought a new inode, and while the lock is still held.
    stamp_ = stamp_at(file);
    file_text_ = std::move(text);
    pending_.clear();
    return ERROR_SUCCESS;
}

std::shared_ptr<RegistryStore> current_registry_store()
{
    StoreSelection& state = selection();
    if (state.installed)
        return state.installed;
    std::uint64_t generation = device_root_generation();
    fs::path root = device_root();
    // Both are compared, so a new generation reloads the file even when the path is the same.
    if (state.from_root && generation == state.root_generation && root == state.root)
        return state.from_root;

    // Recorded before the outcome is known, so a fallback to memory is also kept until the root
    // changes instead of being retried at each call.
    state.root_generation = generation;
    state.root = root;
    DWORD error = 0;
    std::optional<HostPath> file = root.empty() ? std::nullopt : resolve_device_path(registry_file_name, &error);
    if (file) {
        state.from_root = RegistryStore::open_file(file->path);
        return state.from_root;
    }
    std::error_code ec;
    if (!root.empty() && fs::is_directory(root, ec)) {
        // The root is fine; its registry file is the trouble.
        std::fprintf(stderr,
                     "registry: %s is a link that leads out of the device root; it is left alone and the "
                     "registry is kept in memory only\n",
                     (root / "registry.txt").c_str());
    } else if (!state.warned_memory_only) {
        std::fprintf(stderr, "registry: no usable device root (%s); the registry is kept in memory only\n",
                     root.empty() ? "none set" : root.c_str());
        // Stays set for the life of the process, even if the root changes later.
        state.warned_memory_only = true;
    }
    state.from_root = RegistryStore::in_memory();
    return state.from_root;
}

std::shared_ptr<RegistryStore> install_registry_store(std::shared_ptr<RegistryStore> store)
{
    // Takes the lock itself, so a caller must not hold it already. The root's store is left in
    // `from_root` and serves again once the installed one is removed.
    std::lock_guard lock(registry_mutex());
    std::shared_ptr<RegistryStore> previous = std::move(selection().installed);
    selection().installed = std::move(store);
    return previous;
}

} // namespace platform::kernel
