// Copy and paste through the platform's clipboard. A reader or a writer
// holds the clipboard open for its whole lifetime, so nobody else can
// change or read it half-way; the data are the clipboard's own local
// memory blocks, used directly as pointers.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "runtime/text_types.h"

// The formats the library exchanges, by kind number.
enum ClipboardFormat : int {
    clipboard_dib = 0,
    clipboard_riff = 1,
    clipboard_text = 2,
    clipboard_unicode_text = 3,
};

class ClipboardReader {
public:
    explicit ClipboardReader(UINT format);
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    bool has_data() const { return data_ != nullptr; }
    // In bytes; 0 without data.
    std::size_t size();
    const void* data() const { return data_; }

private:
    bool opened_ = false;
    HANDLE data_ = nullptr;
    bool size_known_ = false;
    std::size_t size_ = 0;
};

class ClipboardWriter {
public:
    // With `empty` set every format on the clipboard goes first, whether
    // or not the memory then comes.
    ClipboardWriter(UINT format, std::size_t size, bool empty);
    // A writer that was never committed gives its memory back and sets
    // nothing.
    ~ClipboardWriter();
    ClipboardWriter(const ClipboardWriter&) = delete;
    ClipboardWriter& operator=(const ClipboardWriter&) = delete;

    bool has_memory() const { return memory_ != nullptr; }
    void* data() const { return memory_; }
    // Hands the memory to the clipboard (which frees it should it refuse
    // it) and closes the clipboard; the writer is spent afterwards.
    void commit();

private:
    UINT format_;
    bool opened_ = false;
    HANDLE memory_ = nullptr;
};

// Kinds outside the ClipboardFormat range, and a failed allocation, give
// no reader or writer.
std::unique_ptr<ClipboardReader> open_clipboard_reader(int kind);
std::unique_ptr<ClipboardReader> open_clipboard_reader(const String& format_name);
std::unique_ptr<ClipboardWriter> open_clipboard_writer(int kind, std::size_t size, bool empty);
std::unique_ptr<ClipboardWriter> open_clipboard_writer(const String& format_name, std::size_t size, bool empty);
void close_clipboard_reader(std::unique_ptr<ClipboardReader> reader);
void commit_clipboard_writer(std::unique_ptr<ClipboardWriter> writer);
