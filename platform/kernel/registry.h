// The registry: trees of keys under HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER,
// HKEY_CLASSES_ROOT and HKEY_USERS, each key holding named values of a type
// (REG_DWORD, REG_SZ, REG_BINARY...) and raw bytes.
//
// - Key and value names compare without regard to case and keep the
//   spelling they were first written with; "" (or a null name) is the key's
//   default value.
// - Values hold exactly the bytes given: a REG_SZ is stored with its
//   terminating NUL when the caller counts it, as callers do.
// - The calls return ERROR_SUCCESS or an error code (they do not set the
//   thread's last error).
// - Subkeys enumerate in the order of their names (without regard to case),
//   values in the order they were first written.
// - The key a RegCreateKeyEx with REG_OPTION_VOLATILE creates (not the
//   folders it creates on the way), and every key below it, live in memory
//   only. Everything else is kept in the text file "registry.txt" at the
//   device root (see registry_file.h), which every program on the device
//   shares (see registry_store.h), saved after every change that alters it;
//   a change that cannot be saved returns ERROR_WRITE_FAULT (ERROR_DISK_FULL,
//   or ERROR_ACCESS_DENIED for a read-only file) and is said on standard
//   error.
// - Tests install an in-memory registry (testing/memory_registry.h).
//
// The registry serialises concurrent calls; any thread may use it.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/kernel/file_time.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The predefined keys: fixed handle values that never point at an object.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7

// Options of RegCreateKeyEx.
#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001

// Dispositions of RegCreateKeyEx.
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// Access rights. A handle allows only what it was opened with: querying or
// enumerating values needs KEY_QUERY_VALUE, setting and deleting values
// KEY_SET_VALUE, enumerating subkeys KEY_ENUMERATE_SUB_KEYS, creating
// subkeys KEY_CREATE_SUB_KEY.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE 0x00020019
#define KEY_ALL_ACCESS 0x000F003F

// Names of keys are at most this long (in characters, without the NUL).
#define MAX_REGISTRY_KEY_NAME 255

LONG RegCreateKeyEx(HKEY key, LPCWSTR subkey, DWORD reserved, LPWSTR key_class, DWORD options, REGSAM access,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyEx(HKEY key, LPCWSTR subkey, DWORD options, REGSAM access, PHKEY result);
LONG RegCloseKey(HKEY key);

// The size protocol: with data null, *data_size becomes the value's size;
// with a buffer too small for it, the result is ERROR_MORE_DATA, *data_size
// the size needed and *type the type (the buffer is left alone).
LONG RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD data_size);
LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD data_size);
LONG RegDeleteValue(HKEY key, LPCWSTR name);
// Deletes the subkey with everything below it.
LONG RegDeleteKey(HKEY key, LPCWSTR subkey);

// name_size: in, the buffer's room in characters (NUL included); out, the
// name's length without the NUL. ERROR_MORE_DATA when the name does not
// fit, ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size, LPDWORD reserved, LPWSTR key_class,
                  LPDWORD class_size, PFILETIME last_write_time);
LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size, LPDWORD reserved, LPDWORD type, LPBYTE data,
                  LPDWORD data_size);

// The wide-character names, which callers also use.
#define RegCreateKeyExW RegCreateKeyEx
#define RegOpenKeyExW RegOpenKeyEx
#define RegQueryValueExW RegQueryValueEx
#define RegSetValueExW RegSetValueEx
#define RegDeleteValueW RegDeleteValue
#define RegDeleteKeyW RegDeleteKey
#define RegEnumKeyExW RegEnumKeyEx
#define RegEnumValueW RegEnumValue
