// The process's shared fonts: one FontRep per (description, scale), counted
// by the handles that use it.
//
// The cache itself exists while any Font handle exists; the last handle
// takes it down, and the next one makes it again. UI thread only.
#pragma once

#include "skin/font_key.h"
#include "skin/font_rep.h"

#include <memory>

class FontCache {
public:
    struct Entry {
        const FontKey* key = nullptr; // the cache's own copy
        int references = 0;
        std::unique_ptr<FontRep> rep;
    };

    // The entry for the key, made with a new FontRep when absent; one more
    // reference.
    static Entry* intern(const FontKey& key);
    // One reference less; the last one frees the font and the entry.
    static void release_entry(Entry* entry);

    // The count of live handles, which makes and takes down the cache.
    static void add_user();
    static void remove_user();

    // For tests: the entries held now.
    static int entry_count();
};
