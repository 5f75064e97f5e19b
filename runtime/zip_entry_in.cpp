/*
 * Walks a ZIP archive from one local header to the next and exposes the selected entry's data as a
 * stream. next_entry checks a header completely before it changes the selection, and leaves the
 * file at the first data octet. From then on read, skip and seek keep position_ in step with the
 * file, which stands at data_offset_ + position_. next_header_ carries the scan forward however
 * much of an entry was read, and find sets it back to the start.
 */
#include "runtime/zip_entry_in.h"

#include "runtime/paths.h"
#include "runtime/text_conversion.h"
#include "runtime/zip_records.h"

#include <algorithm>
#include <array>
#include <vector>

ZipEntryIn::ZipEntryIn(const String& archive_path) : archive_(archive_path, File::read_only) {}

String ZipEntryIn::end_scan()
{
    // next_header_ stays where it was, so another next_entry tries the same place again.
    position_ = data_offset_ = size_ = 0;
    return String();
}

String ZipEntryIn::next_entry()
{
    // The raw reads of the file leave its error list alone, so a scan that
    // ran off the end can start again.
    std::array<std::uint8_t, zip::local_header_bytes> header;
    // The seek is needed because reading the previous entry may have left the file anywhere within
    // its data.
    if (!archive_.seek(static_cast<int>(next_header_)) ||
        archive_.read(header.data(), static_cast<int>(header.size())) != static_cast<int>(header.size()) ||
        zip::get(header.data(), 4) != zip::local_header_signature)
        return end_scan();

    const std::uint32_t method = zip::get(&header[zip::local_method], 2);
    const std::uint32_t compressed_size = zip::get(&header[zip::local_compressed_size], 4);
    const std::uint32_t size = zip::get(&header[zip::local_size], 4);
    const std::uint32_t name_length = zip::get(&header[zip::local_name_length], 2);
    const std::uint32_t extra_length = zip::get(&header[zip::local_extra_length], 2);

    std::vector<char> name_bytes(name_length);
    const int name_count = static_cast<int>(name_length);
    if (archive_.read(reinterpret_cast<std::uint8_t*>(name_bytes.data()), name_count) != name_count ||
        archive_.skip(static_cast<int>(extra_length)) != static_cast<int>(extra_length))
        return end_scan();
    // A compressed entry ends the scan even when its two sizes agree.
    if (method != zip::method_stored || compressed_size != size)
        return end_scan();

    // The next header's offset must lie within the archive: a size that
    // carried it past the end, or round past 2^32, would run the scan
    // somewhere that is no header, or back to an earlier one.
    const std::uint64_t data_offset =
        std::uint64_t{next_header_} + zip::local_header_bytes + name_length + extra_length;
    // A header at 0 with a 5-octet name, no extra field and 100 data octets puts the data at 35
    // and the next header at 135. An end equal to the archive's size is accepted.
    const std::uint64_t data_end = data_offset + size;
    if (data_end > static_cast<std::uint64_t>(std::max(archive_.size(), 0)))
        return end_scan();

    // The name stops at its first zero octet, or runs its full length without one.
    const std::size_t name_end = std::find(name_bytes.begin(), name_bytes.end(), '\0') - name_bytes.begin();
    String name;
    if (!narrow_to_wide(name_bytes.data(), static_cast<int>(name_end), name))
        return end_scan();
    data_offset_ = static_cast<std::uint32_t>(data_offset);
    size_ = size;
    position_ = 0;
    next_header_ = static_cast<std::uint32_t>(data_end);
    return name;
}

bool ZipEntryIn::find(const String& name)
{
    next_header_ = 0;
    // On success the entry stays selected, ready to read, and next_entry would go on behind it.
    for (String entry = next_entry(); !entry.empty(); entry = next_entry())
        if (paths_equal(entry, name))
            return true;
    return false;
}

int ZipEntryIn::read(std::uint8_t* buffer, int count)
{
    if (count <= 0 || position_ >= size_)
        return 0;
    // The test above keeps position_ below size_, so the unsigned subtraction cannot wrap.
    const int wanted = static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(count), size_ - position_));
    // A failed read counts as 0 octets, so position_ never moves back.
    const int got = std::max(archive_.read(buffer, wanted), 0);
    position_ += static_cast<std::uint32_t>(got);
    return got;
}

int ZipEntryIn::skip(int count)
{
    // At position 30 of 100, a count of 90 becomes 70 and -50 becomes -30. The 64-bit arithmetic
    // keeps the bounds from overflowing.
    const std::int64_t distance =
        std::clamp<std::int64_t>(count, -std::int64_t{position_}, std::int64_t{size_} - position_);
    // The distance the file really moved is what counts, not the one asked for.
    const int moved = archive_.skip(static_cast<int>(distance));
    position_ = static_cast<std::uint32_t>(std::int64_t{position_} + moved);
    return moved;
}

int ZipEntryIn::size() { return static_cast<int>(size_); }

bool ZipEntryIn::seek(int position)
{
    if (position < 0 || static_cast<std::uint32_t>(position) > size_)
        return false;
    position_ = static_cast<std::uint32_t>(position);
    return archive_.seek(static_cast<int>(data_offset_ + position_));
}

int ZipEntryIn::tell() { return static_cast<int>(position_); }

int ZipEntryIn::data_offset() { return static_cast<int>(data_offset_); }

int ZipEntryIn::write(const std::uint8_t*, int) { return 0; }
