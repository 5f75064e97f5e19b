/*
 * Holds the one map of loaded pictures and the count of live handles that decides how long it
 * exists. A handle must call add_user before intern, and release_entry before remove_user, because
 * intern and release_entry use the map without checking it. Entry pointers stay valid while other
 * entries come and go, as std::map does not move its elements.
 */
#include "skin/picture_cache.h"

#include "skin/picture_rep.h"

namespace {

using PictureMap = std::map<PictureKey, PictureCache::Slot>;

int live_handles = 0;
PictureMap* pictures = nullptr;

} // namespace

void PictureCache::add_user()
{
    if (live_handles++ == 0) {
        pictures = new PictureMap;
    }
}

void PictureCache::remove_user()
{
    if (--live_handles == 0) {
        delete pictures;
        pictures = nullptr;
    }
}

PictureCache::Entry* PictureCache::intern(const PictureKey& key)
{
    auto found = pictures->find(key);
    if (found == pictures->end()) {
        // Loaded before it goes in: a load never sees a half-made entry.
        auto rep = std::make_unique<PictureRep>(key);
        found = pictures->emplace(key, Slot{0, std::move(rep)}).first;
    }
    // A new slot starts at 0, so new and found entries are both counted here.
    ++found->second.count;
    return &*found;
}

void PictureCache::release_entry(Entry* entry)
{
    if (entry == nullptr || --entry->second.count > 0) {
        return;
    }
    pictures->erase(entry->first);
}

int PictureCache::size() { return pictures != nullptr ? int(pictures->size()) : 0; }
