// The registry reached by key path texts such as
// "HKEY_CURRENT_USER\Software\TARQ": the root's name, one separator and the
// subkey.
//
// Each call opens the key (reads and writes create it when it is missing),
// does one thing and closes it again; nothing is cached. A path whose root
// is not one of HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS and
// HKEY_CURRENT_USER (names compared exactly) fails at once without reaching
// the registry. Failures are a false result, an untouched out value or an
// empty list, and are not logged.
#pragma once

#include "runtime/byte_buffer.h"
#include "runtime/text_types.h"

#include "platform/base/handles.h"

#include <cstdint>
#include <vector>

// The subkey (the path after the root's name and one more character; empty
// for the root's name alone) with root set to the root key; for a path of
// no known root an empty text and root untouched.
String registry_split_root(const String& path, HKEY& root);

// True when the key could be opened or created; the out value is written
// only when the value exists as a REG_DWORD of four bytes.
bool registry_read_dword(const String& path, const String& name, std::uint32_t& value);
bool registry_write_dword(const String& path, const String& name, std::uint32_t value);

// A REG_SZ: the text up to its first NUL, within the bytes stored. A value
// of at most one byte, of any type, reads as the empty text. Anything else
// is false with the out value untouched.
bool registry_read_string(const String& path, const String& name, String& value);
// Stored with its terminating NUL.
bool registry_write_string(const String& path, const String& name, const String& value);

// A REG_BINARY: its bytes. A value with no bytes, of any type, reads as an
// empty buffer. Anything else is false with the out value untouched.
bool registry_read_binary(const String& path, const String& name, ByteBuffer& value);
bool registry_write_binary(const String& path, const String& name, const ByteBuffer& value);

// The key with everything below it; never a root key.
bool registry_delete_key(const String& path);
// True also when the key does not open (there is nothing to delete); false
// when the key opens and the deletion fails, and for a path of no known root.
bool registry_delete_value(const String& path, const String& name);

// Names in the registry's enumeration order; empty when the key does not
// open. Neither creates the key.
std::vector<String> registry_subkeys(const String& path);
std::vector<String> registry_values(const String& path);
