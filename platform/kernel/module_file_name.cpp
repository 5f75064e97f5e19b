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
