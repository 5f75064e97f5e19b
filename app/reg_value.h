// Self-saving settings values under the product key: a double kept as an
// 8-byte REG_BINARY (its bytes, little-endian) and a 32-bit integer kept as
// a REG_DWORD.
//
// Construction reads the value; when it is absent (or of another type or
// size) the default is taken and written at once. With "save immediately"
// every Set writes through; without it the value is written once, when the
// object is destroyed. Failures are reported in message boxes and the object
// goes on with the value it holds.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

class CRegDouble {
public:
    CRegDouble(LPCTSTR name, bool save_immediately, double default_value);
    virtual ~CRegDouble();
    CRegDouble(const CRegDouble&) = delete;
    CRegDouble& operator=(const CRegDouble&) = delete;

    double Get() const { return value_; }
    void Set(double value);
    void Save();

private:
    double value_;
    bool save_immediately_;
    CString name_;
};

class CRegInt {
public:
    CRegInt(LPCTSTR name, bool save_immediately, int default_value);
    virtual ~CRegInt();
    CRegInt(const CRegInt&) = delete;
    CRegInt& operator=(const CRegInt&) = delete;

    int Get() const { return value_; }
    void Set(int value);
    void Save();

private:
    int value_;
    bool save_immediately_;
    CString name_;
};
