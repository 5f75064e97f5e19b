/*
 * Opens entries below a root by turning each path into components relative to a freshly opened
 * root descriptor and walking from there. The walk prefers openat2 and changes to single steps for
 * the rest of the process once the kernel answers ENOSYS. Failures come back as -1 or false with
 * errno set. Creating a unique file needs no path walk, just a folder descriptor such as
 * open_entry_folder yields.
 */
#include "platform/kernel/beneath_root.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace platform::kernel {

namespace fs = std::filesystem;

namespace {

// Cleared when the kernel turns out to lack openat2.
std::atomic<bool> kernel_has_openat2{true};

// The way from the root to `target`, as relative components ("." for the
// root itself).
fs::path relative_to_root(const HostPath& path, const fs::path& target)
{
    // Works on the names alone: with a root of /srv/dev, /srv/dev/a gives "a", while /srv/other
    // gives "../other", which leaves_the_root then refuses.
    fs::path relative = target.lexically_relative(path.root);
    return relative.empty() ? fs::path(".") : relative;
}

bool leaves_the_root(const fs::path& relative)
{
    for (const fs::path& component : relative) {
        if (component == "..")
            return true;
    }
    return relative.is_absolute();
}

int open_with_openat2(int root, const fs::path& relative, int flags, mode_t mode)
{
    struct open_how how {};
    how.flags = static_cast<std::uint64_t>(flags);
    // openat2 fails on a non-zero mode when nothing is to be created, where openat ignores it.
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
        if (fd >= 0 || errno != EINTR)
            return static_cast<int>(fd);
    }
}

// Without openat2: every folder on the way opened by name inside the one
// before it, never through a link.
int open_step_by_step(int root, const fs::path& relative, int flags, mode_t mode)
{
    // Opened anew so that this descriptor can be closed along the way without closing the caller's
    // root.
    UniqueFd folder(::openat(root, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return -1;
    std::vector<fs::path> components(relative.begin(), relative.end());
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (components[i] == ".")
            continue;
        // O_DIRECTORY matters here: O_PATH with O_NOFOLLOW alone would open a link itself instead
        // of failing.
        UniqueFd next(::openat(folder.get(), components[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next)
            return -1;
        folder = std::move(next);
    }
    const fs::path& last = components.empty() ? fs::path(".") : components.back();
    return ::openat(folder.get(), last.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

int open_below(int root, const fs::path& relative, int flags, mode_t mode)
{
    if (leaves_the_root(relative)) {
        errno = ENOENT;
        return -1;
    }
    int fd = -1;
    if (kernel_has_openat2.load(std::memory_order_relaxed)) {
        fd = open_with_openat2(root, relative, flags | O_CLOEXEC, mode);
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        // Later calls skip openat2. Relaxed order is enough since the flag guards no other data; a
        // racing thread at worst meets ENOSYS itself.
        kernel_has_openat2.store(false, std::memory_order_relaxed);
    }
    return open_step_by_step(root, relative, flags, mode);
}

// A walk refused for leaving the root is a missing entry to the caller.
int refused_as_missing(int fd)
{
    // EXDEV reports a walk that would leave the root, ELOOP a link that was not followed.
    if (fd < 0 && (errno == EXDEV || errno == ELOOP))
        errno = ENOENT;
    return fd;
}

} // namespace

void UniqueFd::reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int open_beneath(const HostPath& path, int flags, mode_t mode)
{
    UniqueFd root(::open(path.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        return -1;
    return refused_as_missing(open_below(root.get(), relative_to_root(path, path.target), flags, mode));
}

bool open_entry_folder(const HostPath& path, EntryInFolder& entry)
{
    UniqueFd root(::open(path.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        return false;
    fs::path relative = relative_to_root(path, path.path);
    if (relative == ".") {
        // The root itself has no folder inside the device.
        errno = EACCES;
        return false;
    }
    entry.name = relative.filename().string();
    // An entry directly in the root, such as "a.txt", has an empty parent and needs "." instead.
    fs::path folder = relative.parent_path();
    entry.folder = UniqueFd(
        refused_as_missing(open_below(root.get(), folder.empty() ? fs::path(".") : folder, O_PATH | O_DIRECTORY, 0)));
    return static_cast<bool>(entry.folder);
}

int create_unique_file(int folder, const std::string& prefix, std::string& name, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t random = 0;
        // If the random bytes fall short, the process id and attempt number are mixed in so that
        // retries still differ.
        if (::getrandom(&random, sizeof random, 0) != sizeof random)
            random ^= static_cast<std::uint64_t>(::getpid()) << 32 | static_cast<std::uint64_t>(attempt);
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%016" PRIx64, random);
        name = prefix + suffix;
        int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // O_EXCL turns a taken name into EEXIST, which alone earns another try; other errors
        // return at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace platform::kernel
