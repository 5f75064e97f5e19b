// The field's text through the clipboard, as Unicode text with its
// terminating zero.
#include "ui/control_edit.h"

#include "ui/clipboard.h"

#include <cstring>

bool ControlEdit::copy()
{
    const int start = selection_start();
    const auto count = static_cast<std::size_t>(selection_end() - start);
    auto writer = open_clipboard_writer(clipboard_unicode_text, (count + 1) * sizeof(char16_t), true);
    if (!writer)
        return false;
    const bool placed = writer->has_memory();
    if (placed) {
        auto* out = static_cast<char16_t*>(writer->data());
        std::memcpy(out, text_.data() + start, count * sizeof(char16_t));
        out[count] = u'\0';
    }
    commit_clipboard_writer(std::move(writer));
    return placed;
}

void ControlEdit::paste()
{
    auto reader = open_clipboard_reader(clipboard_unicode_text);
    if (!reader)
        return;
    bool found = false;
    String text;
    const std::size_t size = reader->has_data() ? reader->size() : 0;
    if (size >= sizeof(char16_t) && size % sizeof(char16_t) == 0) {
        // The last character is the terminating zero; a line end or any
        // other control character ends the one line a field can hold.
        text.resize(size / sizeof(char16_t) - 1);
        std::memcpy(text.data(), reader->data(), text.size() * sizeof(char16_t));
        std::size_t kept = 0;
        while (kept < text.size() && text[kept] >= u' ')
            ++kept;
        text.resize(kept);
        found = true;
    }
    // Closed before the text goes in, so whoever hears of the change may
    // use the clipboard.
    close_clipboard_reader(std::move(reader));
    if (found)
        insert_text(text);
}

void ControlEdit::cut()
{
    // Text that could not be put on the clipboard stays where it is.
    if (copy())
        delete_selection();
}
