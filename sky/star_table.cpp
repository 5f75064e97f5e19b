/*
 * Fills parallel arrays with one slot per star and reads them back through a single cursor. The
 * constructor sizes everything; Add then writes each value at index count_ and copies both texts
 * into one shared character pool, keeping pointers into it. The getters index the arrays with the
 * cursor unchecked, so they need at least one star in the table. The larger getters are built from
 * the smaller ones.
 */
#include "sky/star_table.h"

#include "platform/framework/afx_message_box.h"

#include <algorithm>

namespace {

constexpr int kSpareEntries = 10; // capacity = n + 10
constexpr int kPoolCharactersPerEntry = 20;
constexpr int kFreeEntriesKept = 2; // the table refuses stars beyond capacity - 2

// Writes width + 1 characters in every case, so dest must have that much room; a null text gives
// NULs throughout.
void CopyText(const WCHAR* text, int width, WCHAR* dest)
{
    int i = 0;
    for (; text && i < width && text[i] != 0; ++i)
        dest[i] = text[i];
    for (; i <= width; ++i)
        dest[i] = 0;
}

} // namespace

// capacity_ is declared before pool_ in the class and so is initialised first; the pool's size
// depends on that order.
CStarTable::CStarTable(int n)
    : capacity_(std::max(n, 0) + kSpareEntries), pool_(static_cast<std::size_t>(capacity_) * kPoolCharactersPerEntry, 0)
{
    auto entries = static_cast<std::size_t>(capacity_);
    ra_.resize(entries);
    dec_.resize(entries);
    v_.resize(entries);
    bv_.resize(entries);
    designation_.resize(entries, nullptr);
    hr_.resize(entries, nullptr);
}

const WCHAR* CStarTable::PoolCopy(const WCHAR* text, int width)
{
    WCHAR* dest = pool_.data() + pool_end_;
    CopyText(text, width, dest);
    pool_end_ += static_cast<std::size_t>(width) + 1;
    return dest;
}

void CStarTable::Add(double ra, double dec, const WCHAR* designation, const WCHAR* hr, double v, double bv)
{
    // For n = 100 the capacity is 110 and the limit 108; 108 stars take 108 x 16 = 1728 of the
    // 2200 pool characters.
    const int limit = capacity_ - kFreeEntriesKept;
    if (count_ >= limit || pool_end_ > static_cast<std::size_t>(limit) * kPoolPerStar) {
        // One box for a whole run of refused stars, not one each.
        if (!overflow_reported_) {
            overflow_reported_ = true;
            AfxMessageBox(u"Result Overflow!", MB_OK);
        }
        return;
    }
    auto i = static_cast<std::size_t>(count_);
    ra_[i] = ra;
    dec_[i] = dec;
    v_[i] = v;
    bv_[i] = bv;
    designation_[i] = PoolCopy(designation, kDesignationLength);
    hr_[i] = PoolCopy(hr, kHrLength);
    ++count_;
}

int CStarTable::Next()
{
    ++cursor_;
    if (cursor_ >= count_)
        cursor_ = 0;
    return cursor_;
}

void CStarTable::GetValue(int kind, double* out) const
{
    switch (kind) {
    case kRightAscension: *out = ra_[Index()]; break;
    case kDeclination: *out = dec_[Index()]; break;
    case kMagnitude: *out = v_[Index()]; break;
    default: break;
    }
}

WCHAR* CStarTable::GetText(int kind, WCHAR* dest) const
{
    if (kind == kDesignation)
        CopyText(designation_[Index()], kDesignationLength, dest);
    else if (kind == kHrNumber)
        CopyText(hr_[Index()], kHrLength, dest);
    return dest;
}

void CStarTable::GetCoords(double* v, double* ra, double* dec) const
{
    *v = v_[Index()];
    *ra = ra_[Index()];
    *dec = dec_[Index()];
}

void CStarTable::GetCoordsColour(double* v, double* bv, double* ra, double* dec) const
{
    GetCoords(v, ra, dec);
    *bv = bv_[Index()];
}

void CStarTable::GetRecord(double* v, double* ra, double* dec, WCHAR* designation, WCHAR* hr, double* bv) const
{
    GetCoordsColour(v, bv, ra, dec);
    GetText(kDesignation, designation);
    GetText(kHrNumber, hr);
}
