#include "platform/kernel/host_io.h"

#include <fcntl.h>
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

bool read_host_file(const std::filesystem::path& file, std::string& content)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    content.clear();
    char buffer[65536];
    long got = 0;
    while ((got = read_fully(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(got));
    int error = errno;
    ::close(fd);
    errno = error;
    return got == 0;
}

} // namespace platform::kernel
