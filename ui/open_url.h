// Opens a web address in the device's browser, through the shell. The
// browser runs as a process of its own: nothing waits for it and a browser
// that cannot start goes unnoticed. Only http and https addresses open
// (the shell refuses anything else, such as a link whose language text is
// missing and so names only its key).
#pragma once

#include "runtime/text_types.h"

void open_url(const String& url);
