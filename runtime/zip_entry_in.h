// The stored entries of a ZIP archive, read one at a time as a stream.
//
// The scan walks the local headers from the archive's start and ends at
// the first header that is not one, at an entry that is compressed (its
// method is not "stored", or its two sizes differ), and at an entry whose
// data would run past the archive's end. Nothing is reported: the scan just
// finds no further entry. Reading without an entry gives nothing.
#pragma once

#include "runtime/file.h"
#include "runtime/stream.h"
#include "runtime/text_types.h"

#include <cstdint>

class ZipEntryIn : public IOStream {
public:
    // A missing archive leaves "can't open file" in the archive's own
    // error list (archive()), and the scan finds nothing.
    explicit ZipEntryIn(const String& archive_path);
    ~ZipEntryIn() override = default;

    // Selects the next stored entry and gives its name (from the ANSI code
    // page); an empty name, and no entry selected, when the scan ends.
    String next_entry();
    // Restarts the scan at the archive's start and selects the first entry
    // whose name equals the given one as paths do (case ignored).
    bool find(const String& name);

    int read(std::uint8_t* buffer, int count) override;
    // Moves within the entry, never past either of its ends; the distance moved.
    int skip(int count) override;
    int size() override;
    // A position inside the entry or at its end; false for any other.
    bool seek(int position) override;
    int tell() override;
    // Where the entry's data starts in the archive.
    virtual int data_offset();

    // An entry is never written: 0.
    int write(const std::uint8_t* bytes, int count) override;

    const File& archive() const { return archive_; }

private:
    String end_scan();

    File archive_;
    std::uint32_t next_header_ = 0;
    std::uint32_t position_ = 0;
    std::uint32_t data_offset_ = 0;
    std::uint32_t size_ = 0;
};
