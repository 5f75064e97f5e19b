#pragma once

// The star catalogue files and the tables made from them.
//
// The application reads the binary catalogue "stars7.dat" of its data folder
// (LoadBinary) and keeps the stars up to a magnitude (FilterByMagnitude). The
// converter makes such a file from the fixed-column text of the Bright Star
// Catalogue, 5th revised edition (LoadText, FilterByMagnitude,
// SortByMagnitude, SaveBinary).
//
// Binary catalogue file, little-endian, no count, version or checksum:
//   offset 0, 48 bytes: header, written as zeros, skipped by readers;
//   offset 48 + 60 k: star k, until the end of the file (a trailing piece
//   shorter than a record is ignored):
//     0  double   V, visual magnitude
//     8  double   right ascension, radians
//     16 double   declination, radians (south negative)
//     24 10 x UTF-16 designation, no terminator (NUL-filled when shorter)
//     44 4 x UTF-16  HR number, right-aligned with spaces, no terminator
//     52 double   B-V colour index
// Records are in ascending order of V: the drawing and the hit tests stop at
// the first star fainter than their limit. Readers neither check nor restore
// the order.
//
// Each table is made at most once: the loaders fill the full table on their
// first call only, FilterByMagnitude and SelectOrionStars make the limited
// table on their first call only.

#include "sky/star_table.h"

#include <cstdio>
#include <memory>

class CStarCatalog {
public:
    static constexpr int kHeaderBytes = 48;
    static constexpr int kRecordBytes = 60;

    CStarCatalog() = default;
    virtual ~CStarCatalog() = default;
    CStarCatalog(const CStarCatalog&) = delete;
    CStarCatalog& operator=(const CStarCatalog&) = delete;

    // Reads a binary catalogue file (a device path) into the full table of
    // up to 12008 stars. Returns 0 when the file cannot be opened or read
    // (the table keeps what was read, possibly nothing), else 1.
    int LoadBinary(const WCHAR* path);

    // Makes the limited table of the full table's stars with V <= limit, in
    // their order. On later calls, or without a full table, returns the
    // limited table as it is (null when there is none).
    CStarTable* FilterByMagnitude(double limit);

    // Reads the fixed-column text catalogue into the full table of up to
    // 10008 stars; 0 when the file cannot be opened or read, else 1.
    int LoadText(const WCHAR* path);

    // A new table with the limited table's stars by ascending magnitude
    // (equal magnitudes keep their order); null without a limited table.
    std::unique_ptr<CStarTable> SortByMagnitude() const;

    // Writes `table` as a binary catalogue file; 0 when there is no table or
    // the file cannot be created or written, else 1.
    static int SaveBinary(const WCHAR* path, CStarTable* table);

    // Makes the limited table of the seven bright stars of Orion (HR 1948,
    // 1903, 1852, 2061, 1790, 2004, 1713) in catalogue order; only when the
    // full table exists and the limited one does not. Returns the limited
    // table.
    CStarTable* SelectOrionStars();

    // "\My Documents\stars.txt" to "\My Documents\stars4.dat", stars up to
    // magnitude 4. Returns 0.
    int ConvertTextCatalog();

    // One whole line, at most n bytes of it kept (see text_lines.h).
    static int ReadLine(std::FILE* file, char* buffer, int n);
    // Adds the star of one catalogue line to `table`; lines without a
    // position and lines with numbers out of range add nothing.
    static void ParseTextLine(CStarTable* table, const char* line);

    CStarTable* GetFullTable() const { return full_.get(); }
    CStarTable* GetLimitedTable() const { return limited_.get(); }

private:
    // Makes the full table for `stars` and fills it from the file with
    // `read`, once only.
    int LoadFullTable(const WCHAR* path, int stars, bool (*read)(std::FILE*, CStarTable&));
    static bool ReadBinaryRecords(std::FILE* file, CStarTable& table);
    static bool ReadTextLines(std::FILE* file, CStarTable& table);

    std::unique_ptr<CStarTable> limited_;
    std::unique_ptr<CStarTable> full_;
};

// The sort keys' order: -1, 0 or 1.
struct StarSortKey {
    int key;   // (int)(V x 1000000)
    int index; // in the limited table
};
int CompareSortKeys(const StarSortKey& a, const StarSortKey& b);
