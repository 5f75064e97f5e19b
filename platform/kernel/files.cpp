// CreateFile and the operations on an open file handle.
#include "platform/kernel/files.h"

#include "platform/base/errors.h"
#include "platform/kernel/beneath_root.h"
#include "platform/kernel/device_files.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_errors.h"
#include "platform/kernel/host_file_info.h"
#include "platform/kernel/host_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::kernel {

namespace {

// An open host file. The descriptor is closed when the last holder lets go,
// so an operation still running on another thread never meets a descriptor
// number that was closed and given out again.
class FileObject final : public ByteStreamObject {
public:
    // Takes ownership of `fd`; the destructor closes it.
    FileObject(int fd, DWORD access) : fd_(fd), access_(access) {}
    ~FileObject() override { ::close(fd_); }

    int fd() const { return fd_; }
    bool can_read() const { return (access_ & GENERIC_READ) != 0; }
    bool can_write() const { return (access_ & GENERIC_WRITE) != 0; }

    // Reaching the end of the file is a success with a short count, or with 0 when nothing was
    // left.
    bool read(void* buffer, DWORD count, DWORD& done) override
    {
        done = 0;
        if (!can_read()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        long got = read_fully(fd_, buffer, count);
        if (got < 0) {
            set_last_error_from_errno(ERROR_READ_FAULT);
            return false;
        }
        done = static_cast<DWORD>(got);
        return true;
    }

    bool write(const void* buffer, DWORD count, DWORD& done) override
    {
        done = 0;
        if (!can_write()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        std::size_t written = 0;
        bool ok = write_fully(fd_, buffer, count, written);
        // Set before the result is looked at, so a write that stops halfway still reports the
        // bytes that went out.
        done = static_cast<DWORD>(written);
        if (!ok)
            set_last_error_from_errno(ERROR_WRITE_FAULT);
        return ok;
    }

private:
    int fd_;
    DWORD access_;
};

// Atomic because the opener may be exchanged while another thread is in CreateFile.
std::atomic<DeviceOpener> device_opener{nullptr};

std::shared_ptr<FileObject> file_of(HANDLE handle) { return objectFromHandleAs<FileObject>(handle); }

// A file handle opened for writing; null with the last error set.
std::shared_ptr<FileObject> writable_file_of(HANDLE handle)
{
    auto file = file_of(handle);
    if (file && !file->can_write()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

// Access with neither bit still opens the file, as O_RDONLY, which is enough to ask for its size;
// can_read then refuses reads. O_CLOEXEC keeps the descriptor out of programs started by exec.
int open_flags_of(DWORD access)
{
    bool reads = (access & GENERIC_READ) != 0;
    bool writes = (access & GENERIC_WRITE) != 0;
    return O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
}

} // namespace

// Returns the opener it replaces, so a caller can put that one back later.
DeviceOpener set_device_opener(DeviceOpener opener) { return device_opener.exchange(opener); }

// "COM1:" is a device name. ":" is too short and "\COM1:" has a separator, so both go on to
// resolve_device_path, which refuses the ':'.
bool is_device_name(std::u16string_view name)
{
    return name.size() >= 2 && name.back() == u':' && name.find_first_of(u"\\/") == std::u16string_view::npos;
}

} // namespace platform::kernel

using namespace platform::kernel;

HANDLE CreateFile(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD flags_and_attributes,
                  HANDLE)
{
    // The range test relies on the creation values being consecutive from CREATE_NEW to
    // TRUNCATE_EXISTING. Truncating an existing file also demands write access.
    if (!name || creation < CREATE_NEW || creation > TRUNCATE_EXISTING ||
        (creation == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string_view device_path = name;
    // Device names must branch off before resolution, which would reject them for their ':'.
    if (is_device_name(device_path)) {
        // Loaded once, so the opener tested is also the one called, even if another thread
        // exchanges it in between.
        if (DeviceOpener opener = device_opener.load())
            return opener(device_path, access, 0, creation, flags_and_attributes);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = 0;
    std::optional<HostPath> file = resolve_device_path(device_path, &error);
    if (!file) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }

    int flags = open_flags_of(access);
    if (file->exists) {
        struct stat info;
        if (::stat(file->path.c_str(), &info) != 0) {
            set_last_error_from_errno(ERROR_FILE_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        bool truncates = creation == CREATE_ALWAYS || creation == TRUNCATE_EXISTING;
        // Tested here because a privileged process could open a read-only file for writing on the
        // host. CREATE_ALWAYS empties the file even with read access alone, so it is refused as
        // well.
        if (S_ISDIR(info.st_mode) || (is_read_only(info) && ((access & GENERIC_WRITE) || truncates))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        // Comes after the access test, so CREATE_NEW on an existing folder gives
        // ERROR_ACCESS_DENIED, not ERROR_FILE_EXISTS.
        if (creation == CREATE_NEW) {
            SetLastError(ERROR_FILE_EXISTS);
            return INVALID_HANDLE_VALUE;
        }
        if (truncates)
            flags |= O_TRUNC;
    } else {
        // The other three modes create the missing file.
        if (creation == OPEN_EXISTING || creation == TRUNCATE_EXISTING) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_CREAT;
    }

    // The open never waits, and only a regular file is taken: a FIFO or a
    // device would block the program for ever.
    int fd = open_beneath(*file, flags | O_NONBLOCK, 0666);
    if (fd < 0) {
        // errno is rewritten before it is translated, so these cases take the same path as a
        // missing file.
        if (errno == ENXIO) // a FIFO without a reader, a device without its driver
            errno = ENOENT;
        set_last_error_from_errno(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Zeroed so that S_ISDIR below reads a defined mode, and is false, when fstat fails.
    struct stat opened {};
    // Checks what was really opened, as the entry may have changed since the stat above, and a new
    // entry was not looked at before.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        SetLastError(S_ISDIR(opened.st_mode) ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The attribute applies only to a file that was not there before: 0644 becomes 0444. The
    // handle can still write, because the host checks permissions at open.
    if (!file->exists && (flags_and_attributes & FILE_ATTRIBUTE_READONLY)) {
        struct stat info;
        if (::fstat(fd, &info) == 0)
            ::fchmod(fd, info.st_mode & 0555);
    }
    // From here the FileObject owns the descriptor, so the failure return has nothing to close.
    HANDLE handle = openHandle(std::make_shared<FileObject>(fd, access));
    if (!handle)
        return INVALID_HANDLE_VALUE;
    // The last error carries news on success too: ERROR_ALREADY_EXISTS with a valid handle tells
    // the caller that the file was there before.
    bool reopened = file->exists && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS);
    SetLastError(reopened ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

namespace {

// ReadFile and WriteFile: the count is always set, 0 on failure.
template <class Transfer>
BOOL transfer(HANDLE handle, bool has_buffer, DWORD count, LPDWORD done, Transfer operation)
{
    if (done)
        *done = 0;
    // Asks for the stream base class, not FileObject, so any other byte stream behind a handle can
    // be read and written the same way.
    auto stream = objectFromHandleAs<ByteStreamObject>(handle);
    if (!stream)
        return FALSE;
    // A null buffer is accepted when nothing is to be moved.
    if (!has_buffer && count > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD moved = 0;
    bool ok = operation(*stream, moved);
    if (done)
        *done = moved;
    return ok ? TRUE : FALSE;
}

} // namespace

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED)
{
    return transfer(file, buffer != nullptr, count, read,
                    [&](ByteStreamObject& stream, DWORD& done) { return stream.read(buffer, count, done); });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED)
{
    return transfer(file, buffer != nullptr, count, written,
                    [&](ByteStreamObject& stream, DWORD& done) { return stream.write(buffer, count, done); });
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distance_high, DWORD move_method)
{
    auto file = file_of(handle);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    // With a high half, the two words form one signed 64-bit distance; the DWORD cast stops the
    // low word from spreading its sign. High -1 with low -16 gives -16, high 0 with low -1 gives
    // 4294967295. Without a high half, the low word alone is signed.
    LONGLONG move = distance_high
                        ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distance_high)) << 32) |
                                                static_cast<DWORD>(distance))
                        : static_cast<LONGLONG>(distance);
    LONGLONG base = 0;
    if (move_method == FILE_CURRENT) {
        base = ::lseek(file->fd(), 0, SEEK_CUR);
    } else if (move_method == FILE_END) {
        struct stat info;
        base = ::fstat(file->fd(), &info) == 0 ? info.st_size : -1;
    } else if (move_method != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Both lseek and fstat signal failure as -1, and errno still belongs to whichever was called.
    if (base < 0) {
        set_last_error_from_errno(ERROR_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Worked out in full before the seek, so a refused move leaves the file position where it was.
    LONGLONG position = base + move;
    if (position < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high half only 32 bits can be returned, and 0xFFFFFFFF means failure, so
    // 0xFFFFFFFE is the last position allowed.
    if (!distance_high && position > 0xFFFFFFFELL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (::lseek(file->fd(), position, SEEK_SET) < 0) {
        set_last_error_from_errno(ERROR_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (distance_high)
        *distance_high = static_cast<LONG>(static_cast<ULONGLONG>(position) >> 32);
    DWORD low = static_cast<DWORD>(position);
    // Position 0x1FFFFFFFF has a low word equal to the failure value. Clearing the last error lets
    // the caller tell the two apart.
    if (low == INVALID_SET_FILE_POINTER)
        SetLastError(NO_ERROR);
    return low;
}

// A size of 5 GiB, 0x140000000, gives 1 in *size_high and returns 0x40000000. Without size_high
// the upper word is dropped.
DWORD GetFileSize(HANDLE handle, LPDWORD size_high)
{
    auto file = file_of(handle);
    if (!file)
        return INVALID_FILE_SIZE;
    struct stat info;
    if (::fstat(file->fd(), &info) != 0) {
        set_last_error_from_errno(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    auto size = static_cast<ULONGLONG>(info.st_size);
    if (size_high)
        *size_high = static_cast<DWORD>(size >> 32);
    DWORD low = static_cast<DWORD>(size);
    // As in SetFilePointer, a valid low word can equal the failure value, and NO_ERROR marks it as
    // valid.
    if (low == INVALID_FILE_SIZE)
        SetLastError(NO_ERROR);
    return low;
}

// Cuts or extends the file at the current position, so callers move there first. Added bytes read
// as zero, and the position itself does not change.
BOOL SetEndOfFile(HANDLE handle)
{
    auto file = writable_file_of(handle);
    if (!file)
        return FALSE;
    off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->fd(), position) != 0) {
        set_last_error_from_errno(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

// Needs a handle opened for writing, although fsync itself does not. It waits until the host has
// passed the file's data to storage.
BOOL FlushFileBuffers(HANDLE handle)
{
    auto file = writable_file_of(handle);
    if (!file)
        return FALSE;
    if (::fsync(file->fd()) != 0) {
        set_last_error_from_errno(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}
