// The diagnostic log: off unless the DWORD value "Log" under
// "HKEY_CURRENT_USER\Software\TARQ" is non-zero, read again on every call,
// so the log follows the switch while the program runs. When on, the text
// goes to "%app_full_name%.txt" (UTF-16LE, with a byte-order mark); each
// switch from off to on starts the file afresh.
//
//     get_log() << "Loaded " << count << " pictures\n";
//
// Any thread may log. One write never interleaves with another thread's,
// but a chain of << is several writes.
#pragma once

#include "runtime/text_sink.h"

// The current sink, after following the registry switch; never null. A sink
// stays usable until the process ends, even after the log has switched away
// from it (what it is given then is discarded).
TextSink& get_log();
