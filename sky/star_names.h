#pragma once

// Proper names of stars by HR number, read from the data folder's
// "star_names.txt".
//
// The file is 8-bit text (Windows-1252), one name a line: the HR number, a
// comma, the name; lines end with CR LF or LF. Fields are separated by any
// of ',', CR and LF and only the first two are used. The HR field is read as
// a decimal integer (leading white space and a sign accepted), the name is
// trimmed of white space at both ends and kept only when it is longer than
// two characters, at most 59 of them. At most 400 names are held, in file
// order; further names are ignored.

#include "platform/base/types.h"

#include <cstdio>

class CStarNames {
public:
    static constexpr int kCapacity = 400;
    static constexpr int kNameUnits = 60; // 59 characters and a NUL
    static constexpr int kMaximumFields = 10;

    CStarNames() = default;
    virtual ~CStarNames() = default;

    // Appends the names of the file (a device path) to those held. Returns 0
    // when the file cannot be opened or read, else 1.
    int Load(const WCHAR* path);

    // One whole line, at most n bytes of it kept (see text_lines.h).
    static int ReadLine(std::FILE* file, char* buffer, int n);
    void ParseLine(const char* line);

    // Splits text into fields at any of the separators; two separators in a
    // row give an empty field. *count holds the room in `fields` on entry and
    // the count of fields on return; `store` receives the fields with their
    // NULs (room for the text's length plus *count units).
    static int Tokenize(const WCHAR* text, const WCHAR* separators, WCHAR* store, WCHAR** fields, int* count);

    int GetCount() const { return count_; }
    // No range check: callers pass 0 .. count - 1.
    const WCHAR* GetName(int i) const { return names_[i]; }
    int GetHR(int i) const { return hr_[i]; }

    // The first name in file order with this HR number, or null.
    const WCHAR* FindByHR(int hr) const;
    // The HR number of the first name equal to `name` (exact, case
    // sensitive), or 0.
    int FindByName(const WCHAR* name) const;

private:
    WCHAR names_[kCapacity][kNameUnits] = {};
    int hr_[kCapacity] = {};
    int count_ = 0;
};
