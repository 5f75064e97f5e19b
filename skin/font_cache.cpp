/*
 * Keeps the shared fonts in a map that is created when the live handle count rises from zero and
 * deleted when it returns there. A handle must be counted by add_user before intern, and must give
 * its entry back before remove_user.
 */
#include "skin/font_cache.h"

#include <map>

namespace {

using Entries = std::map<FontKey, FontCache::Entry>;

int live_handles = 0;
Entries* entries = nullptr;

} // namespace

FontCache::Entry* FontCache::intern(const FontKey& key)
{
    auto [found, made] = entries->try_emplace(key);
    Entry& entry = found->second;
    if (made) {
        // Map nodes do not move, so this pointer and the returned entry stay good while other keys
        // come and go.
        entry.key = &found->first;
        entry.rep = std::make_unique<FontRep>(key);
    }
    ++entry.references;
    return &entry;
}

void FontCache::release_entry(Entry* entry)
{
    if (--entry->references > 0)
        return;
    // The key is the map's own: erase by a copy of it.
    const FontKey key = *entry->key;
    entries->erase(key);
}

void FontCache::add_user()
{
    if (live_handles++ == 0)
        entries = new Entries;
}

void FontCache::remove_user()
{
    if (--live_handles == 0) {
        delete entries;
        entries = nullptr;
    }
}

int FontCache::entry_count() { return entries == nullptr ? 0 : static_cast<int>(entries->size()); }
