#pragma once

// The in-memory star list: right ascension, declination, visual magnitude
// and B-V colour index of each star, with its catalogue designation and HR
// number as short texts, in the order the stars were added (brightest first
// for the tables made from the catalogue file).
//
// Every array and the text pool are allocated at construction, so adding a
// star never allocates and the text pointers handed out stay valid while the
// table lives. A table made for n stars holds at most n + 8.
//
// Stars are read through a cursor: SetCursor or Rewind, then the getters,
// and Next to move on (it wraps to 0 after the last star).

#include "platform/base/types.h"

#include <vector>

class CStarTable {
public:
    // Text widths: the designation is the catalogue's ten-character name
    // field (Flamsteed number, Bayer letter, superscript, constellation), the
    // HR number four characters, right-aligned.
    static constexpr int kDesignationLength = 10;
    static constexpr int kHrLength = 4;

    // Kinds of GetValue and GetText.
    enum Kind { kRightAscension = 1, kDeclination = 2, kMagnitude = 3, kDesignation = 4, kHrNumber = 5 };

    explicit CStarTable(int n);
    virtual ~CStarTable() = default;
    CStarTable(const CStarTable&) = delete;
    CStarTable& operator=(const CStarTable&) = delete;

    // Appends a star (RA and Dec in radians). The texts are copied, at most
    // 10 and 4 characters, filled up with NULs. When the table is full the
    // star is refused and "Result Overflow!" is shown, once per table.
    void Add(double ra, double dec, const WCHAR* designation, const WCHAR* hr, double v, double bv);

    int GetCount() const { return count_; }

    // No range check: callers pass 0 .. count - 1.
    void SetCursor(int index) { cursor_ = index; }
    // The next index, 0 after the last star (and on an empty table).
    int Next();
    void Rewind() { cursor_ = 0; }

    // Values of the star at the cursor. GetValue: kinds 1 to 3, any other
    // kind leaves *out unchanged. GetText: kind 4 copies the designation (10
    // characters and a NUL), kind 5 the HR text (4 and a NUL), any other
    // kind copies nothing; returns dest.
    void GetValue(int kind, double* out) const;
    WCHAR* GetText(int kind, WCHAR* dest) const;
    void GetCoords(double* v, double* ra, double* dec) const;
    void GetCoordsColour(double* v, double* bv, double* ra, double* dec) const;
    // designation takes 11 characters, hr 5.
    void GetRecord(double* v, double* ra, double* dec, WCHAR* designation, WCHAR* hr, double* bv) const;

    // The texts of the star at the cursor, in the pool.
    const WCHAR* GetDesignation() const { return designation_[Index()]; }
    const WCHAR* GetHr() const { return hr_[Index()]; }

private:
    // Pool characters per star: both texts with their NULs.
    static constexpr int kPoolPerStar = kDesignationLength + 1 + kHrLength + 1;

    std::size_t Index() const { return static_cast<std::size_t>(cursor_); }
    // Copies at most `width` characters of `text` to the pool end, NUL-filled
    // to the width, and a NUL after them; returns where it was put.
    const WCHAR* PoolCopy(const WCHAR* text, int width);

    std::vector<double> ra_;
    std::vector<double> dec_;
    std::vector<double> v_;
    std::vector<double> bv_;
    std::vector<const WCHAR*> designation_;
    std::vector<const WCHAR*> hr_;
    int count_ = 0;
    int cursor_ = 0;
    int capacity_;
    std::vector<WCHAR> pool_;
    std::size_t pool_end_ = 0;
    bool overflow_reported_ = false;
};
