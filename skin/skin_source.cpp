#include "skin/skin_source.h"

#include "skin/skin_format.h"

#include "runtime/file.h"
#include "runtime/log.h"
#include "runtime/paths.h"
#include "runtime/text_sink.h"
#include "runtime/zip_entry_in.h"

#include <algorithm>
#include <memory>

namespace {

// The archive positioned at its first skin entry, or null when the path is
// no archive or holds none before the scan ends.
std::unique_ptr<ZipEntryIn> open_skin_entry(const String& path)
{
    auto archive = std::make_unique<ZipEntryIn>(path);
    for (String name = archive->next_entry(); !name.empty(); name = archive->next_entry()) {
        if (paths_equal(path_extension(name), u"skin"))
            return archive;
    }
    return nullptr;
}

// Reads `count` bytes of the source; false on a short read.
bool read_into(OctetStreamIn& source, ByteBuffer& buffer, int count)
{
    buffer.resize(count);
    int done = 0;
    while (done < count) {
        const int got = source.read(buffer.data() + done, count - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done == count;
}

// The stream's size as a count of bytes, or -1 when it is beyond the limit
// (or beyond what a signed size can say).
int checked_size(OctetStreamIn& source)
{
    const int size = source.size();
    return size < 0 || size > skin_format::max_file_size ? -1 : size;
}

} // namespace

SkinSourceResult read_skin_source(const String& path, ByteBuffer& buffer)
{
    buffer.resize(0);
    std::unique_ptr<ZipEntryIn> entry = open_skin_entry(path);
    std::unique_ptr<File> file;
    OctetStreamIn* source = entry.get();
    if (source == nullptr) {
        file = std::make_unique<File>(path, File::read_only);
        if (!file->ok())
            return SkinSourceResult::read;
        source = file.get();
    }
    const int size = checked_size(*source);
    if (size < 0) {
        get_log() << u"Error: skin [" << path << u"] is larger than " << skin_format::max_file_size << u" bytes\n";
        return SkinSourceResult::too_large;
    }
    if (!read_into(*source, buffer, size)) {
        buffer.resize(0);
        get_log() << u"Error: skin [" << path << (entry ? u"] failed to load from archive\n" : u"] failed to load\n");
        return SkinSourceResult::short_read;
    }
    return SkinSourceResult::read;
}

ByteBuffer read_skin_source_prefix(const String& path, int count)
{
    ByteBuffer buffer;
    std::unique_ptr<ZipEntryIn> entry = open_skin_entry(path);
    if (entry) {
        if (!read_into(*entry, buffer, std::min(count, std::max(entry->size(), 0))))
            buffer.resize(0);
        return buffer;
    }
    File file(path, File::read_only);
    if (file.ok() && !read_into(file, buffer, std::min(count, std::max(file.size(), 0))))
        buffer.resize(0);
    return buffer;
}
