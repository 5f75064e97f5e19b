/*
 * Turns catalogue files into star tables and a star table back into a file. Both loaders go
 * through LoadFullTable, which hands the open file to a binary or a text reader; each reader adds
 * the stars that pass IsStorable to the full table. FilterByMagnitude or SelectOrionStars then
 * copies a choice of those rows into the limited table, and SortByMagnitude copies that into a new
 * ordered table, which SaveBinary can write. Rows are read by setting a table's cursor first, so
 * these steps move the cursor of their source table and rewind it when done.
 */
#include "sky/star_catalog.h"

#include "platform/base/wide_string.h"
#include "platform/kernel/crt_stdio.h"
#include "sky/text_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kFullTableStars = 12000;
constexpr int kTextTableStars = 10000;
constexpr int kSortedTableStars = 12000;
constexpr int kTextLineBytes = 300;

// Magnitudes beyond these are no star's, and their sort keys would not fit
// an int.
constexpr double kBrightestMagnitude = -100.0;
constexpr double kFaintestMagnitude = 100.0;

// The converter's files.
constexpr const WCHAR* kConverterInput = u"\\My Documents\\stars.txt";
constexpr const WCHAR* kConverterOutput = u"\\My Documents\\stars4.dat";
constexpr double kConverterMagnitudeLimit = 4.0;

constexpr int kOrionHrNumbers[] = {1948, 1903, 1852, 2061, 1790, 2004, 1713};

// Offsets inside a binary record.
constexpr std::size_t kRecordV = 0;
constexpr std::size_t kRecordRa = 8;
constexpr std::size_t kRecordDec = 16;
constexpr std::size_t kRecordDesignation = 24;
constexpr std::size_t kRecordHr = 44;
// The colour index starts at 52, which is no multiple of eight. A plain struct with the usual
// alignment would be padded there and no longer match the 60-byte record, so fields are moved byte
// by byte.
constexpr std::size_t kRecordBv = 52;

using Record = std::array<unsigned char, CStarCatalog::kRecordBytes>;

// A star the tables can hold: finite numbers and a magnitude in range.
bool IsStorable(double ra, double dec, double v, double bv)
{
    // The finite tests also keep NaN out, which would have no place in the magnitude order and no
    // defined conversion to an int sort key.
    return std::isfinite(ra) && std::isfinite(dec) && std::isfinite(bv) && std::isfinite(v) &&
           v >= kBrightestMagnitude && v <= kFaintestMagnitude;
}

