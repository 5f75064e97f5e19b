/*
 * Reads lines of bytes into a fixed buffer and widens bytes to UTF-16, the two steps from a data
 * file to text.
 */
#include "sky/text_lines.h"

#include "platform/base/codepage.h"

int ReadTextLine(std::FILE* file, char* buffer, int n)
{
    int taken = 0;
    int kept = 0;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        ++taken;
        if (c == '\n')
            break;
        // Bytes past n are still counted in taken: with n = 3, "abcdef" and LF keep "abc" and
        // return 7.
        if (kept < n)
            buffer[kept++] = static_cast<char>(c);
    }
    if (kept > 0 && buffer[kept - 1] == '\r')
        --kept;
    buffer[kept] = 0;
    return taken;
}

std::u16string WidenText(std::string_view bytes)
{
    if (bytes.empty())
        return std::u16string();
    // Every byte has its character: the text is as long as the bytes.
    std::u16string text(bytes.size(), u'\0');
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                          static_cast<int>(text.size()));
    // A failed conversion gives 0 units and so an empty text.
    text.resize(static_cast<std::size_t>(units > 0 ? units : 0));
    return text;
}
