// A fresh, empty registry in memory for the lifetime of the object: every
// Reg* call reaches it instead of the device root's file, and the registry
// in use before comes back when it ends. Handles opened inside stay usable
// and keep reaching the memory registry.
#pragma once

#include <memory>

namespace platform::kernel {
class RegistryStore;
}

namespace platform::testing {

class MemoryRegistry {
public:
    MemoryRegistry();
    ~MemoryRegistry();

    MemoryRegistry(const MemoryRegistry&) = delete;
    MemoryRegistry& operator=(const MemoryRegistry&) = delete;

private:
    std::shared_ptr<kernel::RegistryStore> previous_;
};

} // namespace platform::testing
