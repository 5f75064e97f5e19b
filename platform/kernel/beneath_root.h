// Opening, creating, renaming and deleting entries beneath the device root
// in one step with the check that they lie there.
//
// A path resolved under the root (device_storage.h) may change before it is
// used: another process may swap a folder on the way for a link that leads
// out. So every use goes through descriptors: the root is opened, and the
// path below it is opened relative to it with the kernel keeping the walk
// beneath it (openat2 with RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS where the
// kernel has it, else one component at a time with O_NOFOLLOW). Entries are
// then created, renamed and deleted by name inside an opened folder.
#pragma once

#include "platform/kernel/device_storage.h"

#include <sys/types.h>

#include <string>

namespace platform::kernel {

// An owned descriptor, closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset();

private:
    int fd_ = -1;
};

// Opens what a resolved path reaches (its target) beneath its root, with
// open(2)'s flags and mode. A walk that would leave the root fails as a
// missing entry (ENOENT); -1 with errno set on failure.
int open_beneath(const HostPath& path, int flags, mode_t mode = 0);

// The folder that holds the resolved entry (not its target), opened
// beneath the root with O_PATH, and the entry's name in it.
struct EntryInFolder {
    UniqueFd folder;
    std::string name;
};
// False with errno set when the folder cannot be opened.
bool open_entry_folder(const HostPath& path, EntryInFolder& entry);

// A new file of a unique name in an opened folder, made exclusively (never
// an entry that exists, nor through a link): `prefix` and a random suffix.
// -1 with errno set on failure.
int create_unique_file(int folder, const std::string& prefix, std::string& name, mode_t mode = 0600);

} // namespace platform::kernel
