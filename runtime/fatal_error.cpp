#include "runtime/fatal_error.h"

#include "runtime/text_operators.h"

#include "platform/base/codepage.h"

#include <cstdio>
#include <cstdlib>

void gluck(const String& where, const String& what)
{
    String line;
    line << u"Gluck: " << what << u" @ " << where << u"\n";
    const std::string report = platform::utf8_from_utf16(line);
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
    std::_Exit(fatal_error_exit_code);
}
