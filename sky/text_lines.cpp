#include "sky/text_lines.h"

int ReadTextLine(std::FILE* file, char* buffer, int n)
{
    int taken = 0;
    int kept = 0;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        ++taken;
        if (c == '\n')
            break;
        if (kept < n)
            buffer[kept++] = static_cast<char>(c);
    }
    if (kept > 0 && buffer[kept - 1] == '\r')
        --kept;
    buffer[kept] = 0;
    return taken;
}
