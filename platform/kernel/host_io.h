// Whole reads and writes on host files, through interruptions and short
// transfers.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::kernel {

// Opens a file for reading. The open never waits (a FIFO or a device would
// block it for ever), and only a regular file is taken: anything else is
// closed again and refused as a missing file (ENOENT). The descriptor is
// blocking again when returned; -1 with errno set on failure. `info` (when
// given) receives the file's status, also for a refused entry.
int open_regular_for_reading(const std::filesystem::path& file, struct stat* info = nullptr);

// The rest of an open file; false with errno set when it cannot be read.
bool read_rest(int fd, std::string& content);

// The whole file, a regular file only (as open_regular_for_reading); false
// with errno set when it cannot be read.
bool read_host_file(const std::filesystem::path& file, std::string& content);

// Reads up to `count` bytes, fewer only at the end; -1 with errno on failure.
long read_fully(int fd, void* buffer, std::size_t count);
// Writes every byte; the count written before a failure is in `done`.
bool write_fully(int fd, const void* buffer, std::size_t count, std::size_t& done);

} // namespace platform::kernel
