// An archive of stored (uncompressed) entries made from files: a local
// header and the bytes of each file, then the central directory and the
// end record.
#pragma once

#include "runtime/file.h"
#include "runtime/text_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ZipWriter {
public:
    // Creates the archive, or empties it.
    explicit ZipWriter(const String& archive_path);
    // Finishes the archive when finish() was not called.
    ~ZipWriter();

    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Appends the file as an entry named by its file name, without folders.
    // False when the file cannot be read whole (a source that cannot be
    // opened still gets an empty entry, as it always has), when its name
    // cannot be converted to the ANSI code page or is too long, when the
    // archive holds all the entries it can count, or when a write fails.
    bool add_file(const String& source_path);
    // Writes the central directory and the end record and closes the
    // archive; true when every entry and every write went through.
    bool finish();
    // No failure so far.
    bool ok() const;

private:
    struct Entry {
        std::uint32_t header_offset;
        String source_path;
        std::array<std::uint8_t, 30> local_header;
        NarrowString name;
    };

    bool write(const std::uint8_t* bytes, std::size_t count);
    bool copy_data(const String& source_path, std::uint32_t size, std::uint32_t crc);

    std::optional<File> archive_;
    std::vector<Entry> entries_;
    bool failed_ = false;
};
