// Kernel objects and their handles.
//
// Threads, events, files and serial ports are kernel objects: each derives
// from KernelObject and is named by a HANDLE from the process's handle table.
// CloseHandle works on every kind: it removes the handle from the table and
// calls the object's close(); the object itself lives on while an operation
// in progress (a wait, a read on another thread) still holds it, and is
// destroyed when the last such holder lets go.
//
// Handle values are never reused, so a stale handle fails cleanly with
// ERROR_INVALID_HANDLE instead of naming a newer object.
#pragma once

#include "platform/base/types.h"

#include <memory>

BOOL CloseHandle(HANDLE handle);

namespace platform::kernel {

class KernelObject {
public:
    virtual ~KernelObject() = default;

    // Called once, when CloseHandle closes the object's handle: release what
    // the handle held (a file descriptor...) and end pending operations that
    // must not outlive it. Returns false to make CloseHandle fail, with the
    // last error already set.
    virtual bool close() { return true; }
};

// Enters the object in the handle table and returns its new handle; null
// (and ERROR_NOT_ENOUGH_MEMORY) for a null object.
HANDLE openHandle(std::shared_ptr<KernelObject> object);

// The object a handle names, or null with ERROR_INVALID_HANDLE set when the
// handle is closed, was never opened, or (for the typed form) names an
// object of another kind.
std::shared_ptr<KernelObject> objectFromHandle(HANDLE handle);

template <class Object>
std::shared_ptr<Object> objectFromHandleAs(HANDLE handle);

// Removes the handle and closes its object: CloseHandle.
bool closeHandle(HANDLE handle);

// Handles now open (for tests that look for leaks).
std::size_t openHandleCount();

void reportInvalidHandle();

template <class Object>
std::shared_ptr<Object> objectFromHandleAs(HANDLE handle)
{
    std::shared_ptr<Object> object = std::dynamic_pointer_cast<Object>(objectFromHandle(handle));
    if (!object)
        reportInvalidHandle();
    return object;
}

} // namespace platform::kernel
