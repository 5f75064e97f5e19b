#include "platform/kernel/crt_stdio.h"

#include "platform/base/codepage.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/host_file_info.h"
#include "platform/kernel/host_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct StreamMode {
    char kind = 0; // 'r', 'w' or 'a'
    bool update = false;
    bool text = true;
};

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

// The text a text-mode reader sees: CR LF read as LF, nothing after CTRL+Z.
std::string as_device_text(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1a')
            break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += c;
    }
    return text;
}

// A read-only stream over text held in memory; fclose frees it.
struct TextSnapshot {
    std::string text;
    std::size_t position = 0;
};

ssize_t snapshot_read(void* cookie, char* buffer, size_t size)
{
    auto* snapshot = static_cast<TextSnapshot*>(cookie);
    std::size_t count = std::min(size, snapshot->text.size() - std::min(snapshot->position, snapshot->text.size()));
    std::memcpy(buffer, snapshot->text.data() + snapshot->position, count);
    snapshot->position += count;
    return static_cast<ssize_t>(count);
}

int snapshot_seek(void* cookie, off64_t* offset, int whence)
{
    auto* snapshot = static_cast<TextSnapshot*>(cookie);
    off64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<off64_t>(snapshot->position)
                                        : static_cast<off64_t>(snapshot->text.size());
    off64_t position = base + *offset;
    if (position < 0) {
        errno = EINVAL;
        return -1;
    }
    snapshot->position = static_cast<std::size_t>(position);
    *offset = position;
    return 0;
}

int snapshot_close(void* cookie)
{
    delete static_cast<TextSnapshot*>(cookie);
    return 0;
}

FILE* open_text_snapshot(const char* host_path)
{
    std::string bytes;
    if (!platform::kernel::read_host_file(host_path, bytes))
        return nullptr;
    auto* snapshot = new TextSnapshot{as_device_text(bytes)};
    FILE* stream = ::fopencookie(snapshot, "r", {snapshot_read, nullptr, snapshot_seek, snapshot_close});
    if (!stream)
        delete snapshot;
    return stream;
}

FILE* open_device_stream(std::u16string_view path, std::string_view mode_text)
{
    std::optional<StreamMode> mode = parse_mode(mode_text);
    if (!mode) {
        errno = EINVAL;
        return nullptr;
    }
    std::optional<platform::kernel::HostPath> file = platform::kernel::resolve_device_path(path);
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
    if (mode->kind == 'r' && !mode->update && mode->text)
        return open_text_snapshot(file->path.c_str());
    std::string host_mode(1, mode->kind);
    if (mode->update)
        host_mode += '+';
    host_mode += 'e'; // not inherited by child processes
    return std::fopen(file->path.c_str(), host_mode.c_str());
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
