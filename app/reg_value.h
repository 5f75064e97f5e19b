// Self-saving settings values under the product key: a double kept as an
// 8-byte REG_BINARY (its bytes, little-endian) and a 32-bit integer kept as
// a REG_DWORD.
//
// Construction reads the value; when it is absent (or of another type or
// size) the default is taken and written at once. With "save immediately"
// every Set writes through; without it the value is written once, when the
// object is destroyed. Failures are reported in message boxes (captions and
// texts name the class: "CRegDouble: SetValue failed"...) and the object
// goes on with the value it holds.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

template <class T>
class CRegValue {
public:
    CRegValue(LPCTSTR name, bool save_immediately, T default_value);
    virtual ~CRegValue();
    CRegValue(const CRegValue&) = delete;
    CRegValue& operator=(const CRegValue&) = delete;

    T Get() const { return value_; }
    void Set(T value);
    void Save();

private:
    T value_;
    bool save_immediately_;
    CString name_;
};

extern template class CRegValue<double>;
extern template class CRegValue<int>;

class CRegDouble : public CRegValue<double> {
public:
    using CRegValue::CRegValue;
};

class CRegInt : public CRegValue<int> {
public:
    using CRegValue::CRegValue;
};
