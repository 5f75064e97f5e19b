// Atomic counters of 32 bits, for counts that several threads change.
#pragma once

#include <cstdint>

// The counter's new value.
std::int32_t atomic_increment(std::int32_t* counter);
std::int32_t atomic_decrement(std::int32_t* counter);
