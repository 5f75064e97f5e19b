/*
 * Opens the platform's clipboard for one read or one write. The open_ functions turn a kind number
 * or a format name into a format id and build the object, whose constructor opens the clipboard
 * and whose destructor closes it if it is still open. A clipboard that can't be opened still gives
 * an object, but one without data or memory, which has_data and has_memory report. A writer's
 * block is filled through data() before commit hands it over.
 */
#include "ui/clipboard.h"

#include <new>

#include "platform/user/clipboard.h"
#include "platform/user/local_memory.h"

namespace {

// 0 for a kind the library does not know.
UINT format_of_kind(int kind)
{
    switch (kind) {
    case clipboard_dib: return CF_DIB;
    case clipboard_riff: return CF_RIFF;
    case clipboard_text: return CF_TEXT;
    case clipboard_unicode_text: return CF_UNICODETEXT;
    default: return 0;
    }
}

UINT format_of_name(const String& name) { return RegisterClipboardFormatW(name.c_str()); }

// A reader or writer of the format; none for format 0 or without memory.
template <typename User, typename... Arguments>
std::unique_ptr<User> open_for(UINT format, Arguments... arguments)
{
    if (format == 0)
        return nullptr;
    return std::unique_ptr<User>(new (std::nothrow) User(format, arguments...));
}

} // namespace

ClipboardReader::ClipboardReader(UINT format)
{
    opened_ = OpenClipboard(nullptr) != FALSE;
    // GetClipboardData works only while the clipboard is open. The handle it returns still belongs
    // to the clipboard, so the destructor closes the clipboard but frees no memory.
    if (opened_)
        data_ = GetClipboardData(format);
}

ClipboardReader::~ClipboardReader()
{
    if (opened_)
        CloseClipboard();
}

std::size_t ClipboardReader::size()
{
    if (!size_known_) {
        size_ = data_ != nullptr ? LocalSize(data_) : 0;
        size_known_ = true;
    }
    return size_;
}

ClipboardWriter::ClipboardWriter(UINT format, std::size_t size, bool empty) : format_(format)
{
    opened_ = OpenClipboard(nullptr) != FALSE;
    if (!opened_)
        return;
    if (empty)
        EmptyClipboard();
    memory_ = LocalAlloc(LMEM_MOVEABLE, size);
}

ClipboardWriter::~ClipboardWriter()
{
    if (memory_ != nullptr)
        LocalFree(memory_);
    if (opened_)
        CloseClipboard();
}

void ClipboardWriter::commit()
{
    if (memory_ != nullptr && SetClipboardData(format_, memory_) == nullptr)
        LocalFree(memory_); // refused: the block is still ours
    // Whether accepted or refused, the block is no longer the writer's. Clearing memory_ here, and
    // opened_ below, keeps the destructor from freeing the block or closing the clipboard a second
    // time.
    memory_ = nullptr;
    if (opened_)
        CloseClipboard();
    opened_ = false;
}

std::unique_ptr<ClipboardReader> open_clipboard_reader(int kind)
{
    return open_for<ClipboardReader>(format_of_kind(kind));
}

std::unique_ptr<ClipboardReader> open_clipboard_reader(const String& format_name)
{
    return open_for<ClipboardReader>(format_of_name(format_name));
}

std::unique_ptr<ClipboardWriter> open_clipboard_writer(int kind, std::size_t size, bool empty)
{
    return open_for<ClipboardWriter>(format_of_kind(kind), size, empty);
}

std::unique_ptr<ClipboardWriter> open_clipboard_writer(const String& format_name, std::size_t size, bool empty)
{
    return open_for<ClipboardWriter>(format_of_name(format_name), size, empty);
}

void close_clipboard_reader(std::unique_ptr<ClipboardReader> reader) { reader.reset(); }

void commit_clipboard_writer(std::unique_ptr<ClipboardWriter> writer)
{
    if (writer)
        writer->commit();
}
