/*
 * Swaps in an in-memory registry store, holds the one that install_registry_store returns, and
 * reinstalls it on destruction.
 */
#include "platform/testing/memory_registry.h"

#include "platform/kernel/registry_store.h"

namespace platform::testing {

MemoryRegistry::MemoryRegistry() : previous_(kernel::install_registry_store(kernel::RegistryStore::in_memory())) {}

MemoryRegistry::~MemoryRegistry() { kernel::install_registry_store(std::move(previous_)); }

} // namespace platform::testing
