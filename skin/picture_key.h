// What identifies a loaded picture: where its images lie, its base name and
// its scale.
#pragma once

#include "runtime/text_types.h"

struct PictureKey {
    // A ZIP archive, or any file whose folder holds the images; path macros
    // allowed.
    String archive_path;
    // The base name, without extension.
    String name;
    int scale = 1;

    // Smaller scales first, then by archive path and name, each compared
    // unit by unit.
    friend bool operator<(const PictureKey& a, const PictureKey& b)
    {
        if (a.scale != b.scale) {
            return a.scale < b.scale;
        }
        if (a.archive_path != b.archive_path) {
            return a.archive_path < b.archive_path;
        }
        return a.name < b.name;
    }
};
