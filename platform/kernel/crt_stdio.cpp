/*
 * Turns a device path and a mode string into a host FILE*. Both entry points meet in
 * open_device_stream, which parses the mode, resolves the path, refuses folders and read-only
 * files and opens a descriptor. Plain text reading then wraps the descriptor in a TextReader
 * behind fopencookie, whose callbacks translate line ends as stdio asks for data; other modes go
 * straight to fdopen. The descriptor belongs to the stream once one is returned, and failures
 * close it and leave the reason in errno.
 */
#include "platform/kernel/crt_stdio.h"

#include "platform/base/codepage.h"
#include "platform/kernel/beneath_root.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_file_info.h"
#include "platform/kernel/host_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

struct StreamMode {
    char kind = 0; // 'r', 'w' or 'a'
    bool update = false;
    bool text = true;
};

// The first character must be the kind; later ones may come in any order, and the last of 'b' and
// 't' wins. "r+b" gives kind 'r', update, not text; "rw" is refused.
std::optional<StreamMode> parse_mode(std::string_view mode)
{
    if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
        return std::nullopt;
    StreamMode parsed;
    parsed.kind = mode[0];
    for (char c : mode.substr(1)) {
        if (c == '+')
            parsed.update = true;
        else if (c == 'b')
            parsed.text = false;
        else if (c == 't')
            parsed.text = true;
        else
            return std::nullopt;
    }
    return parsed;
}

// A text-mode reader over a file, read as it goes: CR LF pairs are read as
// LF and nothing after CTRL+Z. Positions count the characters given.
class TextReader {
public:
    explicit TextReader(int fd) : fd_(fd) {}
    ~TextReader() { ::close(fd_); }
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    ssize_t read(char* out, std::size_t size)
    {
        if (position_ != given_)
            return 0; // placed beyond the end
        std::size_t n = 0;
        while (n < size && !ended_) {
            // A failed refill means end of file or a read error, told apart by failed_. After an
            // error the characters already produced are returned first, and -1 only when there are
            // none.
            if (next_ == filled_ && !refill()) {
                if (failed_ && n == 0)
                    return -1;
                if (!failed_) {
                    // A CR as the very last byte has no partner, so it is given as itself.
                    if (pending_cr_) {
                        out[n++] = '\r';
                        pending_cr_ = false;
                    }
                    ended_ = true;
                }
                break;
            }
            char c = buffer_[next_];
            // The CR was held back because its LF may lie in the next buffer fill. Only an LF is
            // consumed here; another byte stays for the next round, so CR CR LF comes out as CR
            // LF.
            if (pending_cr_) {
                pending_cr_ = false;
                if (c == '\n')
                    ++next_;
                out[n++] = c == '\n' ? '\n' : '\r';
                continue;
            }
            ++next_;
            if (c == '\x1a')
                ended_ = true;
            else if (c == '\r')
                pending_cr_ = true;
            else
                out[n++] = c;
        }
        given_ += n;
        position_ = given_;
        return static_cast<ssize_t>(n);
    }

    int seek(off64_t* offset, int whence)
    {
        off64_t base = static_cast<off64_t>(position_);
        if (whence == SEEK_SET) {
            base = 0;
        } else if (whence == SEEK_END) {
            // The file size does not tell how many characters the translation yields, so the end
            // is found by reading up to it.
            if (!skip(std::numeric_limits<std::uint64_t>::max()))
                return -1;
            base = static_cast<off64_t>(given_);
        }
        off64_t target = base + *offset;
        if (target < 0) {
            errno = EINVAL;
            return -1;
        }
        auto wanted = static_cast<std::uint64_t>(target);
        // Translation runs only forwards, so going back means starting over: from 100 to 40
        // rewinds the file and reads 40 characters again.
        if (wanted < given_ && !restart())
            return -1;
        if (!skip(wanted))
            return -1;
        // May lie past the end: a seek to 150 in a text of 120 characters leaves given_ at 120,
        // and read() then reports the end until another seek.
        position_ = wanted;
        *offset = target;
        return 0;
    }

private:
    bool refill()
    {
        long got = platform::kernel::read_fully(fd_, buffer_, sizeof buffer_);
        failed_ = got < 0;
        next_ = 0;
        filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        return filled_ > 0;
    }

    // Forgets the end and any held CR along with the counts; a CTRL+Z met earlier would otherwise
    // keep the text ended.
    bool restart()
    {
        if (::lseek(fd_, 0, SEEK_SET) != 0)
            return false;
        next_ = filled_ = 0;
        given_ = position_ = 0;
        pending_cr_ = ended_ = failed_ = false;
        return true;
    }

