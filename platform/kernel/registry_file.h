// The registry's text file, "registry.txt" at the device root.
//
//   Pelmora registry 1
//   [HKEY_LOCAL_MACHINE\Software\TARQ\Pelmora]
//   "files" = sz:"\Program Files\Tarq Tech.\Pelmora\Data"
//   "port" = dword:00000004
//   "cv" = binary:000000000000f03f
//   end
//
// - The first line names the format; the line "end" closes the file, so a
//   file cut short is told from a whole one.
// - "[root\key\...]" opens a key (every non-volatile key has its line, in
//   tree order, folders first); the value lines after it belong to it.
// - Value lines: "name" = type:data. dword: eight hexadecimal digits;
//   sz and expand_sz: the text in quotes, its terminating NUL implied;
//   binary: hexadecimal bytes; hex(n): the bytes of a value of type n (also
//   a DWORD that is not 4 bytes or a text without its NUL, so every value
//   keeps its exact bytes).
// - Text is UTF-8. In names and texts "%uXXXX" stands for the UTF-16 unit
//   XXXX: '%', '"', '[', ']', control characters and unpaired surrogates
//   are written so.
// - Empty lines and lines starting with '#' are ignored.
#pragma once

#include "platform/kernel/registry_tree.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel {

std::string registry_to_text(const RegistryTrees& trees);

struct RegistryReadReport {
    std::vector<std::string> problems; // "line 12: ...", empty for a sound file
    std::size_t keys = 0;
    std::size_t values = 0;
};

// Reads what it can into `trees` (adding to what is there); every line it
// cannot use, and a missing first or last line, is a problem.
RegistryReadReport registry_from_text(std::string_view text, RegistryTrees& trees);

} // namespace platform::kernel
