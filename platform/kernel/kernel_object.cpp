#include "platform/kernel/kernel_object.h"

#include "platform/base/errors.h"

#include <mutex>
#include <unordered_map>

namespace platform::kernel {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Handle values count up in steps of 4 like the device's, far from 0
    // and from INVALID_HANDLE_VALUE, and are never given out twice.
    std::uintptr_t next = 0x1000;
};

// Made on first use and never destroyed: handles may be closed by static
// destructors after main has returned.
HandleTable& table()
{
    static HandleTable* const instance = new HandleTable;
    return *instance;
}

std::uintptr_t keyOf(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

} // namespace

void reportInvalidHandle() { SetLastError(ERROR_INVALID_HANDLE); }

HANDLE openHandle(std::shared_ptr<KernelObject> object)
{
    if (!object) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HandleTable& handles = table();
    std::lock_guard lock(handles.mutex);
    const std::uintptr_t key = handles.next;
    handles.next += 4;
    handles.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> objectFromHandle(HANDLE handle)
{
    HandleTable& handles = table();
    {
        std::lock_guard lock(handles.mutex);
        auto found = handles.objects.find(keyOf(handle));
        if (found != handles.objects.end())
            return found->second;
    }
    reportInvalidHandle();
    return nullptr;
}

bool closeHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> object;
    {
        HandleTable& handles = table();
        std::lock_guard lock(handles.mutex);
        auto found = handles.objects.find(keyOf(handle));
        if (found == handles.objects.end()) {
            reportInvalidHandle();
            return false;
        }
        object = std::move(found->second);
        handles.objects.erase(found);
    }
    // Closed outside the table's lock: closing may wait for the object's
    // own operations to end.
    return object->close();
}

std::size_t openHandleCount()
{
    HandleTable& handles = table();
    std::lock_guard lock(handles.mutex);
    return handles.objects.size();
}

} // namespace platform::kernel

BOOL CloseHandle(HANDLE handle) { return platform::kernel::closeHandle(handle) ? TRUE : FALSE; }
