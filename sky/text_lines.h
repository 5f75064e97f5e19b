#pragma once

// Whole lines of 8-bit text from a data file, for the catalogue and names
// readers.

#include <cstdio>
#include <string>
#include <string_view>

// Reads the next line of `file` into `buffer` (room for n + 1 bytes): at most
// its first n bytes, without the line end (LF or CR LF), NUL-terminated. The
// rest of a longer line is skipped, so it never turns into a line of its
// own. Returns the count of bytes taken from the file, line end included:
// 0 only at the end of the file.
int ReadTextLine(std::FILE* file, char* buffer, int n);

// 8-bit text of the data files widened as the device's 8-bit code page.
std::u16string WidenText(std::string_view bytes);