    // Reads on until `wanted` characters were given or the text ends.
    bool skip(std::uint64_t wanted)
    {
        // Drops a position beyond the end, at which read() would return nothing.
        position_ = given_;
        char scratch[4096];
        while (given_ < wanted) {
            std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof scratch, wanted - given_));
            ssize_t got = read(scratch, chunk);
            if (got < 0)
                return false;
            if (got == 0)
                break;
        }
        return true;
    }

    int fd_;
    char buffer_[65536];
    // The unread bytes are those from next_ up to filled_.
    std::size_t next_ = 0, filled_ = 0;
    std::uint64_t given_ = 0;    // characters handed out since the start
    std::uint64_t position_ = 0; // where the stream stands (beyond given_ only past the end)
    bool pending_cr_ = false;    // a CR read, its meaning told by the next byte
    bool ended_ = false;
    bool failed_ = false;
};

ssize_t text_read(void* cookie, char* buffer, size_t size)
{
    return static_cast<TextReader*>(cookie)->read(buffer, size);
}

int text_seek(void* cookie, off64_t* offset, int whence)
{
    return static_cast<TextReader*>(cookie)->seek(offset, whence);
}

int text_close(void* cookie)
{
    delete static_cast<TextReader*>(cookie);
    return 0;
}

// Takes over the descriptor even on failure, since deleting the reader closes it.
FILE* open_text_reader(int fd)
{
    auto* reader = new TextReader(fd);
    FILE* stream = ::fopencookie(reader, "r", {text_read, nullptr, text_seek, text_close});
    if (!stream)
        delete reader;
    return stream;
}

// Opens the host file for a stream. The open never waits (a FIFO would block
// it for ever) and only a regular file is taken: a folder fails with EISDIR,
// anything else as a missing file.
int open_regular(const platform::kernel::HostPath& file, int flags)
{
    int fd = platform::kernel::open_beneath(file, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ENXIO) // a FIFO without a reader, a device without its driver
            errno = ENOENT;
        return -1;
    }
    // Zeroed so that a failed fstat does not pass for a folder and gives ENOENT.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = S_ISDIR(info.st_mode) ? EISDIR : ENOENT;
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// "r+" gives O_RDWR without O_CREAT, so it never makes a file; "w+" adds O_CREAT and O_TRUNC.
int open_flags_of(const StreamMode& mode)
{
    int access = mode.update ? O_RDWR : mode.kind == 'r' ? O_RDONLY : O_WRONLY;
    if (mode.kind == 'w')
        return access | O_CREAT | O_TRUNC;
    if (mode.kind == 'a')
        return access | O_CREAT | O_APPEND;
    return access;
}

FILE* open_device_stream(std::u16string_view path, std::string_view mode_text)
{
    std::optional<StreamMode> mode = parse_mode(mode_text);
    if (!mode) {
        errno = EINVAL;
        return nullptr;
    }
    std::optional<platform::kernel::HostPath> file = platform::kernel::resolve_device_path(path);
    // A missing file ends only the 'r' kinds here; 'w' and 'a' go on and create it.
    if (!file || (mode->kind == 'r' && !file->exists)) {
        errno = ENOENT;
        return nullptr;
    }
    struct stat info;
    if (file->exists && ::stat(file->path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return nullptr;
        }
        // A read-only file is never written, whoever the host user is.
        if ((mode->kind != 'r' || mode->update) && platform::kernel::is_read_only(info)) {
            errno = EACCES;
            return nullptr;
        }
    }
    int fd = open_regular(*file, open_flags_of(*mode));
    if (fd < 0)
        return nullptr;
    if (mode->kind == 'r' && !mode->update && mode->text)
        return open_text_reader(fd);
    // Only the kind and '+' are passed on. fdopen neither creates nor truncates; the open flags
    // have done that already.
    std::string host_mode(1, mode->kind);
    if (mode->update)
        host_mode += '+';
    FILE* stream = ::fdopen(fd, host_mode.c_str());
    if (!stream) {
        int error = errno;
        ::close(fd);
        errno = error;
    }
    return stream;
}

} // namespace

FILE* _wfopen(const WCHAR* path, const WCHAR* mode)
{
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    std::string narrow_mode;
    for (const WCHAR* c = mode; *c; ++c) {
        // Checked before narrowing, which could turn another character into a mode letter: 0x0172
        // would become 0x72, 'r'.
        if (*c > 0x7F) {
            errno = EINVAL;
            return nullptr;
        }
        narrow_mode += static_cast<char>(*c);
    }
    return open_device_stream(path, narrow_mode);
}

FILE* fopen_device(const char* path, const char* mode)
{
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    return open_device_stream(platform::wide_from_windows1252(std::string_view(path)), mode);
}
