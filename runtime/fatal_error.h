// The one routine for fatal errors: a broken skin or a programming error.
#pragma once

#include "runtime/text_types.h"

// The process's exit code after a fatal error.
inline constexpr int fatal_error_exit_code = 1;

// Reports "Gluck: <what> @ <where>" and ends the process at once, without
// the application's shut-down.
[[noreturn]] void gluck(const String& where, const String& what);
