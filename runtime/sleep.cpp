/*
 * Clamps before the cast to unsigned, which would turn -1 into an endless wait.
 */
#include "runtime/sleep.h"

#include "platform/kernel/clock.h"

#include <algorithm>

void sleep_ms(int milliseconds) { Sleep(static_cast<DWORD>(std::max(milliseconds, 0))); }
