// Kernel objects that ReadFile and WriteFile reach: files, and the devices
// ("COM1:") that CreateFile hands to the layer that owns them.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/kernel_object.h"

#include <string_view>

namespace platform::kernel {

class ByteStreamObject : public KernelObject {
public:
    // As ReadFile and WriteFile: false with the last error set on failure.
    virtual bool read(void* buffer, DWORD count, DWORD& done) = 0;
    virtual bool write(const void* buffer, DWORD count, DWORD& done) = 0;
};

// Opens a device name for CreateFile: a handle, or INVALID_HANDLE_VALUE with
// the last error set.
using DeviceOpener = HANDLE (*)(std::u16string_view name, DWORD access, DWORD share_mode, DWORD creation,
                                DWORD flags_and_attributes);

// The serial port layer installs its opener; without one a device name is a
// missing file. Returns the opener installed before. Install it from code
// the program surely runs: a static initialiser in a file that nothing else
// refers to is left out of the program by the linker (the platform is a
// static library).
DeviceOpener set_device_opener(DeviceOpener opener);

// A device name is a name without separators ending in ':' ("COM1:").
bool is_device_name(std::u16string_view name);

} // namespace platform::kernel
