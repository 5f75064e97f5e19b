// The loaded pictures shared by every Picture handle with the same key.
//
// The map exists while at least one Picture handle does: the first handle
// creates it, the last one deletes it. Each entry is counted by the handles
// sharing it; the last release deletes its PictureRep. UI thread only.
#pragma once

#include "skin/picture_key.h"

#include <map>
#include <memory>

class PictureRep;

class PictureCache {
public:
    struct Slot {
        int count = 0;
        std::unique_ptr<PictureRep> rep;
    };
    using Entry = std::map<PictureKey, Slot>::value_type;

    static void add_user();
    static void remove_user();

    // The key's entry, made and loaded when absent; its count goes up.
    static Entry* intern(const PictureKey& key);
    // Count down; at 0 the PictureRep is deleted and the entry erased.
    static void release_entry(Entry* entry);

    // Entries held now (0 while no handle exists).
    static int size();
};