// Owns one open file and closes it at the end of the scope, so early returns need no clean-up. A
// null file is accepted and left alone by the destructor, but Close needs an open one.
class FileCloser {
public:
    explicit FileCloser(std::FILE* file) : file_(file) {}
    ~FileCloser()
    {
        if (file_)
            std::fclose(file_);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    std::FILE* get() const { return file_; }
    // Closes now; false when the close failed (unwritten data).
    bool Close()
    {
        std::FILE* file = file_;
        // Cleared before closing because the handle is unusable after fclose even when that fails;
        // the destructor must not close it again.
        file_ = nullptr;
        return std::fclose(file) == 0;
    }

private:
    std::FILE* file_;
};

// Little-endian fields of a record.
double DoubleAt(const Record& record, std::size_t offset)
{
    std::uint64_t bits = 0;
    // Starts at the highest byte, so the byte at offset + 7 ends in the top bits whatever the byte
    // order of the processor.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | record[offset + static_cast<std::size_t>(i)];
    return std::bit_cast<double>(bits);
}

void PutDouble(Record& record, std::size_t offset, double value)
{
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        record[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

// `units` UTF-16 units into text with a terminating NUL (text has units + 1).
void UnitsAt(const Record& record, std::size_t offset, int units, WCHAR* text)
{
    for (int i = 0; i < units; ++i) {
        std::size_t at = offset + 2 * static_cast<std::size_t>(i);
        text[i] = static_cast<WCHAR>(record[at] | (record[at + 1] << 8));
    }
    text[units] = 0;
}

// Copies exactly `units` units and does not stop at a NUL, so text must be a buffer of at least
// that length. No terminator is written; UnitsAt adds it when reading.
void PutUnits(Record& record, std::size_t offset, int units, const WCHAR* text)
{
    for (int i = 0; i < units; ++i) {
        std::size_t at = offset + 2 * static_cast<std::size_t>(i);
        record[at] = static_cast<unsigned char>(text[i] & 0xFF);
        record[at + 1] = static_cast<unsigned char>(text[i] >> 8);
    }
}

// Copies one row through local buffers. It leaves the cursor of `from` on that row, so callers
// rewind the table after their last copy.
void AppendStar(CStarTable& to, CStarTable& from, int index)
{
    double v = 0, ra = 0, dec = 0, bv = 0;
    WCHAR designation[CStarTable::kDesignationLength + 1];
    WCHAR hr[CStarTable::kHrLength + 1];
    from.SetCursor(index);
    from.GetRecord(&v, &ra, &dec, designation, hr, &bv);
    to.Add(ra, dec, designation, hr, v, bv);
}

// Bytes first to last (0-based, inclusive) of a line; a line that ends
// before them is taken as filled up with blanks.
std::string Columns(std::string_view line, std::size_t first, std::size_t last)
{
    std::string bytes(last - first + 1, ' ');
    for (std::size_t i = first; i <= last && i < line.size(); ++i)
        bytes[i - first] = line[i];
    return bytes;
}

// The number the C runtime reads from those bytes (leading blanks skipped);
// 0 for blanks.
double NumberIn(std::string_view line, std::size_t first, std::size_t last)
{
    std::string bytes = Columns(line, first, last);
    std::size_t start = bytes.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 0.0;
    const std::u16string text = WidenText(std::string_view(bytes).substr(start));
    WCHAR* end = nullptr;
    double value = wcstod(text.c_str(), &end);
    // An unmoved end means that no number was found. Trailing characters are ignored: "12 " gives
    // 12.
    return end != text.c_str() ? value : 0.0;
}

} // namespace

int CompareSortKeys(const StarSortKey& a, const StarSortKey& b)
{
    if (a.key < b.key)
        return -1;
    return a.key > b.key ? 1 : 0;
}

bool CStarCatalog::ReadBinaryRecords(std::FILE* file, CStarTable& table)
{
    if (std::fseek(file, kHeaderBytes, SEEK_SET) != 0)
        return false;
    Record record;
    // A short read ends the loop both at the end of the file and on an error; LoadFullTable tells
    // the two apart with ferror.
    while (std::fread(record.data(), 1, record.size(), file) == record.size()) {
        double v = DoubleAt(record, kRecordV);
        double ra = DoubleAt(record, kRecordRa);
        double dec = DoubleAt(record, kRecordDec);
        double bv = DoubleAt(record, kRecordBv);
        // A record that cannot be stored is skipped alone, and reading goes on with the next one.
        if (!IsStorable(ra, dec, v, bv))
            continue;
        WCHAR designation[CStarTable::kDesignationLength + 1];
        WCHAR hr[CStarTable::kHrLength + 1];
        UnitsAt(record, kRecordDesignation, CStarTable::kDesignationLength, designation);
        UnitsAt(record, kRecordHr, CStarTable::kHrLength, hr);
        table.Add(ra, dec, designation, hr, v, bv);
    }
    return true;
}

bool CStarCatalog::ReadTextLines(std::FILE* file, CStarTable& table)
{
    char line[kTextLineBytes + 1];
    while (ReadLine(file, line, kTextLineBytes) > 0)
        ParseTextLine(&table, line);
    return true;
}

int CStarCatalog::LoadFullTable(const WCHAR* path, int stars, bool (*read)(std::FILE*, CStarTable&))
{
    if (full_)
        return 1;
    // The table exists from here on even if the file cannot be opened, so full_ being set does not
    // mean that it holds stars.
    full_ = std::make_unique<CStarTable>(stars);
    FileCloser file(_wfopen(path, u"rb"));
    if (!file.get())
        return 0;
    return read(file.get(), *full_) && !std::ferror(file.get()) ? 1 : 0;
}

int CStarCatalog::LoadBinary(const WCHAR* path) { return LoadFullTable(path, kFullTableStars, ReadBinaryRecords); }

CStarTable* CStarCatalog::FilterByMagnitude(double limit)
{
    if (!full_ || limited_)
        return limited_.get();
    limited_ = std::make_unique<CStarTable>(full_->GetCount() + 4);
    for (int i = 0; i < full_->GetCount(); ++i) {
        full_->SetCursor(i);
        double v = 0;
        full_->GetValue(CStarTable::kMagnitude, &v);
        if (v <= limit)
            AppendStar(*limited_, *full_, i);
    }
    full_->Rewind();
    return limited_.get();
}

int CStarCatalog::ReadLine(std::FILE* file, char* buffer, int n) { return ReadTextLine(file, buffer, n); }

void CStarCatalog::ParseTextLine(CStarTable* table, const char* line)
{
    std::string_view text(line);
    // Cuts the line end off so that CR or LF never counts as column data; columns past the cut
    // read as blanks.
    text = text.substr(0, text.find_first_of("\r\n"));

    // Right ascension: hours 75-76, minutes 77-78, seconds 79-82.
    double ra_hours = NumberIn(text, 75, 76);
    double ra_minutes = NumberIn(text, 77, 78);
    double ra_seconds = NumberIn(text, 79, 82);
    // Each part becomes a fraction of a day, and the sum is scaled to a full circle in radians: 6
    // h 30 min is 0.25 + 0.020833 = 0.270833, giving about 1.7017.
    double ra =
        (ra_seconds * (1.0 / 86400.0) + ra_minutes * (1.0 / 1440.0) + ra_hours * (1.0 / 24.0)) * 6.2831853071794;

    // Declination: sign and degrees 83-85, minutes 86-87, seconds 88-89; the
    // sign holds for all three, also at -00 degrees.
    double dec_degrees = NumberIn(text, 83, 85);
    double dec_minutes = NumberIn(text, 86, 87);
    double dec_seconds = NumberIn(text, 88, 89);
    // The degrees field carries its own sign, so just the minutes and seconds are negated. For -00
    // 30 00 the degrees are zero and the minutes -30, giving -0.5 degrees or about -0.00873
    // radians.
    if (Columns(text, 83, 83)[0] == '-') {
        dec_minutes = -dec_minutes;
        dec_seconds = -dec_seconds;
    }
    double dec = (dec_seconds * (1.0 / 3600.0) + dec_minutes * (1.0 / 60.0) + dec_degrees) * 0.01745329251994278;

    // Blank fields read as 0, so a star without a colour index is stored with B-V 0 and not
    // dropped.
    double v = NumberIn(text, 102, 106);
    double bv = NumberIn(text, 109, 113);

    // Entries without a position (novae, objects kept for their numbers).
    if (ra == 0.0 && dec == 0.0)
        return;
    if (!IsStorable(ra, dec, v, bv))
        return;

    // HR 0-3, designation 4-13, widened as the device's 8-bit code page.
    std::u16string names = WidenText(Columns(text, 0, 13));
    // Columns fills up to 14 bytes, so both parts have their full width, with the blanks around
    // the HR number kept as in the binary file.
    std::u16string hr = names.substr(0, CStarTable::kHrLength);
    std::u16string designation = names.substr(CStarTable::kHrLength, CStarTable::kDesignationLength);
    table->Add(ra, dec, designation.c_str(), hr.c_str(), v, bv);
}

int CStarCatalog::LoadText(const WCHAR* path) { return LoadFullTable(path, kTextTableStars, ReadTextLines); }

std::unique_ptr<CStarTable> CStarCatalog::SortByMagnitude() const
{
    if (!limited_)
        return nullptr;
    std::vector<StarSortKey> keys;
    keys.reserve(static_cast<std::size_t>(limited_->GetCount()));
    for (int i = 0; i < limited_->GetCount(); ++i) {
        limited_->SetCursor(i);
        double v = 0;
        limited_->GetValue(CStarTable::kMagnitude, &v);
        // V 1.25 gives the key 1250000. The cast cuts off further digits, so magnitudes that
        // differ beyond the sixth decimal can tie. IsStorable's limits keep keys within 100000000
        // either way.
        keys.push_back({static_cast<int>(v * 1000000), i});
    }
    // The comparison ignores the index, so the order of ties rests on the sort being stable.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const StarSortKey& a, const StarSortKey& b) { return CompareSortKeys(a, b) < 0; });
    auto sorted = std::make_unique<CStarTable>(kSortedTableStars);
    for (const StarSortKey& key : keys)
        AppendStar(*sorted, *limited_, key.index);
    limited_->Rewind();
    return sorted;
}

int CStarCatalog::SaveBinary(const WCHAR* path, CStarTable* table)
{
    if (!table)
        return 0;
    table->Rewind();
    FileCloser file(_wfopen(path, u"wb"));
    if (!file.get())
        return 0;
    const std::array<unsigned char, kHeaderBytes> header{};
    bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();
    // Stops at the first failed write; the file is still closed and the cursor rewound below.
    for (int i = 0; written && i < table->GetCount(); ++i) {
        table->SetCursor(i);
        double v = 0, ra = 0, dec = 0, bv = 0;
        table->GetCoordsColour(&v, &bv, &ra, &dec);
        Record record{};
        PutDouble(record, kRecordV, v);
        PutDouble(record, kRecordRa, ra);
        PutDouble(record, kRecordDec, dec);
        PutUnits(record, kRecordDesignation, CStarTable::kDesignationLength, table->GetDesignation());
        PutUnits(record, kRecordHr, CStarTable::kHrLength, table->GetHr());
        PutDouble(record, kRecordBv, bv);
        written = std::fwrite(record.data(), 1, record.size(), file.get()) == record.size();
    }
    table->Rewind();
    // Buffered data may reach the file only on closing, so a full device can show up here after
    // each fwrite succeeded.
    bool closed = file.Close();
    return written && closed ? 1 : 0;
}

CStarTable* CStarCatalog::SelectOrionStars()
{
    // Shares the limited table with FilterByMagnitude: whichever runs first on a full table
    // decides its contents.
    if (!full_ || limited_)
        return limited_.get();
    limited_ = std::make_unique<CStarTable>(kFullTableStars);
    for (int i = 0; i < full_->GetCount(); ++i) {
        full_->SetCursor(i);
        // wcstol skips the blanks that right-align the number; a blank field gives 0, which is not
        // in the list.
        LONG hr = wcstol(full_->GetHr(), nullptr, 10);
        if (std::find(std::begin(kOrionHrNumbers), std::end(kOrionHrNumbers), hr) != std::end(kOrionHrNumbers))
            AppendStar(*limited_, *full_, i);
    }
    full_->Rewind();
    return limited_.get();
}

// The order of the steps matters: the filter reads the full table, and the sort reads the limited
// one. Tables already present would be reused, so this needs an object that has loaded nothing
// yet.
int CStarCatalog::ConvertTextCatalog()
{
    LoadText(kConverterInput);
    FilterByMagnitude(kConverterMagnitudeLimit);
    std::unique_ptr<CStarTable> sorted = SortByMagnitude();
    SaveBinary(kConverterOutput, sorted.get());
    return 0;
}
