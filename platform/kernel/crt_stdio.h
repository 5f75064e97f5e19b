// The C runtime's file streams over device paths. They return a host FILE*,
// so fgets, fread, fwrite, fseek, ftell and fclose work on it as usual.
//
// Modes: "r", "w", "a", each with an optional '+', and 't' (text) or 'b'
// (binary); without either the stream is text, as on the device.
// - Text reading ("r" or "rt") gives the file with every CR LF pair read as
//   LF and ends at a CTRL+Z (0x1A), as the device's runtime reads text. The
//   file is read as the stream goes, never held whole; positions (ftell,
//   fseek) count the characters the stream gives.
// - Every other mode is the host file itself: no translation, so text
//   written through "w" or "a" gets LF line ends (this platform's readers
//   accept both).
// Only regular files open, and an open never waits: a FIFO or a device is
// refused as a missing file.
// A path that cannot be used or a bad mode gives null with errno set
// (ENOENT for a missing file or folder, EINVAL for a bad mode).
#pragma once

#include "platform/base/types.h"

#include <cstdio>

FILE* _wfopen(const WCHAR* path, const WCHAR* mode);

// The 8-bit form: the path and the mode in the device's 8-bit code page.
FILE* fopen_device(const char* path, const char* mode);
