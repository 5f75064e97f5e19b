/*
 * Maps the stream operations onto one platform handle, whose file pointer is the stream's
 * position. The constructor picks access and creation rule from the mode and records an error if
 * no usable handle results. The other operations test ok() before they touch the handle, and
 * report a platform failure through their return value.
 */
#include "runtime/file.h"

#include "runtime/paths.h"

#include "platform/base/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_object.h"

namespace {

struct OpenRule {
    DWORD access;
    DWORD creation;
};

OpenRule open_rule(int mode)
{
    switch (mode) {
    case File::read_only: return {GENERIC_READ, OPEN_EXISTING};
    case File::create: return {GENERIC_WRITE, CREATE_ALWAYS};
    case File::append: return {GENERIC_WRITE, OPEN_ALWAYS};
    default: return {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS};
    }
}

bool is_position(DWORD result) { return result != INVALID_SET_FILE_POINTER; }

} // namespace

File::File(const String& path, int mode)
{
    const OpenRule rule = open_rule(mode);
    const String device_path = expand_path(path);
    handle_ = CreateFileW(device_path.c_str(), rule.access, FILE_SHARE_READ, nullptr, rule.creation,
                          FILE_FLAG_RANDOM_ACCESS | FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE && mode == append) {
        // Opening an existing file with OPEN_ALWAYS leaves ERROR_ALREADY_EXISTS behind. As the
        // last error alone decides whether the move worked, it has to be cleared first.
        SetLastError(0);
        SetFilePointer(handle_, 0, nullptr, FILE_END);
        if (GetLastError() != NO_ERROR) {
            CloseHandle(handle_);
            // Marking the handle invalid records the error below and keeps the destructor from
            // closing it twice.
            handle_ = INVALID_HANDLE_VALUE;
        }
    }
    if (handle_ == INVALID_HANDLE_VALUE)
        add_error(u"can't open file");
}

File::~File()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

int File::read(std::uint8_t* buffer, int count)
{
    if (count <= 0 || !ok())
        return 0;
    DWORD read = 0;
    // A short count is normal near the end of the file; 0 stands for both the end and a failure.
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(count), &read, nullptr))
        return 0;
    return static_cast<int>(read);
}

int File::write(const std::uint8_t* bytes, int count)
{
    if (count <= 0 || !ok())
        return 0;
    DWORD written = 0;
    if (!WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr))
        return 0;
    return static_cast<int>(written);
}

int File::skip(int count)
{
    if (count == 0 || !ok())
        return 0;
    const DWORD before = SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
    if (!is_position(before))
        return 0;
    const DWORD after = SetFilePointer(handle_, count, nullptr, FILE_CURRENT);
    if (!is_position(after))
        return 0;
    // The distance is signed: going from 100 back by 30 gives 70 - 100, which wraps as unsigned
    // and becomes -30 as int.
    return static_cast<int>(after - before);
}

int File::size()
{
    if (!ok())
        return 0;
    const DWORD size = GetFileSize(handle_, nullptr);
    return size == INVALID_FILE_SIZE ? 0 : static_cast<int>(size);
}

bool File::seek(int position) { return ok() && is_position(SetFilePointer(handle_, position, nullptr, FILE_BEGIN)); }

int File::tell()
{
    if (!ok())
        return 0;
    const DWORD position = SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
    return is_position(position) ? static_cast<int>(position) : 0;
}

// SetEndOfFile cuts at the file pointer, so the seek must come first; the position stays there
// afterwards.
bool File::truncate(int position) { return seek(position) && SetEndOfFile(handle_); }

void File::flush()
{
    if (ok())
        FlushFileBuffers(handle_);
}
