// Whole reads and writes on host files, through interruptions and short
// transfers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::kernel {

// The whole file; false with errno set when it cannot be read.
bool read_host_file(const std::filesystem::path& file, std::string& content);

// Reads up to `count` bytes, fewer only at the end; -1 with errno on failure.
long read_fully(int fd, void* buffer, std::size_t count);
// Writes every byte; the count written before a failure is in `done`.
bool write_fully(int fd, const void* buffer, std::size_t count, std::size_t& done);

} // namespace platform::kernel
