/*
 * Answers what the program's one module is called and which handle stands for it. Both calls build
 * the same full path from the device folder and the module name, so the name GetModuleFileName
 * hands out in full is one GetModuleHandleW recognises. Nothing is kept between calls.
 */
#include "platform/kernel/module_file_name.h"

#include "platform/base/errors.h"
#include "platform/kernel/device_storage.h"

#include <algorithm>
#include <string>

DWORD GetModuleFileName(HMODULE, LPWSTR buffer, DWORD size)
{
    using namespace platform::kernel;
    // Built on each call: static destructors may still ask for it.
    const std::u16string name =
        std::u16string(program_folder_device_path) + u'\\' + std::u16string(program_module_name);
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The + 1 is the NUL: a 10-character name needs size 11, and with size 10 the buffer gets 9
    // characters and a NUL.
    if (name.size() + 1 > size) {
        std::copy_n(name.begin(), size - 1, buffer);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    return static_cast<DWORD>(name.size());
}

namespace {

// Folds only A to Z; other letters must match exactly. The size test comes first, so std::equal
// cannot run past the end of b.
bool same_text_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

} // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    using namespace platform::kernel;
    // Any value serves, as long as it is the same for every caller and never null.
    HMODULE program = reinterpret_cast<HMODULE>(0x400000);
    if (moduleName == nullptr)
        return program;
    const std::u16string_view name(moduleName);
    const std::u16string path =
        std::u16string(program_folder_device_path) + u'\\' + std::u16string(program_module_name);
    if (same_text_ignoring_case(name, program_module_name) || same_text_ignoring_case(name, path))
        return program;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
