/*
 * Appends error texts to the list error_list() returns; IOStream forwards to its OctetStreamIn
 * side.
 */
#include "runtime/stream.h"

void Stream::add_error(const String& text) { error_list().push_back(text); }

void IOStream::add_error(const String& text) { OctetStreamIn::add_error(text); }
