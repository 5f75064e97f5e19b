// One registry key with typed getters and setters: the planetarium's
// settings live under HKEY_LOCAL_MACHINE "Software\TARQ\Pelmora", one value
// per dialog field (the names and defaults are in settings_table.h).
//
// Encodings: integers as REG_DWORD (4 bytes); texts as REG_SZ with their
// terminating zero; doubles as REG_SZ text written with "%.15le".
//
// Every operation opens the key, does its one read or write and closes the
// key again. A getter that finds no usable value leaves the caller's default
// in place and writes nothing; a value of another type than the getter reads
// counts as absent. Setters create the key when it is missing and report
// failure by returning false (no message).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/framework/cstring.h"

// The product key.
inline constexpr LPCTSTR kProductRegistryKey = u"Software\\TARQ\\Pelmora";

class CRegSettings {
public:
    // HKEY_LOCAL_MACHINE, the product key.
    CRegSettings();
    // Any key (the port detection and the Bluetooth switch use others).
    CRegSettings(HKEY root, LPCTSTR subkey);
    // The product key with `suffix` appended directly, without a separator.
    explicit CRegSettings(LPCTSTR suffix);

    // True when a REG_DWORD of 4 bytes was read into `value`.
    bool QueryInt(LPCTSTR name, int& value) const;
    // QueryInt, else `value` = `default_value`.
    bool GetInt(LPCTSTR name, int& value, int default_value) const;

    // True when a REG_SZ was read into `value`: the text up to its
    // terminating zero (a value stored without one keeps every character).
    // A value of no bytes counts as absent.
    bool QueryString(LPCTSTR name, CString& value) const;
    bool GetString(LPCTSTR name, CString& value, LPCTSTR default_value) const;

    // The REG_SZ text read as a number; a text that is no number gives 0.0.
    void GetDouble(LPCTSTR name, double& value, double default_value) const;

    // A value of any type and of at most `size` bytes; `buffer` is written
    // only when the whole value fits.
    bool QueryRaw(LPCTSTR name, void* buffer, DWORD size) const;

    bool WriteInt(LPCTSTR name, int value) const;
    bool SetInt(LPCTSTR name, int value) const { return WriteInt(name, value); }
    bool WriteString(LPCTSTR name, const CString& value) const;
    bool SetString(LPCTSTR name, const CString& value) const { return WriteString(name, value); }
    bool SetDouble(LPCTSTR name, double value) const;

    // Deletes the named key directly under the root key (not under the
    // subkey), with everything below it.
    bool DeleteSubkey(LPCTSTR name) const;

    HKEY RootKey() const { return root_; }
    const CString& Subkey() const { return subkey_; }

private:
    // Reads the value's bytes when its type is `type`; false when the key or
    // the value is missing, of another type or larger than `capacity`.
    bool QueryTyped(LPCTSTR name, DWORD type, void* buffer, DWORD& size) const;
    bool Write(LPCTSTR name, DWORD type, const void* data, DWORD size) const;

    HKEY root_;
    CString subkey_;
};
