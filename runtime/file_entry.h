// One file or folder found by name, and the operations on it; the free
// functions on folders and files.
//
// Paths may begin with a path macro; it is expanded before the platform
// sees the path. The entry keeps its path as given.
#pragma once

#include "runtime/date_time.h"
#include "runtime/text_types.h"

#include "platform/base/types.h"

#include <cstdint>

class FileEntry {
public:
    // Looks the path up once; what it finds stays until an operation changes it.
    explicit FileEntry(const String& path);

    const String& path() const { return path_; }
    bool exists() const;
    bool is_directory() const;
    bool is_read_only() const;
    // The low word of the file size.
    std::uint32_t size() const { return size_; }
    // The creation time, as local time.
    const DateTime& time() const { return time_; }
    // The platform's error code after the latest operation (0 after a success).
    DWORD last_error() const { return last_error_; }
    DWORD attributes() const { return attributes_; }

    // Sets or clears the read-only attribute and keeps the others; false for
    // an entry that does not exist.
    bool set_read_only(bool read_only);
    bool remove();
    // Replaces an existing file at the new path.
    bool copy_to(const String& new_path);
    // The entry keeps its old path.
    bool move_to(const String& new_path);
    bool create_subdirectory(const String& name);

private:
    bool record(BOOL result);

    String path_;
    DWORD attributes_;
    DWORD last_error_ = 0;
    std::uint32_t size_ = 0;
    DateTime time_;
};

// The bytes free to the caller on the volume of the path; 0 when unknown.
double free_space(const String& path);
// Creates every folder along the path, the outermost first; folders that
// exist already are fine, and nothing is reported.
void create_directories(const String& path);
// Deletes the file; nothing is reported.
void remove_file(const String& path);
