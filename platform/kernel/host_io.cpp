/*
 * Reads and writes host files through raw descriptors, repeating calls that a signal interrupts or
 * that transfer only part of the data. Reading a whole file runs from open_regular_for_reading
 * through read_rest, which calls read_fully chunk by chunk. Failures are left in errno, so cleanup
 * must not disturb it.
 */
#include "platform/kernel/host_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::kernel {

long read_fully(int fd, void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Bytes read before the error are not reported; the caller learns only of the failure.
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

bool write_fully(int fd, const void* buffer, std::size_t count, std::size_t& done)
{
    const auto* bytes = static_cast<const char*>(buffer);
    done = 0;
    while (done < count) {
        ssize_t put = ::write(fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

int open_regular_for_reading(const std::filesystem::path& file, struct stat* info)
{
    // Opening a FIFO without a writer would block but for O_NONBLOCK.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    // Examining the descriptor rather than the path ensures that the file checked is the one
    // opened, even if the name changes meanwhile.
    bool examined = ::fstat(fd, &status) == 0;
    if (!examined || !S_ISREG(status.st_mode)) {
        // Kept aside because close may overwrite errno.
        int error = examined ? ENOENT : errno;
        ::close(fd);
        if (info)
            *info = status;
        errno = error;
        return -1;
    }
    if (info)
        *info = status;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool read_rest(int fd, std::string& content)
{
    content.clear();
    char buffer[65536];
    long got = 0;
    // 70000 bytes arrive as 65536, then 4464, then 0, which ends the loop; -1 ends it too, leaving
    // the earlier chunks in `content`.
    while ((got = read_fully(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(got));
    return got == 0;
}

bool read_host_file(const std::filesystem::path& file, std::string& content)
{
    int fd = open_regular_for_reading(file);
    if (fd < 0)
        return false;
    bool ok = read_rest(fd, content);
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

} // namespace platform::kernel
