/*
 * Writes a ZIP archive whose entries are stored without compression. add_file appends a local
 * header, the name and the data, and remembers the entry; finish turns the remembered entries into
 * the central directory, adds the end record and closes the file. Every octet goes through write,
 * and failed_ stays set once any step has failed. After finish the archive is gone, so a further
 * finish only repeats the result and add_file fails.
 */
#include "runtime/zip_writer.h"

#include "runtime/crc32.h"
#include "runtime/file_entry.h"
#include "runtime/paths.h"
#include "runtime/text_conversion.h"
#include "runtime/zip_records.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint16_t zip_version = 20;
// Bit 1 has always been set in the entries this writer makes.
constexpr std::uint16_t entry_flags = 2;
constexpr std::uint32_t archive_attribute = 32;
constexpr int copy_block_bytes = 4096;

} // namespace

ZipWriter::ZipWriter(const String& archive_path)
{
    archive_.emplace(archive_path, File::create);
    failed_ = !archive_->ok();
}

// The result is dropped here, so a caller who needs it calls finish first.
ZipWriter::~ZipWriter() { finish(); }

bool ZipWriter::ok() const { return !failed_; }

bool ZipWriter::write(const std::uint8_t* bytes, std::size_t count)
{
    if (count == 0)
        return true;
    // A short write counts as a failure.
    const bool written = archive_ && archive_->write(bytes, static_cast<int>(count)) == static_cast<int>(count);
    failed_ = failed_ || !written;
    return written;
}

bool ZipWriter::add_file(const String& source_path)
{
    NarrowString name;
    // All of this is tested before anything is written, so a refused file leaves no trace in the
    // archive. Only the last part of the path is stored, so files of the same name from different
    // folders get equal entry names.
    if (!archive_ || entries_.size() >= zip::largest_count ||
        !from_text(name, path_file_name(expand_path_macros(source_path))) || name.size() > zip::largest_count) {
        failed_ = true;
        return false;
    }
    const FileEntry source(source_path);
    const std::uint32_t size = source.exists() ? source.size() : 0;
    // The header goes out before the data, so the checksum needs a pass of its own; copy_data
    // checks that the second reading gave the same bytes.
    const std::uint32_t crc = file_crc32(source_path);

    // Writing only appends, so the archive's present size is the offset of this header.
    Entry entry{static_cast<std::uint32_t>(archive_->size()), source_path, {}, name};
    std::uint8_t* header = entry.local_header.data();
    zip::put(header, zip::local_header_signature, 4);
    zip::put(header + 4, zip_version, 2);
    zip::put(header + 6, entry_flags, 2);
    zip::put(header + zip::local_method, zip::method_stored, 2);
    zip::put(header + 10, 0, 2); // time
    zip::put(header + 12, 0, 2); // date
    zip::put(header + zip::local_crc, crc, 4);
    zip::put(header + zip::local_compressed_size, size, 4);
    zip::put(header + zip::local_size, size, 4);
    zip::put(header + zip::local_name_length, static_cast<std::uint32_t>(name.size()), 2);
    zip::put(header + zip::local_extra_length, 0, 2);
    // Remembered before the writing, so an entry whose data fails is still listed in the
    // directory. The vector takes a copy; header goes on pointing into the local entry.
    entries_.push_back(entry);

    return write(header, zip::local_header_bytes) &&
           write(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()) && copy_data(source_path, size, crc);
}

// Copies exactly the bytes the header announced, so the archive stays
// whole; a source that gives fewer or more, or other bytes than were
// checksummed, fails the entry.
bool ZipWriter::copy_data(const String& source_path, std::uint32_t size, std::uint32_t crc)
{
    File source(source_path, File::read_only);
    Crc32 copied_crc;
    std::uint8_t block[copy_block_bytes];
    std::uint32_t left = size;
    while (left > 0) {
        const int wanted = static_cast<int>(std::min<std::uint32_t>(left, copy_block_bytes));
        const int got = source.read(block, wanted);
        if (got <= 0)
            break;
        copied_crc.update(block, static_cast<std::size_t>(got));
        // When the archive itself cannot be written, filling up would be no use, so this returns
        // at once.
        if (!write(block, static_cast<std::size_t>(got)))
            return false;
        left -= static_cast<std::uint32_t>(got);
    }
    // The extra one-byte read must give 0, which shows that the source has not grown since its
    // size was taken.
    if (source.ok() && left == 0 && source.read(block, 1) == 0 && copied_crc.value() == crc)
        return true;
    // The header promised bytes that never came: fill them, so the entries
    // after this one are still where the headers say.
    std::fill(std::begin(block), std::end(block), std::uint8_t{0});
    // With 5000 bytes left this writes 4096 and then 904. The step repeats the same minimum, so
    // left reaches exactly 0.
    for (; left > 0; left -= std::min<std::uint32_t>(left, copy_block_bytes))
        write(block, std::min<std::uint32_t>(left, copy_block_bytes));
    failed_ = true;
    return false;
}

bool ZipWriter::finish()
{
    if (!archive_)
        return !failed_;
    const std::uint32_t directory_offset = static_cast<std::uint32_t>(archive_->size());
    std::uint32_t directory_bytes = 0;
    for (const Entry& entry : entries_) {
        std::uint8_t header[zip::central_header_bytes];
        zip::put(header, zip::central_header_signature, 4);
        zip::put(header + 4, zip_version, 2); // made by
        // From the version needed to the extra length both records have the same 26 octets in the
        // same order: local 4 to 29 become central 6 to 31.
        std::copy(entry.local_header.begin() + 4, entry.local_header.end(), header + 6);
        zip::put(header + 32, 0, 2); // comment length
        zip::put(header + 34, 0, 2); // disk number start
        zip::put(header + 36, 0, 2); // internal attributes
        zip::put(header + 38, archive_attribute, 4);
        zip::put(header + 42, entry.header_offset, 4);
        write(header, sizeof header);
        write(reinterpret_cast<const std::uint8_t*>(entry.name.data()), entry.name.size());
        // Counts what the two writes above put out: a 5-octet name adds 46 + 5 = 51.
        directory_bytes += static_cast<std::uint32_t>(zip::central_header_bytes + entry.name.size());
    }
    std::uint8_t end[zip::end_record_bytes];
    zip::put(end, zip::end_record_signature, 4);
    zip::put(end + 4, 0, 2); // this disk
    zip::put(end + 6, 0, 2); // disk of the central directory
    // The entries on this disk, then the entries in all; with a single disk the two are equal.
    zip::put(end + 8, static_cast<std::uint32_t>(entries_.size()), 2);
    zip::put(end + 10, static_cast<std::uint32_t>(entries_.size()), 2);
    zip::put(end + 12, directory_bytes, 4);
    zip::put(end + 16, directory_offset, 4);
    zip::put(end + 20, 0, 2); // comment length
    write(end, sizeof end);
    // Flushed before the check, so that an error in writing out buffered data still counts.
    archive_->flush();
    if (!archive_->ok())
        failed_ = true;
    // Lets the file go and marks the writer as finished for later calls.
    archive_.reset();
    return !failed_;
}
